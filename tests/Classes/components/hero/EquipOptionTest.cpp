// The card-consuming list: titles, the grid's order per mode, the single mark of mode 1, the
// confirmation of valuable cards, the tips' sums and texts, the shop bar, the OK paths with
// the requests' bytes, and the upgrade reply that brings the hero screen back.
#include "HeroFixture.h"

#include "CardSelectComponentPara.h"
#include "ChoiceBoxComponent.h"
#include "CmdHandlerSetup.h"
#include "EquipOptionComponent.h"
#include "HeroGrowthRules.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "PlayerCmd.h"
#include "SelectCell.h"
#include "UI_equip_option.h"
#include "showCardComponentPara.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

// Writes each byte from index from onward as two lowercase hex digits, so {0x01, 0x00} gives
// "0100". The default of 6 skips the first six bytes, where the tests read the command number from
// bytes 0 and 1, and leaves only the request body to compare.
std::string hex(const Bytes& b, size_t from = 6)
{
    std::string out;
    // Room for two digits and the terminator. The snprintf bound of sizeof buf keeps every write
    // inside it.
    char buf[3];
    for (size_t i = from; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", b[i]);
        out += buf;
    }
    return out;
}

// Opens ui_equip_option with a CardSelectComponentPara, then reads its card list, grid marks, tips
// and shop bar through the component and its layout.
class EquipOptionTest : public HeroFixture {
protected:
    // Fills mode, item type and target id, shows the screen, and steps three frames so the grid
    // and tips are drawn before any test reads them.
    EquipOptionComponent* showList(int mode, int itemType, uint64_t target)
    {
        CardSelectComponentPara* p = new CardSelectComponentPara();
        p->mode = mode;
        p->itemType = itemType;
        p->targetId = target;
        ui()->show("ui_equip_option", 0, p, true);
        scene->step(3);
        return screen<EquipOptionComponent>("ui_equip_option");
    }
    // Walks every table row and checks the children tagged 0 to 3 in each cell. It returns the
    // first visible slot whose 64-bit data equals id, or null. Hidden slots are skipped so a slot
    // that is not shown cannot match even if it still carries an id.
    static SelectCell* slotOf(EquipOptionComponent* s, uint64_t id)
    {
        INS_TableView* table = s->getTableView();
        for (unsigned int row = 0; row < s->numberOfCellsInTableView(table); ++row) {
            CCTableViewCell* cell = table->cellAtIndex(row);
            // cellAtIndex can give no cell for a row. The null check then skips that row instead
            // of dereferencing it.
            for (int i = 0; cell && i < 4; ++i) {
                SelectCell* slot = dynamic_cast<SelectCell*>(cell->getChildByTag(i));
                if (slot && slot->isVisible() && slot->getUIUInt64Data() == id)
                    return slot;
            }
        }
        return nullptr;
    }
    // Only a card that is found in the grid and whose select mark is visible counts as marked. A
    // card missing from the grid reads as unmarked.
    static bool marked(EquipOptionComponent* s, uint64_t id)
    {
        SelectCell* slot = slotOf(s, id);
        return slot && slot->getHero_info_0()->getMc_select()->isVisible();
    }
    // A touch end on the slot's hero_info_0 child acts as a tap on the card. In a void helper, a
    // failing ASSERT returns only from the helper, so the calling test keeps running.
    static void touchCard(EquipOptionComponent* s, uint64_t id)
    {
        SelectCell* slot = slotOf(s, id);
        ASSERT_NE(nullptr, slot) << id;
        s->onTouchEndCompoment(slot->getHero_info_0(), nullptr, nullptr);
    }
    // Reads the ids in the component's own card order, which is the sorting the tests check, not
    // the grid's drawn layout.
    static std::vector<uint64_t> order(EquipOptionComponent* s)
    {
        std::vector<uint64_t> ids;
        for (const CardView& v : s->getCards())
            ids.push_back(v.thisid);
        return ids;
    }
    static std::string tips(EquipOptionComponent* s) { return s->getLayout()->getMc_tips()->getTxt_detail_0()->getString(); }
    static bool shopBarShown(EquipOptionComponent* s) { return s->getLayout()->getMc_shopbar()->isVisible(); }
    static void setMoney(uint32_t coins) { MainCharacter::instance()->getPlayerBaseInfo()->money = coins; }
    // Works on a copy and returns it with the level and experience set, so it can be used inside
    // an addItems list.
    static msg::iteminfo leveled(msg::iteminfo i, uint32_t level, uint64_t exp = 0)
    {
        i.set_level(level);
        i.set_exp(exp);
        return i;
    }
    static void addItems(std::initializer_list<msg::iteminfo> items)
    {
        for (const msg::iteminfo& i : items)
            MainCharacter::instance()->add_item(i);
    }
    ChoiceBoxComponent* box() { return screen<ChoiceBoxComponent>("ui_choisebox"); }
};

