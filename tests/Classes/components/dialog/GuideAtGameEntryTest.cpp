// The sample guide table at game entry: the user-info reply of a new character restarts the
// guide, the reply after creation meets its first step and enters the main screen, which lays
// the overlay,
// and the player's tap on the picture ends the step and opens the way to the next one.
#include "DialogFixture.h"
#include "GuideManager.h"
#include "NewPlayerGuideComponent.h"
#include "PlayerCmd.h"
#include "ScreenManagerHooks.h"

using namespace dialogtest;
using cocos2d::CCUserDefault;

namespace {

Cmd::stReturnUserInfoUserCmd userInfo(const char* name)
{
    Cmd::stReturnUserInfoUserCmd c = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
    c.charid = 88;
    Cmd::copyText(c.name, name);
    c.level = 1;
    c.maxStrength = 60;
    return c;
}

class GuideAtGameEntry : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        installScreenManagerHooks(); // the guide hears every show and hide, as at start-up
        GuideManager::destroyInstance();
        // As the login screen does at its first login press.
        GuideManager::instance()->loadTable();
    }
    void TearDown() override
    {
        GuideManager::destroyInstance();
        DialogFixture::TearDown();
    }
    NewPlayerGuideComponent* overlay()
    {
        return static_cast<NewPlayerGuideComponent*>(UIManager::sharedDirector()->getUICompomentPtrByName("ui_newPlayerGuide"));
    }
    int overlayStep()
    {
        NewPlayerGuideComponent* o = overlay();
        return o != nullptr && o->isVisible() && o->getCurrentRow() != nullptr ? o->getCurrentRow()->id : 0;
    }
};

TEST_F(GuideAtGameEntry, ANewCharacterIsGuidedFromTheMainScreen)
{
    GuideManager* guide = GuideManager::instance();
    ASSERT_GE(guide->getSteps().size(), 5u) << "the sample table's steps, none skipped";
    me()->setDeviceId("device-guide");
    me()->setLastUserType(0);
    me()->setLastUserName("someone-else");
    ASSERT_TRUE(receive(userInfo("")));
    const std::string key = guide->getSaveKey();
    EXPECT_EQ(0u, key.find("guide_device-guide_zone_"));
    EXPECT_EQ("", CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "<none>")) << "restarted";

    // The created character enters the main screens: step 1 lays its overlay there.
    me()->roleNotCreated = 1;
    ASSERT_TRUE(receive(userInfo("新角色")));
    EXPECT_TRUE(shown("ui_mainUI"));
    ASSERT_EQ(1, overlayStep());
    ASSERT_NE(nullptr, overlay()->getPicture());
    EXPECT_NE(nullptr, overlay()->getHand());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_button.mp3"}, sounds);
    EXPECT_EQ("1_", CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), ""));
    EXPECT_EQ(1, guide->getCurrentGuideId());

    const cocos2d::CCPoint inside = overlay()->getPicture()->getPosition() + cocos2d::CCPoint(10, 10);
    scene->tap(inside.x, inside.y);
    EXPECT_EQ(0, overlayStep());

    // Step 2 follows step 1 on the chapter map.
    UIManager::sharedDirector()->show("ui_fuben_new", 0, nullptr, true);
    EXPECT_EQ(2, overlayStep());
    EXPECT_EQ("1_2_", CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), ""));
}

} // namespace
