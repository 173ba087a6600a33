#ifndef KAV_BGMMANAGER_H
#define KAV_BGMMANAGER_H

#include <functional>
#include <string>

#include "CCNode.h"
#include "Singleton.h"

// Music and sound effects by row of the sound table ("sound/" + the row's file name), on
// the engine's audio. Its node runs as if on a scene, so its own schedules tick although
// it is in none. Created on first use and never deleted.
class BGMManager : public Dod::Singleton<BGMManager>, public cocos2d::CCNode {
public:
    BGMManager();
    ~BGMManager() override;

    // Preloads the sounds of rows 14, 12, 4 and 19 as effects (rows without a record skipped).
    void preLoadMusic();
    // Plays a row as looping music and remembers it; with sound off only the row is kept.
    void playBackgroundMusicInScence(int row);
    // One step of the timed sequence: plays memberSoundId (when sound is on), then counts
    // down: after the last count the sequence plays row 14 once more, then stops.
    void playEffectMusicByMemberSoundID(float dt = 0);
    // A skill's voice line (at most one per 5 seconds) and its attack sound. The attack
    // sound's effect id; 0 with sound off; -100 for a missing skill or attack sound row.
    int playSkillAttackEffectMusic(int skillId);
    // Ends the voice-line guard.
    void setDubPlayDone(float dt = 0);

    // The timed sequence the battle starts: `count` plays of `row`, one per `interval`.
    void startMemberSound(int row, int count, float interval);

    int getMusicRow() const { return musicRow; }
    int getMemberSoundId() const { return memberSoundId; }
    int getMemberSoundCount() const { return memberSoundCount; }
    bool getIsDubPlaying() const { return isDubPlaying; }

    // "sound/" + the file of a row of the sound table; empty when the row has no record.
    static std::string soundPath(int row);
    // Plays a row's sound once as an effect when sound is on and the row has a record; the
    // effect id, 0 when nothing was started.
    static unsigned int playSoundOnce(int row);
    // Told of every sound playSoundOnce starts (tests and tools watch the popups' sounds).
    typedef std::function<void(const std::string& path)> EffectListener;
    static void setEffectListener(EffectListener listener);
    // Plays one sound file once as an effect: the engine's effect id, 0 when nothing
    // started. The skill sounds go through here.
    static unsigned int playEffectFile(const std::string& path);
    // Stands in for the engine's effect player (tests give a fake one; empty: the engine).
    typedef std::function<unsigned int(const std::string& path)> EffectPlayer;
    static void setEffectPlayer(EffectPlayer player);

    // A hero's voice (the hero picker and the hero detail screens): stops the voice started
    // last, then plays once "sound/" + the file of the sound row the hero's table row names,
    // and keeps the effect id: 0 with sound off, -100 when the sound row is missing. A hero
    // without a table row changes nothing. Returns the id kept.
    int playHeroVoice(int heroBaseId);
    int getLastHeroVoiceId() const { return lastHeroVoiceId; }

private:
    int lastHeroVoiceId = 0;
    int memberSoundId = 0;
    int memberSoundCount = 0;
    bool isDubPlaying = false;
    int musicRow = 2;
};

#endif
