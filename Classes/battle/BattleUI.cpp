#include "BattleUI.h"

USING_NS_CC;

BattleUI* BattleUI::create()
{
    BattleUI* ui = new BattleUI();
    ui->init();
    ui->autorelease();
    return ui;
}

void BattleUI::initUI()
{
    m_state.initialised = true;
    m_state.battleShown = false;
    m_state.beginShown = false;
    m_state.headCDShown = false;
    m_state.raceText.clear();
}

void BattleUI::showBattleBegin()
{
    m_state.beginShown = true;
    m_state.editShown = false;
}

void BattleUI::showBattleEdit()
{
    m_state.beginShown = true;
    m_state.editShown = true;
}

void BattleUI::hideBattleBeginUI()
{
    m_state.beginShown = false;
    m_state.editShown = false;
}

void BattleUI::showBattleUI()
{
    m_state.battleShown = true;
}

void BattleUI::showAutoBattleUI()
{
    m_state.autoBattleShown = true;
}

void BattleUI::hideAutoBattleUI()
{
    m_state.autoBattleShown = false;
}

void BattleUI::showMoveCDUI()
{
    m_state.moveCDShown = true;
}

void BattleUI::hideMoveCDUI()
{
    m_state.moveCDShown = false;
}

void BattleUI::updateMoveStep(int moves)
{
    m_state.moveSteps = moves;
}

void BattleUI::updateMoveStepAddCD(float percent)
{
    m_state.moveStepCD = percent;
}

void BattleUI::showWarriorHeadCD(CCPoint)
{
    m_state.headCDShown = true;
}

void BattleUI::hideWarriorHeadCD()
{
    m_state.headCDShown = false;
}

void BattleUI::updateWarriorHeadCD(float percent)
{
    if (m_state.headCDShown)
        m_state.headCD = percent;
}

void BattleUI::updateWaveInfo(int wave, int waveNum)
{
    m_state.waveText = std::to_string(wave) + "/" + std::to_string(waveNum);
}

void BattleUI::updatePickUpTreasureBox(int n)
{
    m_state.boxes = n;
}

void BattleUI::updatePickUpGold(int n)
{
    m_state.gold = n;
}

void BattleUI::updateBattleSpeed(int speed)
{
    m_state.speed = speed;
}

void BattleUI::updateBattlePlayStatus(bool paused)
{
    m_state.paused = paused;
}

void BattleUI::showBattlePause()
{
    m_state.pauseShown = true;
}

void BattleUI::hideBattlePause()
{
    m_state.pauseShown = false;
}

void BattleUI::playBattleTouchBeginEffect()
{
    m_state.touchBeginEffect = true;
}

void BattleUI::removeBattleStarEffect()
{
    m_state.touchBeginEffect = false;
}

void BattleUI::updateRaceTimeDown(unsigned int seconds)
{
    m_state.raceText = seconds == 0 ? std::string() : std::to_string(seconds);
}

void BattleUI::setSkipButton(bool shown, CCPoint position)
{
    m_state.skipShown = shown;
    if (shown)
        m_state.skipPosition = position;
}

void BattleUI::setOpponentName(bool shown, const std::string& name)
{
    m_state.nameShown = shown;
    m_state.opponentName = shown ? name : std::string();
}

void BattleUI::setWaveText(const std::string& text)
{
    m_state.waveText = text;
}
