// The wave banner and the fail-handle popup.
#include "BattleRoundComponent.h"
#include "BattleScreenFixture.h"
#include "FailHandleComponent.h"
#include "UI_battle_round.h"
#include "UI_failhandler.h"

using namespace battletest;
using namespace cocos2d;

namespace {

class RoundTest : public BattleScreenTest {
protected:
    // Packs the wave into the int slot and the wave count into the uint64 slot of a new parameter
    // record, shows the banner at z 9, and returns the component looked up by name, which is null
    // if the show failed.
    BattleRoundComponent* showRound(int wave, unsigned long long count)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(wave);
        para->setUInt64Param(count);
        ui()->show("ui_battle_round", 9, para, false);
        return screen<BattleRoundComponent>("ui_battle_round");
    }
};

TEST_F(RoundTest, TheWaveTextSlidesInAndHidesAfterTwoSecondsWhileStillShown)
{
    // Wave 3 of 5 is not the last wave, so the text carries the wave number.
    BattleRoundComponent* banner = showRound(3, 5);
    ASSERT_NE(nullptr, banner);
    UI_battle_round* round = banner->getRoundUI();
    ASSERT_NE(nullptr, round);
    EXPECT_EQ("第 3 波", round->getTxt_round()->getString());
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    EXPECT_TRUE(round->getPosition().equals(CCPoint(win.width / 2, win.height / 2)));
    const float layoutW = round->getContentSize().width;
    // The text starts off to the right and the other piece starts mirrored to the left, each half
    // a window plus half a layout away. For example, a 640-wide window and a 400-wide layout put
    // them at x 520 and x -520.
    EXPECT_FLOAT_EQ(win.width * 0.5f + layoutW * 0.5f, round->getTxt_round()->getPositionX());
    EXPECT_FLOAT_EQ(-(win.width * 0.5f + layoutW * 0.5f), round->getUi_battle_round_defaultName_0()->getPositionX());
    // The slide takes at most 0.5 s.
    wait(0.5f);
    // At home again (the layout's own places), only moved along x.
    EXPECT_FLOAT_EQ(60, round->getTxt_round()->getPositionX());
    EXPECT_FLOAT_EQ(0, round->getUi_battle_round_defaultName_0()->getPositionX());
    EXPECT_TRUE(round->isVisible());
    // At 2.1 s the layout is hidden, but the component stays registered as shown.
    wait(1.6f);
    EXPECT_FALSE(round->isVisible());
    EXPECT_TRUE(shownNow("ui_battle_round"));

    // The next wave replays the slide with its numbers; the last one reads as the last.
    showRound(5, 5);
    // The second show reuses the same component and layout, so the `round` pointer from the first
    // show is still valid. Wave 5 equals the count of 5, so the last-wave text replaces the
    // number.
    EXPECT_TRUE(round->isVisible());
    EXPECT_EQ("最后一波", round->getTxt_round()->getString());
    // `waveText` gives the last-wave text exactly when the wave equals the count; any smaller wave
    // is numbered.
    EXPECT_EQ("最后一波", BattleRoundComponent::waveText(2, 2));
    EXPECT_EQ("第 1 波", BattleRoundComponent::waveText(1, 2));
}

class FailHandleTest : public BattleScreenTest {
protected:
    // Puts the mode in the int slot and shows the popup at z 101. Each show goes to the same
    // component, so earlier pointers stay valid.
    FailHandleComponent* showPopup(int mode)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(mode);
        ui()->show("ui_failhandle", 101, para, true);
        return screen<FailHandleComponent>("ui_failhandle");
    }
    // The two tap targets are looked up by UI name: the container `mc_touch` for the offer area
    // and the button `btn_close`.
    void tapArea(FailHandleComponent* popup) { tapOn(popup->getLayout()->getChildContainerByName("mc_touch")); }
    void tapClose(FailHandleComponent* popup) { tapOn(popup->getLayout()->getChildButtonByName("btn_close")); }
};

TEST_F(FailHandleTest, TheBoxOfferIsTakenOnceThenTheSecondTapOpensTheHeroes)
{
    // Mode 1 shows the box face only, and the help sound plays once when the popup opens.
    FailHandleComponent* popup = showPopup(1);
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, popup->getLayout());
    EXPECT_EQ(std::vector<std::string>({"sound/ui_defeat_help.mp3"}), sounds);
    EXPECT_TRUE(popup->getLayout()->getMc_box()->isVisible());
    EXPECT_FALSE(popup->getLayout()->getMc_hero()->isVisible());
    // The first tap sends exactly one request and leaves the popup up.
    tapArea(popup);
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(10124, idOf(net->sent[0]));
    EXPECT_EQ("0200000000", bodyOf(net->sent[0]));
    // The box stays until the server's next answer.
    EXPECT_TRUE(popup->getLayout()->getMc_box()->isVisible());
    EXPECT_TRUE(shownNow("ui_failhandle"));
    // The second tap sends nothing more. It closes the popup and opens the hero screen with 1 in
    // its int slot.
    tapArea(popup);
    EXPECT_EQ(1u, net->sent.size());
    EXPECT_FALSE(shownNow("ui_failhandle"));
    ASSERT_TRUE(shownNow("ui_hero"));
    EXPECT_EQ(1, ui()->getUICompomentPtrByName("ui_hero")->getComponentParam()->getIntParam());
}

TEST_F(FailHandleTest, HeroAdviceFromTheServerOpensTheHeroesAtOnce)
{
    // Mode 2 shows the hero face, and a tap opens the heroes without any request.
    FailHandleComponent* popup = showPopup(2);
    EXPECT_FALSE(popup->getLayout()->getMc_box()->isVisible());
    EXPECT_TRUE(popup->getLayout()->getMc_hero()->isVisible());
    tapArea(popup);
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(shownNow("ui_hero"));
    EXPECT_FALSE(shownNow("ui_failhandle"));
}

TEST_F(FailHandleTest, AnUnknownModeKeepsBothFacesAndOnlyTheCloseButtonActs)
{
    // Mode 2 sets the faces first. Mode 7 then changes neither face, so the faces mode 2 left are
    // what remains.
    FailHandleComponent* popup = showPopup(2);
    ui()->hide("ui_failhandle");
    showPopup(7);
    EXPECT_FALSE(popup->getLayout()->getMc_box()->isVisible());
    EXPECT_TRUE(popup->getLayout()->getMc_hero()->isVisible());
    // In mode 7 the tap area neither sends a request nor opens a screen.
    tapArea(popup);
    EXPECT_TRUE(net->sent.empty());
    EXPECT_FALSE(shownNow("ui_hero"));
    tapClose(popup);
    EXPECT_FALSE(shownNow("ui_failhandle"));
    // A show without an argument keeps the mode; closing never sends.
    ui()->show("ui_failhandle", 101, nullptr, true);
    EXPECT_EQ(7, popup->getFailMode());
    tapClose(popup);
    EXPECT_TRUE(net->sent.empty());
}

} // namespace
