/*
 * Registers an account with one form-encoded POST to the URL that "RegisteURL" names in the
 * configuration. m_pending matches each reply to the name and password of the request it answers.
 * The reply's text before the first "|" is read as a result code, and that code's text is shown as
 * a toast. Code 0 also stores the account and refreshes the login screen, but only while no login
 * is under way.
 */
#include "RegisteHttpService.h"

#include <cctype>

#include <curl/curl.h>

#include "CCHttpClient.h"
#include "CCLog.h"
#include "GameState.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "UICompoment.h"
#include "UIManager.h"
#include "config.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Indexed by result code, so the order of entries must follow the server's codes 0 to 26; the
// count is fixed by kCodeCount.
const char* const kCodeTexts[RegisteHttpService::kCodeCount] = {
    "注册成功",
    "注册失败",
    "账号已经存在",
    "输入的帐号不是有效的电子邮件地址",
    "输入的email地址不是有效的电子邮件地址",
    "昵称包含非法字符",
    "超级密码必须是数字",
    "真实姓名包含非法字符",
    "靠，你连性别都会填错",
    "生日格式错误",
    "固定联系电话格式错误",
    "地址包含非法字符",
    "身份证号码包含非法字符",
    "移动电话包含非法字符",
    "靠，你连移动电话类型都会填错",
    "用户不存在",
    "邮编包含非法字符",
    "手机未曾绑定过",
    "未知错误1",
    "未知错误2",
    "密码错误",
    "密码不少于6位",
    "超级密码错误",
    "令牌错误",
    "字段错误",
    "IP地址非法",
    "数据库错误",
};

// The code shown when no request could be sent or a reply cannot be read.
const int kFailed = 1;

// Uses a throw-away curl handle only for percent-encoding. If the handle cannot be created or
// escaping fails, the result is empty.
std::string escaped(const std::string& text)
{
    std::string out;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return out;
    if (char* e = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()))) {
        out = e;
        curl_free(e);
    }
    curl_easy_cleanup(curl);
    return out;
}

void toast(const std::string& text)
{
    ScrollMessageManager::sharedDirector()->show(text, 0xFFFFFF);
}

} // namespace

std::string RegisteHttpService::codeText(int code)
{
    // Codes outside the table give an empty toast text rather than reading past the array.
    return code >= 0 && code < kCodeCount ? kCodeTexts[code] : std::string();
}

bool RegisteHttpService::readCode(const std::string& text, int& code)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    size_t digits = 0;
    // Digits are still consumed after the value reaches 1000, but the value stops growing, so a
    // long number cannot overflow. For example, "99999" stops at 9999 and is then rejected as out
    // of range.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        if (value < 1000)
            value = value * 10 + (text[i] - '0');
    }
    if (digits == 0)
        return false;
    if (negative)
        value = -value;
    // A sign is allowed only so that "-0" reads as 0; any other negative number is rejected.
    if (value < 0 || value >= kCodeCount)
        return false;
    code = static_cast<int>(value);
    return true;
}

std::string RegisteHttpService::formBody(const std::string& user, const std::string& password)
{
    // As typed, "&" or "=" in a name would change the form.
    return "user=" + escaped(user) + "&pwd=" + escaped(password);
}

void RegisteHttpService::sendRegisteHttp(const std::string& user, const std::string& password)
{
    m_user = user;
    m_password = password;
    const auto& urls = config::dod().url;
    // A missing key and an empty link are treated alike: no request is made, and the failure toast
    // is shown at once.
    auto it = urls.find(config::var("RegisteURL"));
    const std::string link = it != urls.end() ? it->second.link.getString() : std::string();
    if (link.empty()) {
        CCLog("[RegisteHttpService::sendRegisteHttp]no RegisteURL in the configuration, nothing sent");
        toast(codeText(kFailed));
        return;
    }
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpPost);
    request->setUrl(link.c_str());
    request->setResponseCallback(this, callfuncND_selector(RegisteHttpService::onHttpRequestCompleted));
    const std::string body = formBody(user, password);
    request->setRequestData(body.data(), static_cast<unsigned>(body.size()));
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    // Registered under the request pointer, because the response hands back the same request and
    // the reply must credit the account it was sent for.
    m_pending[request] = Account{user, password};
    CCHttpClient::getInstance()->send(request);
    // This gives up the reference created by new once the request is handed to the client.
    request->release();
}

void RegisteHttpService::onHttpRequestCompleted(CCNode*, void* data)
{
    CCHttpResponse* response = static_cast<CCHttpResponse*>(data);
    if (response == nullptr) {
        CCLog("http请求返回为空");
        return;
    }
    // Falls back to the last call's values when the request is not in m_pending.
    Account account{m_user, m_password};
    // The entry is removed before the success check, so failed replies do not leave stale entries
    // behind.
    auto pending = m_pending.find(response->getHttpRequest());
    if (pending != m_pending.end()) {
        account = pending->second;
        m_pending.erase(pending);
    }
    if (!response->isSucceed()) {
        CCLog("[RegisteHttpService::onHttpRequestCompleted]request failed: %s", response->getErrorBuffer());
        toast(response->getErrorBuffer());
        return;
    }
    const std::vector<char>* body = response->getResponseData();
    if (body == nullptr || body->empty()) {
        CCLog("[RegisteHttpService::onHttpRequestCompleted]empty reply");
        return;
    }
    const std::string text(body->begin(), body->end());
    // For example, "0|welcome" gives "0". An empty reply before the "|" shows a reminder instead
    // of a code.
    const std::string codeText = text.substr(0, text.find('|'));
    if (codeText.empty()) {
        ScrollMessageManager::sharedDirector()->showReminder(110);
        return;
    }
    int code = kFailed;
    if (!readCode(codeText, code)) {
        // An error page or a code this client does not know is no success.
        CCLog("[RegisteHttpService::onHttpRequestCompleted]reply without a known result code (%zu bytes)",
              text.size());
        code = kFailed;
    }
    // Only code 0 stores the account. Every code, including 0, then shows its text.
    if (code == 0)
        registeSuccess(account.user, account.password);
    toast(RegisteHttpService::codeText(code));
}

void RegisteHttpService::registeSuccess(const std::string& user, const std::string& password)
{
    // Storing while a login runs could change the account that login uses, so the success is
    // reported but nothing is saved.
    if (GameState::instance()->getState() != GameState::STATE_NONE) {
        CCLog("[RegisteHttpService::registeSuccess]a login is under way, the account is not stored");
        return;
    }
    MainCharacter::instance()->saveOwnAccount(user, password);
    UIManager* ui = UIManager::sharedDirector();
    if (UICompoment* login = ui->getUICompomentPtrByName("ui_login"))
        login->update();
    ui->hide("ui_login_enroll");
}
