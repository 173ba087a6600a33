// The login gift: the three arrangements and their texts, the claim with its day-1 gate, the
// piece mark that stays, the tips, the shown mark and the sound.
#include "EventScreenFixture.h"

#include <algorithm>

#include "BGMManager.h"
#include "CCUserDefault.h"
#include "LoginGiftComponent.h"
#include "UI_logingift.h"

using namespace cocos2d;
using namespace zuz1000;
using eventtest::txt;
using eventtest::visible;

namespace {

// Each show writes the login day and the gift state into the player record first, so the screen
// opens on that state.
class LoginGiftTest : public eventtest::EventScreenTest {
protected:
    LoginGiftComponent* showGift(uint32_t day, uint8_t state)
    {
        me()->loginDays = day;
        me()->loginGiftState = state;
        ui()->show("ui_logingift", 0, nullptr, true);
        return screen<LoginGiftComponent>("ui_logingift");
    }
    static INS_UIContainer* box(LoginGiftComponent* s, const char* name)
    {
        return s->getLayout()->getChildContainerByName(name);
    }
    // The containers' places from the panel's left edge.
    static std::string placed(LoginGiftComponent* s)
    {
        CCNode* panel = s->getLayout()->getUi_logingift_defaultName_2();
        // The panel's left edge is its x position minus its width times its anchor x. The box
        // positions are taken from that edge.
        const float left = panel->getPositionX() - panel->getContentSize().width * panel->getAnchorPoint().x;
        std::string out;
        for (const char* n : {"mc_special_0", "mc_normal_0", "mc_normal_1"}) {
            INS_UIContainer* b = box(s, n);
            // A hidden box reads "-". Each entry ends with a space, so three visible boxes read
            // like "120 254 351 ".
            out += visible(b) ? std::to_string(int(b->getPositionX() - left)) : "-";
            out += " ";
        }
        return out;
    }
};

TEST_F(LoginGiftTest, ArrangementsAndTextsByDayAndState)
{
    struct Case {
        uint32_t day;
        uint8_t state;
        std::string placed, title, info, caption;
        bool infoShown;
    } cases[] = {
        {3, 0, "120 254 351 ", "第3天登陆", "今日奖励", "领取", true},
        {9, 2, "- 156 253 ", "第9天登陆", "今日奖励", "领取", true}, // W = 500: a centred pair
        {4, 1, "186 - - ", "第4天登陆", "明天即可获得", "关闭", true},
        {7, 1, "186 - - ", "第7天登陆", "", "关闭", false}, // nothing later: info hidden
    };
    for (const Case& c : cases) {
        LoginGiftComponent* s = showGift(c.day, c.state);
        ASSERT_NE(nullptr, s);
        // The layouts are checked against a panel width of 500 in every case.
        EXPECT_FLOAT_EQ(s->getLayout()->getUi_logingift_defaultName_2()->getContentSize().width, 500);
        EXPECT_EQ(placed(s), c.placed) << c.day;
        EXPECT_EQ(txt(s->getLayout()->getTxt_title()), c.title);
        EXPECT_EQ(visible(s->getLayout()->getTxt_info()), c.infoShown) << c.day;
        if (c.infoShown) {
            EXPECT_EQ(txt(s->getLayout()->getTxt_info()), c.info);
        }
        EXPECT_EQ(txt(s->getLayout()->getMc_ok()->getMc_button()), c.caption);
        // The screen is hidden between cases and opened again by the next showGift.
        ui()->hide("ui_logingift");
    }
}

TEST_F(LoginGiftTest, ClaimGatedOnTheFirstDayAndClosingOnceClaimed)
{
    struct Case {
        uint32_t day;
        uint8_t state;
        std::vector<std::string> events;
    } cases[] = {
        {1, 0, {"reminder 36"}}, // campaign section 5 not reached
        {3, 2, {"cmd 10014 "}},
        {3, 1, {"hide ui_logingift"}},
    };
    for (const Case& c : cases) {
        LoginGiftComponent* s = showGift(c.day, c.state);
        takeEvents();
        touch(s, s->getLayout()->getMc_ok()->getUIChildByName("btn_ok"));
        EXPECT_EQ(takeEvents(), c.events) << c.day << " " << int(c.state);
    }
}

TEST_F(LoginGiftTest, ShownMarkSoundTipsAndThePieceMark)
{
    std::vector<std::string> sounds;
    // The listener records each sound effect path. It is cleared straight after the show, so only
    // the opening sound is captured.
    BGMManager::setEffectListener([&sounds](const std::string& path) { sounds.push_back(path); });
    // Sound is switched on before the show so that the opening sound plays.
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", true);
    LoginGiftComponent* s = showGift(6, 0);
    BGMManager::setEffectListener(nullptr);
    EXPECT_EQ(sounds, std::vector<std::string>{"sound/ui_login_gift.mp3"});
    // Showing the screen moved the state from 0 to 2.
    EXPECT_EQ(me()->loginGiftState, 2);
    base()->level = 13;
    EXPECT_TRUE(me()->isShowLoginGift());

    // Day 6's special reward is a piece (item 2201, type 100): the mark; a later whole item keeps it.
    INS_UILoader* mark = box(s, "mc_special_0")->getChildUILoader("loader_piece");
    ASSERT_NE(nullptr, mark);
    // rfind with a position of 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(mark->getImagePath().rfind("itemicon/img_itempiece_128", 0), 0u) << mark->getImagePath();
    ui()->hide("ui_logingift");
    // Day 5 is shown after day 6 and must keep the piece mark.
    s = showGift(5, 0);
    EXPECT_EQ(box(s, "mc_special_0")->getChildUILoader("loader_piece")->getImagePath().rfind("itemicon/img_itempiece_128", 0),
              0u);

    // Tips: an item by its kind and id, a hero by 1 and its id.
    takeEvents();
    // Day 5's special reward is item 3005 and its first normal reward is item 3004, both of kind
    // 2.
    touch(s, box(s, "mc_special_0"));
    touch(s, box(s, "mc_normal_0"));
    std::vector<std::string> got = takeEvents();
    EXPECT_EQ(got, (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3005 str=",
                                             "show ui_itemtips", "param ui_itemtips int=2 u32=0 u64=3004 str="}));
    ui()->hide("ui_logingift");
    s = showGift(3, 0);
    takeEvents();
    // Day 3's special reward is a hero, reported as kind 1 with id 1031.
    touch(s, box(s, "mc_special_0"));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_itemtips", "param ui_itemtips int=1 u32=0 u64=1031 str="}));
}

} // namespace
