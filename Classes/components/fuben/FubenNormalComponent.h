// The stage list "ui_fuben_normal": the current chapter's stages, newest on top, each row with its
// title image, stars, marker, info line and first reward; a tap runs the entry checks and enters
// the stage (10088), or opens what stands in the way. It also holds the chapter's discovery row
// and the treasure dig and race-time offer that the entry reply asks for.
#ifndef KAV_FUBENNORMALCOMPONENT_H
#define KAV_FUBENNORMALCOMPONENT_H

#include <string>
#include <unordered_map>
#include <vector>

#include "PlayerStateViews.h"
#include "UICompoment.h"

class UI_fuben_normal;
class UI_fuben_cell;
class UI_fuben_cell_mc_starbar;
namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
class INS_Animation;
}

class FubenNormalComponent : public UICompoment, public FubenNormalView {
public:
    ~FubenNormalComponent() override;
    // The node's own, beside the list's setContentSize(bool) below.
    using UICompoment::setContentSize;

    void initUI() override;
    void onCreationComplete() override {}
    void onShow() override;
    void onHide() override;
    void update() override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    virtual void onUpdate() {}

    // FubenNormalView
    void starDig(FubenInfo* stage, const Cmd::stReturnEnterFuben* reply) override;
    void showRaceFubenUI(int stageId, const std::string& text) override;
    void updateCellData(const std::vector<FubenInfo*>& list) override;
    zuz1000::INS_UIContainer* getDiscoveryCell() override;

    void enterFuben(zuz1000::INS_UIContainer* stageElement);
    void updateSectionInfo();
    void updateFubenList();
    void updateFubenInfo(UI_fuben_cell* row, int index, FubenInfo* stage);
    void setContentSize(bool);
    void showStar(UI_fuben_cell_mc_starbar* bar, unsigned stars);
    void setFubenInfo(UI_fuben_cell* row, int marker);
    void playEquipGetFubenFocus(UI_fuben_cell* row, zuz1000::INS_Animation*& slot);
    void playFocusAnimation(UI_fuben_cell* row, zuz1000::INS_Animation*& slot);
    void changeHeightFocus();
    void startDiscovery(zuz1000::INS_UIContainer* stageElement, FubenInfo* stage);
    void getDiscoveryReward(zuz1000::INS_UIContainer* stageElement, FubenInfo* stage);

    UI_fuben_normal* getLayout() const { return m_layout; }
    zuz1000::INS_ScrollView* getScrollView() const { return m_scrollView; }
    zuz1000::INS_UIContainer* getRowContainer() const { return m_rowContainer; }
    const std::vector<FubenInfo*>& getStages() const { return m_stages; }
    int getContentHeight() const { return m_contentHeight; }
    int getTargetStageId() const { return m_targetStageId; }
    zuz1000::INS_Animation* getFocusAnimation() const { return m_focusAnimation; }
    zuz1000::INS_Animation* getHandAnimation() const { return m_handAnimation; }
    UI_fuben_cell* row(int index);

private:
    void clearAnimations();

    UI_fuben_normal* m_layout = nullptr;
    zuz1000::INS_ScrollView* m_scrollView = nullptr;
    zuz1000::INS_UIContainer* m_rowContainer = nullptr;
    cocos2d::CCPoint m_touchBeginOffset;
    int m_contentHeight = 0;
    int m_placedHeight = 0;
    std::unordered_map<uint32_t, int> m_rowHeights;
    std::vector<FubenInfo*> m_stages;
    bool m_refreshInPlace = false;
    zuz1000::INS_UIContainer* m_discoveryElement = nullptr;
    zuz1000::INS_Animation* m_focusAnimation = nullptr;
    zuz1000::INS_Animation* m_handAnimation = nullptr;
    int m_targetStageId = 0;
};

#endif
