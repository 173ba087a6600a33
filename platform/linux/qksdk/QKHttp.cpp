/*
 * Wraps the engine's HTTP client for one-shot GETs. get() pairs each request with a PendingGet
 * that owns the handler and turns the engine's response into a Reply. The other helpers build URLs
 * and read JSON replies leniently: escape() percent-encodes query values and parseObject() accepts
 * only objects. describe() masks secret keys for the log, and readInt and readText accept both
 * numbers and texts.
 */
#include "QKHttp.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "CCHttpClient.h"
#include "CCHttpRequest.h"
#include "CCHttpResponse.h"
#include "MainRunLoop.h"
#include "QKDict.h"

using cocos2d::extension::CCHttpClient;
using cocos2d::extension::CCHttpRequest;
using cocos2d::extension::CCHttpResponse;

namespace {

// The HTTP client calls back an engine object: this one carries the handler.
class PendingGet : public cocos2d::CCObject {
public:
    explicit PendingGet(QKHttp::Handler handler) : m_handler(std::move(handler)) {}
    // The client calls this with the response as data. A null response leaves status 0 and an
    // empty body.
    void onResponse(cocos2d::CCNode*, void* data)
    {
        CCHttpResponse* response = static_cast<CCHttpResponse*>(data);
        QKHttp::Reply reply;
        if (response) {
            reply.status = response->getResponseCode();
            const std::vector<char>* body = response->getResponseData();
            reply.body.assign(body->begin(), body->end());
        }
        // The handler is moved to a local before it is called, so it no longer depends on this
        // object's member during the call.
        QKHttp::Handler handler = std::move(m_handler);
        if (handler)
            handler(reply);
    }

private:
    QKHttp::Handler m_handler;
};

} // namespace

void QKHttp::get(const std::string& url, Handler handler)
{
    MainRunLoop::install();
    PendingGet* target = new PendingGet(std::move(handler));
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(target, callfuncND_selector(PendingGet::onResponse));
    target->release(); // the request keeps it
    CCHttpClient::getInstance()->send(request);
    // The HTTP client holds its own reference while the request is in flight, so this release
    // hands the request over to it.
    request->release();
}

std::string QKHttp::escape(const std::string& value)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // In the worst case every byte becomes three characters.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        // Only ASCII letters, digits and "-._~" stay as they are. Every other byte is encoded,
        // each byte of multi-byte UTF-8 included: "a b" becomes "a%20b" and "é" (C3 A9) becomes
        // "%C3%A9".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble then low, so a space (0x20) is written as "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

nlohmann::json QKHttp::parseObject(const std::string& body)
{
    // With exceptions off, malformed input yields a discarded value instead of throwing. Valid
    // JSON that is not an object, such as an array, is turned into discarded below as well.
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object())
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return doc;
}

std::string QKHttp::describe(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return reply.is_discarded() ? "(not JSON)" : reply.dump();
    // Masks a copy, so the caller's reply is left unchanged. Only top-level keys are checked.
    nlohmann::json shown = reply;
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (QKDict::isSecretKey(it.key()))
            it.value() = "(hidden)";
    return shown.dump();
}

bool QKHttp::readInt(const nlohmann::json& reply, const char* key, long long& out)
{
    if (!reply.is_object() || !reply.contains(key))
        return false;
    const nlohmann::json& v = reply[key];
    if (v.is_number_integer()) {
        // An unsigned value above LLONG_MAX cannot be held in a long long, so it is refused rather
        // than converted.
        if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return false;
        out = v.get<long long>();
        return true;
    }
    if (!v.is_string())
        return false;
    const std::string& s = v.get_ref<const std::string&>();
    // Checked first because s.back() below needs at least one character.
    if (s.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long long n = strtoll(s.c_str(), &end, 10);
    // strtoll skips leading blanks and takes a sign, but the parse must reach the end of the text
    // and the text must end in a digit. So " 12" passes while "12 " and "-" fail, and errno
    // catches values out of range.
    if (errno != 0 || end != s.c_str() + s.size() || !(isdigit(static_cast<unsigned char>(s.back()))))
        return false;
    out = n;
    return true;
}

bool QKHttp::readText(const nlohmann::json& reply, const char* key, std::string& out)
{
    if (!reply.is_object() || !reply.contains(key))
        return false;
    const nlohmann::json& v = reply[key];
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (v.is_number_integer()) {
        // dump() writes the integer in decimal; floats, booleans and null are refused.
        out = v.dump();
        return true;
    }
    return false;
}
