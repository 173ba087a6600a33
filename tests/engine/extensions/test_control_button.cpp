// Control button states, zoom on touch down and touch-up-inside events.
#include <gtest/gtest.h>

#include "cocos-ext.h"
#include "ExtTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Counts each control event it gets and keeps the sender of the last touch-up-inside.
class Clicks : public CCObject {
public:
    int upInside = 0;
    int upOutside = 0;
    int down = 0;
    CCObject* sender = nullptr;
    void onUpInside(CCObject* s, CCControlEvent) { ++upInside; sender = s; }
    void onUpOutside(CCObject*, CCControlEvent) { ++upOutside; }
    void onDown(CCObject*, CCControlEvent) { ++down; }
};

// A 100x40 button centred at (200, 300), running so that actions tick.
CCControlButton* makeButton()
{
    // Used for a default button whose values are checked right after create, without a size or
    // onEnter.
    CCControlButton* b = CCControlButton::create();
    b->setPreferredSize(CCSize(100, 40));
    b->setPosition(CCPoint(200, 300));
    // onEnter makes the button run, so its zoom actions advance when the scheduler is stepped.
    b->onEnter();
    return b;
}

TEST(ControlButton, DefaultButton)
{
    CCControlButton* b = CCControlButton::create();
    ASSERT_NE(nullptr, b);
    // State 1 is the normal state; the later tests show 2 when highlighted, 4 when disabled and 8
    // when selected.
    EXPECT_EQ(1u, b->getState());
    EXPECT_TRUE(b->getZoomOnTouchDown());
    EXPECT_FLOAT_EQ(0.5f, b->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(0.5f, b->getAnchorPoint().y);
    EXPECT_TRUE(b->isEnabled());
    ASSERT_NE(nullptr, b->getBackgroundSprite());
}

TEST(ControlButton, PreferredSizeSetsTheContentSize)
{
    CCControlButton* b = makeButton();
    EXPECT_FLOAT_EQ(100.0f, b->getContentSize().width);
    EXPECT_FLOAT_EQ(40.0f, b->getContentSize().height);
    // The background sprite is given the preferred width too.
    EXPECT_FLOAT_EQ(100.0f, b->getBackgroundSprite()->getContentSize().width);
    b->onExit();
}

TEST(ControlButton, StatesFollowEnabledSelectedAndHighlighted)
{
    CCControlButton* b = makeButton();
    b->setHighlighted(true);
    EXPECT_EQ(2u, b->getState());
    b->setHighlighted(false);
    EXPECT_EQ(1u, b->getState());
    b->setEnabled(false);
    EXPECT_EQ(4u, b->getState());
    b->setEnabled(true);
    b->setSelected(true);
    EXPECT_EQ(8u, b->getState());
    b->setHighlighted(true);
    // With selected and highlighted both set, the state stays 8.
    EXPECT_EQ(8u, b->getState()) << "selection wins";
    b->onExit();
}

TEST(ControlButton, BackgroundPerStateIsShown)
{
    CCControlButton* b = makeButton();
    CCScale9Sprite* normal = b->getBackgroundSprite();
    CCScale9Sprite* pressed = CCScale9Sprite::create();
    // Setting a sprite for state 2 does not change what is shown while the button is still normal.
    b->setBackgroundSpriteForState(pressed, 2);
    EXPECT_EQ(normal, b->getBackgroundSprite());
    b->setHighlighted(true);
    EXPECT_EQ(pressed, b->getBackgroundSprite());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_FLOAT_EQ(100.0f, pressed->getContentSize().width) << "takes the preferred size";
    b->setHighlighted(false);
    EXPECT_EQ(normal, b->getBackgroundSprite());
    // State 4 has no sprite of its own, so the normal one is returned.
    EXPECT_EQ(normal, b->getBackgroundSpriteForState(4)) << "unset states fall back to normal";
    b->onExit();
}

TEST(ControlButton, TouchInsideHighlightsZoomsAndFiresUpInside)
{
    CCControlButton* b = makeButton();
    Clicks* c = new Clicks();
    b->addTargetWithActionForControlEvents(c, cccontrol_selector(Clicks::onUpInside), CCControlEventTouchUpInside);
    b->addTargetWithActionForControlEvents(c, cccontrol_selector(Clicks::onDown), CCControlEventTouchDown);
    // The button covers x 150 to 250 and y 280 to 320, so (210, 310) is inside.
    CCTouch* t = exttest::touchAt(210, 310);
    ASSERT_TRUE(b->ccTouchBegan(t, nullptr));
    EXPECT_TRUE(b->isPushed());
    EXPECT_EQ(2u, b->getState());
    EXPECT_EQ(1, c->down);
    // The zoom runs as an action found under this tag.
    EXPECT_NE(nullptr, b->getActionByTag(0xCCCB0001));
    // Thirty steps of 1/60 second advance the zoom by half a second.
    exttest::step(30);
    EXPECT_GT(b->getScale(), 1.0f);

    b->ccTouchEnded(t, nullptr);
    EXPECT_FALSE(b->isPushed());
    EXPECT_EQ(1u, b->getState());
    EXPECT_EQ(1, c->upInside);
    // The button passes itself as the sender.
    EXPECT_EQ(b, c->sender);
    exttest::step(30);
    // After touch end and another half second, the scale is back to exactly 1.
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    t->release();
    c->release();
    b->onExit();
}

TEST(ControlButton, ReleaseOutsideIsNoClick)
{
    CCControlButton* b = makeButton();
    Clicks* c = new Clicks();
    b->addTargetWithActionForControlEvents(c, cccontrol_selector(Clicks::onUpInside), CCControlEventTouchUpInside);
    b->addTargetWithActionForControlEvents(c, cccontrol_selector(Clicks::onUpOutside), CCControlEventTouchUpOutside);
    CCTouch* t = exttest::touchAt(200, 300);
    ASSERT_TRUE(b->ccTouchBegan(t, nullptr));
    // (400, 500) is outside the button, so the move drops the highlight and the end fires
    // touch-up-outside.
    exttest::moveTouch(t, 400, 500);
    b->ccTouchMoved(t, nullptr);
    EXPECT_EQ(1u, b->getState()) << "leaving the button drops the highlight";
    b->ccTouchEnded(t, nullptr);
    EXPECT_EQ(0, c->upInside);
    EXPECT_EQ(1, c->upOutside);
    // With the up-inside target removed, a later click inside fires nothing for it.
    b->removeTargetWithActionForControlEvents(c, cccontrol_selector(Clicks::onUpInside), CCControlEventTouchUpInside);
    exttest::moveTouch(t, 200, 300);
    ASSERT_TRUE(b->ccTouchBegan(t, nullptr));
    b->ccTouchEnded(t, nullptr);
    EXPECT_EQ(0, c->upInside);
    t->release();
    c->release();
    b->onExit();
}

TEST(ControlButton, RefusedTouches)
{
    // One touch is reused for all three buttons, and the last case moves it.
    CCTouch* t = exttest::touchAt(200, 300);
    {
        CCControlButton* b = makeButton();
        b->setEnabled(false);
        EXPECT_FALSE(b->ccTouchBegan(t, nullptr));
        b->onExit();
    }
    {
        CCNode* parent = CCNode::create();
        CCControlButton* b = makeButton();
        parent->addChild(b);
        parent->setVisible(false);
        // The button itself is still visible; only its parent is hidden, yet the touch is refused.
        EXPECT_FALSE(b->ccTouchBegan(t, nullptr)) << "hidden parent";
        b->onExit();
    }
    {
        CCControlButton* b = makeButton();
        // (10, 10) is far from the button's area around (200, 300).
        exttest::moveTouch(t, 10, 10);
        EXPECT_FALSE(b->ccTouchBegan(t, nullptr)) << "outside";
        b->onExit();
    }
    t->release();
}

TEST(ControlButton, SelectedButtonDoesNotZoomUp)
{
    CCControlButton* b = makeButton();
    b->setSelected(true);
    CCTouch* t = exttest::touchAt(200, 300);
    ASSERT_TRUE(b->ccTouchBegan(t, nullptr));
    exttest::step(30);
    // Selected, the button does not zoom up, and its state stays 8 while pushed.
    EXPECT_FLOAT_EQ(1.0f, b->getScale());
    EXPECT_EQ(8u, b->getState());
    b->ccTouchEnded(t, nullptr);
    t->release();
    b->onExit();
}

} // namespace
