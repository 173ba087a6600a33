/*
 * Sends the account SDK's two GET requests, the session conversion and the order creation, and
 * handles their JSON replies. Each URL is built from QKSDKInfo and QKPayInfo state. Each reply
 * goes through readReply, which raises exactly one alert and returns false at the first failed
 * check. A successful conversion writes the user into QKSDKInfo and builds the login dictionary
 * before its block runs. A successful order writes the order id into QKPayInfo. Every conversion
 * failure, including a missing domain, also calls the failure block; an order failure only alerts.
 */
#include "QKRequestProxy.h"

#include "CCLog.h"
#include "ChannelHooks.h"
#include "QKDeviceUtil.h"
#include "QKHttp.h"
#include "QKLibBase.h"
#include "QKPayInfo.h"
#include "QKSDKInfo.h"

using nlohmann::json;

// Which alert text appears depends on the stage that failed, and a server's own message takes
// precedence when it sends one.
const char* const QKRequestProxy::kNetworkError = "网络连接不稳定，请稍后重试";
const char* const QKRequestProxy::kUnknownError = "未知错误，请稍后重试";
const char* const QKRequestProxy::kServerBusy = "服务器繁忙，请稍后重试";

namespace {

// This is a byte count, not a character count: shortText cuts server error text to at most this
// many bytes.
const size_t kMaxAlertBytes = 256;

bool debugMode()
{
    return QKSDKInfo::instance()->debugMode;
}

// A server's text cut to a size an alert can show, at a character boundary.
std::string shortText(std::string s)
{
    // Example: a 3-byte UTF-8 character starting at byte 255 makes s[256] a continuation byte, so
    // cut steps back to 255 (the lead byte) and the whole character is dropped, leaving 255 bytes.
    if (s.size() <= kMaxAlertBytes)
        return s;
    size_t cut = kMaxAlertBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    s.resize(cut);
    return s;
}

// The platform id as decimal text, used as the channel= value in both URLs.
std::string channelText()
{
    return std::to_string(static_cast<unsigned long long>(QKLibBase::getPlatformID()));
}

// The device values every account request carries, after the channel.
std::string deviceQuery()
{
    // The result begins with "&", so it can be appended straight after the channel parameter.
    QKSDKInfo* info = QKSDKInfo::instance();
    return "&device_type=" + QKHttp::escape(QKDeviceUtil::getMachineName()) +
           "&imei=" + QKHttp::escape(QKDeviceUtil::getUDID()) + "&ip=" + QKHttp::escape(QKDeviceUtil::getIPAddress()) +
           "&mac=" + QKHttp::escape(QKDeviceUtil::getMacAddress()) + "&game_id=" + QKHttp::escape(info->gameId);
}

// Account success: the user in the SDK's state and the login dictionary for the game.
bool storeAccount(const json& reply)
{
    std::string uid, account, token;
    long long mobile = 0;
    // The reply must carry uid, account and token, and uid and token must be non-empty; otherwise
    // nothing in QKSDKInfo is touched and the caller raises the alert.
    if (!QKHttp::readText(reply, "uid", uid) || uid.empty() || !reply.contains("account") ||
        !reply["account"].is_string() || !reply.contains("token") || !reply["token"].is_string() ||
        reply["token"].get_ref<const std::string&>().empty()) {
        cocos2d::CCLog("[QKRequestProxy] account reply without uid, account or token");
        return false;
    }
    account = reply["account"].get<std::string>();
    token = reply["token"].get<std::string>();
    // mobile is optional and stays 0 when absent; only the value exactly 1 marks the phone as
    // bound.
    QKHttp::readInt(reply, "mobile", mobile);

    QKSDKInfo* info = QKSDKInfo::instance();
    std::string authCode, mobileMask;
    QKHttp::readText(reply, "auth_code", authCode);
    QKHttp::readText(reply, "mobile_mask", mobileMask);
    // A missing auth_code or mobile_mask clears the previous user's value instead of keeping it.
    info->authCode = authCode;
    info->mobileBound = mobile == 1;
    info->mobileNumber = mobileMask;
    info->account = account;
    info->userUID = uid;

    QKDict login;
    login.set("action", "login");
    login.set("pt_id", QKLibBase::getPlatformID());
    long long uidNumber = 0;
    // The game receives accid as a number when QKHttp::readInt accepts the uid, and otherwise as
    // the uid text.
    if (QKHttp::readInt(reply, "uid", uidNumber))
        login.set("accid", static_cast<int64_t>(uidNumber));
    else
        login.set("accid", uid);
    login.set("account", account);
    login.set("token", token);
    login.set("mobile", static_cast<int64_t>(mobile));
    login.set("device_type", QKDeviceUtil::getMachineName());
    login.set("imei", QKDeviceUtil::getUDID());
    login.set("ip", QKDeviceUtil::getIPAddress());
    login.set("mac", QKDeviceUtil::getMacAddress());
    // The whole dictionary is replaced, so no field from an earlier login survives into this one.
    info->loginJsonOfVorna = login;
    return true;
}

// The plain members of the reply's "extra" object.
bool readExtra(const json& reply, QKDict& extra)
{
    // A missing or non-object "extra" returns false, and the conversion block then receives null.
    if (!reply.contains("extra") || !reply["extra"].is_object())
        return false;
    for (auto it = reply["extra"].begin(); it != reply["extra"].end(); ++it) {
        const json& v = it.value();
        // nlohmann stores non-negative parsed integers as unsigned, so the signed branch only
        // catches negative numbers. Floats, booleans, null, arrays and objects are passed on as
        // their JSON text.
        if (v.is_string())
            extra.set(it.key(), v.get<std::string>());
        else if (v.is_number_integer() && !v.is_number_unsigned())
            extra.set(it.key(), v.get<int64_t>());
        else if (v.is_number_unsigned())
            extra.set(it.key(), v.get<uint64_t>());
        else
            extra.set(it.key(), v.dump());
    }
    return true;
}

} // namespace