// Each pair of mode and item type maps to one title. Modes 4 and 5 are given item type 0.
TEST_F(EquipOptionTest, TitlesByModeAndItemType)
{
    struct Case {
        int mode, itemType;
        const char* title;
    } const cases[] = {{1, 1, "替换武器"}, {1, 2, "替换防具"}, {2, 1, "强化武器"}, {2, 2, "强化防具"},
                       {4, 0, "升级英雄"}, {5, 0, "分解英雄"}};
    for (const Case& c : cases) {
        EquipOptionComponent* s = showList(c.mode, c.itemType, 0);
        EXPECT_EQ(std::string(c.title), s->getLayout()->getTxt_title()->getString()) << c.mode << " " << c.itemType;
        ui()->hide("ui_equip_option");
    }
}

TEST_F(EquipOptionTest, ListsAndOrders)
{
    setLevel(30);
    addHeroes({hero(1, 1061, 10), hero(2, 9999), hero(3, 9998), hero(4, 1031, 3), hero(5, 1001, 2), hero(6, 1021),
               hero(7, 1071), hero(8, 1051), hero(9, 1001, 1)});
    // Heroes 1 and 4 are in the line-up. With target 5 in mode 4, ids 1, 4 and 5 are therefore
    // absent from the expected order below.
    lineUp({1, 4});
    addItems({item(20, 2003, 1), item(21, 99, 1), item(22, 2001, 1, 1, 1), item(23, 98, 1), item(24, 198, 2),
              item(25, 2011, 2)});
    // Mode 4: the experience heroes first (9998 before 9999), then quality, base id, level;
    // the line-up and the target left out.
    EXPECT_EQ((std::vector<uint64_t>{3, 2, 7, 9, 6, 8}), order(showList(4, 0, 5)));
    // Each showList opens a fresh screen, so the previous one is hidden first.
    ui()->hide("ui_equip_option");
    // Mode 5: quality 3 and up outside the line-up, ascending.
    EXPECT_EQ((std::vector<uint64_t>{9, 5, 6, 8}), order(showList(5, 0, 0)));
    ui()->hide("ui_equip_option");
    // Mode 2: the experience items first, worn items listed like any other.
    EXPECT_EQ((std::vector<uint64_t>{23, 21, 22, 20}), order(showList(2, 1, 20)));
    ui()->hide("ui_equip_option");
    // Item type 2 lists only items 24 and 25, the ones created with type 2 as their third
    // argument.
    EXPECT_EQ((std::vector<uint64_t>{24, 25}), order(showList(2, 2, 0)));
    ui()->hide("ui_equip_option");
    // Mode 1: quality descending.
    EXPECT_EQ((std::vector<uint64_t>{20, 21, 22, 23}), order(showList(1, 1, 1)));
}

// In mode 1, touching a second card moves the single mark to it, and touching the marked card
// again clears it. OK with nothing chosen gives reminder 40 and sends nothing.
TEST_F(EquipOptionTest, ModeOneKeepsOneMark)
{
    addHeroes({hero(1, 1061)});
    addItems({item(20, 2001, 1), item(21, 2002, 1)});
    EquipOptionComponent* s = showList(1, 1, 1);
    touchCard(s, 20);
    touchCard(s, 21);
    EXPECT_EQ((std::vector<uint64_t>{21}), s->getSelectedIds());
    EXPECT_TRUE(marked(s, 21));
    EXPECT_FALSE(marked(s, 20));
    touchCard(s, 21);
    EXPECT_TRUE(s->getSelectedIds().empty());
    EXPECT_FALSE(marked(s, 21));
    s->onTouchBtnOkDownAction();
    EXPECT_EQ((std::vector<std::string>{reminderText(40)}), toastTexts());
    EXPECT_TRUE(net->sent.empty());
}

