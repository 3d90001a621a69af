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
#include "platform/setupoptions.h"
#include "platform/ui/messagebox.h"
#include "tags/ui/tagcommands.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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

// A fixture with the main window shown as the user meets it (no preview engine), on the
// options the test sets; every message box is answered OK and recorded, and none is expected
// unless the test takes them out of m_messages.
class ShownWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        Platform::setMessageInterceptor([this](const Platform::ShownMessage &message) {
            m_messages.append(message);
            return QMessageBox::Ok;
        });
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")},
                                                  m_options, nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override
    {
        m_window.reset();
        Platform::setMessageInterceptor({});
        for (const Platform::ShownMessage &message : std::as_const(m_messages))
            ADD_FAILURE() << "message: " << message.text.toStdString();
    }

    Editor::TEditor *page() const { return m_window->shell().currentPage(); }
    template<typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }

    Platform::SetupOptions m_options;
    std::unique_ptr<App::TOknoGl> m_window;
    QList<Platform::ShownMessage> m_messages;
};

} // namespace TestFrame
