/*
 * Stands in for a store channel on the desktop. Sign-in asks a configured channel service, keyed
 * by the device id. Payments are recorded as JSON lines in the writable folder and answered after
 * a delay, with an outcome that tests choose through setPayOutcome. Replies go to m_delegate
 * through MainRunLoop::post. Each posted callback looks up the singleton and checks the delegate
 * again when it fires, so a delegate cleared in between is not called.
 */
#include "DesktopChannel.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "CCApplication.h"
#include "CCFileUtils.h"
#include "CCLog.h"
#include "MainRunLoop.h"
#include "QKDeviceUtil.h"
#include "QKHttp.h"
#include "QKLibBase.h"
#include "QKRequestProxy.h"

using nlohmann::json;

const double DesktopChannel::kDefaultPayDelay = 2.0;

DesktopChannel* DesktopChannel::instance()
{
    // Function-local static. reset() returns it to its defaults between tests.
    static DesktopChannel channel;
    return &channel;
}

void DesktopChannel::setPayOutcome(PayOutcome outcome, int failCode)
{
    m_outcome = outcome;
    m_failCode = failCode;
}

void DesktopChannel::reset()
{
    m_options = QKChannelOptions();
    m_delegate = nullptr;
    m_signedIn = false;
    m_loginPending = false;
    m_account.clear();
    m_payDelay = kDefaultPayDelay;
    m_outcome = kPaySucceeds;
    m_failCode = 12;
}

std::string DesktopChannel::ordersFilePath()
{
    return cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + "channel_orders.jsonl";
}

std::string DesktopChannel::loginURL(const std::string& serviceURL, const std::string& account, int appId)
{
    return serviceURL + "/channel/login?account=" + QKHttp::escape(account) + "&app_id=" + std::to_string(appId);
}

std::string DesktopChannel::userCenterURL(const std::string& serviceURL, const std::string& account)
{
    return serviceURL + "/channel/center?account=" + QKHttp::escape(account);
}

void DesktopChannel::configure(const QKChannelOptions& options)
{
    m_options = options;
    cocos2d::CCLog("[DesktopChannel] app %d, service %s", options.appId,
                   options.serviceURL.empty() ? "(none)" : options.serviceURL.c_str());
}

void DesktopChannel::checkUpdate()
{
    // Nothing to update on the desktop: the check passes on the next turn.
    MainRunLoop::post(0, [] {
        DesktopChannel* self = DesktopChannel::instance();
        if (self->m_delegate)
            self->m_delegate->onChannelUpdatePassed();
    });
}

void DesktopChannel::loginFailed(const std::string& why, const char* alert)
{
    cocos2d::CCLog("[DesktopChannel] sign-in failed: %s", why.c_str());
    // The channel's own login page would say so and stay up; here the alert says it and the
    // account element signs in again.
    if (alert)
        QKRequestProxy::alert(alert);
    // As a player closing the channel's login page without signing in.
    if (m_delegate)
        m_delegate->onChannelPageViewClosed(0);
}

void DesktopChannel::showLogin()
{
    // Only one sign-in request runs at a time. The flag is cleared in onLoginReply.
    if (m_loginPending) {
        cocos2d::CCLog("[DesktopChannel] sign-in already under way");
        return;
    }
    std::string account = QKDeviceUtil::getUDID();
    if (account.empty()) {
        loginFailed("no device id", QKRequestProxy::kUnknownError);
        return;
    }
    if (m_options.serviceURL.empty()) {
        loginFailed("no channel service configured", QKRequestProxy::kNetworkError);
        return;
    }
    m_loginPending = true;
    QKHttp::get(loginURL(m_options.serviceURL, account, m_options.appId), [account](const QKHttp::Reply& r) {
        DesktopChannel::instance()->onLoginReply(r.status, r.body, account);
    });
}

