// The new tower's screens: the entry's gates and difficulty taps, the floor map's node states,
// arrow and taps, the state bonuses' prices, the exchange shop's counts and confirmation, and
// the ranking's rows and observe buttons.
#include "FubenScreenFixture.h"

#include "CCSprite.h"
#include "DialogCmd.h"
#include "FubenCmd.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "NewTowerComponent.h"
#include "NewTowerExchangeComponent.h"
#include "NewTowerRankComponent.h"
#include "NewTowerSectionComponent.h"
#include "PlayerCmd.h"
#include "TowerStateBonusComponent.h"
#include "UI_newtower.h"
#include "UI_newtower_exchange.h"
#include "UI_newtower_rank.h"
#include "UI_newtower_rankcell.h"
#include "UI_newtowersecond.h"
#include "UI_pvp_rank_yesterday.h"
#include "UI_towermap.h"
#include "UI_towernew_exchangecell.h"
#include "UI_towerstatebonus.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// Test sections of type 10 after the sample's three (difficulties 4 to 7): 4 floors, none, an
// odd list, a floor whose bonus id is not a number.
void addTestSections()
{
    // The flag keeps these rows to one parse per test process, though SetUp calls this before
    // every test. Later tests reuse the sections the first test added rather than parsing the same
    // ids again.
    static bool added = false;
    if (added)
        return;
    added = true;
    // Each row is tab-separated. The third column 10 matches the section type named above, and the
    // seventh is a colon-separated stage list. The map tests read that list in pairs, a floor's
    // stage id then its bonus id, so 9901's eight ids make four floors. 9902 has none, 9903's
    // three ids are an odd list, and 9904's second item 9x02 is not a number.
    Table_Manager::sharedDirector()->parseTXTData(
        "questSectionConfig.txt",
        tabletest::tableText({"9901\t四层塔\t10\t0\t0\t0\t9101:9102:9103:9104:9105:9106:9107:9108\t\t\t0\t0\t1\t0",
                              "9902\t空塔\t10\t0\t0\t0\t\t\t\t0\t0\t1\t0",
                              "9903\t奇数塔\t10\t0\t0\t0\t9101:9102:9103\t\t\t0\t0\t1\t0",
                              "9904\t坏塔\t10\t0\t0\t0\t9101:9x02\t\t\t0\t0\t1\t0"}));
}

// The effect of the first sprite in a subtree (the card's or node's picture).
int effectOf(CCNode* node)
{
    // A null node returns -1, the same as a subtree with no sprite. The entry test only ever
    // expects 0 or 4, so a missing card fails it either way.
    if (!node)
        return -1;
    // The search is depth-first. A sprite returns its own effect at once, and its children are
    // never searched.
    if (CCSprite* s = dynamic_cast<CCSprite*>(node))
        return s->getEffect();
    CCArray* children = node->getChildren();
    // getChildren can be null on a leaf, so the loop tests it before calling count().
    for (unsigned i = 0; children && i < children->count(); ++i) {
        const int e = effectOf(dynamic_cast<CCNode*>(children->objectAtIndex(i)));
        // Any non-negative effect, 0 included, ends the search. The first sprite in child order
        // decides, even if a later one is grey.
        if (e >= 0)
            return e;
    }
    return -1;
}

// Fixture for all new-tower screens: the campaign fixture plus the four extra type-10 sections,
// and helpers for the shared tower state and the expected enter command.
class NewTowerTest : public fubentest::FubenScreenTest {
protected:
    typedef maintest::Bytes Bytes;
    // Advances the headless scene n steps. The tests step a few frames after hiding or leaving a
    // screen, before the next show.
    void frames(int n) { scene->step(n); }
    void SetUp() override
    {
        // The base set-up runs first, so the extra sections are parsed on top of whatever it
        // prepared.
        FubenScreenTest::SetUp();
        addTestSections();
    }
    // Returns the manager's tower state by reference. Setters called on it change what a screen
    // reads on its next show or refresh.
    static msg::new_fuwen_data& state() { return fb()->getNewFuWenData(); }
    static Cmd::stReqEnterFuben entry(uint32_t stage)
    {
        // Builds the expected enter-stage command with saodang and count zeroed. tapAll compares
        // every sent packet byte for byte against this, so any other field value from a map tap
        // fails.
        Cmd::stReqEnterFuben c = Cmd::makeCmd<Cmd::stReqEnterFuben>();
        c.fubenid = stage;
        c.saodang = 0;
        c.count = 0;
        return c;
    }
};

// ---- the entry ----

