#pragma once

#include "snippets/snippetstore.h"
#include "text/encoding.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace ColorMemo {
class TColorMemo;
class TDrawRules;
}

namespace Snippets {

// "Edytor wstawek": a snippet's name, its two texts on the page "Tekst" and a script on the page
// "Skrypt". The page shown when "Gotowe!" is pressed gives the kind. Script snippets are kept but
// never run: the run button stays disabled.
class TEdytorWstawekDial : public QDialog
{
    Q_OBJECT
public:
    // The text memos colour with rules and write in font, as the editor's pages do.
    TEdytorWstawekDial(const ColorMemo::TDrawRules &rules, const QFont &font, QWidget *parent);

    // Shows an existing snippet: a text snippet on "Tekst" with its texts, a script snippet on
    // "Skrypt" with both texts empty. A new snippet shows "Tekst" with every field empty.
    void showSnippet(const QString &name, const SnippetContent &content);

    QString name() const;
    // Kind 1 with the two texts on "Tekst"; kind 2 with empty texts on "Skrypt". The script's
    // text is kept either way.
    SnippetContent content() const;

    // Asked on "Gotowe!"; the dialog closes only when it agrees (the name is usable and stored).
    std::function<bool()> onAccept;

    // The script buttons' work, without their file dialogs; a failure is reported in a box.
    bool loadScript(const QString &path);
    bool saveScript(const QString &path);

    void accept() override;

private:
    void setScript(const QString &text);
    QString script() const;
    void BtnZaladujClick();
    void BtnZapiszClick();

    QLineEdit *m_name = nullptr;
    QTabWidget *m_pages = nullptr;
    ColorMemo::TColorMemo *m_beg = nullptr;
    ColorMemo::TColorMemo *m_end = nullptr;
    QPlainTextEdit *m_script = nullptr;
    QComboBox *m_language = nullptr;
    QLabel *m_errors = nullptr;
    Text::Encoding m_scriptEncoding{Text::Charset::Utf8, false};
};

} // namespace Snippets
