#ifndef BATTLE_BATTLEROUNDCOMPONENT_H
#define BATTLE_BATTLEROUNDCOMPONENT_H

#include "UICompoment.h"

class UI_battle_round;

// "ui_battle_round": the wave banner. Each show slides the wave text in and
// hides the layout again 2 s later; the screen itself stays shown.
class BattleRoundComponent : public UICompoment
{
public:
    ~BattleRoundComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite*, cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchEndCompoment;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void MoveActionFinishCallBack(float dt);

    // The wave text of wave of count: "第 3 波", or "最后一波" on the last.
    static std::string waveText(int wave, int count);

    UI_battle_round* getRoundUI() const { return roundUI; }
    int getWave() const { return wave; }
    unsigned int getWaveCount() const { return waveCount; }

private:
    UI_battle_round* roundUI = nullptr;
    cocos2d::CCPoint decorationHome;
    cocos2d::CCPoint labelHome;
    int wave = 0;
    unsigned int waveCount = 0;
};

#endif
