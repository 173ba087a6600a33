// The chapter map "ui_fuben_new": every stage of the chosen chapter as a node at its table
// position, consecutive nodes joined by stretched roads, each node showing its kind, lock, stars
// and reward; the arrow marks the newest playable stage and the hand the stage a wanted equipment
// piece drops from. A tap runs the campaign's entry rules.
#ifndef KAV_FUBENCOMPONENT_H
#define KAV_FUBENCOMPONENT_H

#include <vector>

#include "UICompoment.h"

struct FubenInfo;
class UI_fuben_new;
class UI_fuben_new_cell;
class UI_fuben_new_cell_mc_starbar;
namespace zuz1000 {
class INS_Animation;
}

class FubenComponent : public UICompoment {
public:
    // Node tags run from 0, road tags from kRoadTag: a chapter draws at most kMaxNodes nodes.
    enum { kRoadTag = 100, kMaxNodes = 100 };

    ~FubenComponent() override;

    void onTouchBeginCompoment(zuz1000::INS_UISprite*, cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void update() override;
    void initUI() override {}
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void updateSectionInfo();
    void updateFubenList();
    void updateFubenInfo(UI_fuben_new_cell* node, int index, FubenInfo* stage);
    void setCellPosition(const std::vector<UI_fuben_new_cell*>& nodes, const std::vector<FubenInfo*>& stages);
    void setRoadPosition();
    void playFocusAnimation(UI_fuben_new_cell* node);
    void playEquipGetFubenFocus(UI_fuben_new_cell* node);
    void showStar(UI_fuben_new_cell_mc_starbar* bar, unsigned stars);
    void enterFuben(UI_fuben_new_cell* node);
    void startDiscovery(FubenInfo* stage);
    void getDiscoveryReward(FubenInfo* stage);

    UI_fuben_new* getLayout() const { return m_layout; }
    const std::vector<UI_fuben_new_cell*>& getNodes() const { return m_nodes; }
    const std::vector<cocos2d::CCSprite*>& getRoads() const { return m_roads; }
    const std::vector<cocos2d::CCPoint>& getPositions() const { return m_positions; }
    size_t getShowableCount() const { return m_showable.size(); }
    int getTargetStageId() const { return m_targetStageId; }
    zuz1000::INS_Animation* getArrow() const { return m_arrow; }
    zuz1000::INS_Animation* getHand() const { return m_hand; }

private:
    void clearAnimations();
    bool isBoss(const FubenInfo* stage) const;

    UI_fuben_new* m_layout = nullptr;
    std::vector<FubenInfo*> m_showable;
    std::vector<UI_fuben_new_cell*> m_nodes;
    std::vector<cocos2d::CCSprite*> m_roads;
    std::vector<cocos2d::CCPoint> m_positions;
    int m_targetStageId = 0;
    zuz1000::INS_Animation* m_hand = nullptr;
    zuz1000::INS_Animation* m_arrow = nullptr;
};

#endif
