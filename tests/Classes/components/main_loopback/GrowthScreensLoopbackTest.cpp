// The growth screens in a client logged in to the loopback gateway with the growth screens'
// player: a hero levelled on two others, two heroes decomposed, a star-up with its effects and
// a develop, each request crossing to the gateway and its answer coming back; and the sample
// player's sword strengthened, its levels before and after on the draw result.
#include "AnimateActionManager.h"
#include "CardSelectComponentPara.h"
#include "ChoiceBoxComponent.h"
#include "EffectNodes.h"
#include "EquipOptionComponent.h"
#include "GatewayControl.h"
#include "HeroSoulupComponent.h"
#include "HeroStarComponent.h"
#include "INS_UIWidgets.h"
#include "NewItemComponent.h"
#include "RequestLoopback.h"
#include "UI_herolist_star.h"
#include "UI_newitem.h"
#include "UI_soulup.h"

using namespace handlertest;

namespace {

class GrowthScreensLoopback : public RecordedLoopback {
protected:
    static int effects(cocos2d::CCNode* node)
    {
        int n = 0;
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(node->getChildren(), child)
        {
            if (dynamic_cast<SoulLevelUp*>(child))
                ++n;
        }
        return n;
    }
    static EquipOptionComponent* showList(int mode, uint64_t target)
    {
        CardSelectComponentPara* p = new CardSelectComponentPara();
        p->mode = mode;
        p->targetId = target;
        UIManager::sharedDirector()->show("ui_equip_option", 0, p, true);
        return dynamic_cast<EquipOptionComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_equip_option"));
    }
    static UIComponentPara* heroPara(uint64_t id)
    {
        UIComponentPara* p = new UIComponentPara();
        p->setUInt64Param(id);
        return p;
    }
};

TEST_F(GrowthScreensLoopback, LevelDecomposeStarUpDevelop)
{
    AnimateActionManager::instance()->init(); // the result effects' readers
    player->setFixture(kavtest::PlayerGateway::growthPlayer(player->player()));
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    ASSERT_EQ(30u, me()->getlevel());
    ASSERT_EQ(11u, me()->bagcards().size());
    UIManager* ui = UIManager::sharedDirector();

    // Hero 201 eats 203 and 207.
    EquipOptionComponent* list = showList(4, 201);
    ASSERT_NE(nullptr, list);
    list->addSelectCardID(203);
    list->addSelectCardID(207);
    list->onTouchBtnOkDownAction();
    expectReceived(10070, "c9000000000000000200cb00000000000000cf00000000000000");
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_newitem") && ui->isShow("ui_hero"); }));
    EXPECT_FALSE(ui->isShow("ui_equip_option"));
    EXPECT_EQ(0u, me()->bagcards().count(203));
    EXPECT_EQ(0u, me()->bagcards().count(207));
    EXPECT_EQ(21u, me()->get_card(201).level());
    ui->hideAllComponent();

    // Heroes 208 and 209 (qualities 4 and 5) decomposed: the sunshine shop comes back.
    list = showList(5, 0);
    list->addSelectCardID(208);
    list->addSelectCardID(209);
    list->onTouchBtnOkDownAction();
    expectReceived(10071, "02d000000000000000d100000000000000");
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_sunshine"); }));
    EXPECT_FALSE(ui->isShow("ui_equip_option"));
    EXPECT_EQ(0u, me()->bagcards().count(208));
    EXPECT_EQ(0u, me()->bagcards().count(209));
    ui->hideAllComponent();

    // Hero 210 (union 8, star 0) eats 205 and 206; 206 is of step 2, so the box asks first.
    ui->show("ui_heroStar", 11, heroPara(210), true);
    HeroStarComponent* star = dynamic_cast<HeroStarComponent*>(ui->getUICompomentPtrByName("ui_heroStar"));
    ASSERT_NE(nullptr, star);
    ASSERT_EQ((std::map<uint64_t, int32_t>{{205, 1}, {206, 2}}), star->getChosenMaterials());
    star->onTouchEndCompoment(star->getLayout()->getChildContainerByName("mc_ok"), nullptr, nullptr);
    ChoiceBoxComponent* box = dynamic_cast<ChoiceBoxComponent*>(ui->getUICompomentPtrByName("ui_choisebox"));
    ASSERT_NE(nullptr, box);
    box->clickOkButton();
    expectReceived(10188, "d200000000000000cd00000000000000ce00000000000000" + std::string(64, '0'));
    cocos2d::CCNode* slot = star->getLayout()->getMc_material()->getChildContainerByName("mc_eathero_0");
    ASSERT_TRUE(pumpUntil([slot] { return effects(slot) == 1; }));
    ui->hideAllComponent();

    // Hero 201 develops; the gateway answers a critical result.
    std::string error;
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "critical-on", &error)) << error;
    ui->show("ui_soulup", 0, heroPara(201), true);
    HeroSoulupComponent* soulup = dynamic_cast<HeroSoulupComponent*>(ui->getUICompomentPtrByName("ui_soulup"));
    ASSERT_NE(nullptr, soulup);
    ASSERT_EQ(HeroSoulupComponent::kDevelop, soulup->getMode());
    soulup->okHeroDevelop(1);
    expectReceived(10150, "c90000000000000001");
    cocos2d::CCNode* material = soulup->getLayout()->getMc_ui_develop()->getMc_material();
    ASSERT_TRUE(pumpUntil([material] { return effects(material) == 1; }));
}

// Item 201 (level 3) strengthened on 203: the gateway's 10039 brings it back at level 4, and the
// draw result shows the upgrade with its rows before and after sliding in.
TEST_F(GrowthScreensLoopback, AnEquipmentUpgradeShowsItsLevelsBeforeAndAfter)
{
    AnimateActionManager::instance()->init();
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0 && me()->get_itemData(203); }));
    UIManager* ui = UIManager::sharedDirector();
    EquipOptionComponent* list = showList(EquipOptionComponent::kStrengthen, 201);
    ASSERT_NE(nullptr, list);
    list->addSelectCardID(203);
    list->onTouchBtnOkDownAction();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_newitem"); }));
    auto* result = dynamic_cast<NewItemComponent*>(ui->getUICompomentPtrByName("ui_newitem"));
    ASSERT_NE(nullptr, result);
    for (int i = 0; i < 400 && !result->isTapEnabled(); ++i)
        kavtest::UITestScene::step(1);
    ASSERT_TRUE(result->isTapEnabled());
    UI_newitem_mc_info* info = result->getLayout()->getMc_info();
    ASSERT_TRUE(info->isVisible());
    const auto text = [](zuz1000::INS_Label* l) { return std::string(l->getString()); };
    EXPECT_EQ("等级", text(info->getTxt_info_0()->getTxt_name()));
    EXPECT_EQ("3", text(info->getTxt_info_0()->getTxt_number0()));
    EXPECT_EQ("4", text(info->getTxt_info_0()->getTxt_number1()));
    ASSERT_TRUE(info->getTxt_info_1()->isVisible()) << "the sword's attack rose";
    EXPECT_EQ("攻击力", text(info->getTxt_info_1()->getTxt_name()));
    EXPECT_LT(std::stoul(text(info->getTxt_info_1()->getTxt_number0())),
              std::stoul(text(info->getTxt_info_1()->getTxt_number1())));
    EXPECT_EQ(4u, me()->get_itemData(201)->info.level());
    EXPECT_EQ(nullptr, me()->get_itemData(203));
}

} // namespace
