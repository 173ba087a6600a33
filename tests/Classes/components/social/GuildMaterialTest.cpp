// The guild's equipment screen: the overview of held and lacking equipment, formulas of 1, 2 and
// 4 materials, the drill down into a material's own formula and back, get paths with an open and
// a closed stage and VIP rows, the compose check and its request, the jump that leaves the guild
// screens, and the return to them without a parameter; the real controller on the sample bundle.
#include "ArmyMaterialComponent.h"
#include "FubenManager.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_equip_new.h"
#include "UI_equipnew_getcell.h"
#include "UI_equipnew_mixcell.h"
#include "fake_screens.h"
#include "log_capture.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// A fixture built on SocialScreenTest that reloads the campaign data for each test and registers
// fake guild screens. Its helpers open the equipment screen, give the player holdings and tap
// elements by name. They also read the formula cell or the get-path rows from the screen's scroll
// container.
class GuildMaterial : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        // The manager is dropped before it loads, so that state a test sets on it starts over in
        // the next test, such as stage 106's status or the sought equipment id.
        FubenManager::destroyInstance();
        FubenManager::instance()->loadData(); // the campaign's sections, for the stage paths
        // The guild screens the jumps leave, as stand-ins.
        for (const char* name : {"ui_gang_home", "ui_gang_information"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    }
    // The manager is dropped before the base teardown, the reverse of the order in SetUp.
    void TearDown() override
    {
        FubenManager::destroyInstance();
        SocialScreenTest::TearDown();
    }
    // A base of 0 sends no parameter, which is the return path tested at the end of the file. The
    // parameter is handed to show and is not deleted here. The result is nullptr when the screen
    // did not stay open.
    ArmyMaterialComponent* open(int base)
    {
        UIComponentPara* para = nullptr;
        if (base != 0) {
            para = new UIComponentPara();
            para->setIntParam(base);
        }
        UIManager::sharedDirector()->show(ArmyMaterialComponent::kName, 299, para, true);
        // The screen is read only after settle(), once it has finished building.
        settle();
        return screen<ArmyMaterialComponent>(ArmyMaterialComponent::kName);
    }
    // The base id also serves as the instance id, so every call for one base names the same stack.
    void holdProps(uint32_t base, uint32_t num)
    {
        msg::iteminfo i;
        i.set_qwthisid(base);
        i.set_dwbaseid(base);
        i.set_num(num);
        me()->add_prop(i);
    }
    // The static counter gives each held item its own instance id, starting at 701. It keeps
    // counting across tests in the same process.
    void holdItem(uint32_t base)
    {
        static uint64_t next = 700;
        msg::iteminfo i;
        i.set_qwthisid(++next);
        i.set_dwbaseid(base);
        i.set_level(1);
        i.set_num(1);
        me()->add_item(i);
    }
    // A bare container whose only job is to carry the UI name that the screen's touch handler
    // matches on.
    static INS_UISprite* named(const char* name)
    {
        INS_UISprite* w = INS_UIContainer::create();
        w->setUIName(name);
        return w;
    }
    // The begin call comes first so that the end call counts as a tap on the element passed in.
    static void tap(ArmyMaterialComponent* s, INS_UISprite* element)
    {
        s->onTouchBeginCompoment(nullptr, nullptr);
        s->onTouchEndCompoment(element, nullptr, nullptr);
        kavtest::UITestScene::step(3); // a drill down draws 0.01 s later
    }
    // Returns nullptr when the scroll container is empty or its first child is not a formula cell.
    static UI_equipnew_mixcell* formula(ArmyMaterialComponent* s)
    {
        CCArray* kids = s->getScrollContainer()->getChildren();
        return kids && kids->count() ? dynamic_cast<UI_equipnew_mixcell*>(kids->objectAtIndex(0)) : nullptr;
    }
    // i must be 0 to 3, the four material slots of a formula cell.
    static UI_equipnew_mixcell_mc_eatitem_0* slot(UI_equipnew_mixcell* c, int i)
    {
        UI_equipnew_mixcell_mc_eatitem_0* slots[] = {c->getMc_eatitem_0(), c->getMc_eatitem_1(), c->getMc_eatitem_2(),
                                                     c->getMc_eatitem_3()};
        return slots[i];
    }
    // Other kinds of children in the scroll container are skipped, so only get-path rows are
    // returned.
    static std::vector<UI_equipnew_getcell*> paths(ArmyMaterialComponent* s)
    {
        std::vector<UI_equipnew_getcell*> out;
        CCArray* kids = s->getScrollContainer()->getChildren();
        for (unsigned i = 0; kids && i < kids->count(); ++i)
            if (auto* c = dynamic_cast<UI_equipnew_getcell*>(kids->objectAtIndex(i)))
                out.push_back(c);
        return out;
    }
    // A null label reads as "?", so an assertion fails with a value instead of crashing.
    static std::string text(INS_Label* l) { return l ? std::string(l->getString()) : "?"; }
    static std::string text(INS_ImageLabel* l) { return l ? std::string(l->getString()) : "?"; }
    // rfind(prefix, 0) == 0 is a prefix test. It keeps reminders, screen shows and hides, and sent
    // commands, and drops every other event.
    std::vector<std::string> actions()
    {
        std::vector<std::string> out;
        for (const std::string& e : takeEvents())
            if (e.rfind("reminder", 0) == 0 || e.rfind("show ", 0) == 0 || e.rfind("hide ", 0) == 0 ||
                e.rfind("cmd", 0) == 0)
                out.push_back(e);
        return out;
    }
};

