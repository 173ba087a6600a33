// The rune screens: the slot screen's texts, stars and taps; the picker's order, rows, badge,
// choice and request; the star-up screen's experience, cost, confirmation, order and request.
#include "HeroFixture.h"

#include <cstring>
#include <limits>

#include "FuWenComponent.h"
#include "FuWenRules.h"
#include "FuWenSelectComponent.h"
#include "FuWenStarUp.h"
#include "HeroCmd.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "OthersManager.h"
#include "SelectNotifyData.h"
#include "TableRecords.h"
#include "UI_equip_option.h"
#include "UI_fuwen.h"
#include "UI_fuwen_upgrate.h"
#include "UI_fuwenselect_cell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

// Builds a rune item of the rune type with the given star and experience. In these tests a nonzero
// wearer marks the rune as set on that hero.
msg::iteminfo rune(uint64_t id, uint32_t base, uint32_t star, uint64_t exp = 0, uint64_t wearer = 0)
{
    msg::iteminfo r = item(id, base, fuwenrules::kRuneType, 1, wearer);
    r.set_star(star);
    r.set_exp(exp);
    return r;
}

class FuWenTest : public HeroFixture {
protected:
    static void holdRunes(std::initializer_list<msg::iteminfo> runes)
    {
        // Each rune is added to the character's bag.
        for (const msg::iteminfo& r : runes)
            MainCharacter::instance()->add_prop(r);
    }
    // Hero 1 with runes set in the given slots.
    static void heroWithRunes(std::initializer_list<std::pair<uint64_t, uint32_t>> set)
    {
        // Each pair is (rune id, slot pos). The baseid is read from the bag, so the runes must be
        // held before this call.
        msg::heroinfo h = hero(1, 1001);
        for (const auto& s : set) {
            msg::Fuwen* f = h.add_fuwen();
            f->set_thisid(s.first);
            f->set_pos(s.second);
            f->set_baseid(MainCharacter::instance()->get_prop(s.first).dwbaseid());
        }
        addHeroes({h});
    }
    FuWenComponent* showSlot(uint64_t hero, int index)
    {
        // The slot screen gets the rune index in the first para field and the hero id in the
        // third, at z-order 299. It is stepped two frames before being read.
        ui()->show("ui_fuwen", 299, para(index, true, hero), true);
        scene->step(2);
        return screen<FuWenComponent>("ui_fuwen");
    }
    FuWenSelectComponent* showPicker(int slot, uint64_t chosen)
    {
        // The picker gets the slot in the first para field and the rune already chosen in the
        // third.
        ui()->show("ui_fuwenEquipSelect", 299, para(slot, true, chosen), true);
        scene->step(2);
        return screen<FuWenSelectComponent>("ui_fuwenEquipSelect");
    }
    FuWenStarUp* showStarUp(uint64_t target)
    {
        // The star-up screen gets the target rune in the third para field, at z-order 300.
        ui()->show("ui_fuwenstarup", 300, para(0, true, target), true);
        scene->step(2);
        return screen<FuWenStarUp>("ui_fuwenstarup");
    }
    static std::vector<uint64_t> order(const FuWenTableComponent* s)
    {
        std::vector<uint64_t> ids;
        // Collects the rune ids in the order the screen lists them.
        for (const CardView& v : s->getRunes())
            ids.push_back(v.thisid);
        return ids;
    }
    template <class Screen>
    void touchRune(Screen* s, uint64_t id)
    {
        // Ends a touch on the rune's icon the way a real tap would, and fails the test if the rune
        // has no cell.
        UI_fuwenselect_cell* cell = s->cellOf(id);
        ASSERT_NE(nullptr, cell) << id;
        s->onTouchEndCompoment(cell->getHero_info_0(), nullptr, nullptr);
    }
    template <class Screen>
    static bool marked(Screen* s, uint64_t id)
    {
        UI_fuwenselect_cell* cell = s->cellOf(id);
        // A rune counts as marked only when it has a cell and that cell's select overlay is
        // visible.
        return cell && cell->getHero_info_0()->getMc_select()->isVisible();
    }
    static std::string starUpText(FuWenStarUp* s) { return std::string(s->getLayout()->getMc_tips()->getTxt_detail_0()->getString()); }
    static void setMoney(uint32_t coins) { MainCharacter::instance()->getPlayerBaseInfo()->money = coins; }
};

