// The level-up popup: its first page, the gift page of the popup's level, the page turning and
// closing, one turning light however often it shows, and the hand-over to the post-battle queue.
#include "../main/MainScreenFixture.h"

#include "BGMManager.h"
#include "CCActionManager.h"
#include "CCDirector.h"
#include "RoleLevelupComponent.h"
#include "UI_role_levelup.h"

using namespace cocos2d;
using namespace zuz1000;

namespace {

// The helpers show the level-up popup with its level as the int parameter, read its numbered image
// labels and touch its full-screen mc_touch.
class LevelupTest : public maintest::MainScreenTest {
protected:
    RoleLevelupComponent* showPopup(int level)
    {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(level);
        ui()->show("ui_role_levelup", 399, para, true);
        return screen<RoleLevelupComponent>("ui_role_levelup");
    }
    static std::string detail(UI_role_levelup_mc_leveltxtbar_0* line, int n)
    {
        // Labels are named txt_detail_0, txt_detail_1 and so on, and the one found is used without
        // a null check.
        return line->getChildImageLabelByName("txt_detail_" + std::to_string(n))->getString();
    }
    void touch(RoleLevelupComponent* popup)
    {
        popup->onTouchEndCompoment(popup->getLayout()->getUIChildByName("mc_touch"), nullptr, nullptr);
    }
};

TEST_F(LevelupTest, FirstPageWithTheFunctionsTheLevelOpens)
{
    std::vector<std::string> sounds;
    // The listener records each sound-effect path, so the one level-up sound played on show can be
    // checked.
    BGMManager::setEffectListener([&](const std::string& path) { sounds.push_back(path); });
    RoleLevelupComponent* popup = showPopup(2);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(std::vector<std::string>{"sound/ui_levelup.mp3"}, sounds);
    UI_role_levelup_mc_info* info = popup->getLayout()->getMc_info();
    EXPECT_EQ("等级提升", detail(info->getMc_leveltxtbar_0(), 0));
    EXPECT_EQ("Lv1→Lv2", detail(info->getMc_leveltxtbar_0(), 1));
    EXPECT_EQ("40", detail(info->getMc_leveltxtbar_1(), 1));
    EXPECT_EQ("精力恢复", detail(info->getMc_leveltxtbar_2(), 0));
    EXPECT_FALSE(info->getMc_leveltxtbar_3()->isVisible());  // level 2 opens nothing
    EXPECT_FALSE(popup->getLayout()->getMc_reward()->isVisible());
    EXPECT_TRUE(info->getMc_text_levelup()->isVisible());
    EXPECT_FALSE(info->getMc_text_levelupgift()->isVisible());
    // The listener is cleared because the vector it captures goes away when this test ends.
    BGMManager::setEffectListener(nullptr);

    const struct {
        int level;
        bool third, fourth;
        const char* first;
    } cases[] = {{5, true, false, "竞技场"}, {10, true, true, "镇妖塔"}, {62, false, false, ""}};
    for (const auto& c : cases) {
        ui()->hide("ui_role_levelup");
        showPopup(c.level);
        // info still points into the same component, because each show reuses it.
        EXPECT_EQ(c.third, info->getMc_leveltxtbar_3()->isVisible()) << c.level;
        EXPECT_EQ(c.fourth, info->getMc_leveltxtbar_4()->isVisible()) << c.level;
        if (c.third) {
            EXPECT_EQ(c.first, detail(info->getMc_leveltxtbar_3(), 1));
        }
    }
    // Level 62 hides the fourth bar without writing to it, so the bar still holds the text from
    // level 10.
    EXPECT_EQ("军团", detail(info->getMc_leveltxtbar_4(), 1));
}

TEST_F(LevelupTest, GiftPageOfThePopupsLevelThenClosed)
{
    // The gifts follow the popup's own level (5), not the player's level of 7.
    setLevel(7);  // the mirror's level is not the popup's
    RoleLevelupComponent* popup = showPopup(5);
    // When the level has gifts, the first touch turns to the gift page, and the level line is
    // blank there.
    touch(popup);
    ASSERT_TRUE(shown("ui_role_levelup"));
    EXPECT_EQ(2, popup->getPage());
    UI_role_levelup_mc_reward* reward = popup->getLayout()->getMc_reward();
    EXPECT_TRUE(reward->isVisible());
    EXPECT_TRUE(popup->getLayout()->getMc_info()->getMc_text_levelupgift()->isVisible());
    EXPECT_EQ("", detail(popup->getLayout()->getMc_info()->getMc_leveltxtbar_0(), 1));
    UI_role_levelup_mc_item_0* first = reward->getMc_item_0();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ("体力药水", std::string(first->getTxt_name()->getString()));
    EXPECT_EQ("2", first->getTxt_num()->getString());
    EXPECT_EQ("itemicon/3001.webp", first->getLoader_icon()->getImagePath());
    EXPECT_EQ("itemicon/img_miditem_2.webp", first->getLoader_iconbottom()->getImagePath());
    EXPECT_FALSE(reward->getMc_item_2()->isVisible());  // no third gift at level 5
    touch(popup);
    EXPECT_FALSE(shown("ui_role_levelup"));
    // Closing resets the page to 1 and the level to 0.
    EXPECT_EQ(1, popup->getPage());
    EXPECT_EQ(0, popup->getLevel());

    // A level without a gift closes on the first tap.
    showPopup(3);
    // Level 3 has no gifts, so the first touch closes the popup.
    touch(popup);
    EXPECT_FALSE(shown("ui_role_levelup"));
    // Touches elsewhere do nothing.
    showPopup(5);
    // A touch on anything other than mc_touch leaves the page unchanged.
    popup->onTouchEndCompoment(popup->getLayout()->getMc_info(), nullptr, nullptr);
    EXPECT_EQ(1, popup->getPage());
}

TEST_F(LevelupTest, EmptySlotsAreHiddenInPlaceAndMissingRowsShowNothing)
{
    // Level 62's gift row comes from this program's environment. Its first item has no item row,
    // so it shows an empty name and the 0 icons. The empty second slot is hidden, and the third
    // keeps its place.
    RoleLevelupComponent* popup = showPopup(62);
    ASSERT_TRUE(popup->showReward());
    UI_role_levelup_mc_reward* reward = popup->getLayout()->getMc_reward();
    EXPECT_TRUE(reward->getMc_item_0()->isVisible());
    EXPECT_EQ("", std::string(reward->getMc_item_0()->getTxt_name()->getString()));
    EXPECT_EQ("itemicon/0.webp", reward->getMc_item_0()->getLoader_icon()->getImagePath());
    EXPECT_EQ("itemicon/img_miditem_0.webp", reward->getMc_item_0()->getLoader_iconbottom()->getImagePath());
    EXPECT_FALSE(reward->getMc_item_1()->isVisible());
    EXPECT_TRUE(reward->getMc_item_2()->isVisible());
    EXPECT_EQ("7", reward->getMc_item_2()->getTxt_num()->getString());
    EXPECT_EQ("钻石袋", std::string(reward->getMc_item_2()->getTxt_name()->getString()));
}

TEST_F(LevelupTest, OneTurningLightHoweverOftenItShows)
{
    RoleLevelupComponent* popup = nullptr;
    for (int i = 0; i < 3; ++i) {
        popup = showPopup(2 + i);
        ui()->hide("ui_role_levelup");
    }
    CCNode* light = popup->getLayout()->getMc_info()->getMc_light();
    // Three shows leave one running action on the light, not one per show. The 0.5 x anchor turns
    // it around its middle.
    EXPECT_EQ(1u, CCDirector::sharedDirector()->getActionManager()->numberOfRunningActionsInTarget(light));
    EXPECT_FLOAT_EQ(0.5f, light->getAnchorPoint().x);
}

TEST_F(LevelupTest, ClosingShowsTheNextQueuedScreen)
{
    FubenEndUIManager* queue = FubenEndUIManager::instance();
    ComponentInfo levelup;
    levelup.name = "ui_role_levelup";
    levelup.intParam = 4;
    ComponentInfo signin;
    signin.name = "ui_dailysignin";
    // The queue holds the level-up at level 4 and then the daily sign-in, and showComponentInfo
    // shows the level-up first.
    queue->addComponentInfo(FubenEndUIManager::kKeyRoleLevelup, levelup);
    queue->addComponentInfo(FubenEndUIManager::kKeyDailySignin, signin);
    queue->showComponentInfo();
    RoleLevelupComponent* popup = screen<RoleLevelupComponent>("ui_role_levelup");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(4, popup->getLevel());
    touch(popup);  // level 4 has no gift
    // Closing the popup hands control back to the queue, which shows the daily sign-in next.
    EXPECT_TRUE(shown("ui_dailysignin"));
}

// Two level-ups during a battle: one popup, for the level reached, when the battle ends.
TEST_F(LevelupTest, LevelUpsInABattleShowOnePopupAfterIt)
{
    MainCharacter* me = MainCharacter::instance();
    me->set_level(4);
    // While the player is busy, level-ups are held rather than shown.
    me->setUserStatus(USER_STATUS_BUSY);
    me->set_level(5);
    me->set_level(6);
    EXPECT_FALSE(shown("ui_role_levelup"));
    me->setUserStatus(USER_STATUS_NORMAL);
    // Once the status is back to normal, a single popup shows for level 6, the last level reached.
    ASSERT_TRUE(shown("ui_role_levelup"));
    EXPECT_EQ(6, screen<RoleLevelupComponent>("ui_role_levelup")->getLevel());
}

} // namespace