// The alert has an empty title and a single button.
void QKRequestProxy::alert(const std::string& message)
{
    ChannelHooks::messageBox("", message, "确定");
}

bool QKRequestProxy::readReply(const char* name, int status, const std::string& body, json& out)
{
    // Status 0 means no HTTP answer arrived, which is told apart from a server that answered with
    // an error.
    if (status == 0) {
        if (debugMode())
            cocos2d::CCLog("%s request error: no answer", name);
        alert(kNetworkError);
        return false;
    }
    // A 200 with an empty body counts as a busy server, not as malformed JSON.
    if (status != 200 || body.empty()) {
        if (debugMode())
            cocos2d::CCLog("%s request error: status %d, %zu bytes", name, status, body.size());
        alert(kServerBusy);
        return false;
    }
    out = QKHttp::parseObject(body);
    // parseObject is expected to yield a discarded value for anything that is not a JSON object.
    if (out.is_discarded()) {
        cocos2d::CCLog("[QKRequestProxy] %s reply is not a JSON object", name);
        alert(kUnknownError);
        return false;
    }
    if (debugMode())
        cocos2d::CCLog("%s  JSON: %s", name, QKHttp::describe(out).c_str());
    long long code = -1;
    // A missing or non-integer "code" is treated as malformed even when the rest of the reply
    // looks right.
    if (!QKHttp::readInt(out, "code", code)) {
        cocos2d::CCLog("[QKRequestProxy] %s reply without a code", name);
        alert(kUnknownError);
        return false;
    }
    if (code != 0) {
        // An absent, non-text or empty "error" falls back to kUnknownError; long server text is
        // cut by shortText first.
        std::string error;
        if (!out.contains("error") || !out["error"].is_string() || out["error"].get_ref<const std::string&>().empty())
            error = kUnknownError;
        else
            error = shortText(out["error"].get<std::string>());
        cocos2d::CCLog("[QKRequestProxy] %s refused, code %lld", name, code);
        alert(error);
        return false;
    }
    return true;
}

