#include "ConnectionHooks.h"

#include "CCApplication.h"

ConnectionHooks& ConnectionHooks::get()
{
    static ConnectionHooks hooks;
    return hooks;
}

bool ConnectionHooks::loadingShown()
{
    return get().isLoadingShown && get().isLoadingShown();
}

void ConnectionHooks::loadingShow()
{
    if (get().showLoading)
        get().showLoading();
}

void ConnectionHooks::loadingHide()
{
    if (get().hideLoading)
        get().hideLoading();
}

void ConnectionHooks::loadingRefresh()
{
    if (get().refreshLoading)
        get().refreshLoading();
}

void ConnectionHooks::messageBox(const std::string& text, std::function<void()> onOk)
{
    if (get().showMessageBox)
        get().showMessageBox(text, std::move(onOk));
}

void ConnectionHooks::text(const std::string& text)
{
    if (get().showText)
        get().showText(text);
}

void ConnectionHooks::reminder(int id)
{
    if (get().showReminder)
        get().showReminder(id);
}

void ConnectionHooks::loginView()
{
    if (get().enterLoginView)
        get().enterLoginView();
}

void ConnectionHooks::battleEnd()
{
    if (get().endBattle)
        get().endBattle();
}

int ConnectionHooks::userStatus()
{
    return get().getUserStatus ? get().getUserStatus() : 0;
}

void ConnectionHooks::userStatus(int status)
{
    if (get().setUserStatus)
        get().setUserStatus(status);
}

int ConnectionHooks::payResult()
{
    return get().getPayResult ? get().getPayResult() : 0;
}

LoginIdentity ConnectionHooks::identity()
{
    return get().getIdentity ? get().getIdentity() : LoginIdentity();
}

bool ConnectionHooks::url(const std::string& link)
{
    if (get().openURL)
        return get().openURL(link);
    return cocos2d::CCApplication::openURL(link.c_str());
}
