#ifndef __BATTLE_UI_H__
#define __BATTLE_UI_H__

#include "cocos2d.h"

#include <string>

class BattleTouchBeginNode;
class UI_battle;
class UI_battle_begin;
class UI_battle_pause;
class UI_battle_small;

namespace zuz1000
{
class INS_Animation;
class INS_UIContainer;
}

// The battle's heads-up display: the in-battle bar, the move countdown over a
// hero's head, the begin screen and the pause screen. It shows what the scene
// tells it; taps on its buttons reach the battle module by element name. It
// also keeps what it was told (getState), so the battle can be checked with or
// without its layout files.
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
    BattleUI();
    virtual ~BattleUI();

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
    cocos2d::CCPoint getRewardItemPosition() const;
    // The lower edge of the bar along the top of the window (its speed, pause, wave and drop
    // elements) in this node's parent's coordinates: the map is placed below it. The
    // window's height when there is no bar.
    float getBarBottom();
    cocos2d::CCPoint getRewardGoldPosition() const;

    const State& getState() const { return m_state; }

    UI_battle* getBattleLayout() const { return battleLayout; }
    UI_battle_small* getHeadCDLayout() const { return headCDLayout; }
    UI_battle_begin* getBeginLayout() const { return beginLayout; }
    UI_battle_pause* getPauseLayout() const { return pauseLayout; }
    cocos2d::CCProgressTimer* getMoveStepBar() const { return moveStepBar; }
    cocos2d::CCProgressTimer* getHeadCDBar() const { return headCDBar; }
    zuz1000::INS_Animation* getPauseAnim() const { return pauseAnim; }
    BattleTouchBeginNode* getTouchBeginEffect() const { return touchBeginEffect; }

private:
    // The first child of "mc_move" -> "mc_movebar" turned into a radial bar.
    static cocos2d::CCProgressTimer* makeMoveBar(zuz1000::INS_UIContainer* move);
    void showBeginForm(bool edit);
    void setButtonShown(const char* name, bool shown);
    void setBattleText(const char* name, const std::string& text);

    UI_battle* battleLayout;
    UI_battle_small* headCDLayout;
    UI_battle_begin* beginLayout;
    UI_battle_pause* pauseLayout;
    cocos2d::CCProgressTimer* moveStepBar;
    cocos2d::CCProgressTimer* headCDBar;
    zuz1000::INS_Animation* pauseAnim;
    BattleTouchBeginNode* touchBeginEffect;
    State m_state;
};

#endif
