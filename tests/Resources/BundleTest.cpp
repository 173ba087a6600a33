// The sample bundle holds what the battle and the screens ask for: a figure file for every
// hero and monster of the sample tables with every part the battle plays, the scene and
// interface effects, the treasure-map action animation, and effect files that build.
#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "CCEGLView.h"
#include "INS_ActionAnimation.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_TimerManager.h"
#include "gl_test_frame.h"
#include "log_capture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace zuz1000;

namespace
{

const int kW = 240;
const int kH = 160;

// Made before any texture is loaded, so that every texture of the program lives in it.
CCEGLView* bundleView()
{
    // Created on the first call only; each later call returns the same pointer, which is null when
    // no GL ES 2 context can be made. The drawn tests skip on null, and the others call it only so
    // that the view exists first.
    static CCEGLView* v = CCEGLView::create(kW, kH, "bundle test");
    return v;
}

// Appends the folder to the source tree's Resources path. Callers that add a file name pass the
// folder with its trailing slash, e.g. bundle("sceneAssets/") + "img_move" + ".rgba.jpg".
std::string bundle(const std::string& folder)
{
    return std::string(KAV_SOURCE_DIR) + "/Resources/" + folder;
}

// Returns the names strictly longer than the suffix that end with it, so a bare ".json" is left
// out. Directories are not filtered, the order is readdir's (unsorted), and a folder that cannot
// be opened gives an empty list.
std::vector<std::string> filesIn(const std::string& dir, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* e = readdir(d))
        {
            std::string name = e->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

// The numbers in one column (1-based) of a sample table.
std::set<std::string> tableColumn(const std::string& table, int column)
{
    // A table that cannot be opened yields no lines, so the set comes back empty and the callers'
    // size assertions catch it.
    std::ifstream in(std::string(KAV_SOURCE_DIR) + "/tools/packbuilder/tables/" + table);
    std::set<std::string> values;
    std::string line;
    for (int row = 0; std::getline(in, line); ++row)
    {
        // The first three lines are the table's header lines and hold no data.
        if (row < 3)
            continue;
        std::stringstream cells(line);
        std::string cell;
        // Cells are counted from 1, so column 35 is the 35th tab-separated cell. Empty cells and
        // "0" are dropped, and the set removes repeats, so ids shared by several rows count once.
        for (int c = 1; std::getline(cells, cell, '\t'); ++c)
            if (c == column && !cell.empty() && cell != "0")
                values.insert(cell);
    }
    return values;
}

// Target for the treasure-map callbacks: it records the current frame each time the frame handler
// fires and counts the end calls. It derives from CCObject so it can take a callfuncO_selector.
class Calls : public CCObject
{
public:
    std::vector<int> frames;
    int ends = 0;
    // The sender is taken to be the playing INS_ActionAnimation, and its frame is read at the
    // moment of the call.
    void onFrame(CCObject* sender) { frames.push_back(static_cast<INS_ActionAnimation*>(sender)->getCurrentFrame()); }
    void onEnd(CCObject*) { ++ends; }
};

class BundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bundleView();
        // As the client runs: names in the files are relative to the bundle.
        CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(std::string(KAV_SOURCE_DIR) + "/Resources");
        // Objects autoreleased during the test are drained when TearDown pops this pool.
        CCPoolManager::sharedPoolManager()->push();
        INS_TimerManager::initTimer(60);
    }
    void TearDown() override
    {
        INS_TimerManager::removeTimers(1);
        // Every file passed to load is dropped from the shared asset cache, so the next test reads
        // it from disk again instead of reusing cached assets.
        for (const std::string& f : loaded)
            INS_AnimationAssetsCache::sharedDirector()->removeAssets(f);
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The name is recorded before loading, so a file whose load fails is still removed in
    // TearDown.
    INS_AnimationAssetsMap* load(const std::string& folder, const std::string& file)
    {
        loaded.push_back(file);
        return INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap(bundle(folder), file);
    }
    // The ASSERTs here return only from this helper; the calling loop goes on to the next part.
    // Animation type 0 is checked for a sprite frame, any other type for an animation node.
    static void expectPlayable(INS_AnimationAssets* a, const std::string& what)
    {
        ASSERT_NE(nullptr, a) << what;
        ASSERT_GT(a->getTotalFrame(), 0) << what;
        if (a->getAnimType() == 0) {
            EXPECT_NE(nullptr, a->getSpriteFrameAt(0)) << what;
        } else {
            EXPECT_NE(nullptr, a->getAnimNodeAt(0)) << what;
        }
        EXPECT_NE(nullptr, INS_Animation::createWithAssets(a)) << what;
    }
    std::vector<std::string> loaded;
};

TEST_F(BundleTest, EveryFigureOfTheTablesHasEveryPart)
{
    std::set<std::string> ids = tableColumn("heroInfo.txt", 35);
    std::set<std::string> monsters = tableColumn("monsterInfo.txt", 9);
    // Heroes and monsters are merged into one id set, so a figure used by both tables is loaded
    // once.
    ids.insert(monsters.begin(), monsters.end());
    ASSERT_GE(ids.size(), 6u);
    const char* parts[] = {"stand_b", "stand_t", "move_b", "move_br", "move_t", "attack_b", "attack_t",
                           "skill_b", "skill_t", "skill2_b", "skill2_t", "bullet", "explode", "skill_bullet",
                           "skill2_bullet", "skill_explode"};
    int bones = 0;
    for (const std::string& id : ids)
    {
        const std::string file = "warrior_" + id + ".xml";
        INS_AnimationAssetsMap* map = load("warriors", file);
        ASSERT_TRUE(map->isLoaded()) << file;
        for (const char* part : parts)
            expectPlayable(map->getAssets(part), file + " " + part);
        for (const char* part : {"attack_b", "attack_t", "skill_t", "skill2_t"})
            EXPECT_GT(map->getAssets(part)->getFrameIndexByName("frame_attack"), 0) << file << " " << part;
        INS_AnimationAssets* stand = map->getAssets("stand_b");
        const CCPoint feet = stand->getPointByName("mc_gravityPoint", 0);
        // In the asset's own points the feet lie below 80% of the height and the head above 20%,
        // so y grows downward here. That is the opposite of the player's points compared in
        // FiguresStandUpright.
        EXPECT_GT(feet.y, stand->getHeight() * 0.8f) << file;
        EXPECT_LT(stand->getPointByName("mc_headPoint", 0).y, stand->getHeight() * 0.2f) << file;
        // Counts the figures whose standing part is animation type 1.
        bones += stand->getAnimType() == 1;
    }
    EXPECT_GE(bones, 1);  // the bosses are bone animations
    // The heroes an opponent sends down the monster road walk as monster_<id>.
    for (const std::string& id : tableColumn("heroInfo.txt", 36))
    {
        const std::string file = "monster_" + id + ".xml";
        INS_AnimationAssetsMap* map = load("warriors", file);
        ASSERT_TRUE(map->isLoaded()) << file;
        for (const char* part : {"move_b", "move_br", "move_t", "stand_b"})
            expectPlayable(map->getAssets(part), file + " " + part);
    }
}

// What the battle shows and plays besides its figures: the drop, move and range images as
// colour and alpha pairs, the collected drop's effect file, the big-skill banner's pictures,
// and a sound for every sound row the sample skills name.
TEST_F(BundleTest, TheBattlesImagesAndSkillSounds)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    for (const char* image : {"img_drop_gold", "img_drop_item", "img_move", "img_move2", "img_attackrange",
                              "img_battle_roadpoint"})
    {
        // Each image comes as a colour jpg and an alpha jpg, so a missing half fails on its own.
        for (const char* half : {".rgba.jpg", ".alpha.jpg"})
            EXPECT_TRUE(files->isFileExist(bundle("sceneAssets/") + image + half)) << image << half;
    }
    EXPECT_TRUE(files->isFileExist(bundle("ccb/wujiaoxing_tails.ccbi")));
    EXPECT_TRUE(files->isFileExist(bundle("sound/attack_firebolt.mp3")));
    // The big-skill banner: each skill's title picture and each hero's portrait.
    std::set<std::string> banners = tableColumn("skillData.txt", 3);
    // Portrait ids get the "hero_" prefix and share the set with the skill titles, so each name is
    // checked once as a .pvr.ccz.
    for (const std::string& portrait : tableColumn("heroInfo.txt", 37))
        banners.insert("hero_" + portrait);
    ASSERT_GE(banners.size(), 8u);
    for (const std::string& banner : banners)
        EXPECT_TRUE(files->isFileExist(bundle("skilleffect/") + banner + ".pvr.ccz")) << banner;
    std::set<std::string> rows = tableColumn("skillData.txt", 4);
    const std::set<std::string> voices = tableColumn("skillData.txt", 5);
    // Sound row ids come from both skill columns, 4 and 5, merged without repeats.
    rows.insert(voices.begin(), voices.end());
    ASSERT_GE(rows.size(), 5u);
    std::map<std::string, std::string> names;
    std::ifstream in(std::string(KAV_SOURCE_DIR) + "/tools/packbuilder/tables/sound.txt");
    std::string line;
    for (int row = 0; std::getline(in, line); ++row)
    {
        std::stringstream cells(line);
        std::string id, spare, file;
        // A sound row gives its id in the first cell and its file name in the third, and the
        // second cell is skipped. Header lines and rows with fewer than three cells are ignored.
        if (row >= 3 && std::getline(cells, id, '\t') && std::getline(cells, spare, '\t') && std::getline(cells, file, '\t'))
            names[id] = file;
    }
    for (const std::string& row : rows)
    {
        // Stops the test at the first skill sound row that sound.txt does not define.
        ASSERT_EQ(1u, names.count(row)) << "sound row " << row;
        EXPECT_TRUE(files->isFileExist(bundle("sound/") + names[row])) << names[row];
    }
}

