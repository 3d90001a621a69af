#pragma once

#include "editor/documentfile.h"

#include <QFileDialog>

class QComboBox;

namespace Editor {

struct FilterEntry;

// The open dialog DialogOtworz: Qt's own (non-native) file dialog with the box "Kodowanie",
// whose entry index is the encoding choice of the open and insert commands ("Autodetekcja",
// "Windows (CP 1250)", "ISO 8859-2", "UTF-8"). One file at a time.
class TOpenDialog : public QFileDialog
{
    Q_OBJECT
public:
    // mustExist: the insert command requires an existing file; the open command reports a
    // missing one itself.
    TOpenDialog(QWidget *parent, const QString &title, bool mustExist,
                const QList<FilterEntry> &filters);

    DocumentFile::EncodingChoice encodingChoice() const;
    QComboBox *encodingBox() const { return m_encoding; }

private:
    QComboBox *m_encoding;
};

// The save dialog DialogZapisz ("Zapisz plik"): default extension "html", asks before
// replacing a file, refuses a folder that does not exist and a read-only file.
class TSaveDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TSaveDialog(QWidget *parent);

    void accept() override;
};

// Qt's filter text ("Caption (*.a *.b)") of an entry whose masks are ";"-separated.
QString qtFilter(const FilterEntry &entry);

} // namespace Editor
