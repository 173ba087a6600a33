// The world map: its geometry on both screen types, the tiled background, the chapter points
// as the campaign's state and the sample chapters make them, the chapter touches with what they
// send, and the exploration and task bubbles.
#include "MainScreenFixture.h"

#include <algorithm>

#include "ActivityCmd.h"
#include "BGMManager.h"
#include "BigMapBGContainer.h"
#include "DialogCmd.h"
#include "FubenCmd.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "MainComponent.h"
#include "StarGiftButtonComponent.h"
#include "UI_bigmap.h"
#include "UI_stargift_button.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

class WorldMapTest : public maintest::MainScreenTest {
protected:
    explicit WorldMapTest(float height = 1136) : MainScreenTest(height) {}

    MainComponent* showMap()
    {
        ui()->show("ui_mainUI", -100, nullptr, true);
        return screen<MainComponent>("ui_mainUI");
    }
    UI_bigmap_mc_point_12* point(MainComponent* map, int n)
    {
        return dynamic_cast<UI_bigmap_mc_point_12*>(
            map->getSectionUI()->getChildContainerByName("mc_point_" + std::to_string(n)));
    }
    INS_UIContainer* road(MainComponent* map, int n)
    {
        return map->getSectionUI()->getChildContainerByName("mc_road_" + std::to_string(n));
    }
    // Every playable stage of a chapter cleared with three stars, then the campaign recomputed.
    static void clearChapter(int id)
    {
        FubenManager* campaign = FubenManager::instance();
        for (FubenInfo* stage : campaign->getSectionInfo(id)->fubenList)
            if (stage)
                campaign->setFubenStatus(stage->fubenId, 3);
        campaign->calSectionStatus();
    }
    // A touch that began and ended on the point's element, without a scroll.
    void tapElement(MainComponent* map, INS_UISprite* element)
    {
        CCTouch touch;
        map->onTouchBeginCompoment(&touch, nullptr);
        map->onTouchEndCompoment(element, &touch, nullptr);
    }
    void tapChapter(MainComponent* map, int pointNumber)
    {
        tapElement(map, point(map, pointNumber)->getMc_point_ed());
    }
    static std::string lastToast()
    {
        CCArray* all = toasts()->getChildren();
        ScrollMessage* last = all && all->count() ? dynamic_cast<ScrollMessage*>(all->lastObject()) : nullptr;
        return last ? last->getMessage() : std::string();
    }
    static ShaderEffect markerEffect(UI_bigmap_mc_point_12* p)
    {
        return p->getMc_point_ed()->getMc_point_ed_defaultName_0()->getEffect();
    }
};

class WorldMap960Test : public WorldMapTest {
protected:
    WorldMap960Test() : WorldMapTest(960) {}
};

TEST_F(WorldMap960Test, ScreenTypeOneScalesTheMapByNineTenths)
{
    MainComponent* map = showMap();
    ASSERT_NE(nullptr, map);
    EXPECT_FLOAT_EQ(0.9f, GlobleSession::instance()->bigMapScaleX);
    EXPECT_FLOAT_EQ(0.9f, GlobleSession::instance()->bigMapScaleY);
    EXPECT_EQ(4377, map->getMapWidth());
    EXPECT_FLOAT_EQ(1136.0f, map->getMapHeight());
    EXPECT_EQ(576, BigMapBGContainer::tileWidth());
    EXPECT_FLOAT_EQ(-36.0f, map->getScrollView()->getPositionY());
    EXPECT_NEAR(158.4f, map->getSectionUI()->getPositionY(), 1e-3);
    EXPECT_FLOAT_EQ(0.9f, map->getSectionUI()->getScaleX());
    EXPECT_FLOAT_EQ(640.0f, map->getScrollView()->getViewSize().width);
    EXPECT_FLOAT_EQ(1136.0f, map->getScrollView()->getViewSize().height);
    CCArray* tiles = map->getBgContainer()->getTileNode()->getChildren();
    ASSERT_EQ(3u, tiles->count());
    CCSprite* second = static_cast<CCSprite*>(tiles->objectAtIndex(1));
    EXPECT_FLOAT_EQ(576.0f, second->getPositionX());
    EXPECT_FLOAT_EQ(0.9f, second->getScaleX());
}

