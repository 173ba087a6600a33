/*
 * Builds and drives the battle display out of the generated layout classes, and records most
 * requests in m_state, so callers can read what was asked even when a layout or element is
 * missing. initUI creates the bar, the head countdown and the begin screen once. The pause screen
 * and its animation are made on the first showBattlePause, and the start effect on
 * playBattleTouchBeginEffect. The head countdown goes to the scene sprite manager's above layer
 * rather than under this node, so it is retained here and taken down in the destructor. Each
 * element lookup lets a missing element pass without effect.
 */
#include "BattleUI.h"

#include <algorithm>

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "SceneSpriteManager.h"
#include "UI_battle.h"
#include "UI_battle_begin.h"
#include "UI_battle_pause.h"
#include "UI_battle_small.h"

USING_NS_CC;
using zuz1000::INS_UIContainer;

namespace
{
// Where the drops fly when the bar has no counters to show.
const CCPoint kItemFallback(460.0f, 900.0f);
const CCPoint kGoldFallback(320.0f, 900.0f);

// Lets callers pass a lookup result straight in; a missing element is simply skipped.
void setShown(CCNode* node, bool shown)
{
    if (node != nullptr)
        node->setVisible(shown);
}
}

BattleUI* BattleUI::create()
{
    BattleUI* ui = new BattleUI();
    ui->init();
    // Autoreleased, so it survives only if the caller adds it to a parent or retains it.
    ui->autorelease();
    return ui;
}

BattleUI::BattleUI()
    : battleLayout(nullptr), headCDLayout(nullptr), beginLayout(nullptr), pauseLayout(nullptr),
      moveStepBar(nullptr), headCDBar(nullptr), pauseAnim(nullptr), touchBeginEffect(nullptr)
{
}

BattleUI::~BattleUI()
{
    // The head countdown lives on the map's layer, which may outlive the display.
    if (headCDLayout != nullptr)
    {
        headCDLayout->removeFromParent();
        headCDLayout->release();
        headCDLayout = nullptr;
    }
    // Each of the four layout classes lets go of its assets here.
    UI_battle::disposeUIAssets();
    UI_battle_small::disposeUIAssets();
    UI_battle_begin::disposeUIAssets();
    UI_battle_pause::disposeUIAssets();
    // These are children of this node, or of pauseLayout, and go with it, so the pointers are only
    // cleared, not released.
    battleLayout = nullptr;
    beginLayout = nullptr;
    pauseLayout = nullptr;
    moveStepBar = nullptr;
    headCDBar = nullptr;
    pauseAnim = nullptr;
    CC_SAFE_RELEASE_NULL(touchBeginEffect);
}

CCProgressTimer* BattleUI::makeMoveBar(INS_UIContainer* move)
{
    INS_UIContainer* holder = move != nullptr ? move->getChildContainerByName("mc_movebar") : nullptr;
    CCSprite* picture = holder != nullptr ? dynamic_cast<CCSprite*>(holder->getChildAt(0)) : nullptr;
    if (picture == nullptr)
    {
        CCLog("[BattleUI::initUI]no move bar picture in mc_move");
        return nullptr;
    }
    // Held across removeFromParent, which would otherwise free the sprite; the progress timer
    // keeps its own hold, so the release below balances this retain.
    picture->retain();
    // Taken before removal: the bar is put where the picture stood.
    const CCPoint at = picture->getPosition();
    picture->removeFromParent();
    CCProgressTimer* bar = CCProgressTimer::create(picture);
    picture->release();
    bar->setType(kCCProgressTimerTypeRadial);
    bar->setAnchorPoint(CCPointZero);
    bar->setPosition(at);
    holder->addChild(bar);
    return bar;
}

