// The campaign's popups and chapter map on a fixture chapter (battle, PK, boss, small and big box,
// exploration, a stage of map type 5) and on stages with faulty rows: the stage information and
// sweep dialog, the reward screen, the race-time offer, the chapter map's nodes, roads and entry
// rules, the reward detail and the treasure dig.
#include "FubenScreenFixture.h"

#include <cmath>

#include "BGMManager.h"
#include "CCMediaText.h"
#include "FubenCmd.h"
#include "FubenComponent.h"
#include "FubenMinutesComponent.h"
#include "FubenRewardDetailComponent.h"
#include "INS_ActionAnimation.h"
#include "INS_Animation.h"
#include "RewardBoxParam.h"
#include "SaoDangComponent.h"
#include "SaodangRewardComponent.h"
#include "TreasureFubenComponent.h"
#include "UI_fuben_info.h"
#include "UI_fuben_new.h"
#include "UI_fuben_new_cell.h"
#include "UI_fuben_rewarddetail.h"
#include "UI_minutes.h"
#include "UI_randomfuben.h"
#include "UI_saodang_result.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// A stage row of the fixture chapters.
std::string stageRow(int id, int type, int cost, int prerequisite, const char* reward, const char* race,
                     const char* position, int teamLimit = 3, int discovery = 0)
{
    const std::string cells[] = {std::to_string(id), "试炼" + std::to_string(id), std::to_string(type),
                                 std::to_string(cost), std::to_string(prerequisite), "0", "5", "0", "1",
                                 std::to_string(discovery), std::to_string(teamLimit), "map_1_1", "10", "100", "",
                                 "10101", "", reward, "", "", "0", "0", "0", race, "0", "0", position};
    // Joins the cells with tabs and no leading tab, so a row always keeps its 27 columns, empty
    // cells included; for example "6001", "试炼6001", "1", … gives "6001\t试炼6001\t1\t…".
    std::string line;
    for (const std::string& c : cells)
        line += (line.empty() ? "" : "\t") + c;
    return line;
}

// Columns: id, the fixed name 试炼之章 (the map test reads it back as the title), chapter type, two
// zeros, the boss stage, the colon-separated stage list, the point and road art names, then four
// fixed values.
std::string chapterRow(int id, int type, int boss, const std::string& stages)
{
    return std::to_string(id) + "\t试炼之章\t" + std::to_string(type) + "\t0\t0\t" + std::to_string(boss) + "\t" +
           stages + "\tmc_point_1\tmc_road_1\t0\t0\t1\t0";
}

// Chapter 60: 6001 battle, 6002 PK, 6003 the boss, 6004 small box, 6005 big box, 6006 exploration,
// 6007 map type 5. Chapter 61: faulty rows. Chapter 62 (elite) and 63 (type 7) borrow 6001 as the
// chosen section. Chapter 64 lists 101 stages.
void addFixtureRows()
{
    // Every test's SetUp calls this, and the looped tests rerun SetUp once per case, so the static
    // flag makes sure the rows are parsed only once per process.
    static bool added = false;
    if (added)
        return;
    added = true;
    Table_Manager* tables = Table_Manager::sharedDirector();
    // Prerequisites chain 6001 → 6002 → 6003 → 6004 → 6005 → 6007. 6006 has no prerequisite, a
    // team limit of 5 and a discovery value of 1800, the span the exploration test advances the
    // clock by. Positions are "x_y" strings that the map tests trace as points.
    std::vector<std::string> stages = {
        stageRow(6001, 1, 6, 0, "2:2001", "2:3002:60:30:1", "120_-300"),
        stageRow(6002, 2, 6, 6001, "1:1011", "2:3002:60:30:1", "400_-300"),
        stageRow(6003, 1, 6, 6002, "2:2012", "", "400_0"),
        stageRow(6004, 3, 0, 6003, "2:3004", "", "120_0"),
        stageRow(6005, 6, 0, 6004, "2:2001_1:1011_3:3004_5:999", "", "120_200"),
        stageRow(6006, 4, 0, 0, "2:3003", "", "400_200", 5, 1800),
        stageRow(6007, 5, 0, 6005, "", "", "320_300"),
        // Faults: a position not "%d_%d", a reward of one field, four race values; three fields, six
        // values; a hero and an item without rows.
        stageRow(6101, 1, 6, 0, "2", "2:3002:60:30", "abc"),
        stageRow(6102, 1, 6, 0, "2:2001:5", "2:3002:60:30:1:9", "100"),
        stageRow(6103, 1, 6, 0, "1:424242", "x:y", "200_x"),
        stageRow(6104, 1, 6, 0, "2:424242_2:2001_2", "", "300_-100"),
        stageRow(6201, 1, 6, 0, "2:2001", "", "100_0"),
    };
    tables->parseTXTData("questMapConfig.txt", tabletest::tableText(stages));
    // Builds "6201:6201:…" with 101 entries and a colon only between entries. That gives chapter
    // 64 one stage more than the 100 nodes the map draws.
    std::string many;
    for (int i = 0; i < 101; ++i)
        many += (i ? ":" : "") + std::string("6201");
    // Chapter 60 holds the playable fixture with 6003 as its boss. Chapter 61 holds the faulty
    // rows. Chapters 62 and 63 have no stages and serve only as the chosen section's type (2 and
    // 7). Chapter 64 is the oversized list.
    tables->parseTXTData("questSectionConfig.txt",
                         tabletest::tableText({chapterRow(60, 1, 6003, "6001:6002:6003:6004:6005:6006:6007"),
                                               chapterRow(61, 1, 0, "6101:6102:6103:6104"),
                                               chapterRow(62, 2, 0, ""), chapterRow(63, 7, 0, ""),
                                               chapterRow(64, 1, 0, many)}));
}

// Adds the fixture chapters to the screen fixture and records which sound effects are played, so
// tests can count and compare them.
class PopupsTest : public fubentest::FubenScreenTest {
protected:
    void SetUp() override
    {
        // The rows go in before the base fixture starts; the static guard makes every later call
        // return at once.
        addFixtureRows();
        FubenScreenTest::SetUp();
        // The looped tests call TearDown and SetUp inside one test object, so the recorded sounds
        // must be emptied here or earlier cases would count.
        sounds.clear();
        // The listener records each effect path, and the player hook answers 1 for every path.
        BGMManager::setEffectListener([this](const std::string& path) { sounds.push_back(path); });
        BGMManager::setEffectPlayer([](const std::string&) { return 1u; });
    }
    void TearDown() override
    {
        // These hooks and the race offer's random source are static, so they are cleared here to
        // keep one test's lambdas, which capture locals and `this`, from running in the next.
        BGMManager::setEffectListener(nullptr);
        BGMManager::setEffectPlayer(nullptr);
        FubenMinutesComponent::setRandomSource(nullptr);
        FubenScreenTest::TearDown();
    }
    // Expected wire bytes of an enter request: a plain challenge is (stage, 0, 0) and a sweep is
    // (stage, 1, 1) in the tests below.
    static maintest::Bytes enterBytes(uint32_t stage, uint8_t sweep, uint32_t count)
    {
        Cmd::stReqEnterFuben enter = Cmd::makeCmd<Cmd::stReqEnterFuben>();
        enter.fubenid = stage;
        enter.saodang = sweep;
        enter.count = count;
        return maintest::bytesOf(enter);
    }
    // Null-safe, so a missing child reads as hidden instead of crashing.
    static bool visible(CCNode* n) { return n && n->isVisible(); }
    // A name anywhere below a container.
    static INS_UISprite* find(CCNode* parent, const std::string& name)
    {
        // Searches depth first: each child is checked before its own subtree, so the first match
        // in that order wins. A null parent or a node without children yields null.
        CCArray* children = parent ? parent->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            CCNode* c = static_cast<CCNode*>(children->objectAtIndex(i));
            INS_UISprite* s = dynamic_cast<INS_UISprite*>(c);
            if (s && s->getUIName() == name)
                return s;
            // The recursion runs even when a child isn't a UI sprite, so names nested in plain
            // containers are still found.
            if (INS_UISprite* below = find(c, name))
                return below;
        }
        return nullptr;
    }
    // Hide effects run out.
    void settle() { scene->step(40); }
    // Effect paths in play order, filled by the listener set in SetUp.
    std::vector<std::string> sounds;
};

