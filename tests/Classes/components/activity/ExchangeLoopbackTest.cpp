// The exchange shops against the loopback gateway serving the sample player: the sunshine shop
// opened by a tap on the world map's sunshine chapter, a good bought and both tiers refreshed, the high-tier
// notice leading into tier 2, and the bun shop opened from the hub with an exchange run through
// its packet cycle to the result; the requests' bytes as the gateway received them.
#include "RequestLoopback.h"

#include "ChoiceBoxComponent.h"
#include "DialogCmd.h"
#include "FubenEndUIManager.h"
#include "GameTime.h"
#include "HighSunShineComponent.h"
#include "INS_UIWidgets.h"
#include "OthersManager.h"
#include "RecoverComponent.h"
#include "SunShineComponent.h"
#include "UI_choisebox.h"
#include "UI_active_fox.h"
#include "UI_sunshine.h"
#include "UI_sunshine_begin.h"
#include "UI_sunshine_cell.h"

namespace {

class ExchangeLoopback : public handlertest::RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        standInEntryScreens(); // the entry's notices would lie over the taps
        OthersManager::instance()->loadDailyTaskList();
        loginToGame();
        ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->activitySwitches.count(14) != 0; }));
    }
    static void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
    static UIManager* ui() { return UIManager::sharedDirector(); }
    // The confirmation box's OK.
    static void confirm()
    {
        ChoiceBoxComponent* box = dynamic_cast<ChoiceBoxComponent*>(ui()->getUICompomentPtrByName("ui_choisebox"));
        ASSERT_NE(nullptr, box);
        box->onTouchEndCompoment(box->getLayout()->getMc_ok(), nullptr, nullptr);
    }
};

TEST_F(ExchangeLoopback, SunshineShopBuysAndRefreshesBothTiers)
{
    // The world map's sunshine chapter: tier 0, no refresh; the answer opens the shop on tier 1.
    furtherOn();
    tapMapChapter(9);
    expectReceived(10121, "0000");
    ASSERT_TRUE(pumpUntil([] { return ui()->isShow("ui_sunshine"); }));
    SunShineComponent* s = dynamic_cast<SunShineComponent*>(ui()->getUICompomentPtrByName("ui_sunshine"));
    ASSERT_NE(nullptr, s);
    ASSERT_EQ(s->getCurItems().size(), 6u);
    // Good 3 for 500 of the 860 diamonds.
    press(s, s->cellAt(2)->getMc_get());
    confirm();
    expectReceived(10123, "010000000200000003000000");
    ASSERT_TRUE(pumpUntil([s] { return s->getCurItems().size() == 6 && s->getCurItems()[2].is_buy == 1; }));
    ASSERT_TRUE(pumpUntil([] { return MainCharacter::instance()->getPlayerBaseInfo()->getGold() == 360; }));
    // No emblem: 20 diamonds for tier 1's next goods.
    press(s, s->getLayout()->getMc_refresh());
    confirm();
    expectReceived(10121, "0101");
    ASSERT_TRUE(pumpUntil([s] { return s->getCurItems().size() == 6 && s->getCurItems()[0].sunshine_id == 4; }));
    EXPECT_EQ(s->getCurItems()[5].is_buy, 0u);
    // The high tier opened for a while by the server, with its notice queued.
    OthersManager::instance()->sunShineHighEndTime = GameTime::instance()->getTimestamp() + 3600;
    ComponentInfo notice;
    notice.name = "ui_sunshine_begin";
    FubenEndUIManager::instance()->addComponentInfo(FubenEndUIManager::kKeySunshine, notice);
    FubenEndUIManager::instance()->showComponentInfo();
    HighSunShineComponent* h = dynamic_cast<HighSunShineComponent*>(ui()->getUICompomentPtrByName("ui_sunshine_begin"));
    ASSERT_NE(nullptr, h);
    press(h, h->getLayout()->getUIChildByName("mc_touch"));
    expectReceived(10121, "0201");
    ASSERT_TRUE(pumpUntil([s] { return s->getCurTier() == 2 && !s->getCurItems().empty() && s->getCurItems()[0].sunshine_id == 9; }));
    ASSERT_TRUE(pumpUntil([] { return MainCharacter::instance()->getPlayerBaseInfo()->getGold() == 140; }));
}

TEST_F(ExchangeLoopback, BunShopFromTheHubThroughItsPacketCycle)
{
    // The hub's bun-shop row, listed once the server switched its activity on.
    tapHubRow(10);
    expectReceived(10199, "0000");
    EXPECT_TRUE(ui()->isShow("ui_active_fox"));
    RecoverComponent* r = dynamic_cast<RecoverComponent*>(ui()->getUICompomentPtrByName("ui_active_fox"));
    ASSERT_NE(nullptr, r);
    ASSERT_TRUE(pumpUntil([r] { return r->hasSelection(); }));
    // Offer 0 (two heroes 1031 for 100 + 50 coins) is the one the bags allow.
    EXPECT_EQ(r->getSelected(), 0);
    const uint32_t coins = MainCharacter::instance()->getPlayerBaseInfo()->getMoney();
    press(r, r->getLayout()->getBtn_packetclose2());
    expectReceived(10201, "010200000000");
    // The first exchange of the sample pays the bonus too: the big face on packet 2.
    ASSERT_TRUE(pumpUntil([r] { return r->getReward() != 0; }));
    EXPECT_EQ(r->getReward(), 150);
    EXPECT_TRUE(r->getLayout()->getMc_img_packetopenbe2()->isVisible());
    ASSERT_TRUE(pumpUntil([coins] { return MainCharacter::instance()->getPlayerBaseInfo()->getMoney() == coins + 150; }));
    EXPECT_EQ(MainCharacter::instance()->bagcards().count(105), 0u);
    EXPECT_FALSE(r->isCanExchange(0));
    // The free refresh of the hero tab deals its next offers.
    press(r, r->getLayout()->getMc_refresh()->getUIChildByName("btn_refresh"));
    expectReceived(10199, "0101");
    ASSERT_TRUE(pumpUntil([] {
        const msg::pack_baozipu& d = OthersManager::instance()->getBaoZiPuData();
        return d.list_size() == 3 && d.list(0).prop_list(0).table_id() == 5;
    }));
    // The activity ended early by the server: the next tick removes the screen.
    player->pushBunShopEnd(gateway->loggedIn().front());
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->activitySwitches[14].state == 0; }));
    r->setOtherInfo();
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_active_fox"));
}

} // namespace