void BattleUI::initUI()
{
    // A repeated call resets only these flags and the race text; the layouts already built are
    // kept and the other state fields stay as they were.
    m_state.initialised = true;
    m_state.battleShown = false;
    m_state.beginShown = false;
    m_state.headCDShown = false;
    m_state.raceText.clear();

    if (battleLayout == nullptr)
    {
        battleLayout = UI_battle::create();
        addChild(battleLayout);
        battleLayout->setVisible(false);
        // Its buttons take touches, the bar itself does not.
        battleLayout->setTouchable(false);
        // The race time starts empty; updateRaceTimeDown fills it in.
        setBattleText("txt_time", "");
        moveStepBar = makeMoveBar(battleLayout->getMc_move());
    }
    if (headCDLayout == nullptr)
    {
        headCDLayout = UI_battle_small::create();
        // Retained because its parent is the above layer, not this node; the destructor removes it
        // from there and releases it.
        headCDLayout->retain();
        SceneSpriteManager::sharedDirector()->addAboveObject(headCDLayout);
        headCDBar = makeMoveBar(headCDLayout->getMc_move());
        headCDLayout->setVisible(false);
    }
    if (beginLayout == nullptr)
    {
        beginLayout = UI_battle_begin::create();
        addChild(beginLayout);
        beginLayout->setVisible(false);
        beginLayout->setTouchable(false);
    }
    // The cancel button of automatic placement starts hidden.
    setButtonShown("btn_closeauto", false);
}

void BattleUI::setButtonShown(const char* name, bool shown)
{
    if (battleLayout != nullptr)
        setShown(battleLayout->getChildButtonByName(name), shown);
}

// Tries an image label first, then a plain label; a name matching neither changes nothing.
void BattleUI::setBattleText(const char* name, const std::string& text)
{
    if (battleLayout == nullptr)
        return;
    if (zuz1000::INS_ImageLabel* label = battleLayout->getChildImageLabelByName(name))
        label->setString(text);
    else if (zuz1000::INS_Label* plain = battleLayout->getChildLabelByName(name))
        plain->setString(text);
}

void BattleUI::showBattleBegin()
{
    showBeginForm(false);
}

void BattleUI::showBattleEdit()
{
    showBeginForm(true);
}

// The state is recorded even when the begin layout is missing. The edit form shows the tips and
// "btn_start2"; the normal form shows the dark overlay, the adjust button and "btn_start".
void BattleUI::showBeginForm(bool edit)
{
    m_state.beginShown = true;
    m_state.editShown = edit;
    if (beginLayout == nullptr)
        return;
    beginLayout->setVisible(true);
    // Before the fight the map is darkened; while adjusting the hint shows instead.
    setShown(beginLayout->getMc_img_black20(), !edit);
    setShown(beginLayout->getMc_tips(), edit);
    setShown(beginLayout->getBtn_tiaozheng(), !edit);
    setShown(beginLayout->getBtn_start2(), edit);
    setShown(beginLayout->getBtn_start(), !edit);
}

void BattleUI::hideBattleBeginUI()
{
    m_state.beginShown = false;
    m_state.editShown = false;
    setShown(beginLayout, false);
}

void BattleUI::showBattleUI()
{
    m_state.battleShown = true;
    setShown(battleLayout, true);
}

void BattleUI::showAutoBattleUI()
{
    m_state.autoBattleShown = true;
    if (beginLayout != nullptr)
        setShown(beginLayout->getBtn_auto(), true);
}

void BattleUI::hideAutoBattleUI()
{
    m_state.autoBattleShown = false;
    if (beginLayout != nullptr)
        setShown(beginLayout->getBtn_auto(), false);
}

void BattleUI::showMoveCDUI()
{
    m_state.moveCDShown = true;
    if (battleLayout != nullptr)
        setShown(battleLayout->getMc_move(), true);
}

void BattleUI::hideMoveCDUI()
{
    m_state.moveCDShown = false;
    if (battleLayout != nullptr)
        setShown(battleLayout->getMc_move(), false);
}

void BattleUI::updateMoveStep(int moves)
{
    // The count is written into "txt_movetimes" inside "mc_move".
    m_state.moveSteps = moves;
    if (battleLayout == nullptr || battleLayout->getMc_move() == nullptr)
        return;
    if (zuz1000::INS_Label* label = battleLayout->getMc_move()->getChildLabelByName("txt_movetimes"))
        label->setString(std::to_string(moves));
}

void BattleUI::updateMoveStepAddCD(float percent)
{
    m_state.moveStepCD = percent;
    // The value goes to the radial bar unchanged, so it is a percentage on the progress timer's 0
    // to 100 scale.
    if (moveStepBar != nullptr)
        moveStepBar->setPercentage(percent);
}

void BattleUI::showWarriorHeadCD(CCPoint point)
{
    m_state.headCDShown = true;
    if (headCDLayout == nullptr)
        return;
    // Centres the layout over the point and lifts it by its own height: point (300, 400) with size
    // 80 by 40 places it at (260, 440).
    const CCSize size = headCDLayout->getContentSize();
    headCDLayout->setPosition(CCPoint(point.x - size.width / 2, point.y + size.height));
    headCDLayout->setVisible(true);
}

