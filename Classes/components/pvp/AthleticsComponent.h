// The arena screen "ui_athletics": three tabs over one area, each an AthleticsContainer made
// the first time it is drawn: the server's three opponents to challenge, the rank list with
// visits, and the rune-crystal exchange. The replies land in AthleticsManager and redraw it.
#ifndef KAV_ATHLETICSCOMPONENT_H
#define KAV_ATHLETICSCOMPONENT_H

#include <vector>

#include "AthleticsContainer.h"
#include "UICompoment.h"

class UI_jjc;

class AthleticsComponent : public UICompoment {
public:
    AthleticsComponent();
    ~AthleticsComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    // Not UIObject::onClick: the framework calls that one too after the same touch end.
    void onClickElement(zuz1000::INS_UISprite* element);
    void updateButtonHight();
    void setPlayerInfo();
    std::vector<cocos2d::CCPoint> getRedPointVec();
    void setAllContainerVisableExcept(AthleticsItemType type);
    void setRankIconInfo(int rank, AthleticsContainer::RankImageType kind);

    UI_jjc* getLayout() const { return m_layout; }
    int getTab() const { return m_tab; }
    AthleticsContainer* getView(int tab) const;

private:
    UI_jjc* m_layout = nullptr;
    int m_tab = ATHLETICS_CHALLENGE;
    cocos2d::CCArray* m_views = nullptr;
};

#endif
