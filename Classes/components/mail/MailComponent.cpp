/*
 * Builds the mail box from UI_mail and fills a table with one UI_mail_cell per mail of the current
 * type. update() is the refresh path: it copies and sorts that type's mails from MailManager,
 * reloads the table, then sets the tab selection and the badges. The table callbacks read
 * mailList, so it must be refilled before any reload. Touches switch tabs, close the box, or pass
 * a row's key and the mail type to the command menu, and open_mail sends the mark-as-read command.
 */
#include "MailComponent.h"

#include <algorithm>

#include "CmdHandler.h"
#include "GameTime.h"
#include "INS_RowCell.h"
#include "NodeSetters.h"
#include "UIManager.h"
#include "UI_mail.h"
#include "UI_mail_cell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

// Hides the badge at zero and writes the number only while it shows, so a hidden badge's label
// keeps its last number. Example: count 3 shows the badge with "3", and count 0 just hides it. A
// null badge is skipped.
template <class Badge>
void showCount(Badge* badge, uint16_t count)
{
    if (!badge)
        return;
    badge->setVisible(count != 0);
    if (count != 0 && badge->getTxt_num())
        badge->getTxt_num()->setString(std::to_string(count));
}

} // namespace

MailComponent::~MailComponent()
{
    UI_mail::disposeUIAssets();
}

// Whole units by integer division: 7199 seconds gives 1 hour and 90000 gives 1 day, while 3599
// still takes the first text.
std::string MailComponent::ageText(uint32_t elapsed)
{
    if (elapsed < 3600)
        return "刚刚";
    if (elapsed < 86400)
        return std::to_string(elapsed / 3600) + "小时前";
    return std::to_string(elapsed / 86400) + "天前";
}

// Starts on battle reports. Each early return leaves mailLayout or mailTable null, and the methods
// that use them check them first, so the box then shows without a list.
void MailComponent::onCreationComplete()
{
    mailType = Cmd::MAIL_BATTLE;
    mailLayout = UI_mail::create();
    if (!mailLayout) {
        CCLog("[MailComponent::onCreationComplete]the mail layout could not be built");
        return;
    }
    addChild(mailLayout);
    INS_ControlButton* area = mailLayout->getMc_touch();
    if (!area) {
        CCLog("[MailComponent::onCreationComplete]the layout has no list area");
        return;
    }
    mailTable = addTable(area, area->getContentSize());
}

void MailComponent::onShow()
{
    mailType = Cmd::MAIL_BATTLE;
    open_mail(0);
}

void MailComponent::update()
{
    // Refilled from scratch each time, because the table's cell count and cell contents both come
    // from mailList, which must be current before reloadData.
    mailList.clear();
    MailManager::instance()->getMailInfo(mailType, mailList);
    std::sort(mailList.begin(), mailList.end(), comp_mail_sort);
    if (mailTable)
        mailTable->reloadData();
    updateSelectState();
    updateMailNumInfo();
}

void MailComponent::updateSelectState()
{
    if (!mailLayout)
        return;
    INS_Button* battle = mailLayout->getMc_battlemail() ? mailLayout->getMc_battlemail()->getBtn_hero() : nullptr;
    INS_Button* system = mailLayout->getMc_systemmail() ? mailLayout->getMc_systemmail()->getBtn_equip() : nullptr;
    INS_Button* user = mailLayout->getMc_privatemail() ? mailLayout->getMc_privatemail()->getBtn_item() : nullptr;
    for (INS_Button* b : {battle, system, user})
        if (b)
            b->setSelected(false);
    INS_Button* chosen = mailType == Cmd::MAIL_SYSTEM    ? system
                         : mailType == Cmd::MAIL_PRIVATE ? user
                         : mailType == Cmd::MAIL_BATTLE  ? battle
                                                         : nullptr;
    if (chosen)
        chosen->setSelected(true);
}

