// Star gifts, meals and the list events against the loopback gateway serving the sample player:
// the requests' bytes as the gateway received them, and the screens redrawn from its answers.
#include "RequestLoopback.h"

#include "FubenCmd.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "StarGiftButtonComponent.h"
#include "StarGiftComponent.h"
#include "UI_stargift_button.h"
#include "UI_stargift_cell.h"

namespace {

class StarEventsLoopback : public handlertest::RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        loginToGame();
    }
    template <class T>
    static T* screenOf(const char* name)
    {
        return dynamic_cast<T*>(UIManager::sharedDirector()->getUICompomentPtrByName(name));
    }
    static void press(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchBeginCompoment(sprite, nullptr, nullptr);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
};

TEST_F(StarEventsLoopback, TheStarButtonOpensTheGiftsAndAGiftIsClaimed)
{
    // The sample campaign: 15 stars, nothing claimed; gifts at 10, 20, ... stars.
    // A section's stage list holds the stages known before it was read.
    FubenManager::instance()->loadData();
    FubenManager::instance()->reqCampaignData();
    ASSERT_TRUE(pumpUntil([] { return FubenManager::instance()->getTotalStar() == 15; }))
        << FubenManager::instance()->getTotalStar();
    UIManager::sharedDirector()->show("ui_stargift_button", 0, nullptr, false);
    StarGiftButtonComponent* button = screenOf<StarGiftButtonComponent>("ui_stargift_button");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(std::string(button->getLayout()->getMc_star()->getTxt_starnum()->getString()), "15 / 10");
    EXPECT_NE(nullptr, button->getGlow());
    press(button, button->getLayout()->getMc_star());
    StarGiftComponent* gifts = screenOf<StarGiftComponent>("ui_stargift");
    ASSERT_NE(nullptr, gifts);
    ASSERT_TRUE(UIManager::sharedDirector()->isShow("ui_stargift"));
    cocos2d::CCArray* cells = gifts->getContainer()->getChildren();
    ASSERT_TRUE(cells && cells->count() == 3);
    UI_stargift_cell* first = dynamic_cast<UI_stargift_cell*>(cells->objectAtIndex(0));
    ASSERT_NE(nullptr, first);
    press(gifts, first->getMc_get()->getBtn_get());
    expectReceived(10098, "01000000");
    // The answer: gift 1 claimed; the list moves up and the button works towards gift 2.
    ASSERT_TRUE(pumpUntil([gifts] { return gifts->getClaimedId() == 1; }));
    EXPECT_EQ(MainCharacter::instance()->starGiftState, 1u);
    EXPECT_EQ(std::string(button->getLayout()->getMc_star()->getTxt_starnum()->getString()), "5 / 10");
    EXPECT_EQ(nullptr, button->getGlow());
    // Out of order, or short of stars: refused with result 2, reminder 49, nothing claimed.
    Cmd::stReqStarGift ask = Cmd::makeCmd<Cmd::stReqStarGift>();
    ask.giftid = 2;
    connection->sendcmd(&ask, sizeof ask);
    expectReceived(10098, "02000000");
    ASSERT_TRUE(pumpUntil([this] { return !reminders.empty() && reminders.back() == 49; }));
    EXPECT_EQ(MainCharacter::instance()->starGiftState, 1u);
    EXPECT_EQ(gifts->getClaimedId(), 1);
}

} // namespace
