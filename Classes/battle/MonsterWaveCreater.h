#ifndef __MONSTER_WAVE_CREATER_H__
#define __MONSTER_WAVE_CREATER_H__

#include "cocos2d.h"

#include <map>
#include <vector>

class Table_bornMonsterWaveInfo;
class Table_monsterInfo;
class Table_tollgateWaveInfo;

typedef void (cocos2d::CCObject::*SEL_BornMonsterHandler)(Table_bornMonsterWaveInfo* group, Table_monsterInfo* monster);
typedef void (cocos2d::CCObject::*SEL_NextWaveHandler)(Table_tollgateWaveInfo* wave, int waveIndex, int waveNum);
typedef void (cocos2d::CCObject::*SEL_BornMonsterEndHandler)();
#define born_monster_selector(_SEL) (SEL_BornMonsterHandler)(&_SEL)
#define next_wave_selector(_SEL) (SEL_NextWaveHandler)(&_SEL)
#define born_monster_end_selector(_SEL) (SEL_BornMonsterEndHandler)(&_SEL)

// One spawn group being born, owned by the group's spawn timer.
struct BronMonsterParam
{
    std::vector<Table_monsterInfo*> monsters;  // column-5 order, missing rows left out
    Table_bornMonsterWaveInfo* bornInfo = nullptr;
    int bornIndex = 0;
};

// Releases a stage's waves and the monsters of their spawn groups on battle
// timers, telling its target of every birth, every wave and the last birth.
class MonsterWaveCreater : public cocos2d::CCObject
{
public:
    MonsterWaveCreater();
    virtual ~MonsterWaveCreater();

    // Returns the number of the next wave to release.
    int startBornMonster(int fubenID, int startWave, int monsterBase);
    void createWaveInfoMap();
    void computMonsterCount();
    void firstWave();
    int getWaveNum() const { return m_waveNum; }

    void setOnBornMonsterHandler(cocos2d::CCObject* target, SEL_BornMonsterHandler handler);
    void setOnNextWaveHandler(cocos2d::CCObject* target, SEL_NextWaveHandler handler);
    void setOnBornMonsterEndHandler(cocos2d::CCObject* target, SEL_BornMonsterEndHandler handler);
    void setAutoNextWave(bool autoNext) { m_autoNextWave = autoNext; }

    void startWaveTimer(int delay);
    void nextWave();
    void doNextWave();
    void focusNextWave();
    void focusNextWaveImmediately();
    void onStartWaveTimerComplete(unsigned long long timerId);
    void bornWaveMonster(Table_tollgateWaveInfo* wave);
    std::vector<Table_bornMonsterWaveInfo*> getBornMonsterWaveInfoList(Table_tollgateWaveInfo* wave) const;
    void onWaveTimerComplete(unsigned long long timerId);
    void bornMonster(Table_bornMonsterWaveInfo* group);
    std::vector<Table_monsterInfo*> getBronWaveMonsterInfoList(Table_bornMonsterWaveInfo* group) const;
    void onBornMonster(BronMonsterParam* param);
    void onBornMonsterTimer(unsigned long long timerId);
    void onBornMonsterTimerComplete(unsigned long long timerId);
    void onNextWave(int wave, Table_tollgateWaveInfo* row);
    void onBornMonsterEnd();

    // Stops everything: every timer it started is removed and the spawn
    // records are freed; no handler is called any more. The owner then lets
    // it go (autorelease), so that a creator is never freed under one of its
    // own timer callbacks.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // The monster id of entry n of a group: n itself with base 0, else
    // base + 100 x n; 0 when it leaves the 32-bit range.
    static int monsterIdOf(int monsterBase, int entry);

    int getMonsterCount() const { return m_monsterCount; }
    int getBornCount() const { return m_bornCount; }
    int getCurWaveIndex() const { return m_curWaveIndex; }
    unsigned long long getWaveTimerID() const { return m_waveTimerId; }
    const std::map<int, Table_tollgateWaveInfo*>& getWaveInfoMap() const { return m_waveInfoMap; }

private:
    void releaseGroupTimer(unsigned long long timerId);
    void trackTimer(unsigned long long timerId, BronMonsterParam* param);

    std::map<int, Table_tollgateWaveInfo*> m_waveInfoMap;
    cocos2d::CCObject* m_handlerTarget;
    unsigned long long m_waveTimerId;
    int m_monsterCount;
    int m_bornCount;
    int m_fubenID;
    int m_monsterBase;
    int m_waveNum;
    int m_curWaveIndex;
    bool m_autoNextWave;
    SEL_BornMonsterHandler m_onBornMonster;
    SEL_NextWaveHandler m_onNextWave;
    SEL_BornMonsterEndHandler m_onBornEnd;
    bool m_disposed;
    bool m_ended;
    // Group and spawn timers still running, with the spawn record each owns.
    std::map<unsigned long long, BronMonsterParam*> m_groupTimers;
};

#endif
