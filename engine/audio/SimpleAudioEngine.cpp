/*
 * Plays background music and sound effects through SDL_mixer behind one lazily created instance
 * whose Impl owns the device state, the loaded music and a cache of effect chunks keyed by full
 * path. startUp tries the default driver, then SDL's dummy driver, and leaves open false when both
 * fail; calls that touch the mixer check open or find no channel, so silent mode does nothing.
 * Effects get increasing ids recorded per mixer channel, and id-based calls act only while the
 * channel still holds that id. shutDown halts playback before freeing anything.
 */
#include "SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "CCLog.h"
#include "CCFileUtils.h"

namespace CocosDenshion {

namespace {

// Mixer channels requested for effects; channelIds is sized to the count SDL_mixer reports back.
const int kEffectChannels = 32;

SimpleAudioEngine* s_engine = nullptr;

// Clamps to 0..1 and rounds onto the mixer's 0..MIX_MAX_VOLUME scale: with the usual maximum of
// 128, 0.5 becomes 64.5 and truncates to 64.
int toMixVolume(float v)
{
    if (v < 0.0f) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

std::string resolvePath(const char* path)
{
    // Null and empty names yield an empty string, which the callers treat as nothing to do.
    if (!path || !*path) return std::string();
    return cocos2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

} // namespace

struct SimpleAudioEngine::Impl {
    bool sdlAudioInit = false;
    bool open = false;
    Mix_Music* music = nullptr;
    std::string musicPath;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks;
    // Id of the effect last started on each channel; a channel that moved on to
    // another effect no longer answers to the old id.
    std::vector<unsigned int> channelIds;
    unsigned int nextId = 1;

    bool tryOpen()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        sdlAudioInit = true;
        // When the mixer cannot open, the subsystem init just made is undone, so init and quit
        // stay paired for the retry.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudioInit = false;
            return false;
        }
        return true;
    }

