// The star-up screen: which owned heroes it takes as material (never the hero being raised),
// the next star's texts, OK's checks and its request, the hero list's request, and the result
// effects of the server's answer.
#include "HeroFixture.h"

#include "ChoiceBoxComponent.h"
#include "CmdHandlerSetup.h"
#include "EffectNodes.h"
#include "HeroCmd.h"
#include "HeroGrowthRules.h"
#include "HeroStarComponent.h"
#include "UI_herolist_star.h"
#include "scoped_value.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

// Union 8: heroes 1071 (step 1, quality 1) and 1072 (step 2); its star list is "8_8:8".
class HeroStarTest : public HeroFixture {
protected:
    // showStar shows "ui_heroStar" at z 11 with the hero id, steps two frames and returns the
    // component. NextStarTexts relies on a repeated call redrawing the same layout for the new
    // hero.
    HeroStarComponent* showStar(uint64_t hero)
    {
        ui()->show("ui_heroStar", 11, para(0, false, hero), true);
        scene->step(2);
        return screen<HeroStarComponent>("ui_heroStar");
    }
    // chosen collects the first member of each chosen material, the hero id, in the component's
    // own order.
    static std::vector<uint64_t> chosen(HeroStarComponent* s)
    {
        std::vector<uint64_t> ids;
        for (const auto& m : s->getChosenMaterials())
            ids.push_back(m.first);
        return ids;
    }
    // slot finds "mc_eathero_<i>" by name. MaterialChoice checks indices 0 to 5.
    static INS_UIContainer* slot(HeroStarComponent* s, int i)
    {
        return s->getLayout()->getMc_material()->getChildContainerByName("mc_eathero_" + std::to_string(i));
    }
    static int effects(CCNode* node)
    {
        int n = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(node->getChildren(), child)
        {
            if (dynamic_cast<SoulLevelUp*>(child))
                ++n;
        }
        return n;
    }
    static std::string text(INS_Label* label) { return label->getString(); }
    static void setMoney(uint32_t coins) { MainCharacter::instance()->getPlayerBaseInfo()->money = coins; }
    // sentHex renders request i as hex, starting after the 6-byte head that holds the command id.
    // For example, bytes {1, 0} become "0100".
    std::string sentHex(size_t i) const
    {
        std::string out;
        char b[3];
        for (size_t k = 6; k < net->sent[i].size(); ++k) {
            std::snprintf(b, sizeof b, "%02x", net->sent[i][k]);
            out += b;
        }
        return out;
    }
};