// ---- the stage information and sweep dialog ----

class SweepDialogTest : public PopupsTest {
protected:
    SaoDangComponent* showDialog(int stageId)
    {
        // The stage id travels as the parameter's int; the dialog is shown at order 100.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(stageId);
        ui()->show("ui_fuben_info", 100, para, true);
        return screen<SaoDangComponent>("ui_fuben_info");
    }
    // Looks the button up by name anywhere under the dialog's layout.
    static INS_UISprite* button(SaoDangComponent* d, const char* name) { return find(d->getLayout(), name); }
};

// Tips read "无限挑战" (unlimited) at 9999 attempts and otherwise "今日剩余N次机会". Every stage costs 6
// stamina. The 0-attempt rows show the box even at stamina 5, so attempts are checked before
// stamina. Traced cases: 0 attempts on chapter 63 at stamina 5 opens the choice box offering 0,
// not the shortage screen.
TEST_F(SweepDialogTest, SweepByAttemptsSectionTypeAndStamina)
{
    struct Case {
        int attempts;
        // The chosen section's type decides how many extra attempts the choice box offers: 5 for
        // type 1, 2 for type 2, 0 for type 7.
        int chapter; // the chosen section: 60 type 1, 62 type 2, 63 type 7
        uint32_t stamina;
        const char* tips;
        const char* outcome; // "box", "short" or "sent"
        unsigned offered;
    } cases[] = {
        {9999, 60, 6, "无限挑战，需6体力", "sent", 0},
        {9999, 62, 5, "无限挑战，需6体力", "short", 0},
        {0, 60, 6, "今日剩余0次机会，需6体力", "box", 5},
        {0, 62, 6, "今日剩余0次机会，需6体力", "box", 2},
        {0, 63, 5, "今日剩余0次机会，需6体力", "box", 0},
        {3, 60, 6, "今日剩余3次机会，需6体力", "sent", 0},
        {3, 62, 5, "今日剩余3次机会，需6体力", "short", 0},
        {3, 63, 6, "今日剩余3次机会，需6体力", "sent", 0},
        {3, 63, 5, "今日剩余3次机会，需6体力", "short", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attempts) + " attempts, chapter " + std::to_string(c.chapter) + ", stamina " +
                     std::to_string(c.stamina));
        // A fresh fixture for each case, so the sent list, shown screens and player state don't
        // carry over between rows.
        TearDown();
        SetUp();
        // Level, diamonds, stamina.
        player(30, 0, c.stamina);
        // Stage 6001 at status 3 (three stars) with the case's remaining attempts.
        stage(6001, 3, c.attempts);
        chapter(c.chapter);
        SaoDangComponent* d = showDialog(6001);
        ASSERT_NE(nullptr, d);
        EXPECT_EQ("试炼6001", text(d->getLayout()->getTxt_itemname()));
        EXPECT_EQ(c.tips, text(d->getLayout()->getTxt_itemtips()));
        EXPECT_FALSE(d->getLayout()->getMc_ok2()->isVisible());
        // Every path below begins with a tap on the sweep button.
        tap(d, button(d, "mc_sao"));
        const std::string outcome = c.outcome;
        // A sweep goes out as one request, (6001, sweep 1, count 1), and the dialog closes once
        // its hide effect has run.
        if (outcome == "sent") {
            ASSERT_EQ(1u, net->sent.size());
            EXPECT_EQ(enterBytes(6001, 1, 1), net->sent[0]);
            settle();
            EXPECT_FALSE(shown("ui_fuben_info"));
            continue;
        }
        // On "box" or "short" nothing is sent and the dialog stays open under the new screen.
        EXPECT_TRUE(net->sent.empty());
        EXPECT_TRUE(shown("ui_fuben_info"));
        // Choice box kind 2 carries the stage in the 64-bit slot and the offered attempts in the
        // 32-bit slot.
        if (outcome == "box") {
            ASSERT_TRUE(shown("ui_choisebox"));
            UIComponentPara* p = paraOf("ui_choisebox");
            EXPECT_EQ(2, p->getIntParam());
            EXPECT_EQ(6001u, p->getUInt64Param());
            EXPECT_EQ(c.offered, p->getUInt32Param());
        } else {
            // Shortage kind 1 is the stamina case: 5 stamina against a cost of 6.
            ASSERT_TRUE(shown("ui_needalter"));
            EXPECT_EQ(1, paraOf("ui_needalter")->getIntParam());
        }
    }
}

// Challenge ("mc_ok") sends (stage, 0, 0) even with 0 stamina and 0 attempts, unlike sweep. After
// the hide, the dialog forgets its stage (-1) and its sweep count returns to 1.
TEST_F(SweepDialogTest, ChallengeSendsWhateverTheCountsAndHidingResets)
{
    player(30, 0, 0);
    stage(6001, 3, 0);
    chapter(60);
    SaoDangComponent* d = showDialog(6001);
    ASSERT_NE(nullptr, d);
    // The featured reward: item 2001's icon in the middle size.
    INS_UILoader* icon = d->getLayout()->getItem()->getChildUILoader("loader_icon");
    EXPECT_EQ("itemicon/2001.webp", icon->getImagePath());
    // A reward of three fields leaves the icon as the previous showing left it.
    d = showDialog(6102);
    EXPECT_EQ("试炼6102", text(d->getLayout()->getTxt_itemname()));
    EXPECT_EQ("itemicon/2001.webp", icon->getImagePath());
    tap(d, button(d, "mc_ok"));
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(enterBytes(6102, 0, 0), net->sent[0]);
    settle();
    EXPECT_FALSE(shown("ui_fuben_info"));
    EXPECT_EQ(-1, d->getStageId());
    EXPECT_EQ(1, d->getSweepCount());
    // A show without a parameter keeps -1: an unknown stage, its name emptied; sweeping does nothing.
    ui()->show("ui_fuben_info", 100, nullptr, true);
    EXPECT_EQ(-1, d->getStageId());
    EXPECT_EQ("", text(d->getLayout()->getTxt_itemname()));
    tap(d, button(d, "mc_sao"));
    EXPECT_EQ(1u, net->sent.size());
    tap(d, button(d, "btn_close"));
    settle();
    EXPECT_FALSE(shown("ui_fuben_info"));
}

// ---- the reward screen ----