TEST_F(WorldMapTest, ScreenTypeTwoKeepsTheMapWhole)
{
    MainComponent* map = showMap();
    EXPECT_FLOAT_EQ(1.0f, GlobleSession::instance()->bigMapScaleX);
    EXPECT_EQ(4864, map->getMapWidth());
    EXPECT_EQ(640, BigMapBGContainer::tileWidth());
    EXPECT_FLOAT_EQ(0.0f, map->getScrollView()->getPositionY());
    EXPECT_FLOAT_EQ(0.0f, map->getSectionUI()->getPositionY());
    // Built at x 20 then moved to 0: tiles 0 to 2, one rebuild.
    EXPECT_EQ(1, map->getBgContainer()->getRebuildCount());
    EXPECT_EQ(3u, map->getBgContainer()->getTileNode()->getChildrenCount());
    // Music of scene 2 at creation; scrolling on while shown.
    EXPECT_EQ(2, BGMManager::instance()->getMusicRow());
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
    ui()->hide("ui_mainUI");
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
}

// Every offset, set or dragged, stays between the map's ends: no bounce past them.
TEST_F(WorldMapTest, OffsetsStayWithinTheChaptersReached)
{
    setLevel(10);
    MainComponent* map = showMap();
    INS_ScrollView* view = map->getScrollView();
    EXPECT_FALSE(view->isOverScroll());
    view->setContentOffset(CCPoint(-500, 0));
    EXPECT_FLOAT_EQ(0.0f, view->getContentOffset().x);  // one screen: nowhere to go
    clearChapter(1);                                     // chapter 2 reached: two screens
    view->setContentOffset(CCPoint(-1000, 0));
    EXPECT_FLOAT_EQ(-640.0f, view->getContentOffset().x);
    view->setContentOffset(CCPoint(50, 0));
    EXPECT_FLOAT_EQ(0.0f, view->getContentOffset().x);
    // A drag by hand is clamped the same way.
    view->setContentOffset(CCPoint(-600, 0));
    scene->press(300, 500);
    scene->move(100, 500);
    scene->move(-300, 500);
    scene->release(-300, 500);
    scene->step(60);
    EXPECT_GE(view->getContentOffset().x, -640.0f);
    EXPECT_LE(view->getContentOffset().x, 0.0f);
}

TEST_F(WorldMapTest, ScrollWidthsOnBothScreenTypes)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        GlobleSession::instance()->reset();
        GlobleSession::instance()->screenType = type;
        MainComponent map;
        map.initUI();
        const struct {
            int screens;
            float width;
        } cases[] = {{0, 640}, {1, 640}, {2, type == 1 ? 1152.0f : 1280.0f}, {10, type == 1 ? 4377.0f : 4864.0f}};
        for (const auto& c : cases) {
            map.setScrollViewSize(c.screens);
            EXPECT_FLOAT_EQ(c.width, map.getScrollView()->getContentSize().width) << c.screens;
            EXPECT_FLOAT_EQ(1136.0f, map.getScrollView()->getContentSize().height);
        }
    }
}

TEST(BigMapTilingRule, WindowsOfTheContainerPosition)
{
    const struct {
        int x;
        std::vector<int> tiles;
    } cases[] = {
        {20, {0, 1, 2}},      // k = 1 (remainder)
        {0, {0, 1}},          // k = 0
        {-640, {0, 1, 2}},    // an exact multiple: k = 1
        {-641, {1, 2, 3}},    // k = 2
        {-4224, {6, 7}},      // k = 7, the last window
        {-4481, {7}},         // beyond: it shrinks
        {-5121, {}},          // past the last tile
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tiles, BigMapBGContainer::tileWindow(c.x, 640, 8)) << c.x;
    EXPECT_TRUE(BigMapBGContainer::tileWindow(10, 0, 8).empty());
}

