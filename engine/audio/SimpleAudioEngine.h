// Background music and sound effects on SDL2_mixer.
// Falls back to SDL's dummy audio driver when no device can be opened, and to
// a silent no-op mode when even that fails: no call ever fails hard.
#ifndef KAV_SIMPLE_AUDIO_ENGINE_H
#define KAV_SIMPLE_AUDIO_ENGINE_H

namespace CocosDenshion {

class SimpleAudioEngine {
public:
    // Created on first use; end() destroys it and the next call recreates it.
    static SimpleAudioEngine* sharedEngine();
    static void end();

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    // Stops the music; the loaded data is kept unless releaseData is true.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume();
    void setEffectsVolume(float volume);
    // Returns the effect id, or 0 when the effect could not be started.
    unsigned int playEffect(const char* path, bool loop = false,
                            float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    // True when a real or dummy device is open; false in silent mode.
    bool isAudioOpen() const;
    // True while the effect with this id is still sounding.
    bool isEffectPlaying(unsigned int soundId);

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    struct Impl;
    Impl* m_impl;
};

} // namespace CocosDenshion

#endif
