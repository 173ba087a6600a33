// Music and sound by sound-table row on the dummy audio driver; time is the scheduler's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "BGMManager.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "CommonDefine.h"
#include "SimpleAudioEngine.h"
#include "Table_Manager.h"
#include "cocos2d.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

class BGMManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Rows 4, 12, 14, 50 and 51 are real sounds; row 60 names a file that is not there.
        Table_Manager::sharedDirector()->parseTXTData(
            "sound.txt", "id\tspare2\tfileName\tspare4\nint\tint\tstring\tstring\nsounds\t\t\t\n"
                         "3\t0\tbeep.wav\tbattle\n4\t0\tbeep.wav\tbutton\n12\t0\tbeep.wav\tcount\n"
                         "14\t0\tbeep.wav\tgo\n50\t0\tbeep.wav\tvoice\n51\t0\tbeep.wav\tattack\n"
                         "60\t0\tmissing.wav\tnone\n");
        Table_Manager::sharedDirector()->parseTXTData(
            "skillData.txt", "id\tname\tspeechImage\teffectSoundId\tdubSoundId\ts6\ts7\ts8\teffects\td\ts11\n"
                             "int\tstring\tstring\tint\tint\tint\tint\tint\tstring\tstring\tstring\nskills\n"
                             "101\ta\t\t51\t50\t0\t0\t0\t\t\t\n"
                             "102\tb\t\t51\t50\t0\t0\t0\t\t\t\n"
                             "103\tc\t\t99\t50\t0\t0\t0\t\t\t\n");
    }
    void SetUp() override
    {
        char tmpl[] = "/tmp/kav_bgm_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        std::string cmd = "mkdir -p '" + dir + "/sound' && cp '" + KAV_TEST_FIXTURES + "/ext/beep.wav' '" + dir +
                          "/sound/beep.wav'";
        ASSERT_EQ(0, system(cmd.c_str()));
        CCFileUtils::sharedFileUtils()->setSearchPaths({dir});
        CCFileUtils::sharedFileUtils()->setWritablePath(dir + "/");
        CCUserDefault::purgeSharedUserDefault();
        bgm = BGMManager::instance();
    }
    void TearDown() override
    {
        BGMManager::destroyInstance();
        SimpleAudioEngine::end();
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(0, system(cmd.c_str()));
    }
    static void advance(float seconds, float step = 0.1f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += step) CCDirector::sharedDirector()->getScheduler()->update(step);
    }
    std::string dir;
    BGMManager* bgm = nullptr;
};

TEST_F(BGMManagerTest, MusicByRowAndSilenceWhenSoundIsOff)
{
    EXPECT_EQ(2, bgm->getMusicRow());
    EXPECT_EQ("sound/beep.wav", BGMManager::soundPath(3));
    EXPECT_EQ("", BGMManager::soundPath(777));

    bgm->playBackgroundMusicInScence(777); // no record: nothing changes
    EXPECT_EQ(2, bgm->getMusicRow());

    bgm->playBackgroundMusicInScence(3);
    EXPECT_EQ(3, bgm->getMusicRow());
    EXPECT_TRUE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());

    CCUserDefault::sharedUserDefault()->setBoolForKey(SOUND_ON_OFF_KEY, false);
    bgm->playBackgroundMusicInScence(4);
    EXPECT_EQ(4, bgm->getMusicRow());
    EXPECT_FALSE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    EXPECT_EQ(0, bgm->playSkillAttackEffectMusic(101));

    // Switching sound back on and replaying the remembered row plays it.
    CCUserDefault::sharedUserDefault()->setBoolForKey(SOUND_ON_OFF_KEY, true);
    bgm->playBackgroundMusicInScence(bgm->getMusicRow());
    EXPECT_TRUE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());
}

TEST_F(BGMManagerTest, TimedSequencePlaysItsRowThenRow14ThenStops)
{
    // Step by step: three plays of row 12, then row 14 once, then the end.
    bgm->startMemberSound(12, 3, 1.0f);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        bgm->playEffectMusicByMemberSoundID();
        ids.push_back(bgm->getMemberSoundId());
    }
    EXPECT_EQ((std::vector<int>{12, 12, 14, -1}), ids);

    // On the schedule: it runs out by itself and then stays unscheduled.
    bgm->startMemberSound(12, 3, 1.0f);
    advance(6.0f);
    EXPECT_EQ(-1, bgm->getMemberSoundId());
    const int count = bgm->getMemberSoundCount();
    advance(3.0f);
    EXPECT_EQ(count, bgm->getMemberSoundCount());
}

TEST_F(BGMManagerTest, OneVoiceLinePerFiveSecondsButEveryAttackSound)
{
    EXPECT_EQ(-100, bgm->playSkillAttackEffectMusic(999)); // no such skill
    EXPECT_FALSE(bgm->getIsDubPlaying());

    EXPECT_GT(bgm->playSkillAttackEffectMusic(101), 0);
    EXPECT_TRUE(bgm->getIsDubPlaying());
    advance(3.0f);
    // A second skill within the 5 s: its attack sound plays, the guard is not restarted.
    EXPECT_GT(bgm->playSkillAttackEffectMusic(102), 0);
    advance(1.9f);
    EXPECT_TRUE(bgm->getIsDubPlaying());
    advance(0.3f);
    EXPECT_FALSE(bgm->getIsDubPlaying());

    // A missing attack row reports -100 after its voice line started.
    EXPECT_EQ(-100, bgm->playSkillAttackEffectMusic(103));
    EXPECT_TRUE(bgm->getIsDubPlaying());
}

} // namespace
