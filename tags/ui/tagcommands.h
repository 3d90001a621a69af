#pragma once

#include "editor/ui/menuslots.h"
#include "editor/ui/shell.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QLabel;

namespace Editor {
class TEditor;
}

namespace Tags {

class TagGrid;
class TagListPanel;
struct FoundTag;
struct ParsedTag;

// The tag panel on the "Tagi" sheet: the tag list, the selected tag's name and description and
// its one-line sample page, the insertion of the selected tag as a tag or a style; the tag at a
// page's caret taken up into the attribute grid ("&Edytuj znacznik", a double click in a page,
// the automatic interpretation after an insertion) and rewritten on every change of a value;
// "Wstaw &znacznik..." of the pages' pop-up; and the syntax hints shown over a page.
class TagCommands : public QObject, public Editor::TagEditing
{
    Q_OBJECT
public:
    TagCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent);
    ~TagCommands() override;

    // Fills the tag list from the tag definitions.
    void fillTagList();
    // The names of the tags of the definition file, for the typing aids.
    const QStringList &tagNames() const { return m_tagNames; }

    // A tag was selected: its labels, and the one-line sample page for the tag preview.
    void TgListSelectItem(const QString &caption);
    // "Wstaw &znacznik...": the "Tagi" sheet with the tag list.
    void EPopWstZnaczClick();
    // "&Edytuj znacznik" (F3): takes up the tag around the current page's caret.
    void HTMLEdytujznacznik1Click();
    // The tag list's tag (section name) put around the selection as a tag, or as a style
    // definition, through the shell's insertion primitive.
    void BtnWstJakoTagClick(const QString &section);
    void BtnWstawJakoStylClick(const QString &section);

    // Editor::TagEditing
    Editor::TagTakeUp takeUpTagAtCaret(bool goPast, qint64 lowest) override;
    void clearTagGrid() override;

    // With a tag preview engine, every composed tag is also written to the sample page for it;
    // the frame says whether there is one.
    void setTagPreview(bool available) { m_tagPreview = available; }

    TagGrid *tagGrid() const { return m_grid; }

Q_SIGNALS:
    // The sample page of the tag preview was written (at path, in Windows-1250).
    void samplePageWritten(const QString &path);

public:
    TagListPanel *tagListPanel() const { return m_panel; }

    // The text of the syntax hint for the tag under a page's caret; empty shows nothing. The
    // typing aids provide it.
    void setSyntaxHintText(std::function<QString(Editor::TEditor *)> text);
    // The hint over a page: shown at the caret with the syntax hint when the hints switch is
    // down and nothing is selected, suppressed in every other case. True: the hint event was
    // handled.
    bool showPageHint(Editor::TEditor *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tag the grid writes into: where it stands and the text it had when the grid last saw
    // it. A rewrite happens only while the page's selection is still exactly this.
    struct EditedTag
    {
        QPointer<Editor::TEditor> page;
        qint64 start = 0;
        qint64 length = 0;
        QString text;
    };

    void attachPage(Editor::TEditor *page);
    // A key or a click in a page: the grid is cleared when the page, the caret or the selection
    // is not what it last was.
    void pageKeyOrClick(Editor::TEditor *page);
    void rememberCaret(Editor::TEditor *page);
    Editor::TagTakeUp takeUp(Editor::TEditor *page, const FoundTag &found);
    void fill(const QString &section, const ParsedTag &tag);
    // TagGridSetEditText: every change of a value rewrites the tag.
    void TagGridSetEditText();
    void TagGridElippsisclicked(int row);
    void leaveGrid();
    // Shows the side panel and its "Tagi" sheet.
    void showTagSheet();
    // The one-line sample page of a tag, written beside the current page's document; entered
    // among the temporary pages when it is new, or always.
    void writeSamplePage(const QString &tag, bool enterAlways);

    Editor::Shell &m_shell;
    Editor::MenuSlots m_slots;
    TagListPanel *m_panel = nullptr;
    TagGrid *m_grid = nullptr;
    QLabel *m_tagiZnacznik = nullptr;
    QLabel *m_tagiOpis = nullptr;
    QAction *m_edytujZnacznik = nullptr;
    QStringList m_tagNames;
    std::function<QString(Editor::TEditor *)> m_syntaxHintText;

    std::optional<EditedTag> m_edited;
    QString m_label;      // "<NAME>" of the tag in the grid, as the title label's hint holds it
    QString m_unlisted;   // the tag's attributes the grid has no row for, in source form
    bool m_filling = false;
    bool m_tagPreview = false;
    // Where the caret and selection were when last seen, to tell a move by key or click.
    QPointer<Editor::TEditor> m_lastPage;
    qint64 m_lastStart = -1;
    qint64 m_lastLength = -1;
};

} // namespace Tags