// The check runs for both answers. A quality-4 card opens the choice box, which carries 4 as its
// int parameter and the card id as its 64-bit parameter. The card stays unselected until OK.
TEST_F(EquipOptionTest, ValuableCardsAskFirst)
{
    setLevel(30);
    addHeroes({hero(1, 1061, 10), hero(2, 1021), hero(3, 1031)});
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        EquipOptionComponent* s = showList(4, 0, 1);
        touchCard(s, 2); // quality 4
        ASSERT_TRUE(shown("ui_choisebox"));
        EXPECT_EQ(4, box()->getComponentParam()->getIntParam());
        EXPECT_EQ(2u, box()->getComponentParam()->getUInt64Param());
        EXPECT_TRUE(s->getSelectedIds().empty());
        if (ok)
            box()->clickOkButton();
        else
            box()->onTouchEndCompoment(named("mc_cancel"), nullptr, nullptr);
        // Steps 30 frames so the box's hiding has run before the test checks that it is gone.
        scene->step(30);
        EXPECT_FALSE(shown("ui_choisebox"));
        EXPECT_EQ(ok ? std::vector<uint64_t>{2} : std::vector<uint64_t>{}, s->getSelectedIds());
        EXPECT_EQ(ok, marked(s, 2));
        touchCard(s, 3); // quality 2: no question
        EXPECT_FALSE(shown("ui_choisebox"));
        ui()->hide("ui_equip_option");
    }
}

// Hero 1 is created as hero(1, 1081, 4), so its level before upgrading is 4.
TEST_F(EquipOptionTest, Tips)
{
    setLevel(30);
    addHeroes({hero(1, 1081, 4), hero(2, 1071, 3), hero(3, 1072, 2), hero(4, 1051), hero(5, 1021), hero(6, 1101)});
    addItems({item(20, 2001, 1), item(21, 2011, 2), leveled(item(22, 2002, 1), 3), item(23, 98, 1)});
    // Mode 1: what the chosen item adds to the line-up's totals, with arrows against the hero's
    // current piece (none: the empty record).
    EquipOptionComponent* s = showList(1, 1, 1);
    touchCard(s, 20);
    ItemManager* items = ItemManager::instance();
    const std::string att = std::to_string(items->getAttByThisid(20));
    EXPECT_EQ("青铜剑可以增加" + att + "攻击力 \n攻击力 " + att + " ⬆    防御力 0", tips(s));
    ui()->hide("ui_equip_option");
    s = showList(1, 2, 1);
    touchCard(s, 21);
    const std::string def = std::to_string(items->getDefByThisid(21));
    EXPECT_EQ("皮甲可以增加" + def + "防御力\n攻击力 0    防御力 " + def + " ⬆", tips(s)) << "no arrow for equal attack";
    ui()->hide("ui_equip_option");
    // Mode 2 with nothing chosen, then with an experience item (300 + 30 x level 1).
    s = showList(2, 1, 22);
    // Mode 2 with nothing chosen shows zero experience, zero coins and an unchanged level.
    EXPECT_EQ(std::string("可获得经验0,  消耗金币0\n强化结果:  Lv3 -> Lv3"), tips(s));
    touchCard(s, 23);
    EXPECT_EQ(3u, s->getLevelBeforeUpgrade());
    // Comparing find() to 0 checks only the prefix, so the level reached is not fixed here. The
    // 330 comes from 300 + 30 x 1 for the level-1 experience item.
    EXPECT_EQ(0u, tips(s).find("可获得经验330,  消耗金币330\n强化结果:  Lv3 -> Lv"));
    ui()->hide("ui_equip_option");
    // Mode 4: eaten heroes of cost units 10 and 20, a target of factor 3.
    s = showList(4, 0, 1);
    touchCard(s, 2);
    touchCard(s, 3);
    // The expected level is computed from the component's own experience sum, so the check follows
    // whatever experience rule the component uses.
    const uint64_t exp = s->getHeroLevelupExp();
    EXPECT_EQ(90u, s->getHeroLevelupCost()); // (10 + 20) x 3
    EXPECT_EQ("朱雀+2 可获得经验" + std::to_string(exp) + "  等级提升至 Lv" +
                  std::to_string(MainCharacter::instance()->getHeroLevelupNum(1, exp)) + "\n需消耗金币90",
              tips(s));
    EXPECT_EQ(4u, s->getLevelBeforeUpgrade());
    ui()->hide("ui_equip_option");
    // Mode 5: the yields, one hero at a time, and none with nothing chosen.
    struct Yield {
        uint64_t id;
        const char* text;
    } const yields[] = {{1, "可获得日耀石250, 金袋子2个, 刷新徽记2个"}, // quality 3, "+2", soul 0
                        {4, "可获得日耀石3000"},                         // quality 5, no "+"
                        {5, "可获得日耀石1500"},                         // quality 4, no "+"
                        {6, "可获得日耀石6000, 金袋子25个, 刷新徽记12个"}};
    // Each yield opens a fresh list, checks that the tips are empty before any touch, then checks
    // the text for that one hero.
    for (const Yield& y : yields) {
        s = showList(5, 0, 0);
        EXPECT_EQ(std::string(""), tips(s));
        touchCard(s, y.id);
        EXPECT_EQ(std::string(y.text), tips(s)) << y.id;
        EXPECT_FALSE(shown("ui_choisebox")) << "decomposed without a question";
        ui()->hide("ui_equip_option");
    }
}

