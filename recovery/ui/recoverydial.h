#pragma once

#include "recovery/recoveryfile.h"

#include <QDialog>

class QButtonGroup;

namespace Recovery {

// "Odzyskiwanie dokumentów": the pages an editor left unsaved when it ended, one row each
// (file or "bez nazwy", when it was kept, its size) with the choice "Przywróć" (the default) or
// "Odrzuć".
class TRecoveryDial : public QDialog
{
    Q_OBJECT
public:
    TRecoveryDial(const QList<LeftOver> &found, QWidget *parent = nullptr);

    // Per row: restore (true) or discard.
    QList<bool> choices() const;
    // Sets the choice of a row, as a click on its buttons does.
    void choose(int row, bool restore);

private:
    QList<QButtonGroup *> m_groups;
};

} // namespace Recovery