TEST_F(BundleTest, SceneAndInterfaceEffects)
{
    struct Effect
    {
        const char* folder;
        const char* file;
        const char* name;
    };
    // One file may appear twice for two names, as mapGridPoint.xml does; load records it twice, so
    // TearDown removes it twice.
    const Effect effects[] = {
        {"sceneObject", "monster_die.xml", "monster_die"},
        {"sceneObject", "boss_die.xml", "boss_die"},
        {"sceneObject", "mapGridPoint.xml", "monsterStartPoint"},
        {"sceneObject", "mapGridPoint.xml", "monsterEndPoint"},
        {"sceneObject", "comic_skillcharge_effect.xml", "comic_skillcharge_effect"},
        {"sceneObject", "comic_skillannounce.xml", "comic_skillannounce"},
        {"sceneObject", "comic_starbackgrand.xml", "comic_starbackgrand"},
        {"sceneObject", "comic_handeffect.xml", "hand"},
        {"sceneObject", "comic_arroweffect.xml", "comic_arroweffect"},
        {"sceneObject", "comic_loading.xml", "skill_t"},
        {"sceneObject", "warrior_stand.xml", "stand_b"},
        {"sceneObject", "comic_pop_gold.xml", "comic_pop_gold"},
        {"sceneObject", "comic_pop_discovery.xml", "comic_pop_discovery"},
        {"sceneObject", "comic_pop_task.xml", "comic_pop_task"},
        {"animiAssets", "battlePreloadAnim.xml", "mc_anim"},
    };
    for (const Effect& e : effects)
        expectPlayable(load(e.folder, e.file)->getAssets(e.name), std::string(e.file) + " " + e.name);
}