TEST_F(NewTowerTest, EntryGatesByLevelStepAndTodaysChoice)
{
    const char* open = "点击挑战";
    const char* other = "今日已挑战其他难度";
    // Each row sets level, curstep and cursection, then lists each difficulty's line, touch-target
    // visibility and card effect. The gates read from the rows are: hard needs level 50 and
    // curstep 1, and hell needs level 70 and curstep 2. Sections 91, 92 and 93 leave only normal,
    // hard or hell open. The other two cards are grey and either show the other-difficulty line or
    // keep a failing gate's line, as hell does at 80/1/92.
    struct Case {
        uint32_t level, curstep, cursection;
        const char *normal, *hard, *hell;
        bool normalOn, hardOn, hellOn;      // touch targets shown
        int normalFx, hardFx, hellFx;       // card effects: 0 none, 4 grey
    } cases[] = {
        {49, 1, 0, open, "角色等级达到50级", "通关困难级别", true, false, false, 0, 4, 4},
        {50, 1, 0, open, open, "通关困难级别", true, true, false, 0, 0, 4},
        {80, 0, 0, open, "通关普通级别", "通关困难级别", true, false, false, 0, 4, 4},
        {75, 1, 0, open, open, "通关困难级别", true, true, false, 0, 0, 4},
        {70, 2, 0, open, open, open, true, true, true, 0, 0, 0},
        {69, 2, 0, open, open, "角色等级达到70级", true, true, false, 0, 0, 4},
        {80, 2, 91, open, other, other, true, false, false, 0, 4, 4},
        {80, 1, 92, other, open, "通关困难级别", false, true, false, 4, 0, 4},
        {80, 2, 92, other, open, other, false, true, false, 4, 0, 4},
        {80, 2, 93, other, other, open, false, false, true, 4, 4, 0},
        {49, 0, 93, other, other, "通关困难级别", false, false, true, 4, 4, 0},
        // A section that is no difficulty counts as the last row: nothing more changes.
        {80, 2, 12345, open, open, open, true, true, true, 0, 0, 0},
    };
    // Every case shows the entry afresh and hides it at the end, so each layout is built from the
    // state just set.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.curstep) + "/" + std::to_string(c.cursection));
        player(c.level, 0, 0);
        state().set_curstep(c.curstep);
        state().set_cursection(c.cursection);
        ui()->show("ui_newTower", 0, nullptr, true);
        NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
        ASSERT_NE(nullptr, entry);
        UI_newtower* l = entry->getLayout();
        EXPECT_EQ(c.normal, text(l->getMc_accept()->getTxt_info_0()));
        EXPECT_EQ(c.hard, text(l->getMc_accept_hard()->getTxt_info_0()));
        EXPECT_EQ(c.hell, text(l->getMc_accept_hell()->getTxt_info_0()));
        EXPECT_EQ(c.normalOn, l->getMc_normal()->isVisible());
        EXPECT_EQ(c.hardOn, l->getMc_hard()->isVisible());
        EXPECT_EQ(c.hellOn, l->getMc_hell()->isVisible());
        EXPECT_EQ(c.normalFx, effectOf(l->getMc_accept()));
        EXPECT_EQ(c.hardFx, effectOf(l->getMc_accept_hard()));
        EXPECT_EQ(c.hellFx, effectOf(l->getMc_accept_hell()));
        // This check only binds when no section is chosen. Then the hard card's lock is hidden
        // exactly when the hard target is shown; once a section is chosen, both sides are true.
        EXPECT_EQ(c.hardOn || c.cursection != 0, !l->getMc_accept_hard()->getMc_lock()->isVisible() || c.cursection != 0);
        // The lines never grey.
        EXPECT_EQ(0, l->getMc_accept_hard()->getTxt_info_0()->getEffect());
        ui()->hide("ui_newTower");
    }
}

TEST_F(NewTowerTest, EntryLinesResetsFeathersAndRank)
{
    // VIP 0 allows one reset. With three used, the expected line shows the raw difference 1 - 3 =
    // -2.
    setVip(0); // VIP 0: 1 reset a day
    state().set_resetnum(3);
    state().set_dayrank(17);
    ui()->show("ui_newTower", 0, nullptr, true);
    NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
    EXPECT_EQ("剩余-2次重置", text(entry->getLayout()->getTxt_refresh()));
    EXPECT_EQ("0符文之羽", text(entry->getLayout()->getTxt_exchange()));
    EXPECT_EQ("今日排名第17", text(entry->getLayout()->getTxt_rank()));
    // A VIP level without a row allows nothing, logged.
    kavtest::LogCapture log;
    EXPECT_EQ(0, NewTowerComponent::resetAllowance(99));
    EXPECT_EQ(1, kavtest::LogCapture::countContaining("no vip row for level 99"));
    // VIP level 3's row allows two resets, with no log line.
    EXPECT_EQ(2, NewTowerComponent::resetAllowance(3));
}

