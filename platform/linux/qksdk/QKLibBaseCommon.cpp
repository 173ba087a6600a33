// The channel-independent steps: initialisation with the install report, and the reports of
// every outcome to the delegate.
#include "QKLibBase.h"

#include "CCLog.h"
#include "CCUserDefault.h"
#include "QKDeviceUtil.h"
#include "QKHttp.h"
#include "QKSDKInfo.h"

namespace {

// The flag is read on every call, so an HTTP callback sees its value when the reply arrives, not
// when the request went out.
bool debugMode()
{
    return QKSDKInfo::instance()->debugMode;
}

} // namespace

void QKLibBase::begin_init(const std::string& gameId, const std::string& gameName, bool landscape,
                           QKLibDelegate* delegate)
{
    QKSDKInfo* info = QKSDKInfo::instance();
    if (info->debugMode) {
        cocos2d::CCLog("platform id %llu, SDK %s", static_cast<unsigned long long>(getPlatformID()), getSDKVersion());
        cocos2d::CCLog("init: game %s (%s), landscape %d, bundle %s", gameId.c_str(), gameName.c_str(),
                       landscape ? 1 : 0, bundleIdentifier().c_str());
    }
    m_delegate = delegate;
    info->bundleId = bundleIdentifier();
    info->gameId = gameId;
    info->gameName = gameName;
    info->landscape = landscape;
    info->loadConfig();

    cocos2d::CCUserDefault* defaults = cocos2d::CCUserDefault::sharedUserDefault();
    std::string version = applicationVersion();
    // LatestVersion holds the version of the last start. If it equals this version, the start is
    // ordinary and nothing more happens. If it is empty, this is a first install: the install
    // report is sent and the install time recorded. Any other value is an update, which only
    // records the new version.
    std::string latest = defaults->getStringForKey("LatestVersion");
    if (!latest.empty() && latest == version)
        return;
    if (latest.empty()) {
        firstOpenGame();
        defaults->setStringForKey("firstInstallTime", nowText());
    }
    defaults->setStringForKey("LatestVersion", version);
    // Flushed at once, so the next start finds the recorded version.
    defaults->flush();
}

std::string QKLibBase::activeURL()
{
    QKSDKInfo* info = QKSDKInfo::instance();
    // Each query value is escaped, so a game id "a b" is sent as "a%20b". The channel value is the
    // platform id, 22.
    return info->getStatDomain() + "/active?game_id=" + QKHttp::escape(info->gameId) +
           "&idfa=" + QKHttp::escape(QKDeviceUtil::getIDFA()) + "&mac=" + QKHttp::escape(QKDeviceUtil::getMacAddress()) +
           "&channel=" + std::to_string(static_cast<unsigned long long>(getPlatformID()));
}

void QKLibBase::firstOpenGame()
{
    // Without a statistics domain there is no host to send to, so the report is skipped with a log
    // line.
    if (QKSDKInfo::instance()->getStatDomain().empty()) {
        cocos2d::CCLog("[QKLibBase::firstOpenGame] no statistics service configured");
        return;
    }
    QKHttp::get(activeURL(), [](const QKHttp::Reply& r) {
        // The reply is only logged, and only in debug mode; nothing here retries a failed report.
        if (!debugMode())
            return;
        if (r.status == 200 && !r.body.empty())
            cocos2d::CCLog("active success: %s", QKHttp::describe(QKHttp::parseObject(r.body)).c_str());
        else
            cocos2d::CCLog("active error: status %d", r.status);
    });
}

void QKLibBase::begin_login(bool autoLogin)
{
    // Only stores the flag in the shared SDK info, where later steps can read it.
    QKSDKInfo::instance()->autoLogin = autoLogin;
}

void QKLibBase::finish_init()
{
    if (debugMode())
        cocos2d::CCLog("finish_init");
    send(kInit, 0, nullptr);
}

void QKLibBase::finish_login(int errCode, const QKDict* login)
{
    if (debugMode())
        cocos2d::CCLog("finish_login: %d", errCode);
    send(kLogin, errCode, login);
}

void QKLibBase::finish_pay(int errCode, const std::string& text)
{
    if (debugMode())
        cocos2d::CCLog("finish_pay: %d", errCode);
    // Unlike send(), this always passes a dictionary with the "error" text, even when it is empty.
    // A missing delegate is skipped without a log line.
    QKDict data;
    data.set("error", text);
    if (m_delegate)
        m_delegate->onFinished(kPay, errCode, &data);
}

void QKLibBase::finish_logout()
{
    // Cleared before the report, so isLogined() is already false when the delegate hears of the
    // logout.
    QKSDKInfo::instance()->userUID.clear();
    if (debugMode())
        cocos2d::CCLog("finish_logout");
    send(kLogout, 0, nullptr);
}

void QKLibBase::finish_switch(int errCode, const QKDict* login)
{
    if (debugMode())
        cocos2d::CCLog("finish_switch: %d", errCode);
    send(kSwitch, errCode, login);
}

void QKLibBase::finish_close(int window)
{
    if (debugMode())
        cocos2d::CCLog("finish_close: %d", window);
    QKDict data;
    // The window number is stored as text, for example 3 as "3"; intValue() still reads it back as
    // 3.
    data.set("window", std::to_string(window));
    send(kClose, 0, &data);
}