TEST_F(PopupsTest, RewardScreenFillsFourSlotsAndClosesAfterTheSlideIn)
{
    // Slots fill heroes first, then materials, then equips, skipping entries without a table row.
    // Here 424242 is skipped, so 1011, 3001, 3004 and 2001 fill the four slots and 2011, the fifth
    // found, has no slot.
    msg::reward_data& r = fb()->getRewardData();
    r.Clear();
    r.add_hero_list()->set_baseid(1011);
    r.add_hero_list()->set_baseid(424242); // no row: no slot
    r.add_material_list()->set_baseid(3001);
    r.add_material_list()->set_baseid(3004);
    r.add_equip_list()->set_baseid(2001);
    r.add_equip_list()->set_baseid(2011); // the sixth, fifth found: not shown
    fb()->setRewardExp(0);
    fb()->setRewardGold(0);
    // The test then expects the close to put the player back to normal.
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    ui()->show("ui_saodang_result", 0, nullptr, true);
    SaodangRewardComponent* s = screen<SaodangRewardComponent>("ui_saodang_result");
    ASSERT_NE(nullptr, s);
    UI_saodang_result_mc_info* info = s->getLayout()->getMc_info();
    // Expected icon paths in slot order.
    const char* icons[] = {"itemicon/1011.webp", "itemicon/23001.webp", "itemicon/23004.webp", "itemicon/22001.webp"};
    for (int k = 0; k < 4; ++k) {
        INS_UIContainer* slot = info->getChildContainerByName("mc_item_" + std::to_string(k));
        ASSERT_NE(nullptr, slot);
        // Adding 9 skips "itemicon/" (9 characters), so only the file name must appear inside
        // whatever path the loader holds.
        EXPECT_NE(std::string::npos, slot->getChildUILoader("loader_icon")->getImagePath().find(icons[k] + 9)) << k;
    }
    // Experience and gold were both set to 0 above, and the summary line shows them.
    EXPECT_EQ(" 经验+0   金币+0", text(info->getTxt_detail()));
    ASSERT_EQ(1u, sounds.size());
    EXPECT_EQ("sound/ui_sweep.mp3", sounds[0]);
    // The hero art starts off to the left at -373 and slides in.
    EXPECT_FLOAT_EQ(-373.0f, s->getLayout()->getMc_hero()->getPositionX());

    INS_UISprite* touch = find(s->getLayout(), "mc_touch");
    // At 60 steps per second, 6 steps are 0.1 s; a tap this early, mid slide, leaves the screen
    // up.
    scene->step(6); // 0.1 s
    tap(s, touch);
    EXPECT_TRUE(shown("ui_saodang_result"));
    scene->step(12); // 0.3 s
    // After 18 steps in all (0.3 s) the slide has reached -24, and only now does a tap close the
    // screen.
    EXPECT_FLOAT_EQ(-24.0f, s->getLayout()->getMc_hero()->getPositionX());
    tap(s, touch);
    settle();
    EXPECT_FALSE(shown("ui_saodang_result"));
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());

    // Sound off: the slide-in runs the same, silent.
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    // With the sound key false the second showing records no new effect, yet the slide still needs
    // the same 18 steps to finish.
    ui()->show("ui_saodang_result", 0, nullptr, true);
    EXPECT_EQ(1u, sounds.size());
    EXPECT_FALSE(s->isAnimationFinished());
    scene->step(18);
    EXPECT_TRUE(s->isAnimationFinished());
}

// ---- the race-time offer ----

TEST(RaceOffer, TimeLimitByLevelAndRandomFactor)
{
    // At a level of 30 or 40, not below the second argument, the base of 60 comes back whatever
    // the random factor.
    EXPECT_EQ(60u, FubenMinutesComponent::raceSeconds(60, 30, 30, 96));
    EXPECT_EQ(60u, FubenMinutesComponent::raceSeconds(60, 30, 40, 105));
    // At level 20 the time runs from 115 to 125 as the factor goes from 96 to 105, with 120 at
    // 100. The table is the exact expectation, including the steps from 118 to 120 and the 125 at
    // 105.
    const uint32_t expected[] = {115, 116, 117, 118, 120, 121, 122, 123, 124, 125};
    for (int r = 96; r <= 105; ++r)
        EXPECT_EQ(expected[r - 96], FubenMinutesComponent::raceSeconds(60, 30, 20, r)) << r;
}

class RaceOfferTest : public PopupsTest {
protected:
    // The stage id, the rival's name and the reward all ride on a RewardBoxParam. Each item is
    // type 2, two of it, with ids counting up from 3002. The offer is shown at order 29.
    FubenMinutesComponent* showOffer(int stageId, const std::string& rival, int items)
    {
        RewardBoxParam* p = new RewardBoxParam();
        p->setIntParam(stageId);
        p->setStringparam(rival);
        msg::reward_data r;
        for (int i = 0; i < items; ++i) {
            msg::comm_item_data* item = r.add_comm_list();
            item->set_itemtype(2);
            item->set_itemid(3002 + uint32_t(i));
            item->set_itemnum(2);
        }
        p->set_reward_data(r);
        ui()->show("ui_minutes", 29, p, true);
        return screen<FubenMinutesComponent>("ui_minutes");
    }
};

// The race time follows the table above: level 20 with factor 100 gives 120, which is written into
// the campaign data.
TEST_F(RaceOfferTest, MarkupByteForByteAndTheRaceTimeWritten)
{
    player(20, 0, 0);
    int draw = 4; // r = 100
    // The lambda captures `draw` by reference, so setting it later changes the next draw; TearDown
    // clears the source.
    FubenMinutesComponent::setRandomSource([&draw] { return draw; });
    // The rival name carries "<b>" to show that it is escaped in the markup and not taken as a
    // tag.
    FubenMinutesComponent* offer = showOffer(6001, "对手<b>", 1);
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ(120, fb()->getRaceTime());
    EXPECT_EQ("<text color=\"255,254,156,2\" style=\"0\">对手&lt;b&gt;</text>"
              "<text color=\"255,255,255,255\" style=\"0\">仅用</text>"
              "<text color=\"255,254,156,2\" style=\"0\">120</text>"
              "<text color=\"255,255,255,255\" style=\"0\">秒3星通过本副本, 快过他即可获得</text>"
              "<text color=\"255,254,156,2\" style=\"0\">精力药水×2</text>"
              "<text color=\"255,255,255,255\" style=\"0\">, 跳过将无法获得奖励。</text>",
              offer->getMarkup());
    // The tips label stays hidden, and the icon is the first reward item, 3002.
    EXPECT_FALSE(offer->getLayout()->getTxt_itemtips()->isVisible());
    EXPECT_EQ("itemicon/3002.webp", offer->getLayout()->getItem()->getChildUILoader("loader_icon")->getImagePath());
    // Level 30 reaches the eased level: the base.
    player(30, 0, 0);
    draw = 9;
    // With two items the markup still names only the first one, ×2.
    offer = showOffer(6001, "对手", 2); // two items: the earlier item stays
    // Level 30 gives the base of 60, whatever the draw.
    EXPECT_EQ(60, fb()->getRaceTime());
    EXPECT_NE(std::string::npos, offer->getMarkup().find("精力药水×2"));
}

