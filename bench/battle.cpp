// One logic update of a battle (logic only, no drawing): 100 monsters walking their roads
// under speed buffs, and 20 heroes running their attack loops with target queries under
// attack and speed buffs, every attack played by the hero's own skill script, with the
// bullets in flight and the figures' frame animations on the same timers. Reports updates
// per second and one update as a fraction of the 16.7 ms frame budget (speed 2 runs three
// updates a frame). A second run keeps the battle going for 30 minutes of logic time and
// reports, at 5, 10 and 30 minutes, the skill scripts held, the nodes on the battle's layers,
// the live timers and the heap in use: a battle that lets go of what has ended levels off.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BuffManager.h"
#include "CCFileUtils.h"
#include "Grid.h"
#include "GridManager.h"
#include "INS_Timer.h"
#include "INS_TimerManager.h"
#include "Bullet.h"
#include "Monster.h"
#include "MonsterManager.h"
#include "SceneSpriteManager.h"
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
    // The logic updates are driven by hand; the scheduler then runs only the engine's time
    // (actions, the rising numbers' ends) at each displayed frame.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(zuz1000::INS_TimerManager::onTimer), zuz1000::INS_TimerManager::getInstance());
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

// The battle on its own layers: monsters that never die walking their roads, heroes
// fighting them with their skill scripts.
class World {
public:
    World()
    {
        setUpWorld();
        layer = cocos2d::CCNode::create();
        layer->retain();
        layer->onEnter();
        SceneSpriteManager::sharedDirector()->init(layer);
        BuffManager* buffs = BuffManager::sharedDirector();
        const int monsterRows[] = {1, 3, 4, 5};
        Table_Manager* tables = Table_Manager::sharedDirector();
        for (int i = 0; i < 100; ++i) {
            Table_monsterInfo* row = tables->getTable_monsterInfo(monsterRows[i % 4]);
            Monster* monster = MonsterManager::sharedDirector()->createMonster(
                1ULL << 50, row->moveSpeed, 1, "warrior_" + std::to_string(row->assetId) + ".xml", false);
            SceneSpriteManager::sharedDirector()->addSceneObject(monster);
            const int column = static_cast<int>(monster->getAttackTargetID() % 5);
            monster->locateToGrid(GridManager::sharedDirector()->getGridAt(column, 8 - i % 8));
            monster->setOnMonsterMoveEndHandler(&roads, monster_move_end_selector(Roads::onArrive));
            std::vector<ASPoint> path = roads.road(column);
            path.erase(path.begin(), path.begin() + i % 8);
            monster->startMove(path);
            buffs->addBuff(0, monster->getAttackTargetID(), 1 << 30, 900 + i % 3, false, BattleBuff::kMoveSpeed, -20,
                           false);
        }
        const int heroIds[] = {1001, 1011, 1021, 1031, 1041, 1051};
        for (int j = 0; j < 20; ++j) {
            Warrior* hero = WarriorManager::sharedDirector()->createWarrior(20 + j, 200, 100, 40, 100, heroIds[j % 6],
                                                                             BattleType_Normal, CarmpType_Player, true);
            SceneSpriteManager::sharedDirector()->addSceneObject(hero);
            hero->locateToGrid(GridManager::sharedDirector()->getGridAt(j % 5, j / 5 * 2));
            buffs->addBuff(0, hero->getAttackTargetID(), 1 << 30, 800 + j % 4, false, BattleBuff::kAttack, 20, false);
            buffs->addBuff(0, hero->getAttackTargetID(), 1 << 30, 700 + j % 4, false, BattleBuff::kMoveSpeed, 10,
                           false);
            hero->startAttack();
        }
    }
    ~World()
    {
        SkillManager::sharedDirector()->removeAllSkillScript();
        MonsterManager::sharedDirector()->removeAllMonster();
        WarriorManager::sharedDirector()->removeAllWarrior();
        SceneSpriteManager::sharedDirector()->dispose();
        layer->onExit();
        layer->release();
        zuz1000::INS_TimerManager::removeTimers(zuz1000::INS_Timer::kTypeBattle);
        zuz1000::INS_TimerManager::removeTimers(zuz1000::INS_Timer::kTypeBullet);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    // A displayed frame's end: the engine's time moves on and what was let go that frame is freed.
    static void endFrame()
    {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60.0f);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    static int bulletsInFlight()
    {
        int n = 0;
        cocos2d::CCArray* children = SceneSpriteManager::sharedDirector()->getAboveObjectLayer()->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
            n += dynamic_cast<Bullet*>(children->objectAtIndex(i)) != nullptr;
        return n;
    }

    Roads roads;
    cocos2d::CCNode* layer = nullptr;
};

void BM_BattleLogicUpdate(benchmark::State& state)
{
    World world;
    zuz1000::INS_TimerManager* timers = zuz1000::INS_TimerManager::getInstance();
    // Into the fight first: scripts running, bullets flying.
    for (int i = 0; i < 600; ++i) {
        timers->update();
        World::endFrame();
    }
    const int attacksBefore = SkillManager::sharedDirector()->getRequestCount();
    long bullets = 0;
    long frames = 0;
    for (auto _ : state) {
        timers->update();
        if (++frames % 2 == 0) {
            // Two updates a displayed frame at speed 1.
            state.PauseTiming();
            bullets += World::bulletsInFlight();
            World::endFrame();
            state.ResumeTiming();
        }
    }
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    // The update's share of one 60 Hz frame: elapsed / (iterations x 1/60 s).
    state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Attacks handed to the skill scripts per update: the loops found their targets.
    state.counters["attacks_per_tick"] = benchmark::Counter(
        static_cast<double>(SkillManager::sharedDirector()->getRequestCount() - attacksBefore) /
        static_cast<double>(state.iterations()));
    state.counters["bullets_in_flight"] =
        benchmark::Counter(static_cast<double>(bullets) / static_cast<double>(std::max(1L, frames / 2)));
}

int countNodes(cocos2d::CCNode* node)
{
    int n = 1;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        n += countNodes(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
    return n;
}

double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Thirty minutes of logic time (108,000 updates, 60 a second). At 5, 10 and 30 minutes: the
// skill scripts held, the nodes on the battle's layers, the live timers and the heap in use
// since the set-up, each the mean of one reading a second over the minute before (the rising
// damage numbers alone make a single reading swing by a third). Then what letting the held
// scripts go gives back.
void BM_HeldOverThirtyMinutes(benchmark::State& state)
{
    for (auto _ : state) {
        World world;
        const double heapBefore = heapInUseMiB();
        zuz1000::INS_TimerManager* timers = zuz1000::INS_TimerManager::getInstance();
        const int kPerSecond = 60;
        int update = 0;
        for (int minutes : {5, 10, 30}) {
            double scripts = 0, nodes = 0, timerCount = 0, heap = 0;
            int readings = 0;
            for (; update < minutes * 60 * kPerSecond; ++update) {
                timers->update();
                if (update % 2 == 1)
                    World::endFrame();
                if (update >= (minutes - 1) * 60 * kPerSecond && update % kPerSecond == kPerSecond - 1) {
                    scripts += SkillManager::sharedDirector()->getRunningScriptCount();
                    nodes += countNodes(world.layer);
                    timerCount += static_cast<double>(zuz1000::INS_Timer::getTimerList().size());
                    heap += heapInUseMiB() - heapBefore;
                    ++readings;
                }
            }
            const std::string at = "_" + std::to_string(minutes) + "m";
            state.counters["scripts" + at] = scripts / readings;
            state.counters["nodes" + at] = nodes / readings;
            state.counters["timers" + at] = timerCount / readings;
            state.counters["heap_MiB" + at] = heap / readings;
            std::fprintf(stderr, "bench_battle: %2d min: %.0f scripts held, %.0f nodes, %.0f timers, heap +%.1f MiB\n",
                         minutes, scripts / readings, nodes / readings, timerCount / readings, heap / readings);
        }
        const unsigned int scripts = SkillManager::sharedDirector()->getRunningScriptCount();
        const size_t before = mallinfo2().uordblks;
        SkillManager::sharedDirector()->removeAllSkillScript();
        World::endFrame();
        const size_t after = mallinfo2().uordblks;
        state.counters["script_heap_MiB"] = static_cast<double>(before - after) / (1024.0 * 1024.0);
        state.counters["bytes_per_script"] = scripts > 0 ? static_cast<double>(before - after) / scripts : 0.0;
    }
}

} // namespace

BENCHMARK(BM_BattleLogicUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeldOverThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1);