    void startUp()
    {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        open = tryOpen();
        if (!open) {
            cocos2d::CCLog("[SimpleAudioEngine] no audio device (%s), using the dummy driver", SDL_GetError());
            // Override priority makes SDL take the dummy driver even if the environment names
            // another; the hint is reset right after so it does not affect later audio
            // initialisation.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open = tryOpen();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        // In silent mode channelIds stays empty, so channelOf finds nothing and the id-based calls
        // do nothing.
        if (!open) {
            cocos2d::CCLog("[SimpleAudioEngine] audio unavailable (%s), staying silent", SDL_GetError());
            return;
        }
        // channelIds follows the count the mixer reports; a negative result leaves it empty.
        int n = Mix_AllocateChannels(kEffectChannels);
        channelIds.assign(n > 0 ? n : 0, 0);
    }

    void shutDown()
    {
        if (open) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        for (auto& kv : chunks) Mix_FreeChunk(kv.second);
        chunks.clear();
        if (open) Mix_CloseAudio();
        open = false;
        Mix_Quit();
        if (sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInit = false;
    }

    Mix_Chunk* chunkFor(const std::string& full)
    {
        // Chunks are cached by full path; a failed load is not cached, so each later call retries
        // and logs again.
        auto it = chunks.find(full);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(full.c_str());
        if (!c) {
            cocos2d::CCLog("[SimpleAudioEngine::preloadEffect] cannot load %s: %s", full.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks[full] = c;
        return c;
    }

    bool loadMusic(const std::string& full)
    {
        // The same file already loaded is reused without reloading.
        if (music && musicPath == full) return true;
        // The old music may be playing, so it is halted before being freed.
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
        music = Mix_LoadMUS(full.c_str());
        if (!music) {
            cocos2d::CCLog("[SimpleAudioEngine::playBackgroundMusic] cannot load %s: %s", full.c_str(), Mix_GetError());
            return false;
        }
        musicPath = full;
        return true;
    }

    // The channel that plays this id, or -1.
    int channelOf(unsigned int id) const
    {
        // Id 0 is never issued, so it always means no channel; the scan is linear over the granted
        // channels.
        if (id == 0) return -1;
        for (size_t i = 0; i < channelIds.size(); ++i)
            if (channelIds[i] == id) return static_cast<int>(i);
        return -1;
    }
};

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_engine) s_engine = new SimpleAudioEngine();
    return s_engine;
}

void SimpleAudioEngine::end()
{
    delete s_engine;
    s_engine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() : m_impl(new Impl())
{
    m_impl->startUp();
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    m_impl->shutDown();
    delete m_impl;
}

bool SimpleAudioEngine::isAudioOpen() const { return m_impl->open; }

void SimpleAudioEngine::preloadBackgroundMusic(const char* path)
{
    if (!m_impl->open) return;
    std::string full = resolvePath(path);
    if (full.empty()) return;
    m_impl->loadMusic(full);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop)
{
    if (!m_impl->open) return;
    std::string full = resolvePath(path);
    if (full.empty() || !m_impl->loadMusic(full)) return;
    Mix_VolumeMusic(toMixVolume(m_impl->musicVolume));
    // For Mix_PlayMusic, -1 loops forever and 1 plays the track once.
    if (Mix_PlayMusic(m_impl->music, loop ? -1 : 1) != 0)
        cocos2d::CCLog("[SimpleAudioEngine::playBackgroundMusic] %s", Mix_GetError());
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (!m_impl->open) return;
    Mix_HaltMusic();
    // Without releaseData the track stays loaded, so willPlayBackgroundMusic keeps reporting true
    // and replaying the same path skips loading.
    if (releaseData && m_impl->music) {
        Mix_FreeMusic(m_impl->music);
        m_impl->music = nullptr;
        m_impl->musicPath.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    if (m_impl->open) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    if (m_impl->open) Mix_ResumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    if (m_impl->open && m_impl->music) Mix_RewindMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return m_impl->open && m_impl->music != nullptr;
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return m_impl->open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float SimpleAudioEngine::getBackgroundMusicVolume() { return m_impl->musicVolume; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_impl->musicVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (m_impl->open) Mix_VolumeMusic(toMixVolume(m_impl->musicVolume));
}

float SimpleAudioEngine::getEffectsVolume() { return m_impl->effectsVolume; }

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    m_impl->effectsVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Channel -1 sets every channel at once, replacing the gain-scaled volume playEffect gave to
    // effects already sounding.
    if (m_impl->open) Mix_Volume(-1, toMixVolume(m_impl->effectsVolume));
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain)
{
    (void)pitch; // the mixer has no per-channel pitch
    if (!m_impl->open) return 0;
    std::string full = resolvePath(path);
    if (full.empty()) {
        cocos2d::CCLog("[SimpleAudioEngine::playEffect] no file %s", path ? path : "(null)");
        return 0;
    }
    Mix_Chunk* chunk = m_impl->chunkFor(full);
    if (!chunk) return 0;
    // -1 lets the mixer pick a free channel; loops -1 repeats forever and 0 plays once; a negative
    // result means nothing started.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A channel index beyond channelIds has no slot for an id, so that effect is halted and 0
    // returned.
    if (ch < 0 || ch >= static_cast<int>(m_impl->channelIds.size())) {
        if (ch >= 0) Mix_HaltChannel(ch);
        return 0;
    }
    // Gain scales the effects volume and is clamped with it: effects volume 0.8 and gain 0.5 give
    // 0.4, which maps to 51 of 128.
    Mix_Volume(ch, toMixVolume(m_impl->effectsVolume * gain));
    if (pan < -1.0f) pan = -1.0f;
    if (pan > 1.0f) pan = 1.0f;
    // Panning only attenuates the opposite side: pan 0.5 gives left 127 and right 255, pan -0.25
    // gives left 255 and right 191.
    Uint8 left = static_cast<Uint8>(pan > 0.0f ? 255 * (1.0f - pan) : 255);
    Uint8 right = static_cast<Uint8>(pan < 0.0f ? 255 * (1.0f + pan) : 255);
    Mix_SetPanning(ch, left, right);
    unsigned int id = m_impl->nextId++;
    // Wrapping past the largest unsigned value skips 0, which stays reserved for failure.
    if (m_impl->nextId == 0) m_impl->nextId = 1;
    // Overwrites the channel's previous id, so that id no longer reaches this channel.
    m_impl->channelIds[ch] = id;
    return id;
}

bool SimpleAudioEngine::isEffectPlaying(unsigned int soundId)
{
    int ch = m_impl->channelOf(soundId);
    // A finished effect keeps its id in channelIds, so Mix_Playing decides whether it still
    // sounds.
    return ch >= 0 && Mix_Playing(ch);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    int ch = m_impl->channelOf(soundId);
    if (ch >= 0) Mix_Pause(ch);
}

void SimpleAudioEngine::pauseAllEffects()
{
    if (m_impl->open) Mix_Pause(-1);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    int ch = m_impl->channelOf(soundId);
    if (ch >= 0) Mix_Resume(ch);
}

void SimpleAudioEngine::resumeAllEffects()
{
    if (m_impl->open) Mix_Resume(-1);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    int ch = m_impl->channelOf(soundId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_impl->channelIds[ch] = 0;
}

void SimpleAudioEngine::stopAllEffects()
{
    if (!m_impl->open) return;
    Mix_HaltChannel(-1);
    for (auto& id : m_impl->channelIds) id = 0;
}

void SimpleAudioEngine::preloadEffect(const char* path)
{
    if (!m_impl->open) return;
    std::string full = resolvePath(path);
    if (full.empty()) {
        cocos2d::CCLog("[SimpleAudioEngine::preloadEffect] no file %s", path ? path : "(null)");
        return;
    }
    m_impl->chunkFor(full);
}

void SimpleAudioEngine::unloadEffect(const char* path)
{
    if (!m_impl->open) return;
    std::string full = resolvePath(path);
    auto it = m_impl->chunks.find(full);
    if (it == m_impl->chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (size_t i = 0; i < m_impl->channelIds.size(); ++i) {
        // Mix_GetChunk reports the chunk last played on each channel, so every channel that could
        // still use this chunk is halted and its id cleared.
        if (Mix_GetChunk(static_cast<int>(i)) == it->second) {
            Mix_HaltChannel(static_cast<int>(i));
            m_impl->channelIds[i] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    m_impl->chunks.erase(it);
}

} // namespace CocosDenshion
