/*
 * Shows a fixed-size, frameless, stay-on-top splash window centred on the primary screen. A mask
 * set in resizeEvent cuts its outline to a rounded rectangle. paintEvent draws the gradient
 * background and the two fixed text lines. A child label near the bottom shows the version text
 * until setStatus replaces it.
 */
#include "introdial.h"

#include "editor/ui/shell.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

namespace App {

namespace {
constexpr int kWidth = 440;
constexpr int kHeight = 250;
constexpr int kRadius = 28;
} // namespace

TIntroDial::TIntroDial(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_labelVersion(new QLabel(this))
{
    setObjectName(QStringLiteral("IntroDial"));
    // The background stays opaque; the rounded corners come from the mask alone.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setFixedSize(kWidth, kHeight);
    m_labelVersion->setObjectName(QStringLiteral("LabelVersion"));
    m_labelVersion->setText(Editor::Shell::versionText());
    m_labelVersion->setAlignment(Qt::AlignCenter);
    m_labelVersion->setStyleSheet(QStringLiteral("color: #f4f1e8;"));
    // At 440 by 250 this is x 20, y 198, 400 wide and 24 high, below the subtitle band that ends
    // at y 136.
    m_labelVersion->setGeometry(20, kHeight - 52, kWidth - 40, 24);
    // Without a primary screen, the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TIntroDial::setStatus(const QString &text)
{
    m_labelVersion->setText(text);
    m_labelVersion->repaint();
}

QString TIntroDial::status() const
{
    return m_labelVersion->text();
}

void TIntroDial::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The window's shape: a rounded plate.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    // The curve becomes an integer polygon, so the mask's edge is not antialiased.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void TIntroDial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0x2b, 0x4c, 0x7e));
    gradient.setColorAt(1.0, QColor(0x17, 0x2a, 0x45));
    painter.fillRect(rect(), gradient);

    QFont title = font();
    title.setPointSize(34);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0xf4, 0xf1, 0xe8));
    painter.drawText(QRect(0, 40, width(), 70), Qt::AlignCenter, QStringLiteral("<Tagora>"));

    QFont subtitle = font();
    subtitle.setPointSize(11);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xc8, 0xd4, 0xe6));
    painter.drawText(QRect(0, 112, width(), 24), Qt::AlignCenter,
                     QStringLiteral("edytor HTML do pisania ręcznego"));
}

} // namespace App
