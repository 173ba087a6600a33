// The campaign screens on the main screens' headless scene: the sample tables, the campaign
// manager built from them, the player and clock set by each test, the commands recorded.
#ifndef KAV_TEST_FUBENSCREENFIXTURE_H
#define KAV_TEST_FUBENSCREENFIXTURE_H

#include "../main/MainScreenFixture.h"

#include "INS_UIWidgets.h"

namespace fubentest {

class FubenScreenTest : public maintest::MainScreenTest {
protected:
    explicit FubenScreenTest(float height = 1136, cocos2d::CCEGLViewProtocol* view = nullptr)
        : MainScreenTest(height, view)
    {
    }
    static FubenManager* fb() { return FubenManager::instance(); }
    static void chapter(int id) { fb()->_curSectionInfo = fb()->getSectionInfo(id); }
    static void stage(int id, int status, int attempts)
    {
        fb()->setFubenStatus(id, status);
        fb()->getFubenInfo(id)->canEnter = attempts;
    }
    static void setVip(int charged)
    {
        msg::vip_get_step step;
        step.set_charge_num(charged);
        MainCharacter::instance()->set_charge_info(step);
    }
    // n heroes in the battle line-up.
    static void lineUp(int n)
    {
        auto& cards = heromanager::instance()->get_battle_cards();
        cards.clear();
        for (int i = 0; i < n; ++i)
            cards[7 + i] = heromanager::stCardInfo();
    }
    static void player(uint32_t level, uint32_t diamonds, uint32_t stamina)
    {
        PlayerBaseInfo* p = MainCharacter::instance()->getPlayerBaseInfo();
        p->level = level;
        p->gold = diamonds;
        p->strength = stamina;
    }
    // A tap that begins and ends on the element, the list unmoved.
    template <class Screen>
    static void tap(Screen* screen, zuz1000::INS_UISprite* element)
    {
        ASSERT_NE(nullptr, element);
        screen->onTouchBeginCompoment(element, nullptr, nullptr);
        screen->onTouchEndCompoment(element, nullptr, nullptr);
    }
    static std::string text(zuz1000::INS_Label* label) { return label ? std::string(label->getString()) : "<none>"; }
    static std::string text(zuz1000::INS_ImageLabel* label) { return label ? label->getString() : "<none>"; }
    UIComponentPara* paraOf(const char* screen)
    {
        UICompoment* c = ui()->getUICompomentPtrByName(screen);
        return c ? c->getComponentParam() : nullptr;
    }
};

} // namespace fubentest

#endif