TEST_F(WorldMapTest, ContainerPlacesTilesAndRebuildsOnlyWhenTheWindowMoves)
{
    std::vector<std::string> files;
    for (int k = 1; k <= 8; ++k)
        files.push_back("bigmap/img_map_close_" + std::to_string(k) + ".pvr.ccz");
    BigMapBGContainer* bg = BigMapBGContainer::create(files);
    auto tileXs = [bg] {
        std::vector<float> xs;
        CCArray* tiles = bg->getTileNode()->getChildren();
        for (unsigned i = 0; tiles && i < tiles->count(); ++i)
            xs.push_back(static_cast<CCNode*>(tiles->objectAtIndex(i))->getPositionX());
        return xs;
    };
    bg->setPositionX(20);
    EXPECT_EQ((std::vector<float>{0, 640, 1280}), tileXs());
    bg->setPositionX(0);
    EXPECT_EQ(1, bg->getRebuildCount());
    EXPECT_EQ(2u, bg->getLoadedTiles().size());
    // Tile 2 left the window at 0, so -T (k = 1 again) makes it anew.
    bg->setPosition(CCPoint(-640.7f, 3.9f));
    EXPECT_FLOAT_EQ(-640.0f, bg->getPositionX());  // whole points
    EXPECT_FLOAT_EQ(3.0f, bg->getPositionY());
    EXPECT_EQ(2, bg->getRebuildCount());
    bg->setPositionX(-641);
    EXPECT_EQ((std::vector<float>{640, 1280, 1920}), tileXs());
    EXPECT_EQ(3, bg->getRebuildCount());

    // A full sweep, one point per step: never more than three sprites, a rebuild only where the
    // window changes.
    bg->setPositionX(0);
    int rebuilds = bg->getRebuildCount();
    int changes = 0;
    std::vector<int> window = BigMapBGContainer::tileWindow(0, 640, 8);
    for (int x = 0; x >= -(4864 - 640); --x) {
        const std::vector<int> next = BigMapBGContainer::tileWindow(x, 640, 8);
        const bool widened = std::any_of(next.begin(), next.end(), [&](int t) {
            return std::find(window.begin(), window.end(), t) == window.end();
        });
        changes += widened ? 1 : 0;
        window = next;
        bg->setPositionX(static_cast<float>(x));
        ASSERT_LE(bg->getTileNode()->getChildrenCount(), 3u) << x;
    }
    EXPECT_EQ(6, changes);
    EXPECT_EQ(rebuilds + changes, bg->getRebuildCount());
}

TEST_F(WorldMapTest, MissingTileLeavesAGap)
{
    std::vector<std::string> files = {"bigmap/img_map_close_1.pvr.ccz", "bigmap/no_such_tile.pvr.ccz",
                                      "bigmap/img_map_close_3.pvr.ccz"};
    kavtest::LogCapture log;
    BigMapBGContainer* bg = BigMapBGContainer::create(files);
    bg->setPositionX(20);
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("[BigMapBGContainer::createBGSprite]cannot load bigmap/no_such_tile"));
    CCArray* tiles = bg->getTileNode()->getChildren();
    ASSERT_EQ(2u, tiles->count());
    EXPECT_FLOAT_EQ(0.0f, static_cast<CCNode*>(tiles->objectAtIndex(0))->getPositionX());
    EXPECT_FLOAT_EQ(1280.0f, static_cast<CCNode*>(tiles->objectAtIndex(1))->getPositionX());
}

