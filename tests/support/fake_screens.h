/*
 * Gives framework tests screen components whose lifecycle and touch hooks each append an entry to
 * one process-wide log and then call an optional test callback. FakeScreenHooks keeps all shared
 * state in function-local statics: the log, the callback and a count of living screens.
 * LoggingScreen adds these hooks to whatever base it wraps. FakeScreen and FakeListScreen apply it
 * to the plain and the table-view component. Tests call FakeScreenHooks::reset between cases.
 */
#ifndef KAV_TESTS_FAKE_SCREENS_H
#define KAV_TESTS_FAKE_SCREENS_H

// Screen controllers for framework tests: they log every hook as "<screen>:<hook>" into one
// shared log, and a test can act from inside any hook through FakeScreenHooks::onEvent.

#include <functional>
#include <string>
#include <vector>

#include "UICompoment.h"
#include "UITableViewComponent.h"

namespace kavtest {

struct FakeScreenHooks
{
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> s_log;
        return s_log;
    }
    static std::function<void(UICompoment*, const std::string&)>& onEvent()
    {
        static std::function<void(UICompoment*, const std::string&)> s_hook;
        return s_hook;
    }
    // Each LoggingScreen constructor raises this count and each destructor lowers it, so a test
    // can check that the screens it made were freed.
    static int& alive()
    {
        static int s_alive = 0;
        return s_alive;
    }
    // The alive count is not touched, so it carries over from one test to the next.
    static void reset()
    {
        log().clear();
        onEvent() = nullptr;
    }
    // The entries of one screen, without its name.
    static std::vector<std::string> eventsOf(const std::string& screen)
    {
        std::vector<std::string> events;
        for (const std::string& entry : log())
        {
            // The prefix is matched with its colon, so the screen "a" does not pick up
            // "ab:onShow"; for "a:onShow" the entry kept is "onShow".
            if (entry.compare(0, screen.size() + 1, screen + ":") == 0)
                events.push_back(entry.substr(screen.size() + 1));
        }
        return events;
    }
    static void record(UICompoment* screen, const std::string& event)
    {
        // The entry is pushed before the callback runs, so a hook acting through onEvent already
        // finds its own entry in log().
        log().push_back(screen->getUIName() + ":" + event);
        if (onEvent())
            onEvent()(screen, event);
    }
};

// The hooks of a screen, shared by the plain and the list fake.
template <class Base>
class LoggingScreen : public Base
{
public:
    LoggingScreen() { ++FakeScreenHooks::alive(); }
    ~LoggingScreen() override
    {
        --FakeScreenHooks::alive();
        // The freed entry is pushed directly rather than through record, so onEvent is not called
        // for it.
        FakeScreenHooks::log().push_back(this->getUIName() + ":freed");
    }
    void onCreationComplete() override { FakeScreenHooks::record(this, "onCreationComplete"); }
    void initUI() override { FakeScreenHooks::record(this, "initUI"); }
    void addEvent() override { FakeScreenHooks::record(this, "addEvent"); }
    void onShow() override { FakeScreenHooks::record(this, "onShow"); }
    void update() override { FakeScreenHooks::record(this, "update"); }
    void onDelayUpdate() override { FakeScreenHooks::record(this, "onDelayUpdate"); }
    void onHide() override { FakeScreenHooks::record(this, "onHide"); }
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override { FakeScreenHooks::record(this, "began"); }
    void onTouchEndCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override { FakeScreenHooks::record(this, "ended"); }
    void onTouchMovedCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override { FakeScreenHooks::record(this, "moved"); }
    void onTouchCancelledCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override
    {
        FakeScreenHooks::record(this, "cancelled");
    }
    using Base::onTouchBeginCompoment;
    using Base::onTouchEndCompoment;
    using Base::onTouchMovedCompoment;
    using Base::onTouchCancelledCompoment;
};

class FakeScreen : public LoggingScreen<UICompoment>
{
};

class FakeListScreen : public LoggingScreen<UITableViewComponent>
{
public:
    // With zero cells reported, the table has no rows to build.
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 0; }
    void updateCellAt(cocos2d::extension::CCTableViewCell*, unsigned int, int) override {}
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        return nullptr;
    }
};

// A parameter record that reports its release.
class TrackedPara : public UIComponentPara
{
public:
    // The flag is cleared when the record is made and set by its destructor, so the bool it points
    // to must outlive the record.
    explicit TrackedPara(bool* freed) : m_freed(freed) { *m_freed = false; }
    ~TrackedPara() override { *m_freed = true; }

private:
    bool* m_freed;
};

} // namespace kavtest

#endif
