// libFuzzer target: what the account SDK and the desktop channel read from outside. The first
// byte picks the reader: the account conversion's reply, the order reply, the channel's
// sign-in reply (each as a 200 answer, or a 500 when the byte's high bit is set), or the
// SDK's configuration file. No request is sent; alerts and player-state calls are only logged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CCFileUtils.h"
#include "DesktopChannel.h"
#include "FuzzSupport.h"
#include "QKLibBase.h"
#include "QKPayInfo.h"
#include "QKRequestProxy.h"
#include "QKSDKInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The device id's key store goes to the scratch folder.
    static const bool once = [] {
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(kavfuzz::scratchDir() + "/");
        return true;
    }();
    (void)once;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const int status = (data[0] & 0x80) ? 500 : 200;
    switch (data[0] % 4) {
    case 0:
        QKRequestProxy::onConvertReply(status, body, [](const QKDict* extra) {
            if (extra)
                extra->description();
        });
        break;
    case 1:
        QKRequestProxy::onOrderReply(status, body, [] {});
        break;
    case 2:
        DesktopChannel::instance()->onLoginReply(status, body, "fuzz");
        break;
    default:
        kavfuzz::writeScratch("qksdk_config.json", data + 1, size - 1);
        QKSDKInfo::instance()->loadConfig(kavfuzz::scratchDir() + "/qksdk_config.json");
        break;
    }
    // Nothing carries over to the next input.
    QKSDKInfo::destroyInstance();
    QKPayInfo::destroyInstance();
    DesktopChannel::instance()->reset();
    return 0;
}