// A new player: chapter 1 current and open, chapter 2 a greyed preview with its level, the rest
// hidden; the bounty chapter previews behind chapter 1.
TEST_F(WorldMapTest, NewPlayerSeesTheFirstChapterAndAPreview)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    ASSERT_EQ(1, FubenManager::instance()->getCurrentSectionId());
    MainComponent* map = showMap();
    UI_bigmap_mc_point_12* first = point(map, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(road(map, 1)->isVisible());
    EXPECT_TRUE(first->getMc_point_ed()->isVisible());
    EXPECT_TRUE(first->getMc_point_ing()->isVisible());
    EXPECT_NE(nullptr, first->getMc_point_ing()->getChildByTag(MainComponent::kFocusTag));
    EXPECT_EQ("第一章 洪荒初开", first->getTxt_sectionname()->getString());
    EXPECT_EQ(FubenManager::instance()->getSectionInfo(1), first->getUIData());
    EXPECT_FALSE(first->isTouchable());
    EXPECT_FALSE(first->getMc_discovery()->isVisible());
    EXPECT_EQ(kShaderEffectNone, markerEffect(first));

    UI_bigmap_mc_point_12* second = point(map, 2);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(road(map, 2)->isVisible());
    EXPECT_FALSE(second->getMc_point_ing()->isVisible());
    EXPECT_EQ(kShaderEffectGray, markerEffect(second));
    EXPECT_EQ("", second->getTxt_sectionname()->getString());
    EXPECT_TRUE(second->getTxt_levellimit()->isVisible());
    EXPECT_EQ("Lv10开放", second->getTxt_levellimit()->getString());

    for (int hidden : {3, 8, 10, 14, 16})
        EXPECT_FALSE(point(map, hidden)->isVisible()) << hidden;
    // The bounty chapter needs level 5: a preview with its name, its exploration element kept.
    UI_bigmap_mc_point_12* bounty = point(map, 15);
    EXPECT_TRUE(bounty->isVisible());
    EXPECT_EQ(kShaderEffectGray, markerEffect(bounty));
    EXPECT_EQ("悬赏任务", bounty->getTxt_sectionname()->getString());
    EXPECT_FALSE(bounty->getTxt_levellimit()->isVisible());
    EXPECT_TRUE(bounty->getMc_discovery()->isVisible());
    EXPECT_FALSE(bounty->getMc_discovery()->getMc_discoverytimer()->isVisible());
    // One screen wide at the start (chapter 1's map count).
    EXPECT_FLOAT_EQ(640.0f, map->getScrollView()->getContentSize().width);
}

// The map has more points and roads than the table has chapters: those no chapter names stay
// hidden, marker, plate and tap with them, also after a refresh that opens more chapters.
TEST_F(WorldMapTest, PointsAndRoadsNoChapterNamesStayHidden)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    MainComponent* map = showMap();
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        for (int unused : {0, 6, 7, 9, 13, 17, 52, 65})
            EXPECT_FALSE(point(map, unused)->isVisible()) << unused;
        for (int unused : {7, 13, 50})
            EXPECT_FALSE(road(map, unused)->isVisible()) << unused;
        EXPECT_TRUE(point(map, 1)->isVisible());
        EXPECT_TRUE(road(map, 1)->isVisible());
        setLevel(30);
        clearChapter(1);  // refreshes the live map
    }
    EXPECT_TRUE(point(map, 2)->isVisible());
}

// Chapter rows that name a point or a road the map lacks: one line each, the rest drawn.
TEST_F(WorldMapTest, RowsNamingMissingPointsOrRoadsAreLoggedAndSkipped)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    kavtest::LogCapture log;
    MainComponent* map = showMap();
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("chapter 9801 names no point mc_point_60"));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("chapter 9802 names no road mc_road_28"));
    EXPECT_TRUE(point(map, 20)->isVisible());
    EXPECT_EQ("无路之章", point(map, 20)->getTxt_sectionname()->getString());
    EXPECT_TRUE(point(map, 1)->isVisible());
    EXPECT_TRUE(point(map, 1)->getMc_point_ing()->isVisible());
}

TEST_F(WorldMapTest, ClearedChapterMovesTheFlagOnAndItsMarkerLosesItsFocus)
{
    setLevel(10);
    MainComponent* map = showMap();
    clearChapter(1);  // refreshes the live map
    ASSERT_EQ(2, FubenManager::instance()->getCurrentSectionId());
    UI_bigmap_mc_point_12* first = point(map, 1);
    EXPECT_TRUE(first->getMc_point_ed()->isVisible());
    EXPECT_FALSE(first->getMc_point_ing()->isVisible());
    EXPECT_EQ(kShaderEffectNone, markerEffect(point(map, 2)));
    EXPECT_TRUE(point(map, 2)->getMc_point_ing()->isVisible());
    EXPECT_EQ(kShaderEffectGray, markerEffect(point(map, 3)));
    EXPECT_EQ("", point(map, 3)->getTxt_sectionname()->getString());
    EXPECT_EQ("Lv14开放", point(map, 3)->getTxt_levellimit()->getString());
    EXPECT_TRUE(point(map, 8)->isVisible());   // the tower needs level 10 and nothing else
    EXPECT_FALSE(point(map, 15)->getTxt_levellimit()->isVisible());
    EXPECT_EQ(kShaderEffectNone, markerEffect(point(map, 15)));
    // Chapter 2 reached: two screens.
    EXPECT_FLOAT_EQ(1280.0f, map->getScrollView()->getContentSize().width);

    // The current chapter cleared while the level keeps it current: the focus goes.
    clearChapter(2);
    ASSERT_EQ(2, FubenManager::instance()->getCurrentSectionId());
    EXPECT_FALSE(point(map, 2)->getMc_point_ing()->isVisible());
    EXPECT_EQ(nullptr, point(map, 2)->getMc_point_ing()->getChildByTag(MainComponent::kFocusTag));
    EXPECT_TRUE(point(map, 2)->getMc_point_ed()->isVisible());
}

