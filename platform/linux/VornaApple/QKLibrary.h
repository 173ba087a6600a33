// The channel bridge's object: forwards the facade's calls to the account SDK and, as the
// SDK's delegate, hands every result to the player state (through ChannelHooks).
#ifndef KAV_QKLIBRARY_H
#define KAV_QKLIBRARY_H

#include <string>

#include "CCObject.h"
#include "ChannelHooks.h"
#include "QKLibBase.h"

class QKLibrary : public cocos2d::CCObject, public QKLibDelegate {
public:
    // The one bridge object, created by the first facade call and kept for the process.
    static QKLibrary* shared();

    void initLib(const std::string& gameName, const std::string& gameCode, bool landscape);
    void load(bool autoLogin);
    void set_zoneId(const std::string& zoneId);
    void pay(const std::string& productId, const std::string& productName, int price, int count, int exchangeRate,
             const std::string& extra);
    void userCenterQKGame();

    void onFinished(int action, int errCode, const QKDict* data) override;

    // The restart alert; its button ends the process.
    void showLogout();
    void alertViewClicked();

    // The eleven values of a login dictionary ("devid" is 0 when missing).
    static ChannelAccount accountOf(const QKDict& data);

private:
    void logLogin(const char* what, const QKDict& data);
};

#endif
