#ifndef NETWORK_CONNECTIONHOOKS_H
#define NETWORK_CONNECTIONHOOKS_H

#include <cstdint>
#include <functional>
#include <string>

#include "CCObject.h"

// What the login identity of a connection attempt is made of; read from the
// player state on the main thread when the connect task is queued, so the
// worker thread never reads the player state itself.
struct LoginIdentity {
    std::string deviceId;
    std::string password;   // saved by the own-account login screen, may be empty
    std::string userName;   // saved by the own-account login screen
    std::string account;    // channel account
    int32_t accid = 0;      // channel account id
    std::string token;      // channel token
    uint16_t zone = 0;      // chosen zone id
};

// What the connection asks of the screens, the battle and the player state.
// An operation left unset goes to the screen manager, the toasts and the
// player state (the loading screen, the message box, floating texts and
// reminders, the user status, the pending payment, the login identity); the
// login view and the end of a battle live in libraries above this one, which
// install them at start-up (unset, they are only logged). Tests install
// fakes of all.
struct ConnectionHooks {
    // The waiting screen "ui_loading".
    std::function<bool()> isLoadingShown;
    std::function<void()> showLoading;    // on the alert layer at depth 10000
    std::function<void()> hideLoading;
    std::function<void()> refreshLoading; // the shown screen's update()
    // "ui_messagebox" at depth 1000 with a "title_text" and an OK action
    // (a method of the listener).
    std::function<void(const std::string& text, cocos2d::CCObject* listener, cocos2d::SEL_CallFunc onOk)>
        showMessageBox;
    // A floating text, or a floating reminder by id.
    std::function<void(const std::string& text)> showText;
    std::function<void(int id)> showReminder;
    // The login screen's own-account view (after a wrong password).
    std::function<void()> enterLoginView;
    // Ends a running battle (the reply watchdog gave up).
    std::function<void()> endBattle;
    // Player state: user status (1 busy in a battle), pending payment.
    std::function<int()> getUserStatus;
    std::function<void(int)> setUserStatus;
    std::function<int()> getPayResult;
    std::function<LoginIdentity()> getIdentity;
    // Opens a link outside the game.
    std::function<bool(const std::string& url)> openURL;

    static ConnectionHooks& get();

    // Callers use these: each calls the installed operation, if any.
    static bool loadingShown();
    static void loadingShow();
    static void loadingHide();
    static void loadingRefresh();
    static void messageBox(const std::string& text, cocos2d::CCObject* listener,
                           cocos2d::SEL_CallFunc onOk);
    static void text(const std::string& text);
    static void reminder(int id);
    static void loginView();
    static void battleEnd();
    static int userStatus();
    static void userStatus(int status);
    static int payResult();
    static LoginIdentity identity();
    static bool url(const std::string& link);
};

#endif
