// Pieces the event screens share: the drag filter of a scrolling list, the hand-made row list,
// the reward slot with its tip, their sound effects, the end-of-event watcher and the count-down
// text.
#ifndef KAV_EVENTKIT_H
#define KAV_EVENTKIT_H

#include <cstdint>
#include <string>

#include "cocos2d.h"

class SoulLevelUp;
namespace cocos2d {
namespace extension {
class CCScrollView;
}
}
namespace zuz1000 {
class INS_UIContainer;
class INS_UISprite;
}

namespace eventkit {

// A touch whose list moved between its begin and its end was a drag: its end presses nothing.
class DragFilter {
public:
    void begin(cocos2d::extension::CCScrollView* view);
    // True when the list's offset is no longer the one remembered at the touch's begin.
    bool dragged(cocos2d::extension::CCScrollView* view) const;

private:
    cocos2d::CCPoint m_start;
};

// A list of rows placed by hand: a vertical scroll view of the area's size inside the area (inside
// fallback, logged under who, when the layout lacks the area), whose container holds the rows.
cocos2d::extension::CCScrollView* addRowList(cocos2d::CCNode* area, cocos2d::CCNode* fallback,
                                             zuz1000::INS_UIContainer*& container, const char* who);
// Before the rows are placed again: the list back at its top and empty.
void clearRows(cocos2d::extension::CCScrollView* view, zuz1000::INS_UIContainer* container);
// After: rows of this total height, as wide as the area, the view showing the top row.
void fitRows(cocos2d::extension::CCScrollView* view, zuz1000::INS_UIContainer* container, cocos2d::CCNode* area,
             float height);

// The exploration notices' effect: a CocosBuilder file that keeps its last picture, anchored at its
// origin on the layout's point at (the layout's origin without it). Null, logged under who, when
// there is no layout or the file does not load.
SoulLevelUp* addKeptEffect(cocos2d::CCNode* layout, cocos2d::CCNode* at, const char* file, const char* who);

// A reward slot: a standard icon container filled with kind, id and count (image size 2),
// keeping kind and table id for the tip. Kind or count 0 holds no reward: the slot is left as
// it was and its tip opens nothing.
void fillRewardSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count);
// The item tip ("ui_itemtips" at 499) of what a slot holds; false when it holds nothing.
bool showRewardTip(zuz1000::INS_UISprite* slot);

// The back button of an event opened from the event hub: the screen is removed (the next opening
// builds it anew) and the hub "ui_otherlist2" shows again.
void leaveForHub(const char* screen);

// A sound effect of the sound table, once (nothing with sound off or without the row).
void playSound(int row);

// Removes an event screen at the first tick at or after its event's end; before the event's
// record has arrived it never does.
class EndWatcher {
public:
    explicit EndWatcher(const std::string& screen) : m_screen(screen) {}
    // The record arrived: the event ends at this server second.
    void setEnd(uint64_t end)
    {
        m_end = end;
        m_known = true;
    }
    void forget() { m_known = false; }
    bool known() const { return m_known; }
    uint64_t end() const { return m_end; }
    // One tick at server second now: true (and the screen removed) once now reaches the end.
    bool tick(uint64_t now);

private:
    std::string m_screen;
    uint64_t m_end = 0;
    bool m_known = false;
};

// "hh:mm:ss" of the time left until end at now; 00:00:00 once it has passed.
std::string countDown(uint64_t end, uint64_t now);

} // namespace eventkit

#endif
