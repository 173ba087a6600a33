// The mail box, the chat panel and the friends screen drawn offscreen on the sample bundle
// at 640 x 960, each checked by a few pixels; the PNGs are kept to look at.
#include <vector>

#include "CCEGLView.h"
#include "CCScrollMediaText.h"
#include "ChatCmdHandler.h"
#include "ChatComponent.h"
#include "FriendComponent.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "MailComponent.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UI_friend.h"
#include "UI_mail.h"
#include "UI_mail_cell.h"
#include "gl_test_frame.h"

using namespace socialtest;
using namespace cocos2d;

namespace {

CCEGLView* socialView()
{
    // A function-local static, so a single 640 x 960 view is created once and shared by every test
    // in this file. If creation yields null, SetUp skips the test.
    static CCEGLView* view = CCEGLView::create(640, 960, "social screens test");
    return view;
}

class SocialShot : public SocialScreenTest {
protected:
    void SetUp() override
    {
        if (!socialView())
            GTEST_SKIP() << "no GL ES 2 context";
        SocialScreenTest::SetUp();
        // The fixture's existing scene is destroyed before a new one is built, and the new scene
        // is bound to the shared GL view at a height of 960.
        scene.reset();
        scene.reset(new kavtest::UITestScene(960, socialView()));
        MainCharacter::instance()->getPlayerBaseInfo()->level = 18;
    }
    // Draws the scene and keeps it as a PNG; pixel(x, y) reads GL coordinates afterwards.
    void shoot(const char* png)
    {
        settle();
        kavtest::drawFrame(socialView(), scene->scene(), frame, 640, 960);
        kavtest::saveFrame(frame, 640, 960, png);
    }
    const unsigned char* pixel(int x, int y) const { return kavtest::framePixel(frame, 640, 960, x, y); }
    // Only red against green and green against blue are compared. For example (100, 110, 121)
    // passes with differences of 10 and 11, even though red and blue differ by 21.
    static bool grey(const unsigned char* c) { return std::abs(c[0] - c[1]) < 12 && std::abs(c[1] - c[2]) < 12; }
    static CCPoint centre(CCNode* node) { return kavtest::middleInWindow(node); }
    std::vector<unsigned char> frame;
};

TEST_F(SocialShot, TheMailBoxAReadMailGrey)
{
    // Mail 1 is two hours old and read (state 1); mail 2 is one minute old and unread.
    file(Cmd::MAIL_PRIVATE, {mail(1, kNow - 7200, 1), mail(2, kNow - 60)});
    UIManager::sharedDirector()->show("ui_mail", 0, nullptr, true);
    MailComponent* box = screen<MailComponent>("ui_mail");
    tapOn(box->getLayout()->getMc_privatemail());
    shoot("social_mail_640x960.png");
    // Row 0 is the newer, unread mail; row 1 the read one.
    auto iconCentre = [box](unsigned i) {
        auto* row = static_cast<UI_mail_cell*>(box->getTable()->cellAtIndex(i)->getChildByTag(zuz1000::kRowCellTag));
        return centre(row->getLoader_mailimg());
    };
    const CCPoint unread = iconCentre(0), read = iconCentre(1);
    const unsigned char* u = pixel(int(unread.x), int(unread.y));
    const unsigned char* r = pixel(int(read.x), int(read.y));
    // The unread icon's blue channel must exceed its red channel by more than 40.
    EXPECT_GT(u[2], u[0] + 40) << "the private mail's blue";
    EXPECT_TRUE(grey(r)) << int(r[0]) << "," << int(r[1]) << "," << int(r[2]);
    // A channel sum above 180 means an average above 60, so a read icon drawn near black fails.
    EXPECT_GT(r[0] + r[1] + r[2], 3 * 60) << "grey, not dark";
}

TEST_F(SocialShot, ChatTextInsideItsView)
{
    UIManager::sharedDirector()->show("ui_chat", 100, nullptr, false);
    ChatComponent* chat = screen<ChatComponent>("ui_chat");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(receive(handlertest::PlayerGateway::chatLine(27, 5, "甲", "WWWWWWWWWWWWWWWW")));
    shoot("social_chat_640x960.png");
    // Bright text in the view (640 x 410 at 10, 100 of the layout), and none above it.
    const CCPoint origin = chat->getView()->convertToWorldSpace(CCPoint(0, 0));
    int inside = 0, above = 0;
    // Every second pixel is sampled, and x runs from 12 to 629, which keeps the 12 pixels at each
    // side edge out of the count.
    for (int y = 0; y < 960; y += 2)
        for (int x = 12; x < 630; x += 2) {
            const unsigned char* c = pixel(x, y);
            if (c[0] > 200 && c[1] > 200 && c[2] > 200) {
                // Bright pixels are counted inside the 410-high band starting at the view's
                // origin. The "above" band runs from the view's top only up to y 520; bright
                // pixels elsewhere count in neither.
                if (y >= origin.y && y < origin.y + 410)
                    ++inside;
                else if (y >= origin.y + 410 && y < 520)
                    ++above;
            }
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(above, 0);
}

TEST_F(SocialShot, FriendsTheSelectedTab)
{
    // Twelve friends: the first three have online time 0xFFFFFFFF, and the rest have times 5000 s
    // apart going back from kNow.
    for (int i = 0; i < 12; ++i)
        FriendManager::instance()->add_friend(relation(200 + i, "好友" + std::to_string(i), 2,
                                                       i < 3 ? 0xFFFFFFFFu : kNow - 5000u * uint32_t(i)));
    UIManager::sharedDirector()->show("ui_friend", 0, nullptr, true);
    FriendComponent* f = screen<FriendComponent>("ui_friend");
    shoot("social_friend_640x960.png");
    UI_friend* layout = f->getLayout();
    const CCPoint selected = centre(layout->getMc_friendlist()->getBtn_friendlist());
    const CCPoint other = centre(layout->getMc_invite()->getBtn_invite());
    // Off the caption: a little below the button's middle line.
    const unsigned char* s = pixel(int(selected.x) - 80, int(selected.y) - 20);
    const unsigned char* o = pixel(int(other.x) - 80, int(other.y) - 20);
    EXPECT_NE(std::vector<int>({s[0], s[1], s[2]}), std::vector<int>({o[0], o[1], o[2]}))
        << "the selected tab looks different";
}

} // namespace
