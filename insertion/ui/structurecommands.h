#pragma once

#include "editor/ui/shell.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Preview {
class PreviewView;
}

namespace Insertion {

class InsertionCommands;
class TBodyDialog;
class THeadDialog;
class TMetaDialog;
class TStyleDialog;

// The document structure dialogs: head, body, quick start, META, date, script and simple style.
// The head, body, META and style dialogs are made at first use and kept for the run; the META
// dialog's keyword list goes back to konfiguracja/keywords.txt at the end when it changed.
class StructureCommands : public QObject
{
    Q_OBJECT
public:
    StructureCommands(Editor::Shell &shell, InsertionCommands &insertion, QObject *parent);
    ~StructureCommands() override;

    void BtnHeadClick();
    void BtnBodyClick();
    void BtnSzybkiStartClick();
    void BtnMetaClick();
    void DataICzasClick();
    void BtnJSWizardClick();
    void BtnProstyStylClick();

    // Makes the view that previews the simple style (the preview's embedded browser); without
    // one, as without a browser, the dialog shows no preview.
    using PreviewViewFactory = std::function<Preview::PreviewView *(QWidget *parent)>;
    void setPreviewViewFactory(PreviewViewFactory factory) { m_previewFactory = std::move(factory); }

    // Writes the keyword list to the user's copy of keywords.txt when it changed; false when
    // that failed.
    bool saveKeywords();

private:
    // Runs the head dialog and inserts its blocks; true when it closed with OK.
    bool runHead(bool withDocumentType);
    bool runBody();
    // Runs the META dialog, keeping its result; true when it closed with OK.
    bool runMeta();
    TMetaDialog &metaDialog();
    QString styleFileText(const QString &reference);
    // Writes the style's preview page beside the document and shows it.
    void previewStyle();

    Editor::Shell &m_shell;
    InsertionCommands &m_insertion;
    QPointer<THeadDialog> m_head;
    QPointer<TBodyDialog> m_body;
    QPointer<TMetaDialog> m_meta;
    QPointer<TStyleDialog> m_style;
    QString m_lastMeta;   // the META dialog's last result
    PreviewViewFactory m_previewFactory;
    QPointer<Preview::PreviewView> m_previewView;
    QStringList m_keywords;
    bool m_keywordsChanged = false;
};

} // namespace Insertion