TEST_F(BundleTest, TreasureMapPlaysOnceWithItsFrame16Listener)
{
    INS_ActionAnimation* treasure = INS_ActionAnimation::createWithAssetsUrl(bundle("animiAssets"), "treasureMap.xml");
    // More than 16 frames are needed so that frame 16 exists for the listener.
    ASSERT_GT(treasure->getTotalFrames(), 16);
    ASSERT_NE(nullptr, treasure->getAssets()->getFrame(16));
    EXPECT_NE(nullptr, treasure->getAssets()->getSpriteFrame("map"));
    Calls calls;
    treasure->addEnterFrameHandle(16, &calls, callfuncO_selector(Calls::onFrame));
    treasure->setPlayEndHandler(&calls, callfuncO_selector(Calls::onEnd));
    treasure->setLoop(1);
    treasure->play();
    // Runs five ticks plus three times the frame count, well past one pass. A second pass would
    // therefore show as a second 16 in frames or a second end call.
    for (int i = 0; i < 5 + 3 * treasure->getTotalFrames(); ++i)
        INS_TimerManager::getInstance()->update();
    EXPECT_EQ(std::vector<int>{16}, calls.frames);
    EXPECT_EQ(1, calls.ends);
}

// Every effect file of the bundle whose root is an effect node builds as that class, with
// every image it names and no property its loaders do not know.
TEST_F(BundleTest, EffectFilesBuild)
{
    // Captures the log before init, so any line logged while building, init included, fails the
    // test at the end.
    kavtest::LogCapture log;
    AnimateActionManager::instance()->init();
    const std::string sources = std::string(KAV_SOURCE_DIR) + "/tools/ccbwriter/effects/";
    int checked = 0;
    for (const std::string& name : filesIn(sources, ".json"))
    {
        std::ifstream in(sources + name);
        // Parsing with exceptions off and comments allowed: a broken file gives a discarded value
        // instead of throwing.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << name;
        const std::string cls = doc["root"]["class"];
        // Only classes the manager has a loader for are built here.
        if (!AnimateActionManager::instance()->hasLoader(cls))
            continue;  // engine classes only (read by the scripts)
        // Strips ".json" (five characters), so "BOSSbaozha.json" maps to bundle("ccb/") +
        // "BOSSbaozha.ccbi".
        const std::string file = bundle("ccb/") + name.substr(0, name.size() - 5) + ".ccbi";
        cocos2d::extension::CCBAnimationManager* timeline = nullptr;
        AnimateNode* node = AnimateActionManager::instance()->createAniNode(file.c_str(), cls.c_str(), timeline);
        ASSERT_NE(nullptr, node) << file;
        EXPECT_EQ(cls, node->getTypeName());
        EXPECT_NE(nullptr, timeline);
        ++checked;
    }
    // Guards against an empty or unreadable effects folder passing with nothing checked.
    EXPECT_GE(checked, 10);
    // Every captured log line, of any kind, counts as a failure.
    for (const std::string& line : kavtest::LogCapture::lines())
        ADD_FAILURE() << line;
}

