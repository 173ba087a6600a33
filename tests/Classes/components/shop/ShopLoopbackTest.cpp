// The shop against the loopback gateway serving the sample player: a coin draw and a batch
// purchase change the mirror and redraw the open shop through its observers; a recharge
// the desktop store completes refreshes an open diamond shortage dialog.
#include "LoopbackFixture.h"

#include "BatchShopComponent.h"
#include "INS_UIWidgets.h"
#include "NeedAlterComponent.h"
#include "OthersManager.h"
#include "ScreenControllers.h"
#include "ShopComponent.h"
#include "GameTime.h"
#include "UIDataManager.h"
#include "UI_batchshopping.h"
#include "UI_needalert.h"
#include "UI_shop_random.h"
#include "UI_shopsell_cell.h"

namespace {

class ShopLoopback : public handlertest::LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
        registerScreenControllers();
        // The gateway's day: the stored free draws are an hour old.
        player->setClock([] { return time_t(1700000000 + 3600); });
        GameTime::instance()->setClock([] { return time_t(1700000000 + 3600); });
        loginToGame();
        // The bags and the line-up that follow the entry are in.
        ASSERT_TRUE(pumpUntil([this] {
            return lineUpArrived() && me()->prop_bag().size() == size_t(player->player().props().item_size());
        }));
    }
    void TearDown() override
    {
        OthersManager::setPayStarter(nullptr);
        GameTime::instance()->setClock(nullptr);
        LoopbackPlayer::TearDown();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }
    ShopComponent* openShop(int page)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(page);
        UIManager::sharedDirector()->show("ui_shop_random", 0, para, true);
        scene->step(2);
        return dynamic_cast<ShopComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_shop_random"));
    }
    void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchBeginCompoment(nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
};

TEST_F(ShopLoopback, CoinDrawChangesTheMirrorAndRedrawsTheShop)
{
    ShopComponent* shop = openShop(0);
    ASSERT_NE(nullptr, shop);
    const uint32_t coins = me()->getBaseInfo()->getMoney();
    UI_shop_random_mc_equiprandom* panel = shop->getDrawPage()->getMc_equiprandom();
    press(shop, panel->getChildContainerByName("mc_random_goldbuy10"));
    EXPECT_TRUE(shop->getDrawSent());
    // The reward, the coins taken, and the counters' rebuild of the draw page.
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem"); }));
    ASSERT_TRUE(pumpUntil([&] { return me()->getBaseInfo()->getMoney() == coins - 30000; }));
    EXPECT_EQ(coins - 30000, player->player().money());
    scene->step(2);
    EXPECT_FALSE(shop->getDrawSent()) << "the counter reply rebuilt the page";
    // Paid, so the stored free time stands; the text counts from it on the client's clock.
    EXPECT_EQ(1700000000u, me()->dailyDrawTime());
    EXPECT_EQ(ShopComponent::freeText(GameTime::instance()->getTimestamp(), me()->dailyDrawTime(), 86400),
              std::string(panel->getTxt_info_3()->getString()));
}

TEST_F(ShopLoopback, BatchPurchaseChangesTheMirrorAndTheOfferList)
{
    ShopComponent* shop = openShop(1);
    ASSERT_NE(nullptr, shop);
    const uint32_t diamonds = me()->getBaseInfo()->getGold();
    // Offer 10 (prop 852, 100 diamonds, 3 a day below VIP 5; the sample player is VIP 3).
    UI_shopsell_cell* cell = nullptr;
    cocos2d::CCArray* cells = shop->getContainer()->getChildren();
    for (unsigned i = 0; i < cells->count(); ++i)
        if (auto* c = dynamic_cast<UI_shopsell_cell*>(cells->objectAtIndex(i)))
            if (c->getUIIntData() == 10)
                cell = c;
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("召唤令 剩余3个", std::string(cell->getTxt_itemname()->getString()));
    press(shop, cell->getMc_shopsell_buy());
    BatchShopComponent* batch =
        dynamic_cast<BatchShopComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_batch_shop"));
    ASSERT_NE(nullptr, batch);
    const uint32_t held = me()->get_prop_num(852);
    batch->onTouchEndCompoment(batch->getLayout()->getChildButtonByName("btn_plus"), nullptr, nullptr);
    batch->onTouchEndCompoment(batch->getLayout()->getChildButtonByName("btn_ok"), nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return me()->get_prop_num(852) == held + 2; }));
    ASSERT_TRUE(pumpUntil([&] { return me()->getBaseInfo()->getGold() == diamonds - 200; }));
    ASSERT_TRUE(pumpUntil([&] { return me()->getUsedLimitNumByItemID(852) == 2; }));
    // The limit reply's post redrew the list in place.
    cell = nullptr;
    cells = shop->getContainer()->getChildren();
    for (unsigned i = 0; i < cells->count(); ++i)
        if (auto* c = dynamic_cast<UI_shopsell_cell*>(cells->objectAtIndex(i)))
            if (c->getUIIntData() == 10)
                cell = c;
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("召唤令 剩余1个", std::string(cell->getTxt_itemname()->getString()));
}

TEST_F(ShopLoopback, DesktopStoreRechargeRefreshesTheShortageDialog)
{
    // The desktop store and the account service complete the order: their loopback call
    // credits the product at the gateway.
    OthersManager::setPayStarter([this](const std::string& productId, const std::string&, int, int, int,
                                        const std::string&) { EXPECT_TRUE(player->creditCharge(productId)); });
    const uint32_t diamonds = me()->getBaseInfo()->getGold();
    UIDataManager::instance()->showNeedAlter(3);
    auto* dialog = dynamic_cast<NeedAlterComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_needalter"));
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("当前钻石: " + std::to_string(diamonds), std::string(dialog->getLayout()->getTxt_detail()->getString()));
    OthersManager::instance()->do_user_charge(1, 0);
    ASSERT_TRUE(pumpUntil([&] { return me()->getBaseInfo()->getGold() == diamonds + 66; }));
    EXPECT_EQ("当前钻石: " + std::to_string(diamonds + 66), std::string(dialog->getLayout()->getTxt_detail()->getString()));
    // The month card: a new month bag from now, its row id recorded.
    OthersManager::instance()->do_user_charge(6, 0);
    ASSERT_TRUE(pumpUntil([&] { return me()->getMonthConsume().bagid() == 6; }));
    EXPECT_EQ(1700000000u + 3600, me()->getMonthConsume().starttime());
    EXPECT_EQ(1700000000u + 3600 + 30 * 86400, me()->getMonthConsume().endtime());
    EXPECT_EQ(0u, me()->getMonthConsume().gettimes());
    ASSERT_TRUE(pumpUntil([&] { return me()->getChargeInfo().charge_num() == 100 + 6 + 25; }));
}

} // namespace