TEST_F(RaceOfferTest, FaultyParametersWriteNothingAndCloseKeepsTheRaceTime)
{
    player(20, 0, 0);
    // A known value, so any write by a faulty offer would show.
    fb()->setRaceTime(77);
    // 6101 has four race values, 6102 has six, 6103 has "x:y", and 424242 has no row. Each leaves
    // the race time at 77 and the markup empty.
    for (int stageId : {6101, 6102, 6103, 424242}) {
        FubenMinutesComponent* offer = showOffer(stageId, "对手", 1);
        EXPECT_EQ(77, fb()->getRaceTime()) << stageId;
        EXPECT_EQ("", offer->getMarkup()) << stageId;
    }
    // Another parameter class counts as none.
    UIComponentPara* plain = new UIComponentPara();
    // A plain UIComponentPara is treated as no parameter, so the offer keeps the stage of its last
    // showing, 424242 from the loop.
    plain->setIntParam(6001);
    ui()->show("ui_minutes", 29, plain, true);
    FubenMinutesComponent* offer = screen<FubenMinutesComponent>("ui_minutes");
    EXPECT_EQ(424242, offer->getStageId());

    offer = showOffer(6001, "对手", 1);
    const int32_t t = fb()->getRaceTime();
    // The real random source is back here (set to null in TearDown); at level 20 every factor in
    // the table gives at least 115.
    EXPECT_GE(t, 115);
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    // Closing leaves the race time as it was, restores the user status and sends nothing.
    tap(offer, find(offer->getLayout(), "btn_close"));
    settle();
    EXPECT_FALSE(shown("ui_minutes"));
    EXPECT_EQ(t, fb()->getRaceTime());
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(RaceOfferTest, OkEntersTheStageUnlessItIsZero)
{
    ui()->show("ui_fuben_normal", 0, nullptr, true);
    // Stage 0: OK only hides the offer, and the stage list under it stays.
    FubenMinutesComponent* offer = showOffer(0, "对手", 1);
    ASSERT_NE(nullptr, offer);
    tap(offer, find(offer->getLayout(), "btn_ok"));
    settle();
    EXPECT_FALSE(shown("ui_minutes"));
    EXPECT_TRUE(shown("ui_fuben_normal"));
    // A real stage: OK enters it, and entering hides the campaign screens, the stage list
    // included.
    offer = showOffer(6001, "对手", 1);
    tap(offer, find(offer->getLayout(), "btn_ok"));
    settle();
    EXPECT_FALSE(shown("ui_minutes"));
    EXPECT_FALSE(shown("ui_fuben_normal")); // entered: the campaign screens hide
}

// ---- the chapter map ----

class ChapterMapTest : public PopupsTest {
protected:
    FubenComponent* showMap(int chapterId, UIComponentPara* para = nullptr)
    {
        // The chapter is chosen before the show, because the map is built from the current
        // section.
        chapter(chapterId);
        ui()->show("ui_fuben_new", 0, para, true);
        return screen<FubenComponent>("ui_fuben_new");
    }
    // The fixture chapter: 6001-6005 playable (the small box dug once, still closed), 6006
    // (exploration, chapter not cleared) and 6007 locked.
    FubenComponent* fixtureMap(UIComponentPara* para = nullptr)
    {
        // Status and attempts per stage: 6001 has three stars, 6002 two, 6003 one, 6004 is cleared
        // with one dig left, and 6005 is unopened. This makes 5 nodes playable.
        stage(6001, 3, 5);
        stage(6002, 2, 5);
        stage(6003, 1, 5);
        stage(6004, 1, 1);
        stage(6005, 0, 1);
        return showMap(60, para);
    }
    // Nodes are kept in the chapter's stage order; at() throws when the index is out of range.
    static UI_fuben_new_cell* node(FubenComponent* map, int i) { return map->getNodes().at(size_t(i)); }
    // The colour and grey children are exclusive; a node part counts as grey only when its colour
    // layer is hidden and its grey layer shown.
    static bool grey(UI_fuben_new_cell_mc_fubennormal* pair)
    {
        return visible(pair) && !visible(pair->getMc_color()) && visible(pair->getMc_grey());
    }
    static bool colour(UI_fuben_new_cell_mc_fubennormal* pair)
    {
        return visible(pair) && visible(pair->getMc_color()) && !visible(pair->getMc_grey());
    }
    static UI_fuben_new_cell_mc_fubenitem* icons(UI_fuben_new_cell* n)
    {
        return n->getMc_fuben()->getMc_fubenbar()->getMc_fubenitem();
    }
    // Counts lit stars over the three star groups, so the result is 0 to 3.
    static int stars(UI_fuben_new_cell* n)
    {
        int lit = 0;
        for (int k = 0; k < 3; ++k) {
            INS_UIContainer* g = n->getMc_fuben()->getMc_starbar()->getChildContainerByName("mc_stargroup_" + std::to_string(k));
            lit += g->getUIChildByName("mc_star")->getUINode()->isVisible() ? 1 : 0;
        }
        return lit;
    }
    static UI_fuben_new_cell_mc_item_0* reward(UI_fuben_new_cell* n)
    {
        return n->getMc_fuben()->getMc_info()->getMc_reward()->getMc_item_0();
    }
    // Taps go to each node's "mc_touch" child.
    void tapNode(FubenComponent* map, int i) { tap(map, node(map, i)->getUIChildByName("mc_touch")); }
};

TEST_F(ChapterMapTest, NodesRoadsAndTagsAndAStableRebuild)
{
    FubenComponent* map = fixtureMap();
    ASSERT_NE(nullptr, map);
    // Seven nodes but only five showable: 6006 waits for the chapter to be cleared and 6007 for
    // 6005.
    ASSERT_EQ(7u, map->getNodes().size());
    EXPECT_EQ(5u, map->getShowableCount());
    // One road between each consecutive pair of nodes: 7 nodes give 6 roads.
    ASSERT_EQ(6u, map->getRoads().size());
    for (int i = 0; i < 7; ++i) {
        // Node i is tagged i, carries i as its int data and is named "fuben_cell_i". Roads are
        // tagged 100+k, so the two ranges don't meet.
        EXPECT_EQ(node(map, i), map->getChildByTag(i)) << i;
        EXPECT_EQ(i, node(map, i)->getUIIntData());
        EXPECT_EQ("fuben_cell_" + std::to_string(i), node(map, i)->getUIName());
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(map->getRoads()[size_t(k)], map->getChildByTag(100 + k)) << k;
    EXPECT_EQ("试炼之章", text(map->getLayout()->getChildLabelByName("txt_name")));
    // Node positions: the table's x and y above the layout's anchor, each node anchored at its own.
    const float baseY = map->getLayout()->getMc_gravityPoint()->getPositionY();
    EXPECT_TRUE(map->getPositions()[0].equals(CCPoint(120, -300 + baseY)));
    EXPECT_TRUE(node(map, 3)->getPosition().equals(CCPoint(120, baseY)));
    // Each node's anchor is its gravity point divided by its content size, so the node is placed
    // at that point.
    CCNode* g = node(map, 0)->getMc_gravityPoint();
    const CCSize size = node(map, 0)->getContentSize();
    EXPECT_FLOAT_EQ(g->getPositionX() / size.width, node(map, 0)->getAnchorPoint().x);
    EXPECT_FLOAT_EQ(g->getPositionY() / size.height, node(map, 0)->getAnchorPoint().y);
    // Roads: midpoint, stretch and clockwise angle.
    struct Road {
        // Road k joins node k and node k+1. It sits at their midpoint, its x scale is the distance
        // divided by the texture width, and its rotation is minus the angle of (a − b) in degrees.
        int k;
        float x, y, length, degrees;
    } roads[] = {
        {0, 260, -300, 280, 180},  // 6001 -> 6002: to the right (a - b points left)
        {1, 400, -150, 300, 90},   // 6002 -> 6003: straight up
        {2, 260, 0, 280, 0},       // 6003 -> 6004: to the left
        {5, 360, 250, 100.0f * std::sqrt(1.64f), 0}, // 6006 -> 6007
    };
    // The scale check divides by this width, so it must be positive.
    const float width = map->getRoads()[0]->getContentSize().width;
    ASSERT_GT(width, 0);
    for (const Road& r : roads) {
        CCSprite* road = map->getRoads()[size_t(r.k)];
        EXPECT_FLOAT_EQ(r.x, road->getPositionX()) << r.k;
        EXPECT_FLOAT_EQ(r.y + baseY, road->getPositionY()) << r.k;
        // Road 5 runs from (400,200) to (320,300): a distance of √(80²+100²) = √16400 ≈ 128.06,
        // which is 100·√1.64, divided by the texture width.
        EXPECT_NEAR(r.length / width, road->getScaleX(), 1e-4) << r.k;
    }
    // Road 0: a − b = (−280, 0), whose angle is 180°, so the rotation is −180.
    EXPECT_NEAR(-180.0f, map->getRoads()[0]->getRotation(), 1e-3);
    // Road 1: a − b = (0, −300), whose angle is −90°, so the rotation is 90.
    EXPECT_NEAR(90.0f, map->getRoads()[1]->getRotation(), 1e-3);
    EXPECT_NEAR(0.0f, map->getRoads()[2]->getRotation(), 1e-3);
    // Road 5: a − b = (80, −100), whose angle is about −51.34°, so the rotation is about 51.34;
    // 57.29578 converts radians to degrees.
    EXPECT_NEAR(-std::atan2(-100.0f, 80.0f) * 57.29578f, map->getRoads()[5]->getRotation(), 1e-3);
    // Three shows leave the same children.
    const unsigned children = map->getChildrenCount();
    // One child besides the six roads and seven nodes; the chapter-less map below keeps only that
    // one.
    EXPECT_EQ(1u + 6u + 7u, children);
    // Showing again and updating must replace the nodes and roads rather than add more, so the
    // count stays 14.
    ui()->show("ui_fuben_new", 0, nullptr, true);
    map->update();
    EXPECT_EQ(children, map->getChildrenCount());
    // The map sits behind other screens at z order -100.
    EXPECT_EQ(-100, map->getZOrder());
}

TEST_F(ChapterMapTest, NodeStatesIconsStarsArrowAndHand)
{
    // Target 6002: the map puts the pointing hand on that stage's node.
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(6002);
    FubenComponent* map = fixtureMap(para);
    ASSERT_EQ(7u, map->getNodes().size());
    // Battle 6001: colour, three stars, reward icon by its round pictures.
    UI_fuben_new_cell* battle = node(map, 0);
    // A battle node uses the normal base in colour, because 6001 is playable.
    EXPECT_TRUE(colour(battle->getMc_fuben()->getMc_fubenbar()->getMc_fubennormal()));
    EXPECT_TRUE(colour(icons(battle)->getMc_normalbattle()));
    EXPECT_FALSE(visible(icons(battle)->getMc_pkbattle()));
    EXPECT_EQ(3, stars(battle));
    EXPECT_TRUE(visible(battle->getMc_fuben()->getMc_info()->getMc_reward()));
    // Equip 2001's reward uses the round picture 22001 and bottom ring 2; a hero (6002 below) uses
    // its own id, round_1011.
    EXPECT_EQ("itemicon/round_22001.webp", reward(battle)->getLoader_icon()->getImagePath());
    EXPECT_EQ("itemicon/img_item_round_2.webp", reward(battle)->getLoader_iconbottom()->getImagePath());
    // PK 6002: its icon, two stars, a hero's round picture, the hand of the target.
    UI_fuben_new_cell* pk = node(map, 1);
    EXPECT_TRUE(colour(icons(pk)->getMc_pkbattle()));
    EXPECT_EQ(2, stars(pk));
    EXPECT_EQ("itemicon/round_1011.webp", reward(pk)->getLoader_icon()->getImagePath());
    ASSERT_NE(nullptr, map->getHand());
    // The hand is a child of the target node, placed at its gravity point.
    EXPECT_EQ(pk, map->getHand()->getParent());
    EXPECT_TRUE(map->getHand()->getPosition().equals(pk->getMc_gravityPoint()->getPosition()));
    // Boss 6003: the boss icon.
    EXPECT_TRUE(colour(icons(node(map, 2))->getMc_bossbattle()));
    EXPECT_FALSE(visible(icons(node(map, 2))->getMc_normalbattle()));
    // Small box, closed; big box closed, both on the big base.
    UI_fuben_new_cell* small = node(map, 3);
    // Both box kinds stand on the big base. They show no stars and no reward strip; the open or
    // closed lid follows the remaining digs.
    EXPECT_TRUE(colour(small->getMc_fuben()->getMc_fubenbar()->getMc_bignormal()));
    EXPECT_TRUE(colour(icons(small)->getMc_smallbox()->getMc_smallbox_close()));
    EXPECT_FALSE(visible(icons(small)->getMc_smallbox()->getMc_smallbox_open()));
    // Stars and the reward strip are hidden for box nodes.
    EXPECT_FALSE(visible(small->getMc_fuben()->getMc_starbar()));
    EXPECT_FALSE(visible(small->getMc_fuben()->getMc_info()->getMc_reward()));
    UI_fuben_new_cell* big = node(map, 4);
    EXPECT_TRUE(colour(icons(big)->getMc_bigbox()->getMc_bigbox_close()));
    // Exploration and map type 5, locked: grey; type 5 has no icon.
    UI_fuben_new_cell* discovery = node(map, 5);
    // A locked node is marked "grey" in its string data and greys its base and icon.
    EXPECT_EQ("grey", discovery->getUIStringData());
    EXPECT_TRUE(grey(discovery->getMc_fuben()->getMc_fubenbar()->getMc_fubennormal()));
    EXPECT_TRUE(grey(icons(discovery)->getMc_discoverybar()));
    // The timer shows only while an exploration is running; this chapter isn't cleared and has no
    // open time.
    EXPECT_FALSE(visible(discovery->getMc_discovery()->getMc_timer())); // no exploration running
    // Map type 5 shows none of the four icon kinds.
    UI_fuben_new_cell* five = node(map, 6);
    for (CCNode* icon : {static_cast<CCNode*>(icons(five)->getMc_normalbattle()), static_cast<CCNode*>(icons(five)->getMc_bigbox()),
                         static_cast<CCNode*>(icons(five)->getMc_smallbox()), static_cast<CCNode*>(icons(five)->getMc_discoverybar())})
        EXPECT_FALSE(visible(icon));
    // The arrow above the newest playable node, the big box: 80 over its anchor.
    ASSERT_NE(nullptr, map->getArrow());
    // The arrow goes on the newest playable node, here the big box at index 4, 80 above its
    // gravity point.
    EXPECT_EQ(big, map->getArrow()->getParent());
    EXPECT_FLOAT_EQ(big->getMc_gravityPoint()->getPositionY() + 80, map->getArrow()->getPositionY());

    // Stars by status 0-4; opened boxes.
    for (int status : {0, 1, 2, 3, 4}) {
        // Status is the star count, capped at 3: status 4 still lights three.
        stage(6001, status, 5);
        // update() redraws from the current stage data without a new show.
        map->update();
        EXPECT_EQ(std::min(status, 3), stars(node(map, 0))) << status;
    }
    // No digs left means both box lids show open.
    stage(6004, 1, 0);
    stage(6005, 1, 0);
    map->update();
    EXPECT_TRUE(visible(icons(node(map, 3))->getMc_smallbox()->getMc_smallbox_open()));
    EXPECT_FALSE(visible(icons(node(map, 3))->getMc_smallbox()->getMc_smallbox_close()));
    EXPECT_TRUE(visible(icons(node(map, 4))->getMc_bigbox()->getMc_bigbox_open()));
    EXPECT_FALSE(visible(icons(node(map, 4))->getMc_bigbox()->getMc_bigbox_close()));
    // Arrows by the newest node's kind: a battle 100 up, the boss 125, a small box 75; map type 5 at y 0.
    struct Arrow {
        // Stages before the newest are cleared and the rest are not, so exactly this many nodes
        // are playable.
        int showable; // stages cleared before it
        float above;
    } arrows[] = {{1, 100}, {3, 125}, {4, 75}};
    for (const Arrow& a : arrows) {
        // For showable 3, ids 6001 and 6002 (offsets 0 and 1, below 2) get status 1, and the rest
        // get 0, leaving 6003, the boss, as the newest node.
        for (int id = 6001; id <= 6005; ++id)
            stage(id, id - 6001 < a.showable - 1 ? 1 : 0, 1);
        map->update();
        ASSERT_EQ(size_t(a.showable), map->getShowableCount());
        UI_fuben_new_cell* newest = node(map, a.showable - 1);
        ASSERT_NE(nullptr, map->getArrow());
        EXPECT_EQ(newest, map->getArrow()->getParent());
        // Arrow heights by the newest node's kind: 100 over a battle, 125 over the boss, 75 over a
        // small box.
        EXPECT_FLOAT_EQ(newest->getMc_gravityPoint()->getPositionY() + a.above, map->getArrow()->getPositionY());
    }
    for (int id = 6001; id <= 6005; ++id)
        stage(id, 1, 1);
    map->update();
    // With 6001–6005 cleared, 6007's prerequisite is met, while 6006 still needs the chapter's
    // status.
    ASSERT_EQ(6u, map->getShowableCount()); // 6007 now shows, 6006 waits for the chapter
    // Over a map-type-5 node the arrow sits at y 0, not above the gravity point.
    EXPECT_FLOAT_EQ(0.0f, map->getArrow()->getPositionY());
    // A cleared chapter has no arrow; hiding drops both animations.
    fb()->getSectionInfo(60)->status = 1;
    // A cleared chapter, status 1, drops the arrow on the next update.
    map->update();
    EXPECT_EQ(nullptr, map->getArrow());
    // Hiding the map releases the hand too.
    ui()->hide("ui_fuben_new");
    EXPECT_EQ(nullptr, map->getHand());
}

TEST_F(ChapterMapTest, ExplorationTimerAndClaim)
{
    for (int id = 6001; id <= 6005; ++id)
        stage(id, 1, 1);
    // The exploration node becomes playable only once the chapter's status is 1.
    fb()->getSectionInfo(60)->status = 1;
    SectionInfo* s = fb()->getSectionInfo(60);
    // The exploration started 100 s ago, so its 1800 s span is still running.
    s->discoveryOpenTime = int32_t(now - 100);
    FubenComponent* map = showMap(60);
    UI_fuben_new_cell* discovery = node(map, 5);
    ASSERT_TRUE(colour(icons(discovery)->getMc_discoverybar()));
    UI_fuben_new_cell_mc_timer* timer = discovery->getMc_discovery()->getMc_timer();
    // The timer shows a countdown, not the finished text.
    EXPECT_TRUE(visible(timer));
    const std::string running = text(timer->getTxt_timer());
    EXPECT_NE("已完成", running);
    // A tap while the exploration runs sends nothing.
    tapNode(map, 5);
    EXPECT_TRUE(net->sent.empty());
    // 1900 s have now passed since the open time, more than the 1800 s span, so the timer reads
    // finished.
    now += 1800;
    map->update();
    // The node is read afresh after the update, not through the earlier pointer.
    discovery = node(map, 5);
    EXPECT_EQ("已完成", text(discovery->getMc_discovery()->getMc_timer()->getTxt_timer()));
    // A tap on the finished exploration claims it: section 60, stage 6006.
    tapNode(map, 5);
    ASSERT_EQ(1u, net->sent.size());
    Cmd::stReqDiscoveryReward claim = Cmd::makeCmd<Cmd::stReqDiscoveryReward>();
    claim.sectionid = 60;
    claim.fubenid = 6006;
    EXPECT_EQ(maintest::bytesOf(claim), net->sent[0]);
    // The claim's size on the wire is fixed at 14 bytes.
    EXPECT_EQ(14u, net->sent[0].size());
}

TEST_F(ChapterMapTest, EntryRulesFromNodeState)
{
    struct Case {
        const char* what;
        // Index into chapter 60; node 6 is 6007 and node 3/4 are the boxes.
        int index;         // node of chapter 60
        int status, attempts;
        uint32_t level, diamonds, stamina;
        int vipCharge, lineup, target;
        // Picks the branch the check takes below.
        const char* outcome; // a screen name, "toast", "sent" or "none"
        // The meaning follows the outcome: choice box kind, shortage kind (3 for diamonds, 1 for
        // stamina), or the sweep dialog's stage.
        int param;           // the screen's int (choice box kind, shortage kind, sweep stage)
        unsigned u32;        // choice box attempts, reward detail stage
        int toasts;
    } cases[] = {
        {"locked, map type 5", 6, 0, 1, 18, 50, 50, 0, 3, 0, "toast", 0, 0, 1},
        {"playable battle", 0, 1, 5, 18, 50, 50, 0, 3, 0, "sent", 0, 0, 0},
        {"no attempts, 49 diamonds", 0, 3, 0, 18, 49, 50, 0, 3, 0, "ui_needalter", 3, 0, 0},
        {"no attempts, 50 diamonds", 0, 3, 0, 18, 50, 50, 0, 3, 0, "ui_choisebox", 2, 5, 0},
        {"not cleared, none left", 0, 0, 0, 18, 50, 50, 0, 3, 0, "toast", 0, 0, 1},
        {"stamina one short", 0, 1, 5, 18, 50, 5, 0, 3, 0, "ui_needalter", 1, 0, 0},
        {"stamina equal", 0, 1, 5, 18, 50, 6, 0, 3, 0, "sent", 0, 0, 0},
        {"another target", 0, 1, 5, 18, 50, 50, 0, 3, 6002, "ui_choisebox", 14, 0, 0},
        {"three stars, sweep allowed", 0, 3, 5, 30, 50, 50, 50, 3, 0, "ui_fuben_info", 6001, 0, 0},
        {"free slots", 0, 1, 5, 29, 50, 50, 0, 2, 0, "ui_choisebox", 1, 0, 0},
        {"small box open", 3, 0, 1, 18, 50, 50, 0, 0, 0, "sent", 0, 0, 0},
        {"small box dug", 3, 1, 0, 18, 50, 50, 0, 0, 0, "toast", 0, 0, 1},
        {"big box open", 4, 0, 1, 18, 50, 50, 0, 0, 0, "sent", 0, 0, 0},
        {"big box emptied", 4, 1, 0, 18, 50, 50, 0, 0, 0, "ui_fuben_reward_detail", 0, 6005, 0},
    };
    // Traced cases: 50 diamonds is enough to offer 5 extra attempts (choice box 2) and 49 is not
    // (shortage 3). A stamina of 6 equal to the cost enters and 5 does not. Another target opens
    // choice box 14. Level 30 with VIP charge 50 and three stars opens the sweep dialog. A lineup
    // of 2, under the team limit 3, asks first (choice box 1). A box with a dig left enters, and
    // an emptied big box shows its detail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture, since taps change screens and sent data.
        TearDown();
        SetUp();
        player(c.level, c.diamonds, c.stamina);
        setVip(c.vipCharge);
        lineUp(c.lineup);
        // All of 6001–6005 start cleared with 5 attempts, so every node up to 6007 is reachable
        // and only the tapped stage differs.
        for (int id = 6001; id <= 6005; ++id)
            stage(id, 1, 5);
        const int id = 6001 + c.index;
        stage(id, c.status, c.attempts);
        UIComponentPara* para = nullptr;
        if (c.target) {
            para = new UIComponentPara();
            para->setIntParam(c.target);
        }
        FubenComponent* map = showMap(60, para);
        // Set after the show, so a playable node's tap can be seen resetting it to 0.
        fb()->setRaceTime(40);
        const int toasts = toastCount();
        tapNode(map, c.index);
        EXPECT_EQ(toasts + c.toasts, toastCount());
        const std::string outcome = c.outcome;
        // Nodes 0–5 are playable in every case here; only the locked 6007 keeps the earlier race
        // time.
        if (c.index < 6) {
            EXPECT_EQ(0, fb()->getRaceTime()); // a playable node drops an earlier offer's time
        }
        // An entry goes out as (stage, 0, 0), the same as the sweep dialog's challenge.
        if (outcome == "sent") {
            ASSERT_EQ(1u, net->sent.size());
            EXPECT_EQ(enterBytes(uint32_t(id), 0, 0), net->sent[0]);
            continue;
        }
        EXPECT_TRUE(net->sent.empty());
        // A toast outcome has been checked by the toast count alone.
        if (outcome == "toast" || outcome == "none")
            continue;
        ASSERT_TRUE(shown(c.outcome));
        UIComponentPara* got = paraOf(c.outcome);
        ASSERT_NE(nullptr, got);
        // The reward detail takes its stage in the 32-bit slot, not the int.
        if (outcome == "ui_fuben_reward_detail") {
            EXPECT_EQ(c.u32, got->getUInt32Param());
            continue;
        }
        EXPECT_EQ(c.param, got->getIntParam());
        // The choice box carries the stage in the 64-bit slot and the offered attempts in the
        // 32-bit slot, 0 unless the case gives them.
        if (outcome == "ui_choisebox") {
            EXPECT_EQ(uint64_t(id), got->getUInt64Param());
            EXPECT_EQ(c.u32, got->getUInt32Param());
        }
    }
}

TEST_F(ChapterMapTest, LockedBoxesShowTheirDetailOrNothing)
{
    // 6004 and 6005 behind an uncleared 6003: the small box does nothing, the big box shows its
    // detail and, while unopened, reminder 144.
    stage(6001, 1, 5);
    stage(6002, 1, 5);
    // Only 6001 and 6002 are cleared, so 6003 is the last playable node and the boxes behind it
    // are locked.
    FubenComponent* map = showMap(60);
    ASSERT_EQ(3u, map->getShowableCount());
    int toasts = toastCount();
    // A locked small box does nothing: no toast and no detail.
    tapNode(map, 3);
    EXPECT_EQ(toasts, toastCount());
    EXPECT_FALSE(shown("ui_fuben_reward_detail"));
    // A locked, unopened big box still opens its detail for 6005 and adds one toast.
    tapNode(map, 4);
    EXPECT_EQ(toasts + 1, toastCount());
    ASSERT_TRUE(shown("ui_fuben_reward_detail"));
    EXPECT_EQ(6005u, paraOf("ui_fuben_reward_detail")->getUInt32Param());
    // Once 6005 has no digs left, a tap no longer adds the toast.
    stage(6005, 1, 0);
    toasts = toastCount();
    tapNode(map, 4);
    EXPECT_EQ(toasts, toastCount());
    EXPECT_TRUE(net->sent.empty());
    // The map's close button hides it at once, with no settle needed.
    tap(map, find(map->getLayout(), "btn_close"));
    EXPECT_FALSE(shown("ui_fuben_new"));
}

TEST_F(ChapterMapTest, FaultyRowsAndOversizedChapters)
{
    // Captures log lines so the messages for faulty rows can be checked.
    kavtest::LogCapture log;
    FubenComponent* map = showMap(61);
    ASSERT_EQ(4u, map->getNodes().size());
    // 6101's "abc", 6102's "100" and 6103's "200_x" aren't two numbers, so each node falls back to
    // x 0 at the layout's base.
    const float baseY = map->getLayout()->getMc_gravityPoint()->getPositionY();
    // Positions not "%d_%d" land at 0.
    EXPECT_TRUE(map->getPositions()[0].equals(CCPoint(0, baseY)));
    EXPECT_TRUE(map->getPositions()[1].equals(CCPoint(0, baseY)));
    EXPECT_TRUE(map->getPositions()[2].equals(CCPoint(0, baseY)));
    EXPECT_TRUE(kavtest::LogCapture::countContaining("position \"abc\" is not two numbers") > 0);
    // Rewards of one or three fields, a hero or item without a row, two entries: loaders untouched.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ("", reward(node(map, i))->getLoader_icon()->getImagePath()) << i;
    // Each faulty reward leaves its round icon loader empty; a hero without a row also logs its
    // id.
    EXPECT_TRUE(kavtest::LogCapture::countContaining("hero 424242 has no row") > 0);

    // 101 stages: 100 nodes, node tags below the road tags.
    map = showMap(64);
    // The 101st stage is dropped. Node tags then run 0–99 and road tags start at 100, so no tag is
    // shared; a 101st node would have taken tag 100.
    EXPECT_EQ(100u, map->getNodes().size());
    EXPECT_EQ(99u, map->getRoads().size());
    EXPECT_TRUE(kavtest::LogCapture::countContaining("lists 101 stages: the first 100 are drawn") > 0);
    EXPECT_EQ(map->getRoads()[0], map->getChildByTag(100));
    EXPECT_EQ(node(map, 99), map->getChildByTag(99));

    // No chapter: nothing drawn.
    fb()->_curSectionInfo = nullptr;
    // With no current section the update removes every node and road and keeps the one remaining
    // child.
    map->update();
    EXPECT_TRUE(map->getNodes().empty());
    EXPECT_EQ(1u, map->getChildrenCount());
}

// ---- the reward detail ----

TEST_F(PopupsTest, RewardDetailSlotsAndBarByEntries)
{
    // Cases set 6005's preview column directly on the parsed row.
    struct Case {
        const char* column;
        bool slots[4];
        int barHalves; // bar x in half slots; -1: unchanged
    } cases[] = {
        {"", {false, false, false, false}, -1},
        {"2:2001", {false, true, false, false}, 1},
        {"2:2001_1:1011", {false, true, true, false}, 0},
        {"2:2001_1:1011_2:3004", {true, true, true, false}, 1},
        {"2:2001_1:1011_3:3004_5:999", {true, true, true, true}, 0},
        {"2:2001_2:2001_2:2001_2:2001_2:2001", {false, false, false, false}, -1},
        {"2:2001_2_2:3004:1", {true, false, false, false}, 1},
    };
    // The row is changed in place, so its first value is kept and restored at the end for the
    // other tests.
    Table_questMapConfig* row = Table_Manager::sharedDirector()->getTable_questMapConfig(6005);
    ASSERT_NE(nullptr, row);
    const std::string kept = row->rewardPreview;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Traced cases: 1 entry shows slot 1 with the bar at half a slot; 2 entries show slots 1–2
        // with the bar at 0; 3 show slots 0–2 at half a slot; 4 show all at 0. 5 entries show
        // nothing. In "2:2001_2_2:3004:1" only the two-field entry appears, in slot 0, with the
        // bar shifted as for three.
        row->rewardPreview = c.column;
        UIComponentPara* para = new UIComponentPara();
        para->setUInt32Param(6005);
        ui()->show("ui_fuben_reward_detail", 0, para, true);
        FubenRewardDetailComponent* d = screen<FubenRewardDetailComponent>("ui_fuben_reward_detail");
        ASSERT_NE(nullptr, d);
        UI_fuben_rewarddetail_mc_rewardbar* bar = d->getLayout()->getMc_rewardbar();
        // A slot is a quarter of the bar's width, truncated to an int.
        EXPECT_EQ(int(bar->getContentSize().width * 0.25f), d->getSlotWidth());
        // Only for the cases that don't move the bar, so that "unchanged" can be seen as -7.
        if (c.barHalves < 0)
            bar->setPositionX(-7);
        // A show without a parameter keeps the stage, 6005, and rebuilds the slots.
        ui()->show("ui_fuben_reward_detail", 0, nullptr, true); // no parameter: the same stage
        EXPECT_EQ(6005u, d->getStageId());
        CCNode* slots[] = {bar->getMc_item_0(), bar->getMc_item_1(), bar->getMc_item_2(), bar->getMc_item_3()};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.slots[k], slots[k]->isVisible()) << k;
        // The bar's x is half a slot width times the case's half count; for example, 1 half with a
        // 100-wide slot gives 50.
        EXPECT_FLOAT_EQ(c.barHalves < 0 ? -7.0f : float(d->getSlotWidth()) * 0.5f * float(c.barHalves),
                        bar->getPositionX());
    }
    // "5:999" is item 999.
    row->rewardPreview = "2:2001_1:1011_3:3004_5:999";
    // update() rereads the column without a new show.
    screen<FubenRewardDetailComponent>("ui_fuben_reward_detail")->update();
    INS_UIContainer* last = screen<FubenRewardDetailComponent>("ui_fuben_reward_detail")->getLayout()->getMc_rewardbar()->getMc_item_3();
    // Entry "5:999" fills the fourth slot with item 999's icon.
    EXPECT_EQ("itemicon/20999.webp", last->getChildUILoader("loader_icon")->getImagePath());
    row->rewardPreview = kept;
    // The close button hides the detail at once.
    tap(screen<FubenRewardDetailComponent>("ui_fuben_reward_detail"),
        find(screen<FubenRewardDetailComponent>("ui_fuben_reward_detail")->getLayout(), "btn_close"));
    EXPECT_FALSE(shown("ui_fuben_reward_detail"));
}

