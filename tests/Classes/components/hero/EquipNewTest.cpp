// The equipment screen: its button, count line and centring, the formula's geometry, counts
// and red points, the get paths with their texts and taps, the walk down and back up the
// compose stack, the compose check, and the bytes of its two requests.
#include "HeroFixture.h"

#include <cstring>

#include "EquipNewComponent.h"
#include "EquipNewRules.h"
#include "FubenManager.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "PlayerCmd.h"
#include "UI_equip_new.h"
#include "UI_equipnew_getcell.h"
#include "UI_equipnew_mixcell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;
using namespace equiprules;

namespace {

class EquipNewTest : public HeroFixture {
protected:
    explicit EquipNewTest(float height = 960) : HeroFixture(height) {}

    EquipNewComponent* showEquip(int base, uint64_t hero, bool worn, const std::string& slot = "")
    {
        UIComponentPara* p = para(base, worn, hero);
        p->setStringparam(slot);
        ui()->show("ui_equip_new", 299, p, true);
        scene->step(2);
        return screen<EquipNewComponent>("ui_equip_new");
    }
    static void holdItems(uint32_t base, int n)
    {
        static uint64_t next = 500;
        for (int i = 0; i < n; ++i)
            MainCharacter::instance()->add_item(item(++next, base, 1));
    }
    static void holdProps(uint32_t base, uint32_t num)
    {
        MainCharacter::instance()->add_prop(item(base, base, 20, num));
    }
    static UI_equip_new_mc_equip* panel(EquipNewComponent* s) { return s->getLayout()->getMc_equip(); }
    static UI_equipnew_mixcell* formulaCell(EquipNewComponent* s)
    {
        CCArray* children = s->getScrollContainer()->getChildren();
        return children && children->count() ? dynamic_cast<UI_equipnew_mixcell*>(children->objectAtIndex(0)) : nullptr;
    }
    static std::vector<UI_equipnew_getcell*> pathCells(EquipNewComponent* s)
    {
        std::vector<UI_equipnew_getcell*> cells;
        CCArray* children = s->getScrollContainer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* c = dynamic_cast<UI_equipnew_getcell*>(children->objectAtIndex(i)))
                cells.push_back(c);
        return cells;
    }
    static UI_equipnew_mixcell_mc_eatitem_0* slotOf(UI_equipnew_mixcell* c, int i)
    {
        UI_equipnew_mixcell_mc_eatitem_0* slots[] = {c->getMc_eatitem_0(), c->getMc_eatitem_1(), c->getMc_eatitem_2(),
                                                     c->getMc_eatitem_3()};
        return slots[i];
    }
    static CCNode* redOf(UI_equipnew_mixcell* c, int i)
    {
        CCNode* reds[] = {c->getMc_redpoint_0(), c->getMc_redpoint_1(), c->getMc_redpoint_2(), c->getMc_redpoint_3()};
        return reds[i];
    }
    // The button opens the detail panel (formula or get paths).
    void openDetail(EquipNewComponent* s) { tap(s, named("btn_ok")); }
    void tapSlot(EquipNewComponent* s, int i)
    {
        tap(s, slotOf(formulaCell(s), i));
        scene->step(3); // the deferred redraw
    }
    static void openStage(int id) { FubenManager::instance()->setFubenStatus(id, 1); }
    Bytes lastSent() const { return net->sent.empty() ? Bytes() : net->sent.back(); }
};

class EquipNewTest1136 : public EquipNewTest {
protected:
    EquipNewTest1136() : EquipNewTest(1136) {}
};

