// The equipment and rune screens against the loopback gateway with its equipment-screen
// player: a compose two levels down and back up, then the product worn; a rune set into a
// slot (10194 operation 1) and one raised (operation 0) with its result screen; the campaign
// reward that brings the player back to the item sought.
#include <algorithm>
#include <utility>
#include <vector>

#include "EquipNewComponent.h"
#include "FubenManager.h"
#include "OthersManager.h"
#include "FuWenSelectComponent.h"
#include "FuWenStarSuccessComponent.h"
#include "FuWenStarUp.h"
#include "RequestLoopback.h"
#include "UI_equipnew_mixcell.h"
#include "UI_fuwenselect_cell.h"
#include "UI_newitem.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class EquipScreensLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        player->setFixture(kavtest::PlayerGateway::equipScreenPlayer(player->player()));
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
        ASSERT_EQ(60u, me()->getlevel());
    }
    static UIManager* ui() { return UIManager::sharedDirector(); }
    // The network and the director's scheduler (the screens' deferred redraws).
    bool runUntil(const std::function<bool()>& done)
    {
        return pumpUntil([&done] {
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(0.02f);
            return done();
        });
    }
    static void tap(UICompoment* s, INS_UISprite* element)
    {
        cocos2d::CCTouch touch;
        s->onTouchBeginCompoment(&touch, nullptr);
        s->onTouchEndCompoment(element, &touch, nullptr);
    }
    static INS_UISprite* named(const char* name)
    {
        INS_UIContainer* e = INS_UIContainer::create();
        e->setUIName(name);
        return e;
    }
    static INS_UISprite* firstSlot(EquipNewComponent* s)
    {
        auto* cell = dynamic_cast<UI_equipnew_mixcell*>(s->getScrollContainer()->getChildren()->objectAtIndex(0));
        return cell ? cell->getMc_eatitem_0() : nullptr;
    }
};

TEST_F(EquipScreensLoopback, ComposeTwoLevelsDownAndBackUpThenWear)
{
    // Hero 1's slot 5 shows 龙纹剑: none held, a formula.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(2004);
    para->setUInt64Param(1);
    para->setStringparam("5");
    ui()->show("ui_equip_new", 299, para, true);
    auto* s = dynamic_cast<EquipNewComponent*>(ui()->getUICompomentPtrByName("ui_equip_new"));
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    ASSERT_EQ(1, s->getDetailMode());
    // Down into 精钢剑, made of two green stones (four held).
    tap(s, firstSlot(s));
    ASSERT_TRUE(runUntil([s] { return s->getComposeTargetId() == 2005; }));
    tap(s, named("btn_done"));
    expectReceived(10135, "d5070000");
    // The stones are paid, the sword arrives (reason 12): back up to 龙纹剑's formula.
    ASSERT_TRUE(pumpUntil([s] { return s->getComposeTargetId() == 2004 && s->getComposeStack().empty(); }));
    EXPECT_EQ(1u, me()->get_item_num(2005));
    EXPECT_EQ(2u, me()->get_prop_num(3101));
    EXPECT_EQ(1, firstSlot(s)->getUIIntData()) << "held now";
    tap(s, named("btn_done"));
    expectReceived(10135, "d4070000");
    // The product: the panel alone, ready to wear; the orange stone's stack is gone.
    ASSERT_TRUE(pumpUntil([s] { return s->getPanelState() == 1; }));
    EXPECT_EQ(1u, me()->get_item_num(2004));
    EXPECT_EQ(0u, me()->get_item_num(2005));
    EXPECT_EQ(0u, me()->get_prop_num(3104));
    ASSERT_EQ(2, s->getOkAction());
    tap(s, named("btn_ok"));
    EXPECT_FALSE(ui()->isShow("ui_equip_new"));
    // The base-id form: hero 1, 2004 widened, slot 5.
    expectReceived(10100, "0100000000000000d4070000000000000500");
    ASSERT_TRUE(pumpUntil([this] { return me()->get_item_num(2004) == 0; }));
    bool worn = false;
    for (const msg::Equip& e : me()->get_card(1).equip())
        worn = worn || (e.baseid() == 2004 && e.level() == 5);
    EXPECT_TRUE(worn);

    // Short of materials the gateway answers a bare 10135 and changes nothing.
    Cmd::stReqComposeEquipCmd again = Cmd::makeCmd<Cmd::stReqComposeEquipCmd>();
    again.baseid = 2004;
    CmdHandler::instance()->sendcmd(&again, sizeof again);
    expectReceived(10135, "d4070000");
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    EXPECT_EQ(2u, me()->get_prop_num(3101));
    EXPECT_EQ(0u, me()->get_item_num(2004));
}

