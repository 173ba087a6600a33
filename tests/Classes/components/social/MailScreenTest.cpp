// The mail box: its rows drawn from MailManager, the mark-as-read request, the tabs and
// badges, the place kept after a delete; on the generated sample layouts.
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "MailComponent.h"
#include "SocialScreenFixture.h"
#include "UI_mail.h"
#include "UI_mail_cell.h"

using namespace socialtest;
using namespace zuz1000;
using cocos2d::CCSprite;

namespace {

class MailScreen : public SocialScreenTest {
protected:
    // settle() runs before the lookup so the shown screen has been built and laid out.
    MailComponent* open()
    {
        UIManager::sharedDirector()->show("ui_mail", 0, nullptr, true);
        settle();
        return screen<MailComponent>("ui_mail");
    }
    // The drawn row of list entry i (rows are made for the entries in view).
    static UI_mail_cell* row(MailComponent* mail, unsigned i)
    {
        cocos2d::extension::CCTableViewCell* cell = mail->getTable()->cellAtIndex(i);
        return cell ? dynamic_cast<UI_mail_cell*>(cell->getChildByTag(zuz1000::kRowCellTag)) : nullptr;
    }
    // The tab is found by its container name in the layout and tapped through the fixture.
    void tapTab(MailComponent* mail, const char* name) { tapOn(mail->getLayout()->getChildContainerByName(name)); }
    static std::string hexOf(const Bytes& b) { return dialogtest::hex(b.data(), b.size()); }
};

TEST_F(MailScreen, AgesByTheHourAndTheDay)
{
    const struct {
        uint32_t elapsed;
        const char* text;
    } cases[] = {{0, "刚刚"},       {3599, "刚刚"},     {3600, "1小时前"}, {86399, "23小时前"},
                 {86400, "1天前"},  {0xFFFFFFFFu, "49710天前"}}; // made after the server clock
    for (const auto& c : cases)
        EXPECT_EQ(MailComponent::ageText(c.elapsed), c.text) << c.elapsed;
    // Drawn in a row, from the server clock.
    file(Cmd::MAIL_SYSTEM, {mail(1, kNow - 3600)});
    MailComponent* box = open();
    tapTab(box, "mc_systemmail");
    ASSERT_NE(nullptr, row(box, 0));
    EXPECT_EQ(std::string(row(box, 0)->getTxt_time()->getString()), "1小时前");
}

TEST_F(MailScreen, BattleReportsDrawnByTheirCase)
{
    struct Case {
        const char* what;
        uint32_t rankchange, money;
        uint16_t battleresult;
        const char* image;
        const char* line;
        const char* amount;
        bool coins;
        cocos2d::ccColor3B colour;
    };
    // A rank change wins over money and the battle result, so the first case is drawn as a rank
    // loss although it also carries 300 coins and result 1; without one, result 1 with money is a
    // green gain and result 0 a red loss.
    const Case cases[] = {
        {"rank taken, attack failed too: a rank loss", 4, 300, 1, "itemicon/img_mail_battlelose.webp",
         "被甲抢占了排名，不可饶恕!", "下降4", false, cocos2d::ccRED},
        {"rank taken", 7, 0, 0, "itemicon/img_mail_battlelose.webp", "被甲抢占了排名，不可饶恕!", "下降7", false,
         cocos2d::ccRED},
        {"attack failed", 0, 250, 1, "itemicon/img_mail_battlewin.webp", "甲偷袭不成,反而送来大量金币,真是自不量力!",
         "＋250", true, cocos2d::ccGREEN},
        {"coins taken", 0, 900, 0, "itemicon/img_mail_battlelose.webp", "甲趁人不备,夺走了大量金币,真是太可恶了!",
         "－900", true, cocos2d::ccRED},
    };
    MailComponent* box = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager is emptied for each case, so the one filed report is always row 0; update()
        // redraws the box that is already open.
        MailManager::destroyInstance();
        msg::mail_info m = mail(5, kNow - 10, 1);
        m.set_fromname("甲");
        m.set_rankchange(c.rankchange);
        m.set_money(c.money);
        m.set_battleresult(c.battleresult);
        m.set_battlevalue(4321);
        m.set_flevel(17);
        file(Cmd::MAIL_BATTLE, {m});
        box->update();
        UI_mail_cell* cell = row(box, 0);
        ASSERT_NE(nullptr, cell);
        UI_mail_cell_mc_battlemail_textcell* report = cell->getMc_battlemail_textcell();
        EXPECT_TRUE(report->isVisible());
        EXPECT_FALSE(cell->getMc_systemmail_textcell()->isVisible());
        EXPECT_EQ(cell->getLoader_mailimg()->getImagePath(), c.image);
        EXPECT_EQ(std::string(report->getTxt_mailtext()->getString()), c.line);
        EXPECT_EQ(std::string(report->getTxt_money()->getString()), c.amount);
        EXPECT_EQ(report->getTxt_money()->getColor().r, c.colour.r);
        EXPECT_EQ(report->getTxt_money()->getColor().g, c.colour.g);
        // The coin icon is shown only for money cases, and the arena text exactly when it is
        // hidden.
        EXPECT_EQ(report->getMc_coinimg()->isVisible(), c.coins);
        EXPECT_EQ(report->getTxt_jjc()->isVisible(), !c.coins);
        EXPECT_EQ(std::string(report->getTxt_playerlevel()->getString()), "Lv17");
        EXPECT_EQ(std::string(report->getTxt_playerattack()->getString()), "4321");
        EXPECT_EQ(cell->getUIIntData(), int(kNow - 10)) << "a report's key is its creation time";
        EXPECT_EQ(cell->getPositionX(), 30);
    }
}

