// The announcement list and the web notice: heights, line pieces and gaps of the list; the
// notice page fetched from the loopback update site and drawn as text, its link, the failure
// line and "刷新", and the hand-over to the daily sign-in ten frames after closing.
#include "AnnounceComponent.h"
#include "AnnounceComponentPara.h"
#include "DodWebView.h"
#include "LoginFixture.h"
#include "NoticeComponentIOS.h"
#include "NoticeFixture.h"
#include "OthersManager.h"
#include "UI_announcement.h"
#include "UI_announcement2.h"
#include "UI_announcement_line.h"

using namespace logintest;

namespace {

// Repeats s n times; if n is zero or less the result is empty, and times("a", 3) gives "aaa".
std::string times(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// One character of three bytes and one of four bytes, used to check that wrapping never splits a
// character's bytes.
const std::string kZhong = "\xe4\xb8\xad";
const std::string kGrin = "\xf0\x9f\x98\x80";

// Two cells: the first has three details, the second of which is 28 wide characters long and wraps
// into two pieces; the second cell has one empty detail. The heights and positions below follow
// from this data.
msg::announcement_data sample()
{
    msg::announcement_data data;
    msg::announcement_cell* a = data.add_announce_list();
    a->set_title("开服公告");
    a->add_detail("line one");
    a->add_detail(times(kZhong, 28));
    a->add_detail("third");
    msg::announcement_cell* b = data.add_announce_list();
    b->set_title("维护公告");
    b->add_detail("");
    return data;
}

class AnnounceTest : public LoginScreenTest {
protected:
    // With null data the list is shown with no parameter; otherwise the data is copied into a new
    // parameter for the show call.
    AnnounceComponent* showList(const msg::announcement_data* data)
    {
        AnnounceComponentPara* para = nullptr;
        if (data != nullptr) {
            para = new AnnounceComponentPara();
            para->data = *data;
        }
        ui()->show("ui_announcement", 0, para, true);
        return screen<AnnounceComponent>("ui_announcement");
    }
    // (text or "line", y) of every item of the list, in order.
    static std::vector<std::pair<std::string, float>> items(AnnounceComponent* s)
    {
        std::vector<std::pair<std::string, float>> out;
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(s->getContainer()->getChildren(), child)
        {
            cocos2d::CCNode* node = static_cast<cocos2d::CCNode*>(child);
            cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(child);
            // Any child that is not a label is recorded as "line", which is how the separators
            // between cells appear in the expected lists.
            out.emplace_back(label != nullptr ? label->getString() : "line", node->getPositionY());
        }
        return out;
    }
};

TEST_F(AnnounceTest, WrapKeepsWholeCharacters)
{
    struct Case {
        std::string line;
        std::vector<std::string> pieces;
    };
    // Pieces hold fewer wide characters than narrow ones: 28 three-byte characters split 14 and
    // 14, while 30 ASCII letters split 29 and 1.
    const Case cases[] = {
        {"", {""}},
        {"short", {"short"}},
        {times(kZhong, 28), {times(kZhong, 14), times(kZhong, 14)}},
        {times(kZhong, 14), {times(kZhong, 14)}},
        {times("a", 30), {times("a", 29), "a"}},
        {times(kGrin, 20), {times(kGrin, 14), times(kGrin, 6)}},  // 4-byte characters stay whole
        {"a" + times(kGrin, 15), {"a" + times(kGrin, 14), kGrin}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pieces, AnnounceComponent::wrapLine(c.line)) << c.line;
}

TEST_F(AnnounceTest, HeightsPiecesAndGaps)
{
    // An empty list still has a height of 10.
    EXPECT_FLOAT_EQ(10, AnnounceComponent::getTotalHeight(msg::announcement_data()));
    const msg::announcement_data data = sample();
    // Each cell adds 48, then 24 per wrapped piece, then 30. The first cell has four pieces and
    // adds 174; the second has one and adds 102. With the base 10 and a further 48 between the
    // cells, the total is 334.
    const float height = 10 + (48 + 24 * 4 + 30) + 48 + (48 + 24 + 30);
    EXPECT_FLOAT_EQ(height, AnnounceComponent::getTotalHeight(data));

    AnnounceComponent* s = showList(&data);
    ASSERT_NE(nullptr, s);
    // The y values fall from the top down: 334 is the container's height, and the title stands at
    // 276.
    const std::vector<std::pair<std::string, float>> expected = {
        {"开服公告", 276},
        {"line one", 237},
        {times(kZhong, 14), 198},  // the second line stands 15 further apart
        {times(kZhong, 14), 174},  // its two pieces 24 apart
        {"third", 150},
        {"line", 129},
        {"维护公告", 66},
        {"", 27},
    };
    EXPECT_EQ(expected, items(s));
    EXPECT_FLOAT_EQ(height, s->getContainer()->getContentSize().height);
    const cocos2d::CCSize view = s->getLayout()->getMc_touch()->getContentSize();
    // An offset of the view's height minus the content's height puts the top of the list at the
    // top of the view.
    EXPECT_FLOAT_EQ(view.height - height, s->getScrollView()->getContentOffset().y);

    // Shown again without a parameter: the list is emptied.
    ui()->hide("ui_announcement");
    // Settling first lets the hide take effect before the screen is shown again.
    settle();
    s = showList(nullptr);
    EXPECT_TRUE(items(s).empty());
    EXPECT_FLOAT_EQ(10, s->getContainer()->getContentSize().height);
}

TEST_F(AnnounceTest, ClosingLeadsToTheLoginGiftWhenDue)
{
    // Levels 12 and 13 lie on either side of the point where the gift should appear, at 13 or
    // above.
    for (uint32_t level : {12u, 13u}) {
        MainCharacter::instance()->set_level(level);
        const msg::announcement_data data = sample();
        AnnounceComponent* s = showList(&data);
        ASSERT_NE(nullptr, s);
        settle();
        tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_close")));
        settle();
        EXPECT_FALSE(ui()->isShow("ui_announcement"));
        EXPECT_EQ(level >= 13, ui()->isShow("ui_logingift")) << level;
        // Hiding the gift makes sure the next level starts without it.
        ui()->hide("ui_logingift");
    }
}

TEST_F(NoticeTest, TheSamplePageIsShownAsTextItsLinkOpensTheBrowserAndRefreshFetchesAgain)
{
    servePages();
    const std::string page = site->base() + "/notice/index.html";
    setPage(page);
    NoticeComponentIOS* s = showNotice();
    ASSERT_NE(nullptr, s);
    // Right after it is shown, and before the fetch answers, the screen reports that it is
    // loading.
    EXPECT_TRUE(s->isLoading());
    ASSERT_TRUE(awaitPage(s));
    const std::vector<std::string> expected = {
        "游戏公告", "\xE2\x80\xA2 新服「5区 群雄逐鹿」已开放,欢迎各位玩家进入。", "\xE2\x80\xA2 2区正在维护中,请稍后再试。",
        "\xE2\x80\xA2 这是本地测试环境的示例公告页。", "本页也可在浏览器中打开。祝各位玩家游戏愉快！"};
    std::vector<cocos2d::extension::CCControlButton*> links;
    EXPECT_EQ(expected, paragraphs(s, &links));
    // The page's text sits inside the screen's touch area, not in the web view.
    EXPECT_EQ(s->getLayout()->getMc_touch(), s->getPageText()->getParent());
    // The page is not handed to the browser: it is on the screen.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ("", s->getWebView()->getURL());

    // Its link, made absolute, goes to the browser at a tap.
    ASSERT_EQ(1u, links.size());
    settle();
    tapOn(links[0]);
    EXPECT_EQ(std::vector<std::string>{page}, opened);

    // "刷新" fetches the page again.
    EXPECT_EQ(1, fetches());
    // The back button is the one labelled "刷新": tapping it starts a second fetch and makes the
    // screen load again.
    tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_back")));
    EXPECT_TRUE(s->isLoading());
    ASSERT_TRUE(awaitPage(s));
    EXPECT_EQ(2, fetches());
    EXPECT_EQ(expected, paragraphs(s));
}

TEST_F(NoticeTest, AFailedFetchShowsOneLineUntilRefreshFindsThePage)
{
    servePages();
    const std::string base = site->base();
    // No such page, then no server at all.
    for (const std::string& page : {base + "/notice/missing.html", std::string()}) {
        if (page.empty()) {
            site->stop();
            setPage(base + "/notice/index.html");
        } else {
            setPage(page);
        }
        NoticeComponentIOS* s = showNotice();
        ASSERT_NE(nullptr, s);
        if (!page.empty()) {
            ASSERT_TRUE(awaitPage(s));
        } else {
            // In that pass a refresh tap starts the fetch that fails against the stopped site.
            tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_back")));
            ASSERT_TRUE(awaitPage(s));
        }
        EXPECT_EQ(std::vector<std::string>{NoticeComponentIOS::kFailedText}, paragraphs(s)) << page;
    }
    // Both failures are logged with their page; the 404 case also gives its status.
    EXPECT_TRUE(logHas("notice page " + base + "/notice/missing.html failed: answered 404"));
    EXPECT_TRUE(logHas("notice page " + base + "/notice/index.html failed: "));

    // Served again: "刷新" shows the page in place of the line.
    site.reset(new kavtest::UpdateSite(pages));
    ASSERT_TRUE(site->start());
    setPage(site->base() + "/notice/index.html");
    NoticeComponentIOS* s = screen<NoticeComponentIOS>("ui_announcement_net_version");
    tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_back")));
    ASSERT_TRUE(awaitPage(s));
    ASSERT_EQ(5u, paragraphs(s).size());
    EXPECT_EQ("游戏公告", paragraphs(s)[0]);
    EXPECT_TRUE(opened.empty());
}

TEST_F(NoticeTest, ClosingWhileThePageHangsLetsTheScreenGo)
{
    // The site is told to stall at index.html, so the fetch never finishes and the screen keeps
    // loading.
    servePages({"--stall-at", "index.html"});
    setPage(site->base() + "/notice/index.html");
    NoticeComponentIOS* s = showNotice();
    ASSERT_NE(nullptr, s);
    scene->step(5);
    EXPECT_TRUE(s->isLoading());
    tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_close")));
    // Hidden at once, removed ten frames later and freed a few frames after: the fetch gives up.
    scene->step(20);
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_announcement_net_version"));
    // A new showing fetches afresh.
    NoticeComponentIOS* again = showNotice();
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->isLoading());
}

TEST_F(NoticeTest, AChannelWithoutAPageShowsAnEmptyView)
{
    // With the channel's page address erased, there is nothing to fetch.
    config::dod().url.erase(config::var("kavir_AnnounceURL"));
    NoticeComponentIOS* s = showNotice();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("", s->getWebView()->getURL());
    EXPECT_FALSE(s->isLoading());
    EXPECT_TRUE(paragraphs(s).empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(logHas("no notice page for channel kavir"));
}

TEST_F(NoticeTest, ClosingHandsOverToTheSignInTenFramesLater)
{
    struct Case {
        bool pending;
        uint8_t restrict;
        bool signIn;
    };
    // The sign-in should follow only when a sign-in is pending and the restriction is 0; each of
    // the other two cases changes one of those.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}};
    for (const Case& c : cases) {
        OthersManager::instance()->setDailySignGet(c.pending);
        OthersManager::instance()->signAwardState = c.restrict;
        NoticeComponentIOS* s = showNotice();
        ASSERT_NE(nullptr, s);
        settle();
        tapOn(dynamic_cast<cocos2d::CCNode*>(s->getLayout()->getUIChildByName("btn_close")));
        // After nine frames neither the hand-over nor the removal has happened yet.
        scene->step(9);
        EXPECT_FALSE(ui()->isShow("ui_dailysignin"));
        EXPECT_NE(nullptr, ui()->getUICompomentPtrByName("ui_announcement_net_version"));
        // The frame timer takes its start mark at its first update: it ends at the 11th.
        scene->step(2);
        EXPECT_EQ(c.signIn, ui()->isShow("ui_dailysignin")) << c.pending << " " << int(c.restrict);
        EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_announcement_net_version"));
        settle();
        // The sign-in screen is hidden and the frames settled, so each case starts from the same
        // screens.
        ui()->hide("ui_dailysignin");
        settle();
    }
}

} // namespace
