#include "tagcommands.h"

#include "editor/ui/editorpage.h"
#include "editor/ui/shell.h"
#include "platform/safefile.h"
#include "platform/setupoptions.h"
#include "platform/ui/tcolor.h"
#include "tags/inifile.h"
#include "tags/tagdefinitions.h"
#include "tags/ui/taglist.h"
#include "text/charsets.h"
#include "text/filereferences.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace Tags {

namespace {

const QString kHintFileName = QStringLiteral("~KAVO$Hint.HTML");
constexpr int TagiSheet = 2; // "Tagi" is the third sheet of NbUslug

} // namespace

TagCommands::TagCommands(Editor::Shell &shell, const Editor::MenuSlots &menuSlots, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_slots(menuSlots)
{
    setObjectName(QStringLiteral("TagCommands"));
    auto *listLayout = new QVBoxLayout(m_slots.tagListHolder);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_panel = new TagListPanel(m_slots.tagListHolder);
    listLayout->addWidget(m_panel);
    connect(m_panel, &TagListPanel::tagSelected, this,
            [this](const QString &caption) { TgListSelectItem(caption); });

    QWidget *description = m_slots.tagDescriptionHolder;
    auto *descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->setContentsMargins(2, 2, 2, 2);
    m_tagiZnacznik = new QLabel(description);
    m_tagiZnacznik->setObjectName(QStringLiteral("TagiZnacznik"));
    QFont bold = m_tagiZnacznik->font();
    bold.setBold(true);
    m_tagiZnacznik->setFont(bold);
    m_tagiOpis = new QLabel(description);
    m_tagiOpis->setObjectName(QStringLiteral("TagiOpis"));
    m_tagiOpis->setWordWrap(true);
    m_tagiOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLayout->addWidget(m_tagiZnacznik);
    descriptionLayout->addWidget(m_tagiOpis, 1);

    auto *insertTag = new QAction(QStringLiteral("Wstaw &znacznik..."), this);
    insertTag->setObjectName(QStringLiteral("EPopWstZnacz"));
    connect(insertTag, &QAction::triggered, this, &TagCommands::EPopWstZnaczClick);
    m_slots.editorPopup->addAction(insertTag);

    // Hints over a page are the syntax hints only: every page's viewport reports its hint
    // events here.
    connect(&m_shell, &Editor::Shell::pageCreated, this,
            [this](Editor::TEditor *page) { page->viewport()->installEventFilter(this); });
    for (Editor::TEditor *page : m_shell.pages())
        page->viewport()->installEventFilter(this);
}

void TagCommands::fillTagList()
{
    m_panel->fill(m_shell.tagDefinitions());
    m_tagNames = Tags::tagNames(m_shell.tagDefinitions());
}

void TagCommands::EPopWstZnaczClick()
{
    m_slots.sidePages->setCurrentIndex(TagiSheet);
    m_panel->showPage(TagListPanel::InsertPage);
}

void TagCommands::TgListSelectItem(const QString &caption)
{
    if (caption.isEmpty())
        return;
    m_tagiZnacznik->setText(QStringLiteral("Tag: <") + caption + QLatin1Char('>'));
    m_tagiOpis->setText(Tags::tagDescription(m_shell.tagDefinitions(), caption));

    // The one-line sample page that shows the tag's formatting in the tag preview.
    const Editor::TEditor *page = m_shell.currentPage();
    const QString folder = Text::FileReferences::DocumentFolder(
        page ? page->FileName : QString(), QString(), m_shell.temporaryFolder());
    if (folder.isEmpty())
        return;
    const QString path = folder + kHintFileName;
    const bool existed = QFileInfo::exists(path);
    const QString line = QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-type\" "
                                        "CONTENT=\"text/html;charset=windows-1250\"></head><body><")
                         + caption + QLatin1Char('>')
                         + m_shell.options().text(QStringLiteral("_PdText"));
    // A document folder may be shared: a link planted under the page's name is replaced, never
    // followed.
    if (Platform::replaceFileSafely(
            path, Text::Charsets::encode(Text::Charsets::Table::Windows1250, line)))
        return;
    if (!existed)
        m_shell.addTempFile(path);
    // The preview engine shows the page here once it is part of the build.
}

void TagCommands::setSyntaxHintText(std::function<QString(Editor::TEditor *)> text)
{
    m_syntaxHintText = std::move(text);
}

bool TagCommands::showPageHint(Editor::TEditor *page)
{
    const QString text = m_syntaxHintText ? m_syntaxHintText(page) : QString();
    const QAbstractButton *hints = m_slots.sideSwitches.value(QStringLiteral("ChkHTMLHint"));
    if ((hints && !hints->isChecked()) || page->hasSelectedText() || page->isListActive()
        || text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // At the caret, one and a half line heights lower, so the hint lies below the caret line.
    const long caret = page->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = int(page->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int y = int(page->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, caret));
    const int height = int(page->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0));
    const QPoint at = page->viewport()->mapToGlobal(QPoint(x, y + height * 3 / 2));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Platform::tColorToQColor(9826703));
    QToolTip::setPalette(palette);
    const int width = page->screen() ? page->screen()->geometry().width() / 2 : 400;
    QToolTip::showText(at, QStringLiteral("<div style=\"max-width:%1px\">%2</div>")
                               .arg(width)
                               .arg(text.toHtmlEscaped()),
                       page, QRect(), 65535);
    return true;
}

bool TagCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (auto *viewport = qobject_cast<QWidget *>(watched)) {
            if (auto *page = qobject_cast<Editor::TEditor *>(viewport->parentWidget()))
                return showPageHint(page);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Tags