void MailComponent::updateMailNumInfo()
{
    if (!mailLayout)
        return;
    const MailManager* mail = MailManager::instance();
    showCount(mailLayout->getMc_mailnum_system(), mail->newSystemMailNum);
    showCount(mailLayout->getMc_mailnum_battle(), mail->newBattleMailNum);
    showCount(mailLayout->getMc_mailnum_private(), mail->newPrivateMailNum);
}

void MailComponent::onTouchEndCompoment(CCTouch*, CCEvent*)
{
    if (mailTable)
        savedOffset = mailTable->getContentOffset();
}

void MailComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // Only the battle tab also sends the open request when switched to; the system and private
    // tabs just refresh.
    if (name == "btn_close") {
        ui->remove("ui_mail");
    } else if (name == "mc_battlemail") {
        mailType = Cmd::MAIL_BATTLE;
        update();
        open_mail(0);
    } else if (name == "mc_systemmail") {
        mailType = Cmd::MAIL_SYSTEM;
        update();
    } else if (name == "mc_privatemail") {
        mailType = Cmd::MAIL_PRIVATE;
        update();
    } else if (name == "mc_touch_cell") {
        // The touch lands on the row's touch area. The row is its parent and carries the key set
        // in setCellInfo: the mail id for system and private mails, the creation time for battle
        // reports.
        INS_UISprite* cell = element->getUISpriteParent();
        if (!cell)
            return;
        const int key = cell->getUIIntData();
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(mailType);
        // A negative int key is sign-extended to 64 bits; MailSecondComponent::onShow truncates it
        // back to uint32_t, which recovers the original 32-bit value.
        para->setUInt64Param(uint64_t(int64_t(key)));
        ui->show("ui_mail_secondcommond", 29, para, true);
        // Private mails are marked read as soon as their menu opens; the other types are not.
        if (mailType == Cmd::MAIL_PRIVATE)
            open_mail(uint32_t(key));
    }
}

