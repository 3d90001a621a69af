#pragma once

#include <QList>
#include <QString>

#include <array>

namespace Wizards {

// One frame of the frame wizard.
struct Frame
{
    QString name;                          // also the caption of its preview panel
    QString size;                          // "50%", "*", or typed
    int percent = 0;                       // the size scroll bar's position
    QString source;
    QString scrolling = QStringLiteral("auto");   // "nigdy" and "zawsze" are translated
    int marginHeight = 0;
    int marginWidth = 0;
    bool noResize = false;
};

enum class Orientation : quint8 {
    SideBySide,   // COLS
    Stacked,      // ROWS
};

// One insertion through the wrap primitive.
struct WrapStep
{
    QString before;
    QString after;
    friend bool operator==(const WrapStep &, const WrapStep &) = default;
};

// The frame wizard's frames and whole-set switches, and the markup they make.
class FrameSet
{
public:
    static constexpr int kMinFrames = 2;
    static constexpr int kMaxFrames = 10;

    FrameSet();

    int count() const { return m_count; }
    Orientation orientation() const { return m_orientation; }
    // A new count (clamped to 2..10) or orientation: every frame in use gets its name ("Ramka "
    // + number) and size (100 div n per cent, "*" for the last) back; other fields are kept.
    void setLayout(int count, Orientation orientation);

    // index 0..kMaxFrames-1 (clamped).
    const Frame &frame(int index) const;
    Frame &frame(int index);
    // The scroll bar of a frame: its size becomes percent + "%".
    void setPercent(int index, int percent);

    bool noBorders = false;   // "bez widocznych obramowań"
    bool noFrames = false;    // "dołączę blok <NOFRAMES>"

    // The insertions "Gotowe!" makes in order, before lower-casing: a line break and the
    // FRAMESET start tag, one FRAME tag per frame, the end tag, and the NOFRAMES element
    // around the selection when asked for. Values typed for quoted attributes have their '"'
    // written as "&quot;"; the last frame's size is always "*".
    QList<WrapStep> steps() const;

private:
    std::array<Frame, kMaxFrames> m_frames;
    int m_count = kMinFrames;
    Orientation m_orientation = Orientation::SideBySide;
};

} // namespace Wizards