// MaterialChoice sets up heroes of union 8, a line-up and the raised hero for each case. It
// expects the chosen ids, the need count, and that only the first needCount of the six slots are
// visible.
TEST_F(HeroStarTest, MaterialChoice)
{
    struct Case {
        const char* what;
        std::vector<msg::heroinfo> heroes;
        std::vector<uint64_t> lineUp;
        uint64_t raised;
        std::vector<uint64_t> chosen;
        int needed;
    };
    // The cases fix the ranking. Heroes outside the line-up come first, then the lower step, then
    // the lower id. For example, with ids 5 and 4 both of step 1, hero 4 is picked. A lined-up
    // hero is never picked, even when nothing else is left.
    const Case cases[] = {
        // Star 0 names union 8 twice: two other heroes, the raised one (the lowest id) never.
        {"a union twice, never the hero itself", {hero(1, 1071), hero(2, 1071), hero(3, 1072)}, {}, 1, {2, 3}, 2},
        {"one hero short", {hero(1, 1071), hero(2, 1071)}, {}, 1, {2}, 2},
        // Star 1 names union 8 once.
        {"outside the line-up first", {hero(1, 1071, 1, 1), hero(2, 1071), hero(3, 1072)}, {2}, 1, {3}, 1},
        {"then the lower step", {hero(1, 1071, 1, 1), hero(3, 1072), hero(4, 1071)}, {}, 1, {4}, 1},
        {"then the lower id", {hero(1, 1071, 1, 1), hero(5, 1071), hero(4, 1071)}, {}, 1, {4}, 1},
        {"only the line-up", {hero(1, 1071, 1, 1), hero(2, 1071)}, {2}, 1, {}, 1},
        {"the top star's list is past the lists", {hero(1, 1071, 1, 2), hero(2, 1071)}, {}, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        for (const msg::heroinfo& h : c.heroes)
            addHeroes({h});
        lineUp(c.lineUp);
        HeroStarComponent* s = showStar(c.raised);
        EXPECT_EQ(c.chosen, chosen(s));
        EXPECT_EQ(c.needed, s->getNeedCount());
        // A slot is visible exactly when its index is below needCount, so the top-star case with
        // need 0 hides all six.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(i < c.needed, slot(s, i)->isVisible()) << i;
        ui()->hide("ui_heroStar");
    }
}

// NextStarTexts reads the star texts for a quality-1 hero at star 0, a quality-3 hero at star 2
// and a hero at the top star. It uses the layout pointer l taken after the first show throughout.
TEST_F(HeroStarTest, NextStarTexts)
{
    addHeroes({hero(1, 1071), hero(2, 1001, 1, 2), hero(3, 1001, 1, 10)});
    HeroStarComponent* s = showStar(1); // quality 1, star 0
    UI_herolist_star* l = s->getLayout();
    EXPECT_EQ(std::string("即将升级为1星英雄"), text(l->getTxt_star()));
    EXPECT_EQ(std::string("增加20攻击、20防御"), text(l->getTxt_info()));
    EXPECT_EQ(std::string("需金币 1000"), text(l->getTxt_gold2()));
    // Star 0 at quality 1 gives 20 of each stat for 1000 coins. Scaling by 3 and by 2.25 gives
    // 20×3×2.25 = 135 and 1000×3×2.25 = 6750.
    s = showStar(2); // quality 3, star 2: x 3 x 2.25
    EXPECT_EQ(std::string("即将升级为3星英雄"), text(l->getTxt_star()));
    EXPECT_EQ(std::string("增加135攻击、135防御"), text(l->getTxt_info()));
    EXPECT_EQ(std::string("需金币 6750"), text(l->getTxt_gold2()));
    s = showStar(3);
    // At the top star only the star text remains; the gain and cost texts are set to empty.
    EXPECT_EQ(std::string("您的英雄已经到达最高星级"), text(l->getTxt_star()));
    EXPECT_EQ(std::string(""), text(l->getTxt_info()));
    EXPECT_EQ(std::string(""), text(l->getTxt_gold2()));
}

// OkChecksAndRequests walks one scenario in turn: a missing material, a direct send, a confirm box
// for a step-2 material, a coin shortage, the book button, and a slot's tip.
TEST_F(HeroStarTest, OkChecksAndRequests)
{
    setLevel(30);
    setMoney(5000);
    addHeroes({hero(1, 1071), hero(2, 1071)});
    HeroStarComponent* s = showStar(1);
    // One of two materials: reminder 74.
    s->onTouchEndCompoment(named("mc_ok"), nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{reminderText(74)}), toastTexts());
    EXPECT_TRUE(net->sent.empty());
    // Both, of step 1: sent at once, ids ascending, zero-padded.
    addHeroes({hero(7, 1071)});
    // Showing again redraws the materials, so the newly added hero 7 is picked.
    s = showStar(1);
    s->onTouchEndCompoment(named("mc_ok"), nullptr, nullptr);
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(62u, net->sent[0].size());
    // The 56 bytes after the head are the raised hero and its two materials, each 8 little-endian
    // bytes, followed by 32 zero bytes. That makes 6 + 24 + 32 = 62.
    EXPECT_EQ("0100000000000000" "0200000000000000" "0700000000000000" + std::string(64, '0'), sentHex(0));
    // A step-2 material asks first (box 29); its OK sends.
    resetState();
    setLevel(30);
    addHeroes({hero(1, 1071), hero(2, 1072), hero(3, 1071)});
    setMoney(5000);
    s = showStar(1);
    s->onTouchEndCompoment(named("mc_ok"), nullptr, nullptr);
    ChoiceBoxComponent* box = screen<ChoiceBoxComponent>("ui_choisebox");
    ASSERT_TRUE(shown("ui_choisebox"));
    EXPECT_EQ(29, box->getComponentParam()->getIntParam());
    EXPECT_EQ(std::string("英雄升星_材料中含有高阶英雄,确定升星?"), box->getComponentParam()->getStringParam());
    // The count is still 1, the earlier request, so the tap that opened the box sent nothing
    // itself.
    EXPECT_EQ(1u, net->sent.size());
    box->clickOkButton();
    ASSERT_EQ(2u, net->sent.size());
    EXPECT_EQ("0100000000000000" "0200000000000000" "0300000000000000" + std::string(64, '0'), sentHex(1));
    // Coins short: the shortage dialog.
    setMoney(999);
    s->onTouchEndCompoment(named("mc_ok"), nullptr, nullptr);
    EXPECT_TRUE(shown("ui_needalter"));
    EXPECT_EQ(2u, net->sent.size());
    // The book: 10186, then the hero list.
    s->onTouchEndCompoment(named("mc_book"), nullptr, nullptr);
    ASSERT_EQ(3u, net->sent.size());
    // The book request is the bare 6-byte head with command 10186. It also swaps the star screen
    // for the hero list.
    EXPECT_EQ(6u, net->sent[2].size());
    EXPECT_EQ(10186, net->sent[2][0] | net->sent[2][1] << 8);
    EXPECT_TRUE(shown("ui_heroList"));
    EXPECT_FALSE(shown("ui_heroStar"));
    // A slot's tip names its hero even when none is owned.
    resetState();
    addHeroes({hero(1, 1071)});
    s = showStar(1);
    s->onTouchEndCompoment(slot(s, 1), nullptr, nullptr);
    EXPECT_TRUE(shown("ui_itemtips"));
    // The tip gets int parameter 1 and the base id 1071 of the union's hero, even though no such
    // material is owned.
    EXPECT_EQ(1, paraOf("ui_itemtips")->getIntParam());
    EXPECT_EQ(1071u, paraOf("ui_itemtips")->getUInt64Param());
}