TEST_F(WorldMapTest, TouchOpensEachKindOfChapterAndSendsItsRequest)
{
    setLevel(30);
    clearChapter(1);
    MainComponent* map = showMap();
    FubenManager* campaign = FubenManager::instance();

    tapChapter(map, 1);
    EXPECT_TRUE(shown("ui_fuben_normal"));
    EXPECT_EQ(campaign->getSectionInfo(1), campaign->_curSectionInfo);
    EXPECT_TRUE(net->sent.empty());

    tapChapter(map, 8);
    EXPECT_TRUE(shown("ui_tower"));
    EXPECT_EQ("ui_tower", ui()->getCurrentComponentName());

    tapChapter(map, 14);  // sunshine
    Cmd::stReqOpenSunShine sunshine = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(sunshine), net->sent.back());
    EXPECT_EQ(8u, net->sent.back().size());

    tapChapter(map, 10);  // rune tower, normal
    Cmd::stReqNewFubenInfo tower = Cmd::makeCmd<Cmd::stReqNewFubenInfo>();
    ASSERT_EQ(2u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(tower), net->sent.back());
    EXPECT_EQ(7u, net->sent.back().size());
    EXPECT_TRUE(shown("ui_newTower"));
    EXPECT_EQ(campaign->getSectionInfo(91), campaign->_curSectionInfo);

    tapChapter(map, 15);  // bounty tasks: the screen first, then the request
    EXPECT_TRUE(shown("ui_task"));
    ASSERT_EQ(3u, net->sent.size());
    EXPECT_EQ((maintest::Bytes{0xc6, 0x27, 0, 0, 0, 0}), net->sent.back());

    tapChapter(map, 16);  // world boss: a protobuf message in 10001
    ASSERT_EQ(4u, net->sent.size());
    const maintest::Bytes& boss = net->sent.back();
    EXPECT_EQ(10001, boss[0] | (boss[1] << 8));
    EXPECT_EQ("boss.ReqWorldBossInfo", std::string(reinterpret_cast<const char*>(boss.data()) + 6));
    EXPECT_EQ(43u, boss.size());

    // Elements other than the three chapter names do nothing.
    tapElement(map, point(map, 1)->getTxt_sectionname());
    tapElement(map, point(map, 1));
    EXPECT_EQ(4u, net->sent.size());
}

TEST_F(WorldMapTest, LockedChaptersAnswerWithTheirReminders)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    MainComponent* map = showMap();
    tapChapter(map, 2);  // chapter 1 not cleared
    EXPECT_EQ(1, toastCount());
    EXPECT_EQ("请先通关前置关卡", lastToast());
    clearChapter(1);
    tapChapter(map, 2);  // cleared, but chapter 2 needs level 10
    EXPECT_EQ(2, toastCount());
    EXPECT_EQ("等级不足,无法进入该章节", lastToast());
    EXPECT_FALSE(shown("ui_fuben_normal"));
    EXPECT_EQ(nullptr, FubenManager::instance()->_curSectionInfo);
}

TEST_F(WorldMapTest, AnyScrollDuringTheTouchCancelsTheTap)
{
    setLevel(10);
    clearChapter(1);
    MainComponent* map = showMap();
    CCTouch touch;
    map->onTouchBeginCompoment(&touch, nullptr);
    map->getScrollView()->setContentOffset(CCPoint(-1, 0));
    map->onTouchEndCompoment(point(map, 1)->getMc_point_ed(), &touch, nullptr);
    EXPECT_FALSE(shown("ui_fuben_normal"));
    // A still tap at the new offset opens it.
    tapChapter(map, 1);
    EXPECT_TRUE(shown("ui_fuben_normal"));
}