// Each case is checked field by field against the add() result for quality, ql and soul. Quality 2
// yields nothing in every listed case.
TEST_F(EquipOptionTest, YieldFormulas)
{
    struct Case {
        int quality, ql, soul, stones, bags, badges;
    } const cases[] = {{3, 2, 0, 250, 2, 2}, {5, 0, 0, 3000, 0, 0}, {4, 0, 0, 1500, 0, 0},
                       {4, 1, 2, 3500, 5, 6}, {3, 0, 3, 300, 4, 3}, {2, 5, 4, 0, 0, 0}, {5, 2, 4, 11000, 46, 24}};
    for (const Case& c : cases) {
        growthrules::ResolveYield y;
        y.add(c.quality, c.ql, c.soul);
        EXPECT_EQ(c.stones, y.stones) << c.quality << c.ql << c.soul;
        EXPECT_EQ(c.bags, y.bags) << c.quality << c.ql << c.soul;
        EXPECT_EQ(c.badges, y.badges) << c.quality << c.ql << c.soul;
    }
}

TEST_F(EquipOptionTest, LevelupCost)
{
    Table_qualityInfo factor3;
    factor3.levelupCostFactor = 3;
    EXPECT_EQ(900u, growthrules::heroLevelupCost(100 + 200, &factor3));
    EXPECT_EQ(300u, growthrules::heroLevelupCost(100 + 200, nullptr)) << "no quality row: not multiplied";
    // A cost unit of -1 gives more than UINT32_MAX. Coins are held in a uint32_t, so that cost is
    // beyond any balance.
    EXPECT_GT(growthrules::heroLevelupCost(-1, &factor3), uint64_t(UINT32_MAX)) << "more than any purse";
}

