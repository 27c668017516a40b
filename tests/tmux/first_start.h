#pragma once
// The first start of the menu on a real terminal: through its two help
// pages to the main screen.

#include <gtest/gtest.h>

#include "tmux/tmux_session.h"

namespace tmux {

inline void passHelpPages(const Session& session) {
    ASSERT_TRUE(session.waitForText("next page")) << session.capture();
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("Press any key to return")) << session.capture();
    session.sendKey("Enter");
    ASSERT_TRUE(session.waitForText("F10 DOS")) << session.capture();
}

}  // namespace tmux