TEST_F(NewTowerTest, DifficultyTapsOpenByStatusAndTheEntryGoes)
{
    // Level 80 and curstep 2 open the hard card, so the loop varies only the climb status.
    player(80, 0, 0);
    state().set_curstep(2);
    for (uint32_t status : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(status);
        state().set_status(status);
        ui()->show("ui_newTower", 0, nullptr, true);
        NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
        // For every status the expectations are the same on one point: the tap stores difficulty 2
        // and closes the entry. Status 0 opens nothing further. Any other status opens the map at
        // z 0, and status 2 also opens the bonus screen at z 1000 above it.
        tap(entry, entry->getLayout()->getMc_hard());
        EXPECT_EQ(2, fb()->getNewTowerDifficulty());
        EXPECT_FALSE(shown("ui_newTower"));
        EXPECT_EQ(status != 0, shown("ui_newTowerSection"));
        EXPECT_EQ(status == 2, shown("ui_towerStatuBonus"));
        if (status != 0) {
            EXPECT_EQ(0, ui()->getUICompomentPtrByName("ui_newTowerSection")->getZOrder());
        }
        if (status == 2) {
            EXPECT_EQ(1000, ui()->getUICompomentPtrByName("ui_towerStatuBonus")->getZOrder());
        }
        // The entry is removed rather than hidden, so the lookup returns null.
        EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_newTower")) << "removed: the next show builds anew";
        frames(5);
        // Clears every screen so the next status starts from an empty scene.
        ui()->hideAllComponent();
    }
    // None of the four difficulty taps sends a command.
    EXPECT_TRUE(net->sent.empty());

    ui()->show("ui_newTower", 0, nullptr, true);
    NewTowerComponent* entry = screen<NewTowerComponent>("ui_newTower");
    // The reset button sends the new-fuben info request with reset set to 1.
    tap(entry, entry->getLayout()->getUIChildByName("mc_refresh"));
    Cmd::stReqNewFubenInfo reset = Cmd::makeCmd<Cmd::stReqNewFubenInfo>();
    reset.reset = 1;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(reset), net->sent[0]);
    // The sizes pin the packed wire layout. The rank request, with no field set, is 6 bytes, and
    // the reset request is one byte more.
    EXPECT_EQ(7u, net->sent[0].size());
    tap(entry, entry->getLayout()->getUIChildByName("mc_rank"));
    ASSERT_EQ(2u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(Cmd::makeCmd<Cmd::stReqNewFuwenRankInfo>()), net->sent[1]);
    EXPECT_EQ(6u, net->sent[1].size());
    // The rank screen opens on the tap itself, without waiting for a reply.
    EXPECT_TRUE(shown("ui_newtowerrank"));
    tap(entry, entry->getLayout()->getUIChildByName("mc_exchange"));
    EXPECT_TRUE(shown("ui_newtowerexchange"));
    // The exchange button only opens the shop, so the sent list stays at two.
    tap(entry, entry->getLayout()->getUIChildByName("mc_close"));
    EXPECT_FALSE(shown("ui_newTower"));
}

// ---- the floor map ----

class NewTowerMapTest : public NewTowerTest {
protected:
    // Sets difficulty, status and level before the show, so the map is built from them. Returns
    // null if the screen is not a map component.
    NewTowerSectionComponent* showMap(int difficulty, uint32_t status, uint32_t curlevel)
    {
        fb()->setNewTowerDifficulty(difficulty);
        state().set_status(status);
        state().set_curlevel(curlevel);
        ui()->show("ui_newTowerSection", 0, nullptr, true);
        return screen<NewTowerSectionComponent>("ui_newTowerSection");
    }
    static INS_UIContainer* node(NewTowerSectionComponent* map, const char* kind, int i)
    {
        // Node names are the kind plus the index, e.g. "mc_stage4" for floor node 4 or "mc_bonus0"
        // for bonus node 0.
        return map->getMap()->getChildContainerByName(std::string(kind) + std::to_string(i));
    }
    static int stageEffect(NewTowerSectionComponent* map, int i)
    {
        auto* stage = dynamic_cast<UI_towermap_mc_stage0*>(node(map, "mc_stage", i));
        // Returns -1 when the node is missing or is not a stage layout, which never equals the 0
        // or 4 a case expects.
        return stage ? stage->getMc_stagepoint()->getMc_stagepoint_defaultName_0()->getEffect() : -1;
    }
    // 'T' taken, 'C' closed, '?' both or neither.
    static char mark(NewTowerSectionComponent* map, int i)
    {
        auto* bonus = dynamic_cast<UI_towermap_mc_bonus0*>(node(map, "mc_bonus", i));
        // bonuspoint shown means closed and bonuspoint2 shown means taken. Both shown or both
        // hidden reads as '?'.
        const bool closed = bonus->getMc_bonuspoint()->isVisible(), taken = bonus->getMc_bonuspoint2()->isVisible();
        return closed == taken ? '?' : closed ? 'C' : 'T';
    }
    // Taps each node's point; the stage ids sent, in order.
    std::vector<uint32_t> tapAll(NewTowerSectionComponent* map)
    {
        net->sent.clear();
        for (int i = 0; i < 15; ++i) {
            tap(map, node(map, "mc_stage", i)->getUIChildByName("mc_stagepoint"));
            tap(map, node(map, "mc_bonus", i)->getUIChildByName("mc_bonuspoint"));
            tap(map, node(map, "mc_bonus", i)->getUIChildByName("mc_bonuspoint2"));
        }
        std::vector<uint32_t> ids;
        for (const Bytes& b : net->sent) {
            EXPECT_EQ(15u, b.size());
            Cmd::stReqEnterFuben c;
            // Fills the struct from the raw bytes so its fubenid can be read back.
            std::memcpy(&c, b.data(), sizeof c);
            const uint32_t id = c.fubenid; // a packed field: copied, never bound to a reference
            ids.push_back(id);
            EXPECT_EQ(maintest::bytesOf(entry(id)), b);
        }
        return ids;
    }
};