TEST_F(GuildMaterial, OverviewHeldOrLacking)
{
    // Only 2002 is held, so its case counts one piece and the other two count none.
    holdItem(2002);
    struct Case {
        int base;
        const char* button;
        const char* count;
        bool red;
    } cases[] = {
        {2002, "确定", "剩余1件", false},     // held: the button closes
        {2005, "合成公式", "剩余0件", true},  // a formula
        {2001, "获取", "剩余0件", true},      // no formula: the get paths
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ArmyMaterialComponent* s = open(c.base);
        ASSERT_NE(nullptr, s);
        UI_equip_new_mc_equip* panel = s->getLayout()->getMc_equip();
        EXPECT_EQ(c.button, text(panel->getMc_ok()->getTxt_ok()));
        EXPECT_EQ(c.count, text(panel->getTxt_num()));
        // A green channel of 0 marks the count drawn red; 255 marks the plain one.
        EXPECT_EQ(c.red ? 0 : 255, panel->getTxt_num()->getColor().g);
        EXPECT_FALSE(s->getLayout()->getMc_detail()->isVisible());
        takeEvents();
        tap(s, named("btn_ok"));
        // For the held piece, the button closes the screen. Otherwise it opens the detail panel in
        // state 2, which is hidden here by hand so the next case opens fresh.
        if (c.base == 2002) {
            EXPECT_EQ(std::vector<std::string>{"hide ui_equip_new_gang"}, actions());
            EXPECT_EQ(nullptr, screen<ArmyMaterialComponent>(ArmyMaterialComponent::kName)) << "removed on hide";
        } else {
            EXPECT_EQ(2, s->getPanelState());
            EXPECT_TRUE(s->getLayout()->getMc_detail()->isVisible());
            UIManager::sharedDirector()->hide(ArmyMaterialComponent::kName);
        }
        settle();
    }
}

// The formula cell's x and the scroll offset depend on how many materials the formula has. One
// material gives x 216 and offset -125, two give 140 and -70, and four give 0 and 0 with the arrow
// shown.
TEST_F(GuildMaterial, FormulaPlacementByMaterials)
{
    struct Case {
        int base;
        size_t materials;
        float x, offset;
        bool arrow;
    } cases[] = {
        {2005, 1, 216, -125, false},
        {2002, 2, 140, -70, false},
        {2051, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        ArmyMaterialComponent* s = open(c.base);
        ASSERT_NE(nullptr, s);
        tap(s, named("btn_ok"));
        UI_equipnew_mixcell* cell = formula(s);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.x, cell->getPositionX());
        EXPECT_EQ(110, cell->getPositionY());
        EXPECT_EQ(c.offset, s->getScrollView()->getContentOffset().x);
        EXPECT_EQ(c.arrow, s->getLayout()->getMc_detail()->getMc_img_arrow()->isVisible());
        // Slots past the material count stay hidden; for two materials, slots 2 and 3 are hidden.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(i < c.materials, slot(cell, int(i))->isVisible()) << i;
        UIManager::sharedDirector()->hide(ArmyMaterialComponent::kName);
        settle();
    }
}

