// The many-item result ("ui_manyitem"): the won cards in a centred grid of three columns over
// a turning light; a tap closes it.
#ifndef KAV_MANYITEMCOMPONENT_H
#define KAV_MANYITEMCOMPONENT_H

#include <vector>

#include "UICompoment.h"
#include "showCardComponentPara.h"

class UI_manyitem;

class ManyItemComponent : public UICompoment {
public:
    ~ManyItemComponent() override;

    using UICompoment::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void playLightAnimation();
    void updateCardlist();

    UI_manyitem* getLayout() const { return layout; }
    const std::vector<showCardInfo>& getCards() const { return cards; }
    const std::vector<cocos2d::CCNode*>& getCells() const { return cells; }

private:
    UI_manyitem* layout = nullptr;
    bool loaded = false;
    std::vector<showCardInfo> cards;
    std::vector<cocos2d::CCNode*> cells; // the cells the last build added (children of "mc_touch")
};

#endif
