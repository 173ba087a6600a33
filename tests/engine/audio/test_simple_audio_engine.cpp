// Audio on SDL's dummy driver: calls must work and never fail, whatever the device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SimpleAudioEngine.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

std::string fixture(const char* name)
{
    return std::string(KAV_TEST_FIXTURES) + "/ext/" + name;
}

class AudioTest : public ::testing::Test {
protected:
    // SDL reads SDL_AUDIODRIVER when the engine opens audio, so setting it before each test makes
    // the next sharedEngine() open the dummy driver; the overwrite flag 1 replaces whatever a
    // previous test left in the variable.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Ending the engine after every test means the next sharedEngine() builds a new one, so no
    // channels, loaded effects or music carry over between tests.
    void TearDown() override { SimpleAudioEngine::end(); }
};

// Both plays loop (second argument true), so they keep playing through every check until they are
// stopped explicitly.
TEST_F(AudioTest, EffectsGetDistinctIdsAndStopIndividually)
{
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    // The rest of the test needs an open device, so a failure here stops the test instead of
    // producing a cascade of failed expectations.
    ASSERT_TRUE(a->isAudioOpen());
    std::string beep = fixture("beep.wav");
    a->preloadEffect(beep.c_str());
    unsigned int first = a->playEffect(beep.c_str(), true);
    unsigned int second = a->playEffect(beep.c_str(), true);
    // An id of 0 is the value returned when no channel started, so a real play must give a
    // non-zero id, and two live plays must get different ids.
    EXPECT_NE(0u, first);
    EXPECT_NE(0u, second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(a->isEffectPlaying(first));
    EXPECT_TRUE(a->isEffectPlaying(second));

    a->stopEffect(first);
    EXPECT_FALSE(a->isEffectPlaying(first));
    EXPECT_TRUE(a->isEffectPlaying(second));
    // A stale id stops nothing.
    a->stopEffect(first);
    EXPECT_TRUE(a->isEffectPlaying(second));

    a->stopAllEffects();
    EXPECT_FALSE(a->isEffectPlaying(second));
}

TEST_F(AudioTest, EffectThatCannotStartReturnsZero)
{
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    // A missing file, unreadable content, a null path and an empty path each yield 0 rather than
    // an error.
    EXPECT_EQ(0u, a->playEffect(fixture("missing.wav").c_str()));
    EXPECT_EQ(0u, a->playEffect(fixture("broken.wav").c_str()));
    EXPECT_EQ(0u, a->playEffect(nullptr));
    EXPECT_EQ(0u, a->playEffect(""));
    // Stopping id 0 and unloading an effect that was never loaded must both do nothing and must
    // not fail.
    a->stopEffect(0);
    a->unloadEffect(fixture("missing.wav").c_str());
}

TEST_F(AudioTest, UnloadStopsChannelsPlayingThatEffect)
{
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    std::string beep = fixture("beep.wav");
    unsigned int id = a->playEffect(beep.c_str(), true);
    ASSERT_NE(0u, id);
    // Unloading stops any channel still playing that effect's data; the play afterwards must load
    // the file again and still return a real id.
    a->unloadEffect(beep.c_str());
    EXPECT_FALSE(a->isEffectPlaying(id));
    EXPECT_NE(0u, a->playEffect(beep.c_str()));
}

TEST_F(AudioTest, BackgroundMusicStopKeepsDataPauseResume)
{
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    std::string beep = fixture("beep.wav");
    // A fresh engine has no music loaded, so nothing is waiting to play.
    EXPECT_FALSE(a->willPlayBackgroundMusic());
    a->playBackgroundMusic(beep.c_str(), true);
    EXPECT_TRUE(a->isBackgroundMusicPlaying());
    a->pauseBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    a->resumeBackgroundMusic();
    EXPECT_TRUE(a->isBackgroundMusicPlaying());

    a->stopBackgroundMusic();
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
    EXPECT_TRUE(a->willPlayBackgroundMusic()) << "stop keeps the loaded music";
    // Passing true also releases the loaded music, so willPlayBackgroundMusic turns false.
    a->stopBackgroundMusic(true);
    EXPECT_FALSE(a->willPlayBackgroundMusic());

    // A music file that cannot be loaded leaves nothing playing and raises no error.
    a->playBackgroundMusic(fixture("missing.ogg").c_str(), true);
    EXPECT_FALSE(a->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClamped)
{
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    // Volumes are clamped to the range 0 to 1: 1.5 reads back as 1, -2 as 0, and 0.25 inside the
    // range is kept unchanged.
    a->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(1.0f, a->getBackgroundMusicVolume());
    a->setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(0.0f, a->getEffectsVolume());
    a->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(0.25f, a->getEffectsVolume());
}

TEST_F(AudioTest, EndThenNextUseRecreatesTheEngine)
{
    std::string beep = fixture("beep.wav");
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    a->playBackgroundMusic(beep.c_str(), true);
    unsigned int id = a->playEffect(beep.c_str(), true);
    ASSERT_NE(0u, id);
    // End is called while music and a looping effect are still running; a second end on an
    // already-ended engine must be a no-op.
    SimpleAudioEngine::end();
    SimpleAudioEngine::end(); // twice is harmless

    SimpleAudioEngine* b = SimpleAudioEngine::sharedEngine();
    ASSERT_TRUE(b->isAudioOpen());
    EXPECT_FALSE(b->willPlayBackgroundMusic());
    // The new engine has no record of the old channel, so the old id reports as not playing.
    EXPECT_FALSE(b->isEffectPlaying(id));
    EXPECT_NE(0u, b->playEffect(beep.c_str()));
}

TEST_F(AudioTest, UnknownDriverFallsBackToDummy)
{
    // With a driver name SDL does not know, the engine still has to open audio and play, using the
    // dummy driver instead.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SimpleAudioEngine* a = SimpleAudioEngine::sharedEngine();
    EXPECT_TRUE(a->isAudioOpen());
    EXPECT_NE(0u, a->playEffect(fixture("beep.wav").c_str()));
    SimpleAudioEngine::end();
    // The test ends the engine itself and puts the variable back, so TearDown's end becomes a
    // harmless repeat.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
