#pragma once

#include "editor/ui/menuslots.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QLabel;

namespace Editor {
class Shell;
class TEditor;
}

namespace Tags {

class TagListPanel;

// The tag panel on the "Tagi" sheet: the tag list, the selected tag's name and description and
// its one-line sample page; "Wstaw &znacznik..." of the pages' pop-up; and the syntax hints
// shown over a page.
class TagCommands : public QObject
{
    Q_OBJECT
public:
    TagCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent);

    // Fills the tag list from the tag definitions.
    void fillTagList();
    // The names of the tags of the definition file, for the typing aids.
    const QStringList &tagNames() const { return m_tagNames; }

    // A tag was selected: its labels, and the one-line sample page for the tag preview.
    void TgListSelectItem(const QString &caption);
    // "Wstaw &znacznik...": the "Tagi" sheet with the tag list.
    void EPopWstZnaczClick();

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
    Editor::Shell &m_shell;
    Editor::MenuSlots m_slots;
    TagListPanel *m_panel = nullptr;
    QLabel *m_tagiZnacznik = nullptr;
    QLabel *m_tagiOpis = nullptr;
    QStringList m_tagNames;
    std::function<QString(Editor::TEditor *)> m_syntaxHintText;
};

} // namespace Tags
