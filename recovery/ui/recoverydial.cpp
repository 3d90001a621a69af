/*
 * Lists left-over recovery records in the dialog, one row per record, showing the path (or "bez
 * nazwy"), the local write time and the text size, with a Przywróć/Odrzuć radio pair. Each pair
 * sits in its own button group. choices() reads back one bool per row in the order of found, and
 * choose() sets a row from code.
 */
#include "recoverydial.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Recovery {

TRecoveryDial::TRecoveryDial(const QList<LeftOver> &found, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryDial"));
    setWindowTitle(tr("Odzyskiwanie dokumentów"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Edytor został zamknięty, zanim te dokumenty zapisano. Przywrócone "
                                "otworzą się jako zmienione; ich pliki na dysku pozostaną "
                                "nietknięte."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The rows widget is created without a parent; the scroll area takes it over through
    // setWidget().
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    const QLocale locale;
    for (qsizetype i = 0; i < found.size(); ++i) {
        const Record &record = found.at(i).record;
        const int row = int(i);
        const QString name = record.path.isEmpty() ? tr("bez nazwy") : record.path;
        auto *file = new QLabel(name, rows);
        file->setToolTip(name);
        grid->addWidget(file, row, 0);
        grid->addWidget(new QLabel(locale.toString(record.written.toLocalTime(),
                                                   QLocale::ShortFormat),
                                   rows),
                        row, 1);
        grid->addWidget(new QLabel(locale.formattedDataSize(record.utf8.size()), rows), row, 2);
        auto *restore = new QRadioButton(tr("Przywróć"), rows);
        restore->setObjectName(QStringLiteral("Przywroc%1").arg(row));
        auto *discard = new QRadioButton(tr("Odrzuć"), rows);
        discard->setObjectName(QStringLiteral("Odrzuc%1").arg(row));
        // A group per row makes each pair exclusive within its own row only. Ids 1 and 0 encode
        // restore and discard for checkedId().
        auto *group = new QButtonGroup(this);
        group->addButton(restore, 1);
        group->addButton(discard, 0);
        // Every row starts as restore.
        restore->setChecked(true);
        grid->addWidget(restore, row, 3);
        grid->addWidget(discard, row, 4);
        m_groups.append(group);
    }
    grid->setColumnStretch(0, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    // There is only an OK button, so the dialog is rejected only by closing its window or pressing
    // Escape.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Button1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The height is 160 plus 28 per row, counting at most 12 rows. For example, 3 rows give 244
    // and 20 rows give 496; the scroll area holds the rest.
    resize(640, 160 + 28 * int(qMin<qsizetype>(found.size(), 12)));
}

QList<bool> TRecoveryDial::choices() const
{
    QList<bool> result;
    for (const QButtonGroup *group : m_groups)
        result.append(group->checkedId() == 1);
    return result;
}

void TRecoveryDial::choose(int row, bool restore)
{
    // A row outside the list is ignored.
    if (row >= 0 && row < m_groups.size())
        m_groups.at(row)->button(restore ? 1 : 0)->setChecked(true);
}

} // namespace Recovery
