/*
 * Spawns a stage's monsters wave by wave from the tables. startBornMonster loads the stage's wave
 * rows into m_waveInfoMap keyed from 1, counts the monsters that can be born, and starts the first
 * wave's delay timer. Each wave timer runs doNextWave, which starts one timer per spawn group and,
 * when m_autoNextWave is set, the next wave's timer. A group timer births the group's first
 * monster and hands the rest to a repeating timer kept in m_groupTimers with its BronMonsterParam.
 * Births, new waves and the end of births reach one shared target through three handlers; dispose
 * stops every timer and blocks later work.
 */
#include "MonsterWaveCreater.h"
#include "INS_Timer.h"
#include "TableUtil.h"
#include "Table_Manager.h"

#include <climits>

USING_NS_CC;
using zuz1000::INS_Timer;

MonsterWaveCreater::MonsterWaveCreater()
    : m_handlerTarget(nullptr), m_waveTimerId(0), m_monsterCount(0), m_bornCount(0), m_fubenID(0),
      m_monsterBase(0), m_waveNum(0), m_curWaveIndex(0), m_autoNextWave(true), m_onBornMonster(nullptr),
      m_onNextWave(nullptr), m_onBornEnd(nullptr), m_disposed(false), m_ended(false)
{
}

MonsterWaveCreater::~MonsterWaveCreater()
{
    dispose();
}

// m_disposed is checked by each timer path, so callbacks already queued do nothing afterwards.
void MonsterWaveCreater::dispose()
{
    m_disposed = true;
    m_handlerTarget = nullptr;
    m_waveInfoMap.clear();
    INS_Timer::removeTimerByID(m_waveTimerId);
    m_waveTimerId = 0;
    for (auto& entry : m_groupTimers)
    {
        INS_Timer::removeTimerByID(entry.first);
        // Group start timers are stored with a null param, so only the params of repeating timers
        // are freed here.
        delete entry.second;
    }
    m_groupTimers.clear();
}

int MonsterWaveCreater::monsterIdOf(int monsterBase, int entry)
{
    // With a base of 0 the entry is the id; otherwise base 5000 and entry 3 give 5300, and a sum
    // outside the int range gives 0.
    if (monsterBase == 0)
        return entry;
    const long long id = static_cast<long long>(monsterBase) + 100LL * entry;
    return id > INT_MAX || id < INT_MIN ? 0 : static_cast<int>(id);
}

int MonsterWaveCreater::startBornMonster(int fubenID, int startWave, int monsterBase)
{
    m_fubenID = fubenID;
    m_monsterBase = monsterBase;
    createWaveInfoMap();
    // startWave 3 sets index 2, so the count skips the first two list positions; after the
    // increment the first wave born is 3 and 3 is returned. startWave 0 or 1 counts everything and
    // starts at wave 1.
    m_curWaveIndex = startWave < 1 ? 0 : startWave - 1;
    computMonsterCount();
    firstWave();
    m_curWaveIndex += 1;
    const int next = m_curWaveIndex;
    // Nothing to be born: the births are over at once, so the battle can end.
    if (m_monsterCount == 0)
        onBornMonsterEnd();
    return next;
}

void MonsterWaveCreater::createWaveInfoMap()
{
    // Keys run 1, 2, 3 over the rows found; an id without a row takes no key.
    m_waveInfoMap.clear();
    m_waveNum = 0;
    Table_Manager* tables = Table_Manager::sharedDirector();
    Table_questMapConfig* stage = tables->getTable_questMapConfig(m_fubenID);
    if (stage == nullptr)
        return;
    for (int id : kavtables::splitIds(stage->waveList, "_"))
    {
        if (Table_tollgateWaveInfo* wave = tables->getTable_tollgateWaveInfo(id))
            m_waveInfoMap[++m_waveNum] = wave;
    }
}

void MonsterWaveCreater::computMonsterCount()
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    Table_questMapConfig* stage = tables->getTable_questMapConfig(m_fubenID);
    if (stage == nullptr)
        return;
    // Positions count every piece of the list, 0 included.
    const std::vector<int> waves = kavtables::splitInts(stage->waveList, "_");
    for (size_t position = 0; position < waves.size(); ++position)
    {
        if (static_cast<int>(position) < m_curWaveIndex)
            continue;
        Table_tollgateWaveInfo* wave = tables->getTable_tollgateWaveInfo(waves[position]);
        if (wave == nullptr)
            continue;
        // Only monsters that can be born count: an entry without a monster
        // row would keep the births from ever reaching the total.
        for (Table_bornMonsterWaveInfo* group : getBornMonsterWaveInfoList(wave))
        {
            for (int entry : group->getMonsterIdList())
            {
                const int id = monsterIdOf(m_monsterBase, entry);
                if (tables->getTable_monsterInfo(id) != nullptr)
                    ++m_monsterCount;
                else
                    CCLog("[MonsterWaveCreater::computMonsterCount]stage %d: monster %d has no row, not counted",
                          m_fubenID, id);
            }
        }
    }
}