TEST_F(EquipNewTest, ButtonAndCountLine)
{
    holdItems(2002, 2);
    struct Case {
        int base;
        uint64_t hero;
        bool worn;
        int action;
        std::string label, count;
        bool red;
    } const cases[] = {
        {2002, 0, true, kOkClose, "确定", "", false},         // the bag's viewer
        {2002, 1, true, kOkClose, "确定", "已装备", false},   // a worn slot
        {2002, 1, false, kOkWear, "装备", "剩余2件", false},  // two unworn
        {2006, 1, false, kOkGet, "获取", "剩余0件", true},     // none, no formula
        {2005, 1, false, kOkCompose, "合成公式", "剩余0件", true}, // none, a formula
    };
    for (const Case& c : cases) {
        EquipNewComponent* s = showEquip(c.base, c.hero, c.worn, "3");
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.action, s->getOkAction()) << c.base << " " << c.hero;
        EXPECT_EQ(c.label, std::string(panel(s)->getMc_ok()->getTxt_ok()->getString()));
        EXPECT_EQ(c.count, std::string(panel(s)->getTxt_num()->getString()));
        const ccColor3B colour = panel(s)->getTxt_num()->getColor();
        EXPECT_EQ(c.red ? 0 : 255, colour.g) << c.count;
        EXPECT_FALSE(s->getLayout()->getMc_detail()->isVisible());
        ui()->hide("ui_equip_new");
    }
    // The texts of the item.
    EquipNewComponent* s = showEquip(2002, 1, false);
    EXPECT_EQ("玄铁剑", std::string(panel(s)->getTxt_name()->getString()));
    EXPECT_EQ("玄铁锻造的长剑。", std::string(panel(s)->getTxt_tips()->getString()));
    EXPECT_EQ(std::to_string(ItemManager::instance()->getAttByBaseid(2002, 1)), std::string(panel(s)->getTxt_attack()->getString()));
    // The viewer's button only closes.
    s = showEquip(2002, 0, true);
    tap(s, named("btn_ok"));
    EXPECT_FALSE(shown("ui_equip_new"));
    EXPECT_TRUE(net->sent.empty());
}

// The panel stands centred alone and goes back to its place beside the detail panel.
void checkCentring(EquipNewTest* t, EquipNewComponent* s, float height)
{
    CCNode* p = s->getLayout()->getMc_equip();
    const float h = HeroComponent::elementBox(p).size.height;
    const CCPoint placed = p->getPosition();
    EXPECT_NEAR((height - h) / 2, s->getLayout()->convertToWorldSpace(placed).y, 0.5f);
    (void)t;
}

TEST_F(EquipNewTest, CentredAt960)
{
    EquipNewComponent* s = showEquip(2005, 1, false);
    checkCentring(this, s, 960);
    const CCPoint centred = s->getLayout()->getMc_equip()->getPosition();
    openDetail(s);
    EXPECT_EQ(2, s->getPanelState());
    EXPECT_TRUE(s->getLayout()->getMc_detail()->isVisible());
    EXPECT_NE(centred.y, s->getLayout()->getMc_equip()->getPositionY());
    // Back with an empty stack: alone and centred again.
    tap(s, named("btn_back"));
    EXPECT_EQ(1, s->getPanelState());
    EXPECT_FALSE(s->getLayout()->getMc_detail()->isVisible());
    EXPECT_EQ(centred.y, s->getLayout()->getMc_equip()->getPositionY());
}

TEST_F(EquipNewTest1136, CentredAt1136)
{
    checkCentring(this, showEquip(2005, 1, false), 1136);
}

TEST_F(EquipNewTest, FormulaGeometry)
{
    struct Case {
        int item;
        float x, offset;
        bool arrow;
        int slots;
    } const cases[] = {
        {7001, 216, -125, false, 1}, {7002, 140, -70, false, 2}, {7003, 0, 0, false, 3},
        {7004, 0, 0, true, 4},       {7005, 0, 0, true, 4}, // the fifth entry is not shown
    };
    for (const Case& c : cases) {
        EquipNewComponent* s = showEquip(c.item, 1, false);
        openDetail(s);
        UI_equipnew_mixcell* cell = formulaCell(s);
        ASSERT_NE(nullptr, cell) << c.item;
        EXPECT_EQ(1, s->getDetailMode());
        EXPECT_EQ(c.x, cell->getPositionX()) << c.item;
        EXPECT_EQ(110, cell->getPositionY());
        EXPECT_EQ(c.offset, s->getScrollView()->getContentOffset().x) << c.item;
        EXPECT_EQ(c.arrow, s->getLayout()->getMc_detail()->getMc_img_arrow()->isVisible()) << c.item;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(i < c.slots, slotOf(cell, i)->isVisible()) << c.item << " slot " << i;
        EXPECT_EQ("合成", std::string(s->getLayout()->getMc_detail()->getMc_done()->getTxt_ok()->getString()));
        ui()->hide("ui_equip_new");
    }
}