TEST_F(GuildMaterial, DrillDownAndBack)
{
    // With both pieces of 3104 held, slot 2 reads 2/2 and carries 1 as its int data. Slot 3 still
    // shows its red 0/3.
    holdProps(3104, 2); // 2051: its third material held in full
    ArmyMaterialComponent* s = open(2051);
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    UI_equipnew_mixcell* top = formula(s);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ("2/2", text(slot(top, 2)->getTxt_num()));
    EXPECT_EQ(1, slot(top, 2)->getUIIntData());
    EXPECT_EQ("0/3", text(slot(top, 3)->getTxt_num_red()));
    // A material held in full is not followed.
    tap(s, slot(top, 2));
    EXPECT_EQ(2051, s->getComposeTargetId());
    // The sword 2003 has a formula of its own; its material 2002 again.
    tap(s, slot(top, 0));
    EXPECT_EQ(2003, s->getComposeTargetId());
    // Each drill down pushes the current target onto the stack. Each back pops it, until a back
    // with an empty stack returns to the overview.
    EXPECT_EQ(std::vector<int>{2051}, s->getComposeStack());
    tap(s, slot(formula(s), 1));
    EXPECT_EQ(2002, s->getComposeTargetId());
    EXPECT_EQ((std::vector<int>{2051, 2003}), s->getComposeStack());
    tap(s, named("btn_back"));
    EXPECT_EQ(2003, s->getComposeTargetId());
    tap(s, named("btn_back"));
    EXPECT_EQ(2051, s->getComposeTargetId());
    tap(s, named("btn_back"));
    EXPECT_EQ(1, s->getPanelState()) << "the overview";
    EXPECT_FALSE(s->getLayout()->getMc_detail()->isVisible());
}

TEST_F(GuildMaterial, UnreachableMaterialChangesNothing)
{
    // A formula naming a material with neither formula nor get path (item 3001): the tap
    // must not move the target, or a later compose would name the wrong thing.
    ArmyMaterialComponent* s = open(2013);
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    UI_equipnew_mixcell* cell = formula(s);
    ASSERT_NE(nullptr, cell);
    // The slot's data is overwritten so that the tap names 3001 instead of the formula's own
    // material.
    slot(cell, 0)->setUIUInt32Data(3001); // a material with neither formula nor get path
    tap(s, slot(cell, 0));
    EXPECT_EQ(2013, s->getComposeTargetId());
    EXPECT_TRUE(s->getComposeStack().empty());
    // The detail stays in mode 1, the formula view, as it was before the tap.
    EXPECT_EQ(1, s->getDetailMode());
}

