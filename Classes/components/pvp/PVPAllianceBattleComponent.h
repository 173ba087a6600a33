// The weekly camp war "ui_pvpAllianceBattle": both camps' scores and share bar, their best
// players, the player's line for the week, and the go buttons that join a camp or ask for a
// match. Opened and refreshed by the camp information reply, whose values come as the
// parameter (int phase, 64-bit diamonds won, rank as text) and in PVPUserManager.
#ifndef KAV_PVPALLIANCEBATTLECOMPONENT_H
#define KAV_PVPALLIANCEBATTLECOMPONENT_H

#include <string>
#include <vector>

#include "UICompoment.h"
#include "message.pb.h"

class UI_pvpalliancebattle;
namespace zuz1000 {
class INS_Label;
}

class PVPAllianceBattleComponent : public UICompoment {
public:
    enum { SWORD_TAG = 100, HAND_TAG = 101, PHASE_WAR = 1, PHASE_RESULT = 2, MIN_ENERGY = 10 };

    ~PVPAllianceBattleComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;
    virtual void onUpdate() {}

    void setUIData();
    void setUIDataWithCamp();
    void setUIDataWithOutCamp();
    void onClickMcGo(const std::string& name);
    static void addAnimation(const std::string& file, const std::string& name, cocos2d::CCNode* node, int tag);
    void setScoreBar();
    static void setHerosInfo(const std::vector<zuz1000::INS_Label*>& labels, const msg::camp_info_user_list& list);
    // Camp 1's share of both scores, taken as unsigned and summed in 64 bits; a half bar
    // when both are 0, a full one when only camp 2 has none.
    static float scoreShare(uint64_t one, uint64_t two);

    UI_pvpalliancebattle* getLayout() const { return m_layout; }

private:
    void clearPoints();

    UI_pvpalliancebattle* m_layout = nullptr;
};

#endif