TEST_F(NewTowerMapTest, NodesArrowAndTapsByClimbState)
{
    // Difficulties 1 to 3 are the sample's 15-floor sections, and 4 to 7 the test sections. Status
    // 1 at level n sends list[2n]: 1/1/4 sends 9109, and 4/1/2 sends 9105. Status 3 sends the
    // previous floor's bonus, list[2(n-1)+1]: 1/3/4 sends 9108. Status 2, or a level past 15,
    // colours everything and sends nothing. At 4/1/4 the level equals the floor count, so the
    // arrow sits on layout node 4 but nothing is sent.
    struct Case {
        int difficulty;
        uint32_t status, curlevel;
        const char* colour; // per floor node: 'c' colour, 'g' grey, '-' untouched (layout's own)
        const char* marks;  // per bonus node
        const char* arrow;  // the node under the arrow, or "" for none
        std::vector<uint32_t> sent;
    } cases[] = {
        {1, 1, 4, "cccccgggggggggg", "TTTTCCCCCCCCCCC", "mc_stage4", {9109}},
        {1, 3, 4, "ccccggggggggggg", "TTTCCCCCCCCCCCC", "mc_bonus3", {9108}},
        {1, 1, 15, "ccccccccccccccc", "TTTTTTTTTTTTTTT", "", {}},
        {1, 3, 0, "ggggggggggggggg", "CCCCCCCCCCCCCCC", "", {}},
        {1, 2, 4, "ccccccccccccccc", "???????????????", "", {}},
        {1, 1, 16, "ccccccccccccccc", "???????????????", "", {}},
        {4, 1, 4, "cccc-----------", "TTTT???????????", "mc_stage4", {}},
        {4, 1, 2, "cccg-----------", "TTCC???????????", "mc_stage2", {9105}},
        {5, 1, 0, "ccccccccccccccc", "???????????????", "mc_stage0", {}},
        // An odd list: no floors; the arrow still goes to floor node 0 (the layout has it).
        {6, 1, 0, "ccccccccccccccc", "???????????????", "mc_stage0", {}},
        {7, 1, 0, "c--------------", "C??????????????", "mc_stage0", {9101}},
        {7, 3, 1, "c--------------", "C??????????????", "mc_bonus0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " status " + std::to_string(c.status) + " at " +
                     std::to_string(c.curlevel));
        kavtest::LogCapture log;
        NewTowerSectionComponent* map = showMap(c.difficulty, c.status, c.curlevel);
        ASSERT_NE(nullptr, map);
        for (int i = 0; i < 15; ++i) {
            // Both 'c' and '-' expect effect 0; only 'g' expects grey 4.
            const int want = c.colour[i] == 'g' ? 4 : 0;
            EXPECT_EQ(want, stageEffect(map, i)) << "floor " << i;
            // The expression reduces to comparing the expected mark with the actual one, so a '?'
            // case needs both markers equal.
            EXPECT_EQ(c.marks[i] == '?' ? '?' : c.marks[i], mark(map, i) == '?' && c.marks[i] == '?' ? '?' : mark(map, i))
                << "bonus " << i;
            // The stage node carries its own index as int data wherever the case sets both a
            // colour and a mark.
            if (c.colour[i] != '-' && c.marks[i] != '?') {
                EXPECT_EQ(i, node(map, "mc_stage", i)->getUIIntData());
            }
        }
        INS_Animation* arrow = map->getArrow();
        if (*c.arrow) {
            ASSERT_NE(nullptr, arrow);
            ASSERT_EQ(map->getMap(), arrow->getParent());
            INS_UIContainer* target = map->getMap()->getChildContainerByName(c.arrow);
            // The arrow is placed so that its own mc_gravityPoint lands on the target's: the
            // target position, plus its gravity child's offset, minus the arrow's gravity point.
            const CCPoint want = target->getPosition() + target->getChildContainerByName("mc_gravityPoint")->getPosition() -
                                 arrow->getPointByName("mc_gravityPoint");
            EXPECT_FLOAT_EQ(want.x, arrow->getPositionX());
            EXPECT_FLOAT_EQ(want.y, arrow->getPositionY());
        } else {
            // With no arrow expected, the arrow may be absent or detached from the map.
            EXPECT_TRUE(!arrow || !arrow->getParent());
        }
        // Taps run after the visual checks, since a sent enter command could change nothing here
        // but is compared case by case.
        EXPECT_EQ(c.sent, tapAll(map));
        ui()->hide("ui_newTowerSection");
        frames(2);
    }
}

TEST_F(NewTowerMapTest, OddEmptyAndBadListsAreLoggedAndSendNothing)
{
    {
        kavtest::LogCapture log;
        // Three ids cannot pair into floors, so the list is refused whole and logged once.
        NewTowerSectionComponent* map = showMap(6, 1, 0);
        EXPECT_EQ(0, map->getFloorCount());
        EXPECT_EQ(1, kavtest::LogCapture::countContaining("lists 3 items"));
        ui()->hide("ui_newTowerSection");
        frames(2);
    }
    {
        kavtest::LogCapture log;
        NewTowerSectionComponent* map = showMap(5, 1, 0);
        EXPECT_EQ(0, map->getFloorCount());
        EXPECT_EQ(1, kavtest::LogCapture::countContaining("lists no floors"));
        // Calls the click handler directly with index 0 and the stage kind. This reaches its range
        // check, which taps on an empty map cannot.
        map->onClickHandel(0, NewTowerSectionComponent::kStageKind);
        EXPECT_EQ(1, kavtest::LogCapture::countContaining("outside the 0 listed, nothing sent"));
        ui()->hide("ui_newTowerSection");
        frames(2);
    }
    {
        kavtest::LogCapture log;
        NewTowerSectionComponent* map = showMap(7, 3, 1);
        net->sent.clear();
        // Level 1 in status 3 targets floor 0's bonus, whose id 9x02 fails to parse. That is
        // logged, and nothing is sent.
        map->onClickHandel(0, NewTowerSectionComponent::kBonusKind);
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ(1, kavtest::LogCapture::countContaining("'9x02' is not a stage id"));
    }
    // No floor list at all before a difficulty: nothing chosen, no name.
    ui()->hide("ui_newTowerSection");
    frames(2);
    // Difficulty 0 maps to no section: id 0, and the name keeps the layout caption expected below.
    NewTowerSectionComponent* none = showMap(0, 1, 0);
    EXPECT_EQ(0, none->getSectionId());
    EXPECT_EQ("符文之塔·普通", text(none->getLayout()->getTxt_name())); // the layout's own caption
    // A refresh reads the list afresh: an odd list or no difficulty keeps nothing of the last.
    NewTowerSectionComponent* shown = showMap(1, 1, 0);
    // The sample's difficulty-1 section yields 15 floors before the refresh.
    ASSERT_EQ(15, shown->getFloorCount());
    fb()->setNewTowerDifficulty(6);
    ui()->updateComponent("ui_newTowerSection");
    // After switching to the odd list, the refresh expects no floors left from the previous 15.
    EXPECT_EQ(0, shown->getFloorCount());
    fb()->setNewTowerDifficulty(0);
    ui()->updateComponent("ui_newTowerSection");
    // With difficulty 0 the refresh clears both the section id and the floor list.
    EXPECT_EQ(0, shown->getSectionId());
    EXPECT_TRUE(shown->getFloorList().empty());
}