// The bar shows from level 14 with up to 8 other heroes listed. It hides with 9 others, and also
// hides when an experience hero is listed first.
TEST_F(EquipOptionTest, ShopBar)
{
    struct Case {
        uint32_t level;
        int others; // heroes listed besides the target
        bool experienceFirst;
        bool shown;
    } const cases[] = {{13, 0, false, false}, {14, 0, false, true}, {14, 8, false, true},
                       {14, 9, false, false}, {14, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.others));
        // Heroes and level carry over between cases unless they are reset, so each case starts
        // clean.
        resetState();
        setLevel(c.level);
        addHeroes({hero(1, 1061)});
        for (int i = 0; i < c.others; ++i)
            addHeroes({hero(100 + i, 1031)});
        if (c.experienceFirst)
            addHeroes({hero(99, 9998)});
        EquipOptionComponent* s = showList(4, 0, 1);
        EXPECT_EQ(c.shown, shopBarShown(s));
        if (c.shown) {
            // The shop button opens ui_shop_random with int parameter 1 and hides the list.
            s->onTouchEndCompoment(named("btn_shop"), nullptr, nullptr);
            EXPECT_TRUE(shown("ui_shop_random"));
            EXPECT_EQ(1, paraOf("ui_shop_random")->getIntParam());
            EXPECT_FALSE(shown("ui_equip_option"));
            ui()->hide("ui_shop_random");
        }
        ui()->hide("ui_equip_option");
    }
}

TEST_F(EquipOptionTest, OkPathsAndRequests)
{
    setLevel(20);
    setMoney(1000);
    addHeroes({hero(1, 1081, 5), hero(2, 1071, 3), hero(3, 1031, 1), hero(4, 1081, 20)});
    MainCharacter::instance()->get_cardData(1)->info.set_exp(1000);
    MainCharacter::instance()->get_cardData(4)->info.set_exp(12000); // level 20's threshold
    addItems({item(20, 2001, 1), item(21, 98, 1), item(22, 99, 1), leveled(item(23, 2002, 1), 20, 100000)});
    // Mode 4: 10070 with the target and the eaten heroes in the order chosen.
    EquipOptionComponent* s = showList(4, 0, 1);
    touchCard(s, 3);
    touchCard(s, 2);
    s->onTouchBtnOkDownAction();
    ASSERT_EQ(1u, net->sent.size());
    // The body is target 1 as 8 little-endian bytes, a 2-byte count of 2, then ids 3 and 2 in tap
    // order. The size is 6 + 8 + 2 + 8 + 8 = 32.
    EXPECT_EQ("0100000000000000" "0200" "0300000000000000" "0200000000000000", hex(net->sent[0]));
    EXPECT_EQ(32u, net->sent[0].size());
    // Coins short: the shortage dialog, nothing sent.
    setMoney(10);
    s->onTouchBtnOkDownAction();
    EXPECT_TRUE(shown("ui_needalter"));
    // The shortage dialog is opened with int parameter 2. The request count stays at 1.
    EXPECT_EQ(2, paraOf("ui_needalter")->getIntParam());
    EXPECT_EQ(1u, net->sent.size());
    ui()->hide("ui_needalter");
    setMoney(100000);
    // Passing the player's level: box 6 carrying the choice, whose OK sends.
    setLevel(5);
    s->onTouchBtnOkDownAction();
    ASSERT_TRUE(shown("ui_choisebox"));
    CardSelectComponentPara* p = dynamic_cast<CardSelectComponentPara*>(box()->getComponentParam());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(6, p->getIntParam());
    EXPECT_EQ(1u, p->targetId);
    EXPECT_EQ((std::vector<uint64_t>{3, 2}), p->selectCardData);
    box()->clickOkButton();
    ASSERT_EQ(2u, net->sent.size());
    // OK in the box sends exactly the bytes of the first request.
    EXPECT_EQ(net->sent[0], net->sent[1]);
    setLevel(20);
    ui()->hide("ui_equip_option");
    // The target at the player's level with its experience at the threshold: reminder 41.
    s = showList(4, 0, 4);
    touchCard(s, 3);
    // Clears earlier toasts so that only this action's reminder is compared.
    clearToasts();
    s->onTouchBtnOkDownAction();
    EXPECT_EQ((std::vector<std::string>{reminderText(41)}), toastTexts());
    ui()->hide("ui_equip_option");
    // Mode 1: 10100, 24 bytes.
    s = showList(1, 1, 1);
    touchCard(s, 20);
    s->onTouchBtnOkDownAction();
    // The body is hero 1, item 0x14 (20), and a two-byte slot of 0, for 6 + 8 + 8 + 2 = 24 bytes.
    EXPECT_EQ("0100000000000000" "1400000000000000" "0000", hex(net->sent.back()));
    ui()->hide("ui_equip_option");
    // Mode 2: 10102; an item at the player's level and threshold gets reminder 39; one that
    // would pass the player's level asks with box 7.
    s = showList(2, 1, 20);
    touchCard(s, 21);
    touchCard(s, 22);
    s->onTouchBtnOkDownAction();
    // The body is target item 0x14, a 2-byte count of 2, then items 0x15 and 0x16 in tap order.
    EXPECT_EQ("1400000000000000" "0200" "1500000000000000" "1600000000000000", hex(net->sent.back()));
    ui()->hide("ui_equip_option");
    const size_t before = net->sent.size();
    s = showList(2, 1, 23);
    touchCard(s, 21);
    clearToasts();
    s->onTouchBtnOkDownAction();
    EXPECT_EQ((std::vector<std::string>{reminderText(39)}), toastTexts());
    // Lowering the item to level 19 and the player to 19 leaves room for growth, so item 21's
    // experience would pass the player's level.
    MainCharacter::instance()->get_itemData(23)->info.set_exp(1500);
    MainCharacter::instance()->get_itemData(23)->info.set_level(19);
    setLevel(19);
    s->onTouchBtnOkDownAction();
    ASSERT_TRUE(shown("ui_choisebox"));
    EXPECT_EQ(7, box()->getComponentParam()->getIntParam());
    // The box only asks. The request count is unchanged until it is answered.
    EXPECT_EQ(before, net->sent.size());
    ui()->hide("ui_choisebox");
    ui()->hide("ui_equip_option");
    // Mode 5: 10071, a one-byte count and the ids in the order chosen.
    addHeroes({hero(30, 1081), hero(31, 1021)});
    s = showList(5, 0, 0);
    touchCard(s, 31);
    touchCard(s, 30);
    s->onTouchBtnOkDownAction();
    // 0x57, 0x27 read little-endian is 0x2757, which is 10071.
    EXPECT_EQ(Bytes({0x57, 0x27}), Bytes(net->sent.back().begin(), net->sent.back().begin() + 2));
    // One count byte of 02, then id 0x1f (31) and id 0x1e (30) in the order tapped.
    EXPECT_EQ("02" "1f00000000000000" "1e00000000000000", hex(net->sent.back()));
}

