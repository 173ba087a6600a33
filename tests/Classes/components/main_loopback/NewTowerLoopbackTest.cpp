// The new tower climbed through its screens in a client logged in to the loopback gateway with
// the sample player, as a player would: the world map's tower, the entry, the floor map, floor 0
// fought headless and won, its bonus bought, an exchange in the shop, the ranking, the day's reset.
#include "BattleHooks.h"
#include "BattleModule.h"
#include "BattleResultComponent.h"
#include "BattleResultComponentParam.h"
#include "BattleScene.h"
#include "ChoiceBoxComponent.h"
#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "MainComponent.h"
#include "NewTowerComponent.h"
#include "NewTowerExchangeComponent.h"
#include "NewTowerRankComponent.h"
#include "NewTowerSectionComponent.h"
#include "RequestLoopback.h"
#include "TowerStateBonusComponent.h"
#include "UI_battle_result.h"
#include "UI_bigmap.h"
#include "UI_newtower.h"
#include "UI_newtower_exchange.h"
#include "UI_newtowersecond.h"
#include "UI_newtower_rankcell.h"
#include "UI_towermap.h"
#include "UI_towernew_exchangecell.h"
#include "UI_towerstatebonus.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class Button : public INS_UISprite {
public:
    explicit Button(const char* name) { setUIName(name); }
};

class NewTowerLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        // Real battles: a floor is fought.
        BattleModule::installHooks();
    }
    void TearDown() override
    {
        BattleHooks::get() = BattleHooks();
        RecordedLoopback::TearDown();
    }
    static UIManager* ui() { return UIManager::sharedDirector(); }
    static FubenManager* fb() { return FubenManager::instance(); }
    static const msg::new_fuwen_data& climb() { return fb()->getNewFuWenData(); }
    template <class T>
    static T* screen(const char* name)
    {
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }
    template <class Screen>
    static void tap(Screen* s, INS_UISprite* element)
    {
        ASSERT_NE(nullptr, element);
        s->onTouchBeginCompoment(element, nullptr, nullptr);
        s->onTouchEndCompoment(element, nullptr, nullptr);
    }
    template <class Label>
    static std::string text(Label* label)
    {
        return label ? std::string(label->getString()) : std::string("<none>");
    }
    void enterTheGame()
    {
        // The campaign of an earlier test in this program does not count as arrived.
        fb()->setSectionDataReady(false);
        fb()->setFubenDataReady(false);
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] {
            return lineUpArrived() && fb()->isSectionDataReady() && fb()->isFubenDataReady() &&
                   connection->getCmdCounter() == 0;
        }));
    }
    // Frames of the running scene, the connection's answers taken between them.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            kavtest::UITestScene::step(1);
            connection->pump();
        }
    }
    static INS_UIContainer* node(NewTowerSectionComponent* map, const char* kind, int i)
    {
        return map->getMap()->getChildContainerByName(std::string(kind) + std::to_string(i));
    }
    // The node the arrow stands on ("mc_stage3", "mc_bonus0"), "" for none.
    static std::string arrowNode(NewTowerSectionComponent* map)
    {
        INS_Animation* arrow = map->getArrow();
        if (!arrow || !arrow->getParent())
            return "";
        const cocos2d::CCPoint tip = arrow->getPosition() + arrow->getPointByName("mc_gravityPoint");
        for (const char* kind : {"mc_stage", "mc_bonus"}) {
            for (int i = 0; i < 15; ++i) {
                INS_UIContainer* n = node(map, kind, i);
                INS_UIContainer* gravity = n ? n->getChildContainerByName("mc_gravityPoint") : nullptr;
                if (gravity && n->getParent() == arrow->getParent() &&
                    tip.getDistance(n->getPosition() + gravity->getPosition()) < 0.5f)
                    return std::string(kind) + std::to_string(i);
            }
        }
        return "?";
    }
    NewTowerSectionComponent* floorMap() { return screen<NewTowerSectionComponent>("ui_newTowerSection"); }
};

