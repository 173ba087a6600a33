/*
 * Builds the touch-area, table, cell and scroll-view elements. The table view never registers with
 * the engine's touch dispatcher, so it only receives touches its screen passes on. Before each
 * begin, it drops any touches left over from an earlier gesture. The scroll view does register, at
 * priority 1, and accepts a touch only while its permit is set; each touch uses the permit up.
 */
#include "INS_TableView.h"

#include "CCDirector.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "INS_ControlButton.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace zuz1000 {

INS_ControlButton* INS_ControlButton::createWithSize(float width, float height)
{
    INS_ControlButton* b = new INS_ControlButton();
    b->init();
    // The content size is the whole touch area.
    b->setContentSize(CCSize(width, height));
    b->autorelease();
    return b;
}

INS_TableView* INS_TableView::create(CCTableViewDataSource* source, CCSize viewSize)
{
    INS_TableView* t = new INS_TableView();
    // The container starts out the size of the view.
    INS_UIContainer* content = INS_UIContainer::create();
    content->setContentSize(viewSize);
    if (!t->initWithViewSize(viewSize, content)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    t->setDataSource(source);
    // Cell positions and content size are computed straight away only when there is a data source.
    if (source) {
        t->_updateCellPositions();
        t->_updateContentSize();
    }
    return t;
}

// Kept empty so the engine never delivers touches here directly.
void INS_TableView::registerWithTouchDispatcher() {}

bool INS_TableView::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    const CCRect view = getViewRect();
    // Held touches or a moved flag mean an earlier gesture never ended here, so everything is
    // reset before this touch is taken.
    if (getHeldTouchCount() > 0 || isTouchMoved()) {
        dropAllTouches();
    } else if (touch && getContainer()) {
        CCNode* c = getContainer();
        // The touch is mapped into the container and back to world space, then tested against the
        // view rect; a touch outside the view also resets the held touches.
        const CCPoint back = c->convertToWorldSpace(c->convertTouchToNodeSpace(touch));
        if (!view.containsPoint(back))
            dropAllTouches();
    }
    // Set before the base call, so isTouchBegan is already true while the base handles the touch.
    m_touchBegan = true;
    return CCTableView::ccTouchBegan(touch, event);
}

void INS_TableView::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    m_touchBegan = false;
    CCTableView::ccTouchEnded(touch, event);
}

INS_TableViewCell* INS_TableViewCell::create()
{
    INS_TableViewCell* c = new INS_TableViewCell();
    c->init();
    c->autorelease();
    return c;
}

INS_ScrollView* INS_ScrollView::create(CCSize viewSize)
{
    INS_ScrollView* s = new INS_ScrollView();
    if (!s->initWithViewSize(viewSize, nullptr)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

void INS_ScrollView::registerWithTouchDispatcher()
{
    // Priority 1 comes before the buttons' 2 in targeted dispatch; the touch is not swallowed.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool INS_ScrollView::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    // Without a permit the touch is refused, and the rest of it is not sent here.
    if (!m_scrollAble)
        return false;
    const bool taken = CCScrollView::ccTouchBegan(touch, event);
    // The permit is used up whether or not the base accepted the touch.
    m_scrollAble = false;
    return taken;
}

} // namespace zuz1000
