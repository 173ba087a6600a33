// Window events through the SDL view: mouse → touches in design points, minimise/restore →
// the application's background/foreground hooks, focus hooks, quit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCTouch.h"
#include "CCTouchDelegateProtocol.h"
#include "CCTouchDispatcher.h"

using namespace cocos2d;

namespace {

// Counts calls of the background and foreground hooks that minimising and restoring the window are
// expected to trigger.
class CountingApp : public CCApplication {
public:
    int background = 0;
    int foreground = 0;
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationDidEnterBackground() { ++background; }
    virtual void applicationWillEnterForeground() { ++foreground; }
};

// Records every touch phase and the latest location in design points; returning true from began
// claims the touch, so its moves and ends are delivered here.
class Catcher : public CCTouchDelegate {
public:
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    CCPoint last;
    virtual bool ccTouchBegan(CCTouch* t, CCEvent*)
    {
        ++began;
        last = t->getLocation();
        return true;
    }
    virtual void ccTouchMoved(CCTouch* t, CCEvent*)
    {
        ++moved;
        last = t->getLocation();
    }
    virtual void ccTouchCancelled(CCTouch*, CCEvent*) { ++cancelled; }
    virtual void ccTouchEnded(CCTouch* t, CCEvent*)
    {
        ++ended;
        last = t->getLocation();
    }
};

// Queues a synthetic left-button mouse event on the SDL queue; nothing is delivered until
// view->processEvents drains it. Motion events always carry the left-button mask.
void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

} // namespace

TEST(CCEGLViewInputTest, EventsReachTouchesAndLifeCycleHooks)
{
    CCEGLView* view = CCEGLView::create(160, 120, "input test");
    if (!view)
        GTEST_SKIP() << "no window";
    CountingApp app;
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(80, 60, kResolutionShowAll); // frame pixels are 2 × design points
    Catcher catcher;
    director->getTouchDispatcher()->addTargetedDelegate(&catcher, 0, false);
    // Drains and discards any events already queued, such as those from creating the window, so
    // the counts start at zero.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Although this motion carries the left-button mask, it comes before any button-down and makes
    // no touch.
    pushMouse(SDL_MOUSEMOTION, 5, 5); // no button held: no touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    EXPECT_TRUE(view->processEvents());
    EXPECT_EQ(1, catcher.began);
    EXPECT_EQ(0, catcher.moved);
    // Pixel (20, 30) halves to design (10, 15), and y then flips to 60 − 15 = 45.
    EXPECT_FLOAT_EQ(10, catcher.last.x);
    EXPECT_FLOAT_EQ(45, catcher.last.y); // design height 60 − 15, origin bottom-left
    pushMouse(SDL_MOUSEMOTION, 40, 30);
    pushMouse(SDL_MOUSEBUTTONUP, 40, 30);
    EXPECT_TRUE(view->processEvents());
    EXPECT_EQ(1, catcher.moved);
    EXPECT_EQ(1, catcher.ended);
    // Pixel x 40 halves to design x 20.
    EXPECT_FLOAT_EQ(20, catcher.last.x);

    int lost = 0, gained = 0;
    view->setFocusHandlers([&] { ++lost; }, [&] { ++gained; });
    pushMouse(SDL_MOUSEBUTTONDOWN, 20, 30); // held while the window goes away
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_HIDDEN); // still one background
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(view->processEvents());
    // Minimised and hidden together count as one background, and the touch still held when the
    // window went away is cancelled.
    EXPECT_EQ(1, app.background);
    EXPECT_EQ(1, lost);
    EXPECT_EQ(2, catcher.began);
    EXPECT_EQ(1, catcher.cancelled);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(view->processEvents());
    EXPECT_EQ(1, app.foreground);
    EXPECT_EQ(1, gained);
    // Clears the handlers before the lambdas' captured locals go out of scope.
    view->setFocusHandlers(nullptr, nullptr);

    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit event makes processEvents return false.
    EXPECT_FALSE(view->processEvents());

    director->getTouchDispatcher()->removeDelegate(&catcher);
    // Puts the shared director's view back to a 1:1 design size for any later tests.
    view->setDesignResolutionSize(160, 120, kResolutionShowAll);
}