// Example: with passport domain D and account "", the URL begins
// D/api/account/login?account=&session_id=… and then carries the channel and the device values.
std::string QKRequestProxy::convertURL(const std::string& account, const std::string& sessionId)
{
    return QKSDKInfo::instance()->getPassportDomain() + "/api/account/login?account=" + QKHttp::escape(account) +
           "&session_id=" + QKHttp::escape(sessionId) + "&channel=" + channelText() + deviceQuery() + "&os_type=ios";
}

// The amount is price × count in fen written as yuan; 99 fen × 3 gives "2.97". exchange_rate is
// sent as a raw integer.
std::string QKRequestProxy::makeOrderURL()
{
    QKSDKInfo* info = QKSDKInfo::instance();
    QKPayInfo* pay = QKPayInfo::getInstance();
    // The doubled "&&" is what the order service has always been sent.
    return info->getPayDomain() + "/service/create?product_id=" + QKHttp::escape(pay->productId) +
           "&&amount=" + QKPayInfo::yuanText(pay->amountFen()) + "&&exchange_rate=" +
           std::to_string(pay->exchangeRate) + "&extra=" + QKHttp::escape(pay->extra) +
           "&account=" + QKHttp::escape(info->account) + "&game_id=" + QKHttp::escape(info->gameId) +
           "&channel=" + channelText() + "&zone_id=" + QKHttp::escape(info->zoneId) +
           "&uid=" + QKHttp::escape(info->userUID) + "&os_type=ios";
}

void QKRequestProxy::requestConvertWithUID(const std::string& account, const std::string& sessionId,
                                           ConvertBlock block, FailBlock failed)
{
    // With no passport domain the failure happens synchronously: the alert and the failure block
    // both run before this call returns.
    if (QKSDKInfo::instance()->getPassportDomain().empty()) {
        cocos2d::CCLog("[QKRequestProxy] no account service configured");
        alert(kNetworkError);
        if (failed)
            failed();
        return;
    }
    // The blocks are captured by value, so the caller's copies may go away before the reply
    // arrives.
    QKHttp::get(convertURL(account, sessionId),
                [block, failed](const QKHttp::Reply& r) { onConvertReply(r.status, r.body, block, failed); });
}

// storeAccount only logs, so this function raises the alert for an incomplete account reply.
// readReply has already raised one for every other failure.
void QKRequestProxy::onConvertReply(int status, const std::string& body, const ConvertBlock& block,
                                    const FailBlock& failed)
{
    json reply;
    bool ok = readReply("login", status, body, reply);
    if (ok && !storeAccount(reply)) {
        alert(kUnknownError);
        ok = false;
    }
    if (!ok) {
        if (failed)
            failed();
        return;
    }
    // extra lives on this stack frame, so the pointer handed to the block is valid only during
    // that call.
    QKDict extra;
    bool hasExtra = readExtra(reply, extra);
    if (block)
        block(hasExtra ? &extra : nullptr);
}

void QKRequestProxy::requestMakeOrderWithBlock(OrderBlock block)
{
    // With no pay domain the block never runs, and there is no failure callback to tell the
    // caller.
    if (QKSDKInfo::instance()->getPayDomain().empty()) {
        cocos2d::CCLog("[QKRequestProxy] no order service configured");
        alert(kNetworkError);
        return;
    }
    QKHttp::get(makeOrderURL(), [block](const QKHttp::Reply& r) { onOrderReply(r.status, r.body, block); });
}

void QKRequestProxy::onOrderReply(int status, const std::string& body, const OrderBlock& block)
{
    json reply;
    if (!readReply("make order", status, body, reply))
        return;
    std::string orderId;
    // A reply with code 0 but no order id, or an empty one, is still a failure.
    if (!QKHttp::readText(reply, "order_id", orderId) || orderId.empty()) {
        cocos2d::CCLog("[QKRequestProxy] order reply without an order id");
        alert(kUnknownError);
        return;
    }
    // The id is stored before the block runs, so the block can read it back from QKPayInfo.
    QKPayInfo::getInstance()->orderId = orderId;
    if (block)
        block();
}
