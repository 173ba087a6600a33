#ifndef ZUZ1000_INS_TABLEVIEW_H
#define ZUZ1000_INS_TABLEVIEW_H

#include "CCScrollView.h"
#include "CCTableView.h"
#include "CCTableViewCell.h"
#include "INS_UISprite.h"

namespace zuz1000 {

// A table view fed by the screen's touch dispatch instead of the engine's.
class INS_TableView : public INS_UISprite, public cocos2d::extension::CCTableView {
public:
    static INS_TableView* create(cocos2d::extension::CCTableViewDataSource* source, cocos2d::CCSize viewSize);

    // Starts every gesture clean, even when an earlier one ended elsewhere.
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();
    bool isTouchBegan() const { return m_touchBegan; }

private:
    bool m_touchBegan = false;
};

class INS_TableViewCell : public INS_UISprite, public cocos2d::extension::CCTableViewCell {
public:
    static INS_TableViewCell* create();
    void setIndex(unsigned int index) { m_index = index; }
    unsigned int getIndex() const { return m_index; }

private:
    unsigned int m_index = 0;
};

// A scroll view that takes a touch only when the screen's dispatch, which
// runs first, has allowed it with setScrollAble(true); one touch per permit.
class INS_ScrollView : public INS_UISprite, public cocos2d::extension::CCScrollView {
public:
    enum { kTouchPriority = 1 };

    static INS_ScrollView* create(cocos2d::CCSize viewSize);
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void registerWithTouchDispatcher();
    void setScrollAble(bool able) { m_scrollAble = able; }
    bool isScrollAble() const { return m_scrollAble; }

private:
    bool m_scrollAble = false;
};

} // namespace zuz1000

#endif
