// The login road's screens on a headless scene: the sample bundle's layouts, tables and
// configuration, settings in a scratch folder, the real controllers of the login screens
// with recording stand-ins for the screens they lead to, and a connection whose sends and
// worker tasks are recorded.
#ifndef KAV_TEST_LOGINFIXTURE_H
#define KAV_TEST_LOGINFIXTURE_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../templates/TablePackHelpers.h"
#include "AnimateActionManager.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "GameState.h"
#include "GlobleSession.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "process_temp_dir.h"
#include "ScreenControllers.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "WorkerThread.h"
#include "config.h"
#include "fake_screens.h"
#include "recording_cmd_handler.h"
#include "gameconfig.h"
#include "log_capture.h"
#include "ui_test_scene.h"

namespace logintest {

// The element type of the recorded sends.
typedef std::vector<unsigned char> Bytes;

// The gtest environment hook for the login tests. It builds the tables from the source folder and
// loads them, and points settings writes at a scratch folder.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A per-process scratch folder is the writable path, so the settings file lands there.
        const std::string dir = kavtest::processTempDir("kav_login_test_");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_SOURCE_DIR + "/Resources"});
        const auto pack = tabletest::packOf(tabletest::entriesOfFolder(KAV_SOURCE_DIR + "/tools/packbuilder/tables"));
        // If the pack fails to load, the ASSERT ends SetUp at this point.
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        AnimateActionManager::instance()->init();
    }
};

using kavtest::RecordingCmdHandler;

// A worker that never runs: what is queued stays pending.
class IdleWorker : public Dod::WorkerThread {
public:
    IdleWorker() : Dod::WorkerThread(false) {}
};

class LoginScreenTest : public ::testing::Test {
protected:
    // The screens the login road leads to, recorded instead of built.
    static std::vector<const char*> fakeScreens()
    {
        return {"ui_messagebox", "ui_logingift", "ui_firstExitBattle", "ui_mainUI",
                "ui_playerInfo", "ui_mainbutton"};
    }

    void SetUp() override
    {
        // Capture starts first, so lines logged during the rest of SetUp are counted too.
        capture.reset(new kavtest::LogCapture());
        kavtest::FakeScreenHooks::reset();
        clearSettings();
        config::init([](Dod::XMLParser& parser, const char* name) {
            return gameconfig::instance()->load_xml(parser, name);
        });
        GlobleSession::instance()->reset();
        // Each test gets a new player-state instance.
        MainCharacter::destroyInstance();
        GameState* s = GameState::instance();
        s->setState(GameState::STATE_NONE);
        s->setReconnecting(false);
        s->setTimeout(false);
        registerScreenControllers();
        // Each name from fakeScreens gets a FakeScreen, and the daily sign-in screen gets a
        // FakeListScreen.
        for (const char* name : fakeScreens())
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        UICompomentCreater::registerScreen<kavtest::FakeListScreen>("ui_dailysignin");
        // height() and view() are virtual so a subclass can change the scene's size or draw into a
        // real view.
        scene.reset(new kavtest::UITestScene(height(), view()));
        // The toast manager is attached to the new scene.
        ScrollMessageManager::sharedDirector()->init(scene->scene());
        clearToasts();
        ConnectionHooks& h = ConnectionHooks::get();
        h.showReminder = [this](int id) { reminders.push_back(id); };
        h.showText = [this](const std::string& text) { texts.push_back(text); };
        net.reset(new RecordingCmdHandler());
        // The name is recorded before the worker queues it, so tasks holds every request even when
        // the worker keeps one pending entry.
        net->setTaskRunner([this](const std::string& name, const CmdHandler::Task& task) {
            tasks.push_back(name);
            worker.exec(name, task);
        });
    }

    // The sends are released first. The hooks are then reset to a default-constructed value,
    // because their lambdas capture this and must not outlive the fixture.
    void TearDown() override
    {
        net.reset();
        ConnectionHooks::get() = ConnectionHooks();
        scene.reset();
        // Clearing the creators keeps one test's registrations out of the next.
        UICompomentCreater::clearCreators();
        clearToasts();
        GameState::instance()->setState(GameState::STATE_NONE);
        GameState::instance()->setTimeout(false);
        MainCharacter::destroyInstance();
        clearSettings();
        capture.reset();
    }

    virtual float height() const { return 960; }
    // A GL view to draw into (the screenshot tests); none: headless.
    virtual cocos2d::CCEGLViewProtocol* view() const { return nullptr; }

    // Every test starts without settings.
    static void clearSettings()
    {
        // The shared instance is purged before and after the file is removed, so the next use
        // starts from no stored file.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        std::remove(cocos2d::CCUserDefault::getXMLFilePath().c_str());
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    static void clearToasts()
    {
        // Toasts are cleared only when the manager has a layer.
        if (cocos2d::CCNode* layer = ScrollMessageManager::sharedDirector()->getToastLayer())
            layer->removeAllChildren();
    }

    // The toasts shown since the test began, oldest first.
    static std::vector<std::string> toasts()
    {
        std::vector<std::string> out;
        cocos2d::CCNode* layer = ScrollMessageManager::sharedDirector()->getToastLayer();
        // With no layer or no children the list is empty.
        if (layer == nullptr || layer->getChildren() == nullptr)
            return out;
        cocos2d::CCObject* child = nullptr;
        CCARRAY_FOREACH(layer->getChildren(), child)
        {
            // Children that are not scroll messages are skipped.
            if (ScrollMessage* m = dynamic_cast<ScrollMessage*>(child))
                out.push_back(m->getMessage());
        }
        return out;
    }

    static std::string reminderText(int id)
    {
        auto it = config::remindstring().string.find(Dod::VarType(id));
        // An id missing from the configuration gives an empty string.
        return it != config::remindstring().string.end() ? it->second.detail.getString() : std::string();
    }

    // True when any captured log line contains the text.
    static bool logHas(const std::string& text) { return kavtest::LogCapture::countContaining(text) > 0; }

    static UIManager* ui() { return UIManager::sharedDirector(); }

    // Long enough for any show or hide effect to end.
    void settle() { scene->step(90); }

    template <class T>
    static T* screen(const std::string& name)
    {
        // Null when no component has that name or it is of another type.
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }

    // A tap at the middle of a node, through the engine's touch dispatch.
    void tapOn(cocos2d::CCNode* node)
    {
        // An ASSERT inside a helper returns only from the helper; the test goes on after it.
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        // The node's centre is converted to world coordinates, the coordinates the scene's tap
        // takes.
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    }

    static void setSetting(const char* key, const std::string& value)
    {
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(key, value);
    }
    static std::string setting(const char* key)
    {
        return cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey(key);
    }

    std::unique_ptr<kavtest::LogCapture> capture;
    std::unique_ptr<kavtest::UITestScene> scene;
    std::unique_ptr<RecordingCmdHandler> net;
    // Never runs, so queued tasks stay pending for inspection.
    IdleWorker worker;
    // The name of every task the connection asked to run, in order.
    std::vector<std::string> tasks;
    std::vector<int> reminders;
    std::vector<std::string> texts;
};

} // namespace logintest

#endif