void MailComponent::open_mail(unsigned int key)
{
    MailManager* mail = MailManager::instance();
    // With unread battle reports the request goes out without calling mail_open, by short-circuit;
    // otherwise it is sent only when mail_open returns true.
    const bool newReports = mailType == Cmd::MAIL_BATTLE && mail->newBattleMailNum != 0;
    if (!newReports && !mail->mail_open(mailType, key))
        return;
    Cmd::stReqMailOperationCmd cmd = Cmd::makeCmd<Cmd::stReqMailOperationCmd>();
    cmd.key = key;
    cmd.mailType = uint8_t(mailType);
    cmd.operation = Cmd::MAILOP_OPEN;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void MailComponent::update_scrollview_offset(int operation)
{
    if (operation != Cmd::MAILOP_DELETE)
        return;
    savedOffset.y += DELETED_ROW_SHIFT;
    if (mailTable)
        mailTable->setContentOffset(savedOffset, false);
}

unsigned int MailComponent::numberOfCellsInTableView(CCTableView*)
{
    return unsigned(mailList.size());
}

CCSize MailComponent::tableCellSizeForIndex(CCTableView*, unsigned int)
{
    return CCSize(CELL_WIDTH, CELL_HEIGHT);
}

CCTableViewCell* MailComponent::createCellAt(CCTableView*, unsigned int)
{
    UI_mail_cell* row = UI_mail_cell::create();
    if (!row)
        CCLog("[MailComponent::createCellAt]the mail row could not be built");
    return newRowCell(row);
}

void MailComponent::updateCellAt(CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    if (UI_mail_cell* row = rowIn<UI_mail_cell>(cell))
        setCellInfo(row, index);
}

void MailComponent::setCellInfo(UI_mail_cell* cell, unsigned int index)
{
    // Rows past the end of mailList, and types other than the three known ones, are left as they
    // were.
    if (index >= mailList.size())
        return;
    if (mailType == Cmd::MAIL_SYSTEM || mailType == Cmd::MAIL_PRIVATE)
        updateSystemOrUserMail(cell, mailList[index]);
    else if (mailType == Cmd::MAIL_BATTLE)
        updateBattleMail(cell, mailList[index]);
}

void MailComponent::updateSystemOrUserMail(UI_mail_cell* cell, const mail_item& mail)
{
    if (!cell)
        return;
    // Both row layouts share one cell class, so the x position and which text block shows are set
    // on every fill: a reused cell may last have shown the other kind.
    cell->setPositionX(30);
    if (cell->getMc_battlemail_textcell())
        cell->getMc_battlemail_textcell()->setVisible(false);
    if (cell->getMc_systemmail_textcell())
        cell->getMc_systemmail_textcell()->setVisible(true);
    // The mail id, cut to 32 bits and stored as int; the touch handler reads it back as the key.
    cell->setUIIntData(int(uint32_t(mail.id)));
    if (INS_UILoader* loader = cell->getLoader_mailimg()) {
        loader->loadRGBAJPG(mailType == Cmd::MAIL_PRIVATE ? "itemicon/img_mail_private" : "itemicon/img_mail_system");
        if (CCSprite* sprite = loader->getChildSprite())
            sprite->setEffect(mail.state != 0 ? kShaderEffectGray : kShaderEffectNone);
    }
    // Other players' texts go to plain labels only: never parsed as markup.
    setText(cell->getTxt_playername(), mail.fromname);
    setText(cell->getTxt_time(), ageText(GameTime::instance()->getTimestamp() - mail.createtime));
    if (cell->getMc_systemmail_textcell())
        setText(cell->getMc_systemmail_textcell()->getTxt_mailtext(), mail.text);
}

void MailComponent::updateBattleMail(UI_mail_cell* cell, const mail_item& mail)
{
    if (!cell)
        return;
    cell->setPositionX(30);
    UI_mail_cell_mc_battlemail_textcell* report = cell->getMc_battlemail_textcell();
    if (report)
        report->setVisible(true);
    if (cell->getMc_systemmail_textcell())
        cell->getMc_systemmail_textcell()->setVisible(false);
    // Battle rows are keyed by creation time rather than id, and that is the key the command menu
    // receives.
    cell->setUIIntData(int(mail.createtime));
    std::string image;
    std::string line;
    std::string amount;
    ccColor3B colour = ccRED;
    bool coins = true;
    // Checked in this order: a nonzero rankchange wins over the battle result and shows the rank
    // label instead of the coin image. Otherwise a nonzero battleresult gives the green plus-money
    // row and zero the red minus-money row. Example: rankchange 5 gives a drop of 5 whatever
    // battleresult holds.
    if (mail.rankchange != 0) {
        image = "itemicon/img_mail_battlelose";
        coins = false;
        line = "被" + mail.fromname + "抢占了排名，不可饶恕!";
        amount = "下降" + std::to_string(mail.rankchange);
    } else if (mail.battleresult != 0) {
        image = "itemicon/img_mail_battlewin";
        line = mail.fromname + "偷袭不成,反而送来大量金币,真是自不量力!";
        amount = "＋" + std::to_string(mail.money);
        colour = ccGREEN;
    } else {
        image = "itemicon/img_mail_battlelose";
        line = mail.fromname + "趁人不备,夺走了大量金币,真是太可恶了!";
        amount = "－" + std::to_string(mail.money);
    }
    if (INS_UILoader* loader = cell->getLoader_mailimg())
        loader->loadRGBAJPG(image);
    setText(cell->getTxt_playername(), mail.fromname);
    setText(cell->getTxt_time(), ageText(GameTime::instance()->getTimestamp() - mail.createtime));
    if (!report)
        return;
    if (report->getMc_coinimg())
        report->getMc_coinimg()->setVisible(coins);
    if (report->getTxt_jjc())
        report->getTxt_jjc()->setVisible(!coins);
    setText(report->getTxt_mailtext(), line);
    setText(report->getTxt_money(), amount);
    if (report->getTxt_money())
        report->getTxt_money()->setColor(colour);
    setText(report->getTxt_playerlevel(), "Lv" + std::to_string(mail.flevel));
    setText(report->getTxt_playerattack(), std::to_string(mail.battlevalue));
}