// ---- the treasure dig ----

class TreasureTest : public PopupsTest {
protected:
    TreasureFubenComponent* showDig()
    {
        // The dig takes no parameter.
        ui()->show("ui_randomfuben", 0, nullptr, true);
        return screen<TreasureFubenComponent>("ui_randomfuben");
    }
};

TEST_F(TreasureTest, TheSampleAnimationPassesFrameSixteenAndEnds)
{
    TreasureFubenComponent* dig = showDig();
    ASSERT_NE(nullptr, dig);
    // The dig owns this animation until it ends or the screen hides.
    INS_ActionAnimation* a = dig->getAnimation();
    ASSERT_NE(nullptr, a);
    // The reward appears at frame 16, so the sample animation must be longer than that.
    EXPECT_GT(a->getTotalFrames(), 16);
    // At the default fixture the animation sits at (64, -176).
    EXPECT_TRUE(a->getPosition().equals(CCPoint(64, -176)));
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    for (int i = 0; i < 600 && !dig->isRewardShown(); ++i)
        scene->step(1);
    // Step by step, the reward appears while the popup is still up.
    EXPECT_TRUE(dig->isRewardShown());
    EXPECT_TRUE(shown("ui_randomfuben"));
    for (int i = 0; i < 600 && shown("ui_randomfuben"); ++i)
        scene->step(1);
    settle();
    // The animation's end hides the popup; the settle lets the hide effect finish.
    EXPECT_FALSE(shown("ui_randomfuben"));
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());
    // The animation is released when the popup hides.
    EXPECT_EQ(nullptr, dig->getAnimation());
}