TEST_F(MailScreen, OpeningMarksNewReportsReadWithOneRequest)
{
    // Three new reports: one request for all, key 0.
    file(Cmd::MAIL_BATTLE, {mail(1, kNow - 30), mail(2, kNow - 20), mail(3, kNow - 10)});
    open();
    // Opening sends exactly one request for the three new reports, compared here as hex.
    std::vector<Bytes> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hexOf(sent[0]), "5127" "00000000" "00000000" "03" "04");
    // Read by the reply: opening again sends nothing.
    MailManager::instance()->set_mail_state_open(Cmd::MAIL_BATTLE, 0);
    MailManager::instance()->setNewMailNum(Cmd::MAIL_BATTLE, 0);
    UIManager::sharedDirector()->hide("ui_mail");
    settle();
    open();
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(MailScreen, ATouchedPrivateMailOpensTheMenuAndIsMarkedReadOnce)
{
    // The third argument marks mail 8 as read; mail 8 is newer, so it is row 0 and unread mail 7
    // is row 1.
    file(Cmd::MAIL_PRIVATE, {mail(7, kNow - 100), mail(8, kNow - 50, 1)});
    MailComponent* box = open();
    tapTab(box, "mc_privatemail");
    ASSERT_EQ(box->getMailList().size(), 2u);
    EXPECT_EQ(box->getMailList()[0].id, 8u) << "newest first";
    // Earlier events and requests are cleared so only the tap's own log is checked.
    takeEvents();
    takeSent();
    // The unread one (second row): the menu with its key, then operation 4 for that key.
    tapOn(row(box, 1)->getMc_touch_cell());
    std::vector<std::string> log = takeEvents();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "show ui_mail_secondcommond");
    EXPECT_EQ(log[1], "cmd 10065 07000000" "0204");
    UIComponentPara* para = screen<UICompoment>("ui_mail_secondcommond")->getComponentParam();
    // The menu gets the int parameter 2 and mail 7's id as its 64-bit parameter.
    EXPECT_EQ(para->getIntParam(), 2);
    EXPECT_EQ(para->getUInt64Param(), 7u);
    // The read one: the menu only.
    UIManager::sharedDirector()->hide("ui_mail_secondcommond");
    settle();
    takeEvents();
    // Mail 8 is already read, so the tap only shows the menu and logs no command.
    tapOn(row(box, 0)->getMc_touch_cell());
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"show ui_mail_secondcommond"}));
}