void BattleUI::hideWarriorHeadCD()
{
    m_state.headCDShown = false;
    setShown(headCDLayout, false);
}

void BattleUI::updateWarriorHeadCD(float percent)
{
    // While the countdown is hidden the update is dropped entirely, m_state.headCD included.
    if (!m_state.headCDShown)
        return;
    m_state.headCD = percent;
    if (headCDBar != nullptr)
        headCDBar->setPercentage(percent);
}

void BattleUI::updateWaveInfo(int wave, int waveNum)
{
    // Wave 3 of 10 is written as "3/10".
    setWaveText(std::to_string(wave) + "/" + std::to_string(waveNum));
}

void BattleUI::updatePickUpTreasureBox(int n)
{
    m_state.boxes = n;
    setBattleText("txt_drop_item", std::to_string(n));
}

void BattleUI::updatePickUpGold(int n)
{
    m_state.gold = n;
    setBattleText("txt_drop_gold", std::to_string(n));
}

void BattleUI::updateBattleSpeed(int speed)
{
    m_state.speed = speed;
    // Only the button of the current speed is shown; a speed other than 1, 2 or 3 hides all three.
    setButtonShown("btn_x1", speed == 1);
    setButtonShown("btn_x2", speed == 2);
    setButtonShown("btn_x3", speed == 3);
}

void BattleUI::updateBattlePlayStatus(bool paused)
{
    m_state.paused = paused;
    // Paused shows "btn_go" and hides "btn_stop", and the reverse when running.
    setButtonShown("btn_go", paused);
    setButtonShown("btn_stop", !paused);
}

void BattleUI::showBattlePause()
{
    m_state.pauseShown = true;
    // The layout and its animation are built on the first call and reused on later ones.
    if (pauseLayout == nullptr)
    {
        pauseLayout = UI_battle_pause::create();
        addChild(pauseLayout);
        pauseLayout->setTouchable(false);
    }
    if (pauseAnim == nullptr)
    {
        zuz1000::INS_AnimationAssets* assets =
            zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets("sceneObject", "warrior_stand.xml",
                                                                                     "stand_b");
        pauseAnim = assets != nullptr ? zuz1000::INS_Animation::createWithAssets(assets) : nullptr;
        if (pauseAnim == nullptr)
        {
            CCLog("[BattleUI::showBattlePause]no stand_b in warrior_stand.xml");
        }
        else
        {
            pauseAnim->setAnchorPoint(CCPointZero);
            // Lines the animation's own "mc_gravityPoint" up with the layout's: layout point (200,
            // 300) and animation point (50, 20) give position (150, 280); without the layout's
            // point the origin is used.
            CCPoint at = pauseLayout->getMc_gravityPoint() != nullptr ? pauseLayout->getMc_gravityPoint()->getPosition()
                                                                     : CCPointZero;
            const CCPoint own = pauseAnim->getPointByName("mc_gravityPoint");
            pauseAnim->setPosition(CCPoint(at.x - own.x, at.y - own.y));
            pauseLayout->addChild(pauseAnim);
            pauseAnim->setLoop(0);
        }
    }
    if (pauseAnim != nullptr)
        pauseAnim->play();
    // pauseLayout was created above if it did not exist, so it is set here.
    pauseLayout->setVisible(true);
}

void BattleUI::hideBattlePause()
{
    m_state.pauseShown = false;
    setShown(pauseLayout, false);
    if (pauseAnim != nullptr)
        pauseAnim->stop();
}

void BattleUI::playBattleTouchBeginEffect()
{
    m_state.touchBeginEffect = true;
    // While an effect is held, further calls only set the flag, so the effect is not stacked.
    if (touchBeginEffect != nullptr)
        return;
    touchBeginEffect =
        AnimateActionManager::instance()->createAniNode<BattleTouchBeginNode>("ccb/kaizhantexiao.ccbi");
    if (touchBeginEffect == nullptr)
    {
        CCLog("[BattleUI::playBattleTouchBeginEffect]no effect from ccb/kaizhantexiao.ccbi");
        return;
    }
    // The effect removes itself when it has played: held here until the display lets it go.
    touchBeginEffect->retain();
    touchBeginEffect->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Placed on the begin screen's gravity point, else at the window centre.
    if (beginLayout != nullptr && beginLayout->getMc_gravityPoint() != nullptr)
    {
        touchBeginEffect->setPosition(beginLayout->getMc_gravityPoint()->getPosition());
    }
    else
    {
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        touchBeginEffect->setPosition(CCPoint(win.width / 2, win.height / 2));
    }
    // Z order 100 draws it above siblings with a lower z order.
    touchBeginEffect->setZOrder(100);
    if (beginLayout != nullptr)
        beginLayout->addChild(touchBeginEffect);
    else
        addChild(touchBeginEffect);
}

