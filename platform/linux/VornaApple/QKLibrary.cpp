/*
 * Connects the game to a channel account SDK. Facade calls are forwarded to QKLibBase, and the
 * SDK's single onFinished callback is dispatched by action to ChannelHooks. Initialisation stops
 * the director and starts an automatic login. The login result starts the director again, shows
 * the SDK toolbar and, on success, hands the account to the game. A switch of account either
 * refreshes the current account's data or, for a different account, logs in again or shows the
 * logout alert whose button ends the process.
 */
#include "QKLibrary.h"

#include "CCDirector.h"
#include "CCLog.h"
#include "QKPayInfo.h"

QKLibrary* QKLibrary::shared()
{
    // Never released: the SDK and message boxes may call it back at any time.
    static QKLibrary* library = new QKLibrary();
    return library;
}

void QKLibrary::initLib(const std::string& gameName, const std::string& gameCode, bool landscape)
{
    // Passes this object as the SDK's delegate, so every later result arrives in onFinished().
    // shared() never deletes it.
    QKLibBase::getInstance()->initQKGameWithID(gameCode, gameName, landscape, this);
}

void QKLibrary::load(bool autoLogin)
{
    QKLibBase::getInstance()->loginQKGame(autoLogin);
}

void QKLibrary::set_zoneId(const std::string& zoneId)
{
    QKLibBase::getInstance()->setZoneID(zoneId);
}

void QKLibrary::pay(const std::string& productId, const std::string& productName, int price, int count,
                    int exchangeRate, const std::string& extra)
{
    // payQKGame() takes no arguments, so the shared pay info must be filled completely before it
    // is called.
    QKPayInfo* info = QKPayInfo::getInstance();
    info->productId = productId;
    info->productName = productName;
    info->productPrice = price;
    info->count = count;
    info->exchangeRate = exchangeRate;
    info->extra = extra;
    QKLibBase::getInstance()->payQKGame();
}

void QKLibrary::userCenterQKGame()
{
    QKLibBase::getInstance()->userCenterQKGame();
}

ChannelAccount QKLibrary::accountOf(const QKDict& data)
{
    ChannelAccount a;
    a.devid = data.intValue("devid");
    a.account = data.text("account");
    a.pt_id = data.intValue("pt_id");
    a.accid = data.intValue("accid");
    a.mac = data.text("mac");
    a.action = data.text("action");
    a.mobile = data.intValue("mobile");
    a.token = data.text("token");
    a.device_type = data.text("device_type");
    a.imei = data.text("imei");
    a.ip = data.text("ip");
    return a;
}

void QKLibrary::logLogin(const char* what, const QKDict& data)
{
    // The token stays out of the log.
    cocos2d::CCLog("%s %s", what, data.description().c_str());
    cocos2d::CCLog("dd %s&@&%s&@&(hidden)&@&%s", data.text("account").c_str(), data.text("accid").c_str(),
                   data.text("pt_id").c_str());
}

void QKLibrary::onFinished(int action, int errCode, const QKDict* data)
{
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Rendered once for the error logs; a null data pointer shows as (null).
    std::string shown = data ? data->description() : "(null)";
    switch (action) {
    case QKLibBase::kLogin: {
        // Done before the error check: whether or not the login worked, the director runs again,
        // undoing the stop made in kInit.
        QKLibBase::getInstance()->showToolbarQKGame();
        director->startAnimation();
        if (errCode != 0 || !data) {
            cocos2d::CCLog("登录错误 %s", shown.c_str());
            return;
        }
        logLogin("客户端登录成功", *data);
        ChannelHooks::loginPlatOK(accountOf(*data));
        break;
    }
    case QKLibBase::kPay:
        if (errCode != 0) {
            cocos2d::CCLog("%s", shown.c_str());
            if (errCode == 1000)
                cocos2d::CCLog("in app paying faild");
        } else {
            cocos2d::CCLog("付费成功");
        }
        // ChannelHooks is told of the return on success and failure alike.
        ChannelHooks::payReturn();
        break;
    case QKLibBase::kInit:
        // The channel's login view is in front until the login ends.
        director->stopAnimation();
        QKLibBase::getInstance()->loginQKGame(true);
        break;
    case QKLibBase::kLogout:
        showLogout();
        break;
    case QKLibBase::kSwitch: {
        director->startAnimation();
        if (errCode != 0 || !data) {
            cocos2d::CCLog("切换账号错误 %s", shown.c_str());
            return;
        }
        logLogin("切换账号成功", *data);
        ChannelAccount a = accountOf(*data);
        // A different account from the one the game holds. If the login screen is still up, the
        // new account simply logs in; otherwise the logout alert asks for a restart.
        if (a.account != ChannelHooks::account()) {
            if (ChannelHooks::loginShown())
                ChannelHooks::loginPlatOK(a);
            else
                showLogout();
        } else {
            // Same account: only its data is refreshed, and the login flow is ended.
            ChannelHooks::thirdPlatdata(a);
            ChannelHooks::loginPlatformEnd();
        }
        break;
    }
    default:
        break; // 6 (a window closed) and anything else
    }
}

void QKLibrary::showLogout()
{
    ChannelHooks::messageBox("提示", "注销成功，请重新启动程序", "确定", this,
                             callfunc_selector(QKLibrary::alertViewClicked));
}

void QKLibrary::alertViewClicked()
{
    // Ends the process through ChannelHooks, as the logout alert announced.
    ChannelHooks::exit();
}
