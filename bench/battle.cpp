// One logic update of a battle (logic only, no drawing): 100 monsters walking their roads
// under speed buffs, and 20 heroes running their attack loops with target queries under
// attack and speed buffs, with the figures' frame animations on the same timers. Reports
// updates per second and one update as a fraction of the 16.7 ms frame budget (speed 2
// runs three updates a frame). The skills issue adds skill scripts and bullets here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BuffManager.h"
#include "CCFileUtils.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_TimerManager.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "SkillManager.h"
#include "Table_Manager.h"
#include "Warrior.h"
#include "WarriorManager.h"
#include "cocos2d.h"

namespace {

const char* kResources = KAV_BENCH_RESOURCES;

// Sends a monster that reached the base back to its birth cell, so the walk never ends.
class Roads : public cocos2d::CCObject {
public:
    std::vector<ASPoint> road(int column) const
    {
        std::vector<ASPoint> path;
        for (int row = 8; row >= 0; --row)
            path.push_back(ASPoint(column, row));
        return path;
    }
    void onArrive(unsigned long long id)
    {
        Monster* monster = Monster::getMonsterByAttackTargetID(id);
        if (monster == nullptr)
            return;
        const int column = static_cast<int>(id % 5);
        monster->stopMove();
        monster->locateToGrid(GridManager::sharedDirector()->getGridAt(column, 8));
        monster->startMove(road(column));
    }
};

void setUpWorld()
{
    static bool s_ready = false;
    if (s_ready)
        return;
    s_ready = true;
    static cocos2d::CCEGLViewProtocol view;
    view.setFrameSize(640, 960);
    view.setDesignResolutionSize(640, 960, kResolutionShowAll);
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
    zuz1000::INS_TimerManager::initTimer(60);
    cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({kResources});
    Table_Manager::sharedDirector()->loadTxt(std::string(kResources) + "/settings");
    if (!Table_Manager::sharedDirector()->isLoaded()) {
        std::fprintf(stderr, "bench_battle: no data pack in %s/settings (build the bundle first)\n", kResources);
        std::exit(1);
    }
    GridManager::sharedDirector()->init(5, 9);
    Grid::setGridWidth(106);
    Grid::setGridHeight(106);
}

void BM_BattleLogicUpdate(benchmark::State& state)
{
    setUpWorld();
    cocos2d::CCNode* layer = cocos2d::CCNode::create();
    layer->retain();
    layer->onEnter();
    Roads roads;
    BuffManager* buffs = BuffManager::sharedDirector();
    const int monsterRows[] = {1, 3, 4, 5};
    for (int i = 0; i < 100; ++i) {
        Monster* monster = MonsterManager::sharedDirector()->createMonster(
            Table_Manager::sharedDirector()->getTable_monsterInfo(monsterRows[i % 4]));
        layer->addChild(monster);
        const int column = static_cast<int>(monster->getAttackTargetID() % 5);
        monster->locateToGrid(GridManager::sharedDirector()->getGridAt(column, 8 - i % 8));
        monster->setOnMonsterMoveEndHandler(&roads, monster_move_end_selector(Roads::onArrive));
        std::vector<ASPoint> path = roads.road(column);
        path.erase(path.begin(), path.begin() + i % 8);
        monster->startMove(path);
        buffs->addBuff(0, monster->getAttackTargetID(), 1 << 30, 900 + i % 3, false, BattleBuff::kMoveSpeed, -20, false);
    }
    const int heroIds[] = {1001, 1011, 1021, 1031, 1041, 1051};
    for (int j = 0; j < 20; ++j) {
        Warrior* hero = WarriorManager::sharedDirector()->createWarrior(20 + j, 200, 100, 40, 100, heroIds[j % 6],
                                                                         BattleType_Normal, CarmpType_Player, true);
        layer->addChild(hero);
        hero->locateToGrid(GridManager::sharedDirector()->getGridAt(j % 5, j / 5 * 2));
        buffs->addBuff(0, hero->getAttackTargetID(), 1 << 30, 800 + j % 4, false, BattleBuff::kAttack, 20, false);
        buffs->addBuff(0, hero->getAttackTargetID(), 1 << 30, 700 + j % 4, false, BattleBuff::kMoveSpeed, 10, false);
        hero->startAttack();
    }
    zuz1000::INS_TimerManager* timers = zuz1000::INS_TimerManager::getInstance();
    const int attacksBefore = SkillManager::sharedDirector()->getRequestCount();
    for (auto _ : state)
        timers->update();
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // The update's share of one 60 Hz frame: elapsed / (iterations x 1/60 s).
    state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Attacks handed to the skill entry point per update: the loops found their targets.
    state.counters["attacks_per_tick"] = benchmark::Counter(
        static_cast<double>(SkillManager::sharedDirector()->getRequestCount() - attacksBefore) /
        static_cast<double>(state.iterations()));
    layer->onExit();
    layer->removeAllChildren();
    layer->release();
    MonsterManager::sharedDirector()->removeAllMonster();
    WarriorManager::sharedDirector()->removeAllWarrior();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

} // namespace

BENCHMARK(BM_BattleLogicUpdate)->Unit(benchmark::kMicrosecond);
