// Mail, chat and friends in a client logged in to the loopback gateway on the sample bundle:
// the mail box and chat reached from the player bar, friends through the hub; each request
// recorded by the gateway byte for byte, and its answer drawn.
#include "ChatComponent.h"
#include "FriendComponent.h"
#include "GatewayControl.h"
#include "FriendManager.h"
#include "INS_RowCell.h"
#include "MailComponent.h"
#include "MailManager.h"
#include "MailSecondComponent.h"
#include "PlayerInfoComponent.h"
#include "PrivateMsgComponent.h"
#include "RequestLoopback.h"
#include "SocialWholeComponent.h"
#include "UI_communication.h"
#include "UI_friend.h"
#include "UI_friend_cell.h"
#include "UI_info.h"
#include "UI_mail.h"
#include "UI_mail_cell.h"
#include "UI_mail_secondcommond.h"
#include "UI_mail_sendmail.h"
#include "UI_socialwhole.h"

using namespace handlertest;
using namespace zuz1000;

namespace {

class SocialLoopback : public RecordedLoopback {
protected:
    void SetUp() override
    {
        RecordedLoopback::SetUp();
        MailManager::destroyInstance();
        FriendManager::destroyInstance();
        standInEntryScreens();
    }
    void TearDown() override
    {
        RecordedLoopback::TearDown();
        MailManager::destroyInstance();
        FriendManager::destroyInstance();
    }
    // In game, with the player bar under the button bar (the entry's notice page goes): the
    // taps on the player bar pass the button bar above it.
    void enterTheGame()
    {
        loginToGame();
        ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
        UIManager::sharedDirector()->hideAllComponent();
        UIManager::sharedDirector()->show("ui_playerInfo", 0, nullptr, true);
        UIManager::sharedDirector()->show("ui_mainbutton", 99, nullptr, true);
        kavtest::UITestScene::step(40);
    }
    // A command button of the menu pressed.
    static void press(int b)
    {
        MailSecondComponent* menu = screen<MailSecondComponent>("ui_mail_secondcommond");
        menu->onTouchEndCompoment(dynamic_cast<INS_UISprite*>(menuButton(b)), nullptr, nullptr);
    }
    // A touch begun and ended on a row, in place.
    static void tapRow(FriendComponent* f, UI_friend_cell* row)
    {
        cocos2d::CCTouch touch;
        f->onTouchBeginCompoment(&touch, nullptr);
        f->onTouchEndCompoment(row, &touch, nullptr);
    }
    static cocos2d::CCNode* menuButton(int b)
    {
        return screen<MailSecondComponent>("ui_mail_secondcommond")
            ->getLayout()
            ->getMc_commond()
            ->getChildContainerByName("mc_button" + std::to_string(b));
    }
};

TEST_F(SocialLoopback, MailTheBoxAClaimAndALetterToOneself)
{
    enterTheGame();
    ASSERT_EQ(MailManager::instance()->newBattleMailNum, 3);
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_playerInfo", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    PlayerInfoComponent* bar = screen<PlayerInfoComponent>("ui_playerInfo");
    ASSERT_NE(nullptr, bar);
    tap(bar->getLayout()->getChildButtonByName("btn_mail"));
    MailComponent* box = screen<MailComponent>("ui_mail");
    ASSERT_TRUE(box && ui->isShow("ui_mail"));
    // Three new battle reports: one request marks them all read.
    expectReceived(10065, "00000000" "03" "04");
    ASSERT_TRUE(pumpUntil([] { return MailManager::instance()->newBattleMailNum == 0; }));
    ASSERT_EQ(box->getMailList().size(), 3u);
    EXPECT_NE(box->getMailList()[0].rankchange, 0u) << "the newest: the rank loss";

    // The system tab; the unclaimed mail (id 1, 5000 coins) claimed through its menu.
    tap(box->getLayout()->getMc_systemmail());
    ASSERT_EQ(box->getMailList().size(), 3u);
    unsigned index = 0;
    while (index < box->getMailList().size() && box->getMailList()[index].id != 1)
        ++index;
    ASSERT_LT(index, 3u);
    cocos2d::extension::CCTableViewCell* cell = box->getTable()->cellAtIndex(index);
    ASSERT_NE(nullptr, cell);
    tap(static_cast<UI_mail_cell*>(cell->getChildByTag(zuz1000::kRowCellTag))->getMc_touch_cell());
    ASSERT_TRUE(ui->isShow("ui_mail_secondcommond"));
    const uint32_t coins = me()->getBaseInfo()->getMoney();
    tap(menuButton(1));
    expectReceived(10065, "01000000" "01" "02");
    ASSERT_TRUE(pumpUntil([this, coins] { return me()->getBaseInfo()->getMoney() == coins + 5000; }));
    ASSERT_TRUE(settled());

    // A letter to oneself comes back as a private mail; the reply leaves nothing awaited.
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(me()->getBaseInfo()->getCharid());
    para->setStringparam(me()->getBaseInfo()->getName());
    ui->show("ui_mail_sendmail", 39, para, true);
    kavtest::UITestScene::step(40);
    PrivateMsgComponent* editor = screen<PrivateMsgComponent>("ui_mail_sendmail");
    editor->getLayout()->getTxt_input()->setText("给自己的信<button>");
    tap(editor->getLayout()->getMc_send());
    EXPECT_FALSE(ui->isShow("ui_mail_sendmail"));
    kavtest::RequestLog::Entry e;
    ASSERT_TRUE(requests->take(10064, e, kWaitMs));
    ASSERT_GE(e.bytes.size(), 317u);
    ASSERT_TRUE(pumpUntil([] {
        std::vector<mail_item> mails;
        MailManager::instance()->getMailInfo(Cmd::MAIL_PRIVATE, mails);
        return std::any_of(mails.begin(), mails.end(), [](const mail_item& m) { return m.text == "给自己的信<button>"; });
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(connection->getCmdCounter(), 0);
    // The mail box closed; the feedback box: receiver 0, into the gateway's log.
    tap(box->getLayout()->getChildButtonByName("btn_close"));
    EXPECT_EQ(nullptr, ui->getUICompomentPtrByName("ui_mail"));
    tap(bar->getLayout()->getChildButtonByName("btn_bug"));
    editor->getLayout()->getTxt_input()->setText("闪退了");
    tap(editor->getLayout()->getMc_send());
    ASSERT_TRUE(pumpUntil([this] { return !player->feedback().empty(); }));
    EXPECT_EQ(player->feedback(), std::vector<std::string>{"BUG收集: 闪退了"});
    ASSERT_TRUE(settled());
}

TEST_F(SocialLoopback, FriendsThroughTheHubAddedAndAccepted)
{
    enterTheGame();
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_scoialwhole", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    tap(screen<SocialWholeComponent>("ui_scoialwhole")->getLayout()->getMc_friend());
    expectReceived(10083, "");
    ASSERT_TRUE(ui->isShow("ui_friend"));
    FriendComponent* f = screen<FriendComponent>("ui_friend");
    ASSERT_TRUE(pumpUntil([f] { return f->getShownList().size() == 15; }));
    ASSERT_TRUE(settled());

    // Requests: accept the first.
    tap(f->getLayout()->getMc_addfriend()->getBtn_addfriend());
    ASSERT_EQ(f->getShownList().size(), 3u);
    const uint32_t asker = f->getShownList()[0].friendid();
    tapRow(f, static_cast<UI_friend_cell*>(f->getPageView()->getTableView()->cellAtIndex(0)->getChildren()->objectAtIndex(0)));
    kavtest::UITestScene::step(40);
    ASSERT_TRUE(ui->isShow("ui_mail_secondcommond"));
    tap(menuButton(3));
    // The one online asker (52, level 16: 36 friends) first; the player's level 18 allows 38.
    ASSERT_EQ(asker, 52u);
    expectReceived(10078, "34000000" "00000000" "01" "2600" "2400");
    ASSERT_TRUE(pumpUntil([asker] {
        msg::relation_data_cell r;
        FriendManager::instance()->get_friend(asker, r);
        return r.state() == 2;
    }));
    ASSERT_TRUE(settled());

    // A search by the preset name, then a request to the player found, accepted at once.
    ui->hide("ui_mail_secondcommond");
    kavtest::UITestScene::step(40);
    tap(f->getLayout()->getMc_searchbar()->getChildContainerByName("mc_search")->getChildButtonByName("btn_search"));
    ASSERT_TRUE(pumpUntil([f] { return f->isSearchResultShown(); }));
    UI_friend_cell* found = dynamic_cast<UI_friend_cell*>(f->getListContainer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(found->getUIIntData(), 53);
    tapRow(f, found);
    kavtest::UITestScene::step(40);
    EXPECT_EQ(screen<MailSecondComponent>("ui_mail_secondcommond")->getMenuKind(), 6);
    ASSERT_TRUE(ui->isShow("ui_mail_secondcommond"));
    press(1);
    ASSERT_TRUE(pumpUntil([] {
        msg::relation_data_cell r;
        FriendManager::instance()->get_friend(53, r);
        return r.state() == 2;
    }));
    ASSERT_TRUE(settled());
    // Asked again: refused, nothing filed twice.
    press(1);
    ASSERT_FALSE(reminders.empty());
    EXPECT_EQ(reminders.back(), 83) << "known now: refused before sending";
}

TEST_F(SocialLoopback, ChatFromThePlayerBarAndBack)
{
    enterTheGame();
    UIManager* ui = UIManager::sharedDirector();
    ui->show("ui_playerInfo", 0, nullptr, true);
    kavtest::UITestScene::step(40);
    PlayerInfoComponent* bar = screen<PlayerInfoComponent>("ui_playerInfo");
    INS_UISprite* open = bar->getLayout()->getUIChildByName("btn_communicationopen");
    ASSERT_NE(nullptr, open);
    tap(open->getUINode());
    ASSERT_TRUE(ui->isShow("ui_chat"));
    ChatComponent* chat = screen<ChatComponent>("ui_chat");
    chat->getLayout()->getTxt_input()->setText("大家好\xEF\xBC\x81");
    tap(chat->getLayout()->getChildButtonByName("btn_accept"));
    ASSERT_TRUE(pumpUntil([chat] { return chat->getHistory().size() == 1; }));
    EXPECT_NE(chat->getHistory()[0].find("大家好</text>"), std::string::npos) << chat->getHistory()[0];
    // A line at the limits: 255 bytes of text, a name of 32 bytes without NUL.
    std::string error;
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "longchat", &error)) << error;
    ASSERT_TRUE(pumpUntil([chat] { return chat->getHistory().size() == 2; }));
    std::string text;
    for (int i = 0; i < 85; ++i)
        text += "字";
    EXPECT_NE(chat->getHistory()[1].find(text + "</text>"), std::string::npos);
    EXPECT_NE(chat->getHistory()[1].find("长长长长长长长长长长ab: "), std::string::npos);
    ASSERT_TRUE(settled());
}

} // namespace