TEST(FuWenRules, AttributeTexts)
{
    // At star s a value is scaled by 1 + 0.2 x s, and the rune percentages are in tenths. For
    // example, at star 1: 120 x 1.2 = 144, and 50 gives 5% x 1.2 = 6%.
    Table_item row;
    row.primaryValue = 120;
    row.runeAttack = 50;
    EXPECT_EQ("攻击 +144 基础攻击 +6% ", fuwenrules::attributeText(row, 1));
    EXPECT_EQ("攻击 +168 基础攻击 +7% ", fuwenrules::attributeText(row, 2));
    row.primaryValue = 0;
    row.runeAttack = 0;
    row.defenceValue = 40;
    row.runeDefence = 50;
    EXPECT_EQ("防御 +40 基础防御 +5% ", fuwenrules::attributeText(row, 0));
    // An empty row gives an empty text at any star.
    EXPECT_EQ("", fuwenrules::attributeText(Table_item(), 3));
}

TEST(FuWenRules, ThresholdsStarsAndCosts)
{
    // Each step doubles for quality 1: 0, 60, 180 (60 + 120), 420 (180 + 240). Quality 2 doubles
    // the whole sum, 420 x 2 = 840.
    EXPECT_EQ(0, fuwenrules::starThreshold(1, 0));
    EXPECT_EQ(60, fuwenrules::starThreshold(1, 1));
    EXPECT_EQ(180, fuwenrules::starThreshold(1, 2));
    EXPECT_EQ(420, fuwenrules::starThreshold(1, 3));
    EXPECT_EQ(840, fuwenrules::starThreshold(2, 3));
    // The star is the highest one whose threshold the exp reaches, so 59 stays at 0 and 60 gives
    // 1.
    EXPECT_EQ(0, fuwenrules::starByExp(59, 1));
    EXPECT_EQ(1, fuwenrules::starByExp(60, 1));
    EXPECT_EQ(2, fuwenrules::starByExp(180, 1));
    EXPECT_EQ(9, fuwenrules::starByExp(fuwenrules::starThreshold(3, 10) - 1, 3));
    EXPECT_EQ(10, fuwenrules::starByExp(fuwenrules::starThreshold(3, 10), 3));
    // A huge total stops at the top star instead of counting on.
    EXPECT_EQ(10, fuwenrules::starByExp(INT64_MAX, 1));
    EXPECT_EQ(10, fuwenrules::starByExp(int64_t(1) << 40, 5));
    // A material gives 60 x 2^(quality - 1) x 2^star plus its own exp. For example, quality 1,
    // star 1, exp 10 gives 60 x 2 + 10 = 130.
    EXPECT_EQ(60, fuwenrules::materialExp(1, 0, 0));
    EXPECT_EQ(130, fuwenrules::materialExp(1, 1, 10));
    EXPECT_EQ(60 * 8 * 4 + 5, fuwenrules::materialExp(4, 2, (uint64_t(1) << 32) + 5)) << "the low 32 bits of exp";
    // The coin cost is twice the exp.
    EXPECT_EQ(120, fuwenrules::starUpCost(60));
}