TEST_F(NewTowerLoopback, TheSampleTowerIsClimbedThroughItsScreens)
{
    enterTheGame();
    me()->getBaseInfo()->level = 40;
    const kavfixture::Campaign served = player->player().campaign();

    // The world map's tower asks for the climb state and shows the entry with it.
    ui()->show("ui_mainUI", -100, nullptr, true);
    MainComponent* world = screen<MainComponent>("ui_mainUI");
    ASSERT_NE(nullptr, world);
    auto* point = dynamic_cast<UI_bigmap_mc_point_12*>(world->getSectionUI()->getChildContainerByName("mc_point_10"));
    ASSERT_NE(nullptr, point);
    cocos2d::CCTouch touch;
    world->onTouchBeginCompoment(&touch, nullptr);
    world->onTouchEndCompoment(point->getMc_point_ed(), &touch, nullptr);
    expectReceived(10155, "00");
    ASSERT_TRUE(ui()->isShow("ui_newTower"));
    ASSERT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
    NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("今日排名第11", text(entry->getLayout()->getTxt_rank()));
    EXPECT_EQ("120符文之羽", text(entry->getLayout()->getTxt_exchange()));
    EXPECT_TRUE(entry->getLayout()->getMc_normal()->isVisible());

    // The normal difficulty: the floor map with the arrow on floor 0, whose tap enters 9101.
    tap(entry, entry->getLayout()->getMc_normal());
    EXPECT_FALSE(ui()->isShow("ui_newTower"));
    NewTowerSectionComponent* map = floorMap();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(15, map->getFloorCount());
    EXPECT_EQ("mc_stage0", arrowNode(map));
    tap(map, node(map, "mc_stage", 0)->getUIChildByName("mc_stagepoint"));
    expectReceived(10088, "8d230000" "00" "00000000");

    // The floor's battle, fought headless: its loading, the start, the fight to its result.
    ASSERT_TRUE(pumpUntil([] { return BattleModule::getBattleModule() != nullptr; }));
    BattleModule* battle = BattleModule::getBattleModule();
    EXPECT_EQ(BattleType_NewFuWen, battle->getBattleType());
    for (int i = 0; i < 200 && battle->getBattlePreload() != nullptr; ++i)
        frames(1);
    ASSERT_EQ(nullptr, battle->getBattlePreload());
    Button start("btn_start");
    battle->onTouchEndCompoment(&start, nullptr, nullptr);
    for (int i = 0; i < 200000 && !ui()->isShow("ui_battleResult"); ++i)
        frames(1);
    ASSERT_TRUE(ui()->isShow("ui_battleResult"));
    BattleResultComponent* result = screen<BattleResultComponent>("ui_battleResult");
    ASSERT_NE(nullptr, result);
    auto* record = dynamic_cast<BattleResultComponentParam*>(result->getComponentParam());
    ASSERT_NE(nullptr, record);
    ASSERT_TRUE(record->isWin) << "the sample's line-up wins the first floor";
    const int stars = record->starLevel;
    ASSERT_GE(stars, 1);
    // The win's sequence, then the tap that leaves: the report goes and the floor map returns.
    frames(8 * 60 + 10);
    tap(result, result->getLayout()->getMc_touch());
    expectReceived(10090, "8d230000");
    ASSERT_TRUE(pumpUntil([] { return climb().status() == 3; }));
    ASSERT_TRUE(pumpUntil([] {
        kavtest::UITestScene::step(1);
        return BattleModule::canBattle();
    }));
    map = floorMap();
    ASSERT_NE(nullptr, map);
    ASSERT_TRUE(ui()->isShow("ui_newTowerSection"));
    EXPECT_EQ(1u, climb().curlevel());
    EXPECT_EQ(uint32_t(stars) * served.rune_stars_per_star(), climb().totalstone());
    EXPECT_EQ("mc_bonus0", arrowNode(map));

    // Bonus 0 (9102): its offers open on the map; the attack bonus's 3 stars buy it.
    tap(map, node(map, "mc_bonus", 0)->getUIChildByName("mc_bonuspoint"));
    expectReceived(10088, "8e230000" "00" "00000000");
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_towerStatuBonus"); }));
    TowerStateBonusComponent* bonus = screen<TowerStateBonusComponent>("ui_towerStatuBonus");
    ASSERT_NE(nullptr, bonus);
    auto* attack = dynamic_cast<UI_towerstatebonus_mc_state0*>(bonus->offer(0));
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ("需要3星", text(attack->getTxt_state0()));
    tap(bonus, attack);
    expectReceived(10157, "01");
    ASSERT_TRUE(pumpUntil([] { return climb().status() == 1; }));
    EXPECT_FALSE(ui()->isShow("ui_towerStatuBonus"));
    EXPECT_EQ(uint32_t(stars) * served.rune_stars_per_star() - 3, climb().totalstone());
    EXPECT_EQ(served.rune_bonus_values(2), climb().addattr().attadd());
    EXPECT_EQ("mc_stage1", arrowNode(map));
    EXPECT_EQ("我方攻击力加成：" + std::to_string(served.rune_bonus_values(2)) + "%",
              text(map->getLayout()->getTxt_attackbonus()));

    // Back to the entry: the shop shows the served counts, the ranking the served list.
    tap(map, map->getLayout()->getUIChildByName("mc_back"));
    entry = screen<NewTowerComponent>("ui_newTower");
    ASSERT_NE(nullptr, entry);
    ASSERT_TRUE(ui()->isShow("ui_newTower"));
    tap(entry, entry->getLayout()->getUIChildByName("mc_exchange"));
    NewTowerExchangeComponent* shop = screen<NewTowerExchangeComponent>("ui_newtowerexchange");
    ASSERT_NE(nullptr, shop);
    auto goods = [shop](unsigned i) {
        cocos2d::extension::CCTableViewCell* cell = shop->getTable()->cellAtIndex(i);
        return cell ? dynamic_cast<UI_towernew_exchangecell*>(cell->getChildByTag(100)) : nullptr;
    };
    ASSERT_NE(nullptr, goods(2));
    EXPECT_EQ("当前符文之羽120", text(shop->getLayout()->getTxt_title()));
    // The counts came with the climb state: the chest exchanged twice before.
    EXPECT_EQ("青铜宝箱  剩余8次", text(goods(2)->getTxt_name()));
    // A chest for 10 feathers, confirmed in the box: the gateway's counts come back with it.
    tap(shop, goods(2)->getButton_exchange());
    ASSERT_TRUE(ui()->isShow("ui_choisebox"));
    screen<ChoiceBoxComponent>("ui_choisebox")->clickOkButton();
    expectReceived(10161, "03000000");
    ASSERT_TRUE(pumpUntil([this] { return me()->getNewFuwenExchangeTime(3003) == 3; }));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(854) == 110; }));
    ASSERT_NE(nullptr, goods(0));
    EXPECT_EQ("攻击符文  剩余0次", text(goods(0)->getTxt_name())); // 2101: 5 of 5
    EXPECT_EQ("青铜宝箱  剩余7次", text(goods(2)->getTxt_name())); // 3003: 3 of 10
    EXPECT_EQ("当前符文之羽110", text(shop->getLayout()->getTxt_title()));
    ui()->hide("ui_newtowerexchange");

    tap(entry, entry->getLayout()->getUIChildByName("mc_rank"));
    expectReceived(10159, "");
    ASSERT_TRUE(pumpUntil([] { return fb()->getNewFuWenRankData().user_list_size() == 13; }));
    NewTowerRankComponent* rank = screen<NewTowerRankComponent>("ui_newtowerrank");
    ASSERT_NE(nullptr, rank);
    EXPECT_EQ(int(served.rune_yesterday()), fb()->getNewFuWenRankStart());
    EXPECT_EQ(11u, rank->numberOfCellsInTableView(rank->getTable()));
    ui()->hide("ui_newtowerrank");

    // The day's reset: floor 0 again, the arrow back on it.
    tap(entry, entry->getLayout()->getUIChildByName("mc_refresh"));
    expectReceived(10155, "01");
    ASSERT_TRUE(pumpUntil([] { return climb().resetnum() == 1; }));
    EXPECT_EQ(0u, climb().curlevel());
    EXPECT_EQ(1u, climb().status());
    tap(entry, entry->getLayout()->getMc_normal());
    map = floorMap();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ("mc_stage0", arrowNode(map));
    EXPECT_TRUE(pumpUntil([this] { return connection->getCmdCounter() == 0; }));
}

} // namespace
