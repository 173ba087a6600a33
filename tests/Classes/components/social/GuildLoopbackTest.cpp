// The guild over loopback: from the hub to the guild list, a guild created, a house chosen on
// the home map, its tribute collected, an upgrade started and sped up in the house detail,
// and an applicant accepted in the hall; the real screens against the test gateway.
#include "ArmyHallComponent.h"
#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyManager.h"
#include "ChoiceBoxComponent.h"
#include "CreateArmyComponent.h"
#include "INS_TableView.h"
#include "JoinArmyComponent.h"
#include "MainCharacter.h"
#include "RequestLoopback.h"
#include "SocialWholeComponent.h"
#include "UI_choisebox.h"
#include "UI_gang_create.h"
#include "UI_gang_hall.h"
#include "UI_gang_hall_cell_2.h"
#include "UI_gang_home.h"
#include "UI_gang_home_cell.h"
#include "UI_gang_information.h"
#include "UI_gang_join.h"
#include "UI_socialwhole.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class GuildLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        ArmyManager::destroyInstance();
        standInEntryScreens();
    }
    void TearDown() override
    {
        RecordedLoopback::TearDown();
        ArmyManager::destroyInstance();
    }
    void okOnBox()
    {
        kavtest::UITestScene::step(40);
        auto* box = screen<ChoiceBoxComponent>("ui_choisebox");
        ASSERT_NE(nullptr, box);
        tap(box->getLayout()->getMc_ok());
    }
    static ArmyManager* army() { return ArmyManager::instance(); }
};

TEST_F(GuildLoopback, CreateChooseCollectUpgradeAndAccept)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    UIManager* ui = UIManager::sharedDirector();
    ui->hideAllComponent();
    me()->getPlayerBaseInfo()->level = SocialWholeComponent::GUILD_LEVEL;

    // The hub's guild entry: the player is in no guild, so the list.
    ui->show("ui_scoialwhole", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    tap(screen<SocialWholeComponent>("ui_scoialwhole")->getLayout()->getMc_gang());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_join"); }));
    auto* list = screen<JoinArmyComponent>("ui_gang_join");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2u, list->numberOfCellsInTableView(list->getTableView()));

    // A new guild (the client checks the coins; the sample player is given enough).
    tap(list->getLayout()->getMc_create());
    auto* create = screen<CreateArmyComponent>("ui_gang_create");
    ASSERT_NE(nullptr, create);
    me()->set_money(1000000);
    create->getLayout()->getTxt_input()->setText("新军团");
    create->onClickCreate();
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_home"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ("新军团", army()->getArmyInfo()->name());
    auto* home = screen<ArmyHomeComponent>("ui_gang_home");
    ASSERT_NE(nullptr, home);
    kavtest::UITestScene::step(40);
    EXPECT_TRUE(home->getLayout()->getMc_alert()->isVisible()) << "no house yet";

    // House 4 chosen; its first tribute is ready at once.
    home->onClickHandel(0, 3, 0);
    okOnBox();
    ASSERT_TRUE(pumpUntil([] { return army()->getHouseIndex() == 3; }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(70); // the one-second refresh
    UI_gang_home_cell_mc_home1* own = home->house(4);
    EXPECT_FALSE(home->getLayout()->getMc_alert()->isVisible());
    ASSERT_EQ(1u, own->getUIUInt32Data());
    texts.clear();
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([this] { return !texts.empty(); }));
    EXPECT_EQ("您获得10贡献", texts.back());
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(70);
    EXPECT_EQ(0u, own->getUIUInt32Data()) << "the next tribute in 8 hours";

    // The own house's detail: an upgrade started (materials held), then sped up.
    for (uint32_t id : {3101u, 3004u}) {
        msg::iteminfo prop;
        prop.set_dwbaseid(id);
        prop.set_qwthisid(id); // prop stacks are kept by base id
        prop.set_num(5);
        me()->add_prop(prop);
    }
    home->onClickHandel(own->getUIUInt64Data(), own->getUIIntData(), own->getUIUInt32Data());
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_information"); }));
    ASSERT_TRUE(settled());
    auto* detail = screen<ArmyHouseDetailComponent>("ui_gang_information");
    ASSERT_NE(nullptr, detail);
    detail->update();
    ASSERT_TRUE(detail->isOwnHouse());
    ASSERT_TRUE(detail->isUpgradeReady());
    texts.clear();
    detail->onClickStarUpgrade(detail->getLayout()->getMc_all()->getMc_upgrade_1()->getButton_exchange());
    ASSERT_TRUE(pumpUntil([] { return army()->getMyHouseInfo()->upgrade_finish_time() != 0; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ("开始建造,获得贡献20", texts.front());
    const uint32_t finish = army()->getMyHouseInfo()->upgrade_finish_time();
    EXPECT_EQ(2u, army()->getMyHouseInfo()->house_level());
    me()->getPlayerBaseInfo()->gold = 100;
    detail->onClickSpeedUp(2);
    okOnBox();
    ASSERT_TRUE(pumpUntil([finish] { return army()->getMyHouseInfo()->upgrade_finish_time() < finish; }));
    EXPECT_EQ(2u, army()->getMyHouseInfo()->remian_speedpup_count());
    ASSERT_TRUE(settled());
    ui->hide("ui_gang_information");
    kavtest::UITestScene::step(40);

    // The hall: the master accepts the waiting applicant.
    // The hall lies at the map's far end: its button pressed in place.
    INS_UISprite* hallButton = nullptr;
    cocos2d::CCArray* parts = home->getMap()->getChildContainerByName("mc_hall")->getChildren();
    for (unsigned i = 0; parts && i < parts->count(); ++i) {
        auto* w = dynamic_cast<INS_UISprite*>(static_cast<cocos2d::CCNode*>(parts->objectAtIndex(i)));
        if (w && w->getUIName() == "btn_hall")
            hallButton = w;
    }
    ASSERT_NE(nullptr, hallButton);
    home->onTouchBeginCompoment(hallButton, nullptr, nullptr);
    home->onTouchEndCompoment(hallButton, nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([ui] { return ui->isShow("ui_gang_hall"); }));
    ASSERT_TRUE(settled());
    auto* hall = screen<ArmyHallComponent>("ui_gang_hall");
    ASSERT_NE(nullptr, hall);
    tap(hall->getLayout()->getMc_equip());
    ASSERT_TRUE(pumpUntil([hall] { return hall->panelOf(2) != nullptr; }));
    ASSERT_TRUE(settled());
    kavtest::UITestScene::step(40);
    auto* row = dynamic_cast<UI_gang_hall_cell_2*>(
        hall->panelOf(2)->getTableView()->cellAtIndex(0)->getChildByTag(ArmyHallContainer::ROW_TAG));
    ASSERT_NE(nullptr, row);
    hall->panelOf(2)->onTouchEndCompoment(row->getMc_ok(), nullptr, nullptr);
    okOnBox();
    ASSERT_TRUE(pumpUntil([this] { return player->player().guild().members_size() == 2; }))
        << UIManager::sharedDirector()->isShow("ui_choisebox") << " " << player->player().guild().ShortDebugString();
    ASSERT_TRUE(settled());
    tap(hall->getLayout()->getMc_hero());
    ASSERT_TRUE(pumpUntil([] { return army()->getOpMemberList()->user_list_size() == 2; }))
        << army()->getOpMemberList()->ShortDebugString() << " | " << player->player().guild().ShortDebugString();
    EXPECT_EQ(12u, army()->getOpMemberList()->user_list(1).charid());
}

} // namespace
