#include "frameset.h"

#include "textwrap.h"

#include <algorithm>

namespace Wizards {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = u'"';

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + u'=' + kQuote + value + kQuote;
}

QString scrollingValue(const QString &typed)
{
    if (typed == u"nigdy")
        return QStringLiteral("no");
    if (typed == u"zawsze")
        return QStringLiteral("yes");
    return quotedValue(typed);
}

} // namespace

FrameSet::FrameSet()
{
    setLayout(kMinFrames, Orientation::SideBySide);
}

void FrameSet::setLayout(int count, Orientation orientation)
{
    m_count = std::clamp(count, kMinFrames, kMaxFrames);
    m_orientation = orientation;
    const int share = 100 / m_count;
    for (int k = 0; k < m_count; ++k) {
        Frame &f = m_frames[k];
        f.name = QStringLiteral("Ramka ") + QString::number(k + 1);
        f.size = k == m_count - 1 ? QStringLiteral("*") : QString::number(share) + u'%';
        f.percent = share;
    }
}

const Frame &FrameSet::frame(int index) const
{
    return m_frames[std::clamp(index, 0, kMaxFrames - 1)];
}

Frame &FrameSet::frame(int index)
{
    return m_frames[std::clamp(index, 0, kMaxFrames - 1)];
}

void FrameSet::setPercent(int index, int percent)
{
    Frame &f = frame(index);
    f.percent = percent;
    f.size = QString::number(percent) + u'%';
}

QList<WrapStep> FrameSet::steps() const
{
    QString sizes = m_orientation == Orientation::SideBySide ? QStringLiteral("COLS=\"")
                                                             : QStringLiteral("ROWS=\"");
    for (int k = 0; k < m_count - 1; ++k)
        sizes += quotedValue(m_frames[k].size) + u',';
    sizes += QStringLiteral("*\"");
    if (noBorders)
        sizes += QStringLiteral(" FRAMEBORDER=0 FRAMESPACING=0 BORDER=0");

    QList<WrapStep> steps;
    steps.append({kCrLf + QStringLiteral("<FRAMESET ") + sizes + u'>' + kCrLf, QString()});
    for (int k = 0; k < m_count; ++k) {
        const Frame &f = m_frames[k];
        QString attributes;
        if (!f.name.isEmpty())
            attributes += attribute("NAME", quotedValue(f.name));
        if (!f.source.isEmpty())
            attributes += attribute("SRC", quotedValue(f.source));
        if (!f.scrolling.isEmpty())
            attributes += attribute("SCROLLING", scrollingValue(f.scrolling));
        attributes += attribute("MARGINHEIGHT", QString::number(f.marginHeight));
        attributes += attribute("MARGINWIDTH", QString::number(f.marginWidth));
        if (f.noResize)
            attributes += QStringLiteral(" NORESIZE");
        steps.append({QStringLiteral("<FRAME") + attributes + u'>' + kCrLf, QString()});
    }
    steps.append({QStringLiteral("</FRAMESET>") + kCrLf, QString()});
    if (noFrames)
        steps.append({QStringLiteral("<NOFRAMES>"), QStringLiteral("</NOFRAMES>")});
    return steps;
}

} // namespace Wizards
