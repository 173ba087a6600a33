// The guild exchange, the guild's equipment screen, the guild boss and the visit screen drawn
// offscreen on the sample bundle at 640 x 960, each checked by a few pixels; the PNGs are kept
// to look at.
#include <cstdlib>

#include "AnimateActionManager.h"
#include "ArmyExchangeComponent.h"
#include "ArmyManager.h"
#include "ArmyMaterialComponent.h"
#include "CCEGLView.h"
#include "CorporateBossComponent.h"
#include "FubenManager.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "SocialScreenFixture.h"
#include "UI_equip_new.h"
#include "UI_equipnew_mixcell.h"
#include "UI_hero_cell.h"
#include "UI_visiting.h"
#include "VisitComponent.h"
#include "UI_corporate_boss.h"
#include "UI_gang_exchange.h"
#include "UI_gang_exchangecell.h"
#include "gl_test_frame.h"

using namespace socialtest;
using namespace cocos2d;

namespace {

CCEGLView* offscreenView()
{
    static CCEGLView* view = CCEGLView::create(640, 960, "guild screens test");
    return view;
}

class GuildScreensShot : public SocialScreenTest {
protected:
    void SetUp() override
    {
        if (!offscreenView())
            GTEST_SKIP() << "no GL ES 2 context";
        SocialScreenTest::SetUp();
        // The guild manager is destroyed before the scene is rebuilt, so each test fills a fresh
        // ArmyManager::instance() with only its own data.
        ArmyManager::destroyInstance();
        // The old scene is released first because reset(new ...) alone would build the new scene
        // while the old one is still alive; the new scene is 960 high and uses the shared
        // offscreen view.
        scene.reset();
        scene.reset(new kavtest::UITestScene(960, offscreenView()));
        AnimateActionManager::instance()->init(); // the visit's quality effect
    }
    void TearDown() override
    {
        // FubenManager's instance is kept between tests, so its two boss records are emptied here;
        // otherwise a later test would find this test's boss and user data.
        ArmyManager::destroyInstance();
        FubenManager::instance()->getWorldBossInfo().Clear();
        FubenManager::instance()->getWorldBossUserInfo().Clear();
        SocialScreenTest::TearDown();
    }
    // settle() runs first so pending layout is done before the draw; the pixels stay in frame, so
    // every pixel() check must come after the shot it reads.
    void shoot(const char* png)
    {
        settle();
        kavtest::drawFrame(offscreenView(), scene->scene(), frame, 640, 960);
        kavtest::saveFrame(frame, 640, 960, png);
    }
    // Window coordinates are cut to int; the returned pointer points into frame, so it always
    // reads the most recent shot.
    const unsigned char* pixel(const CCPoint& p) const { return kavtest::framePixel(frame, 640, 960, int(p.x), int(p.y)); }
    // Sum of the absolute red, green and blue differences, alpha ignored, ranging from 0 to 765;
    // the bytes are promoted to int, so a negative difference does not wrap. For example,
    // (200,40,30) against (60,60,60) gives 140 + 20 + 30 = 190.
    static int diff(const unsigned char* a, const unsigned char* b)
    {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    std::vector<unsigned char> frame;
};

TEST_F(GuildScreensShot, ExchangeList)
{
    ArmyManager* army = ArmyManager::instance();
    army->getArmyInfo()->set_level(3);
    army->getMyHouseInfo()->set_house_level(1);
    corps::RetCorpsGoodList* goods = army->getExchangeData();
    // Four offers with ids 1 to 4; the second (i == 1) has no exchanges left and the others have
    // 3, so row 0 is an offer that can still be taken.
    for (uint32_t i = 0; i < 4; ++i) {
        corps::CorpsGood* g = goods->add_list();
        g->set_id(i + 1);
        g->set_remain_count(i == 1 ? 0 : 3);
    }
    goods->set_remain_tribute(120);
    UIManager::sharedDirector()->show(ArmyExchangeComponent::kName, 0, nullptr, true);
    auto* exchange = screen<ArmyExchangeComponent>(ArmyExchangeComponent::kName);
    ASSERT_NE(nullptr, exchange);
    shoot("guild_exchange_640x960.png");
    // The first offer's green exchange button, and its icon drawn over the icon's frame.
    auto* row = dynamic_cast<UI_gang_exchangecell*>(
        exchange->getTable()->cellAtIndex(0)->getChildByTag(zuz1000::kRowCellTag));
    ASSERT_NE(nullptr, row);
    // The sample is taken 60 points left of the exchange button's middle, in window coordinates
    // from middleInWindow.
    const unsigned char* button = pixel(kavtest::middleInWindow(row->getButton_exchange()->getBtn_exchange()) + CCPoint(-60, 0));
    // Green must exceed red by more than 40; the RGB values are streamed so a failure shows the
    // colour actually drawn.
    EXPECT_GT(button[1], button[0] + 40) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
    // The title is built from remain_tribute, so 120 must appear in the text.
    EXPECT_EQ(std::string("当前贡献值120"), std::string(exchange->getLayout()->getTxt_title()->getString()));
}

TEST_F(GuildScreensShot, BossHealthBarFilledToTheRatio)
{
    boss::RetWorldBossInfo& info = FubenManager::instance()->getWorldBossInfo();
    info.set_bosstotalhp(1000000);
    info.set_bosscurhp(640000);
    info.set_mapid(10000);
    for (const char* name : {"屠龙者", "青龙", "白虎"})
        info.add_hurtsort()->set_username(name);
    boss::UserInfo& user = FubenManager::instance()->getWorldBossUserInfo();
    // A waiting status with 45 energy and a wait that ends 25 seconds after kNow; the speed-up
    // button checked at the end belongs to this state.
    user.set_status(boss::WORLD_BOSS_WAIT);
    user.set_enegy(45);
    user.set_waittime(kNow + 25);
    UIManager::sharedDirector()->show(CorporateBossComponent::kName, 0, nullptr, true);
    auto* bossScreen = screen<CorporateBossComponent>(CorporateBossComponent::kName);
    ASSERT_NE(nullptr, bossScreen);
    shoot("guild_boss_640x960.png");
    // Along the health bar: filled at 60 % of its length (64 % health), empty at 70 %.
    CCNode* fill = bossScreen->getLayout()->getMc_red_bar()->getMc_img_red_bar();
    CCNode* holder = fill->getParent();
    const CCSize size = fill->getContentSize();
    const CCPoint left = fill->getPosition();
    // The points are built in the holder's space from the fill's position, then moved to window
    // space, so the bar's scale and placement inside its parents are applied.
    const CCPoint filled = holder->convertToWorldSpace(left + CCPoint(size.width * 0.60f, size.height / 2));
    const CCPoint empty = holder->convertToWorldSpace(left + CCPoint(size.width * 0.70f, size.height / 2));
    // Red must exceed blue by more than 60 at the filled point, and the filled and empty points
    // must differ by more than 60 in diff().
    EXPECT_GT(pixel(filled)[0], pixel(filled)[2] + 60) << "red health";
    EXPECT_GT(diff(pixel(filled), pixel(empty)), 60);
    ASSERT_NE(nullptr, bossScreen->getSelfFigure());
    EXPECT_TRUE(bossScreen->getLayout()->getBtn_speedup()->isVisible());
}

TEST_F(GuildScreensShot, EquipmentFormula)
{
    UIComponentPara* para = new UIComponentPara();
    // The int parameter 2002 reaches the component through a para created here, and the show call
    // is given 299 as well.
    para->setIntParam(2002);
    UIManager::sharedDirector()->show(ArmyMaterialComponent::kName, 299, para, true);
    auto* s = screen<ArmyMaterialComponent>(ArmyMaterialComponent::kName);
    ASSERT_NE(nullptr, s);
    // A bare container named btn_ok stands in for the OK button; the touch is sent as a begin
    // followed by an end, the order a real tap has.
    zuz1000::INS_UIContainer* ok = zuz1000::INS_UIContainer::create();
    ok->setUIName("btn_ok");
    s->onTouchBeginCompoment(nullptr, nullptr);
    s->onTouchEndCompoment(ok, nullptr, nullptr);
    shoot("guild_equip_new_gang_640x960.png");
    ASSERT_TRUE(s->getLayout()->getMc_detail()->isVisible());
    CCArray* kids = s->getScrollContainer()->getChildren();
    // Exactly one mix cell is expected in the scroll container; a null children array fails the
    // check as well.
    ASSERT_TRUE(kids && kids->count() == 1);
    auto* cell = dynamic_cast<UI_equipnew_mixcell*>(kids->objectAtIndex(0));
    ASSERT_NE(nullptr, cell);
    // Two materials drawn, the third slot empty: their icons differ from the empty place.
    const unsigned char* first = pixel(kavtest::middleInWindow(cell->getMc_eatitem_0()));
    const unsigned char* empty = pixel(kavtest::middleInWindow(cell->getMc_eatitem_2()));
    EXPECT_GT(diff(first, empty), 40);
}

TEST_F(GuildScreensShot, VisitSelectedFace)
{
    UIManager::sharedDirector()->show(VisitComponent::kName, 90, nullptr, true);
    auto* s = screen<VisitComponent>(VisitComponent::kName);
    ASSERT_NE(nullptr, s);
    // Three cards are added after the screen is shown, and initEnvironment then rebuilds the faces
    // from this list; all three share level 30, 7 stars and the same thisid.
    for (uint32_t base : {1001u, 1021u, 1051u}) {
        msg::heroinfo* h = s->getVisitHeroList()->add_card();
        h->set_dwbaseid(base);
        h->set_level(30);
        h->set_star(7);
        h->set_qwthisid(1500);
        h->set_exp(900);
    }
    s->initEnvironment();
    shoot("guild_visit_640x960.png");
    // The selected face carries its frame: the same point of the next face differs.
    auto corner = [s](int i) {
        auto* face = dynamic_cast<UI_hero_cell*>(s->getFaces()->getChildContainerByName("mc_heroFace_" + std::to_string(i)));
        CCNode* select = face->getMc_hero_cell()->getMc_select();
        return select->convertToWorldSpace(CCPoint(3, select->getContentSize().height / 2));
    };
    EXPECT_GT(diff(pixel(corner(0)), pixel(corner(1))), 40);
}

} // namespace
