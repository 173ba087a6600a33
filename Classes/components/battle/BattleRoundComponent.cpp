/*
 * Shows the wave banner. onCreationComplete builds the layout once at the window centre and
 * records where its text and decoration rest. onShow stores the wave number and the wave count
 * from the screen's parameter. update slides both parts in from opposite sides and hides the
 * layout 2 s later through MoveActionFinishCallBack. The rest positions are the targets of every
 * slide, so they are read before any slide moves the nodes.
 */
#include "BattleRoundComponent.h"

#include "INS_UIWidgets.h"
#include "UI_battle_round.h"

USING_NS_CC;

BattleRoundComponent::~BattleRoundComponent()
{
    UI_battle_round::disposeUIAssets();
}

void BattleRoundComponent::onCreationComplete()
{
    roundUI = UI_battle_round::create();
    if (roundUI == nullptr)
        return;
    addChild(roundUI);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    roundUI->setAnchorPoint(CCPoint(0.5f, 0.5f));
    roundUI->setPosition(CCPoint(win.width * 0.5f, win.height * 0.5f));
    if (roundUI->getTxt_round() != nullptr)
        labelHome = roundUI->getTxt_round()->getPosition();
    if (roundUI->getUi_battle_round_defaultName_0() != nullptr)
        decorationHome = roundUI->getUi_battle_round_defaultName_0()->getPosition();
}

void BattleRoundComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    if (para == nullptr)
        return;
    wave = para->getIntParam();
    // Only the low 32 bits of the 64-bit parameter are kept as the count.
    waveCount = static_cast<unsigned int>(para->getUInt64Param() & 0xFFFFFFFFull);
}

std::string BattleRoundComponent::waveText(int wave, int count)
{
    // The counts are compared as they came: the same number (also a "last
    // only" banner of two equal numbers) reads as the last wave.
    if (static_cast<unsigned int>(wave) == static_cast<unsigned int>(count))
        return "最后一波";
    // Example: wave 3 of 5 gives this text; wave 5 of 5 takes the branch above.
    return "第 " + std::to_string(wave) + " 波";
}

void BattleRoundComponent::update()
{
    if (roundUI == nullptr)
        return;
    roundUI->setVisible(true);
    const float winW = CCDirector::sharedDirector()->getWinSize().width;
    const float layoutW = roundUI->getContentSize().width;
    if (CCNode* decoration = roundUI->getUi_battle_round_defaultName_0())
    {
        // Stopping first lets a repeated update restart the slide from the edge.
        decoration->stopAllActions();
        // Starts half a window plus half a layout off the left, e.g. window 960 and layout 640
        // give x −800; the label mirrors this at +800.
        decoration->setPositionX(-(winW * 0.5f + layoutW * 0.5f));
        decoration->runAction(CCMoveTo::create(0.4f, decorationHome));
    }
    if (zuz1000::INS_ImageLabel* label = roundUI->getTxt_round())
    {
        label->setString(waveText(wave, static_cast<int>(waveCount)));
        label->stopAllActions();
        label->setPositionX(winW * 0.5f + layoutW * 0.5f);
        label->runAction(CCMoveTo::create(0.4f, labelHome));
    }
    // The layout hides 2 s after the slide starts, 1.6 s after it ends.
    scheduleOnce(schedule_selector(BattleRoundComponent::MoveActionFinishCallBack), 2.0f);
}

void BattleRoundComponent::MoveActionFinishCallBack(float)
{
    unschedule(schedule_selector(BattleRoundComponent::MoveActionFinishCallBack));
    if (roundUI != nullptr)
        roundUI->setVisible(false);
}
