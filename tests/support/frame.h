#pragma once

// The parts a test reaches inside the main window's frame: the command sets and the document
// pages it composed, found by type. For the test programs that link app_ui.

#include "app/ui/mainwindow.h"
#include "converter/ui/convertercommands.h"
#include "editor/ui/documentpages.h"
#include "editor/ui/editcommands.h"
#include "editor/ui/filecommands.h"
#include "editor/ui/shell.h"
#include "insertion/ui/insertioncommands.h"
#include "tags/ui/tagcommands.h"

#include <gtest/gtest.h>

namespace TestFrame {

template <typename T>
T &part(const QObject &window)
{
    T *found = window.findChild<T *>();
    if (!found) {
        ADD_FAILURE() << "the frame has no " << T::staticMetaObject.className();
        std::abort();
    }
    return *found;
}

inline Editor::DocumentPages &pages(const QObject &window)
{
    return part<Editor::DocumentPages>(window);
}
inline Editor::FileCommands &files(const QObject &window)
{
    return part<Editor::FileCommands>(window);
}
inline Editor::EditCommands &edits(const QObject &window)
{
    return part<Editor::EditCommands>(window);
}
inline Tags::TagCommands &tags(const QObject &window)
{
    return part<Tags::TagCommands>(window);
}
inline Insertion::InsertionCommands &insertion(const QObject &window)
{
    return part<Insertion::InsertionCommands>(window);
}
inline Converter::ConverterCommands &converter(const QObject &window)
{
    return part<Converter::ConverterCommands>(window);
}

} // namespace TestFrame
