#pragma once

#include "insertion/structuremarkup.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Insertion {

// "Sekcja <HEAD> (nagłówek dokumentu)": title, code page, the META block, a style sheet in one
// of three forms and, from the quick start only, the document type. Kept for the run: the fields
// keep their values between showings, but for the document type.
class THeadDialog : public QDialog
{
    Q_OBJECT
public:
    // runMeta: shows the META dialog, true when it closed with OK. styleReference: the
    // reference to a chosen style file.
    THeadDialog(QWidget *parent, std::function<bool()> runMeta,
                std::function<QString(const QString &)> styleReference);

    // Before a showing: the document type group shown (quick start) or hidden, and reset.
    void prepare(bool withDocumentType);
    // The fields; the META text and the style file's text are the caller's.
    HeadFields fields() const;
    bool framesetChosen() const;

private:
    void browseStyle();

    std::function<bool()> m_runMeta;
    std::function<QString(const QString &)> m_styleReference;
    QLineEdit *m_title;
    QComboBox *m_codePage;
    QCheckBox *m_withMeta;
    QPushButton *m_metaButton;
    QLineEdit *m_styleFile;
    QRadioButton *m_link;
    QRadioButton *m_import;
    QRadioButton *m_insert;
    QGroupBox *m_typeGroup;
    QRadioButton *m_plain;
    QRadioButton *m_frameset;
};

} // namespace Insertion
