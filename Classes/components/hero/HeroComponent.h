// The hero screen ("ui_hero"), hub of hero growth: the line-up as a strip of six faces and
// a pager of hero pictures, the selected hero's information and union skills, and under two
// tabs its six equipment slots or its four rune slots, with the red points of the screen.
// Every screen of hero growth is opened from here and shows it again.
#ifndef KAV_HEROCOMPONENT_H
#define KAV_HEROCOMPONENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "HeroStripTouch.h"
#include "UICompoment.h"
#include "cocos-ext.h"

namespace zuz1000 {
class INS_ScrollView;
class INS_UIContainer;
}
class AnimateNode;
class HeroCard;
class Table_heroInfo;
class Table_item;
class UI_hero;

class HeroComponent : public UICompoment {
public:
    HeroComponent();
    ~HeroComponent() override;

    void onCreationComplete() override;
    void initUI() override {}
    void onShow() override;
    void onHide() override;
    void update() override;

    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchCancelledCompoment;
    using UICompoment::onTouchEndCompoment;
    using UICompoment::onTouchMovedCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchCancelledCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Full redraw: faces, information, tips and locks of the selected slot.
    void refreshUIData();
    // Recomputes every red point of the screen (and the panels under the tabs). Virtual so that
    // the command handlers' tests can watch their calls.
    virtual void refreshTips();
    // Moves the pager to a page (clamped), rebuilding the pages first when asked; selects
    // that slot when it differs.
    void adjustScrollView(int index, bool rebuild);

    // The hero can take a quality upgrade now: it is held, wears all six pieces of equipment,
    // its base id has a well-formed upgrade row and every material of the row is among the
    // player's cards (the hero itself never counts as its own material).
    static bool canUpgradeHero(uint64_t heroId);

    // An element's box in its parent's space; a container's box also covers its children's
    // (a layout may give a container no size of its own).
    static cocos2d::CCRect elementBox(cocos2d::CCNode* element);

    // ---- state, for the screens around it and tests ----
    UI_hero* getLayout() const { return layout; }
    zuz1000::INS_ScrollView* getFaceScrollView() const { return faceScrollView; }
    zuz1000::INS_ScrollView* getPictureScrollView() const { return pictureScrollView; }
    zuz1000::INS_UIContainer* getFaceContainer() const { return faceContainer; }
    zuz1000::INS_UIContainer* getPictureContainer() const { return pictureContainer; }
    int getSelectedSlot() const { return selectedSlot; }
    int getPictureIndex() const { return pictureIndex; }
    int getPictureCount() const { return pictureCount; }
    bool isRuneTabShown() const { return showRuneTab; }
    AnimateNode* getGuideEffect() const { return guideEffect; }

private:
    void onUpdateNotice(cocos2d::CCObject* sender);

    // Building and the two strips.
    void setHeroFaceInfo();
    void setCellDataForHeroPictureScrollView();
    void addHeroEffet();
    uint64_t setSelectHeroEffect();
    void pageHeroFaceScroll();

    // The information area.
    void updateHeroDetailInfo(uint64_t heroId);
    void setHeroName(const std::string& name, int quality);
    void setStarLevel(int star);
    void setUnionSkillEmpty();
    void updateHeroUnionSkillList(const HeroCard& hero);
    void setBattleNum();
    void freshLockInfo();
    void showEquipOption(bool weaponOpen, bool armorOpen);

    // Touches.
    void showHeroDetailInfo();
    void onTouchHeroFaceDownAction(int slot, bool force);
    void onTouchCloseBtnDownAction();
    void onFaceTouched(int face);
    void onEquipSlotTouched(zuz1000::INS_UISprite* slot);
    bool isScrollForHeroPicture(cocos2d::CCTouch* touch);
    bool isClickForHeroDetailRect(cocos2d::CCTouch* touch);
    bool isInsideRootElement(const char* name, cocos2d::CCTouch* touch);

    // Equipment, runes and tips.
    void setFuWenState();
    void refreshHeroEquips();
    void equipGrayHandle(zuz1000::INS_UIContainer* slot, const Table_item* item);
    void updateEquipRedPoint();
    void refreshHeroFuWens();
    void setFuWenUIData();
    int convertPoxIdxToDataIdx(int pos);
    void updateFuwenRedPoint();
    void updateFuwenIsEquip();
    void onclickForFuWen(int slot);
    void setAllRedPointUnvisable();
    void refreshHeroTip();
    void refreshEvolveTip();
    void playJinhuaGuideEffect();

    // The current hero's card and its table row, when both exist.
    HeroCard* currentHero(const Table_heroInfo** row = nullptr);
    static uint64_t currentHeroId();
    static int playerLevel();
    // The item ids of the hero's equipment slots (heroInfo column 9); false, logged, when the
    // text is not a list of numbers.
    static bool equipIdsOf(const Table_heroInfo& row, std::vector<int>& ids);

    UI_hero* layout = nullptr;
    zuz1000::INS_ScrollView* faceScrollView = nullptr;
    zuz1000::INS_UIContainer* faceContainer = nullptr;
    zuz1000::INS_ScrollView* pictureScrollView = nullptr;
    zuz1000::INS_UIContainer* pictureContainer = nullptr;
    cocos2d::CCSize pictureCellSize;
    int pictureCount = 0;
    int pictureIndex = 0;
    int selectedSlot = -1;
    bool showRuneTab = false;
    HeroStripTouch stripTouch;
    int heroEffectTag = 500;
    // Retained: the node removes itself from the screen when its timeline ends.
    AnimateNode* guideEffect = nullptr;
};

#endif
