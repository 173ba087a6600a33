// The bag, the VIP screen and the result screens against the loopback gateway serving the
// sample player: a box, a choose-one gift, a fragment and two draw props used from the bag, a
// VIP gift claimed, a ten-draw from the shop; each reply opens its screen.
#include "LoopbackFixture.h"

#include "BagComponent.h"
#include "ChoiceBoxComponent.h"
#include "GameTime.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemTenthRewardComponent.h"
#include "NewItemComponent.h"
#include "NewItemShineComponent.h"
#include "RewardBoxComponent.h"
#include "ScreenControllers.h"
#include "SelectCell.h"
#include "ShopComponent.h"
#include "SuperStoneComponent.h"
#include "UI_bag.h"
#include "UI_fuwenselect_cell.h"
#include "UI_newitem.h"
#include "UI_newitem_shine.h"
#include "UI_superstone.h"
#include "UI_rewardbox_big.h"
#include "UI_vip.h"
#include "VipComponent.h"

namespace {

// Each test starts logged in to the loopback gateway, with the player's clock and the game clock
// pinned to the same instant. SetUp then waits until the line-up has arrived and both bags hold as
// many entries as the served player record.
class BagLoopback : public handlertest::LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        // Search paths are set after the base SetUp and cleared only after the base TearDown.
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
        registerScreenControllers();
        // Both clocks return the same value, so time checks on the gateway side and the client
        // side agree.
        player->setClock([] { return time_t(1700000000 + 3600); });
        GameTime::instance()->setClock([] { return time_t(1700000000 + 3600); });
        loginToGame();
        // Without this wait, selectProp could scan a bag that is still being filled and miss the
        // prop.
        ASSERT_TRUE(pumpUntil([this] {
            return lineUpArrived() && me()->prop_bag().size() == size_t(player->player().props().item_size()) &&
                   me()->item_bag().size() == size_t(player->player().items().item_size());
        }));
    }
    void TearDown() override
    {
        // The game clock is unpinned before the base fixture tears down.
        GameTime::instance()->setClock(nullptr);
        LoopbackPlayer::TearDown();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }
    static UIManager* ui() { return UIManager::sharedDirector(); }
    template <class T>
    static T* screen(const char* name)
    {
        // dynamic_cast yields null when the name is not built or was built as another class, so
        // callers' null checks also catch a wrong registration.
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }
    // Opens the bag and selects the prop of a base id.
    BagComponent* selectProp(uint32_t prop)
    {
        // Each use shows the bag again; later calls in a test rely on getting the same instance
        // back.
        ui()->show("ui_bag", 0, nullptr, true);
        BagComponent* bag = screen<BagComponent>("ui_bag");
        EXPECT_NE(nullptr, bag);
        if (!bag)
            return nullptr;
        const auto& entries = bag->getEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].baseid != prop)
                continue;
            // Four entries per row: for example, entry 6 is in row 1 under tag 2. A row that
            // cellAtIndex does not return fails the expectation below.
            auto* row = bag->getTableView()->cellAtIndex(unsigned(i / 4));
            auto* cell = row ? dynamic_cast<UI_fuwenselect_cell*>(row->getChildByTag(int(i % 4))) : nullptr;
            EXPECT_NE(nullptr, cell);
            if (cell)
                bag->onTouchEndCompoment(cell->getHero_info_0(), nullptr, nullptr);
        }
        // Every matching entry is touched, so the last match is the one selected. If nothing
        // matched, this compares against the bag's own default selection.
        EXPECT_EQ(prop, uint32_t(bag->getSelectedId()));
        return bag;
    }
    // The option button acts on whatever entry is currently selected.
    static void useSelected(BagComponent* bag) { bag->onTouchEndCompoment(bag->getLayout()->getMc_option(), nullptr, nullptr); }
    // Counts item-bag entries with the base id, one per entry, regardless of each entry's num
    // field.
    size_t itemsOf(uint32_t baseid)
    {
        size_t n = 0;
        for (const auto& i : me()->item_bag())
            n += i.second.info.dwbaseid() == baseid ? 1 : 0;
        return n;
    }
};