TEST_F(FuWenTest, SlotScreenTextsAndStars)
{
    holdRunes({rune(41, 7030, 1), rune(42, 7031, 0), rune(43, 2101, 5), rune(44, 2105, 7), rune(45, 2106, 10)});
    heroWithRunes({{41, 2}, {42, 0}, {43, 1}, {44, 3}, {45, 3}});
    // The index is the rune's place in the hero's list, not its pos. Above five stars, the first
    // (star - 5) positions turn into suns: 7 stars give suns at 0 and 1 and stars at 2 to 4, and
    // 10 stars give five suns.
    struct Case {
        int index;
        std::string name, tips;
        std::vector<int> stars, suns; // positions shown
    } const cases[] = {
        {0, "测试符文", "攻击 +144 基础攻击 +6% ", {0}, {}},
        {1, "空符文", "", {}, {}},
        {2, "攻击符文", "攻击 +80 基础攻击 +10% ", {0, 1, 2, 3, 4}, {}},
        {3, "史诗符文", "攻击 +144 基础攻击 +19.2% ", {2, 3, 4}, {0, 1}},
        {4, "传说符文", "防御 +240 基础防御 +30% ", {}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        FuWenComponent* s = showSlot(1, c.index);
        ASSERT_NE(nullptr, s);
        UI_fuwen_mc_equip* panel = s->getLayout()->getMc_equip();
        EXPECT_EQ(c.name, std::string(panel->getTxt_name()->getString()));
        EXPECT_EQ(c.tips, std::string(panel->getTxt_tips()->getString())) << c.name;
        for (int i = 0; i < 5; ++i) {
            INS_UIContainer* pos = panel->getMc_starbar()->getChildContainerByName("mc_star_" + std::to_string(i));
            const bool star = std::find(c.stars.begin(), c.stars.end(), i) != c.stars.end();
            const bool sun = std::find(c.suns.begin(), c.suns.end(), i) != c.suns.end();
            EXPECT_EQ(star, pos->getUIChildByName("mc_onestar")->getUINode()->isVisible()) << c.name << " " << i;
            EXPECT_EQ(sun, pos->getUIChildByName("mc_onesun")->getUINode()->isVisible()) << c.name << " " << i;
        }
        // Hiding resets the rune index to -1 and the hero id to 0.
        ui()->hide("ui_fuwen");
        EXPECT_EQ(-1, s->getRuneIndex());
        EXPECT_EQ(0u, s->getHeroId());
    }
}

TEST_F(FuWenTest, SlotScreenTaps)
{
    holdRunes({rune(41, 2101, 1), rune(42, 2102, 0)});
    heroWithRunes({{41, 2}, {42, 0}});
    // "mc_change": the picker on the rune's slot position, the rune chosen.
    FuWenComponent* s = showSlot(1, 0);
    // Index 0 is rune 41, set at pos 2. The picker therefore opens on slot 2 with 41 chosen.
    tap(s, named("mc_change"));
    EXPECT_FALSE(shown("ui_fuwen"));
    ASSERT_TRUE(shown("ui_fuwenEquipSelect"));
    EXPECT_EQ(299, ui()->getUICompomentPtrByName("ui_fuwenEquipSelect")->getZOrder());
    EXPECT_EQ(2, screen<FuWenSelectComponent>("ui_fuwenEquipSelect")->getSlot()) << "pos, not the index";
    EXPECT_EQ(41u, screen<FuWenSelectComponent>("ui_fuwenEquipSelect")->getChosen());
    ui()->hide("ui_fuwenEquipSelect");
    // "mc_ok": the star-up screen, the hero screen hidden too.
    ui()->show("ui_hero", 0, nullptr, true);
    s = showSlot(1, 1);
    tap(s, named("mc_ok"));
    EXPECT_FALSE(shown("ui_fuwen"));
    EXPECT_FALSE(shown("ui_hero"));
    ASSERT_TRUE(shown("ui_fuwenstarup"));
    EXPECT_EQ(300, ui()->getUICompomentPtrByName("ui_fuwenstarup")->getZOrder());
    EXPECT_EQ(42u, screen<FuWenStarUp>("ui_fuwenstarup")->getTarget());
    ui()->hide("ui_fuwenstarup");
    // Without a hero, at -1 or past the end of the list every tap is ignored, close included.
    for (auto shownWith : {std::make_pair(uint64_t(9), 0), std::make_pair(uint64_t(1), -1), std::make_pair(uint64_t(1), 2)}) {
        s = showSlot(shownWith.first, shownWith.second);
        for (const char* name : {"btn_close", "mc_change", "mc_ok"})
            tap(s, named(name));
        EXPECT_TRUE(shown("ui_fuwen")) << shownWith.first << " " << shownWith.second;
        EXPECT_FALSE(shown("ui_fuwenEquipSelect"));
        EXPECT_FALSE(shown("ui_fuwenstarup"));
        ui()->hide("ui_fuwen");
    }
    s = showSlot(1, 0);
    tap(s, named("btn_close"));
    EXPECT_FALSE(shown("ui_fuwen"));
}

TEST_F(FuWenTest, PickerOrderAndRows)
{
    // Quality first, then star, then experience, the best first; a rune without a row last.
    holdRunes({rune(11, 2101, 2, 5), rune(12, 2105, 0), rune(13, 2101, 2, 50), rune(14, 9999, 9), rune(15, 2103, 7),
               rune(16, 2101, 3), rune(17, 2106, 1, 0, 1), rune(18, 2104, 0)});
    addHeroes({hero(1, 1001)});
    FuWenSelectComponent* s = showPicker(0, 0);
    // The three 2101 runes are ranked by star, then exp: 16 (3 stars), 13 (2 stars, exp 50), 11 (2
    // stars, exp 5). Rune 17, worn by hero 1, is listed too.
    EXPECT_EQ((std::vector<uint64_t>{17, 12, 16, 13, 11, 18, 15, 14}), order(s));
    EXPECT_EQ(3u, s->numberOfCellsInTableView(s->getTableView())) << "8 runes: two full rows and an empty one";
    // The first row is 165 high, and the others are 145.
    EXPECT_EQ(165, s->tableCellSizeForIndex(s->getTableView(), 0).height);
    EXPECT_EQ(145, s->tableCellSizeForIndex(s->getTableView(), 1).height);
    EXPECT_EQ(nullptr, s->cellOf(14)) << "no row: hidden";
    // The wearer's badge.
    UI_fuwenselect_cell* worn = s->cellOf(17);
    ASSERT_NE(nullptr, worn);
    EXPECT_TRUE(worn->getHero_info_0()->getMc_equipstate()->isVisible());
    EXPECT_EQ(propertymanager::instance()->getbase(1001)->name,
              std::string(worn->getHero_info_0()->getMc_equipstate()->getTxt_equipstate()->getString()));
    EXPECT_FALSE(s->cellOf(12)->getHero_info_0()->getMc_equipstate()->isVisible());
    EXPECT_EQ("1", std::string(worn->getHero_info_0()->getMc_starbar2()->getTxt_star()->getString()));
    EXPECT_EQ("装备符文", std::string(s->getLayout()->getTxt_title()->getString()));
    ui()->hide("ui_fuwenEquipSelect");
    // Hiding the picker empties its rune list.
    EXPECT_TRUE(s->getRunes().empty());
    // A rune of more than ten stars is listed like any other.
    holdRunes({rune(19, 2101, 11)});
    s = showPicker(0, 0);
    EXPECT_EQ(9u, s->getRunes().size());
    ASSERT_NE(nullptr, s->cellOf(19));
    EXPECT_EQ("11", std::string(s->cellOf(19)->getHero_info_0()->getMc_starbar2()->getTxt_star()->getString()));
    ui()->hide("ui_fuwenEquipSelect");
    // With the bag empty, only the trailing empty row remains.
    MainCharacter::instance()->prop_bag().clear();
    s = showPicker(0, 0);
    EXPECT_EQ(1u, s->numberOfCellsInTableView(s->getTableView())) << "no rune: one empty row";
}

TEST_F(FuWenTest, PickerChoiceAndRequest)
{
    holdRunes({rune(21, 2101, 1), rune(22, 2102, 0, 0, 2)});
    addHeroes({hero(1, 1001), hero(2, 1011)});
    // The shown hero is the one sent in the request, here 1.
    MainCharacter::instance()->shownHeroId = 1;
    // From the slot screen: the slot's rune marked; a tap clears it, OK sends 0.
    FuWenSelectComponent* s = showPicker(3, 21);
    EXPECT_TRUE(marked(s, 21));
    // The chosen rune's detail text is shown, and it is emptied once the choice is cleared.
    EXPECT_EQ("镶嵌后提高英雄的攻击力。", std::string(s->getLayout()->getMc_tips()->getTxt_detail_0()->getString()));
    touchRune(s, 21);
    EXPECT_FALSE(marked(s, 21));
    EXPECT_EQ(0u, s->getChosen());
    EXPECT_EQ("", std::string(s->getLayout()->getMc_tips()->getTxt_detail_0()->getString()));
    // OK with nothing chosen still sends a request, carrying rune 0 for slot 3.
    tap(s, named("mc_ok"));
    EXPECT_FALSE(shown("ui_fuwenEquipSelect"));
    ASSERT_EQ(1u, net->sent.size());
    // A rune worn by another hero is sent as chosen.
    s = showPicker(1, 0);
    touchRune(s, 22);
    EXPECT_TRUE(marked(s, 22));
    tap(s, named("mc_ok"));
    ASSERT_EQ(2u, net->sent.size());
    // As the test reads each request: 24 bytes, with a 16-bit code in bytes 0-1 (low byte first),
    // the hero id at 6, the rune id at 14 and the slot at 22.
    struct {
        Bytes bytes;
        uint64_t rune;
        uint16_t slot;
    } const sent[] = {{net->sent[0], 0, 3}, {net->sent[1], 22, 1}};
    for (const auto& c : sent) {
        ASSERT_EQ(24u, c.bytes.size());
        uint64_t hero, runeId;
        uint16_t slot;
        std::memcpy(&hero, c.bytes.data() + 6, 8);
        std::memcpy(&runeId, c.bytes.data() + 14, 8);
        std::memcpy(&slot, c.bytes.data() + 22, 2);
        EXPECT_EQ(10192, c.bytes[0] | (c.bytes[1] << 8));
        EXPECT_EQ(1u, hero);
        EXPECT_EQ(c.rune, runeId);
        EXPECT_EQ(c.slot, slot);
    }
    // Cancel sends nothing.
    s = showPicker(1, 0);
    tap(s, named("mc_cancle"));
    EXPECT_FALSE(shown("ui_fuwenEquipSelect"));
    EXPECT_EQ(2u, net->sent.size());
}

TEST_F(FuWenTest, ARealTapOnThePickersButtonsActsOnce)
{
    // The engine hands a tap on a button to the button and then to its group: the picker acts
    // once, OK sending one request and cancel none.
    holdRunes({rune(21, 2101, 1)});
    addHeroes({hero(1, 1001)});
    MainCharacter::instance()->shownHeroId = 1;
    for (const char* button : {"btn_ok", "btn_cancle"}) {
        SCOPED_TRACE(button);
        const size_t before = net->sent.size();
        FuWenSelectComponent* s = showPicker(2, 21);
        ASSERT_NE(nullptr, s);
        tapReal(s, button);
        EXPECT_FALSE(shown("ui_fuwenEquipSelect"));
        // OK sends exactly one request, and cancel sends none.
        EXPECT_EQ(before + (std::string(button) == "btn_ok" ? 1u : 0u), net->sent.size());
    }
    // The star-up's OK: one request, and no reminder of missing materials after it.
    holdRunes({rune(31, 2103, 0), rune(32, 2103, 0)});
    setMoney(1000);
    FuWenStarUp* up = showStarUp(31);
    ASSERT_NE(nullptr, up);
    // Material 32 is chosen so the OK has something to send.
    touchRune(up, 32);
    const size_t before = net->sent.size();
    tapReal(up, "btn_ok");
    EXPECT_FALSE(shown("ui_fuwenstarup"));
    EXPECT_EQ(before + 1, net->sent.size());
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(FuWenTest, StarUpExperienceAndCost)
{
    // A quality-1 target at 0 stars; the cheapest first; set runes and the target left out.
    holdRunes({rune(31, 2103, 0), rune(32, 2103, 0), rune(33, 2103, 1, 10), rune(34, 2101, 0, 0, 1), rune(35, 2104, 0)});
    addHeroes({hero(1, 1001)});
    FuWenStarUp* s = showStarUp(31);
    // Rune 34 is worn and rune 31 is the target, so neither is offered.
    EXPECT_EQ((std::vector<uint64_t>{32, 33, 35}), order(s));
    // With nothing chosen, the exp, the reachable star and the cost are all zero.
    EXPECT_EQ("可获得附文经验0,可升至0星\n需要消耗金币0", starUpText(s));
    touchRune(s, 32);
    // Rune 32 gives 60 exp. That reaches the quality-1 threshold for star 1, and the cost is 2 x
    // 60 = 120.
    EXPECT_EQ("可获得附文经验60,可升至1星\n需要消耗金币120", starUpText(s));
    // Touching a chosen rune again removes it.
    touchRune(s, 32);
    touchRune(s, 33);
    EXPECT_EQ(130, s->expOfSelectFuwen()) << "120 for its star and 10 of its own";
    // Coins equal to the cost: sent.
    setMoney(259);
    touchRune(s, 32);
    // 130 + 60 = 190 exp, so the cost is 380, above the 259 coins set.
    EXPECT_EQ(190, s->expOfSelectFuwen());
    tap(s, named("button_ok"));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(shown("ui_needalter")) << "the coins' shortage dialog";
    EXPECT_EQ((std::vector<uint64_t>{33, 32}), s->getMaterials()) << "the choice stays";
    ui()->hide("ui_needalter");
    // 380 coins equal the cost, so the request goes out.
    setMoney(380);
    // Cleared so the check below shows that sending stores the target.
    OthersManager::instance()->runeStarUpId = 0;
    tap(s, named("button_ok"));
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_FALSE(shown("ui_fuwenstarup"));
    // As the test reads it: 32 bytes, with the code in bytes 0-1, the target at 6, a 16-bit count
    // at 14, then the material ids from 16 in the order they were chosen (33, then 32).
    const Bytes& b = net->sent[0];
    ASSERT_EQ(32u, b.size());
    uint64_t target, first, second;
    uint16_t count;
    std::memcpy(&target, b.data() + 6, 8);
    std::memcpy(&count, b.data() + 14, 2);
    std::memcpy(&first, b.data() + 16, 8);
    std::memcpy(&second, b.data() + 24, 8);
    EXPECT_EQ(10193, b[0] | (b[1] << 8));
    EXPECT_EQ(31u, target);
    EXPECT_EQ(2, count);
    EXPECT_EQ(33u, first);
    EXPECT_EQ(32u, second);
    // The target and its star before the upgrade are stored for the result screen that follows the
    // reply.
    EXPECT_EQ(31u, OthersManager::instance()->runeStarUpId);
    EXPECT_EQ(0u, OthersManager::instance()->runeStarUpValue);
    EXPECT_TRUE(s->getMaterials().empty()) << "hidden after sending";
}

// Runes of very many stars are offered too; what they give is held at the 64-bit end.
TEST_F(FuWenTest, StarUpWithRunesOfManyStars)
{
    // Rune 51 is the target. Rune 52's eleven stars give 60 x 2^11, while runes 53 and 54 each
    // push the sum past the 64-bit range.
    holdRunes({rune(51, 2103, 0), rune(52, 2103, 11), rune(53, 2103, 200, 4000000000u), rune(54, 2103, 200)});
    FuWenStarUp* s = showStarUp(51);
    EXPECT_EQ(3u, order(s).size());
    touchRune(s, 52);
    EXPECT_EQ(60 * 2048, s->expOfSelectFuwen());
    touchRune(s, 53);
    touchRune(s, 54);
    // The sum is held at the int64 maximum instead of wrapping. The cost, twice the exp, is held
    // there too, and the star reached stops at 10.
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), s->expOfSelectFuwen());
    EXPECT_EQ("可获得附文经验" + std::to_string(std::numeric_limits<int64_t>::max()) + ",可升至10星\n需要消耗金币" +
                  std::to_string(std::numeric_limits<int64_t>::max()),
              starUpText(s));
    // addHeld also holds at the low end.
    EXPECT_EQ(std::numeric_limits<int64_t>::min(), fuwenrules::addHeld(std::numeric_limits<int64_t>::min(), -1));
}

