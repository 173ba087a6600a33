// The screens of the main scene on a headless scene: the sample tables and bundle, a fresh
// player state and campaign per test, the server clock set by the test, and the commands the
// screens send recorded instead of sent.
#ifndef KAV_TEST_MAINSCREENFIXTURE_H
#define KAV_TEST_MAINSCREENFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../templates/TablePackHelpers.h"
#include "AnimateActionManager.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "GlobleSession.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "process_temp_dir.h"
#include "RewardManager.h"
#include "ScreenControllers.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "TaskManager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "gameconfig.h"
#include "heromanager.h"
#include "log_capture.h"
#include "propertymanager.h"
#include "player_state_reset.h"
#include "fake_screens.h"
#include "ui_test_scene.h"

namespace maintest {

typedef std::vector<unsigned char> Bytes;

// The sample tables (and the rows a test program adds) in the shared table manager, settings in
// a scratch folder, the sample bundle on the search path.
class Environment : public ::testing::Environment {
public:
    explicit Environment(std::vector<std::pair<std::string, std::vector<std::string>>> extra = {})
        : m_extra(std::move(extra))
    {
    }
    void SetUp() override
    {
        const std::string dir = kavtest::processTempDir("kav_main_test_");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir);
        useBundle();
        const auto pack = tabletest::packOf(tabletest::entriesOfFolder(KAV_SOURCE_DIR + "/tools/packbuilder/tables"));
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        for (const auto& e : m_extra)
            Table_Manager::sharedDirector()->parseTXTData(e.first, tabletest::tableText(e.second));
        gameconfig::instance();  // the reminder texts
        AnimateActionManager::instance()->init();
    }
    static void useBundle()
    {
        const std::string resources = std::string(KAV_SOURCE_DIR) + "/Resources/";
        cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(resources);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>{resources});
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> m_extra;
};

// Commands the screens send, kept as bytes.
class RecordingCmdHandler : public CmdHandler {
public:
    bool sendcmd(const void* cmd, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        sent.emplace_back(p, p + length);
        // Beside the stand-in screens' hooks, so a test can tell which came first.
        kavtest::FakeScreenHooks::log().push_back("sent:" + std::to_string(p[0] | (p[1] << 8)));
        return true;
    }
    std::vector<uint16_t> ids() const
    {
        std::vector<uint16_t> out;
        for (const Bytes& b : sent)
            out.push_back(b.size() >= 2 ? uint16_t(b[0] | (b[1] << 8)) : 0);
        return out;
    }
    std::vector<Bytes> sent;
};

template <class T>
Bytes bytesOf(const T& cmd)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&cmd);
    return Bytes(p, p + sizeof cmd);
}

class MainScreenTest : public ::testing::Test {
protected:
    // Window heights 960 (screen type 1) and 1136 (type 2).
    explicit MainScreenTest(float height = 1136, cocos2d::CCEGLViewProtocol* view = nullptr)
        : m_height(height), m_view(view)
    {
    }

    void SetUp() override
    {
        Environment::useBundle();
        resetState();
        GlobleSession::instance()->reset();
        GlobleSession::instance()->screenType = m_height == 960 ? 1 : 2;
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", true);
        now = 1700000000;
        GameTime::instance()->setClock([this] { return static_cast<time_t>(now); });
        scene.reset(new kavtest::UITestScene(m_height, m_view));
        ScrollMessageManager::sharedDirector()->init(scene->scene());
        toasts()->removeAllChildren();
        kavtest::FakeScreenHooks::reset();
        UICompomentCreater::clearCreators();
        // The screens of other features: logging stand-ins of the right base.
        for (size_t i = 0; i < UICompomentCreater::rowCount(); ++i) {
            const UICompomentCreater::Row& row = UICompomentCreater::rows()[i];
            if (row.base == kScreenList)
                UICompomentCreater::registerScreen<kavtest::FakeListScreen>(row.name);
            else
                UICompomentCreater::registerScreen<kavtest::FakeScreen>(row.name);
        }
        registerScreenControllers();
        net.reset(new RecordingCmdHandler());
        FubenManager::instance()->loadData();
    }
    void TearDown() override
    {
        net.reset();
        scene.reset();
        UICompomentCreater::clearCreators();
        GameTime::instance()->setClock(nullptr);
        resetState();
    }
    static void resetState() { kavtest::resetPlayerState(); }

    static UIManager* ui() { return UIManager::sharedDirector(); }
    template <class T>
    static T* screen(const char* name)
    {
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }
    static cocos2d::CCNode* toasts() { return ScrollMessageManager::sharedDirector()->getToastLayer(); }
    // The reminder texts shown so far.
    static int toastCount() { return toasts() ? static_cast<int>(toasts()->getChildrenCount()) : 0; }

    // The hooks a stand-in screen ran, in order ("onShow", "onHide", ...).
    static std::vector<std::string> events(const std::string& name) { return kavtest::FakeScreenHooks::eventsOf(name); }
    static bool shown(const std::string& name) { return ui()->isShow(name); }

    static void setLevel(uint32_t level) { MainCharacter::instance()->getPlayerBaseInfo()->level = level; }
    // The shop's free draw times, written into the counters as the counter reply writes them.
    static void setDrawTimes(uint64_t daily, uint64_t twoDay)
    {
        uint32_t* words = MainCharacter::instance()->drawCounters;
        words[2] = uint32_t(daily);
        words[3] = uint32_t(daily >> 32);
        words[5] = uint32_t(twoDay);
        words[6] = uint32_t(twoDay >> 32);
    }

    float m_height;
    cocos2d::CCEGLViewProtocol* m_view;
    long long now = 0;
    std::unique_ptr<kavtest::UITestScene> scene;
    std::unique_ptr<RecordingCmdHandler> net;
};

} // namespace maintest

#endif