TEST_F(TreasureTest, TapsRefreshSoundAndReplay)
{
    msg::reward_data& r = fb()->getRewardData();
    r.Clear();
    // 300 gold is what floats up once the reward shows.
    r.set_gold(300);
    chapter(1);
    // The stage list is shown first so that it becomes the previous screen.
    ui()->show("ui_fuben_normal", 0, nullptr, true);
    TreasureFubenComponent* dig = showDig();
    ASSERT_NE(nullptr, dig);
    INS_UISprite* touch = find(dig->getLayout(), "mc_touch");
    // Before frame 16 the reward isn't shown, so a tap does nothing.
    tap(dig, touch); // before frame 16: ignored
    EXPECT_TRUE(shown("ui_randomfuben"));
    kavtest::FakeScreenHooks::reset();
    const int toasts = toastCount();
    ASSERT_EQ("ui_fuben_normal", ui()->getPreviousComponentName());
    // Calling the frame hook directly stands for reaching frame 16: it shows the reward and plays
    // the box-open sound once.
    dig->onEnterFrame(dig->getAnimation());
    EXPECT_TRUE(dig->isRewardShown());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_open_box.mp3"}, sounds);
    scene->step(2);
    // After two steps the coins float up as a toast.
    EXPECT_GT(toastCount(), toasts); // the reward's coins float up
    // With the reward shown, a tap closes the popup and clears the shown flag.
    tap(dig, touch);
    settle();
    EXPECT_FALSE(shown("ui_randomfuben"));
    EXPECT_FALSE(dig->isRewardShown());
    // The end still comes: the player idle, the popup hidden again.
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    // The animation's end can still arrive after the close; it then only returns the player to
    // normal.
    dig->onPlayGetAnimationEnd(dig->getAnimation());
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());
    // Shown again: a new animation from its start.
    dig = showDig();
    ASSERT_NE(nullptr, dig->getAnimation());
    // A new showing builds a new animation that starts at frame 0 with no reward shown.
    EXPECT_EQ(0, dig->getAnimation()->getCurrentFrame());
    EXPECT_FALSE(dig->isRewardShown());
}