// The first widget of that name under the node, depth first.
zuz1000::INS_UISprite* widgetNamed(CCNode* node, const std::string& name)
{
    // A null node yields null. Each child is tested before its own subtree is searched.
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // Children that are not widgets are not matched, but their subtrees are still searched.
        auto* w = dynamic_cast<zuz1000::INS_UISprite*>(child);
        if (w && w->getUIName() == name)
            return w;
        if (zuz1000::INS_UISprite* found = widgetNamed(child, name))
            return found;
    }
    return nullptr;
}

// A tap on the OK or cancel button reports the button and then the container that holds it:
// each is acted on once.
TEST_F(EquipOptionTest, OneTapOnOkOrCancelActsOnce)
{
    setLevel(20);
    setMoney(1000);
    addHeroes({hero(1, 1081, 5), hero(3, 1031, 1)});
    EquipOptionComponent* s = showList(4, 0, 1);
    touchCard(s, 3);
    zuz1000::INS_UISprite* ok = widgetNamed(s->getLayout(), "mc_ok");
    ASSERT_NE(nullptr, ok);
    zuz1000::INS_UISprite* okButton = widgetNamed(dynamic_cast<CCNode*>(ok), "btn_ok");
    ASSERT_NE(nullptr, okButton);
    // One tap reaches the component twice, first for the button and then for its container.
    // Exactly one request must result.
    s->onTouchEndCompoment(okButton, nullptr, nullptr);
    s->onTouchEndCompoment(ok, nullptr, nullptr);
    EXPECT_EQ(1u, net->sent.size()) << "one level-up request for one tap";

    zuz1000::INS_UISprite* cancel = widgetNamed(s->getLayout(), "mc_cancle");
    ASSERT_NE(nullptr, cancel);
    zuz1000::INS_UISprite* cancelButton = widgetNamed(dynamic_cast<CCNode*>(cancel), "btn_cancle");
    // When the cancel container has no inner button, only the container is delivered.
    if (cancelButton)
        s->onTouchEndCompoment(cancelButton, nullptr, nullptr);
    s->onTouchEndCompoment(cancel, nullptr, nullptr);
    EXPECT_FALSE(shown("ui_equip_option"));
    EXPECT_TRUE(shown("ui_hero"));
}

