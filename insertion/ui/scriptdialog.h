#pragma once

#include "insertion/structuremarkup.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace Insertion {

// "Przydatne JavaSkrypty - kreator": a script that writes a text and the page's last change,
// the browser or the page's address. Made anew for every use.
class TScriptDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TScriptDialog(QWidget *parent);

    QString text() const;
    ScriptValue value() const;

private:
    QLineEdit *m_text;
    QRadioButton *m_lastModified;
    QRadioButton *m_browser;
    QRadioButton *m_address;
};

} // namespace Insertion
