// The event screens' tests: the screen fixture with the daily task list loaded and helpers to
// read labels and pick the recorded commands.
#ifndef KAV_TEST_EVENTSCREENFIXTURE_H
#define KAV_TEST_EVENTSCREENFIXTURE_H

#include <string>
#include <vector>

#include "screen_fixture.h"

namespace eventtest {

template <class T>
std::string txt(T* label)
{
    return label != nullptr ? std::string(label->getString()) : std::string("<none>");
}

inline bool visible(cocos2d::CCNode* node)
{
    return node != nullptr && node->isVisible();
}

class EventScreenTest : public kavtest::ScreenFixture {
protected:
    explicit EventScreenTest(float height = 960, cocos2d::CCEGLViewProtocol* view = nullptr)
        : ScreenFixture(height, view)
    {
    }
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The tip and the confirmation box log the parameter they are shown with.
        standIn({"ui_itemtips", "ui_choisebox"});
        others()->loadDailyTaskList();
        base()->level = 30;
    }
    static OthersManager* others() { return OthersManager::instance(); }
    static dailyTaskData* task(uint32_t id) { return others()->dailyTaskMap.at(id); }
    // The log's commands and messages only.
    static std::vector<std::string> sent(const std::vector<std::string>& events)
    {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.compare(0, 4, "cmd ") == 0 || e.compare(0, 4, "msg ") == 0)
                out.push_back(e);
        return out;
    }
    // The log without the commands.
    static std::vector<std::string> screensOnly(const std::vector<std::string>& events)
    {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.compare(0, 4, "cmd ") != 0 && e.compare(0, 4, "msg ") != 0)
                out.push_back(e);
        return out;
    }
};

} // namespace eventtest

#endif
