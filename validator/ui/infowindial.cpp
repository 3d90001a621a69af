#include "infowindial.h"

#include "validator/ui/kindicons.h"
#include "validator/validatorsettings.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace Validator {

namespace {

QLabel *coloured(const QString &text, const QColor &colour, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The program's glyph, as its plug-in button shows it; a drawn one when the file is missing.
QPixmap programPicture()
{
    QPixmap glyph(Settings::programFolder() + QStringLiteral("icon.bmp"));
    if (glyph.isNull()) {
        glyph = QPixmap(32, 32);
        glyph.fill(Qt::darkGreen);
        QPainter painter(&glyph);
        painter.setPen(Qt::white);
        painter.drawText(glyph.rect(), Qt::AlignCenter, QStringLiteral("W"));
    }
    return glyph.scaled(48, 48, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// A page with its findings: what the validator does, in one picture.
QPixmap findingsPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(0, 0, 47, 47);
    for (int line = 0; line < FindingKindCount; ++line) {
        painter.drawPixmap(3, 3 + line * 9, kindIcon(FindingKind(line)).pixmap(8, 8));
        painter.drawLine(14, 7 + line * 9, 40 - line * 3, 7 + line * 9);
    }
    return picture;
}

} // namespace

TInfoWinDial::TInfoWinDial(QWidget *parent, UrlOpener opener)
    : QDialog(parent), m_opener(std::move(opener))
{
    setObjectName(QStringLiteral("InfoWinDial"));
    setWindowTitle(tr("Winietka"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    QLabel *title = coloured(tr("Walidek3000 - walidator HTML, wersja 1.15"), Qt::red, this,
                             "Label1");
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    layout->addWidget(title);

    auto *pictures = new QHBoxLayout;
    auto *first = new QLabel(this);
    first->setObjectName(QStringLiteral("Image1"));
    first->setPixmap(programPicture());
    auto *second = new QLabel(this);
    second->setObjectName(QStringLiteral("Image2"));
    second->setPixmap(findingsPicture());
    pictures->addStretch();
    pictures->addWidget(first);
    pictures->addSpacing(24);
    pictures->addWidget(second);
    pictures->addStretch();
    layout->addLayout(pictures);

    layout->addWidget(coloured(tr("Walidator znaczników HTML dla edytora Tagora. Pomysł, "
                                  "program i pomoc: zespół Tagory. Dziękujemy wszystkim, "
                                  "którzy zgłaszali błędy i podsuwali pomysły."),
                               Qt::yellow, this, "Label2"));
    layout->addWidget(coloured(tr("Język: Polski"), Qt::yellow, this, "Label3"));
    QLabel *link = coloured(webSite().toString(), Qt::cyan, this, "Label5");
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
    layout->addWidget(link);
    resize(420, 260);
}

QUrl TInfoWinDial::webSite()
{
    return QUrl(QStringLiteral("https://tagora.pl/walidek/"));
}

void TInfoWinDial::Label5Click()
{
    if (m_opener)
        m_opener(webSite());
    else
        QDesktopServices::openUrl(webSite());
}

bool TInfoWinDial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label5Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TInfoWinDial::showEvent(QShowEvent *event)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace Validator
