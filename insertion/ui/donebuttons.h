#pragma once

class QDialog;
class QDialogButtonBox;
class QLayout;

namespace Insertion {

// The insertion dialogs' closing row: "Gotowe!" (object name "Gotowe", the default button,
// accepts) and "Anuluj" (rejects), added at the end of layout.
QDialogButtonBox *addDoneButtons(QDialog &dialog, QLayout &layout);

} // namespace Insertion