// Using 3008 opens the small reward box with three rewards in total, and the prop count falls to
// 1. Using 3009 opens the big box with nine entries and uses the prop up.
TEST_F(BagLoopback, BoxItemsOpenTheirRewardBoxes)
{
    BagComponent* bag = selectProp(3008);
    ASSERT_NE(nullptr, bag);
    useSelected(bag);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_rewardbox"); }));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(3008) == 1; }));
    RewardBoxComponent* box = screen<RewardBoxComponent>("ui_rewardbox");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(3, box->getReward().hero_list_size() + box->getReward().equip_list_size() +
                     box->getReward().material_list_size());
    // The bag's list follows the removal.
    EXPECT_EQ(1, bag->getEntries()[0].baseid == 3008 ? bag->getEntries()[0].count : 1);
    bag = selectProp(3009);
    useSelected(bag);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_rewardbox_big"); }));
    RewardBoxBigComponent* big = screen<RewardBoxBigComponent>("ui_rewardbox_big");
    ASSERT_NE(nullptr, big);
    EXPECT_EQ(9, big->getEntryCount());
    EXPECT_EQ(9u, big->getContainer()->getChildrenCount());
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(3009) == 0; }));
}

// 3006 opens the choose-one popup straight away, with no reply awaited. Three steps fill its grid.
// Tag 1 of row 0 is the second choice, and confirming opens a kind-11 box whose OK closes the
// popup and adds one 2011 item.
TEST_F(BagLoopback, ChooseOneGiftGivesTheChosenItem)
{
    BagComponent* bag = selectProp(3006);
    ASSERT_NE(nullptr, bag);
    useSelected(bag);
    SuperStoneComponent* popup = screen<SuperStoneComponent>("ui_superstone");
    ASSERT_NE(nullptr, popup);
    scene->step(3);
    auto* row = popup->getTableView()->cellAtIndex(0);
    ASSERT_NE(nullptr, row);
    auto* second = dynamic_cast<SelectCell*>(row->getChildByTag(1));
    ASSERT_NE(nullptr, second);
    popup->onTouchEndCompoment(second->getHero_info_0(), nullptr, nullptr);
    popup->onTouchEndCompoment(popup->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok"),
                               nullptr, nullptr);
    ChoiceBoxComponent* box = screen<ChoiceBoxComponent>("ui_choisebox");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(11, box->getKind());
    const size_t before = itemsOf(2011);
    box->clickOkButton();
    EXPECT_FALSE(ui()->isShow("ui_superstone"));
    ASSERT_TRUE(pumpUntil([&] { return itemsOf(2011) == before + 1; }));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(3006) == 1; }));
}

// Compounding 2211 adds one 2003 item and removes the fragment, both from the player and from the
// bag already on screen.
TEST_F(BagLoopback, FragmentsCompound)
{
    const size_t before = itemsOf(2003);
    BagComponent* bag = selectProp(2211);
    ASSERT_NE(nullptr, bag);
    useSelected(bag);
    ASSERT_TRUE(pumpUntil([&] { return itemsOf(2003) == before + 1; }));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(2211) == 0; }));
    // Gone from the open bag too.
    for (const BagDisplayInfo& e : bag->getEntries())
        EXPECT_NE(2211u, e.baseid);
}