// With the main button bar up at z 99 over the screen, as the game shows it.
TEST_F(HeroStarTest, ARealTapOnTheBookOrOkButtonSendsOneRequest)
{
    // showStar puts the star screen at z 11, under the bar at z 99. Each real tap must still reach
    // the star screen's button and send one request.
    const struct {
        const char* button;
        int cmd;
    } cases[] = {{"btn_book", 10186}, {"btn_ok", 10188}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        resetState();
        net->sent.clear();
        setLevel(30);
        setMoney(5000);
        addHeroes({hero(1, 1071), hero(2, 1071), hero(7, 1071)});
        ui()->show("ui_mainbutton", 99, nullptr, false);
        HeroStarComponent* s = showStar(1);
        ASSERT_NE(nullptr, s);
        tapReal(s, c.button);
        ASSERT_EQ(1u, net->sent.size());
        EXPECT_EQ(c.cmd, net->sent[0][0] | net->sent[0][1] << 8);
        // The book opens the hero list, which is hidden too so the next case starts without it.
        ui()->hide("ui_heroList");
        ui()->hide("ui_heroStar");
        ui()->hide("ui_mainbutton");
    }
}

// splitNumbers returns true only with a non-empty result. The output is pre-filled with 99 and
// must end up holding just the numbers, or empty on failure. Empty pieces, letters, a sign and a
// second separator all fail.
TEST_F(HeroStarTest, ListsReadAsListCellsAndOkRemindsWhenTheyCannotBeMet)
{
    struct Case {
        const char* text;
        char sep;
        std::vector<uint32_t> numbers;
    } const cases[] = {{"4_5_6", '_', {4, 5, 6}}, {"8", '_', {8}}, {"4__5", '_', {}}, {"", '_', {}},
                       {"4_x", '_', {}},       {"4_", '_', {}},   {"-1", '_', {}},   {"4:4_5", ':', {}}};
    for (const Case& c : cases) {
        std::vector<uint32_t> numbers{99};
        EXPECT_EQ(!c.numbers.empty(), growthrules::splitNumbers(c.text, c.sep, numbers)) << c.text;
        EXPECT_EQ(c.numbers, numbers) << c.text;
    }
    // Hero 9205's union (192), star 0. Unions 4 and 5 are heroes 1031 and 1041; a piece that
    // is no number reads as 0 (or its leading digits), which no owned hero's union is; entries
    // beyond the six slots are never chosen.
    struct List {
        const char* list;
        int needCount;
        std::vector<uint64_t> chosen;
    } const lists[] = {
        {"4__5:4", 3, {2, 3}},
        {"4_x_5:4", 3, {2, 3}},
        {"5x_4:4", 2, {2, 3}},
        {"4_4_4_4_4_4_4:4", 7, {2, 4, 5, 6, 7, 8}},
    };
    // The herostar table is reparsed with a single row for union 192. That row's materialLines is
    // then held in a ScopedValue and set per case.
    Table_Manager::sharedDirector()->parseTXTData("herostar.txt", tabletest::tableText({"192\t1000\t4:4"}));
    auto* row = const_cast<Table_herostar*>(Table_Manager::sharedDirector()->getTable_herostar(192));
    ASSERT_NE(nullptr, row);
    kavtest::ScopedValue<std::string> materialLines(row->materialLines);
    // Take "4__5:4": the part before ':' gives three entries, 4, a piece read as 0 and 5, so the
    // need is 3. No hero has union 0, so only heroes 2 and 3 are chosen. Seven 4s need 7, but only
    // six of the 1031 heroes fit the slots.
    for (const List& l : lists) {
        SCOPED_TRACE(l.list);
        resetState();
        net->sent.clear();
        clearToasts();
        materialLines.set(l.list);
        setMoney(100000);
        addHeroes({hero(1, kFiveSlots), hero(2, 1031), hero(3, 1041), hero(4, 1031), hero(5, 1031), hero(6, 1031),
                   hero(7, 1031), hero(8, 1031)});
        HeroStarComponent* s = showStar(1);
        EXPECT_EQ(l.needCount, s->getNeedCount());
        EXPECT_EQ(l.chosen, chosen(s));
        s->onTouchEndCompoment(named("mc_ok"), nullptr, nullptr);
        // OK sends only when every needed entry was chosen. "5x_4:4" needs 2 and chose 2; the
        // others send nothing and give reminder 74.
        if (size_t(l.needCount) == l.chosen.size()) {
            EXPECT_EQ(1u, net->sent.size());
            continue;
        }
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ((std::vector<std::string>{reminderText(74)}), toastTexts());
    }
}

