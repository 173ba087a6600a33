// The account SDK's entry: one interface for every store channel (initialise, log in, switch
// account, pay, user centre, zone). It converts the channel's login into an account of the
// maker's account service, creates payment orders with the order service, and reports every
// outcome to its delegate as an action code:
//   1 login (error code, login dictionary or null)  2 payment (error code, {"error": text})
//   3 initialised  4 logged out  5 account switched (error code, login dictionary)
//   6 a window closed ({"window": number})
// Three parts, as three files: the core (QKLibBase.cpp), the channel-independent steps
// (QKLibBaseCommon.cpp) and the adapter onto the store channel (QKLibBaseThirdParty.cpp).
#ifndef KAV_QKLIBBASE_H
#define KAV_QKLIBBASE_H

#include <cstdint>
#include <string>

#include "QKChannelSDK.h"
#include "QKDict.h"
#include "Singleton.h"

class QKLibDelegate {
public:
    virtual ~QKLibDelegate() {}
    virtual void onFinished(int action, int errCode, const QKDict* data) = 0;
};

// getInstance(); destroyInstance() starts over (tests): the channel in use is unhooked, not
// deleted.
class QKLibBase : public Dod::Singleton<QKLibBase>, public QKChannelDelegate {
public:
    enum Action { kLogin = 1, kPay = 2, kInit = 3, kLogout = 4, kSwitch = 5, kClose = 6 };

    ~QKLibBase() override;

    // ---- core ----
    QKLibDelegate* delegate() const { return m_delegate; }
    void setDelegate(QKLibDelegate* delegate) { m_delegate = delegate; } // not owned
    void enableDebugMode();
    void setZoneID(const std::string& zoneId);
    bool isLogined() const;
    // Creates the order, then hands the payment to the channel.
    void payQKGame();

    // The store channel's SDK (the desktop channel unless replaced; not owned).
    void setChannelSDK(QKChannelSDK* channel) { m_channel = channel; }
    QKChannelSDK* channelSDK() const { return m_channel; }

    // The application's version and bundle id (set at build time; tests change them).
    static std::string applicationVersion();
    static void setApplicationVersion(const std::string& version);
    static std::string bundleIdentifier();
    // The local time as "yyyy-MM-dd HH:mm:ss".
    static std::string nowText();

    // ---- common ----
    void begin_init(const std::string& gameId, const std::string& gameName, bool landscape, QKLibDelegate* delegate);
    // The install report of a first start.
    void firstOpenGame();
    static std::string activeURL();
    void begin_login(bool autoLogin);
    void finish_init();
    void finish_login(int errCode, const QKDict* login);
    void finish_pay(int errCode, const std::string& text);
    void finish_logout();
    void finish_switch(int errCode, const QKDict* login);
    void finish_close(int window);

    // ---- third party: the adapter onto the store channel ----
    static const char* getSDKVersion() { return "1.3.9"; }
    static uint64_t getPlatformID() { return 22; }
    void initQKGameWithID(const std::string& gameId, const std::string& gameName, bool landscape,
                          QKLibDelegate* delegate);
    void loginQKGame(bool autoLogin);
    void switchAccountQKGame();
    void postPayQKGame();
    void userCenterQKGame();
    void handleOpenURLQKGame(const std::string& url);
    void showToolbarQKGame() {} // this channel has none

    // The channel's callbacks.
    void onChannelPayResult(int code) override;
    void onChannelUpdatePassed() override;
    void onChannelLoginSuccess(const std::string& sessionToken) override;
    void onChannelWebViewClosed(int window) override;
    void onChannelPageViewClosed(int page) override;
    void onChannelLogoff() override;

private:
    friend struct Dod::SingletonFactory<QKLibBase>;
    QKLibBase();
    void send(int action, int errCode, const QKDict* data);

    QKLibDelegate* m_delegate = nullptr;
    QKChannelSDK* m_channel = nullptr;
};

#endif
