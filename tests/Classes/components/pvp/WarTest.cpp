// The camp war screen: camps, phases and weekdays, the score bar, the best players, the go
// buttons and the member-list and help buttons.
#include "GameTime.h"
#include "INS_Animation.h"
#include "PVPAllianceBattleComponent.h"
#include "PVPUserManager.h"
#include "PvpScreenFixture.h"
#include "UI_pvpalliancebattle.h"

using namespace pvptest;
using namespace zuz1000;

namespace {

// kNow is a Friday morning (UTC).
const time_t kWednesday = time_t(kNow) - 2 * 86400;
// Saturday and Sunday are one and two days after kNow; kWednesday is two days before.
const time_t kSaturday = time_t(kNow) + 86400;
const time_t kSunday = time_t(kNow) + 2 * 86400;

class War : public PvpScreenTest {
protected:
    void SetUp() override
    {
        PvpScreenTest::SetUp();
        PVPUserManager::destroyInstance();
        // Energy starts at 20 in every test; GoButtons overrides it per case.
        me()->getPlayerBaseInfo()->energy = 20;
    }
    void TearDown() override
    {
        PVPUserManager::destroyInstance();
        PvpScreenTest::TearDown();
    }
    static MainCharacter* me() { return MainCharacter::instance(); }
    // Writes both camps' scores through the manager's pointer.
    static void scores(uint64_t one, uint64_t two) { *PVPUserManager::instance()->getAllianceScore() = {one, two}; }
    // Clears the list, then adds n members named prefix plus index, with values 100, 99, 98 and so
    // on downward.
    static void campList(msg::camp_info_user_list* list, int n, const std::string& prefix)
    {
        list->Clear();
        for (int i = 0; i < n; ++i) {
            msg::camp_info_user* u = list->add_user_list();
            u->set_playername(prefix + std::to_string(i));
            u->set_value(uint32_t(100 - i));
        }
    }
    // Sets the clock to day, so weekday-dependent texts see that date, and sets the player's camp.
    // The parameters carry the phase, the diamonds and the rank. The default 60 and "9" are the
    // numbers the expected texts contain.
    PVPAllianceBattleComponent* open(uint32_t camp, int phase, time_t day, uint64_t diamonds = 60,
                                     const char* rank = "9")
    {
        // This clock stays in force until the next open or TearDown's reset.
        GameTime::instance()->setClock([day] { return day; });
        me()->set_campID(camp);
        UIComponentPara* p = new UIComponentPara();
        p->setIntParam(phase);
        p->setUInt64Param(diamonds);
        p->setStringparam(rank);
        UIManager::sharedDirector()->show("ui_pvpAllianceBattle", 100, p, true);
        settle();
        return screen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
    }
    // Animations on a go button's point (the coloured marker the layout puts there aside).
    static int animations(UI_pvpalliancebattle_mc_go_0* go)
    {
        // A null go button counts as zero animations.
        cocos2d::CCArray* kids = go ? go->getMc_gravityPoint()->getChildren() : nullptr;
        int n = 0;
        for (unsigned i = 0; kids && i < kids->count(); ++i)
            n += dynamic_cast<INS_Animation*>(kids->objectAtIndex(i)) != nullptr;
        return n;
    }
    static std::string text(INS_Label* l) { return l->getString(); }
};

TEST_F(War, CampsPhasesAndWeekdays)
{
    // Camp one's 1240 appears on the score line, and the three challenges left appear in the camp
    // 1 Wednesday text.
    scores(1240, 1180);
    PVPUserManager::instance()->challengesLeft = 3;
    struct Case {
        uint32_t camp;
        int phase;
        time_t day;
        const char* me;
        bool tips;
        int handOrSword0, handOrSword1; // animations on the go buttons
        bool win0, win1;
    };
    // Camp 0 is none. A null text means txt_me is hidden, while an empty string means it is
    // visible and blank.
    const Case cases[] = {
        {0, 1, kWednesday, "赶快选择阵营，阵营战将在周六24:00结束", false, 1, 1, false, false},
        {0, 2, kSunday, nullptr, true, 1, 1, false, false},
        {1, 1, kWednesday, "当前60钻,排名9,今日剩余3次挑战", false, 0, 1, false, false},
        {1, 1, kSaturday, "当前60钻,排名9,今日可无限次挑战", false, 0, 1, false, false},
        {2, 1, kSunday, "", false, 1, 0, false, false},
        {2, 2, kSunday, "本周排名9,钻石战即将在周一开启，敬请期待", true, 0, 0, true, false},
        {1, 2, kSaturday, "", true, 0, 0, true, false},
        {1, 2, kWednesday, "", true, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.camp) + " " + std::to_string(c.phase) + " " + std::to_string(c.day));
        PVPAllianceBattleComponent* s = open(c.camp, c.phase, c.day);
        ASSERT_NE(nullptr, s);
        UI_pvpalliancebattle* l = s->getLayout();
        // The text is compared only when expected; visibility is checked in every case.
        if (c.me) {
            EXPECT_EQ(text(l->getTxt_me()), c.me);
        }
        EXPECT_EQ(l->getTxt_me()->isVisible(), c.me != nullptr);
        EXPECT_EQ(l->getTxt_tips()->isVisible(), c.tips);
        EXPECT_EQ(animations(l->getMc_go_0()), c.handOrSword0);
        EXPECT_EQ(animations(l->getMc_go_1()), c.handOrSword1);
        EXPECT_EQ(l->getMc_alliance_0()->getMc_win()->isVisible(), c.win0);
        EXPECT_EQ(l->getMc_alliance_1()->getMc_win()->isVisible(), c.win1);
        const bool withCamp = c.camp != 0;
        EXPECT_EQ(std::string(l->getMc_alliance_0()->getTxt_score_0()->getString()), withCamp ? "1240" : "???");
        EXPECT_EQ(l->getMc_addinfo()->isVisible(), !withCamp);
        EXPECT_EQ(l->getMc_herolist_0()->isVisible(), withCamp);
        EXPECT_EQ(l->getMc_alliance_0()->getMc_me()->isVisible(), c.camp == 1);
        EXPECT_EQ(l->getMc_alliance_1()->getMc_me()->isVisible(), c.camp == 2);
        if (!withCamp) {
            // Without a camp the bar stays at half whatever the scores are.
            EXPECT_FLOAT_EQ(l->getMc_scorebar1()->getScaleX(), 0.5f);
        }
        // Drawn again: no animation stacked on another.
        s->update();
        EXPECT_EQ(animations(l->getMc_go_0()), c.handOrSword0);
        EXPECT_EQ(animations(l->getMc_go_1()), c.handOrSword1);
        // Hidden so each case's open shows the screen afresh.
        UIManager::sharedDirector()->hide("ui_pvpAllianceBattle");
    }
}

