// The soul-up and develop screen: the two panels' costs, materials and texts, the tabs, the
// checks of both OKs in their order with the requests they send, the cost's colour as coins
// arrive, and the result effects.
#include "HeroFixture.h"

#include "CmdHandlerSetup.h"
#include "EffectNodes.h"
#include "HeroCmd.h"
#include "PlayerCmd.h"
#include "HeroGrowthRules.h"
#include "HeroSoulupComponent.h"
#include "INS_Button.h"
#include "UI_soulup.h"
#include "config.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

class HeroSoulupTest : public HeroFixture {
protected:
    HeroSoulupComponent* showSoulup(uint64_t hero, bool soulTab)
    {
        ui()->show("ui_soulup", 0, para(0, false, hero), true);
        scene->step(2);
        HeroSoulupComponent* s = screen<HeroSoulupComponent>("ui_soulup");
        s->onTouchEndCompoment(named(soulTab ? "mc_soulup" : "mc_develop"), nullptr, nullptr);
        return s;
    }
    static msg::heroinfo grown(uint64_t id, uint32_t base, uint32_t level, uint32_t soul, uint32_t develop)
    {
        msg::heroinfo h = hero(id, base, level, 0, soul);
        h.set_developlevel(develop);
        return h;
    }
    static void setMoney(uint32_t coins) { MainCharacter::instance()->getPlayerBaseInfo()->money = coins; }
    static void setMaterial(uint32_t count)
    {
        msg::iteminfo p = item(853, 853, 30, count);
        MainCharacter::instance()->add_prop(p);
    }
    static UI_soulup_mc_eathero_0_2* developSlot(HeroSoulupComponent* s)
    {
        return s->getLayout()->getMc_ui_develop()->getMc_material()->getMc_eathero_0();
    }
    static INS_Label* soulCost(HeroSoulupComponent* s)
    {
        return s->getLayout()->getMc_ui_soulup()->getMc_material()->getMc_money()->getTxt_gold();
    }
    static bool isRed(INS_Label* l) { return l->getColor().r == 255 && l->getColor().g == 0; }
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
};

// DevelopCostsAndMaterial runs develop levels 0, 39, 40 and 80 with two materials owned. For each
// it checks the material text, which reads "need/owned", the coin cost and the three info lines;
// the growth rules are then called directly.
TEST_F(HeroSoulupTest, DevelopCostsAndMaterial)
{
    setLevel(30);
    setMoney(1000000);
    setMaterial(2);
    // f is the attack and defence gained per develop level, taken from the config. The panel's
    // running total is f times the develop level, so develop 39 shows 39·f for both.
    const int f = static_cast<int>(config::massiveconfig().herosoul.fightnum);
    struct Case {
        uint32_t develop;
        const char* need;
        bool red;
        const char* cost;
    } const cases[] = {{0, "1/2", false, "10000"}, {39, "1/2", false, "17246"}, {40, "2/2", false, "17520"},
                       {80, "3/2", true, "32080"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.develop);
        // resetState runs at the start of each case, so the player level and the two materials are
        // set again before the hero is added.
        resetState();
        setLevel(30);
        setMaterial(2);
        addHeroes({grown(1, 1101, 30, 4, c.develop)}); // quality 5, soul 4: potential 10
        HeroSoulupComponent* s = showSoulup(1, false);
        UI_soulup_mc_eathero_0_2* slot = developSlot(s);
        // The need text goes into exactly one of the two labels, and the other is expected to be
        // empty rather than hidden with stale text.
        EXPECT_EQ(std::string(c.red ? "" : c.need), slot->getTxt_num()->getString());
        EXPECT_EQ(std::string(c.red ? c.need : ""), slot->getTxt_num_red()->getString());
        ASSERT_NE(nullptr, slot->getChildLabelByName("txt_heroname"));
        EXPECT_EQ(std::string(), slot->getChildLabelByName("txt_heroname")->getString())
            << "the develop tab names no hero under its material";
        EXPECT_EQ(std::string(c.cost), s->getLayout()->getMc_ui_develop()->getMc_material()->getMc_money()->getTxt_gold()->getString());
        UI_soulup_mc_info_2* info = s->getLayout()->getMc_ui_develop()->getMc_info();
        const std::string total = std::to_string(f * int(c.develop));
        EXPECT_EQ("每次增加攻击" + std::to_string(f) + ", 防御" + std::to_string(f), info->getTxt_soulstone()->getString());
        EXPECT_EQ("当前总计已增加攻击" + total + ", 防御" + total, info->getTxt_attack()->getString());
        // Only develop 0 leaves the full potential of 10. The other cases all exceed it and expect
        // "0", never a negative figure.
        EXPECT_EQ(std::string(c.develop == 0 ? "剩余潜力 10" : "剩余潜力 0"), info->getTxt_maxsoul()->getString());
        // Hidden before the next case shows the screen again for a new hero.
        ui()->hide("ui_soulup");
    }
    // Both values match the table: develop 80 needs 3 materials and develop 39 costs 17246.
    EXPECT_EQ(3, growthrules::developMaterial(80));
    EXPECT_EQ(17246, growthrules::developCost(39));
}

