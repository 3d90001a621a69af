#pragma once

class QDialog;
class QDialogButtonBox;
class QLayout;

namespace Insertion {

// The insertion dialogs' closing row: "Gotowe!" (the default button, accepts) and "Anuluj"
// (rejects), under those object names, added at the end of layout.
QDialogButtonBox *addDoneButtons(QDialog &dialog, QLayout &layout, const char *doneName = "Gotowe",
                                 const char *cancelName = "Anuluj");

} // namespace Insertion