TEST_F(War, ScoreBarDrawAndBestPlayers)
{
    struct Bar {
        uint64_t one, two;
        float scale;
    };
    // The share is one / (one + two), and 0.5 when both are zero. For example, 30 and 10 give
    // 30/40 = 0.75, and 0 and 5 give 0. 3000000000 and 1000000000 sum to 4000000000, which does
    // not fit in 32 bits, yet still gives 0.75.
    const Bar bars[] = {{0, 0, 0.5f}, {7, 0, 1.0f}, {30, 10, 0.75f}, {0, 5, 0.0f},
                        // Above 2^31 each: as unsigned, summed in 64 bits.
                        {3000000000u, 1000000000u, 0.75f}, {4294967295u, 4294967295u, 0.5f}};
    for (const Bar& b : bars)
        EXPECT_FLOAT_EQ(PVPAllianceBattleComponent::scoreShare(b.one, b.two), b.scale) << b.one << " " << b.two;
    scores(30, 10);
    // Camp one gets six members; camp two gets none.
    campList(PVPUserManager::instance()->getCampOneInfoList(), 6, "甲");
    campList(PVPUserManager::instance()->getCampTwoInfoList(), 0, "乙");
    PVPAllianceBattleComponent* s = open(1, 1, kWednesday);
    UI_pvpalliancebattle* l = s->getLayout();
    EXPECT_FLOAT_EQ(l->getMc_scorebar1()->getScaleX(), 0.75f);
    // The share is of the whole bar: camp 1's part spans three quarters of the bar behind it.
    cocos2d::CCNode* whole = l->getChildContainerByName("mc_scorebar2");
    ASSERT_NE(nullptr, whole);
    const cocos2d::CCRect part = l->getMc_scorebar1()->boundingBox(), all = whole->boundingBox();
    // Both bars start at the same left edge. boundingBox includes the scale, so the part's width
    // is 0.75 of the whole.
    EXPECT_FLOAT_EQ(part.getMinX(), all.getMinX());
    EXPECT_FLOAT_EQ(part.size.width, 0.75f * all.size.width);
    // Rows show name, value and a suffix: row 0 has 100 and row 4 has 96. The empty camp two shows
    // the placeholder in every row.
    EXPECT_EQ(text(l->getMc_herolist_0()->getTxt_hero_0()), "甲0 100 钻");
    EXPECT_EQ(text(l->getMc_herolist_0()->getTxt_hero_4()), "甲4 96 钻");
    EXPECT_EQ(text(l->getMc_herolist_1()->getTxt_hero_0()), "?????");
    EXPECT_EQ(text(l->getMc_herolist_1()->getTxt_hero_4()), "?????");
    // Equal scores in the result phase: the draw marker, no winner.
    scores(3000000000u, 3000000000u);
    s = open(1, 2, kWednesday);
    EXPECT_TRUE(l->getMc_ping()->isVisible());
    EXPECT_FALSE(l->getMc_alliance_0()->getMc_win()->isVisible());
    EXPECT_FALSE(l->getMc_alliance_1()->getMc_win()->isVisible());
    // The large score is printed in full, with no wrap to 32 bits.
    EXPECT_EQ(std::string(l->getMc_alliance_1()->getTxt_score_1()->getString()), "3000000000");
}

