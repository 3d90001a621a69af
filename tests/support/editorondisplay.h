#pragma once

// A real editor on a private X display, for black-box tests that type keys as a user does and
// read the page back with tagora-msg.

#include "tests/support/tagoramsg.h"
#include "tests/support/xsession.h"

#include <gtest/gtest.h>

namespace TestSupport {

class EditorOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.start()) << qPrintable(m_session.error());
        QProcess &editor = m_session.startProgram(QStringLiteral(TAGORA_BIN_DIR "/tagora"),
                                                  {QStringLiteral("-nomsie")});
        ASSERT_TRUE(waitUntilListening(editor, 30000)) << "the editor never listened";
    }

    // Keys typed into the main window (xdotool key names).
    bool keys(const QStringList &names)
    {
        const bool sent = m_session.sendKeys(QStringLiteral("^Tagora"), names);
        EXPECT_TRUE(sent) << qPrintable(m_session.error());
        return sent;
    }

    // The current page's text and selection.
    static QString pageText()
    {
        return tagoraMsg({"WM_PLUGIN_GET_TEXT", "0xFFFF", "4096", "--capacity", "4096"}).second;
    }
    static QString selection()
    {
        return tagoraMsg({"WM_PLUGIN_GET_SELECTION", "0xFFFF", "4096", "--capacity", "4096"})
            .second;
    }
    static void setText(const QString &text)
    {
        EXPECT_EQ(tagoraMsg({"WM_PLUGIN_SET_TEXT", "0xFFFF", "0", "--text", text}).first,
                  QStringLiteral("1"));
    }
    // Selects length characters from start (both below 65536, as the request packs them).
    static void select(int start, int length)
    {
        tagoraMsg({"WM_PLUGIN_SELECT_RANGE", "0xFFFF", QString::number(start * 65536 + length)});
    }

    XSession m_session;
};

} // namespace TestSupport
