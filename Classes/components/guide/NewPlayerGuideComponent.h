#ifndef GUIDE_NEWPLAYERGUIDECOMPONENT_H
#define GUIDE_NEWPLAYERGUIDECOMPONENT_H

#include "UICompoment.h"

class Table_newPlayerGuide;
namespace zuz1000
{
class INS_UIContainer;
}

// "ui_newPlayerGuide": the guide overlay. It lays a step's picture and a looping hand; a tap
// inside the picture hides it and passes one tap, at the hand, to the screens beneath. Every
// other touch ends on the overlay.
class NewPlayerGuideComponent : public UICompoment
{
public:
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override {}
    void onCreationComplete() override {}
    virtual bool onPreload() { return false; }
    using UICompoment::onTouchEndCompoment;

    const Table_newPlayerGuide* getCurrentRow() const { return m_row; }
    cocos2d::CCSprite* getPicture() const { return m_picture; }
    cocos2d::CCNode* getHand() const { return m_hand; }

private:
    // A touchable container of the window's size, the parent of the step's content.
    zuz1000::INS_UIContainer* addWindowContainer();

    const Table_newPlayerGuide* m_row = nullptr;
    cocos2d::CCSprite* m_picture = nullptr; // owned by the node tree
    cocos2d::CCNode* m_hand = nullptr;      // owned by the node tree
};

#endif
