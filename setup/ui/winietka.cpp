/*
 * Builds the about dialog: icon, bold version, a terms text that swaps with the acknowledgements,
 * and a row of link-styled labels. Each label's linkActivated runs a callback given to the
 * constructor or a slot of the dialog; callbacks left empty make their links do nothing. showEvent
 * places the dialog after the base class has shown it.
 */
#include "winietka.h"

#include "editor/ui/shell.h"
#include "setup/helptopics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace Setup {

namespace {

// A label that reads as a link and runs its command when clicked.
QLabel *clickable(const char *name, const QString &text, QWidget *parent)
{
    // The caption is HTML-escaped so a character such as & or < shows literally; the href is never
    // opened, and the handlers ignore the link they receive.
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()),
                             parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setAccessibleName(text);
    return label;
}

} // namespace

TWinietkaGl::TWinietkaGl(std::function<void(int)> showHelp,
                         std::function<bool(const QUrl &)> openUrl, QWidget *parent)
    : QDialog(parent)
    , m_showHelp(std::move(showHelp))
    , m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("WinietkaGl"));
    setWindowTitle(tr("O programie"));
    setModal(true);
    // The dialog is not deleted when closed; its owner keeps control of its lifetime.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // Without an application icon the pixmap is null and the label stays empty.
    picture->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    picture->setAccessibleName(tr("Znak programu"));

    auto *version = new QLabel(Editor::Shell::versionText(), this);
    version->setObjectName(QStringLiteral("Label1"));
    QFont bold = version->font();
    bold.setBold(true);
    // The version is 1.3 times the label's size, for example 10 points become 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    version->setFont(bold);

    m_info = new QLabel(
        tr("Edytor HTML do pisania ręcznego. Program można bezpłatnie używać, kopiować i "
           "rozpowszechniać; szczegóły w warunkach licencji."),
        this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    m_info->setWordWrap(true);
    m_credits = new QLabel(
        tr("Podziękowania dla twórców bibliotek, na których stoi Tagora: Qt, QScintilla i "
           "Scintilla, libjpeg-turbo i giflib, oraz dla wszystkich, którzy zgłaszali błędy i "
           "pomysły."),
        this);
    m_credits->setObjectName(QStringLiteral("lblCredits"));
    m_credits->setWordWrap(true);
    // The acknowledgements start hidden and take the place of the terms text at each click of
    // their link.
    m_credits->hide();

    QLabel *licence = clickable("lblLicencja", tr("Licencja"), this);
    connect(licence, &QLabel::linkActivated, this, [this] {
        if (m_showHelp)
            m_showHelp(HelpTopic::Licence);
    });
    QLabel *close = clickable("lblZamknij", tr("Zamknij"), this);
    connect(close, &QLabel::linkActivated, this, &QDialog::accept);
    QLabel *thanks = clickable("lblPodziekowania", tr("Podziękowania>>"), this);
    connect(thanks, &QLabel::linkActivated, this, &TWinietkaGl::PodziekowaniaClick);
    // The label shows only the host part of webPage(), while the click opens the full address.
    QLabel *web = clickable("lblWWW", webPage().host(), this);
    connect(web, &QLabel::linkActivated, this, [this] {
        if (m_openUrl)
            m_openUrl(webPage());
    });

    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(m_info);
    texts->addWidget(m_credits);
    texts->addStretch();
    top->addLayout(texts, 1);
    auto *links = new QHBoxLayout;
    for (QLabel *label : {licence, thanks, web})
        links->addWidget(label);
    links->addStretch();
    links->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(links);
    // A fixed width gives the word-wrapped labels a width to wrap at, so the height follows from
    // the text shown.
    setFixedWidth(420);
}

QUrl TWinietkaGl::webPage()
{
    // No page of the program's own exists: the label leads to the HTML pages of the W3C, the
    // reference the program's tags follow.
    return QUrl(QStringLiteral("https://www.w3.org/MarkUp/"));
}

void TWinietkaGl::PodziekowaniaClick()
{
    // Decided from the acknowledgements' visibility: the first click shows them and hides the
    // terms, the next click reverses it.
    const bool showCredits = m_credits->isHidden();
    m_credits->setVisible(showCredits);
    m_info->setVisible(!showCredits);
}

void TWinietkaGl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not over the window.
    const QScreen *screen = parentWidget() ? parentWidget()->screen()
                                           : QApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace Setup
