// What the channel bridge and the account SDK reach above the platform layer: the player
// state, the screen manager's message box and the end of the process. The start-up installs
// them (installStartupHooks); an operation left unset is logged and does nothing, except the
// exit, which ends the process. Tests install fakes.
#ifndef KAV_CHANNELHOOKS_H
#define KAV_CHANNELHOOKS_H

#include <functional>
#include <string>

#include "CCObject.h"
#include "ChannelAccount.h"

struct ChannelHooks {
    // MainCharacter::onLoginPlatOK, addThirdPlatdata, endLoginPlatform, onPayReturn.
    std::function<void(const ChannelAccount&)> onLoginPlatOK;
    std::function<void(const ChannelAccount&)> addThirdPlatdata;
    std::function<void()> endLoginPlatform;
    std::function<void()> onPayReturn;
    // The channel account the player state holds.
    std::function<std::string()> currentAccount;
    // Whether the login screen "ui_login" is shown.
    std::function<bool()> isLoginShown;
    // "ui_messagebox" with "title_text_button" and an OK action (a method of the listener;
    // both may be null).
    std::function<void(const std::string& text, cocos2d::CCObject* listener, cocos2d::SEL_CallFunc onOk)>
        showMessageBox;
    // Ends the process.
    std::function<void()> exitGame;

    static ChannelHooks& get();

    static void loginPlatOK(const ChannelAccount& a);
    static void thirdPlatdata(const ChannelAccount& a);
    static void loginPlatformEnd();
    static void payReturn();
    static std::string account();
    static bool loginShown();
    // A message box of a title, a text and a button caption (a "_" inside the texts, the
    // box's own separator, becomes a blank).
    static void messageBox(const std::string& title, const std::string& text, const std::string& button,
                           cocos2d::CCObject* listener = nullptr, cocos2d::SEL_CallFunc onOk = nullptr);
    static void exit();
};

#endif
