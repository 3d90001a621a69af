/*
 * Builds the shared accept/cancel row for a dialog: a button box parented to the dialog, with its
 * two buttons wired to the dialog's accept and reject slots, appended to the given layout and
 * returned so the caller can reach the box.
 */
#include "donebuttons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>

namespace Insertion {

QDialogButtonBox *addDoneButtons(QDialog &dialog, QLayout &layout, const char *doneName,
                                 const char *cancelName)
{
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *done = buttons->addButton(QCoreApplication::translate("Insertion", "Gotowe!"),
                                           QDialogButtonBox::AcceptRole);
    done->setObjectName(QString::fromLatin1(doneName));
    // Marked as the default button, so pressing Enter in a line edit accepts the dialog.
    done->setDefault(true);
    buttons->addButton(QCoreApplication::translate("Insertion", "Anuluj"),
                       QDialogButtonBox::RejectRole)
        ->setObjectName(QString::fromLatin1(cancelName));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return buttons;
}

} // namespace Insertion