TEST_F(NewTowerMapTest, TextsRefreshesDragsAndBack)
{
    state().set_totalstone(42);
    // The five addattr values feed the bonus lines: attack, skill and enemy-life lines add a
    // percent sign, while moves and base life print bare numbers.
    state().mutable_addattr()->set_movenum(5);
    state().mutable_addattr()->set_attadd(12);
    state().mutable_addattr()->set_skillrate(7);
    state().mutable_addattr()->set_hpnum(3);
    state().mutable_addattr()->set_defsub(9);
    NewTowerSectionComponent* map = showMap(1, 2, 4);
    UI_newtowersecond* l = map->getLayout();
    EXPECT_EQ("符文塔·普通", text(l->getTxt_name()));
    EXPECT_EQ(15, map->getFloorCount());
    EXPECT_EQ("剩余符文之星：42", text(l->getTxt_star()));
    EXPECT_EQ("当前剩余行动力：5", text(l->getTxt_moveleft()));
    EXPECT_EQ("我方攻击力加成：12%", text(l->getTxt_attackbonus()));
    EXPECT_EQ("我方技能概率加成：7%", text(l->getTxt_skillbonus()));
    EXPECT_EQ("当前剩余基地生命：3", text(l->getTxt_lifeleft()));
    EXPECT_EQ("敌方生命值降低：9%", text(l->getTxt_lifebonus()));
    // Status 2 has no active node, so a freshly built map never creates an arrow.
    EXPECT_EQ(nullptr, map->getArrow()); // status 2: none on a new controller
    // The map opens at its left end and is as wide as the floor map.
    EXPECT_FLOAT_EQ(0, map->getScrollView()->getContentOffset().x);
    EXPECT_FLOAT_EQ(map->getMap()->getContentSize().width, map->getScrollView()->getContentSize().width);

    // Two refreshes: one arrow, on the latest state's node.
    state().set_status(1);
    state().set_curlevel(2);
    ui()->updateComponent("ui_newTowerSection");
    state().set_curlevel(3);
    ui()->updateComponent("ui_newTowerSection");
    // Counts the animations directly on the map. Two refreshes must leave one arrow, at stage 3
    // for the latest level, not one per refresh.
    int arrows = 0;
    CCArray* children = map->getMap()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i)
        arrows += dynamic_cast<INS_Animation*>(children->objectAtIndex(i)) ? 1 : 0;
    EXPECT_EQ(1, arrows);
    INS_UIContainer* stage3 = node(map, "mc_stage", 3);
    EXPECT_FLOAT_EQ(stage3->getPositionX() + stage3->getChildContainerByName("mc_gravityPoint")->getPositionX() -
                        map->getArrow()->getPointByName("mc_gravityPoint").x,
                    map->getArrow()->getPositionX());

    // A touch that moved the map sends nothing, even on the active node.
    INS_UISprite* point = node(map, "mc_stage", 3)->getUIChildByName("mc_stagepoint");
    net->sent.clear();
    // Moving the scroll offset between begin and end makes the touch count as a drag, so no enter
    // command is sent even on node 3. Node 3 is the one a plain tap at level 3 sends.
    map->onTouchBeginCompoment(point, nullptr, nullptr);
    map->getScrollView()->setContentOffset(CCPoint(-1, 0), false);
    map->onTouchEndCompoment(point, nullptr, nullptr);
    EXPECT_TRUE(net->sent.empty());
    tap(map, point);
    EXPECT_EQ(1u, net->sent.size());

    // Back closes the map and reopens the entry.
    tap(map, l->getUIChildByName("mc_back"));
    EXPECT_FALSE(shown("ui_newTowerSection"));
    EXPECT_TRUE(shown("ui_newTower"));
}

// ---- the state bonuses ----