TEST_F(FuWenTest, StarUpChoosingAndConfirming)
{
    holdRunes({rune(41, 2101, 10), rune(42, 2105, 0), rune(43, 30098, 0), rune(44, 30099, 0), rune(45, 2103, 0),
               rune(46, 2104, 0), rune(47, 2106, 0)});
    FuWenStarUp* s = showStarUp(41);
    // Quality 4 and 5 ask first; the two experience runes never do.
    touchRune(s, 42);
    EXPECT_TRUE(s->getMaterials().empty());
    ASSERT_TRUE(shown("ui_choisebox"));
    // The confirmation box gets 17 as its int param and the rune id as its uint64 param.
    EXPECT_EQ(17, paraOf("ui_choisebox")->getIntParam());
    EXPECT_EQ(42u, paraOf("ui_choisebox")->getUInt64Param());
    ui()->hide("ui_choisebox");
    scene->step(30);
    // Only a SelectNotifyData carrying the id adds the rune once the box has been answered.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onComfirmSelectFuWen",
                                                                      SelectNotifyData::create(42));
    EXPECT_EQ(std::vector<uint64_t>{42}, s->getMaterials());
    EXPECT_TRUE(marked(s, 42));
    touchRune(s, 42); // chosen: removed without a box
    EXPECT_FALSE(shown("ui_choisebox"));
    EXPECT_TRUE(s->getMaterials().empty());
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onComfirmSelectFuWen", CCNode::create());
    EXPECT_TRUE(s->getMaterials().empty()) << "not a SelectNotifyData";
    // None of these four raises the box, and each is added in the order touched.
    for (uint64_t id : {43, 44, 45, 46})
        touchRune(s, id);
    EXPECT_FALSE(shown("ui_choisebox"));
    // Removing a middle one keeps the order of the rest.
    touchRune(s, 44);
    EXPECT_EQ((std::vector<uint64_t>{43, 45, 46}), s->getMaterials());
    // An empty icon does nothing; a 10-star target still sends, its reach shown as 10.
    INS_UIContainer* empty = named("hero_info_0");
    s->onTouchEndCompoment(empty, nullptr, nullptr);
    EXPECT_EQ(3u, s->getMaterials().size());
    EXPECT_NE(std::string::npos, starUpText(s).find(",可升至10星"));
    setMoney(1000000);
    tap(s, named("button_ok"));
    EXPECT_EQ(1u, net->sent.size());
    // The stored star before the upgrade is the target's current 10.
    EXPECT_EQ(10u, OthersManager::instance()->runeStarUpValue);
    // Nothing chosen: reminder 53, nothing sent; cancel shows the hero screen again.
    s = showStarUp(41);
    tap(s, named("button_ok"));
    EXPECT_EQ(std::vector<std::string>{reminderText(53)}, toastTexts());
    EXPECT_EQ(1u, net->sent.size());
    // Cancel closes the star-up screen and shows ui_hero again.
    tap(s, named("button_cancel"));
    EXPECT_FALSE(shown("ui_fuwenstarup"));
    EXPECT_TRUE(shown("ui_hero"));
}

} // namespace