TEST_F(MailScreen, TabsBadgesOrderAndGreyIcons)
{
    // Mails 3 and 9 share a time and 9 is read; mail 4 is older, so the order is 9, 3, 4 and the
    // system badge counts the two unread, 3 and 4.
    file(Cmd::MAIL_SYSTEM, {mail(3, kNow - 10), mail(9, kNow - 10, 1), mail(4, kNow - 500)});
    // The private badge shows the count set here, 12, although no private mail is filed.
    MailManager::instance()->setNewMailNum(Cmd::MAIL_PRIVATE, 12);
    MailComponent* box = open();
    UI_mail* layout = box->getLayout();
    // The battle tab is selected when the box opens.
    EXPECT_TRUE(layout->getMc_battlemail()->getBtn_hero()->isSelected());
    EXPECT_FALSE(layout->getMc_mailnum_battle()->isVisible()) << "no new reports: no badge";
    EXPECT_TRUE(layout->getMc_mailnum_system()->isVisible());
    EXPECT_EQ(std::string(layout->getMc_mailnum_system()->getTxt_num()->getString()), "2");
    EXPECT_EQ(std::string(layout->getMc_mailnum_private()->getTxt_num()->getString()), "12");
    tapTab(box, "mc_systemmail");
    EXPECT_TRUE(layout->getMc_systemmail()->getBtn_equip()->isSelected());
    EXPECT_FALSE(layout->getMc_battlemail()->getBtn_hero()->isSelected());
    ASSERT_EQ(box->getMailList().size(), 3u);
    EXPECT_EQ(box->getMailList()[0].id, 9u) << "equal times: the greater id first";
    EXPECT_EQ(box->getMailList()[1].id, 3u);
    // The read mail's picture grey, the new ones as they are.
    CCSprite* read = row(box, 0)->getLoader_mailimg()->getChildSprite();
    CCSprite* unread = row(box, 1)->getLoader_mailimg()->getChildSprite();
    ASSERT_TRUE(read && unread);
    EXPECT_EQ(read->getEffect(), cocos2d::kShaderEffectGray);
    EXPECT_EQ(unread->getEffect(), cocos2d::kShaderEffectNone);
    EXPECT_EQ(row(box, 0)->getLoader_mailimg()->getImagePath(), "itemicon/img_mail_system.webp");
    EXPECT_TRUE(takeSent().empty()) << "system mails are read by claiming, not by opening";
}

TEST_F(MailScreen, OtherPlayersTextsStayText)
{
    msg::mail_info m = mail(2, kNow - 5);
    m.set_fromname("<button>");
    // Names and texts from other players are shown character for character, markup included.
    m.set_text("<p><button>点</button></p> & </text>");
    file(Cmd::MAIL_PRIVATE, {m});
    MailComponent* box = open();
    tapTab(box, "mc_privatemail");
    UI_mail_cell* cell = row(box, 0);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(std::string(cell->getTxt_playername()->getString()), "<button>");
    EXPECT_EQ(std::string(cell->getMc_systemmail_textcell()->getTxt_mailtext()->getString()),
              "<p><button>点</button></p> & </text>");
}

TEST_F(MailScreen, ADeleteKeepsThePlaceForEveryType)
{
    std::vector<msg::mail_info> many;
    for (uint64_t id = 1; id <= 8; ++id)
        many.push_back(mail(id, kNow - uint32_t(id), 1));
    file(Cmd::MAIL_PRIVATE, many);
    MailComponent* box = open();
    tapTab(box, "mc_privatemail");
    // Scrolled, then a touch ends: the offset is kept.
    box->getTable()->setContentOffset(cocos2d::CCPoint(0, -500), false);
    // Ending a touch stores the table's current offset in savedOffset.
    scene->tap(320, 20);
    EXPECT_EQ(box->savedOffset.y, -500);
    // Operations 2, 4 and 9 leave the offset at -500.
    for (int op : {2, 4, 9})
        box->update_scrollview_offset(op);
    EXPECT_EQ(box->getTable()->getContentOffset().y, -500) << "only a delete moves the list";
    // Operation 3 moves both the saved and the actual offset from -500 to -340, 160 points.
    box->update_scrollview_offset(3);
    EXPECT_EQ(box->savedOffset.y, -340);
    EXPECT_EQ(box->getTable()->getContentOffset().y, -340);
}

TEST_F(MailScreen, UnknownTypesAndTheCloseButton)
{
    // Type 7 is none of the mail types used above, so nothing is listed.
    file(7, {mail(1, kNow)});
    MailComponent* box = open();
    EXPECT_TRUE(box->getMailList().empty());
    box->setCellInfo(nullptr, 0); // past the end: nothing
    tapOn(box->getLayout()->getChildButtonByName("btn_close"));
    settle();
    // Closing removes the component, so the manager no longer finds it by name.
    EXPECT_EQ(nullptr, UIManager::sharedDirector()->getUICompomentPtrByName("ui_mail")) << "removed, built anew next time";
}

} // namespace