// SoulPanel opens the soul tab for hero 1 (base 1081, soul 1) with only 100 coins. It checks the
// tabs, the material slot, the cost and the next-level texts. It then adds a hero of the same
// union, switches to a hero at the top soul level, and finally reopens without a tab tap.
TEST_F(HeroSoulupTest, SoulPanel)
{
    setLevel(30);
    setMoney(100);
    // Hero 2 (soul 4) is used later as the top soul level, and hero 3 (base 1071) is outside hero
    // 1's union.
    addHeroes({grown(1, 1081, 30, 1, 0), grown(2, 1101, 50, 4, 0), grown(3, 1071, 5, 0, 0)});
    HeroSoulupComponent* s = showSoulup(1, true);
    EXPECT_TRUE(s->getLayout()->getMc_ui_soulup()->isVisible());
    EXPECT_FALSE(s->getLayout()->getMc_ui_develop()->isVisible());
    EXPECT_TRUE(s->getLayout()->getMc_soulup()->getBtn_item()->isSelected());
    EXPECT_FALSE(s->getLayout()->getMc_develop()->getBtn_equip()->isSelected());
    UI_soulup_mc_ui_soulup* panel = s->getLayout()->getMc_ui_soulup();
    UI_soulup_mc_eathero_0* slot = panel->getMc_material()->getMc_eathero_0();
    EXPECT_EQ(std::string("朱雀"), slot->getTxt_heroname()->getString()) << "the name up to its \"+\"";
    // "1/0" means one other hero of the union is needed and none is owned besides the raised one.
    // The red label shows and the white one is hidden.
    EXPECT_EQ(std::string("1/0"), slot->getTxt_num_red()->getString());
    EXPECT_TRUE(slot->getTxt_num_red()->isVisible());
    EXPECT_FALSE(slot->getTxt_num()->isVisible());
    EXPECT_EQ(std::string("12000"), soulCost(s)->getString()); // quality 3, soul 1
    // The 12000 cost is above the 100 coins, so the cost label is red.
    EXPECT_TRUE(isRed(soulCost(s)));
    UI_soulup_mc_info* info = panel->getMc_info();
    EXPECT_EQ(std::string("下一灵阶: 地灵"), info->getTxt_level()->getString());
    EXPECT_EQ(std::string("需英雄等级: 20"), info->getTxt_levellimit()->getString());
    EXPECT_EQ(std::string("攻击力 ＋60"), info->getTxt_attack()->getString());
    EXPECT_EQ(std::string("防御力 ＋45"), info->getTxt_defence()->getString());
    EXPECT_EQ(std::string("潜力 ＋2"), info->getTxt_maxsoul()->getString());
    // Another hero of its union: the count in white.
    addHeroes({grown(4, 1081, 1, 0, 0)});
    // update() redraws from the current heroes. Card 4 (base 1081) turns the count into "1/1" and
    // swaps which label is visible.
    s->update();
    EXPECT_EQ(std::string("1/1"), slot->getTxt_num()->getString());
    EXPECT_TRUE(slot->getTxt_num()->isVisible());
    EXPECT_FALSE(slot->getTxt_num_red()->isVisible());
    // The top soul level: no next row.
    ui()->hide("ui_soulup");
    // info still points into the layout taken for hero 1, so these checks rely on the same layout
    // being redrawn for hero 2.
    s = showSoulup(2, true);
    EXPECT_EQ(std::string("已达最高灵阶"), info->getTxt_level()->getString());
    EXPECT_EQ(std::string("攻击力 ＋???"), info->getTxt_attack()->getString());
    EXPECT_EQ(std::string("防御力 ＋???"), info->getTxt_defence()->getString());
    EXPECT_EQ(std::string("潜力 ＋???"), info->getTxt_maxsoul()->getString());
    // The tab chosen last stays for the next show.
    ui()->hide("ui_soulup");
    ui()->show("ui_soulup", 0, para(0, false, 1), true);
    // The last tab tapped was the soul tab, for hero 2. Showing again with no tap leaves the mode
    // at kSoulup.
    EXPECT_EQ(HeroSoulupComponent::kSoulup, s->getMode());
}