TEST_F(War, GoButtons)
{
    scores(10, 10);
    struct Case {
        uint32_t camp;
        int phase;
        uint32_t challenges, energy;
        const char* button;
        std::vector<std::string> out;
        int boxKind;
    };
    // Each case gives the button tapped, the events logged and the ui_choisebox parameter kind,
    // where 0 means no box. The camp 1 phase 1 rows show that with challenges left, 9 energy on
    // the own button asks for more and 10 is enough. With no challenges, a reminder comes instead.
    const Case cases[] = {
        {0, 2, 0, 0, "mc_go_1", {"show ui_choisebox"}, 10}, // joining is offered in any phase
        {1, 2, 3, 20, "mc_go_1", {}, 0},
        {1, 1, 0, 5, "mc_go_1", {"reminder 50"}, 0},
        {1, 1, 3, 9, "mc_go_0", {"show ui_needalter"}, 0}, // energy before the own camp
        {1, 1, 3, 10, "mc_go_0", {}, 0},
        {1, 1, 3, 10, "mc_go_1", {"show ui_choisebox"}, 12},
        {2, 1, 3, 10, "mc_go_0", {"show ui_choisebox"}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " camp " + std::to_string(c.camp));
        PVPAllianceBattleComponent* s = open(c.camp, c.phase, kWednesday);
        // Challenges and energy are set after open, so they affect the tap and not the drawing.
        PVPUserManager::instance()->challengesLeft = c.challenges;
        me()->getPlayerBaseInfo()->energy = c.energy;
        // Drains what opening logged, so only the tap's events are compared.
        takeEvents();
        UI_pvpalliancebattle* l = s->getLayout();
        tapOn(std::string(c.button) == "mc_go_0" ? l->getMc_go_0() : l->getMc_go_1());
        settle();
        EXPECT_EQ(takeEvents(), c.out);
        if (c.boxKind) {
            UIComponentPara* p = screen<UICompoment>("ui_choisebox")->getComponentParam();
            EXPECT_EQ(p->getIntParam(), c.boxKind);
            if (c.boxKind == 10) {
                // The join box also carries 2 and the question text.
                EXPECT_EQ(p->getUInt64Param(), 2u);
                EXPECT_EQ(p->getStringParam(), "本周是否确认加入zaze?");
            }
        }
        // All three screens are hidden so the next case starts with none shown.
        for (const char* name : {"ui_choisebox", "ui_needalter", "ui_pvpAllianceBattle"})
            UIManager::sharedDirector()->hide(name);
    }
}

TEST_F(War, MembersHelpAndBack)
{
    scores(1, 2);
    PVPAllianceBattleComponent* s = open(1, 1, kWednesday);
    UI_pvpalliancebattle* l = s->getLayout();
    takeEvents();
    tapOn(l->getBtn_check2());
    settle();
    // Tapping btn_check2 sends command 10147 with "02", then opens the member list with int
    // parameter 2.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"cmd 10147 02", "show ui_pvpAllianceCheck"}));
    EXPECT_EQ(screen<UICompoment>("ui_pvpAllianceCheck")->getComponentParam()->getIntParam(), 2);
    // This hide is not drained, so it appears first in the next take.
    UIManager::sharedDirector()->hide("ui_pvpAllianceCheck");
    tapOn(l->getChildContainerByName("btn_reward"));
    settle();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"hide ui_pvpAllianceCheck", "show ui_description"}));
    EXPECT_EQ(screen<UICompoment>("ui_description")->getComponentParam()->getStringParam(), "function_3_1");
    UIManager::sharedDirector()->hide("ui_description");
    // Drains the description screen's hide before the back tap.
    takeEvents();
    tapOn(l->getChildContainerByName("mc_back"));
    settle();
    // Back shows the hub before hiding the war screen.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_pvpWhole", "hide ui_pvpAllianceBattle"}));
}

} // namespace
