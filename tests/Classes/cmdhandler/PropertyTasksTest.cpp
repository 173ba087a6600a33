// The property commands of tasks, visits and notices.
#include "PlayerCmd.h"
#include "SocialFixture.h"

using namespace handlertest;

namespace {

Bytes notice(const std::string& text, bool terminated = true)
{
    Bytes b = CampaignFixture::head(Cmd::stCommScrollNotify::cmd_id, 2);
    for (char ch : text)
        b.push_back(uint8_t(ch));
    if (terminated)
        b.push_back(0);
    return b;
}

class PropertyTasks : public SocialFixture {
};

typedef CampaignFixture C;

TEST_F(PropertyTasks, AVisitOpensWithTheVisitedTeam)
{
    msg::pack_hero heroes;
    *heroes.add_card() = playertest::hero(9, 1001, 30);
    *heroes.add_card() = playertest::hero(10, 1021, 20);
    EXPECT_TRUE(receive(PlayerGateway::withMessage(C::head(10198), heroes)));
    EXPECT_EQ(takeScreenLog(), (std::vector<std::string>{"ui_visit:show", "ui_visit:initEnvironment:2"}));
    EXPECT_EQ(UIManager::sharedDirector()->getCurrentComponentName(), "ui_visit");
    // An empty team still opens it, and replaces the last one.
    UIManager::sharedDirector()->hide("ui_visit");
    takeScreenLog();
    EXPECT_TRUE(receive(PlayerGateway::withMessage(C::head(10198), msg::pack_hero())));
    EXPECT_EQ(takeScreenLog(), (std::vector<std::string>{"ui_visit:show", "ui_visit:initEnvironment:0"}));
}

TEST_F(PropertyTasks, ANoticeForEveryoneIsAFloatingText)
{
    EXPECT_TRUE(receive(notice("服务器将于10分钟后维护")));
    EXPECT_TRUE(receive(notice("")));
    // Bytes 6 and 7 are not the text's.
    Bytes marked = notice("<b>");
    marked[6] = 'x';
    marked[7] = 'y';
    EXPECT_TRUE(receive(marked));
    EXPECT_EQ(texts, (std::vector<std::string>{"服务器将于10分钟后维护", "", "<b>"}));
    // A text that runs to the end is dropped.
    texts.clear();
    EXPECT_FALSE(receive(notice("无终止", false)));
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(logs.countContaining("dropped"), 1);
}

} // namespace
