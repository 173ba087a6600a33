// The daily task and activity hub "ui_otherlist2": one row per shown daily task or running
// event, what can be done now first; a finished daily task is claimed (10196), any other row
// opens the screen its table row names and asks for that event's data.
#ifndef KAV_DAILYTASKCOMPONENT_H
#define KAV_DAILYTASKCOMPONENT_H

#include <string>

#include "EventKit.h"
#include "INS_UIContainer.h"
#include "UICompoment.h"

class UI_otherslist2;
class UI_others_cell;
struct dailyTaskData;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}

// True when a comes before b: the higher priority key (claim column while the row's sort test
// holds, else the show column), then the lower id.
bool daily_task_sort(const dailyTaskData* a, const dailyTaskData* b);

class DailyTaskComponent : public UICompoment {
public:
    enum { kLevelGate = 20, kReminderLevel = 37, kRowGap = 15, kRowX = 20, kTopGap = 10 };

    ~DailyTaskComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;

    void onClickCell(UI_others_cell* cell);
    // The row's screen jump and its event's info request.
    static void showDailyTaskUI(int id);
    void fillCellData(UI_others_cell* cell, dailyTaskData* task);

    UI_otherslist2* getLayout() const { return m_layout; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getContainer() const { return m_container; }

private:
    UI_otherslist2* m_layout = nullptr;
    cocos2d::extension::CCScrollView* m_scrollView = nullptr;
    eventkit::DragFilter m_drag;
    zuz1000::INS_UIContainer* m_container = nullptr;
};

#endif
