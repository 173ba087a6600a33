// The shop against the loopback gateway serving the sample player: a coin draw and a batch
// purchase change the mirror and redraw the open shop through its observers; a recharge
// the desktop store completes refreshes an open diamond shortage dialog.
#include "LoopbackFixture.h"

#include "BatchShopComponent.h"
#include "ChargeBenifitComponent.h"
#include "ChargeComponent.h"
#include "NewItemComponent.h"
#include "UI_charge.h"
#include "UI_charge_cell.h"
#include "UI_chargebenifit.h"
#include "UI_newitem.h"
#include "INS_UIWidgets.h"
#include "MainButtonComponent.h"
#include "NeedAlterComponent.h"
#include "OthersManager.h"
#include "ScreenControllers.h"
#include "ShopComponent.h"
#include "GameTime.h"
#include "GlobleSession.h"
#include "UIDataManager.h"
#include "UI_batchshopping.h"
#include "UI_mainbutton.h"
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
    // A real tap on a widget's middle, through the screen layer's touch walk.
    void tapOn(zuz1000::INS_UISprite* sprite)
    {
        auto* node = dynamic_cast<cocos2d::CCNode*>(sprite);
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
        scene->step(2);
    }
    template <class T>
    static T* shown(const char* name)
    {
        UIManager* ui = UIManager::sharedDirector();
        return ui->isShow(name) ? dynamic_cast<T*>(ui->getUICompomentPtrByName(name)) : nullptr;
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

// The player's road on the main screens, by real taps only: the button bar opens the shop, a
// coin draw, two of an offer bought in the batch dialog, and a diamond draw the player cannot
// pay, which opens the shortage dialog instead.
TEST_F(ShopLoopback, RealTapsFromTheButtonBarThroughDrawPurchaseAndShortage)
{
    UIManager* ui = UIManager::sharedDirector();
    // The entry's notice page has come and gone (it would lie over everything).
    ASSERT_TRUE(pumpUntil([] { return GlobleSession::instance()->isAnnounceShown != 0; }));
    ui->hideAllComponent();
    ui->show("ui_playerInfo", 0, nullptr, true);
    ui->show("ui_mainbutton", 99, nullptr, true);
    scene->step(2);
    auto* bar = shown<MainButtonComponent>("ui_mainbutton");
    ASSERT_NE(nullptr, bar);
    tapOn(bar->getLayout()->getChildButtonByName("btn_shop"));
    ShopComponent* shop = shown<ShopComponent>("ui_shop_random");
    ASSERT_NE(nullptr, shop);

    const uint32_t coins = me()->getBaseInfo()->getMoney();
    tapOn(shop->getDrawPage()->getMc_equiprandom()->getChildContainerByName("mc_random_goldbuy10"));
    ASSERT_TRUE(pumpUntil([&] { return me()->getBaseInfo()->getMoney() == coins - 30000; }));
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem"); }));
    ui->hide("ui_newitem");
    scene->step(2);

    // The offers' tab: offer 10 (prop 852, 100 diamonds), two of it.
    tapOn(shop->getLayout()->getUIChildByName("mc_buy"));
    ASSERT_EQ(ShopComponent::PAGE_OFFERS, shop->getPage());
    UI_shopsell_cell* cell = nullptr;
    cocos2d::CCArray* cells = shop->getContainer()->getChildren();
    for (unsigned i = 0; i < cells->count(); ++i)
        if (auto* c = dynamic_cast<UI_shopsell_cell*>(cells->objectAtIndex(i)))
            if (c->getUIIntData() == 10)
                cell = c;
    ASSERT_NE(nullptr, cell);
    const uint32_t held = me()->get_prop_num(852);
    // Scrolled down to it (the list starts at its top).
    {
        auto* buy = dynamic_cast<cocos2d::CCNode*>(cell->getMc_shopsell_buy());
        const float y = buy->convertToWorldSpace(cocos2d::CCPoint(0, buy->getContentSize().height / 2)).y;
        const cocos2d::CCPoint offset = shop->getScrollView()->getContentOffset();
        shop->getScrollView()->setContentOffset(cocos2d::CCPoint(offset.x, offset.y + 480 - y));
    }
    tapOn(cell->getMc_shopsell_buy());
    auto* batch = shown<BatchShopComponent>("ui_batch_shop");
    ASSERT_NE(nullptr, batch);
    tapOn(batch->getLayout()->getChildButtonByName("btn_plus"));
    tapOn(batch->getLayout()->getChildButtonByName("btn_ok"));
    ASSERT_TRUE(pumpUntil([&] { return me()->get_prop_num(852) == held + 2; }));

    // Short of diamonds: the draw is not sent, the shortage dialog shows.
    tapOn(shop->getLayout()->getUIChildByName("mc_random"));
    ASSERT_EQ(ShopComponent::PAGE_DRAW, shop->getPage());
    me()->set_gold(100);
    tapOn(shop->getDrawPage()->getMc_goldrandom()->getChildContainerByName("mc_random_stonebuy10"));
    EXPECT_NE(nullptr, shown<NeedAlterComponent>("ui_needalter"));
    EXPECT_FALSE(shop->getDrawSent());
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

// The recharge road over loopback: the popup, the offers, a purchase the desktop store
// completes, and the raised progress on both screens (the purchase reaches no new level: no
// congratulation).
TEST_F(ShopLoopback, PurchaseRaisesTheVipProgress)
{
    OthersManager::setPayStarter([this](const std::string& productId, const std::string&, int, int, int,
                                        const std::string&) { EXPECT_TRUE(player->creditCharge(productId)); });
    // The entry's recharge total is in.
    ASSERT_TRUE(pumpUntil([&] { return me()->getChargeInfo().charge_num() == 100; }));
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_chargebenifht", 0, nullptr, true);
    scene->step(2);
    auto* popup = shown<ChargeBenifitComponent>("ui_chargebenifht");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("再充1000钻得VIP4", std::string(popup->getLayout()->getTxt_vip()->getString()));
    press(popup, popup->getLayout()->getChildContainerByName("mc_ok")->getChildButtonByName("btn_ok"));
    scene->step(2);
    auto* charge = shown<ChargeComponent>("ui_charge");
    ASSERT_NE(nullptr, charge);
    EXPECT_FALSE(ui->isShow("ui_chargebenifht"));
    UI_charge_mc_moneybar* bar = charge->getLayout()->getMc_moneybar();
    EXPECT_EQ("1000/2000", std::string(bar->getTxt_bar()->getString()));
    UI_charge_cell* offer = nullptr;
    for (unsigned i = 0; i < charge->getContainer()->getChildrenCount(); ++i) {
        auto* cell = dynamic_cast<UI_charge_cell*>(charge->getContainer()->getChildren()->objectAtIndex(i));
        if (cell != nullptr && cell->getMc_chargecell()->getBtn_chargeimg()->getUIIntData() == 3)
            offer = cell;
    }
    ASSERT_NE(nullptr, offer);
    // The entry's own charge reply brought the login's level without a congratulation.
    EXPECT_FALSE(ui->isShow("ui_vip"));
    press(charge, offer->getMc_chargecell()->getBtn_chargeimg());
    ASSERT_TRUE(pumpUntil([&] { return me()->getChargeInfo().charge_num() == 100 + 98; }));
    scene->step(2);
    EXPECT_EQ("1980/2000", std::string(bar->getTxt_bar()->getString()));
    EXPECT_NEAR(0.99f, bar->getMc_bar()->getScaleX(), 1e-4);
    EXPECT_EQ("再充20钻得VIP4", std::string(charge->getLayout()->getTxt_vip()->getString()));
    EXPECT_FALSE(ui->isShow("ui_vip")) << "no congratulation without a new level";
    ui->show("ui_chargebenifht", 0, nullptr, true);
    scene->step(2);
    EXPECT_EQ("再充20钻得VIP4", std::string(popup->getLayout()->getTxt_vip()->getString()));
}

// A draw over loopback reveals its card on "ui_newitem", which a tap then closes.
TEST_F(ShopLoopback, DrawRevealsItsCard)
{
    ShopComponent* shop = openShop(0);
    ASSERT_NE(nullptr, shop);
    press(shop, shop->getDrawPage()->getMc_equiprandom()->getChildContainerByName("mc_random_goldbuy10"));
    ASSERT_TRUE(pumpUntil([] { return UIManager::sharedDirector()->isShow("ui_newitem"); }));
    auto* result = shown<NewItemComponent>("ui_newitem");
    ASSERT_NE(nullptr, result);
    for (int i = 0; i < 200 && !result->isTapEnabled(); ++i)
        scene->step(1);
    ASSERT_TRUE(result->isTapEnabled());
    EXPECT_TRUE(result->getLayout()->getMc_hero()->isVisible());
    press(result, result->getLayout()->getMc_touch());
    EXPECT_FALSE(UIManager::sharedDirector()->isShow("ui_newitem"));
}

} // namespace
