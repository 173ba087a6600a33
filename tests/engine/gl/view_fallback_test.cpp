// The window's fallback to the offscreen driver, in a child process of its own
// (video set up once stays set up).
#include <gtest/gtest.h>

#include <cstdlib>

#include "CCEGLView.h"

USING_NS_CC;

TEST(CCEGLViewFallbackTest, ABrokenDriverNamedInTheEnvironmentFallsBackToOffscreen)
{
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            CCEGLView* view = CCEGLView::create(64, 48, "fallback test");
            std::_Exit(view && view->isOffscreen() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