// ResultEffects feeds star results. Result 1 plays nothing. After the bag is changed as the server
// would change it, result 0 puts one effect on each of the two previous slots, redraws the
// materials for star 1, and later plays one effect on the main hero.
TEST_F(HeroStarTest, ResultEffects)
{
    installCmdHandlers(); // before the connection, which enrols them
    net.reset();
    net.reset(new maintest::RecordingCmdHandler());
    addHeroes({hero(1, 1071), hero(2, 1071), hero(3, 1071)});
    HeroStarComponent* s = showStar(1);
    Cmd::stRetHeroUpgradeStarResult ret = Cmd::makeCmd<Cmd::stRetHeroUpgradeStarResult>();
    ret.result = 1;
    net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(&ret), sizeof ret);
    EXPECT_EQ(0, effects(slot(s, 0)));
    // The server raised the hero and took its materials.
    MainCharacter::instance()->get_cardData(1)->info.set_star(1);
    MainCharacter::instance()->remove_card(std::vector<uint64_t>{2, 3}, 0);
    addHeroes({hero(4, 1071)});
    ret.result = 0;
    net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(&ret), sizeof ret);
    EXPECT_EQ(1, effects(slot(s, 0)));
    EXPECT_EQ(1, effects(slot(s, 1))) << "the two slots of the star before";
    EXPECT_EQ((std::vector<uint64_t>{4}), chosen(s)) << "redrawn from the bag: star 1's list";
    EXPECT_EQ(1, s->getNeedCount());
    INS_UIContainer* mainHero = s->getLayout()->getMc_mainhero();
    // The main hero's effect has not appeared after 20 frames. It is present after 40 and still
    // single after 80.
    scene->step(20);
    EXPECT_EQ(0, effects(mainHero));
    scene->step(20);
    EXPECT_EQ(1, effects(mainHero));
    scene->step(40);
    EXPECT_EQ(1, effects(mainHero)) << "once";
}

} // namespace
