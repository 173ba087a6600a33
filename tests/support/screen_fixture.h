// The one fixture of the screen tests: the real controllers (registered as the start-up
// does) over the sample tables, bundle and a fresh player state, every other screen of the
// factory a recording stand-in, a fake server clock, and one ordered log of what happens:
// screens shown (with the parameter a stand-in received) and hidden, commands sent (as
// bytes), reminders and the notifications a test names. Table rows can be laid over the
// sample pack per test program.
#ifndef KAV_TESTS_SCREEN_FIXTURE_H
#define KAV_TESTS_SCREEN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Classes/templates/TablePackHelpers.h"
#include "AnimateActionManager.h"
#include "CCFileUtils.h"
#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GameTime.h"
#include "GlobleSession.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "NullCmd.h"
#include "OthersManager.h"
#include "process_temp_dir.h"
#include "RewardManager.h"
#include "ScreenControllers.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "TaskManager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "gameconfig.h"
#include "heromanager.h"
#include "propertymanager.h"
#include "player_state_reset.h"
#include "ui_test_scene.h"

namespace kavtest {

typedef std::vector<unsigned char> Bytes;

// The log of one test, in order.
inline std::vector<std::string>& screenEvents()
{
    static std::vector<std::string> e;
    return e;
}

inline std::string hexOf(const unsigned char* p, size_t n)
{
    std::string out;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", p[i]);
        out += b;
    }
    return out;
}

// A stand-in that logs the parameter it was shown with:
// "param <screen> int=<i> u32=<u> u64=<u> str=<s>".
class ParamScreen : public FakeScreen {
public:
    void onShow() override
    {
        FakeScreen::onShow();
        if (UIComponentPara* p = getComponentParam())
            screenEvents().push_back("param " + getUIName() + " int=" + std::to_string(p->getIntParam()) +
                                     " u32=" + std::to_string(p->getUInt32Param()) +
                                     " u64=" + std::to_string(p->getUInt64Param()) + " str=" + p->getStringParam());
    }
};

// Commands the screens send: kept as bytes and logged as "cmd <id> <bytes after the head>".
class ScreenCmdRecorder : public CmdHandler {
public:
    bool sendcmd(const void* cmd, int length) override
    {
        const unsigned char* p = static_cast<const unsigned char*>(cmd);
        sent.emplace_back(p, p + length);
        const unsigned id = length >= 2 ? unsigned(p[0] | (p[1] << 8)) : 0;
        // Event screens: a wrapped protobuf message is logged by its type name and its bytes.
        if (id == Cmd::stProtoMessage::cmd_id && size_t(length) >= sizeof(Cmd::stProtoMessage)) {
            const Cmd::stProtoMessage* m = static_cast<const Cmd::stProtoMessage*>(cmd);
            const std::string name(m->name, strnlen(m->name, sizeof m->name));
            screenEvents().push_back("msg " + name + " " +
                                     hexOf(p + sizeof(Cmd::stProtoMessage), size_t(length) - sizeof(Cmd::stProtoMessage)));
            return true;
        }
        screenEvents().push_back("cmd " + std::to_string(id) + " " +
                                 (length > 6 ? hexOf(p + 6, size_t(length - 6)) : std::string()));
        return true;
    }
    std::vector<Bytes> sent;
};

// Logs each post of one notification as "post <name>".
class PostRecorder : public cocos2d::CCObject {
public:
    explicit PostRecorder(const std::string& name) : m_name(name)
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(PostRecorder::onPost), m_name.c_str(), nullptr);
    }
    ~PostRecorder() override
    {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_name.c_str());
    }
    void onPost(cocos2d::CCObject*) { screenEvents().push_back("post " + m_name); }

private:
    std::string m_name;
};

// The sample tables in the shared table manager (with the rows a test program lays over
// them), settings in a scratch folder, the reminder texts.
class ScreenEnvironment : public ::testing::Environment {
public:
    typedef std::vector<std::pair<std::string, std::vector<std::string>>> Rows;
    // replaced: tables whose sample rows are left out, so that the extra rows are all they hold.
    explicit ScreenEnvironment(Rows extra = {}, std::vector<std::string> replaced = {})
        : m_extra(std::move(extra)), m_replaced(std::move(replaced))
    {
    }
    void SetUp() override
    {
        const std::string dir = kavtest::processTempDir("kav_screen_test_");
        // Event screens: local time is read in one fixed zone (UTC+8, no summer time) everywhere.
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir);
        useBundle();
        auto entries = tabletest::entriesOfFolder(KAV_SOURCE_DIR + "/tools/packbuilder/tables");
        for (const std::string& table : m_replaced)
            for (auto& e : entries)
                if (e.first == table)
                    e.second = e.second.substr(0, nthLineEnd(e.second, 3));
        const auto pack = tabletest::packOf(entries);
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        for (const auto& e : m_extra)
            addRows(e.first, e.second);
        gameconfig::instance();
        AnimateActionManager::instance()->init();
    }
    // The built sample bundle (layout files, art) first on the search path.
    static void useBundle()
    {
        const std::string resources = std::string(KAV_RESOURCES) + "/";
        cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResourceRootPath(resources);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>{resources});
    }
    // Rows laid over a table of the sample pack (a row of a key already there replaces it).
    static void addRows(const std::string& table, const std::vector<std::string>& rows)
    {
        Table_Manager::sharedDirector()->parseTXTData(table, tabletest::tableText(rows));
    }