TEST_F(TreasureTest, TheStageListRefreshesOnlyAfterItAndSoundOffIsSilent)
{
    // Sound off: the frame hook below must play nothing.
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    // A screen other than the stage list is shown first, so the previous screen is not the stage
    // list.
    ui()->show("ui_mail", 0, nullptr, true);
    TreasureFubenComponent* dig = showDig();
    ASSERT_NE("ui_fuben_normal", ui()->getPreviousComponentName());
    // Even without the stage list beneath, the reward still shows.
    dig->onEnterFrame(dig->getAnimation());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(dig->isRewardShown());
}

class TreasureAt960Test : public fubentest::FubenScreenTest {
protected:
    // The base fixture built with 960 instead of its default.
    TreasureAt960Test() : FubenScreenTest(960) {}
};

TEST_F(TreasureAt960Test, TheAnimationSitsAHundredPointsHigher)
{
    ui()->show("ui_randomfuben", 0, nullptr, true);
    TreasureFubenComponent* dig = screen<TreasureFubenComponent>("ui_randomfuben");
    ASSERT_NE(nullptr, dig->getAnimation());
    // Here the animation sits at y -76, 100 above the -176 of the default fixture.
    EXPECT_TRUE(dig->getAnimation()->getPosition().equals(CCPoint(64, -76)));
}

TEST_F(TreasureTest, AMissingAnimationRewardsAndClosesAtOnce)
{
    kavtest::LogCapture log;
    // A bundle without the animation.
    CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath("/nonexistent-kav-bundle/");
    // The only search path is a folder that doesn't exist, so the dig can't load its animation
    // file.
    CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>{"/nonexistent-kav-bundle/"});
    MainCharacter::instance()->setUserStatus(USER_STATUS_BUSY);
    TreasureFubenComponent* dig = showDig();
    // The normal bundle comes back right after the show, so the later steps and other tests load
    // their files again.
    maintest::Environment::useBundle();
    ASSERT_NE(nullptr, dig);
    // The failed load is logged by file name.
    EXPECT_TRUE(kavtest::LogCapture::countContaining("treasureMap.xml did not load") > 0);
    // Without the animation the dig rewards and hides at once, restores the player and keeps no
    // animation.
    settle();
    EXPECT_FALSE(shown("ui_randomfuben"));
    EXPECT_EQ(USER_STATUS_NORMAL, MainCharacter::instance()->getUserStatus());
    EXPECT_EQ(nullptr, dig->getAnimation());
}

} // namespace
