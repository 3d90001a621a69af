#pragma once

#include <QToolButton>

namespace Plugins {

// A plug-in's button on the plug-in toolbar: 24×24, flat, named after its record, with the
// record's program and window caption.
class TDoklButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TDoklButton(QWidget *parent = nullptr);

    QString Command;         // the plug-in's program, started when it is not running
    QString WindowCaption;   // the caption a running plug-in listens on; empty: never running
};

} // namespace Plugins