TEST_F(WorldMapTest, ARealTapOnAPointGoesThroughTheScreenLayerAndTheScrollView)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    MainComponent* map = showMap();
    INS_UIContainer* marker = point(map, 1)->getMc_point_ed();
    const CCPoint centre = marker->convertToWorldSpace(CCPoint(36, 36));
    scene->tap(centre.x, centre.y);
    EXPECT_TRUE(shown("ui_fuben_normal"));
}

// As the game shows the map: the player bar (z 0) and the button bar (z 99) lie over it, and a
// tap on the map where neither has an element reaches the map.
TEST_F(WorldMapTest, ARealTapReachesTheMapBetweenThePlayerBarAndTheButtonBar)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    MainComponent* map = showMap();
    ui()->show("ui_playerInfo", 0, nullptr, true);
    ui()->show("ui_mainbutton", 99, nullptr, true);
    INS_UIContainer* marker = point(map, 1)->getMc_point_ed();
    const CCPoint centre = marker->convertToWorldSpace(CCPoint(36, 36));
    ASSERT_GT(centre.y, 200);
    ASSERT_LT(centre.y, 800);
    scene->tap(centre.x, centre.y);
    EXPECT_TRUE(shown("ui_fuben_normal"));
}

TEST_F(WorldMapTest, TheStarButtonOverTheMapTakesOnlyItsOwnTaps)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    MainComponent* map = showMap();
    StarGiftButtonComponent* star = screen<StarGiftButtonComponent>("ui_stargift_button");
    ASSERT_NE(nullptr, star);
    ASSERT_TRUE(shown("ui_stargift_button"));
    // The button's root is as large as the button, not the screen.
    const CCSize size = star->getLayout()->getContentSize();
    EXPECT_LE(size.width, 320);
    EXPECT_LE(size.height, 100);
    // A chapter beside it gets its tap; the button its own.
    const CCPoint centre = point(map, 1)->getMc_point_ed()->convertToWorldSpace(CCPoint(36, 36));
    scene->tap(centre.x, centre.y);
    EXPECT_TRUE(shown("ui_fuben_normal"));
    EXPECT_FALSE(shown("ui_stargift"));
    ui()->hide("ui_fuben_normal");
    CCNode* button = star->getLayout()->getMc_star();
    const CCPoint middle = button->convertToWorldSpace(CCPoint(button->getContentSize().width / 2,
                                                               button->getContentSize().height / 2));
    scene->tap(middle.x, middle.y);
    EXPECT_TRUE(shown("ui_stargift"));
}

// A reachable gift's glow rings the gift and leaves the count and the bar readable.
TEST_F(WorldMapTest, TheStarButtonsGlowCoversNeitherItsCountNorItsBar)
{
    setLevel(5);
    FubenManager::instance()->calSectionStatus();
    showMap();
    clearChapter(1);  // enough stars for the first gift
    StarGiftButtonComponent* star = screen<StarGiftButtonComponent>("ui_stargift_button");
    ASSERT_NE(nullptr, star);
    ASSERT_NE(nullptr, star->getGlow());
    auto worldBox = [](CCNode* node, const CCRect& local) {
        const CCPoint origin = node->convertToWorldSpace(local.origin);
        return CCRect(origin.x, origin.y, local.size.width, local.size.height);
    };
    const CCRect glow = worldBox(star->getLayout(), star->getGlow()->getBound());
    ASSERT_GT(glow.size.width, 0);
    UI_stargift_button_mc_star* button = star->getLayout()->getMc_star();
    CCNode* count = button->getTxt_starnum();
    CCNode* bar = button->getMc_starbar_bar();
    for (CCNode* clear : {count, bar}) {
        const CCSize size = clear->getContentSize();
        const CCRect box = worldBox(clear, CCRect(0, 0, size.width, size.height));
        EXPECT_FALSE(glow.intersectsRect(box)) << (clear == count ? "count" : "bar") << " at " << box.origin.x
                                               << "," << box.origin.y << ", glow at " << glow.origin.x << ","
                                               << glow.origin.y;
    }
}

