// Full-screen movies. VideoPlayer (a node the story dialog adds) plays a movie file of the
// bundle through XBridge, which presents the one MovieViewController: while it is up the
// director's display loop is stopped (no engine frame drawn, no scheduler run) and the
// application's tick shows the movie's pictures in the window instead, its sound through the
// engine's audio. At the end the controller is dismissed, the display loop starts again and
// the player's delegate hears onPlayVideoEnd.
#ifndef KAV_VIDEO_PLAYER_H
#define KAV_VIDEO_PLAYER_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "CCNode.h"
#include "MovieDecoder.h"

class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() {}
    virtual void onPlayVideoEnd(cocos2d::CCNode* player) = 0;
};

class XBridgeDelegate {
public:
    virtual ~XBridgeDelegate() {}
    virtual void onPlayEnd() = 0;
};

// The presented movie: decoding, timing, drawing and sound.
class MovieViewController {
public:
    MovieViewController() = default;
    ~MovieViewController();

    // Opens the file (path under the bundle's resources); false when it cannot be played.
    bool playMovie(const std::string& file);
    // One tick: shows the picture due by now; at the end dismisses the movie (XBridge).
    void tick();
    // Ticks by a given clock instead of the wall clock (tests).
    void tickAt(double seconds);
    void viewWillAppear();
    void viewWillDisappear();

    int framesShown() const { return m_framesShown; }
    int width() const { return m_decoder.width(); }
    int height() const { return m_decoder.height(); }

private:
    void draw();
    void stopSound();

    MovieDecoder m_decoder;
    std::vector<uint8_t> m_pending; // the next picture, not yet due
    double m_pendingAt = 0;
    bool m_havePending = false;
    bool m_ended = false;
    std::vector<uint8_t> m_shown;
    int m_framesShown = 0;
    std::chrono::steady_clock::time_point m_start;
    unsigned int m_soundId = 0;
    std::string m_soundFile;
    unsigned int m_texture = 0;
    unsigned int m_program = 0;
    unsigned int m_glGeneration = 0;
};

class XBridge {
public:
    // Presents the movie when the application runs and no movie is up; false otherwise (and
    // when the file cannot be played).
    static bool playMovie(const char* file);
    static void dismissMovie();
    static void setDelegate(XBridgeDelegate* delegate);
    static XBridgeDelegate* delegate();
    // The presented controller, or null.
    static MovieViewController* presented();
};

class VideoPlayer : public cocos2d::CCNode, public XBridgeDelegate {
public:
    static VideoPlayer* create();
    VideoPlayer();
    ~VideoPlayer() override;

    // Sets the video-playing flag and plays the file. While another movie is up the call is
    // ignored (this player hears no end). A movie that cannot be played clears the flag
    // again and the delegate hears the end on the next frame, so nobody waits for a movie
    // that never comes.
    void play(const char* file);
    void onPlayEnd() override;
    void setDelegate(VideoPlayerDelegate* delegate) { m_delegate = delegate; }
    int getId() const { return m_id; }

private:
    void refusedEnd(float dt);

    VideoPlayerDelegate* m_delegate = nullptr;
    int m_id;
    static int s_count;
    static std::vector<VideoPlayer*> s_players;
};

#endif