// Drawn: heads above bodies, for a frame figure and for a bone figure.
TEST_F(BundleTest, FiguresStandUpright)
{
    if (!bundleView())
        GTEST_SKIP() << "no GL ES 2 context";
    kavtest::resetGLFrame(kW, kH);
    struct Figure
    {
        const char* file;
        float x;
        ccColor3B body;
    };
    // Figures are placed at x 60 and x 170 on a baseline of y 80, each with the body colour its
    // standing frame is drawn in.
    const Figure figures[] = {{"warrior_10001.xml", 60, ccc3(0x3C, 0x78, 0xD8)},
                              {"warrior_5002.xml", 170, ccc3(0x8E, 0x3C, 0xC8)}};
    CCNode* root = CCNode::create();
    std::vector<INS_Animation*> players;
    for (const Figure& f : figures)
    {
        INS_Animation* player = INS_Animation::createWithAssets(load("warriors", f.file)->getAssets("stand_b"));
        ASSERT_NE(nullptr, player);
        player->setPosition(CCPoint(f.x, 80));
        root->addChild(player);
        players.push_back(player);
    }
    root->visit();
    std::vector<unsigned char> frame;
    kavtest::grabFrame(bundleView(), frame, kW, kH);
    // Flips the row, so y counts from the bottom as in design coordinates: y = 0 reads the last
    // row of the grabbed frame.
    auto at = [&](int x, int y) { return &frame[((size_t)(kH - 1 - y) * kW + x) * 4]; };
    for (size_t i = 0; i < players.size(); ++i)
    {
        const Figure& f = figures[i];
        INS_Animation* p = players[i];
        const CCPoint head = p->getPointByName("mc_headPoint");
        const CCPoint feet = p->getPointByName("mc_gravityPoint");
        ASSERT_GT(head.y, feet.y) << f.file;
        // Halfway up the figure is its body, drawn in the figure's colour (left of its caption);
        // the head, above it, is lighter.
        const int x = (int)(f.x + head.x);
        // Halfway between head and feet in view coordinates, e.g. head.y 60 and feet.y 0 give 80 +
        // 30 = 110.
        const int bodyY = (int)(80 + (head.y + feet.y) / 2);
        // The body is sampled 15% of the figure's content width left of the head's column.
        const unsigned char* body = at(x - (int)(p->getContentSize().width * 0.15f), bodyY);
        EXPECT_NEAR(f.body.r, body[0], 12) << f.file;
        EXPECT_NEAR(f.body.g, body[1], 12) << f.file;
        EXPECT_NEAR(f.body.b, body[2], 12) << f.file;
        // The head is sampled 12% of the head-to-feet span below the head point.
        const unsigned char* top = at(x, (int)(80 + head.y - (head.y - feet.y) * 0.12f));
        EXPECT_GT(top[0] + top[1] + top[2], body[0] + body[1] + body[2]) << f.file;
    }
    EXPECT_TRUE(kavtest::saveFrame(frame, kW, kH, "bundle_figures.png"));
}

