#pragma once

#include "platform/messagetransport.h"

namespace Editor {
class Shell;
class TEditor;
}

namespace Plugins {

class TCommWin;

// The communication window's answers that need only pages: select a line or a range, insert or
// set text, read the selection or the whole text of a document named by its DocumentId (or -1
// for the current document).
class PageRequests
{
public:
    // Pages are reached, switched to (as by a click on their tab) and opened through the
    // shell; its dialog parent carries the error boxes about a missing block.
    explicit PageRequests(Editor::Shell &shell);

    // Registers the handlers of the page requests with the communication window.
    void install(TCommWin &commWin);

    // The tab index of the addressed document or -1: the low 16 bits of wParam read as a
    // signed number, -1 meaning the current document.
    int ResolveDocument(quint32 wParam) const;

    // WM_PLUGIN_OPEN_FILE: the block's path, cut to 255 characters.
    qint32 openFile(const Platform::MessageRequest &request);
    qint32 selectLine(const Platform::MessageRequest &request);
    qint32 insertText(const Platform::MessageRequest &request);
    // WM_PLUGIN_WRAP_SELECTION: the block's two texts around the selection through the shell's
    // insertion primitive (answer 1); 0 while no insertion commands are composed.
    qint32 wrapSelection(const Platform::MessageRequest &request);
    qint32 getSelection(const Platform::MessageRequest &request);
    qint32 setText(const Platform::MessageRequest &request);
    qint32 getText(const Platform::MessageRequest &request);
    qint32 selectRange(const Platform::MessageRequest &request);

private:
    enum class BlockUse : quint8 { None, Input, Answer };
    // The page a request addresses, switched to as by a click; null (and nothing changed) when
    // there is no such document or the block the request needs is missing, which is reported.
    Editor::TEditor *addressedPage(const Platform::MessageRequest &request, BlockUse use);

    Editor::Shell &m_shell;
};

} // namespace Plugins