// CheckOrders runs each case on one screen, tapping the soul OK first and then the develop OK.
// Each case's pair of expectations records which check stops each button first. A positive number
// is the reminder expected as the only toast, 0 is the coin-shortage dialog, and -1 means a
// request went out.
TEST_F(HeroSoulupTest, CheckOrders)
{
    struct Case {
        const char* what;
        uint32_t playerLevel;
        msg::heroinfo hero;
        bool otherOfUnion;
        uint32_t money;
        uint32_t material;
        int soulReminder; // 0: shortage dialog, -1: sent
        int developReminder;
    };
    // Each case changes one thing from "player level 20 passes". For example, player level 19
    // stops both buttons (69 and 55). A hero level of 19 stops only soul up (71), and develop is
    // sent.
    const Case cases[] = {
        {"player level 19", 19, grown(1, 1081, 30, 1, 0), true, 100000, 5, 69, 55},
        {"player level 20 passes", 20, grown(1, 1081, 30, 1, 0), true, 100000, 5, -1, -1},
        {"top soul level", 30, grown(1, 1101, 50, 4, 0), true, 100000, 5, 70, -1},
        {"hero level too low", 30, grown(1, 1081, 19, 1, 0), true, 100000, 5, 71, -1},
        {"no other hero of the union, no material", 30, grown(1, 1081, 30, 1, 0), false, 100000, 0, 72, 72},
        {"no potential left", 30, grown(1, 1081, 30, 1, 4), true, 100000, 5, -1, 73},
        {"coins short", 30, grown(1, 1081, 30, 1, 0), true, 100, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        setLevel(c.playerLevel);
        setMoney(c.money);
        if (c.material)
            setMaterial(c.material);
        addHeroes({c.hero});
        if (c.otherOfUnion)
            addHeroes({grown(9, 1081, 1, 0, 0)});
        lineUp({9}); // line-up heroes count as material
        HeroSoulupComponent* s = showSoulup(1, true);
        for (int pass = 0; pass < 2; ++pass) {
            // Toasts, the recorded requests and the shortage dialog are cleared before each pass,
            // so the develop button's outcome is not mixed with the soul button's.
            clearToasts();
            net->sent.clear();
            ui()->hide("ui_needalter");
            const int expected = pass == 0 ? c.soulReminder : c.developReminder;
            // The taps call onTouchEndCompoment with the containers named "mc_ok" and "mc_goldok".
            // They do not tap the buttons themselves, as the next test does.
            s->onTouchEndCompoment(named(pass == 0 ? "mc_ok" : "mc_goldok"), nullptr, nullptr);
            if (expected > 0) {
                EXPECT_EQ((std::vector<std::string>{reminderText(expected)}), toastTexts()) << pass;
                EXPECT_TRUE(net->sent.empty());
            } else if (expected == 0) {
                EXPECT_TRUE(shown("ui_needalter")) << pass;
                EXPECT_TRUE(net->sent.empty());
            } else {
                ASSERT_EQ(1u, net->sent.size()) << pass;
                const Bytes& b = net->sent[0];
                // The first two bytes are read as a little-endian command id. The soul request is
                // 14 bytes long and the develop request is 15.
                EXPECT_EQ(pass == 0 ? 10149 : 10150, b[0] | b[1] << 8);
                EXPECT_EQ(pass == 0 ? 14u : 15u, b.size());
                // Bytes 6 to 13 hold hero 1's id as eight little-endian bytes.
                EXPECT_EQ(Bytes({1, 0, 0, 0, 0, 0, 0, 0}), Bytes(b.begin() + 6, b.begin() + 14));
                if (pass == 1) {
                    // Only the develop request carries a byte at index 14, and here it is expected
                    // to be 1.
                    EXPECT_EQ(1, b[14]);
                }
            }
        }
        ui()->hide("ui_soulup");
    }
}

// Unlike CheckOrders, this drives the btn_ button of the chosen tab with tapReal. Exactly one
// request must follow, carrying that tab's command id.
TEST_F(HeroSoulupTest, ARealTapOnEitherOkButtonSendsOneRequest)
{
    const struct {
        const char* button;
        bool soulTab;
        int cmd;
    } cases[] = {{"btn_ok", true, 10149}, {"btn_goldok", false, 10150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        resetState();
        net->sent.clear();
        setLevel(30);
        setMoney(100000);
        setMaterial(5);
        // Hero 9 in the line-up, 5 of item 853 and 100000 coins meet every check on both tabs, so
        // neither tap stops.
        addHeroes({grown(1, 1081, 30, 1, 0), grown(9, 1081, 1, 0, 0)});
        lineUp({9});
        HeroSoulupComponent* s = showSoulup(1, c.soulTab);
        ASSERT_NE(nullptr, s);
        tapReal(s, c.button);
        ASSERT_EQ(1u, net->sent.size());
        EXPECT_EQ(c.cmd, net->sent[0][0] | net->sent[0][1] << 8);
        ui()->hide("ui_soulup");
    }
}

TEST_F(HeroSoulupTest, CoinsRecolourTheSoulCostOnEitherTab)
{
    installCmdHandlers(); // before the connection, which enrols them
    // Resetting first destroys the old handler before the new one is constructed. A plain
    // reset(new ...) would construct the new handler while the old one still exists.
    net.reset();
    net.reset(new maintest::RecordingCmdHandler());
    setLevel(30);
    setMoney(100);
    addHeroes({grown(1, 1081, 30, 1, 0)});
    HeroSoulupComponent* s = showSoulup(1, true);
    EXPECT_TRUE(isRed(soulCost(s)));
    s->onTouchEndCompoment(named("mc_develop"), nullptr, nullptr);
    INS_Label* developCost = s->getLayout()->getMc_ui_develop()->getMc_material()->getMc_money()->getTxt_gold();
    const ccColor3B developColour = developCost->getColor();
    // A money refresh command with a total of 20000 is fed through the parser as if the server had
    // sent it. That covers the 12000 soul cost, so the label must leave red and have full blue.
    Cmd::stRefreshMoneyNumCmd money = Cmd::makeCmd<Cmd::stRefreshMoneyNumCmd>();
    money.total = 20000;
    net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(&money), sizeof money);
    EXPECT_FALSE(isRed(soulCost(s)));
    EXPECT_EQ(255, soulCost(s)->getColor().b);
    // Only the red and green channels of the develop cost are compared with their values before
    // the command.
    EXPECT_EQ(developColour.r, developCost->getColor().r) << "the develop cost keeps its colour";
    EXPECT_EQ(developColour.g, developCost->getColor().g);
}

// ResultEffects parses result commands of kinds 1 to 4 in turn, then counts SoulLevelUp nodes on
// each panel's material container. The counts are the totals over all four commands.
TEST_F(HeroSoulupTest, ResultEffects)
{
    installCmdHandlers(); // before the connection, which enrols them
    net.reset();
    net.reset(new maintest::RecordingCmdHandler());
    setLevel(30);
    addHeroes({grown(1, 1081, 30, 1, 0)});
    HeroSoulupComponent* s = showSoulup(1, true);
    CCNode* soulMaterial = s->getLayout()->getMc_ui_soulup()->getMc_material();
    CCNode* developMaterial = s->getLayout()->getMc_ui_develop()->getMc_material();
    // All four results are parsed before any counting, so a kind that played on the wrong panel
    // would change one of the two totals.
    for (uint8_t kind : {1, 2, 3, 4}) {
        Cmd::stRetHeroSoulOrDevelopCmd ret = Cmd::makeCmd<Cmd::stRetHeroSoulOrDevelopCmd>();
        ret.kind = kind;
        net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(&ret), sizeof ret);
    }
    EXPECT_EQ(1, effects(soulMaterial));
    EXPECT_EQ(2, effects(developMaterial)) << "done and critical; kind 4 plays nothing";
}

} // namespace
