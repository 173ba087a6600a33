/*
 * Forwards each platform request to a std::function stored in one process-wide ChannelHooks
 * instance. A hook left unset is logged and ignored. For the two queries an unset hook yields an
 * empty account or false. The exit falls back to exitKAVIRGame().
 */
#include "ChannelHooks.h"

#include <algorithm>

#include "CCLog.h"
#include "GlobalFunc.h"

ChannelHooks& ChannelHooks::get()
{
    // Function-local static, created on the first call. The installed hooks live in it.
    static ChannelHooks hooks;
    return hooks;
}

void ChannelHooks::loginPlatOK(const ChannelAccount& a)
{
    if (get().onLoginPlatOK)
        get().onLoginPlatOK(a);
    else
        cocos2d::CCLog("[ChannelHooks] no player state for the channel login");
}

void ChannelHooks::thirdPlatdata(const ChannelAccount& a)
{
    if (get().addThirdPlatdata)
        get().addThirdPlatdata(a);
    else
        cocos2d::CCLog("[ChannelHooks] no player state for the channel account");
}

void ChannelHooks::loginPlatformEnd()
{
    if (get().endLoginPlatform)
        get().endLoginPlatform();
    else
        cocos2d::CCLog("[ChannelHooks] no player state to remember the channel login");
}

void ChannelHooks::payReturn()
{
    if (get().onPayReturn)
        get().onPayReturn();
    else
        cocos2d::CCLog("[ChannelHooks] no player state for the end of a payment");
}

std::string ChannelHooks::account()
{
    return get().currentAccount ? get().currentAccount() : std::string();
}

bool ChannelHooks::loginShown()
{
    return get().isLoginShown ? get().isLoginShown() : false;
}

void ChannelHooks::messageBox(const std::string& title, const std::string& text, const std::string& button,
                              cocos2d::CCObject* listener, cocos2d::SEL_CallFunc onOk)
{
    // Underscores inside each part become blanks, because "_" joins the parts. Example: "Net_Err",
    // "x" and "OK" become "Net Err_x_OK".
    auto piece = [](std::string s) {
        std::replace(s.begin(), s.end(), '_', ' ');
        return s;
    };
    std::string joined = piece(title) + "_" + piece(text) + "_" + piece(button);
    if (get().showMessageBox)
        get().showMessageBox(joined, listener, onOk);
    else
        cocos2d::CCLog("[ChannelHooks] message box not shown: %s", joined.c_str());
}

void ChannelHooks::exit()
{
    if (get().exitGame)
        get().exitGame();
    else
        exitKAVIRGame();
}
