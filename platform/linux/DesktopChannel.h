// The store channel on the desktop, where no store SDK exists. It signs in with a local
// account (the device id as the account name) at the channel's service, which hands back a
// session token (a refused sign-in shows the account service's alerts, and the player signs
// in again from the login screen's account element); takes payments by recording each order
// in "channel_orders.jsonl" in the writable folder (one JSON object a line: the order when
// asked, its outcome later) and reporting the outcome after a set delay; and opens the
// service's user-centre page in the browser. Its answers come on the main thread, through the
// main run loop.
#ifndef KAV_DESKTOPCHANNEL_H
#define KAV_DESKTOPCHANNEL_H

#include <string>

#include "QKChannelSDK.h"

class DesktopChannel : public QKChannelSDK {
public:
    static DesktopChannel* instance();

    // How payments end (tests): reported as paid, as failed with a code, or never.
    enum PayOutcome { kPaySucceeds, kPayFails, kPayNeverAnswers };
    void setPayOutcome(PayOutcome outcome, int failCode = 12);
    void setPayDelay(double seconds) { m_payDelay = seconds; }
    double payDelay() const { return m_payDelay; }
    static const double kDefaultPayDelay;

    static std::string ordersFilePath();
    bool isSignedIn() const { return m_signedIn; }
    const std::string& account() const { return m_account; }
    const QKChannelOptions& options() const { return m_options; }
    // Back to the start: signed out, default delay and outcome (tests).
    void reset();

    void configure(const QKChannelOptions& options) override;
    void setDelegate(QKChannelDelegate* delegate) override { m_delegate = delegate; }
    void checkUpdate() override;
    void showLogin() override;
    void logout() override;
    void showUserCenter() override;
    void pay(const std::string& amount, const std::string& billNo, const std::string& title,
             const std::string& roleId, int zoneId) override;
    void handleOpenURL(const std::string& url) override;

    // The service's answer to a sign-in of the account (status 0: no answer came).
    void onLoginReply(int status, const std::string& body, const std::string& account);

    static std::string loginURL(const std::string& serviceURL, const std::string& account, int appId);
    static std::string userCenterURL(const std::string& serviceURL, const std::string& account);

private:
    DesktopChannel() {}
    // Logs why, shows the alert (null: already shown) and ends the login as not done.
    void loginFailed(const std::string& why, const char* alert);
    void recordOrder(const std::string& line);

    QKChannelOptions m_options;
    QKChannelDelegate* m_delegate = nullptr;
    bool m_signedIn = false;
    bool m_loginPending = false;
    std::string m_account;
    double m_payDelay = kDefaultPayDelay;
    PayOutcome m_outcome = kPaySucceeds;
    int m_failCode = 12;
};

#endif
