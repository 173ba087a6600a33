// The battle screens on a headless scene: the sample bundle's layouts, animations and
// effects, the sample tables (rows a test needs are added to them), the real controllers
// of the battle screens with recording stand-ins for the screens they lead to, a
// connection whose sends are recorded, and the sounds the screens start.
#ifndef KAV_TEST_BATTLESCREENFIXTURE_H
#define KAV_TEST_BATTLESCREENFIXTURE_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../templates/TablePackHelpers.h"
#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GameState.h"
#include "GlobleSession.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "process_temp_dir.h"
#include "PVPUserManager.h"
#include "SceneSpriteManager.h"
#include "ScreenControllers.h"
#include "Table_Manager.h"
#include "UICompomentCreater.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "recording_cmd_handler.h"
#include "log_capture.h"
#include "ui_test_scene.h"

namespace battletest {

// One captured send as raw bytes: a 2-byte message id, the rest of a 6-byte header, then the body
// that bodyOf prints.
typedef std::vector<unsigned char> Bytes;

// Runs once, before every test: sends written files to a fresh folder for this process, finds
// layouts under the resources path, and loads the sample tables packed from the source tree's text
// files. If the load fails, the ASSERT leaves SetUp at once and the animation manager is never set
// up, so every test then fails.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string dir = kavtest::processTempDir("kav_battle_screens_");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(dir);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_RESOURCES});
        // Packing from the text folder on each run means a changed sample table reaches the tests
        // without a prebuilt pack.
        const auto pack = tabletest::packOf(tabletest::entriesOfFolder(KAV_SOURCE_DIR + "/tools/packbuilder/tables"));
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        AnimateActionManager::instance()->init();
    }
};

using kavtest::RecordingCmdHandler;

// The id is copied in host byte order, so on a little-endian host the bytes 6a 27 give 10090. A
// send shorter than two bytes reads as id 0, not as an error.
inline uint16_t idOf(const Bytes& b)
{
    uint16_t id = 0;
    if (b.size() >= 2)
        std::memcpy(&id, b.data(), 2);
    return id;
}

// The bytes after the 6-byte header, in hex.
inline std::string bodyOf(const Bytes& b)
{
    // Each byte past the header becomes two lowercase digits, so a body of 0a ff prints "0aff". A
    // send of six bytes or fewer gives "", which is how a message with no body shows up in the
    // reports.
    std::string out;
    for (size_t i = 6; i < b.size(); ++i) {
        // Two digits and the terminator fit in four chars; snprintf's bound keeps it so.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", b[i]);
        out += hex;
    }
    return out;
}

// Gives each battle test fresh singletons, a headless scene, a sprite map, a recording connection
// and a sound log, and removes them again afterwards. Derived fixtures call these SetUp and
// TearDown first and last.
class BattleScreenTest : public ::testing::Test {
protected:
    // The screens the battle screens lead to, recorded instead of built.
    static std::vector<const char*> fakeScreens()
    {
        return {"ui_mainUI", "ui_mainbutton", "ui_playerInfo", "ui_stargift_button", "ui_fuben_normal",
                "ui_hero", "ui_3to1", "ui_newTowerSection", "ui_athletics", "ui_firstExitBattle"};
    }

    // Logs are captured first, so anything logged by the resets and loads below can still be
    // checked. The campaign manager is destroyed before loadData, so no stage state carries over
    // from the last test.
    void SetUp() override
    {
        capture.reset(new kavtest::LogCapture());
        kavtest::FakeScreenHooks::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        GlobleSession::instance()->reset();
        MainCharacter::destroyInstance();
        FubenManager::destroyInstance();
        FubenManager::instance()->loadData();
        registerScreenControllers();
        for (const char* name : fakeScreens())
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        // Takes its height from the virtual height(), so a derived fixture can build a scene of
        // another height.
        scene.reset(new kavtest::UITestScene(height()));
        map = cocos2d::CCNode::create();
        // create() gives an autoreleased node; this retain keeps the map alive for the whole test,
        // and TearDown's release balances it only after the sprite manager has disposed of it.
        map->retain();
        SceneSpriteManager::sharedDirector()->init(map);
        net.reset(new RecordingCmdHandler());
        GameState::instance()->setState(GameState::STATE_GAME);
        sounds.clear();
        // Every effect path a screen starts is appended to sounds in order. The player stub
        // returns id 1 for any path, so nothing is played.
        BGMManager::setEffectListener([this](const std::string& path) { sounds.push_back(path); });
        BGMManager::setEffectPlayer([](const std::string&) { return 1u; });
    }

    // Roughly reverses SetUp. The sound hooks go first, because the listener captures this
    // fixture. The screen creators are cleared, so the next test registers its own.
    void TearDown() override
    {
        BGMManager::setEffectListener(nullptr);
        BGMManager::setEffectPlayer(nullptr);
        net.reset();
        SceneSpriteManager::sharedDirector()->dispose();
        map->release();
        scene.reset();
        UICompomentCreater::clearCreators();
        FubenEndUIManager::destroyInstance();
        GameState::instance()->setState(GameState::STATE_NONE);
        MainCharacter::destroyInstance();
        capture.reset();
    }

    // Scene height handed to UITestScene in SetUp.
    virtual float height() const { return 960; }

    // Parses the rows into the table already loaded from the pack.
    static void addRows(const char* table, const std::vector<std::string>& rows)
    {
        Table_Manager::sharedDirector()->parseTXTData(table, tabletest::tableText(rows));
    }

    static UIManager* ui() { return UIManager::sharedDirector(); }

    // Gives null when the component found under that name is not a T, or when none is found.
    template <class T>
    static T* screen(const std::string& name)
    {
        return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
    }

    // Runs the scene for seconds of frames at 60 a second.
    void wait(float seconds) { scene->step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A tap at the middle of a node, through the engine's touch dispatch.
    void tapOn(cocos2d::CCNode* node)
    {
        // A null node fails the test and returns before any tap is sent.
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        // The centre of the node's own box is converted to world space, the coordinates scene->tap
        // takes.
        const cocos2d::CCPoint at = node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        scene->tap(at.x, at.y);
    }

    // True if any captured log line so far contains the text.
    static bool logHas(const std::string& text) { return kavtest::LogCapture::countContaining(text) > 0; }

    // Ids of the recorded sends, in the order they went out.
    std::vector<uint16_t> sentIds() const
    {
        std::vector<uint16_t> ids;
        for (const Bytes& b : net->sent)
            ids.push_back(idOf(b));
        return ids;
    }

    static bool shownNow(const std::string& name)
    {
        return UIManager::sharedDirector()->isShow(name);
    }

    // Reset at the start of each SetUp and at the end of TearDown, so each test sees only its own
    // logs.
    std::unique_ptr<kavtest::LogCapture> capture;
    std::unique_ptr<kavtest::UITestScene> scene;
    std::unique_ptr<RecordingCmdHandler> net;
    cocos2d::CCNode* map = nullptr;
    // Effect paths in the order they were started; cleared in SetUp.
    std::vector<std::string> sounds;
};

} // namespace battletest

#endif
