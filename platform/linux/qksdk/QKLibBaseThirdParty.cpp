// The adapter onto the store channel's SDK: configuration, login and account switch with the
// conversion into a maker account, payment, user centre, and the channel's callbacks mapped
// onto the action codes.
#include "QKLibBase.h"

#include <cstdlib>

#include "CCLog.h"
#include "QKPayInfo.h"
#include "QKRequestProxy.h"
#include "QKSDKInfo.h"

void QKLibBase::initQKGameWithID(const std::string& gameId, const std::string& gameName, bool landscape,
                                 QKLibDelegate* delegate)
{
    begin_init(gameId, gameName, landscape, delegate);
    QKSDKInfo* info = QKSDKInfo::instance();
    QKChannelOptions options;
    options.appId = atoi(info->get("config.appid").c_str());
    options.appKey = info->get("config.appkey");
    options.dataLogging = info->debugMode;
    options.serviceURL = info->get("config.domain.channel");
    if (!m_channel) {
        cocos2d::CCLog("[QKLibBase] no store channel");
        return;
    }
    m_channel->configure(options);
    m_channel->checkUpdate();
    m_channel->setDelegate(this);
}

void QKLibBase::loginQKGame(bool autoLogin)
{
    begin_login(autoLogin);
    if (!m_channel)
        return;
    if (autoLogin)
        m_channel->showLogin();
    else
        switchAccountQKGame();
}

void QKLibBase::switchAccountQKGame()
{
    if (!m_channel)
        return;
    m_channel->logout();
    m_channel->showLogin();
}

void QKLibBase::postPayQKGame()
{
    QKPayInfo* pay = QKPayInfo::getInstance();
    QKSDKInfo* info = QKSDKInfo::instance();
    if (!m_channel)
        return;
    // The amount goes as yuan with two decimals from the whole fen (99 fen asks for 0.99).
    m_channel->pay(QKPayInfo::yuanText(pay->amountFen()), pay->orderId, pay->productName, info->userUID,
                   atoi(info->zoneId.c_str()));
}

void QKLibBase::userCenterQKGame()
{
    if (m_channel)
        m_channel->showUserCenter();
}

void QKLibBase::handleOpenURLQKGame(const std::string& url)
{
    if (m_channel)
        m_channel->handleOpenURL(url);
}

void QKLibBase::onChannelPayResult(int code)
{
    finish_pay(code == 0 ? 0 : (code == 12 ? 1 : -1), "");
}

void QKLibBase::onChannelUpdatePassed()
{
    finish_init();
}

void QKLibBase::onChannelLoginSuccess(const std::string& sessionToken)
{
    bool wasLoggedIn = isLogined();
    QKRequestProxy::requestConvertWithUID(
        "", sessionToken,
        [wasLoggedIn](const QKDict*) {
            QKLibBase* base = QKLibBase::getInstance();
            const QKDict& login = QKSDKInfo::instance()->loginJsonOfVorna;
            if (wasLoggedIn)
                base->finish_switch(0, &login);
            else
                base->finish_login(0, &login);
        },
        [wasLoggedIn] {
            // A refused conversion ends the login as a failure (its alert is already up): the
            // game draws again and the player can log in once more.
            QKLibBase* base = QKLibBase::getInstance();
            if (wasLoggedIn)
                base->finish_switch(1, nullptr);
            else
                base->finish_login(1, nullptr);
        });
}

void QKLibBase::onChannelWebViewClosed(int window)
{
    if (QKSDKInfo::instance()->debugMode)
        cocos2d::CCLog("close web view %d", window);
    finish_pay(1, "");
}

void QKLibBase::onChannelPageViewClosed(int page)
{
    if (QKSDKInfo::instance()->debugMode)
        cocos2d::CCLog("close page view %d", page);
    finish_login(1, nullptr);
}

void QKLibBase::onChannelLogoff()
{
    finish_logout();
}
