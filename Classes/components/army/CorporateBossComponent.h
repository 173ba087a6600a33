// The guild boss "ui_corporate_boss": the boss's health, the five best damage dealers, the boss
// energy, the next boss's arrival, one action button by the player's boss status (start, speed
// up, fight), the count-down of the player's wait and the queued players' figures walking to
// the boss; an arriving figure lowers the health bar by that player's damage.
#ifndef KAV_CORPORATEBOSSCOMPONENT_H
#define KAV_CORPORATEBOSSCOMPONENT_H

#include "UICompoment.h"
#include "boss.pb.h"

class UI_corporate_boss;
namespace cocos2d {
class CCArray;
class CCSprite;
} // namespace cocos2d

class CorporateBossComponent : public UICompoment {
public:
    static const char* const kName;
    enum { kSelfTag = -10, kFigureZ = 10 };

    ~CorporateBossComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void buyEnergy();
    void setUIData();
    void setUIDataWhenBossAble();
    void setUIDataWhenBossUnable();
    void setHealth(bool up);
    void setBtnStatus(boss::WorldBossStatus status);
    void setRank();
    void setEnergy();
    void setTimeLeft();
    void moveOtherPlayers();
    void moveSelfSprite();
    void moveSelfSpriteComplete();
    void moveSprite(int index);
    void moveSpriteComplete(cocos2d::CCNode* figure);

    UI_corporate_boss* getLayout() const { return m_layout; }
    cocos2d::CCSprite* getSelfFigure() const { return m_self; }
    cocos2d::CCArray* getFigures() const { return m_others; }
    bool isBossAvailable() const { return m_bossAvailable; }
    bool isWaiting() const { return m_waiting; }

private:
    void tickTimeLeft(float) { setTimeLeft(); }
    void tickOtherPlayers(float) { moveOtherPlayers(); }

    UI_corporate_boss* m_layout = nullptr;
    bool m_rankRefresh = true;
    bool m_bossAvailable = false;
    bool m_waiting = true;
    cocos2d::CCSprite* m_self = nullptr;
    cocos2d::CCArray* m_others = nullptr;
};

#endif