TEST_F(EquipNewTest, CountsAndRedPoints)
{
    // 龙纹剑 from 精钢剑 and an orange stone; 精钢剑 from two green stones, which are held.
    holdProps(3101, 2);
    EquipNewComponent* s = showEquip(2004, 1, false);
    openDetail(s);
    UI_equipnew_mixcell* cell = formulaCell(s);
    ASSERT_NE(nullptr, cell);
    UI_equipnew_mixcell_mc_eatitem_0* sword = slotOf(cell, 0);
    EXPECT_EQ(0, sword->getUIIntData());
    EXPECT_EQ(2005u, sword->getUIUInt32Data());
    EXPECT_EQ("0/1", std::string(sword->getTxt_num_red()->getString()));
    EXPECT_EQ("", std::string(sword->getTxt_num()->getString()));
    EXPECT_TRUE(redOf(cell, 0)->isVisible()) << "makeable from held stones";
    EXPECT_EQ("0/1", std::string(slotOf(cell, 1)->getTxt_num_red()->getString()));
    EXPECT_FALSE(redOf(cell, 1)->isVisible()) << "the orange stone has no formula";

    // Held in full: the plain count, and a tap does nothing.
    ui()->hide("ui_equip_new");
    s = showEquip(2005, 1, false);
    openDetail(s);
    UI_equipnew_mixcell_mc_eatitem_0* stones = slotOf(formulaCell(s), 0);
    EXPECT_EQ(1, stones->getUIIntData());
    EXPECT_EQ("2/2", std::string(stones->getTxt_num()->getString()));
    EXPECT_EQ("", std::string(stones->getTxt_num_red()->getString()));
    tapSlot(s, 0);
    EXPECT_TRUE(s->getComposeStack().empty());

    // Malformed materials entries are left out, still taking their index.
    ui()->hide("ui_equip_new");
    s = showEquip(7006, 1, false);
    openDetail(s);
    UI_equipnew_mixcell* odd = formulaCell(s);
    const bool visible[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(visible[i], slotOf(odd, i)->isVisible()) << i;
}

TEST_F(EquipNewTest, StackWalkDownAndBackUp)
{
    holdProps(3101, 2);
    EquipNewComponent* s = showEquip(2004, 1, false, "5");
    openDetail(s);
    EXPECT_EQ(2004, s->getComposeTargetId());
    // Down into the short ingredient's own formula, drawn a frame later.
    tap(s, slotOf(formulaCell(s), 0));
    EXPECT_EQ(2004, s->getComposeTargetId()) << "not yet redrawn";
    scene->step(3);
    EXPECT_EQ(2005, s->getComposeTargetId());
    EXPECT_EQ(std::vector<int>{2004}, s->getComposeStack());
    tap(s, named("btn_done"));
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(10, (int)lastSent().size());
    uint32_t product;
    std::memcpy(&product, lastSent().data() + 6, 4);
    EXPECT_EQ(2005u, product);

    // The reply as the server makes it: the stones gone, the sword added, reason 12.
    MainCharacter::instance()->remove_prop(3101);
    MainCharacter::instance()->add_item(item(601, 2005, 1));
    s->retEquipCompose();
    EXPECT_EQ(2004, s->getComposeTargetId());
    EXPECT_TRUE(s->getComposeStack().empty());
    EXPECT_EQ(1, slotOf(formulaCell(s), 0)->getUIIntData());
    // Still short of the stone: reminder 38, nothing sent.
    tap(s, named("btn_done"));
    EXPECT_EQ(1u, net->sent.size());
    EXPECT_EQ(std::vector<std::string>{reminderText(38)}, toastTexts());
    holdProps(3104, 1);
    tap(s, named("btn_done"));
    ASSERT_EQ(2u, net->sent.size());
    std::memcpy(&product, lastSent().data() + 6, 4);
    EXPECT_EQ(2004u, product);
    // The product arrives: the panel alone, ready to wear it.
    MainCharacter::instance()->remove_item({601}, 0);
    MainCharacter::instance()->remove_prop(3104);
    MainCharacter::instance()->add_item(item(602, 2004, 1));
    s->retEquipCompose();
    EXPECT_EQ(1, s->getPanelState());
    EXPECT_FALSE(s->getLayout()->getMc_detail()->isVisible());
    EXPECT_EQ(kOkWear, s->getOkAction());
    tap(s, named("btn_ok"));
    EXPECT_FALSE(shown("ui_equip_new"));
    ASSERT_EQ(3u, net->sent.size());
    EXPECT_EQ(10100, lastSent()[0] | (lastSent()[1] << 8));

    // A short ingredient without a formula: down into its get paths, and back.
    EquipNewComponent* t = showEquip(7001, 1, false);
    openDetail(t);
    tapSlot(t, 0); // the green stone: get paths "9999_1_2"
    EXPECT_EQ(4, t->getDetailMode());
    tap(t, named("btn_back"));
    EXPECT_EQ(1, t->getDetailMode());
    EXPECT_EQ(7001, t->getComposeTargetId());
    // "btn_ok" with the detail open only empties the stack; back then closes the panel.
    tapSlot(t, 0);
    tap(t, named("btn_ok"));
    EXPECT_TRUE(t->getComposeStack().empty());
    EXPECT_EQ(2, t->getPanelState());
    tap(t, named("btn_back"));
    EXPECT_EQ(1, t->getPanelState());
}

TEST_F(EquipNewTest, RequestBytes)
{
    EquipNewComponent* s = showEquip(-1, 7, false, "3");
    s->wearEquip();
    ASSERT_EQ(1u, net->sent.size());
    const Bytes& b = lastSent();
    ASSERT_EQ(24u, b.size());
    uint64_t hero, base;
    uint16_t slot;
    std::memcpy(&hero, b.data() + 6, 8);
    std::memcpy(&base, b.data() + 14, 8);
    std::memcpy(&slot, b.data() + 22, 2);
    EXPECT_EQ(10100, b[0] | (b[1] << 8));
    EXPECT_EQ(7u, hero);
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFull, base) << "the base id widened with its sign";
    EXPECT_EQ(3, slot);
}

