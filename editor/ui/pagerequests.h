#pragma once

#include "platform/messagetransport.h"

#include <functional>

class QWidget;

namespace Plugins {
class TCommWin;
}

namespace Editor {

class TEditor;
class TMyNotebook;

// The communication window's answers that need only pages: select a line or a range, insert or
// set text, read the selection or the whole text of a document named by its DocumentId (or -1
// for the current document).
class PageRequests
{
public:
    // selectTab switches to a tab exactly as a click on it does; dialogParent carries the
    // error boxes about a missing block.
    PageRequests(TMyNotebook &notebook, std::function<void(int)> selectTab,
                 QWidget *dialogParent);

    // The open-document request opens files through this (OpenDocument with automatic
    // encoding detection: the DocumentId of the page, 0 when nothing was opened). Without it the
    // request answers 0.
    void setOpenDocument(std::function<qint32(const QString &)> open);

    // Registers the handlers of the page requests with the communication window.
    void install(Plugins::TCommWin &commWin);

    // The tab index of the addressed document or -1: the low 16 bits of wParam read as a
    // signed number, -1 meaning the current document.
    int ResolveDocument(quint32 wParam) const;

    // WM_PLUGIN_OPEN_FILE: the block's path, cut to 255 characters.
    qint32 openFile(const Platform::MessageRequest &request);
    qint32 selectLine(const Platform::MessageRequest &request);
    qint32 insertText(const Platform::MessageRequest &request);
    qint32 getSelection(const Platform::MessageRequest &request);
    qint32 setText(const Platform::MessageRequest &request);
    qint32 getText(const Platform::MessageRequest &request);
    qint32 selectRange(const Platform::MessageRequest &request);

private:
    enum class BlockUse : quint8 { None, Input, Answer };
    // The page a request addresses, switched to as by a click; null (and nothing changed) when
    // there is no such document or the block the request needs is missing, which is reported.
    TEditor *addressedPage(const Platform::MessageRequest &request, BlockUse use);

    TMyNotebook &m_notebook;
    std::function<void(int)> m_selectTab;
    std::function<qint32(const QString &)> m_openDocument;
    QWidget *m_dialogParent;
};

} // namespace Editor
