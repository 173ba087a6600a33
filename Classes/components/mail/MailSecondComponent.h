// The command menu "ui_mail_secondcommond" over one mail (kinds 1-3, from the mail box) or
// one player (kinds 4-6, from the friends screen): up to seven buttons, each an action on it.
#ifndef KAV_MAILSECONDCOMPONENT_H
#define KAV_MAILSECONDCOMPONENT_H

#include <cstdint>

#include "MailManager.h"
#include "UICompoment.h"
#include "message.pb.h"

class UI_mail_secondcommond;

class MailSecondComponent : public UICompoment {
public:
    enum {
        KIND_SYSTEM_MAIL = 1, KIND_PRIVATE_MAIL = 2, KIND_BATTLE_REPORT = 3,
        KIND_FRIEND = 4, KIND_FRIEND_REQUEST = 5, KIND_PLAYER = 6, BUTTONS = 7
    };

    ~MailSecondComponent() override;

    void onCreationComplete() override;
    void onShow() override;
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void do_accept_mail();
    void do_delete_mail();
    void do_sendprivate();
    void do_req_addfriend();
    void do_accept_addfriend();
    void do_delete_friend();

    UI_mail_secondcommond* getLayout() const { return menuLayout; }
    int getMenuKind() const { return menuKind; }
    // Whether this show found its mail or player: without it no action button shows.
    bool hasTarget() const { return targetFound; }

private:
    UI_mail_secondcommond* menuLayout = nullptr;
    int menuKind = 0;
    uint32_t targetId = 0;
    mail_item targetMail;
    msg::relation_data_cell targetFriend;
    bool targetFound = false;
};

#endif
