// Movies: the decoder on the bundle's sample clip, and the player's life cycle.
#include "platform_test_util.h"

#include "CCApplication.h"
#include "CCEGLView.h"
#include "CCDirector.h"
#include "GlobleSession.h"
#include "MovieDecoder.h"
#include "VideoPlayer.h"

using namespace cocos2d;

namespace {

// The sample clip: 320x180, about 2 s of 24 fps video with sound.
const std::string kClip = KAV_SOURCE_DIR + "/Resources/data/movie/kav_sample.mp4";

TEST(MovieDecoder, DecodesTheSampleClip)
{
    MovieDecoder d;
    ASSERT_TRUE(d.open(kClip));
    EXPECT_EQ(320, d.width());
    EXPECT_EQ(180, d.height());
    EXPECT_NEAR(2.0, d.duration(), 0.2);
    std::vector<uint8_t> rgba;
    double at = 0, last = -1;
    int frames = 0;
    while (d.nextFrame(rgba, at)) {
        // One RGBA picture is 320 × 180 × 4 = 230400 bytes.
        ASSERT_EQ(320u * 180 * 4, rgba.size());
        EXPECT_GT(at, last); // in time order
        last = at;
        ++frames;
    }
    EXPECT_EQ(48, frames); // 2 s at 24 pictures a second
    // Past the end it keeps returning false.
    EXPECT_FALSE(d.nextFrame(rgba, at));

    std::vector<int16_t> samples;
    ASSERT_TRUE(MovieDecoder::decodeAudio(kClip, samples, 10));
    // Interleaved stereo at 44100 Hz, so 2 s is about 176400 samples.
    EXPECT_NEAR(2.0, samples.size() / 2 / 44100.0, 0.1);
    ASSERT_TRUE(MovieDecoder::decodeAudio(kClip, samples, 0.5)); // capped
    // A 0.5 s cap is 44100 stereo samples, plus 8192 of slack for the last decoded block.
    EXPECT_LE(samples.size(), 44100u + 8192);
}

TEST(MovieDecoder, RefusesWhatIsNotAMovie)
{
    MovieDecoder d;
    EXPECT_FALSE(d.open("/no/such/movie.mp4"));
    EXPECT_FALSE(d.open(KAV_SOURCE_DIR + "/Resources/config/dod.xml"));
    // A failed open leaves the decoder closed.
    EXPECT_FALSE(d.isOpen());
    std::vector<int16_t> samples;
    EXPECT_FALSE(MovieDecoder::decodeAudio(KAV_SOURCE_DIR + "/Resources/config/dod.xml", samples, 1));
}

// A minimal application object. Without one, play() shows nothing, as NoApplicationNoMovie checks.
class TestApp : public CCApplication
{
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Records every player handed to onPlayVideoEnd, so tests can count end calls and see which player
// ended.
struct EndRecorder : VideoPlayerDelegate {
    std::vector<CCNode*> ended;
    void onPlayVideoEnd(CCNode* player) override { ended.push_back(player); }
};

class MovieTest : public PlatformTest
{
protected:
    // The search path lets relative "data/movie/..." names resolve. The session reset clears
    // isVideoPlaying, and startAnimation lets each test see the display loop stopped by a movie.
    void SetUp() override
    {
        PlatformTest::SetUp();
        CCFileUtils::sharedFileUtils()->setSearchPaths({KAV_SOURCE_DIR + "/Resources"});
        GlobleSession::instance()->reset();
        CCDirector::sharedDirector()->startAnimation();
    }
    void TearDown() override
    {
        // Any movie still up is dismissed before the search paths are cleared.
        XBridge::dismissMovie();
        CCFileUtils::sharedFileUtils()->setSearchPaths({});
        PlatformTest::TearDown();
    }
};

TEST_F(MovieTest, PlaysInPlaceOfTheGameThenHandsBack)
{
    TestApp app;
    EndRecorder rec;
    VideoPlayer* player = VideoPlayer::create();
    player->setDelegate(&rec);
    player->play("data/movie/kav_sample.mp4");
    ASSERT_NE(nullptr, XBridge::presented());
    EXPECT_TRUE(GlobleSession::instance()->isVideoPlaying);
    // While a movie plays, the application tick drives it through a hook instead of engine frames.
    EXPECT_TRUE(CCApplication::hasTickHook());
    EXPECT_FALSE(CCDirector::sharedDirector()->isAnimating()); // no engine frame meanwhile

    // A second movie while one is up is ignored; its player hears nothing.
    EndRecorder other;
    VideoPlayer* second = VideoPlayer::create();
    second->setDelegate(&other);
    second->play("data/movie/kav_sample.mp4");

    MovieViewController* movie = XBridge::presented();
    movie->tickAt(0.5);
    EXPECT_EQ(13, movie->framesShown()); // the pictures due by half a second (0 to 12/24 s)
    // A restart of the display loop meanwhile (coming back from the background) is undone.
    CCDirector::sharedDirector()->startAnimation();
    movie->tickAt(1.0);
    EXPECT_FALSE(CCDirector::sharedDirector()->isAnimating());
    EXPECT_TRUE(rec.ended.empty());
    // 10 s is past the 2 s clip, so this tick ends it and restores the engine.
    movie->tickAt(10.0); // runs out: dismissed
    EXPECT_EQ(nullptr, XBridge::presented());
    EXPECT_FALSE(CCApplication::hasTickHook());
    EXPECT_TRUE(CCDirector::sharedDirector()->isAnimating());
    EXPECT_FALSE(GlobleSession::instance()->isVideoPlaying);
    ASSERT_EQ(1u, rec.ended.size());
    // Only the first player's delegate hears the end, once.
    EXPECT_EQ(player, rec.ended[0]);
    EXPECT_TRUE(other.ended.empty());
}

TEST_F(MovieTest, AMovieThatCannotPlayClearsTheFlagAndEndsOnTheNextFrame)
{
    TestApp app;
    EndRecorder rec;
    VideoPlayer* player = VideoPlayer::create();
    player->setDelegate(&rec);
    // The file does not exist, so nothing is presented.
    player->play("data/movie/missing.mp4");
    EXPECT_EQ(nullptr, XBridge::presented());
    EXPECT_FALSE(GlobleSession::instance()->isVideoPlaying);
    EXPECT_TRUE(rec.ended.empty()); // not inside play()
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    // The end call is delivered from scheduler updates, not inside play(); after two updates it
    // has come exactly once.
    ASSERT_EQ(1u, rec.ended.size());
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(1u, rec.ended.size()); // once
}

TEST_F(MovieTest, NoApplicationNoMovie)
{
    EndRecorder rec;
    VideoPlayer* player = VideoPlayer::create();
    player->setDelegate(&rec);
    player->play("data/movie/kav_sample.mp4");
    EXPECT_EQ(nullptr, XBridge::presented());
    EXPECT_FALSE(GlobleSession::instance()->isVideoPlaying);
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    // Without a CCApplication the end still reaches the delegate through the scheduler.
    EXPECT_EQ(1u, rec.ended.size());
}

TEST_F(MovieTest, PicturesAreDrawnInTheWindow)
{
    CCEGLView* view = CCEGLView::create(640, 960, "movie test");
    // Skipped where no GL window can be made.
    if (!view) GTEST_SKIP() << "no GL view here";
    CCDirector::sharedDirector()->setOpenGLView(view);
    TestApp app;
    VideoPlayer* player = VideoPlayer::create();
    player->play("data/movie/kav_sample.mp4");
    ASSERT_NE(nullptr, XBridge::presented());
    XBridge::presented()->tickAt(1.0);

    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(view->readFramePixels(rgba, w, h));
    // The 320x180 picture fitted to the width: bars in the middle band, black above.
    auto at = [&](int x, int y) { return rgba.data() + ((size_t)y * w + x) * 4; };
    const unsigned char* middle = at(w / 2, h / 2);
    // In a 640x960 view, 320x180 scaled by 2 is 640x360, leaving 300 black rows above and below.
    // Row 10 is black whichever way rows are ordered.
    const unsigned char* top = at(w / 2, 10);
    EXPECT_GT(middle[0] + middle[1] + middle[2], 60);
    EXPECT_EQ(0, top[0] + top[1] + top[2]);
    // The movie is dismissed before the view is detached and ended.
    XBridge::dismissMovie();
    CCDirector::sharedDirector()->setOpenGLView(nullptr);
    view->end();
}

} // namespace