TEST_F(GuildMaterial, GetPathsStagesAndVip)
{
    // 2006: stage 106 of chapter 1 (opened here), stage 301 of chapter 3 (closed), a section
    // without a row, and VIP 3, 6 and 9.
    FubenManager::instance()->setFubenStatus(106, 1);
    ArmyMaterialComponent* s = open(2006);
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    std::vector<UI_equipnew_getcell*> rows = paths(s);
    ASSERT_EQ(3u, rows.size());
    // An int data of 1 marks a row that can be tapped.
    EXPECT_EQ(1, rows[0]->getUIIntData());
    EXPECT_NE(std::string::npos, text(rows[0]->getTxt_position()).find("(点击前往)"));
    EXPECT_EQ(0, rows[1]->getUIIntData()) << "a closed stage cannot be tapped";
    EXPECT_NE(std::string::npos, text(rows[1]->getTxt_position()).find("(未开启)"));
    EXPECT_EQ(0, rows[1]->getTxt_position()->getColor().g) << "drawn red";
    EXPECT_EQ("VIP3可获得蓝装万能石", text(rows[2]->getTxt_position()));
    takeEvents();
    tap(s, rows[1]);
    // Tapping the closed stage produces no reminder, screen change or command.
    EXPECT_TRUE(actions().empty());
    UIManager::sharedDirector()->hide(ArmyMaterialComponent::kName);
    settle();

    // VIP rows: the first listed level above the player's; none when all are reached.
    struct Case {
        // With 0 charged, the first listed level above the player's is 1; with 10 it is 2; with 50
        // every listed level is reached and no row is drawn.
        uint32_t charged; // ten times the diamonds
        int level;        // -1: no row
    } cases[] = {{0, 1}, {10, 2}, {50, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charged);
        msg::vip_get_step step;
        step.set_charge_num(c.charged);
        me()->set_charge_info(step);
        s = open(3101);
        ASSERT_NE(nullptr, s);
        tap(s, named("btn_ok"));
        rows = paths(s);
        ASSERT_EQ(c.level < 0 ? 0u : 1u, rows.size());
        if (c.level >= 0) {
            EXPECT_EQ("VIP" + std::to_string(c.level) + "可获得绿装万能石", text(rows[0]->getTxt_position()));
            // A VIP row carries 9999 as its 64-bit data and the level as its 32-bit data.
            EXPECT_EQ(9999u, rows[0]->getUIUInt64Data());
            EXPECT_EQ(unsigned(c.level), rows[0]->getUIUInt32Data());
        }
        UIManager::sharedDirector()->hide(ArmyMaterialComponent::kName);
        settle();
    }
}

TEST_F(GuildMaterial, ComposeChecksAndSendsTheShownFormula)
{
    holdProps(3101, 1);
    ArmyMaterialComponent* s = open(2005);
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    takeEvents();
    tap(s, named("btn_done"));
    // With one piece of 3101 held, the check shows reminder 137 instead of sending.
    EXPECT_EQ(std::vector<std::string>{"reminder 137"}, actions());
    holdProps(3101, 2);
    // update() redraws the formula with the new holdings before the second try.
    s->update();
    tap(s, named("btn_done"));
    // 10135 naming 2005 (d5 07 00 00).
    EXPECT_EQ(std::vector<std::string>{"cmd 10135 d5070000"}, actions());
}

TEST_F(GuildMaterial, JumpLeavesTheGuildAndComesBack)
{
    UIManager* ui = UIManager::sharedDirector();
    // Both guild screens are open so the jump has something to leave. They are hidden from the
    // last shown back to the first, then the equipment screen is hidden, then the VIP screen is
    // shown.
    ui->show("ui_gang_home", 0, nullptr, true);
    ui->show("ui_gang_information", 0, nullptr, true);
    ArmyMaterialComponent* s = open(3101);
    ASSERT_NE(nullptr, s);
    tap(s, named("btn_ok"));
    std::vector<UI_equipnew_getcell*> rows = paths(s);
    ASSERT_EQ(1u, rows.size());
    takeEvents();
    tap(s, rows[0]);
    EXPECT_EQ((std::vector<std::string>{"hide ui_gang_information", "hide ui_gang_home", "hide ui_equip_new_gang",
                                        "show ui_vip"}),
              actions());
    // The flag and the equipment id stay on the manager, so a later open without a parameter shows
    // 3101 again.
    EXPECT_EQ(1, FubenManager::instance()->guildMaterialFlag);
    EXPECT_EQ(3101u, FubenManager::instance()->getCurEquipID());
    settle();

    // Back without a parameter: the sought equipment; without one the screen closes.
    s = open(0);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("绿装万能石", text(s->getLayout()->getMc_equip()->getTxt_name()));
    ui->hide(ArmyMaterialComponent::kName);
    settle();
    // With the sought id cleared, an open without a parameter has nothing to show. The screen does
    // not stay open, and one log line records why.
    FubenManager::instance()->setCurEquipID(0);
    kavtest::LogCapture log;
    EXPECT_EQ(nullptr, open(0));
    EXPECT_EQ(1, log.countContaining("no equipment to show"));
}

} // namespace