void MonsterWaveCreater::firstWave()
{
    auto it = m_waveInfoMap.find(1);
    // The delay comes from wave 1 whatever startWave was; with no wave 1 the timer fires after 0.
    startWaveTimer(it != m_waveInfoMap.end() ? it->second->startDelay : 0);
}

void MonsterWaveCreater::setOnBornMonsterHandler(CCObject* target, SEL_BornMonsterHandler handler)
{
    // All three setters share one target, so the last target set is used for every handler.
    m_handlerTarget = target;
    m_onBornMonster = handler;
}

void MonsterWaveCreater::setOnNextWaveHandler(CCObject* target, SEL_NextWaveHandler handler)
{
    m_handlerTarget = target;
    m_onNextWave = handler;
}

void MonsterWaveCreater::setOnBornMonsterEndHandler(CCObject* target, SEL_BornMonsterEndHandler handler)
{
    m_handlerTarget = target;
    m_onBornEnd = handler;
}

void MonsterWaveCreater::startWaveTimer(int delay)
{
    // Only one wave timer runs at a time: a request while it is still live is dropped.
    if (m_disposed || INS_Timer::checkTimer(m_waveTimerId))
        return;
    INS_Timer* timer = INS_Timer::createBattleTimer(delay, 1);
    timer->setOnTimerCompleteHandle(this, timer_selector(MonsterWaveCreater::onStartWaveTimerComplete));
    m_waveTimerId = timer->getTimerID();
    timer->start();
}

void MonsterWaveCreater::onStartWaveTimerComplete(unsigned long long)
{
    // The id is cleared before doNextWave so that nextWave can start the next timer instead of
    // being refused by checkTimer.
    INS_Timer::removeTimerByID(m_waveTimerId);
    m_waveTimerId = 0;
    doNextWave();
}

void MonsterWaveCreater::doNextWave()
{
    // Past the last wave nothing happens, so a late or forced call cannot run beyond m_waveNum.
    if (m_disposed || m_curWaveIndex > m_waveNum)
        return;
    auto it = m_waveInfoMap.find(m_curWaveIndex);
    Table_tollgateWaveInfo* row = it != m_waveInfoMap.end() ? it->second : nullptr;
    bornWaveMonster(row);
    if (m_autoNextWave)
        nextWave();
    // The owner hears of the wave after its births and the next timer are scheduled, and before
    // the index moves on; a missing row is passed as null.
    onNextWave(m_curWaveIndex, row);
    m_curWaveIndex += 1;
}

void MonsterWaveCreater::nextWave()
{
    // The index has not been advanced yet in doNextWave, hence the +1.
    auto it = m_waveInfoMap.find(m_curWaveIndex + 1);
    if (it != m_waveInfoMap.end())
        startWaveTimer(it->second->startDelay);
}

void MonsterWaveCreater::focusNextWave()
{
    INS_Timer::removeTimerByID(m_waveTimerId);
    m_waveTimerId = 0;
    // m_curWaveIndex already names the next wave here, so its countdown restarts from its full
    // startDelay.
    auto it = m_waveInfoMap.find(m_curWaveIndex);
    if (it != m_waveInfoMap.end())
        startWaveTimer(it->second->startDelay);
}

void MonsterWaveCreater::focusNextWaveImmediately()
{
    INS_Timer::removeTimerByID(m_waveTimerId);
    m_waveTimerId = 0;
    // Births the pending wave now; with automatic waves the following countdown starts as usual.
    doNextWave();
}

std::vector<Table_bornMonsterWaveInfo*> MonsterWaveCreater::getBornMonsterWaveInfoList(Table_tollgateWaveInfo* wave) const
{
    std::vector<Table_bornMonsterWaveInfo*> groups;
    if (wave == nullptr)
        return groups;
    for (int id : wave->getSpawnGroupIdList())
    {
        if (Table_bornMonsterWaveInfo* group = Table_Manager::sharedDirector()->getTable_bornMonsterWaveInfo(id))
            groups.push_back(group);
    }
    return groups;
}

void MonsterWaveCreater::trackTimer(unsigned long long timerId, BronMonsterParam* param)
{
    // The param is null for a group's start timer and owned here for a repeating birth timer.
    m_groupTimers[timerId] = param;
}

void MonsterWaveCreater::releaseGroupTimer(unsigned long long timerId)
{
    auto it = m_groupTimers.find(timerId);
    if (it == m_groupTimers.end())
        return;
    // Unknown ids return above; otherwise the param is freed before the timer is removed.
    delete it->second;
    m_groupTimers.erase(it);
    INS_Timer::removeTimerByID(timerId);
}

