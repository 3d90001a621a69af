#pragma once

#include "editor/ui/shell.h"

#include <QObject>
#include <QPointer>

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

    Editor::Shell &m_shell;
    InsertionCommands &m_insertion;
    QPointer<THeadDialog> m_head;
    QPointer<TBodyDialog> m_body;
    QPointer<TMetaDialog> m_meta;
    QPointer<TStyleDialog> m_style;
    QString m_lastMeta;   // the META dialog's last result
    QStringList m_keywords;
    bool m_keywordsChanged = false;
};

} // namespace Insertion
