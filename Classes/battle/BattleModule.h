#ifndef __BATTLE_MODULE_H__
#define __BATTLE_MODULE_H__

#include "BattleType.h"
#include "UIObject.h"
#include "cocos2d.h"

class BaseUser;
class BattlePreload;
class BattleScene;

// The only way into a battle: picks the kind, loads the map behind the
// loading screen, creates the scene, forwards the touches and the buttons
// to it and removes itself a tenth of a second after the end.
class BattleModule : public UIObject
{
public:
    BattleModule();
    virtual ~BattleModule();
    virtual bool init() override;

    static void startBattle(int fubenID);
    static void startBattle(int mapID, BaseUser* user, BattleType type);
    static bool canBattle();
    static BattleModule* getBattleModule();
    static void endBattle();
    // The stage of the last campaign start asked for (0 before any).
    static int lastStartedStage();
    // Hooks of the player state and the connection (start-up).
    static void installHooks();

    void preload();
    void enterBattleScene();
    void onPreloadEnd(cocos2d::CCObject* data);
    void onPreloadUIRemoved(cocos2d::CCObject* data);
    void delayEndBattle();
    void onDelayEndBattle(float dt);
    void setLogicBattleSpeed(float speed);

    virtual void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch,
                                     cocos2d::CCEvent* event) override;
    virtual void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UIObject::onTouchBeginCompoment;
    using UIObject::onTouchMovedCompoment;

    BattleScene* getBattleScene() const { return battleScene; }
    BattlePreload* getBattlePreload() const { return battlePreload; }
    BattleType getBattleType() const { return battleType; }
    int getBattleMapID() const { return battleMapID; }
    int getFubenStatus() const { return fubenStatus; }
    bool getIsEnding() const { return isEnding; }
    BaseUser* getBattleUser() const { return battleUser; }

    // The kind of a campaign stage, or -1 when the stage cannot be fought
    // (no stage info or no stage row).
    static int getStageBattleType(int fubenID);

private:
    static BattleModule* createModule(BattleType type, int mapID, int status, BaseUser* user);

    BattleScene* battleScene;
    BaseUser* battleUser;
    BattlePreload* battlePreload;
    BattleType battleType;
    int fubenStatus;
    int battleMapID;
    bool isEnding;

    static BattleModule* s_current;
    static int s_lastStage;
};

#endif
