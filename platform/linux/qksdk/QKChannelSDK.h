// What the account SDK needs of a store channel's own SDK, and the callbacks it takes from it.
// On the desktop the desktop channel (DesktopChannel) plays the channel.
#ifndef KAV_QKCHANNELSDK_H
#define KAV_QKCHANNELSDK_H

#include <string>

struct QKChannelOptions {
    int appId = 0;
    std::string appKey;
    bool pushLoginViewOnLogout = false;
    bool longPolling = true;
    bool rechargeOpen = true;
    int rechargeAmount = 1;
    bool dataLogging = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool portrait = true;
    // The channel's own service (the desktop channel's sign-in and user centre).
    std::string serviceURL;
};

class QKChannelDelegate {
public:
    virtual ~QKChannelDelegate() {}
    // 0 success; 12 and every other code are failures.
    virtual void onChannelPayResult(int code) = 0;
    virtual void onChannelUpdatePassed() = 0;
    virtual void onChannelLoginSuccess(const std::string& sessionToken) = 0;
    virtual void onChannelWebViewClosed(int window) = 0;
    virtual void onChannelPageViewClosed(int page) = 0;
    virtual void onChannelLogoff() = 0;
};

class QKChannelSDK {
public:
    virtual ~QKChannelSDK() {}
    virtual void configure(const QKChannelOptions& options) = 0;
    virtual void setDelegate(QKChannelDelegate* delegate) = 0;
    // Ends in onChannelUpdatePassed.
    virtual void checkUpdate() = 0;
    // The login view: a success delivers a session token.
    virtual void showLogin() = 0;
    virtual void logout() = 0;
    virtual void showUserCenter() = 0;
    // Takes a payment: the amount in yuan as a decimal text ("0.99"), the order id as the
    // bill number, a title, the role (the user id) and the zone.
    virtual void pay(const std::string& amount, const std::string& billNo, const std::string& title,
                     const std::string& roleId, int zoneId) = 0;
    // A URL that opened the application, from a payment application.
    virtual void handleOpenURL(const std::string& url) = 0;
};

#endif
