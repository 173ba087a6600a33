// Shared set-up of the fighting tests: the battle fixture of the scene tests, plus units
// standing where a test puts them on the scene layers, a fake audio engine that records
// every effect it is asked to play, and the reminders shown as toasts.
#ifndef KAV_TEST_FIGHTSUPPORT_H
#define KAV_TEST_FIGHTSUPPORT_H

#include "../scene/BattleTestSupport.h"

#include "AttackTarget.h"
#include "BGMManager.h"
#include "BuffManager.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_AnimationAssets.h"
#include "Monster.h"
#include "SceneSpriteManager.h"
#include "ScrollMessageManager.h"
#include "SkillManager.h"
#include "SkillScript.h"
#include "Table_Manager.h"
#include "Warrior.h"
#include "config.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace fighttest {

using namespace battletest;

// What the fake audio engine was asked to play, in order.
inline std::vector<std::string>& played()
{
    static std::vector<std::string> s_played;
    return s_played;
}

inline int countPlayed(const std::string& path)
{
    int n = 0;
    for (const std::string& p : played())
        n += p == path;
    return n;
}

// Logic updates a timer of `interval` frames at `rate` per second needs before it fires,
// counted from the update after its creation: the first run only marks its start.
inline int updatesToFire(int interval, int rate)
{
    const int frame = 1000 / zuz1000::INS_TimerManager::getSystemFrameRate();
    const int step = std::max(1, interval) * (1000 / rate);
    return (step + frame - 1) / frame + 1;
}

class FightFixture : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        played().clear();
        BGMManager::setEffectPlayer([](const std::string& path) {
            played().push_back(path);
            return static_cast<unsigned int>(played().size());
        });
        BGMManager::instance()->setDubPlayDone();
        layers = cocos2d::CCNode::create();
        scene->scene()->addChild(layers);
        SceneSpriteManager::sharedDirector()->init(layers);
        GridManager::sharedDirector()->init(5, 9);
        ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
        if (toasts->getToastLayer() == nullptr) {
            static cocos2d::CCNode* s_toasts = nullptr;
            s_toasts = cocos2d::CCNode::create();
            s_toasts->retain();
            toasts->init(s_toasts);
        }
        toasts->getToastLayer()->removeAllChildren();
        auto& reminders = config::remindstring().string;
        savedReminders = reminders;
        // Reminders are looked up within their count: all of them up to the last the battle uses.
        for (int id = 1; id <= 140; ++id)
            reminders[Dod::VarType(id)].detail = "reminder " + std::to_string(id);
    }
    void TearDown() override
    {
        if (BattleModule::getBattleModule() != nullptr)
            BattleModule::endBattle();
        for (int i = 0; i < 30 && BattleModule::getBattleModule() != nullptr; ++i)
            step(1);
        SkillManager::sharedDirector()->removeAllSkillScript();
        MonsterManager::sharedDirector()->removeAllMonster();
        WarriorManager::sharedDirector()->removeAllWarrior();
        SceneSpriteManager::sharedDirector()->dispose();
        zuz1000::INS_TimerManager::removeTimers(zuz1000::INS_Timer::kTypeBattle);
        zuz1000::INS_TimerManager::removeTimers(zuz1000::INS_Timer::kTypeBullet);
        BGMManager::setEffectPlayer(nullptr);
        lineup({});
        config::remindstring().string = savedReminders;
        ScrollMessageManager::sharedDirector()->getToastLayer()->removeAllChildren();
        BattleFixture::TearDown();
    }

    // A hero of the caster kind (assets 2) on a cell, of the player's camp unless said.
    Warrior* hero(int column, int row, CarmpType camp = CarmpType_Player, int attack = 100, int heroId = 200,
                  BattleType type = BattleType_Normal)
    {
        Warrior* w = WarriorManager::sharedDirector()->createWarrior(60, 200, attack, 40, 3, heroId, type, camp, false);
        if (w == nullptr)
            return nullptr;
        SceneSpriteManager::sharedDirector()->addSceneObject(w);
        w->locateToGrid(GridManager::sharedDirector()->getGridAt(column, row));
        return w;
    }
    Monster* monster(int column, int row, unsigned long long hp = 100000)
    {
        Monster* m = MonsterManager::sharedDirector()->createMonster(hp, 60, 1, "warrior_1.xml", false);
        SceneSpriteManager::sharedDirector()->addSceneObject(m);
        m->locateToGrid(GridManager::sharedDirector()->getGridAt(column, row));
        return m;
    }
    static Table_skillData* skill(int id) { return Table_Manager::sharedDirector()->getTable_skillData(id); }
    // The player's bag and line-up: hero ids in line-up order, card ids from 1, level 10.
    static void lineup(const std::vector<int>& heroes)
    {
        msg::pack_hero bag;
        std::vector<uint64_t> ids;
        for (size_t i = 0; i < heroes.size(); ++i) {
            msg::heroinfo* card = bag.add_card();
            card->set_dwbaseid(static_cast<uint32_t>(heroes[i]));
            card->set_qwthisid(i + 1);
            card->set_level(10);
            ids.push_back(i + 1);
        }
        MainCharacter::instance()->set_bagcards(bag, 0);
        MainCharacter::instance()->set_battlecards(ids);
    }

    // The texts of the toasts shown, in order.
    static std::vector<std::string> toasts()
    {
        std::vector<std::string> out;
        cocos2d::CCArray* c = ScrollMessageManager::sharedDirector()->getToastLayer()->getChildren();
        for (unsigned int i = 0; c != nullptr && i < c->count(); ++i)
            out.push_back(static_cast<ScrollMessage*>(c->objectAtIndex(i))->getMessage());
        return out;
    }
    static int countChildren(cocos2d::CCNode* node) { return node != nullptr ? static_cast<int>(node->getChildrenCount()) : 0; }

    cocos2d::CCNode* layers = nullptr;
    decltype(config::remindstring().string) savedReminders;
};

} // namespace fighttest

#endif
