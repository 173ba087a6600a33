/*
 * Plays background music and sound effects whose files come from the sound table, checking
 * isSoundOn before it plays. Effects go through a replaceable player function, and an optional
 * listener is given the path before each one-shot effect or hero voice. State carries over between
 * calls: the last hero voice id, the current music row, a repeating member-sound countdown driven
 * by the scheduler, and a dub flag that blocks new skill dubs for five seconds.
 */
#include "BGMManager.h"

#include <cstdio>

#include "CCLog.h"
#include "GlobalFunc.h"
#include "SimpleAudioEngine.h"
#include "Table_Manager.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

BGMManager::BGMManager()
{
    init();
    // Entered as if placed in a scene, so its schedules are not paused.
    onEnter();
    preLoadMusic();
}

BGMManager::~BGMManager()
{
    onExit();
}

std::string BGMManager::soundPath(int row)
{
    Table_sound* sound = Table_Manager::sharedDirector()->getTable_sound(row);
    // A missing row gives an empty path, which every caller treats as nothing to play.
    if (!sound) return std::string();
    return "sound/" + sound->fileName;
}

namespace {
// Function-local statics, so the hooks exist on first use whatever the static initialisation
// order.
BGMManager::EffectListener& effectListener()
{
    static BGMManager::EffectListener s_listener;
    return s_listener;
}

BGMManager::EffectPlayer& effectPlayer()
{
    static BGMManager::EffectPlayer s_player;
    return s_player;
}
} // namespace

unsigned int BGMManager::playEffectFile(const std::string& path)
{
    // A set player replaces the audio engine entirely; otherwise the effect plays once without
    // looping.
    if (effectPlayer()) return effectPlayer()(path);
    return SimpleAudioEngine::sharedEngine()->playEffect(path.c_str(), false);
}

void BGMManager::setEffectPlayer(EffectPlayer player)
{
    effectPlayer() = std::move(player);
}

unsigned int BGMManager::playSoundOnce(int row)
{
    if (!isSoundOn()) return 0;
    std::string path = soundPath(row);
    if (path.empty()) return 0;
    if (effectListener()) effectListener()(path);
    return playEffectFile(path);
}

void BGMManager::setEffectListener(EffectListener listener)
{
    effectListener() = std::move(listener);
}

int BGMManager::playHeroVoice(int heroBaseId)
{
    Table_Manager* tables = Table_Manager::sharedDirector();
    Table_heroInfo* hero = tables->getTable_heroInfo(heroBaseId);
    // An unknown hero leaves the previous voice playing and returns its id.
    if (!hero) return lastHeroVoiceId;
    // The previous voice is stopped before the sound check, so a call made with sound off still
    // silences it.
    if (lastHeroVoiceId > 0) SimpleAudioEngine::sharedEngine()->stopEffect(static_cast<unsigned int>(lastHeroVoiceId));
    if (!isSoundOn()) {
        lastHeroVoiceId = 0;
        return lastHeroVoiceId;
    }
    Table_sound* sound = tables->getTable_sound(hero->voiceSoundId);
    if (!sound) {
        // -100 marks a hero whose voice row is missing from the sound table.
        lastHeroVoiceId = -100;
        return lastHeroVoiceId;
    }
    // The audio engine takes at most 63 characters of a voice's path.
    char path[64];
    std::snprintf(path, sizeof path, "%s/%s", "sound", sound->fileName.c_str());
    if (effectListener()) effectListener()(path);
    // The id is kept so that the next call can stop this voice.
    lastHeroVoiceId = static_cast<int>(playEffectFile(path));
    return lastHeroVoiceId;
}

void BGMManager::preLoadMusic()
{
    // Preloads the effects of these sound rows; a row without a table entry is skipped.
    static const int kRows[] = {14, 12, 4, 19};
    for (int row : kRows) {
        std::string path = soundPath(row);
        if (!path.empty()) SimpleAudioEngine::sharedEngine()->preloadEffect(path.c_str());
    }
}

void BGMManager::playBackgroundMusicInScence(int row)
{
    std::string path = soundPath(row);
    if (path.empty()) return;
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->stopBackgroundMusic();
    musicRow = row;
    // Music starts before the sound check; with sound off it is stopped at once and the engine is
    // shut down with SimpleAudioEngine::end.
    audio->playBackgroundMusic(path.c_str(), true);
    if (!isSoundOn()) {
        audio->stopAllEffects();
        audio->stopBackgroundMusic();
        SimpleAudioEngine::end();
    }
}

void BGMManager::startMemberSound(int row, int count, float interval)
{
    memberSoundId = row;
    memberSoundCount = count;
    schedule(schedule_selector(BGMManager::playEffectMusicByMemberSoundID), interval);
}

void BGMManager::playEffectMusicByMemberSoundID(float)
{
    if (isSoundOn()) {
        std::string path = soundPath(memberSoundId);
        if (!path.empty()) SimpleAudioEngine::sharedEngine()->playEffect(path.c_str());
    }
    // Countdown for count 2: the first tick plays the row and leaves 1, the second plays it and
    // switches to row 14, and the third plays row 14 and unschedules.
    if (memberSoundCount == 1) {
        memberSoundId = 14;
    } else if (memberSoundCount == 0) {
        memberSoundId = -1;
        unschedule(schedule_selector(BGMManager::playEffectMusicByMemberSoundID));
    }
    --memberSoundCount;
}

int BGMManager::playSkillAttackEffectMusic(int skillId)
{
    if (!isSoundOn()) return 0;
    Table_skillData* skill = Table_Manager::sharedDirector()->getTable_skillData(skillId);
    if (!skill) return -100;
    // A new dub starts only when no five-second dub window is open.
    if (!isDubPlaying) {
        std::string dub = soundPath(skill->dubSoundId);
        // An empty dub path or a non-zero play id opens the window; a play that returns 0 leaves
        // the flag clear, so the next skill can try again.
        if (dub.empty() || playEffectFile(dub) != 0) {
            isDubPlaying = true;
            // Any pending reset is cancelled before the new five-second one is set.
            unschedule(schedule_selector(BGMManager::setDubPlayDone));
            scheduleOnce(schedule_selector(BGMManager::setDubPlayDone), 5.0f);
        }
    }
    std::string attack = soundPath(skill->effectSoundId);
    // -100 marks a skill without an attack sound; with sound off, 0 is returned before the table
    // lookup.
    if (attack.empty()) return -100;
    return (int)playEffectFile(attack);
}

void BGMManager::setDubPlayDone(float)
{
    unschedule(schedule_selector(BGMManager::setDubPlayDone));
    // Clearing the flag lets the next skill attack play its dub.
    isDubPlaying = false;
}