void MonsterWaveCreater::bornWaveMonster(Table_tollgateWaveInfo* wave)
{
    if (wave == nullptr || m_disposed)
        return;
    for (Table_bornMonsterWaveInfo* group : getBornMonsterWaveInfoList(wave))
    {
        INS_Timer* timer = INS_Timer::createBattleTimer(group->startDelay, 1);
        // The param is the table row itself, tracked with a null param so dispose never deletes a
        // table row.
        timer->setParam(group);
        timer->setOnTimerCompleteHandle(this, timer_selector(MonsterWaveCreater::onWaveTimerComplete));
        trackTimer(timer->getTimerID(), nullptr);
        timer->start();
    }
}

void MonsterWaveCreater::onWaveTimerComplete(unsigned long long timerId)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerId);
    if (timer == nullptr)
        return;
    // The row is read before releaseGroupTimer removes the timer that holds it.
    Table_bornMonsterWaveInfo* group = static_cast<Table_bornMonsterWaveInfo*>(timer->getParam());
    releaseGroupTimer(timerId);
    bornMonster(group);
}

std::vector<Table_monsterInfo*> MonsterWaveCreater::getBronWaveMonsterInfoList(Table_bornMonsterWaveInfo* group) const
{
    std::vector<Table_monsterInfo*> monsters;
    if (group == nullptr)
        return monsters;
    for (int entry : group->getMonsterIdList())
    {
        const int id = monsterIdOf(m_monsterBase, entry);
        Table_monsterInfo* monster = Table_Manager::sharedDirector()->getTable_monsterInfo(id);
        if (monster == nullptr)
        {
            // Skipped monsters match computMonsterCount, which counts only monsters with a row.
            CCLog("[MonsterWaveCreater.getBronWaveMonsterInfoList]has not monster table.tableID=%d", id);
            continue;
        }
        monsters.push_back(monster);
    }
    return monsters;
}

void MonsterWaveCreater::bornMonster(Table_bornMonsterWaveInfo* group)
{
    if (group == nullptr || m_disposed)
        return;
    BronMonsterParam* param = new BronMonsterParam();
    param->monsters = getBronWaveMonsterInfoList(group);
    param->bornInfo = group;
    // A group of 4 births one monster now and 3 more on the repeating timer's ticks, one every
    // spawnInterval.
    const size_t count = param->monsters.size();
    if (count >= 1)
        onBornMonster(param);
    // The first birth may have ended the waves (the owner disposed of us).
    if (count < 2 || m_disposed)
    {
        // With 0 or 1 monster, or after disposal, the param is not needed past this point and is
        // freed at once.
        delete param;
        return;
    }
    INS_Timer* timer = INS_Timer::createBattleTimer(group->spawnInterval, static_cast<int>(count) - 1);
    timer->setParam(param);
    timer->setOnTimerHandle(this, timer_selector(MonsterWaveCreater::onBornMonsterTimer));
    timer->setOnTimerCompleteHandle(this, timer_selector(MonsterWaveCreater::onBornMonsterTimerComplete));
    trackTimer(timer->getTimerID(), param);
    timer->start();
}

void MonsterWaveCreater::onBornMonsterTimer(unsigned long long timerId)
{
    INS_Timer* timer = INS_Timer::getTimerByID(timerId);
    if (timer == nullptr || timer->getParam() == nullptr)
        return;
    // Each tick births the monster at the param's bornIndex.
    onBornMonster(static_cast<BronMonsterParam*>(timer->getParam()));
}

void MonsterWaveCreater::onBornMonsterTimerComplete(unsigned long long timerId)
{
    // Frees the param and the timer once the repeating timer has finished.
    releaseGroupTimer(timerId);
}

void MonsterWaveCreater::onBornMonster(BronMonsterParam* param)
{
    // The bornIndex bound stops extra ticks from reading past the list.
    if (m_disposed || param == nullptr || param->bornIndex >= static_cast<int>(param->monsters.size()))
        return;
    Table_monsterInfo* monster = param->monsters[static_cast<size_t>(param->bornIndex)];
    param->bornIndex += 1;
    if (m_handlerTarget != nullptr && m_onBornMonster != nullptr)
        (m_handlerTarget->*m_onBornMonster)(param->bornInfo, monster);
    // The handler may have disposed of this object, so nothing more is counted.
    if (m_disposed)
        return;
    m_bornCount += 1;
    // Reaching the total from startBornMonster ends the births; onBornMonsterEnd reports it only
    // once.
    if (m_bornCount >= m_monsterCount)
        onBornMonsterEnd();
}

void MonsterWaveCreater::onNextWave(int wave, Table_tollgateWaveInfo* row)
{
    if (m_handlerTarget != nullptr && m_onNextWave != nullptr)
        (m_handlerTarget->*m_onNextWave)(row, wave, m_waveNum);
}

void MonsterWaveCreater::onBornMonsterEnd()
{
    // m_ended makes the end handler fire at most once, even though both startBornMonster and
    // onBornMonster can call here.
    if (m_ended)
        return;
    m_ended = true;
    if (m_handlerTarget != nullptr && m_onBornEnd != nullptr)
        (m_handlerTarget->*m_onBornEnd)();
}