TEST_F(WorldMapTest, AnEndedExplorationAsksForItsRewardWithTheSound)
{
    setLevel(10);
    clearChapter(1);
    MainComponent* map = showMap();
    SectionInfo* first = FubenManager::instance()->getSectionInfo(1);
    std::vector<std::string> sounds;
    BGMManager::setEffectListener([&](const std::string& path) { sounds.push_back(path); });
    first->discoveryOpenTime = static_cast<int32_t>(now - 100);  // running: 1800 s at state 0
    tapChapter(map, 1);
    EXPECT_TRUE(shown("ui_fuben_normal"));
    EXPECT_TRUE(net->sent.empty());

    ui()->hide("ui_fuben_normal");
    first->discoveryOpenTime = static_cast<int32_t>(now - 1800);  // over
    tapChapter(map, 1);
    EXPECT_FALSE(shown("ui_fuben_normal"));
    Cmd::stReqDiscoveryReward reward = Cmd::makeCmd<Cmd::stReqDiscoveryReward>();
    reward.sectionid = 1;
    reward.fubenid = 2001;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(reward), net->sent[0]);
    EXPECT_EQ(14u, net->sent[0].size());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_reward.mp3"}, sounds);

    // Sound off: the request, no sound.
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    tapChapter(map, 1);
    EXPECT_EQ(2u, net->sent.size());
    EXPECT_EQ(1u, sounds.size());
    BGMManager::setEffectListener(nullptr);
}

TEST_F(WorldMapTest, ExplorationBubblesSwitchKinds)
{
    setLevel(10);
    clearChapter(1);
    MainComponent* map = showMap();
    SectionInfo* first = FubenManager::instance()->getSectionInfo(1);
    UI_bigmap_mc_discovery_41* discovery = point(map, 1)->getMc_discovery();

    // The countdown of a running exploration makes the exploring bubble, on the anchor.
    first->discoveryOpenTime = static_cast<int32_t>(now - 100);
    FubenManager::instance()->SectionListTimeCounter();
    ASSERT_EQ(1u, map->getDiscoveryAnimations().count(1));
    const stDiscoveryInfo running = map->getDiscoveryAnimations().at(1);
    EXPECT_EQ(1, running.kind);
    ASSERT_NE(nullptr, running.discoveryAnimation);
    EXPECT_EQ(nullptr, running.goldAnimation);
    EXPECT_TRUE(running.discoveryAnimation->isPlaying());
    EXPECT_EQ(static_cast<CCNode*>(discovery), running.discoveryAnimation->getParent());
    const CCPoint anchor = discovery->getChildContainerByName("mc_gravityPoint")->getPosition();
    const CCPoint own = running.discoveryAnimation->getPointByName("mc_gravityPoint");
    EXPECT_FLOAT_EQ(anchor.x - own.x, running.discoveryAnimation->getPositionX());
    EXPECT_TRUE(discovery->getMc_discoverytimer()->isVisible());
    EXPECT_EQ(std::string("28分钟"), discovery->getMc_discoverytimer()->getTxt_timer()->getString());
    // The next tick keeps the same bubble.
    FubenManager::instance()->SectionListTimeCounter();
    EXPECT_EQ(running.discoveryAnimation, map->getDiscoveryAnimations().at(1).discoveryAnimation);

    // Over: the reward bubble replaces it; the first stays, stopped and hidden.
    now += 1800;
    FubenManager::instance()->SectionListTimeCounter();
    const stDiscoveryInfo ready = map->getDiscoveryAnimations().at(1);
    EXPECT_EQ(2, ready.kind);
    ASSERT_NE(nullptr, ready.goldAnimation);
    EXPECT_EQ(nullptr, ready.discoveryAnimation);
    EXPECT_FALSE(running.discoveryAnimation->isPlaying());
    EXPECT_FALSE(running.discoveryAnimation->isVisible());
    EXPECT_EQ(static_cast<CCNode*>(discovery), running.discoveryAnimation->getParent());
    EXPECT_FALSE(discovery->getMc_discoverytimer()->isVisible());

    // Back to exploring: a new exploring bubble.
    map->playDiscoveryAnimation(first, discovery, 1);
    const stDiscoveryInfo again = map->getDiscoveryAnimations().at(1);
    EXPECT_EQ(1, again.kind);
    EXPECT_NE(running.discoveryAnimation, again.discoveryAnimation);
    EXPECT_FALSE(ready.goldAnimation->isPlaying());

    // A discovery element without its anchor gets no bubble and no entry.
    SectionInfo* second = FubenManager::instance()->getSectionInfo(2);
    INS_UIContainer* bare = INS_UIContainer::create();
    map->playDiscoveryAnimation(second, bare, 2);
    EXPECT_EQ(0u, map->getDiscoveryAnimations().count(2));
}