void DesktopChannel::onLoginReply(int status, const std::string& body, const std::string& account)
{
    // Cleared before the reply is checked, so a failed sign-in can be retried.
    m_loginPending = false;
    // Read as the account service's replies are, with the same alerts.
    json reply;
    if (!QKRequestProxy::readReply("channel login", status, body, reply)) {
        // Examples: status 0 gives "no answer", 503 gives "status 503", and a rejected 200 gives
        // the byte count. The alert is null because readReply already raised its own.
        loginFailed(status == 0     ? "no answer"
                    : status != 200 ? "status " + std::to_string(status)
                                    : "a reply of " + std::to_string(body.size()) + " bytes not accepted",
                    nullptr);
        return;
    }
    // The session must be a non-empty string. Any other form fails with an alert and sets no
    // account.
    if (!reply.contains("session_id") || !reply["session_id"].is_string() ||
        reply["session_id"].get_ref<const std::string&>().empty()) {
        loginFailed("a reply without a session", QKRequestProxy::kUnknownError);
        return;
    }
    m_signedIn = true;
    m_account = account;
    cocos2d::CCLog("[DesktopChannel] signed in as %s", account.c_str());
    if (m_delegate)
        m_delegate->onChannelLoginSuccess(reply["session_id"].get<std::string>());
}

void DesktopChannel::logout()
{
    // Only local state changes. No request is sent and the delegate is not told.
    m_signedIn = false;
    m_account.clear();
}

void DesktopChannel::showUserCenter()
{
    if (m_options.serviceURL.empty()) {
        cocos2d::CCLog("[DesktopChannel] no user centre: no channel service configured");
        return;
    }
    cocos2d::CCApplication::openURL(userCenterURL(m_options.serviceURL, m_account).c_str());
}

void DesktopChannel::recordOrder(const std::string& line)
{
    std::string path = ordersFilePath();
    FILE* f = fopen(path.c_str(), "ab");
    if (!f) {
        cocos2d::CCLog("[DesktopChannel] cannot write %s", path.c_str());
        return;
    }
    // Each record is one line, appended. A short write or a failed close is logged, and the line
    // may then be partial.
    bool ok = fwrite(line.data(), 1, line.size(), f) == line.size() && fputc('\n', f) != EOF;
    if (fclose(f) != 0 || !ok)
        cocos2d::CCLog("[DesktopChannel] writing %s failed", path.c_str());
}

void DesktopChannel::pay(const std::string& amount, const std::string& billNo, const std::string& title,
                         const std::string& roleId, int zoneId)
{
    if (billNo.empty() || amount.empty()) {
        cocos2d::CCLog("[DesktopChannel] payment refused: no order id or amount");
        MainRunLoop::post(0, [] {
            DesktopChannel* self = DesktopChannel::instance();
            // A refused payment records nothing and reports -1, also on a later turn.
            if (self->m_delegate)
                self->m_delegate->onChannelPayResult(-1);
        });
        return;
    }
    json order = {{"time", QKLibBase::nowText()}, {"order_id", billNo}, {"amount", amount}, {"title", title},
                  {"role_id", roleId},  {"zone_id", zoneId}, {"state", "pending"}};
    // Texts that are not UTF-8 are written with replacement characters, never refused.
    recordOrder(order.dump(-1, ' ', false, json::error_handler_t::replace));
    cocos2d::CCLog("[DesktopChannel] order %s of %s recorded", billNo.c_str(), amount.c_str());
    if (m_outcome == kPayNeverAnswers)
        return;
    // The outcome is fixed when pay is called. A setPayOutcome call after this does not change a
    // payment already waiting for its answer.
    int code = m_outcome == kPaySucceeds ? 0 : m_failCode;
    MainRunLoop::post(m_payDelay, [billNo, code] {
        DesktopChannel* self = DesktopChannel::instance();
        // The answer is appended as a second line with the same order_id. A failure also carries
        // its code.
        json outcome = {{"time", QKLibBase::nowText()}, {"order_id", billNo}, {"state", code == 0 ? "paid" : "failed"}};
        if (code != 0)
            outcome["code"] = code;
        self->recordOrder(outcome.dump(-1, ' ', false, json::error_handler_t::replace));
        if (self->m_delegate)
            self->m_delegate->onChannelPayResult(code);
    });
}

void DesktopChannel::handleOpenURL(const std::string& url)
{
    // Only the length of the URL is logged, not its text.
    cocos2d::CCLog("[DesktopChannel] opening URL ignored (%zu bytes): no payment application here", url.size());
}
