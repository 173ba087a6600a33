/*
 * Holds the core of the account SDK singleton, which binds to the desktop channel when built and
 * unhooks from it when destroyed. It keeps the application version, formats local time, and stores
 * zone and debug settings in the shared SDK info. A payment starts by creating an order, and the
 * order's completion hands over to postPayQKGame. Reports to the game go through send(), which
 * drops them with a log line when no delegate is set.
 */
#include "QKLibBase.h"

#include <ctime>

#include "CCLog.h"
#include "DesktopChannel.h"
#include "QKPayInfo.h"
#include "QKRequestProxy.h"
#include "QKSDKInfo.h"

#ifndef KAV_APP_VERSION
#define KAV_APP_VERSION "1.0.0"
#endif
#ifndef KAV_BUNDLE_ID
#define KAV_BUNDLE_ID "kav.client"
#endif

namespace {
// Starts at the build's version; setApplicationVersion replaces it for the whole process.
std::string s_version = KAV_APP_VERSION;
} // namespace

QKLibBase::QKLibBase() : m_channel(DesktopChannel::instance()) {}

QKLibBase::~QKLibBase()
{
    // Clears the channel's pointer back to this object, so a channel that outlives the singleton
    // cannot call into a destroyed one.
    if (m_channel)
        m_channel->setDelegate(nullptr);
}

std::string QKLibBase::applicationVersion()
{
    return s_version;
}

void QKLibBase::setApplicationVersion(const std::string& version)
{
    s_version = version;
}

std::string QKLibBase::bundleIdentifier()
{
    return KAV_BUNDLE_ID;
}

std::string QKLibBase::nowText()
{
    time_t now = time(nullptr);
    struct tm local;
    // localtime_r fills a local struct instead of the shared static one that localtime uses.
    localtime_r(&now, &local);
    char text[32];
    // The 19-character result fits easily in the 32-byte buffer.
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void QKLibBase::enableDebugMode()
{
    QKSDKInfo::instance()->debugMode = true;
}

void QKLibBase::setZoneID(const std::string& zoneId)
{
    QKSDKInfo::instance()->zoneId = zoneId;
    if (QKSDKInfo::instance()->debugMode)
        cocos2d::CCLog("setZoneID: %s", zoneId.c_str());
}

bool QKLibBase::isLogined() const
{
    // Logged in means a user id is stored; finish_logout clears it.
    return !QKSDKInfo::instance()->userUID.empty();
}

void QKLibBase::payQKGame()
{
    QKPayInfo* pay = QKPayInfo::getInstance();
    if (QKSDKInfo::instance()->debugMode)
        cocos2d::CCLog("pay info: product %s (%s), %d fen x %d, rate %d", pay->productId.c_str(),
                       pay->productName.c_str(), pay->productPrice, pay->count, pay->exchangeRate);
    // Nothing to charge: reported as a failed payment, so the game stops waiting.
    if (pay->productPrice <= 0 || pay->count <= 0) {
        cocos2d::CCLog("[QKLibBase::payQKGame] refused: price %d fen, count %d", pay->productPrice, pay->count);
        finish_pay(-1, "");
        return;
    }
    // The completion fetches the singleton again instead of capturing this, so it acts on whatever
    // instance exists when the order completes.
    QKRequestProxy::requestMakeOrderWithBlock([] { QKLibBase::getInstance()->postPayQKGame(); });
}

void QKLibBase::send(int action, int errCode, const QKDict* data)
{
    // Without a delegate the outcome is only logged, and the game never hears of it.
    if (m_delegate)
        m_delegate->onFinished(action, errCode, data);
    else
        cocos2d::CCLog("[QKLibBase] action %d (code %d) without a delegate", action, errCode);
}
