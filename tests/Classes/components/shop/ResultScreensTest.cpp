// The many-item and ten-draw results: the card grid by number of cards, re-shows; the deal on
// a stepped scheduler, when the screen becomes closable, lists of other sizes, a hide during
// the deal.
#include "ShopScreenFixture.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "ItemTenthRewardComponent.h"
#include "ManyItemComponent.h"
#include "UI_manyitem.h"
#include "UI_manyitem_cell.h"
#include "UI_newitem_tenth.h"

using namespace shoptest;

namespace {

// Fixture for the many-item result screen: each test opens it with a chosen list of (kind, id)
// cards and reads back the cells it builds.
class ManyItem : public ShopScreenTest {
protected:
    // Packs each (kind, id) pair into a showCardInfo, in order, and hands the parameter object to
    // show() at depth 100. The caller then uses the component taken back by name.
    ManyItemComponent* open(const std::vector<std::pair<int, unsigned>>& cards)
    {
        showCardComponentPara* p = new showCardComponentPara();
        for (const auto& c : cards) {
            showCardInfo card;
            card.kind = c.first;
            card.id = c.second;
            p->addCard(card);
        }
        ui()->show("ui_manyitem", 100, p, false);
        ManyItemComponent* m = screen<ManyItemComponent>("ui_manyitem");
        EXPECT_NE(nullptr, m);
        return m;
    }
};

TEST_F(ManyItem, GridByNumberOfCards)
{
    // Seven cards in a fixed order. The sixth, {2, 3001}, is the kind-2 card checked below. The
    // first, {4, 3001}, supplies the name checked on cell one.
    const std::pair<int, unsigned> all[] = {{4, 3001}, {1, 1001}, {3, 2001}, {4, 3002}, {4, 3003}, {2, 3001}, {4, 3004}};
    // The counts cover one card, a full row of three, a second row starting at four, and three
    // rows at seven.
    for (size_t n : {1u, 3u, 4u, 7u}) {
        SCOPED_TRACE(std::to_string(n) + " cards");
        ManyItemComponent* m = open(std::vector<std::pair<int, unsigned>>(all, all + n));
        const cocos2d::CCPoint c = m->getLayout()->getChildContainerByName("mc_center")->getPosition();
        ASSERT_EQ(n, m->getCells().size());
        // Rows round up in threes: n=4 gives 6/3=2 and n=7 gives 9/3=3.
        const int rows = int(n + 2) / 3;
        // Up to three cards, each adds 70 to the half width. From four on, the first row is full,
        // so the half width stays at 3*70=210.
        const float half = n <= 3 ? 70.0f * float(n) : 210.0f;
        for (size_t i = 0; i < n; ++i) {
            // The grid is 140 apart both ways, centred on mc_center. For n=4, cell 3 sits at
            // (c.x-210, c.y+140-280) = (c.x-210, c.y-140). For n=1, cell 0 sits at (c.x-70,
            // c.y-70).
            EXPECT_EQ(cocos2d::CCPoint(c.x - half + 140.0f * float(i % 3), c.y + 70.0f * rows - 140.0f * float(i / 3 + 1)),
                      m->getCells()[i]->getPosition())
                << i;
        }
        // Cell names count from 1, not from 0.
        auto* first = dynamic_cast<UI_manyitem_cell*>(m->getCells()[0]);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ("card_cell_1", first->getUIName());
        EXPECT_EQ("体力药水", txt(first->getChildContainerByName("mc_manyitem")->getChildLabelByName("txt_name")));
        if (n == 7) {
            // A card of kind 2 stays empty.
            auto* sixth = dynamic_cast<UI_manyitem_cell*>(m->getCells()[5]);
            EXPECT_EQ("物品", txt(sixth->getChildContainerByName("mc_manyitem")->getChildLabelByName("txt_name")));
            EXPECT_EQ("", sixth->getChildContainerByName("mc_manyitem")->getChildUILoader("loader_icon")->getImagePath());
        }
        // The tap on mc_touch must both hide the screen and empty its card list. The next pass of
        // the loop opens the screen again.
        touch(m, m->getLayout()->getChildContainerByName("mc_touch"));
        EXPECT_FALSE(shown("ui_manyitem"));
        EXPECT_TRUE(m->getCards().empty());
    }
}

TEST_F(ManyItem, AReShowWhileOpenKeepsItsFirstList)
{
    ManyItemComponent* m = open({{4, 3001}, {4, 3002}, {4, 3003}});
    // A show while the screen is still open keeps the three-card list and its cells; the one-card
    // list is dropped.
    m = open({{4, 3004}});
    EXPECT_EQ(3u, m->getCards().size());
    EXPECT_EQ(3u, m->getCells().size());
    ui()->hide("ui_manyitem");
    // After a hide, the next show takes the new list. mc_touch is then left with a single child,
    // so no child from the earlier three cells remains.
    m = open({{4, 3004}});
    EXPECT_EQ(1u, m->getCells().size());
    EXPECT_EQ(1u, m->getLayout()->getChildContainerByName("mc_touch")->getChildrenCount());
}

// Fixture for the ten-draw screen: items go in through setData after the show, and time moves only
// through run().
class TenDraw : public ShopScreenTest {
protected:
    // Item 0 is type 1, id 1001. Every later item is type 2, with id 3001+i%4: i=1 gives 3002 and
    // i=4 gives 3001.
    static msg::comm_item_list itemsOf(int n, uint32_t num = 1)
    {
        msg::comm_item_list list;
        for (int i = 0; i < n; ++i) {
            msg::comm_item_data* item = list.add_itemlist();
            item->set_itemtype(i == 0 ? 1 : 2);
            item->set_itemid(i == 0 ? 1001 : 3001 + uint32_t(i % 4));
            item->set_itemnum(num);
        }
        return list;
    }
    // The screen is shown with no parameter; its list arrives afterwards through setData.
    ItemTenthRewardComponent* open(const msg::comm_item_list& items)
    {
        ui()->show("ui_itemTenthReward", 300, nullptr, true);
        ItemTenthRewardComponent* t = screen<ItemTenthRewardComponent>("ui_itemTenthReward");
        EXPECT_NE(nullptr, t);
        if (t)
            t->setData(items);
        return t;
    }
    // Advances the engine's scheduler (timers and actions) in steps of 10 ms.
    static void run(int hundredths)
    {
        for (int i = 0; i < hundredths; ++i)
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(0.01f);
    }
    // Place i is the container mc_item_i inside mc_newitem.
    static cocos2d::CCNode* place(ItemTenthRewardComponent* t, int i)
    {
        return t->getLayout()->getMc_newitem()->getChildContainerByName("mc_item_" + std::to_string(i));
    }
    // Counts how many of the ten places are visible.
    static int placesShown(ItemTenthRewardComponent* t)
    {
        int n = 0;
        for (int i = 0; i < 10; ++i)
            n += place(t, i)->isVisible() ? 1 : 0;
        return n;
    }
    static void tapAnything(ItemTenthRewardComponent* t) { touch(t, t->getLayout()->getMc_newitem()); }
};

TEST_F(TenDraw, DealsTenCardsAndClosesAfterTheLast)
{
    // Each item has a count of 5, yet each card is still dealt once.
    ItemTenthRewardComponent* t = open(itemsOf(10, 5));
    EXPECT_FALSE(t->getLayout()->getMc_success()->isVisible());
    EXPECT_NE(nullptr, t->getBoxEffect());
    EXPECT_EQ(0, placesShown(t));
    // Each card counts 1 whatever the item's number; a hero card for item type 1.
    auto* p0 = dynamic_cast<zuz1000::INS_UIContainer*>(place(t, 0));
    auto* p1 = dynamic_cast<zuz1000::INS_UIContainer*>(place(t, 1));
    EXPECT_EQ("后羿", txt(p0->getChildLabelByName("txt_name")));
    EXPECT_EQ("精力药水", txt(p1->getChildLabelByName("txt_name")));
    // At 1.79 s and again at 1.8 s nothing is dealt yet. By 1.8 s the box effect carries its
    // TAG_LEAVING child.
    run(179);
    EXPECT_EQ(0, t->getDealt());
    run(1);
    EXPECT_EQ(0, t->getDealt());
    EXPECT_NE(nullptr, t->getBoxEffect()->getChildByTag(ItemTenthRewardComponent::TAG_LEAVING));
    // A tap before the deal ends leaves the screen open.
    tapAnything(t);
    EXPECT_TRUE(shown("ui_itemTenthReward"));
    run(20); // 2.0 s: the first card flies
    EXPECT_EQ(1, t->getDealt());
    EXPECT_EQ(1, placesShown(t));
    EXPECT_NE(nullptr, place(t, 0)->getChildByTag(ItemTenthRewardComponent::TAG_FLYING));
    // All ten are dealt by 6.19 s, but the screen only becomes closable at 6.2 s.
    run(419); // 6.19 s
    EXPECT_EQ(10, t->getDealt());
    EXPECT_FALSE(t->isClosable());
    tapAnything(t);
    EXPECT_TRUE(shown("ui_itemTenthReward"));
    run(1); // 6.2 s
    EXPECT_TRUE(t->isClosable());
    // Once closable, every place sits at its home position with no flying child left.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t->getHome(i), place(t, i)->getPosition()) << i;
        EXPECT_EQ(nullptr, place(t, i)->getChildByTag(ItemTenthRewardComponent::TAG_FLYING)) << i;
    }
    EXPECT_EQ(10, placesShown(t));
    // This third tap closes the screen and releases the box effect.
    tapAnything(t);
    EXPECT_FALSE(shown("ui_itemTenthReward"));
    EXPECT_EQ(nullptr, t->getBoxEffect());
}

