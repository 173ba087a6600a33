#ifndef BATTLE_BATTLERESULTCOMPONENT_H
#define BATTLE_BATTLERESULTCOMPONENT_H

#include <string>

#include "AnimateNode.h"
#include "UICompoment.h"

class BattleEndStarAniComponentParam;
class BattleResultComponentParam;
class Table_heroInfo;
class Table_item;
class UI_battle_result;

namespace msg {
class reward_data;
}

namespace zuz1000 {
class INS_Animation;
class INS_UIContainer;
}

// "ui_battleResult": plays a won or lost battle's outcome and, at the tap,
// settles the battle with the server by its kind, ends the battle and brings
// the main screens back. The controller lives on between battles.
class BattleResultComponent : public UICompoment, public AnimateCompletedDelegate
{
public:
    ~BattleResultComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override;
    void onHide() override;
    void initUI() override;
    void onCreationComplete() override;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop) override;

    // The shown record's fields into the controller, and the plunder gold.
    using UICompoment::setComponentParam;
    void setComponentParam();
    void setComponentsVisable();

    // The win.
    void startShowWinUI();
    void onShowWinUITimerComplete(float dt);
    void showWinStar();
    void showFirstWinStar(float dt);
    void showSecondWinStar(float dt);
    void showThirdWinStar(float dt);
    void flayStar(int star);
    void showWinReward(float dt);
    void showPVPWinGold();
    void setTouchEnableAlwaysAfterTimes(float dt);

    // The loss.
    void startShowLoseUI();
    void onShowLoseUIComplete(float dt);
    void showLostUIAffterScale(float dt);
    void startShowExitText(float dt);

    void startRotationLight(zuz1000::INS_UIContainer* light);
    static void centerUIAnchorPoint(zuz1000::INS_UIContainer* node);
    void onTouchEnableTimerComplete(float dt);
    void sendBattleResultToServer();

    // Rewards and the star-gift progress.
    void updateBattleReward();
    void setRewardPosition(float dt);
    void startsAnimation();
    void updateStarButton(bool animate);
    void addFlayStarToBottom();
    void starFlyByBezier(int star);
    void nodeRunBezierTo(cocos2d::CCNode* node, float duration, const cocos2d::CCPoint& target);
    void passTime(float dt);
    void addAllStarEffect(int gained, int nextGiftStars);
    void addStarArrived();

    // x of reward slot index among count rewards (four slots are drawn).
    static float rewardSlotX(int index, int count);
    // The plunder gold shown for an opponent's gold: 5 %, at most 100000.
    static int plunderGold(unsigned int opponentGold);
    // The bar's fill and "have / span" of the star-gift progress.
    static float starGiftFill(int have, int span);

    UI_battle_result* getLayout() const { return layout; }
    bool isTouchEnabled() const { return touchEnabled; }
    int getPvpGold() const { return pvpGold; }
    int getRewardCount() const { return rewardCount; }
    int getStarButtonUpdated() const { return starButtonUpdated; }
    BattleEndStarAniComponentParam* getStarFlyData() const { return starFlyData; }
    zuz1000::INS_Animation* getStarBackAnim() const { return starBackAnim; }

private:
    BattleResultComponentParam* record() const;
    zuz1000::INS_UIContainer* rewardSlot(int index) const;
    void fillHeroSlot(zuz1000::INS_UIContainer* slot, const Table_heroInfo* hero);
    void fillItemSlot(zuz1000::INS_UIContainer* slot, const Table_item* item, bool pieceMark, bool wearCheck);
    const msg::reward_data& rewardData() const;

    int battleType = 4;
    int rewardSlotCount = 4;
    bool touchEnabled = false;
    int fubenID = 0;
    int rewardCount = 0;
    bool isWin = false;
    unsigned int pkUserID = 0;
    int starLevel = 0;
    int pvpGold = 0;
    int starButtonUpdated = 0;
    BattleEndStarAniComponentParam* starFlyData = nullptr;
    bool isSkip = false;
    zuz1000::INS_Animation* starBackAnim = nullptr;
    UI_battle_result* layout = nullptr;
    int pvpPanelY = 0;
    zuz1000::INS_UIContainer* winNode = nullptr;
    zuz1000::INS_UIContainer* lostNode = nullptr;
    zuz1000::INS_UIContainer* starGroups[3] = {nullptr, nullptr, nullptr};
};

#endif
