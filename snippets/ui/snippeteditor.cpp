/*
 * Builds the snippet editor dialog and moves one snippet between its widgets and a SnippetContent.
 * showSnippet() fills the fields and picks the page, and content() takes the kind from whichever
 * page is current when it is called. accept() closes the dialog only when onAccept agrees. The
 * script text sits in the plain-text field with LF line ends and is handed out with CR LF. The
 * load and save buttons move that text through DocumentFile and keep the last encoding read, so a
 * save writes the same encoding back.
 */
#include "snippeteditor.h"

#include "colormemo/ui/colormemo.h"
#include "colormemo/ui/memotext.h"
#include "editor/documentfile.h"
#include "platform/ui/messagebox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Snippets {

namespace {

// Title of every error box that loadScript() and saveScript() show.
const QString kOperation = QStringLiteral("Edytor wstawek");
// Tab indexes that follow the order of the addTab() calls in the constructor ("Tekst" first, then
// "Skrypt"); showSnippet() and content() both depend on that order.
constexpr int kTextPage = 0;
constexpr int kScriptPage = 1;

// Sets the Latin-1 object name and returns the same pointer, so a widget can be created, named and
// stored in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Both text memos get the same colour rules and font that the constructor received.
ColorMemo::TColorMemo *textMemo(const ColorMemo::TDrawRules &rules, const QFont &font,
                                const char *name, QWidget *parent)
{
    auto *memo = named(new ColorMemo::TColorMemo(parent), name);
    memo->setColorRules(rules);
    memo->setMemoFont(font);
    return memo;
}

// The icon comes from the parent's style and the hint serves as both tooltip and accessible name,
// because these buttons carry no text.
QToolButton *scriptButton(QStyle::StandardPixmap icon, const char *name, const QString &hint,
                          QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

} // namespace

TEdytorWstawekDial::TEdytorWstawekDial(const ColorMemo::TDrawRules &rules, const QFont &font,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EdytorWstawekDial"));
    setWindowTitle(QStringLiteral("Edytor wstawek"));
    resize(520, 420);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        QStringLiteral("Wstawki to taki przybornik często wstawianych fragmentów kodu."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *nameLabel = new QLabel(QStringLiteral("Nazwa wstawki:"), this);
    m_name = named(new QLineEdit(this), "NazwaEdit");
    nameLabel->setBuddy(m_name);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);

    m_pages = named(new QTabWidget(this), "PageControl1");
    auto *textPage = named(new QWidget(m_pages), "TabTekst");
    auto *textLayout = new QVBoxLayout(textPage);
    m_beg = textMemo(rules, font, "MemoPoczatek", textPage);
    m_end = textMemo(rules, font, "MemoKoniec", textPage);
    textLayout->addWidget(new QLabel(QStringLiteral(
        "Tekst do wstawienia na początku selekcji (np. znacznik otwierający):"), textPage));
    textLayout->addWidget(m_beg);
    textLayout->addWidget(new QLabel(
        QStringLiteral("Tekst do wstawienia na końcu (np. znacznik zamykający):"), textPage));
    textLayout->addWidget(m_end);
    m_pages->addTab(textPage, QStringLiteral("Tekst"));

    auto *scriptPage = named(new QWidget(m_pages), "TabSkrypt");
    auto *scriptLayout = new QVBoxLayout(scriptPage);
    auto *scriptBar = new QHBoxLayout;
    auto *scriptLabel = new QLabel(QStringLiteral("Skrypt:"), scriptPage);
    m_language = named(new QComboBox(scriptPage), "JezykCombo");
    m_language->addItems({QStringLiteral("JScript"), QStringLiteral("VBScript")});
    auto *load = scriptButton(QStyle::SP_DialogOpenButton, "BtnZaladujSkrypt",
                              QStringLiteral("Załaduj skrypt z pliku"), scriptPage);
    auto *save = scriptButton(QStyle::SP_DialogSaveButton, "BtnZapiszSkrypt",
                              QStringLiteral("Zapisz skrypt do pliku"), scriptPage);
    auto *run = scriptButton(QStyle::SP_MediaPlay, "BtnUruchomSkrypt",
                             QStringLiteral("Uruchom skrypt"), scriptPage);
    // No slot is connected to the run button and it stays disabled, so a script can be stored here
    // but never run.
    run->setEnabled(false);
    scriptBar->addWidget(scriptLabel);
    scriptBar->addStretch();
    scriptBar->addWidget(m_language);
    scriptBar->addWidget(load);
    scriptBar->addWidget(save);
    scriptBar->addWidget(run);
    scriptLayout->addLayout(scriptBar);
    m_script = named(new QPlainTextEdit(scriptPage), "MemoSkrypt");
    m_script->setFont(font);
    scriptLabel->setBuddy(m_script);
    scriptLayout->addWidget(m_script, 3);
    m_errors = named(new QLabel(scriptPage), "PanelBledow");
    m_errors->setToolTip(QStringLiteral("Okienko błędów"));
    m_errors->setFrameShape(QFrame::StyledPanel);
    m_errors->setMinimumHeight(40);
    m_errors->setWordWrap(true);
    scriptLayout->addWidget(m_errors, 1);
    m_pages->addTab(scriptPage, QStringLiteral("Skrypt"));
    layout->addWidget(m_pages, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = named(buttons->addButton(QStringLiteral("Gotowe!"), QDialogButtonBox::AcceptRole),
                     "BtnGotowe");
    named(buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole),
          "BtnAnuluj");
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(load, &QToolButton::clicked, this, &TEdytorWstawekDial::BtnZaladujClick);
    connect(save, &QToolButton::clicked, this, &TEdytorWstawekDial::BtnZapiszClick);

    // Starts in the new-snippet state: every field empty, the "Tekst" page shown and the name
    // focused.
    showSnippet(QString(), SnippetContent{});
}

void TEdytorWstawekDial::showSnippet(const QString &name, const SnippetContent &content)
{
    // A script snippet shows empty begin and end texts even when its content carries some, so
    // reading it back through content() keeps them empty.
    const bool script = content.kind == ScriptSnippet;
    m_name->setText(name);
    m_beg->setText(script ? QString() : content.beg);
    m_end->setText(script ? QString() : content.end);
    // The script is set for both kinds, so switching tabs before "Gotowe!" does not lose it.
    setScript(content.script);
    m_errors->clear();
    m_pages->setCurrentIndex(script ? kScriptPage : kTextPage);
    // With the whole name selected, the first keystroke replaces it.
    m_name->selectAll();
    m_name->setFocus();
}

// The script's lines end with CR LF, as every text of ours; the plain text field keeps LF.
void TEdytorWstawekDial::setScript(const QString &text)
{
    QString lines = text;
    // Only CR LF pairs become LF; a lone CR stays in the field. script() turns every LF back into
    // CR LF, so "a\r\nb" comes out unchanged, but "a\nb" comes out as "a\r\nb".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_script->setPlainText(lines);
}

QString TEdytorWstawekDial::script() const
{
    return m_script->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

QString TEdytorWstawekDial::name() const
{
    return m_name->text();
}

SnippetContent TEdytorWstawekDial::content() const
{
    SnippetContent content;
    content.script = script();
    // On the "Skrypt" page, anything typed into the hidden text memos is dropped.
    if (m_pages->currentIndex() == kScriptPage) {
        content.kind = ScriptSnippet;
        return content;
    }
    content.kind = TextSnippet;
    content.beg = m_beg->memoText().text();
    content.end = m_end->memoText().text();
    return content;
}

void TEdytorWstawekDial::accept()
{
    // Without a handler, the dialog closes like a plain QDialog. When the handler returns false,
    // the dialog stays open with the fields as the user typed them.
    if (onAccept && !onAccept())
        return;
    QDialog::accept();
}

bool TEdytorWstawekDial::loadScript(const QString &path)
{
    Editor::DocumentFile::ReadOptions options;
    // Tabs in a loaded script are kept as written; the size limit is 16 × 1024 × 1024 bytes.
    options.expandTabs = false;
    options.sizeLimit = 16 * 1024 * 1024;
    auto read = Editor::DocumentFile::readDocument(path, options);
    if (const auto *failure = std::get_if<Editor::DocumentFile::ReadError>(&read)) {
        QString text = Editor::DocumentFile::readErrorText(*failure);
        // Fallback text for when the read error has no description of its own.
        if (text.isEmpty())
            text = QStringLiteral("Nie można odczytać pliku ") + path + u'.';
        Platform::showMessage(this, kOperation, Platform::MessageKind::Error, text);
        return false;
    }
    auto &document = std::get<Editor::DocumentFile::DocumentText>(read);
    setScript(document.text);
    // Remembered so that saveScript() writes in the encoding that was read; until a load, it is
    // the member's UTF-8 initial value.
    m_scriptEncoding = document.encoding;
    // Indexes follow the addItems() order: 1 is VBScript and 0 is JScript. Any other extension
    // leaves the combo box as it was.
    if (path.endsWith(QStringLiteral(".vbs"), Qt::CaseInsensitive))
        m_language->setCurrentIndex(1);
    else if (path.endsWith(QStringLiteral(".js"), Qt::CaseInsensitive))
        m_language->setCurrentIndex(0);
    return true;
}

bool TEdytorWstawekDial::saveScript(const QString &path)
{
    const auto failure
        = Editor::DocumentFile::writeDocument(path, script(), m_scriptEncoding);
    // An empty result means the write succeeded; otherwise its detail text is added to the box.
    if (!failure)
        return true;
    Platform::showMessage(this, kOperation, Platform::MessageKind::Error,
                          QStringLiteral("Nie można zapisać pliku ") + path + QStringLiteral(".\n")
                              + failure->detail);
    return false;
}

void TEdytorWstawekDial::BtnZaladujClick()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Otwórz skrypt"), QString(),
        QStringLiteral(
            "Skrypty Java (*.js);;Skrypty Visual Basic (*.vbs);;Wszystkie pliki (*)"));
    // An empty path means the file dialog was cancelled, so nothing is loaded.
    if (!path.isEmpty())
        loadScript(path);
}

void TEdytorWstawekDial::BtnZapiszClick()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Zapisz skrypt"), QString(),
        QStringLiteral(
            "Skrypty Java (*.js);;Skrypty Visual Basic (*.vbs);;Wszystkie pliki (*)"));
    // As with loading, a cancelled dialog writes nothing; a failure is reported by saveScript()
    // itself.
    if (!path.isEmpty())
        saveScript(path);
}

} // namespace Snippets