TEST_F(NewTowerTest, BonusOffersPricesAndPurchase)
{
    msg::tower_select_add* select = state().mutable_select();
    // The expected texts read each value as tens digit = table row and units digit = tier. 23 is
    // row 2 at tier 3: bonus3 with a percent sign, 3 stars. 41 is row 4 at tier 1: bonus30, no
    // percent sign, 30 stars. 0 is row 0, which has no row, so the third offer keeps the layout
    // text.
    select->set_randfir(23);
    select->set_randsec(41);
    select->set_randthi(0);
    state().set_totalstone(30);
    ui()->show("ui_towerStatuBonus", 1000, nullptr, true);
    TowerStateBonusComponent* bonus = screen<TowerStateBonusComponent>("ui_towerStatuBonus");
    ASSERT_NE(nullptr, bonus);
    auto offer = [&](int i) { return dynamic_cast<UI_towerstatebonus_mc_state0*>(bonus->offer(i)); };
    const Table_towerNewChara* def = Table_Manager::sharedDirector()->getTable_towerNewChara(2);
    const Table_towerNewChara* base = Table_Manager::sharedDirector()->getTable_towerNewChara(4);
    EXPECT_EQ(std::to_string(def->bonus3) + "%", text(offer(0)->getTxt_statenum()));
    EXPECT_EQ("需要3星", text(offer(0)->getTxt_state0()));
    EXPECT_EQ(def->attributeName, text(offer(0)->getTxt_statename()));
    EXPECT_EQ("itemicon/" + def->iconName + ".webp", offer(0)->getLoader_img()->getImagePath());
    EXPECT_EQ(std::to_string(base->bonus30), text(offer(1)->getTxt_statenum()));
    EXPECT_EQ("需要30星", text(offer(1)->getTxt_state0()));
    // Kind 0 has no row: the third element keeps the layout's own texts.
    EXPECT_EQ("3", text(offer(2)->getTxt_state0()));
    EXPECT_EQ("当前拥有30星", text(bonus->getLayout()->getMc_chara()->getTxt_starleft()));
    // Each offer carries its index as int data, which the tap maps to choice index + 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, offer(i)->getUIIntData());

    // One star short of 30: reminder 131, nothing sent, the screen stays.
    state().set_totalstone(29);
    tap(bonus, offer(1));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(shown("ui_towerStatuBonus"));
    EXPECT_EQ(1, toastCount());
    // Exactly the price: sent (8 bytes, choice 2) and hidden.
    state().set_totalstone(30);
    tap(bonus, offer(1));
    Cmd::stReqSelectAttrAdd want = Cmd::makeCmd<Cmd::stReqSelectAttrAdd>();
    want.choice = 2;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(want), net->sent[0]);
    EXPECT_EQ(8u, net->sent[0].size());
    EXPECT_FALSE(shown("ui_towerStatuBonus"));

    // Tiers 0 and 4 cost nothing and show 0; the third offer sends 3 even with no stars.
    select->set_randfir(10);
    select->set_randsec(14);
    select->set_randthi(53);
    state().set_totalstone(0);
    ui()->show("ui_towerStatuBonus", 1000, nullptr, true);
    EXPECT_EQ("需要0星", text(offer(0)->getTxt_state0()));
    EXPECT_EQ("0%", text(offer(0)->getTxt_statenum()));
    EXPECT_EQ("0%", text(offer(1)->getTxt_statenum()));
    EXPECT_EQ("需要3星", text(offer(2)->getTxt_state0()));
    // A zero price passes with zero stars, so offer 0 sends choice 1.
    tap(bonus, offer(0));
    want.choice = 1;
    ASSERT_EQ(2u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(want), net->sent[1]);
    // Three stars exactly cover the third offer's price, so it sends choice 3.
    state().set_totalstone(3);
    ui()->show("ui_towerStatuBonus", 1000, nullptr, true);
    tap(bonus, offer(2));
    want.choice = 3;
    ASSERT_EQ(3u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(want), net->sent[2]);
}

// ---- the exchange shop ----

