/*
 * Builds the line-transformation dialog. It has two editable combo boxes, one for the text put
 * before each selected line and one for the text after it. Both offer every tag name wrapped as an
 * opening tag, so a name such as TABLE is listed as <TABLE>. startText and endText return whatever
 * was picked or typed.
 */
#include "przeksztdial.h"

#include "insertion/linetransform.h"
#include "insertion/ui/donebuttons.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Insertion {

TPrzeksztDial::TPrzeksztDial(const QStringList &tagNames, QWidget *parent)
    : QDialog(parent)
    , m_comboBox2(new QComboBox(this))
    , m_comboBox1(new QComboBox(this))
{
    setObjectName(QStringLiteral("TPrzeksztDial"));
    setWindowTitle(QStringLiteral("Przekształcanie linii - dowolne separatory"));
    QStringList tags;
    tags.reserve(tagNames.size());
    for (const QString &name : tagNames)
        tags.append(u'<' + name + u'>');
    for (QComboBox *box : {m_comboBox2, m_comboBox1}) {
        box->setEditable(true);
        // Typed text is read through currentText and never added to the list, so the list stays
        // the tag list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // A typed "<TD>" stays as typed: matching case-blind would take the list's "<td>".
        box->completer()->setCaseSensitivity(Qt::CaseSensitive);
        box->addItems(tags);
        // No entry is chosen at first, so an untouched box gives empty text.
        box->setCurrentIndex(-1);
        box->setMinimumWidth(220);
    }
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));

    auto *group = new QGroupBox(QStringLiteral("Co wstawić"), this);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("na początku każdego wiersza:"), m_comboBox2);
    form->addRow(QStringLiteral("na końcu każdego wiersza:"), m_comboBox1);

    auto *hint = new QLabel(QStringLiteral("Podpowiedż: w obu okienkach można wybrać jakiś tag "
                                           "z listy albo wpisać zupełnie dowolny tekst."),
                            this);
    hint->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(hint);
    addDoneButtons(*this, *layout, "Button1", "Button2");
}

QString TPrzeksztDial::startText() const
{
    // left returns the whole text when it is shorter than kTransformTextLimit.
    return m_comboBox2->currentText().left(kTransformTextLimit);
}

QString TPrzeksztDial::endText() const
{
    return m_comboBox1->currentText().left(kTransformTextLimit);
}

} // namespace Insertion
