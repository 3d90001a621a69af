#pragma once

// The main window for the setup and shortcut tests, with a restart: the window closes as the
// user closes it (writing its settings) and a new one starts on what was stored.

#include "platform/settingsstore.h"
#include "tests/support/frame.h"
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

namespace SetupTest {

class SetupWindow : public TestFrame::ShownWindow
{
protected:
    void restart()
    {
        ASSERT_TRUE(m_window->close());
        m_window.reset();
        m_options = Platform::SetupOptions();
        m_options.load(store());
        m_window = std::make_unique<App::TOknoGl>(QStringList{QStringLiteral("-nomsie")}, m_options,
                                                  nullptr);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // The editor's settings as another reader sees them.
    static Platform::SettingsStore store()
    {
        return Platform::SettingsStore(QStringLiteral("Tagora"));
    }

    // Runs act inside the modal dialog of type T that the menu item name opens.
    template <typename T> void inDialog(const char *item, std::function<void(T *)> act)
    {
        bool reached = false;
        TestSupport::whenModal<T>([&](T *dialog) {
            reached = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_TRUE(m_window->trigger(QString::fromLatin1(item)));
        ASSERT_TRUE(reached);
    }

    // The visible controls of a window that take the focus and that a screen reader cannot
    // name (an edit inside a combo box or spin box is named through its holder).
    static QStringList unnamedControls(QWidget *window)
    {
        QStringList unnamed;
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const QWidget *holder = control->parentWidget();
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus
                || control->inherits("QScrollBar") || holder->inherits("QComboBox")
                || holder->inherits("QAbstractSpinBox"))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            if (!face || face->text(QAccessible::Name).isEmpty())
                unnamed.append(QString::fromLatin1(control->metaObject()->className()) + u' '
                               + control->objectName());
        }
        return unnamed;
    }

    template <typename T = QAbstractButton> static T *in(QWidget *dialog, const char *name)
    {
        T *found = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }
};

} // namespace SetupTest