// Drawn: the boss explosion a third of a second in (its flash gone, its glow and sparks
// lit), and the quality circle under a hero.
TEST_F(BundleTest, EffectsDraw)
{
    if (!bundleView())
        GTEST_SKIP() << "no GL ES 2 context";
    AnimateActionManager::instance()->init();
    CCNode* stage = CCNode::create();
    // Retained so the stage outlives the pool pop; the release at the end balances this.
    stage->retain();
    BOSSBaoZha* boom = AnimateActionManager::instance()->createAniNode<BOSSBaoZha>("ccb/BOSSbaozha.ccbi");
    SoulLevelUp* circle = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/dituqizhi_a2.ccbi");
    ASSERT_NE(nullptr, boom);
    ASSERT_NE(nullptr, circle);
    boom->setPosition(CCPoint(60, 80));
    circle->setPosition(CCPoint(180, 60));
    stage->addChild(boom);
    stage->addChild(circle);
    // Entering the stage lets the effect nodes start their timelines on the director's scheduler.
    stage->onEnter();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->update(0);
    // A zero-length first step, then twenty steps of 1/60 s, reach the third of a second named
    // above.
    for (int i = 0; i < 20; ++i)
        scheduler->update(1.0f / 60);
    kavtest::resetGLFrame(kW, kH);
    stage->visit();
    std::vector<unsigned char> frame;
    kavtest::grabFrame(bundleView(), frame, kW, kH);
    // Counts the pixels in [x0, x1) × [y0, y1) whose red, green and blue add up to more than 150.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const unsigned char* p = &frame[((size_t)(kH - 1 - y) * kW + x) * 4];
                n += p[0] + p[1] + p[2] > 150;
            }
        return n;
    };
    // An 80 x 80 box centred on the explosion at (60, 80) must have more than 400 lit pixels.
    EXPECT_GT(lit(20, 40, 100, 120), 400);
    // A 60 x 20 strip centred on the circle at (180, 60).
    EXPECT_GT(lit(150, 50, 210, 70), 100);
    EXPECT_LT(lit(220, 140, 240, 160), 10);  // far from both, nothing
    EXPECT_TRUE(kavtest::saveFrame(frame, kW, kH, "bundle_effects.png"));
    // Exits before cleanup and release, the reverse of the onEnter above.
    stage->onExit();
    stage->cleanup();
    stage->release();
}

}
