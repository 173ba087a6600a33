// Registration of an account of the game's own on the account web service: one HTTP POST to
// the configured "RegisteURL", its result code shown as a toast; a success becomes the
// account the own-account login uses.
#ifndef PLAYER_REGISTEHTTPSERVICE_H
#define PLAYER_REGISTEHTTPSERVICE_H

#include <map>
#include <string>

#include "CCObject.h"
#include "Singleton.h"

namespace cocos2d {
class CCNode;
namespace extension {
class CCHttpRequest;
}
}

class RegisteHttpService : public cocos2d::CCObject,
                           public Dod::Singleton<RegisteHttpService, Dod::SingletonFactory<RegisteHttpService> > {
public:
    static const int kCodeCount = 27;

    RegisteHttpService() = default;
    ~RegisteHttpService() override = default;

    // Starts a registration and returns at once.
    void sendRegisteHttp(const std::string& user, const std::string& password);
    // The HTTP client's callback (main thread); response is a CCHttpResponse.
    void onHttpRequestCompleted(cocos2d::CCNode* client, void* response);
    // Stores the registered account: only while no login is under way.
    void registeSuccess(const std::string& user, const std::string& password);

    // The text of a result code 0 to 26, else empty.
    static std::string codeText(int code);
    // The result code at the start of a reply's code text (leading blanks, a sign, digits);
    // false when it holds no digits or the number is outside 0 to 26.
    static bool readCode(const std::string& text, int& code);
    // The request body: name and password form-encoded.
    static std::string formBody(const std::string& user, const std::string& password);

    // The values of the last call.
    const std::string& getUser() const { return m_user; }
    const std::string& getPassword() const { return m_password; }
    size_t pendingCount() const { return m_pending.size(); }

private:
    struct Account {
        std::string user;
        std::string password;
    };

    std::string m_user;
    std::string m_password;
    // Each reply answers its own request: overlapping attempts keep their own values.
    std::map<const cocos2d::extension::CCHttpRequest*, Account> m_pending;
};

#endif