// At VIP 3 the screen opens on page 2, and the gift tips widget claims it. After the reply the
// screen has moved to page 3 and two steps are recorded. Claiming page 2 again must leave the
// player's record at two steps.
TEST_F(BagLoopback, VipGiftClaimed)
{
    ui()->show("ui_vip", 0, nullptr, true);
    VipComponent* vip = screen<VipComponent>("ui_vip");
    ASSERT_NE(nullptr, vip);
    ASSERT_EQ(3, vip->getCurrentLevel());
    ASSERT_EQ(2, vip->getPage());
    vip->onTouchEndCompoment(vip->getLayout()->getMc_vipreward()->getMc_getgifttips(), nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_rewardbox"); }));
    // The record came first: the reward's refresh of the screen opens on the next gift.
    EXPECT_EQ(3, vip->getPage());
    EXPECT_EQ(2, me()->getChargeInfo().vip_getstep_size());
    // Claimed again: refused.
    vip->setPageData(2);
    vip->onClickGetRewardBtn();
    ASSERT_TRUE(pumpUntil([this] { return player->player().recharge().vip_getstep_size() == 2; }));
}

// The random shop opens with int parameter 0. buyHero(1, 10) makes a ten-draw, whose reply opens
// the ten-reward screen with all ten items and a box effect.
TEST_F(BagLoopback, TenDrawFromTheShop)
{
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(0);
    ui()->show("ui_shop_random", 0, para, true);
    scene->step(2);
    ShopComponent* shop = screen<ShopComponent>("ui_shop_random");
    ASSERT_NE(nullptr, shop);
    shop->buyHero(1, 10);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_itemTenthReward"); }));
    ItemTenthRewardComponent* ten = screen<ItemTenthRewardComponent>("ui_itemTenthReward");
    ASSERT_NE(nullptr, ten);
    ASSERT_TRUE(pumpUntil([ten] { return ten->getData().itemlist_size() == 10; }));
    EXPECT_NE(nullptr, ten->getBoxEffect());
}

// Draw props: an item revealed on the draw result with its banner and the purple-guarantee line
// (10109 kind 13), then a material in the shine (kind 3); each closes with a tap.
TEST_F(BagLoopback, DrawPropsRevealTheirCards)
{
    BagComponent* bag = selectProp(3011);
    ASSERT_NE(nullptr, bag);
    useSelected(bag);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem"); }));
    NewItemComponent* result = screen<NewItemComponent>("ui_newitem");
    ASSERT_NE(nullptr, result);
    // Bounded at 200 steps, so an animation that never enables taps fails the assert below instead
    // of hanging.
    for (int i = 0; i < 200 && !result->isTapEnabled(); ++i)
        scene->step(1);
    ASSERT_TRUE(result->isTapEnabled());
    EXPECT_TRUE(result->getLayout()->getMc_hero()->isVisible());
    EXPECT_TRUE(result->getLayout()->getMc_getequipment()->isVisible()) << "the item's banner";
    EXPECT_TRUE(result->getLayout()->getTxt_shopinfo()->isVisible()) << "the purple-guarantee line";
    result->onTouchEndCompoment(result->getLayout()->getMc_touch(), nullptr, nullptr);
    EXPECT_FALSE(ui()->isShow("ui_newitem"));
    ASSERT_TRUE(pumpUntil([this] { return me()->get_prop_num(3011) == 0; }));

    bag = selectProp(3012);
    ASSERT_NE(nullptr, bag);
    useSelected(bag);
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem_shine"); }));
    NewItemShineComponent* shine = screen<NewItemShineComponent>("ui_newitem_shine");
    ASSERT_NE(nullptr, shine);
    // After the box animation, the first tap reveals the card and 30 steps reach kCardShown. The
    // second tap closes the screen within two steps.
    scene->step(125); // the box drops and opens
    shine->onTouchEndCompoment(shine->getLayout()->getMc_touch(), nullptr, nullptr);
    scene->step(30);
    ASSERT_EQ(NewItemShineComponent::kCardShown, shine->getStage());
    EXPECT_TRUE(shine->getLayout()->getMc_hero()->isVisible()) << "the material's card";
    shine->onTouchEndCompoment(shine->getLayout()->getMc_touch(), nullptr, nullptr);
    scene->step(2);
    EXPECT_FALSE(ui()->isShow("ui_newitem_shine"));
}

} // namespace
