/*
 * Builds the script wizard dialog. A line edit holds the text written beside the value, and three
 * radio buttons choose which value the script shows. value() maps the checked button to a
 * ScriptValue.
 */
#include "scriptdialog.h"

#include "insertion/ui/donebuttons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Insertion {

TScriptDialog::TScriptDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JSDial"));
    setWindowTitle(tr("Przydatne JavaSkrypty - kreator"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Tekst, który ukaże się obok wyświetlanej wartości:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Tekst"));
    layout->addWidget(m_text);
    auto *choice = new QGroupBox(tr("Skrypt wyświetli:"), this);
    auto *choiceLayout = new QVBoxLayout(choice);
    m_lastModified = new QRadioButton(tr("Datę i czas ostatniej modyfikacji"), choice);
    m_lastModified->setObjectName(QStringLiteral("OstatniaZmiana"));
    // Last modification starts checked. The three radio buttons share one parent, so Qt's
    // auto-exclusivity keeps exactly one of them checked.
    m_lastModified->setChecked(true);
    m_browser = new QRadioButton(tr("Typ używanej przeglądarki"), choice);
    m_browser->setObjectName(QStringLiteral("Przegladarka"));
    m_address = new QRadioButton(tr("Adres tego dokumentu"), choice);
    m_address->setObjectName(QStringLiteral("Adres"));
    for (QRadioButton *button : {m_lastModified, m_browser, m_address})
        choiceLayout->addWidget(button);
    layout->addWidget(choice);

    addDoneButtons(*this, *layout);
}

QString TScriptDialog::text() const
{
    return m_text->text();
}

ScriptValue TScriptDialog::value() const
{
    // Browser and Address are tested in turn; anything else gives LastModified.
    if (m_browser->isChecked())
        return ScriptValue::Browser;
    if (m_address->isChecked())
        return ScriptValue::Address;
    return ScriptValue::LastModified;
}

} // namespace Insertion
