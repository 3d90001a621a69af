#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace Insertion {

// "Przekształcanie linii - dowolne separatory": the texts to put at the start and at the end of
// every selected line, picked from the tags or typed freely.
class TPrzeksztDial : public QDialog
{
    Q_OBJECT
public:
    // tagNames: the tag names in the tag list's order; both lists offer them as opening tags.
    TPrzeksztDial(const QStringList &tagNames, QWidget *parent);

    // The texts as typed, each cut to the longest a transformation takes.
    QString startText() const;
    QString endText() const;

private:
    QComboBox *m_comboBox2;   // at the start of each line
    QComboBox *m_comboBox1;   // at the end of each line
};

} // namespace Insertion
