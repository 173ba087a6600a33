// The mail box "ui_mail": one mail type at a time (battle reports, system mails, private
// mails) in a table of UI_mail_cell rows, new-mail badges on the tabs; a touched row opens
// the command menu "ui_mail_secondcommond". The mails live in MailManager.
#ifndef KAV_MAILCOMPONENT_H
#define KAV_MAILCOMPONENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "MailManager.h"
#include "UITableViewComponent.h"

class UI_mail;
class UI_mail_cell;
namespace zuz1000 {
class INS_TableView;
}

class MailComponent : public UITableViewComponent {
public:
    enum { CELL_WIDTH = 622, CELL_HEIGHT = 160, DELETED_ROW_SHIFT = 160 };

    ~MailComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    // Every touch's end: the list's offset, so that a delete can keep the place.
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UITableViewComponent::onTouchEndCompoment;

    // The mark-as-read request 10065 (operation 4), when there is something to mark.
    void open_mail(unsigned int key);
    // After a deletion (operation 3) the list keeps its place: the saved offset moves by
    // one row's height and is applied without animation; other operations leave it.
    virtual void update_scrollview_offset(int operation);
    void updateSelectState();
    void updateMailNumInfo();

    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    void setCellInfo(UI_mail_cell* cell, unsigned int index);
    void updateBattleMail(UI_mail_cell* cell, const mail_item& mail);
    void updateSystemOrUserMail(UI_mail_cell* cell, const mail_item& mail);

    // The age of a mail or a login: "刚刚" below an hour, whole hours below a day, else
    // whole days; elapsed is an unsigned difference, so a time ahead of the clock reads
    // as days.
    static std::string ageText(uint32_t elapsed);

    UI_mail* getLayout() const { return mailLayout; }
    zuz1000::INS_TableView* getTable() const { return mailTable; }
    int getMailType() const { return mailType; }
    const std::vector<mail_item>& getMailList() const { return mailList; }

    cocos2d::CCPoint savedOffset; // the list's content offset at the last touch end

private:
    UI_mail* mailLayout = nullptr;
    zuz1000::INS_TableView* mailTable = nullptr;
    int mailType = 3;
    std::vector<mail_item> mailList;
};

#endif