TEST_F(WorldMapTest, TouchingAReadyBubbleAsksForTheReward)
{
    setLevel(10);
    clearChapter(1);
    MainComponent* map = showMap();
    SectionInfo* first = FubenManager::instance()->getSectionInfo(1);
    first->discoveryOpenTime = static_cast<int32_t>(now - 4000);
    FubenManager::instance()->SectionListTimeCounter();
    INS_Animation* gold = map->getDiscoveryAnimations().at(1).goldAnimation;
    ASSERT_NE(nullptr, gold);
    const CCRect bound = gold->getBound();
    const CCPoint inside =
        gold->getParent()->convertToWorldSpace(CCPoint(bound.getMidX(), bound.getMidY()));
    CCTouch touch;
    touch.setTouchInfo(1, inside.x, CCDirector::sharedDirector()->getWinSize().height - inside.y);
    map->onTouchEndCompoment(&touch, nullptr);
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(10096, net->sent[0][0] | (net->sent[0][1] << 8));
    // Far from it: nothing.
    touch.setTouchInfo(1, 1, 1);
    map->onTouchEndCompoment(&touch, nullptr);
    EXPECT_EQ(1u, net->sent.size());
}

TEST_F(WorldMapTest, FinishedTaskBubbleOnTheBountyChapter)
{
    setLevel(10);
    MainComponent* map = showMap();
    map->playCommTaskFinishedAnimation();
    EXPECT_EQ(nullptr, map->getTaskAnimation());  // no finished task
    msg::user_task_info_list list;
    msg::user_task_info* task = list.add_tasklist();
    task->set_type(1);
    task->set_finished(1);
    TaskManager::instance()->setTaskInfo(list);
    map->playCommTaskFinishedAnimation();
    EXPECT_EQ(nullptr, map->getTaskAnimation());  // its prerequisite, chapter 1, not cleared
    clearChapter(1);
    map->delayPlayCommTaskAnimation();
    EXPECT_EQ(nullptr, map->getTaskAnimation());
    scene->step(130);  // 2 s later
    INS_Animation* bubble = map->getTaskAnimation();
    ASSERT_NE(nullptr, bubble);
    EXPECT_TRUE(bubble->isPlaying());
    UI_bigmap_mc_discovery_41* discovery = point(map, 15)->getMc_discovery();
    EXPECT_EQ(static_cast<CCNode*>(discovery), bubble->getParent());
    EXPECT_TRUE(discovery->isVisible());
    EXPECT_FALSE(discovery->getMc_discoverytimer()->isVisible());
    map->playTaskFinishedAnimation();
    EXPECT_EQ(bubble, map->getTaskAnimation());  // still playing: kept

    TaskManager::instance()->setTaskInfo(msg::user_task_info_list());
    map->playCommTaskFinishedAnimation();
    EXPECT_FALSE(bubble->isPlaying());
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(WorldMapTest, EffectNodesOnTheMap)
{
    setLevel(10);
    clearChapter(1);
    MainComponent* map = showMap();
    UI_bigmap* layout = static_cast<UI_bigmap*>(map->getSectionUI());
    EXPECT_EQ(1u, layout->getMc_gravityPoint_snow()->getChildrenCount() - 1);  // its colour image and the snow
    FubenManager::instance()->getSectionInfo(1)->discoveryOpenTime = static_cast<int32_t>(now);
    const unsigned before = point(map, 1)->getChildrenCount();
    map->addDiscoverAnimate();
    map->addDiscoverAnimate();
    EXPECT_EQ(before + 2, point(map, 1)->getChildrenCount());  // each call adds a flag
}

} // namespace