TEST_F(NewTowerTest, ShopCountsRemindersAndConfirmation)
{
    msg::pack_pvp_exchange done;
    // Records a per-item exchange count against its base id, the form setNewFuwenExchangeInfo
    // reads.
    auto count = [&done](uint32_t id, uint32_t n) {
        msg::pvp_exchange* e = done.add_data_list();
        e->set_baseid(id);
        e->set_time(n);
    };
    count(2101, 5); // at the limit of 5
    count(2102, 7); // past it
    MainCharacter::instance()->setNewFuwenExchangeInfo(done);
    ui()->show("ui_newtowerexchange", 0, nullptr, true);
    NewTowerExchangeComponent* shop = screen<NewTowerExchangeComponent>("ui_newtowerexchange");
    ASSERT_NE(nullptr, shop);
    INS_TableView* table = shop->getTable();
    // Four cells are expected: the first 200 high, the rest 180, all 573 wide.
    EXPECT_EQ(4u, shop->numberOfCellsInTableView(table));
    EXPECT_FLOAT_EQ(200, shop->tableCellSizeForIndex(table, 0).height);
    EXPECT_FLOAT_EQ(180, shop->tableCellSizeForIndex(table, 1).height);
    EXPECT_FLOAT_EQ(573, shop->tableCellSizeForIndex(table, 3).width);
    auto row = [&](unsigned i) {
        extension::CCTableViewCell* cell = table->cellAtIndex(i);
        return cell ? dynamic_cast<UI_towernew_exchangecell*>(cell->getChildByTag(100)) : nullptr;
    };
    ASSERT_NE(nullptr, row(0));
    EXPECT_FLOAT_EQ(10, row(0)->getPositionX());
    // Both 2101, at its limit of 5, and 2102, past it at 7, show 0 left. The count never goes
    // negative.
    EXPECT_EQ("攻击符文  剩余0次", text(row(0)->getTxt_name()));
    EXPECT_EQ("防御符文  剩余0次", text(row(1)->getTxt_name()));
    EXPECT_EQ("青铜宝箱  剩余10次", text(row(2)->getTxt_name()));
    EXPECT_EQ("30", text(row(0)->getButton_exchange()->getTxt_money()));
    EXPECT_EQ("当前符文之羽0", text(shop->getLayout()->getTxt_title()));

    // Too few feathers comes first (91), then the limit (92); nothing is sent or asked.
    INS_UISprite* button = row(0)->getButton_exchange();
    // Row 0 costs 30 against 0 feathers. The shortage toast fires even though the limit also
    // fails.
    tap(shop, button);
    EXPECT_EQ(1, toastCount());
    // Puts 30 of item 854 in the bag. The title after the refresh shows the same 30 as the feather
    // count.
    MainCharacter::instance()->prop_bag()[854].info.set_dwbaseid(854);
    MainCharacter::instance()->prop_bag()[854].info.set_num(30);
    ASSERT_EQ(30u, MainCharacter::instance()->get_prop_num(854));
    // Now the price is met, so the limit check gives the second toast, with no box and no send.
    tap(shop, button);
    EXPECT_EQ(2, toastCount());
    EXPECT_FALSE(shown("ui_choisebox"));
    EXPECT_TRUE(net->sent.empty());

    // At the price: box kind 20 with the key (index + 1) and the question.
    tap(shop, row(2)->getButton_exchange());
    ASSERT_TRUE(shown("ui_choisebox"));
    EXPECT_EQ(20, paraOf("ui_choisebox")->getIntParam());
    EXPECT_EQ(3u, paraOf("ui_choisebox")->getUInt64Param());
    EXPECT_EQ("是否花费10符文之羽兑换青铜宝箱", paraOf("ui_choisebox")->getStringParam());
    EXPECT_EQ(1000, ui()->getUICompomentPtrByName("ui_choisebox")->getZOrder());

    // A refresh keeps the offset and shows the new feathers.
    table->setContentOffset(CCPoint(0, table->minContainerOffset().y + 40), false);
    const float y = table->getContentOffset().y;
    ui()->updateComponent("ui_newtowerexchange");
    EXPECT_FLOAT_EQ(y, table->getContentOffset().y);
    EXPECT_EQ("当前符文之羽30", text(shop->getLayout()->getTxt_title()));
}

// ---- the ranking ----

class NewTowerRankTest : public NewTowerTest {
protected:
    // Builds 13 rows with char ids 100+i and stars 12035-i, then sets how many leading rows are
    // yesterday's. The rank line splits stars by 1000: 12035 shows floor 12 and 35 stars.
    NewTowerRankComponent* showRanking(uint16_t yesterday, int rows, uint32_t today = 5, uint32_t before = 4)
    {
        msg::tower_rank_list list;
        list.set_todayrank(today);
        list.set_yestodayrank(before);
        for (int i = 0; i < rows; ++i) {
            msg::tower_rank_data* r = list.add_user_list();
            r->set_charid(uint64_t(100 + i));
            r->set_name("玩家" + std::to_string(i));
            r->set_fuwenstar(uint32_t(12035 - i));
        }
        fb()->setNewFuWenRankData(list);
        fb()->setNewFuWenRankStart(yesterday);
        ui()->show("ui_newtowerrank", 0, nullptr, true);
        return screen<NewTowerRankComponent>("ui_newtowerrank");
    }
    static CCNode* child(NewTowerRankComponent* rank, unsigned i)
    {
        // Tag 100 holds the content node inside each table cell.
        extension::CCTableViewCell* cell = rank->getTable()->cellAtIndex(i);
        return cell ? cell->getChildByTag(100) : nullptr;
    }
};

TEST_F(NewTowerRankTest, YesterdaysPanelByCount)
{
    // Cells are the panel plus the rows left after yesterday's count: 13 rows with 2 of
    // yesterday's give 1 + 11 = 12. A count of 14 leaves the panel alone. The panel fills from the
    // list only for counts up to 3; from 4 on it keeps the layout's own names.
    struct Case {
        uint16_t yesterday;
        unsigned cells;
        const char *first, *third;
    } cases[] = {
        {0, 14, "?????", "?????"},
        {2, 12, "玩家0", "?????"},
        {3, 11, "玩家0", "玩家2"},
        {4, 10, "第一名", "第三名"}, // left as the layout had it
        {14, 1, "第一名", "第三名"}, // past the list: the panel alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yesterday);
        NewTowerRankComponent* rank = showRanking(c.yesterday, 13);
        EXPECT_EQ(c.cells, rank->numberOfCellsInTableView(rank->getTable()));
        UI_pvp_rank_yesterday* panel = dynamic_cast<UI_pvp_rank_yesterday*>(child(rank, 0));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.first, text(panel->getMc_first()->getTxt_name()));
        EXPECT_EQ(c.third, text(panel->getMc_third()->getTxt_name()));
        if (c.yesterday == 2) {
            EXPECT_EQ("12层  35星", text(panel->getMc_first()->getTxt_gold()));
        }
        ui()->hide("ui_newtowerrank");
        frames(2);
    }
}