TEST_F(EquipNewTest, GetPathsAndTheirTaps)
{
    openStage(106);
    EquipNewComponent* s = showEquip(2006, 1, false);
    openDetail(s);
    EXPECT_EQ(4, s->getDetailMode());
    EXPECT_FALSE(s->getLayout()->getMc_detail()->getMc_done()->isVisible());
    EXPECT_TRUE(s->getLayout()->getMc_detail()->getMc_item()->isVisible());
    std::vector<UI_equipnew_getcell*> cells = pathCells(s);
    // 1_106 open, 3_301 closed, 77_101 a section without a row, 9999_3_6_9 at VIP 0.
    ASSERT_EQ(3u, cells.size());
    EXPECT_EQ("第一章 洪荒初开：蛮荒魔窟 (点击前往)", std::string(cells[0]->getTxt_position()->getString()));
    EXPECT_EQ(1, cells[0]->getUIIntData());
    EXPECT_EQ("第三章 荒原古道：荒原古道 (未开启)", std::string(cells[1]->getTxt_position()->getString()));
    EXPECT_EQ(0, cells[1]->getUIIntData());
    EXPECT_EQ(0, cells[1]->getTxt_position()->getColor().g) << "closed is red";
    EXPECT_EQ("VIP3可获得蓝装万能石", std::string(cells[2]->getTxt_position()->getString()));
    // Four entries: 188 points, the first cell at the top.
    EXPECT_EQ(188, s->getScrollContainer()->getContentSize().height);
    EXPECT_EQ(188 - 132, cells[0]->getPositionY());
    EXPECT_EQ(188 - 179, cells[1]->getPositionY());

    // A closed stage does nothing.
    ui()->show("ui_hero", 0, nullptr, true);
    tap(s, cells[1]);
    EXPECT_TRUE(shown("ui_equip_new"));
    // An open stage: the stage list on that chapter, the stage marked, the item recorded.
    tap(s, cells[0]);
    EXPECT_FALSE(shown("ui_equip_new"));
    EXPECT_FALSE(shown("ui_hero"));
    ASSERT_TRUE(shown("ui_fuben_normal"));
    EXPECT_EQ(106, paraOf("ui_fuben_normal")->getIntParam());
    EXPECT_EQ(2006u, FubenManager::instance()->getCurEquipID());
    ASSERT_NE(nullptr, FubenManager::instance()->_curSectionInfo);
    EXPECT_EQ(FubenManager::instance()->getSectionInfo(1), FubenManager::instance()->_curSectionInfo);
    // The VIP entry: the VIP screen on that level's page.
    ui()->hide("ui_fuben_normal");
    s = showEquip(2006, 1, false);
    openDetail(s);
    tap(s, pathCells(s)[2]);
    ASSERT_TRUE(shown("ui_vip"));
    EXPECT_EQ(3, paraOf("ui_vip")->getIntParam());
    // A section without a campaign record: both screens hidden, nothing opened.
    ui()->hide("ui_vip");
    s = showEquip(2006, 1, false);
    openDetail(s);
    UI_equipnew_getcell* lost = pathCells(s)[0];
    lost->setUIUInt64Data(77);
    tap(s, lost);
    EXPECT_FALSE(shown("ui_equip_new"));
    EXPECT_FALSE(shown("ui_fuben_normal"));
    EXPECT_FALSE(shown("ui_vip"));

    // Malformed entries are left out but counted in the height.
    s = showEquip(7007, 1, false);
    openDetail(s);
    ASSERT_EQ(1u, pathCells(s).size());
    EXPECT_EQ(4 * 47, s->getScrollContainer()->getContentSize().height);
}