TEST_F(EquipScreensLoopback, SetARuneThenRaiseOne)
{
    me()->shownHeroId = 1;
    ui()->show("ui_hero", 0, nullptr, true);
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(2);
    ui()->show("ui_fuwenEquipSelect", 299, para, true);
    auto* picker = dynamic_cast<FuWenSelectComponent*>(ui()->getUICompomentPtrByName("ui_fuwenEquipSelect"));
    ASSERT_NE(nullptr, picker);
    UI_fuwenselect_cell* cell = picker->cellOf(55);
    ASSERT_NE(nullptr, cell);
    tap(picker, cell->getHero_info_0());
    tap(picker, named("mc_ok"));
    expectReceived(10192, "010000000000000037000000000000000200");
    // Operation 1 refreshes the hero screen, which by then wears rune 55 in slot 2 (as the
    // gateway's own record has it), the rune marked as the hero's. The changed hero and rune
    // come in replies of their own: waited for, not taken from the answer's arrival.
    const auto runesOf = [](const msg::heroinfo& hero) {
        std::vector<std::pair<uint64_t, uint32_t>> runes;
        for (const msg::Fuwen& f : hero.fuwen())
            runes.emplace_back(f.thisid(), f.pos());
        std::sort(runes.begin(), runes.end());
        return runes;
    };
    const std::vector<std::pair<uint64_t, uint32_t>> worn{{51, 0}, {52, 1}, {55, 2}};
    ASSERT_TRUE(pumpUntil([&] {
        return connection->getCmdCounter() == 0 && runesOf(me()->get_card(1)) == worn &&
               me()->get_prop(55).heroid() == 1u;
    }));
    EXPECT_TRUE(ui()->isShow("ui_hero"));
    EXPECT_EQ(worn, runesOf(me()->get_card(1)));
    EXPECT_EQ(1u, me()->get_prop(55).heroid());
    const kavfixture::SamplePlayer record = player->player();
    const msg::heroinfo* kept = nullptr;
    for (const msg::heroinfo& h : record.heroes().card())
        kept = h.qwthisid() == 1 ? &h : kept;
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(worn, runesOf(*kept));

    // Raise rune 52 with rune 54: 60 experience, 120 coins.
    ui()->hide("ui_hero");
    UIComponentPara* target = new UIComponentPara();
    target->setUInt64Param(52);
    ui()->show("ui_fuwenstarup", 300, target, true);
    auto* starUp = dynamic_cast<FuWenStarUp*>(ui()->getUICompomentPtrByName("ui_fuwenstarup"));
    ASSERT_NE(nullptr, starUp);
    cell = starUp->cellOf(54);
    ASSERT_NE(nullptr, cell);
    tap(starUp, cell->getHero_info_0());
    tap(starUp, named("button_ok"));
    expectReceived(10193, "34000000000000000100" "3600000000000000");
    EXPECT_FALSE(ui()->isShow("ui_fuwenstarup"));
    EXPECT_EQ(52u, OthersManager::instance()->runeStarUpId);
    EXPECT_EQ(5u, OthersManager::instance()->runeStarUpValue);
    // The rune raised to star 6 and rune 54 consumed, then operation 0 brings the hero screen
    // back with the result: 攻击符文's flat attack and base-attack bonus, star 5 to 6.
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_hero"); }));
    EXPECT_EQ(6u, me()->get_prop(52).star());
    EXPECT_EQ(nullptr, me()->get_propData(54));
    auto* result = dynamic_cast<FuWenStarSuccessComponent*>(ui()->getUICompomentPtrByName("ui_fuwenStarSucess"));
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(ui()->isShow("ui_fuwenStarSucess"));
    EXPECT_EQ(52u, result->getRuneId());
    INS_UIContainer* info = result->getLayout()->getMc_info();
    EXPECT_EQ("80", std::string(info->getChildContainerByName("txt_info_0")->getChildLabelByName("txt_number0")->getString()));
    EXPECT_EQ("88", std::string(info->getChildContainerByName("txt_info_0")->getChildLabelByName("txt_number1")->getString()));
    EXPECT_EQ("11.0%", std::string(info->getChildContainerByName("txt_info_1")->getChildLabelByName("txt_number1")->getString()));
    EXPECT_FALSE(info->getChildContainerByName("txt_info_2")->isVisible());
    ASSERT_TRUE(runUntil([result] { return result->isClosable(); }));
    cocos2d::CCTouch touch;
    result->onTouchEndCompoment(result->getLayout()->getMc_touch(), &touch, nullptr);
    EXPECT_FALSE(ui()->isShow("ui_fuwenStarSucess"));
}

TEST_F(EquipScreensLoopback, ACampaignRewardBringsTheSoughtItemBack)
{
    FubenManager* fuben = FubenManager::instance();
    fuben->setCurEquipID(2006);
    fuben->getRewardData().add_equip_list()->set_baseid(2006);
    player->pushCampaignReward(gateway->loggedIn().front(), 2006);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_equip_new"); }));
    EXPECT_TRUE(ui()->isShow("ui_hero"));
    EXPECT_EQ(1u, me()->get_item_num(2006));
}

} // namespace