TEST_F(NewTowerRankTest, OwnRanksRowsAndObserveButtons)
{
    struct Case {
        uint32_t today, before;
        const char* line;
    } cases[] = {
        {1000, 1500, "今日排名1000   昨日排名1000+"},
        {1001, 0xFFFFFFFFu, "今日排名1000+   昨日排名您昨日还没有参加过附文之塔"},
        {0, 3, "今日排名0   昨日排名3"},
        {0xFFFFFFFFu, 1000, "今日排名4294967295   昨日排名1000"},
    };
    for (const Case& c : cases) {
        NewTowerRankComponent* rank = showRanking(3, 13, c.today, c.before);
        EXPECT_EQ(c.line, text(rank->getLayout()->getTxt_me()));
        ui()->hide("ui_newtowerrank");
        frames(2);
    }
    NewTowerRankComponent* rank = showRanking(3, 13);
    msg::tower_rank_list& list = fb()->getNewFuWenRankData();
    // With three rows taken as yesterday's, ranking place p is list index p + 2. Index 12 is place
    // 10, index 11 place 9, and the appended index 13 place 11.
    list.mutable_user_list(12)->set_charid(0x7FFFFFFFull); // place 10
    list.mutable_user_list(11)->set_charid(0x80000000ull); // place 9
    list.add_user_list()->set_charid(5);                    // place 11
    ui()->updateComponent("ui_newtowerrank");
    // Adding the row makes 1 panel + 11 places = 12 cells.
    EXPECT_EQ(12u, rank->numberOfCellsInTableView(rank->getTable()));
    UI_newtower_rankcell* first = dynamic_cast<UI_newtower_rankcell*>(child(rank, 1));
    ASSERT_NE(nullptr, first);
    EXPECT_FLOAT_EQ(10, first->getPositionX());
    EXPECT_EQ("第1名", text(first->getTxt_rank()));
    // Place 1 is list index 3: name 3 and stars 12032, shown as floor 12 with 32 stars.
    EXPECT_EQ("玩家3", text(first->getTxt_name()));
    EXPECT_EQ("12层  32符文之星", text(first->getTxt_score()));
    // Places beyond the view, filled as the list fills a cell scrolled in.
    std::vector<extension::CCTableViewCell*> cells;
    auto show = [&](unsigned i) -> INS_UIContainer* {
        // Builds cells outside the table's own reuse. Each is retained so the rows under test live
        // to the end of the test, and each is released there.
        extension::CCTableViewCell* cell = rank->createCellAt(rank->getTable(), i);
        cell->retain();
        cells.push_back(cell);
        rank->updateCellAt(cell, i, 0);
        auto* row = dynamic_cast<UI_newtower_rankcell*>(cell->getChildByTag(100));
        return row ? row->getChildContainerByName("mc_show") : nullptr;
    };
    for (unsigned i : {1u, 9u, 10u, 11u})
        ASSERT_NE(nullptr, show(i)) << i;
    EXPECT_TRUE(show(1)->isVisible());
    // The expected visibility ties the observe button to ids up to 2^31 - 1 and places up to 10.
    // Place 9's id of 2^31 and place 11 are both hidden.
    EXPECT_FALSE(show(9)->isVisible());  // an id of 2^31
    EXPECT_TRUE(show(10)->isVisible());  // 2^31 - 1
    EXPECT_FALSE(show(11)->isVisible()); // place 11
    // Tapping place 10 sends a 14-byte observe request for its char id.
    tap(rank, show(10));
    Cmd::stReqObserveOtherUserInfo want = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
    want.charid = 0x7FFFFFFFull;
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(maintest::bytesOf(want), net->sent[0]);
    EXPECT_EQ(14u, net->sent[0].size());
    tap(rank, show(9)); // hidden in the game; never sent even when reached
    EXPECT_EQ(1u, net->sent.size());

    // A new cell 0 holds the panel at x 19; a reused cell whose rank row turns into the panel
    // puts it at x 5.
    EXPECT_FLOAT_EQ(19, rank->createCellAt(rank->getTable(), 0)->getChildByTag(100)->getPositionX());
    EXPECT_FLOAT_EQ(10, rank->createCellAt(rank->getTable(), 1)->getChildByTag(100)->getPositionX());
    extension::CCTableViewCell* cell = rank->getTable()->cellAtIndex(1);
    // Reusing cell 1 for index 0 swaps its content to the panel at x 5. Updating it to index 3
    // swaps it back to a rank row.
    rank->updateCellAt(cell, 0, 0);
    EXPECT_FLOAT_EQ(5, cell->getChildByTag(100)->getPositionX());
    EXPECT_NE(nullptr, dynamic_cast<UI_pvp_rank_yesterday*>(cell->getChildByTag(100)));
    rank->updateCellAt(cell, 3, 0);
    EXPECT_NE(nullptr, dynamic_cast<UI_newtower_rankcell*>(cell->getChildByTag(100)));

    // Back closes the ranking. The retained cells are released only afterwards.
    tap(rank, rank->getLayout()->getUIChildByName("mc_back"));
    EXPECT_FALSE(shown("ui_newtowerrank"));
    for (extension::CCTableViewCell* c : cells)
        c->release();
}

} // namespace