TEST_F(EquipNewTest, ScrolledTouchIgnored)
{
    EquipNewComponent* s = showEquip(2006, 1, false);
    openDetail(s);
    CCTouch touch;
    s->onTouchBeginCompoment(&touch, nullptr);
    s->getScrollView()->setContentOffset(CCPoint(0, s->getScrollView()->getContentOffset().y + 30), false);
    s->onTouchEndCompoment(named("btn_close"), &touch, nullptr);
    EXPECT_TRUE(shown("ui_equip_new"));
    tap(s, named("btn_close"));
    EXPECT_FALSE(shown("ui_equip_new"));
}

TEST(EquipRules, VipPickAndNames)
{
    const std::vector<int> levels = {3, 6, 9};
    const int expected[] = {3, 3, 3, 6, 6, 6, 9, 9, 9, -1};
    for (int vip = 0; vip <= 9; ++vip)
        EXPECT_EQ(expected[vip], vipPickLevel(levels, vip)) << vip;
    EXPECT_EQ(-1, vipPickLevel({}, 0));
    struct Cut {
        const char* name;
        const char* cut;
    } const cuts[] = {{"蛮荒魔窟（首领）", "蛮荒魔窟"}, {"碧水寒潭", "碧水寒潭"}, {"（首领）", ""}, {"a（b（c", "a"}};
    for (const Cut& c : cuts)
        EXPECT_EQ(c.cut, cutStageName(c.name));
    EXPECT_EQ("", stoneName(1));
    EXPECT_EQ("橙装万能石", stoneName(5));
}

} // namespace
