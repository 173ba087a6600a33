// Shared set-up of the battle tests: the fixture tables (tests/fixtures/battle/scene/tables)
// in the shared table manager, the fixture bundle (the 5 x 9 map "td", the fighter animation)
// on the search path, recording screens for the result, the wave banner and the story dialog,
// a byte-capturing command sender, and a running scene with the screen manager.
#ifndef KAV_TEST_BATTLETESTSUPPORT_H
#define KAV_TEST_BATTLETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../templates/TablePackHelpers.h"
#include "BattleDialogNotifyData.h"
#include "BattleModule.h"
#include "BattleProperty.h"
#include "BattleResultComponentParam.h"
#include "BattleScene.h"
#include "CCBMFontConfiguration.h"
#include "CCFileUtils.h"
#include "FubenManager.h"
#include "GlobleSession.h"
#include "GridManager.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "MainCharacter.h"
#include "MonsterManager.h"
#include "Table_Manager.h"
#include "UICompoment.h"
#include "UICompomentCreater.h"
#include "WarriorManager.h"
#include "log_capture.h"
#include "message.pb.h"
#include "ui_test_scene.h"

namespace battletest {

const std::string kBundle = KAV_TEST_FIXTURES + "/battle/scene";

struct Shown {
    std::string screen;
    int intParam = 0;
    unsigned long long uint64Param = 0;
    BattleResultComponentParam record;
};

inline std::vector<Shown>& shown()
{
    static std::vector<Shown> s_shown;
    return s_shown;
}

inline std::vector<std::vector<unsigned char>>& sent()
{
    static std::vector<std::vector<unsigned char>> s_sent;
    return s_sent;
}

// Every screen the battle shows, with its parameters.
class RecordingScreen : public UICompoment {
public:
    void onShow() override
    {
        Shown s;
        s.screen = getUIName();
        if (UIComponentPara* para = getComponentParam()) {
            s.intParam = para->getIntParam();
            s.uint64Param = para->getUInt64Param();
            if (auto* record = dynamic_cast<BattleResultComponentParam*>(para)) {
                s.record.fubenID = record->fubenID;
                s.record.mvpHeroID = record->mvpHeroID;
                s.record.starLevel = record->starLevel;
                s.record.isWin = record->isWin;
                s.record.sendWin = record->sendWin;
                s.record.battleType = record->battleType;
                s.record.pkUserID = record->pkUserID;
                s.record.battleLife = record->battleLife;
                s.record.isSkip = record->isSkip;
                s.record.robotID = record->robotID;
                s.record.waveReached = record->waveReached;
            }
        }
        shown().push_back(s);
    }
};

inline int countShown(const std::string& screen)
{
    int n = 0;
    for (const Shown& s : shown())
        n += s.screen == screen;
    return n;
}

inline const Shown* lastShown(const std::string& screen)
{
    for (auto it = shown().rbegin(); it != shown().rend(); ++it) {
        if (it->screen == screen)
            return &*it;
    }
    return nullptr;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const auto pack = tabletest::packOf(tabletest::entriesOfFolder(kBundle + "/tables"));
        ASSERT_TRUE(Table_Manager::sharedDirector()->loadPackBytes(pack.data(), pack.size()));
        FubenManager::instance()->loadData();
        for (const char* name : {"ui_battleResult", "ui_battle_round", "ui_battleDialog"})
            UICompomentCreater::registerScreen<RecordingScreen>(name);
        BattleScene::setCommandSender([](const void* bytes, int length) {
            const unsigned char* p = static_cast<const unsigned char*>(bytes);
            sent().emplace_back(p, p + length);
            return true;
        });
    }
    void TearDown() override
    {
        BattleScene::setCommandSender(nullptr);
        // The damage numbers' fonts stay cached by the engine until asked.
        cocos2d::FNTConfigRemoveCache();
    }
};

// Where a point of the map lies on the screen, where a finger touches it (the map is placed
// below the battle bar, drawn smaller at 640x960).
inline cocos2d::CCPoint onScreen(BattleScene* scene, const cocos2d::CCPoint& mapPoint)
{
    return scene->getMapContainer()->convertToWorldSpace(mapPoint);
}

// The middle of a cell on the screen.
inline cocos2d::CCPoint cellOnScreen(BattleScene* scene, int column, int row)
{
    return onScreen(scene, GridManager::sharedDirector()->getGridPosition(column, row));
}

// A fresh battle world per test, on a running scene.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture bundle first, the sample bundle (layouts, fonts) behind it.
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({kBundle, KAV_SOURCE_DIR + "/Resources"});
        scene.reset(new kavtest::UITestScene());
        for (int type = 1; type <= 3; ++type)
            zuz1000::INS_TimerManager::setPause(type, false);
        zuz1000::INS_TimerManager::setSpeedTimes(1.0f);
        GlobleSession::instance()->reset();
        BattleProperty::getInstance()->reset();
        MainCharacter* me = MainCharacter::instance();
        me->getPlayerBaseInfo()->level = 20;
        me->lastLostFubenID = 0;
        setVip(0);
        shown().clear();
        sent().clear();
    }
    void TearDown() override
    {
        if (BattleModule::getBattleModule() != nullptr)
            BattleModule::endBattle();
        for (int i = 0; i < 30 && BattleModule::getBattleModule() != nullptr; ++i)
            step(1);
        scene.reset();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }

    static void setVip(int level)
    {
        msg::vip_get_step vip;
        vip.set_charge_num(level > 0 ? 10 : 0);
        MainCharacter::instance()->set_charge_info(vip);
    }
    static void step(int frames) { kavtest::UITestScene::step(frames); }
    // One logic update of the frame timers, without engine time passing.
    static void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            zuz1000::INS_TimerManager::getInstance()->update();
    }

    // Starts a campaign battle and lets its loading screen run out.
    BattleScene* enter(int stage)
    {
        BattleModule::startBattle(stage);
        BattleModule* module = BattleModule::getBattleModule();
        if (module == nullptr)
            return nullptr;
        step(50);
        return module->getBattleScene();
    }

    std::unique_ptr<kavtest::UITestScene> scene;
    kavtest::LogCapture log;
};

} // namespace battletest

#endif
