// A client logged in to the loopback gateway on the sample bundle, with the real screens, and
// the gateway's record of the requests those screens send.
#ifndef KAV_TEST_REQUESTLOOPBACK_H
#define KAV_TEST_REQUESTLOOPBACK_H

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "LoopbackFixture.h"
#include "RequestLog.h"
#include "ScreenControllers.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"

namespace handlertest {

class RecordedLoopback : public LoopbackPlayer {
protected:
    void SetUp() override
    {
        LoopbackPlayer::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({std::string(KAV_RESOURCES) + "/"});
        registerScreenControllers();
        requests.reset(new kavtest::RequestLog(*gateway));
    }
    void TearDown() override
    {
        connection.reset(); // no request arrives while the log goes
        requests.reset();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        LoopbackPlayer::TearDown();
    }

    // The first recorded request of that id: its id, a server-clock stamp, and bodyHex after
    // the header (cipher padding may follow).
    void expectReceived(uint16_t id, const std::string& bodyHex)
    {
        kavtest::RequestLog::Entry e;
        ASSERT_TRUE(requests->take(id, e, kWaitMs)) << id;
        ASSERT_GE(e.bytes.size(), 6u);
        uint16_t got = 0;
        uint32_t stamp = 0;
        std::memcpy(&got, e.bytes.data(), 2);
        std::memcpy(&stamp, e.bytes.data() + 2, 4);
        EXPECT_EQ(id, got);
        EXPECT_NE(0u, stamp) << "stamped by the send";
        std::string hex;
        char b[3];
        for (size_t i = 6; i < 6 + bodyHex.size() / 2 && i < e.bytes.size(); ++i) {
            std::snprintf(b, sizeof b, "%02x", e.bytes[i]);
            hex += b;
        }
        EXPECT_EQ(bodyHex, hex) << id;
    }

    // The screen of that name, when it is up as a T.
    template <class T>
    static T* screen(const char* name)
    {
        return UIManager::sharedDirector()->existing<T>(name);
    }
    // A real tap at the middle of a node, through the scene, and the frames after it.
    void tap(cocos2d::CCNode* node)
    {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
        kavtest::UITestScene::step(40);
    }
    // Until no request waits for its reply.
    bool settled()
    {
        return pumpUntil([this] { return connection->getCmdCounter() == 0; });
    }
    // Not the screens under test: the waiting screen, and the notices the entry brings.
    static void standInEntryScreens()
    {
        for (const char* name : {"ui_loading", "ui_announcement", "ui_announcement_net_version"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    }

    std::unique_ptr<kavtest::RequestLog> requests;
};

} // namespace handlertest

#endif