void BattleUI::removeBattleStarEffect()
{
    m_state.touchBeginEffect = false;
    if (touchBeginEffect == nullptr)
        return;
    // Works whether or not the effect has already left its parent; the release balances the retain
    // taken when it was made.
    touchBeginEffect->removeFromParent();
    CC_SAFE_RELEASE_NULL(touchBeginEffect);
}

void BattleUI::updateRaceTimeDown(unsigned int seconds)
{
    // Zero clears the text instead of showing "0".
    m_state.raceText = seconds == 0 ? std::string() : std::to_string(seconds);
    setBattleText("txt_time", m_state.raceText);
}

void BattleUI::setSkipButton(bool shown, CCPoint position)
{
    m_state.skipShown = shown;
    // Only a shown button stores its position; hiding keeps the last position in the state.
    if (shown)
        m_state.skipPosition = position;
    zuz1000::INS_Button* skip = battleLayout != nullptr ? battleLayout->getBtn_skip() : nullptr;
    if (skip == nullptr)
        return;
    skip->setVisible(shown);
    if (shown)
        skip->setPosition(position);
}

void BattleUI::setOpponentName(bool shown, const std::string& name)
{
    m_state.nameShown = shown;
    // Hiding also clears the stored name.
    m_state.opponentName = shown ? name : std::string();
    if (battleLayout == nullptr || battleLayout->getMc_name() == nullptr)
        return;
    UI_battle_mc_name* box = battleLayout->getMc_name();
    box->setVisible(shown);
    if (shown && box->getTxt_name_0() != nullptr)
        box->getTxt_name_0()->setString(name);
}

void BattleUI::setWaveText(const std::string& text)
{
    m_state.waveText = text;
    setBattleText("txt_waveInfo", text);
}

float BattleUI::getBarBottom()
{
    // Starts at the window height and lowers it to the lowest bottom edge among the listed
    // elements.
    float bottom = CCDirector::sharedDirector()->getWinSize().height;
    if (battleLayout == nullptr)
        return bottom;
    // The elements the bar always shows while the fight runs; the floating ones (the
    // opponent's name, the race time, the automatic placement's cancel) may lie on the map.
    static const char* const kBar[] = {"btn_x1",        "btn_x2",        "btn_x3",         "btn_go",
                                       "btn_stop",      "txt_waveInfo",  "txt_drop_item",  "txt_drop_gold",
                                       "mc_reward_item", "mc_reward_gold"};
    for (const char* name : kBar)
    {
        CCNode* node = dynamic_cast<CCNode*>(battleLayout->getUIChildByName(name));
        // Missing elements and elements without a parent are skipped.
        if (node == nullptr || node->getParent() == nullptr)
            continue;
        // The bounding box is in the parent's space; its origin, the lower left corner, goes to
        // world space and then into this node's parent's space, or stays in world space when there
        // is no parent. With a window height of 960 and elements ending at 880 and 900, the result
        // is 880.
        const CCRect box = node->boundingBox();
        const CCPoint world = node->getParent()->convertToWorldSpace(box.origin);
        bottom = std::min(bottom, getParent() != nullptr ? getParent()->convertToNodeSpace(world).y : world.y);
    }
    return bottom;
}

CCPoint BattleUI::getRewardItemPosition() const
{
    // The marker's position is returned as it stands, in its parent's coordinates.
    if (battleLayout != nullptr && battleLayout->getMc_reward_item() != nullptr)
        return battleLayout->getMc_reward_item()->getPosition();
    return kItemFallback;
}

CCPoint BattleUI::getRewardGoldPosition() const
{
    if (battleLayout != nullptr && battleLayout->getMc_reward_gold() != nullptr)
        return battleLayout->getMc_reward_gold()->getPosition();
    return kGoldFallback;
}