// 256 heroes are offered, but selection stops at 255 because the count travels in one byte. The
// request is 6 header bytes + 1 count byte + 8 x 255 id bytes = 2047, with 255 at byte 6.
TEST_F(EquipOptionTest, DecomposeStopsAt255)
{
    setLevel(30);
    for (uint64_t i = 0; i < 256; ++i)
        addHeroes({hero(1000 + i, 1081)});
    EquipOptionComponent* s = showList(5, 0, 0);
    for (uint64_t i = 0; i < 256; ++i)
        s->addSelectCardID(1000 + i);
    EXPECT_EQ(255u, s->getSelectedIds().size());
    s->onTouchBtnOkDownAction();
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(7u + 8u * 255u, net->sent[0].size());
    EXPECT_EQ(255, net->sent[0][6]);
}

TEST_F(EquipOptionTest, CancelAndUpgradeReplyGoBackToTheHeroScreen)
{
    setLevel(30);
    addHeroes({hero(1, 1081, 5), hero(2, 1071, 3)});
    EquipOptionComponent* s = showList(4, 0, 1);
    // Cancel closes the list and brings the hero screen back.
    s->onTouchEndCompoment(named("mc_cancle"), nullptr, nullptr);
    EXPECT_FALSE(shown("ui_equip_option"));
    EXPECT_TRUE(shown("ui_hero"));
    ui()->hide("ui_hero");
    s = showList(4, 0, 1);
    touchCard(s, 2);
    // The result screen's stand-in counts its shows.
    UICompomentCreater::registerScreen<kavtest::FakeScreen>("ui_newitem");
    // The upgraded hero arrives (10039, reason 0).
    installCmdHandlers(); // before the connection, which enrols them
    // reset() destroys the old handler before the new one is built, so two handlers never exist at
    // once.
    net.reset();
    net.reset(new maintest::RecordingCmdHandler());
    msg::pack_hero pack;
    *pack.add_card() = hero(1, 1081, 7);
    const std::string body = pack.SerializeAsString();
    // A 15-byte header. The command goes in bytes 0-1 little-endian, the object type in byte 7,
    // and the body length in bytes 11-14. The other bytes are zero, and the serialized pack
    // follows the header.
    Bytes cmd(15, 0);
    cmd[0] = 10039 & 0xff;
    cmd[1] = 10039 >> 8;
    cmd[7] = Cmd::OBJECT_HERO;
    const uint32_t size = uint32_t(body.size());
    std::memcpy(cmd.data() + 11, &size, 4);
    cmd.insert(cmd.end(), body.begin(), body.end());
    // The command is handed straight to the parser, as if it had arrived from the server.
    ASSERT_TRUE(net->cmd_msg_parse(reinterpret_cast<Cmd::NullCmd*>(cmd.data()), unsigned(cmd.size())));
    EXPECT_FALSE(shown("ui_equip_option"));
    EXPECT_TRUE(shown("ui_hero"));
    ASSERT_TRUE(shown("ui_newitem"));
    showCardComponentPara* p = dynamic_cast<showCardComponentPara*>(paraOf("ui_newitem"));
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(1u, p->getCards().size());
    // The hero was added at level 5 and arrives at level 7 in the pack.
    EXPECT_EQ(5u, p->getCards()[0].levelBefore);
    EXPECT_EQ(7u, p->getCards()[0].levelAfter);
    const std::vector<std::string> popup = events("ui_newitem");
    // Exactly one onShow means the result screen opened once for the one reply.
    EXPECT_EQ(1, int(std::count(popup.begin(), popup.end(), "onShow")));
}

} // namespace