private:
    // Where the first n lines of a text end (its header lines).
    static size_t nthLineEnd(const std::string& text, int n)
    {
        size_t at = 0;
        for (int i = 0; i < n && at != std::string::npos; ++i) {
            at = text.find('\n', at);
            if (at != std::string::npos)
                ++at;
        }
        return at == std::string::npos ? text.size() : at;
    }

    Rows m_extra;
    std::vector<std::string> m_replaced;
};

class ScreenFixture : public ::testing::Test {
protected:
    // Window height 960 or 1136; a GL view to draw into, or none.
    explicit ScreenFixture(float height = 960, cocos2d::CCEGLViewProtocol* view = nullptr)
        : m_height(height), m_view(view)
    {
    }

    void SetUp() override
    {
        ScreenEnvironment::useBundle();
        resetState();
        screenEvents().clear();
        GlobleSession::instance()->reset();
        GlobleSession::instance()->screenType = m_height == 960 ? 1 : 2;
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
        now = 1700000000;
        GameTime::instance()->setClock([this] { return static_cast<time_t>(now); });
        // No server offset left from an earlier test's login: the server's time is the clock's.
        Cmd::stGameTimeTimerUserCmd sync;
        std::memset(&sync, 0, sizeof sync);
        sync.qwGameTime = uint64_t(now);
        GameTime::instance()->setGameTime(&sync);
        scene.reset(new UITestScene(m_height, m_view));
        ScrollMessageManager::sharedDirector()->init(scene->scene());
        FakeScreenHooks::reset();
        UICompomentCreater::clearCreators();
        for (size_t i = 0; i < UICompomentCreater::rowCount(); ++i) {
            const UICompomentCreater::Row& row = UICompomentCreater::rows()[i];
            if (row.base == kScreenList)
                UICompomentCreater::registerScreen<FakeListScreen>(row.name);
            else
                UICompomentCreater::registerScreen<ParamScreen>(row.name);
        }
        registerScreenControllers();
        UIManager* ui = UIManager::sharedDirector();
        ui->setShowHook([](const std::string& name) { screenEvents().push_back("show " + name); });
        ui->setHideHook([](const std::string& name) { screenEvents().push_back("hide " + name); });
        ConnectionHooks::get().showReminder = [](int id) { screenEvents().push_back("reminder " + std::to_string(id)); };
        net.reset(new ScreenCmdRecorder());
    }
    void TearDown() override
    {
        posts.clear();
        UIManager* ui = UIManager::sharedDirector();
        ui->setShowHook(nullptr);
        ui->setHideHook(nullptr);
        ConnectionHooks::get() = ConnectionHooks();
        net.reset();
        scene.reset();
        UICompomentCreater::clearCreators();
        GameTime::instance()->setClock(nullptr);
        resetState();
    }
    static void resetState() { kavtest::resetPlayerState(); }

    // Parameter-logging stand-ins in place of these screens' controllers.
    static void standIn(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            UICompomentCreater::registerScreen<ParamScreen>(name);
    }
    // Records the posts of these notifications from now on.
    void recordPosts(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            PostRecorder* r = new PostRecorder(name);
            posts.emplace_back(r, [](PostRecorder* p) { p->release(); });
        }
    }
    // The log so far, emptied.
    static std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(screenEvents());
        return taken;
    }

    static UIManager* ui() { return UIManager::sharedDirector(); }
    template <class T>
    static T* screen(const std::string& name)
    {
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }
    static bool shown(const std::string& name) { return ui()->isShow(name); }
    static MainCharacter* me() { return MainCharacter::instance(); }
    static PlayerBaseInfo* base() { return MainCharacter::instance()->getPlayerBaseInfo(); }

    // A touch that ends on the element (the controller's own reaction, no hit test).
    static void touch(UIObject* screen, zuz1000::INS_UISprite* sprite)
    {
        ASSERT_NE(nullptr, sprite);
        screen->onTouchEndCompoment(sprite, nullptr, nullptr);
    }
    // A real tap at the middle of a node, through the engine's touch dispatch.
    void tapOn(cocos2d::CCNode* node)
    {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    }
    // Runs the scene for a number of frames (the deferred rebuilds run on its scheduler).
    void frames(int n) { scene->step(n); }
    // Event screens: whole seconds of the frame timers and schedules, the server clock moved
    // along with them.
    void seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            ++now;
            scene->step(60);
        }
    }
    // Server seconds of a local (UTC+8) date and time.
    static long long localTime(int year, int month, int day, int hour, int minute = 0)
    {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = 0;
        return static_cast<long long>(mktime(&t));
    }

    float m_height;
    cocos2d::CCEGLViewProtocol* m_view;
    long long now = 0;
    std::unique_ptr<UITestScene> scene;
    std::unique_ptr<ScreenCmdRecorder> net;
    std::vector<std::unique_ptr<PostRecorder, void (*)(PostRecorder*)>> posts;
};

} // namespace kavtest

#endif