TEST_F(TenDraw, ListsOfOtherSizesDealNothing)
{
    // Nine, eleven and an empty list sit on both sides of ten, and none of them deals.
    for (int n : {9, 11, 0}) {
        SCOPED_TRACE(std::to_string(n) + " items");
        ItemTenthRewardComponent* t = open(itemsOf(n));
        // 7 s is longer than a full ten-card deal takes.
        run(700);
        EXPECT_EQ(0, t->getDealt());
        EXPECT_EQ(0, placesShown(t));
        EXPECT_EQ(nullptr, t->getBoxEffect());
        // Logged, and a tap still closes the screen.
        tapAnything(t);
        EXPECT_FALSE(shown("ui_itemTenthReward"));
    }
}

TEST_F(TenDraw, AHideMidDealStartsTheNextFromAnEmptyBox)
{
    ItemTenthRewardComponent* t = open(itemsOf(10));
    // At 2.5 s two cards have been dealt.
    run(250); // the second card in flight
    EXPECT_EQ(2, t->getDealt());
    // The hide resets the dealt count, the box effect and every place.
    ui()->hide("ui_itemTenthReward");
    EXPECT_EQ(0, t->getDealt());
    EXPECT_EQ(nullptr, t->getBoxEffect());
    EXPECT_EQ(0, placesShown(t));
    // A further second with the screen hidden deals nothing.
    run(100);
    EXPECT_EQ(0, t->getDealt());
    t = open(itemsOf(10));
    EXPECT_FALSE(t->isClosable());
    // Counting from the new open, 6.2 s is again enough to become closable, so the deal's timing
    // restarts from zero.
    run(620);
    EXPECT_TRUE(t->isClosable());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t->getHome(i), place(t, i)->getPosition()) << i;
}

} // namespace
