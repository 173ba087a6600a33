#ifndef __BATTLE_UI_H__
#define __BATTLE_UI_H__

#include "cocos2d.h"

#include <string>

// The battle's heads-up display. Its layouts (the in-battle bar, the begin,
// pause and head-countdown screens) come with the battle screens (issue 31);
// until then it keeps what the scene tells it to show, so that the battle
// runs and can be checked without them.
class BattleUI : public cocos2d::CCNode
{
public:
    struct State
    {
        bool initialised = false;
        bool battleShown = false;       // the in-battle bar
        bool beginShown = false;        // the begin screen
        bool editShown = false;         // the begin screen in its edit form
        bool autoBattleShown = false;   // the begin screen's "btn_auto"
        bool moveCDShown = false;       // "mc_move"
        bool pauseShown = false;
        bool paused = false;            // "btn_go" shown, "btn_stop" hidden
        bool headCDShown = false;
        bool touchBeginEffect = false;
        bool skipShown = false;
        cocos2d::CCPoint skipPosition;
        bool nameShown = false;
        std::string opponentName;
        int speed = 0;                  // the speed whose button is shown
        int moveSteps = 0;
        float moveStepCD = 0.0f;
        float headCD = 0.0f;
        std::string waveText;           // the wave figure
        int boxes = 0;
        int gold = 0;
        std::string raceText;           // "txt_time"
    };

    static BattleUI* create();

    void initUI();
    void showBattleBegin();
    void showBattleEdit();
    void hideBattleBeginUI();
    void showBattleUI();
    void showAutoBattleUI();
    void hideAutoBattleUI();
    void showMoveCDUI();
    void hideMoveCDUI();
    void updateMoveStep(int moves);
    void updateMoveStepAddCD(float percent);
    void showWarriorHeadCD(cocos2d::CCPoint point);
    void hideWarriorHeadCD();
    void updateWarriorHeadCD(float percent);
    void updateWaveInfo(int wave, int waveNum);
    void updatePickUpTreasureBox(int n);
    void updatePickUpGold(int n);
    void updateBattleSpeed(int speed);
    void updateBattlePlayStatus(bool paused);
    void showBattlePause();
    void hideBattlePause();
    void playBattleTouchBeginEffect();
    void removeBattleStarEffect();
    void updateRaceTimeDown(unsigned int seconds);

    // The skip button ("btn_skip") and the opponent's name ("mc_name").
    void setSkipButton(bool shown, cocos2d::CCPoint position);
    void setOpponentName(bool shown, const std::string& name);
    // The wave figure written as text (the alive counts of hero battles).
    void setWaveText(const std::string& text);
    // Where the drop counters stand on the screen ("mc_reward_item" and
    // "mc_reward_gold"): the collected drops fly there.
    cocos2d::CCPoint getRewardItemPosition() const { return m_rewardItem; }
    cocos2d::CCPoint getRewardGoldPosition() const { return m_rewardGold; }

    const State& getState() const { return m_state; }

private:
    State m_state;
    cocos2d::CCPoint m_rewardItem = cocos2d::CCPoint(460.0f, 900.0f);
    cocos2d::CCPoint m_rewardGold = cocos2d::CCPoint(320.0f, 900.0f);
};

#endif
