/*
 * Shows a movie in the whole window, in place of the engine's drawing. MovieViewController decodes
 * pictures with MovieDecoder and keeps them in step with a steady clock. It uploads each due
 * picture to a GL texture, draws it aspect-fit, and plays the sound track as an engine sound
 * effect from a temporary WAV file. XBridge keeps the one presented controller and one end
 * listener in file statics and routes the application's tick hook to the controller; dismissing
 * deletes the controller and tells the listener. VideoPlayer registers itself as that listener,
 * keeps the session's video-playing flag, and passes the end on to its own delegate.
 */
#include "VideoPlayer.h"

#include <unistd.h>

#include <algorithm>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCEGLViewProtocol.h"
#include "CCFileUtils.h"
#include "CCGL.h"
#include "CCLog.h"
#include "CCScheduler.h"
#include "GlobleSession.h"
#include "SimpleAudioEngine.h"
#include "ccGLStateCache.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

// Set only while a controller is presented. The tick hook reads it, so it is cleared before the
// controller is deleted.
MovieViewController* s_presented = nullptr;
// The single listener for the next movie end. It is cleared before it is called, so each
// registration hears at most one end.
XBridgeDelegate* s_delegate = nullptr;

// Positions pass straight through as clip coordinates, with no matrix, because draw() computes the
// aspect-fit quad itself.
const char* const kVertex = "attribute vec2 a_position; attribute vec2 a_texCoord; varying vec2 v_texCoord;\n"
                            "void main() { gl_Position = vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; }\n";
const char* const kFragment = "precision mediump float; varying vec2 v_texCoord; uniform sampler2D u_texture;\n"
                              "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";

GLuint compile(GLenum kind, const char* source)
{
    // Returns 0 when compilation fails; draw() then gives up for this tick and tries again on the
    // next one.
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool glReady()
{
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    // GL calls are made only when the view exists and a context is current.
    return view && view->isOpenGLReady() && ccGLHasContext();
}

} // namespace

// ---- MovieViewController

MovieViewController::~MovieViewController()
{
    stopSound();
    // Texture and program names belong to the context that made them. Once the context generation
    // has changed, they are not deleted in the new context.
    if (m_glGeneration == ccGLContextGeneration() && glReady()) {
        if (m_texture) glDeleteTextures(1, &m_texture);
        if (m_program) glDeleteProgram(m_program);
    }
}

bool MovieViewController::playMovie(const std::string& file)
{
    std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(file.c_str());
    if (!m_decoder.open(path)) return false;
    m_start = std::chrono::steady_clock::now();

    // The sound track goes to the engine's audio as a WAV file in the writable folder.
    std::vector<int16_t> samples;
    // The decoded sound is capped at the movie's length plus one second, or at 600 s when the
    // length is unknown. A file with no sound track simply plays silent.
    if (MovieDecoder::decodeAudio(path, samples, m_decoder.duration() > 0 ? m_decoder.duration() + 1 : 600)) {
        // The process id in the name keeps processes that share a writable folder from overwriting
        // each other's file; stopSound() deletes it.
        m_soundFile = CCFileUtils::sharedFileUtils()->getWritablePath() + "movie_sound_" + std::to_string(getpid()) +
                      ".wav";
        if (MovieDecoder::writeWav(m_soundFile, samples))
            m_soundId = SimpleAudioEngine::sharedEngine()->playEffect(m_soundFile.c_str());
        else CCLog("[MovieViewController] cannot write %s", m_soundFile.c_str());
    }
    CCLog("[MovieViewController] playing %s (%dx%d, %.1f s)", file.c_str(), m_decoder.width(), m_decoder.height(),
          m_decoder.duration());
    return true;
}

void MovieViewController::viewWillAppear()
{
    // Stopping the director's animation hands the window to the movie; tickAt() repeats the stop
    // on every tick.
    CCDirector::sharedDirector()->stopAnimation();
}

void MovieViewController::viewWillDisappear()
{
    // The engine's GL state cache does not know what the movie bound.
    if (glReady()) ccGLInvalidateStateCache();
    CCDirector::sharedDirector()->startAnimation();
}

void MovieViewController::stopSound()
{
    // The effect is stopped before it is unloaded, and the file is removed only after the engine
    // has let go of it.
    if (m_soundId) SimpleAudioEngine::sharedEngine()->stopEffect(m_soundId);
    m_soundId = 0;
    if (!m_soundFile.empty()) {
        SimpleAudioEngine::sharedEngine()->unloadEffect(m_soundFile.c_str());
        unlink(m_soundFile.c_str());
    }
    m_soundFile.clear();
}

void MovieViewController::tick()
{
    // Seconds since playMovie() opened the file, measured on a monotonic clock so wall-clock
    // changes neither skip nor freeze the movie.
    tickAt(std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count());
}

void MovieViewController::tickAt(double now)
{
    // The director stays stopped while the movie is up, whatever else restarted it.
    CCDirector::sharedDirector()->stopAnimation();
    bool fresh = false;
    // Takes every picture that is due but draws only the last one, so a slow tick drops late
    // pictures instead of falling behind. At now = 1.0 with pictures at 0.96, 1.0 and 1.04, the
    // first two are taken, 1.04 stays pending, and one draw shows the picture at 1.0.
    while (!m_ended) {
        if (!m_havePending) {
            m_havePending = m_decoder.nextFrame(m_pending, m_pendingAt);
            if (!m_havePending) {
                m_ended = true;
                break;
            }
        }
        // A picture that is not yet due is kept for a later tick rather than decoded again.
        if (m_pendingAt > now) break;
        // A swap instead of a copy: the old shown buffer becomes the next decode target, with no
        // allocation when the sizes match.
        m_shown.swap(m_pending);
        m_havePending = false;
        ++m_framesShown;
        fresh = true;
    }
    if (fresh) draw();
    if (m_ended) {
        CCLog("[MovieViewController] the movie ended after %d pictures", m_framesShown);
        // No member may be used after this call, since the controller no longer exists when it
        // returns.
        XBridge::dismissMovie(); // deletes this
    }
}

void MovieViewController::draw()
{
    if (!glReady() || m_shown.empty()) return;
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    // A new context generation makes the old names meaningless. They are forgotten rather than
    // deleted, and both objects are created again in the current context.
    if (m_glGeneration != ccGLContextGeneration()) {
        m_texture = 0;
        m_program = 0;
        m_glGeneration = ccGLContextGeneration();
    }
    if (!m_program) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
        GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
        // A failed shader leaves m_program 0, so the next draw tries again. The shaders are
        // deleted once linked; the program keeps what it needs.
        if (!vs || !fs) return;
        m_program = glCreateProgram();
        glAttachShader(m_program, vs);
        glAttachShader(m_program, fs);
        // Attribute locations are fixed before linking, so they match the indices 0 and 1 used
        // with glVertexAttribPointer below.
        glBindAttribLocation(m_program, 0, "a_position");
        glBindAttribLocation(m_program, 1, "a_texCoord");
        glLinkProgram(m_program);
        glDeleteShader(vs);
        glDeleteShader(fs);
    }
    if (!m_texture) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // Linear filtering without mipmaps and clamp-to-edge wrapping are what OpenGL ES 2 allows
        // for textures whose sides are not powers of two, which covers most movie sizes.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const int w = m_decoder.width(), h = m_decoder.height();
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole picture is re-uploaded for each fresh frame, and texture storage is respecified
    // every time.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_shown.data());

    // Aspect fit inside the whole window, black around.
    const CCSize frame = view->getFrameSize();
    glViewport(0, 0, (GLsizei)frame.width, (GLsizei)frame.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    float sx = 1, sy = 1;
    const float movieAspect = (float)w / h, frameAspect = frame.width / frame.height;
    // The relatively wider side fills the window. A 1920×1080 movie (1.78) in a 1024×768 window
    // (1.33) gets sy = 1.33 / 1.78 = 0.75, leaving black bands above and below; a relatively
    // narrower movie gets bands at the sides instead.
    if (movieAspect > frameAspect) sy = frameAspect / movieAspect;
    else sx = movieAspect / frameAspect;
    // Interleaved x, y, u, v for a triangle strip of bottom-left, bottom-right, top-left and
    // top-right corners. v is 0 at the top because the picture's first row is uploaded as texture
    // row 0.
    const GLfloat quad[] = {-sx, -sy, 0, 1, sx, -sy, 1, 1, -sx, sy, 0, 0, sx, sy, 1, 0};
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
    glDisable(GL_BLEND);
    // With no buffer bound, the attribute pointers read the quad straight from client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Presented here directly, since the director's loop is stopped while the movie is up.
    view->swapBuffers();
    // Every draw changes the bound program, texture, blend state and attributes without the
    // cache's knowledge, so the cache is reset each time, not only when the movie closes.
    ccGLInvalidateStateCache();
}

// ---- XBridge

bool XBridge::playMovie(const char* file)
{
    // Without an application there is no tick hook to drive the movie.
    if (!CCApplication::sharedApplication()) {
        CCLog("[XBridge::playMovie] no application to show %s", file ? file : "");
        return false;
    }
    if (s_presented) {
        CCLog("[XBridge::playMovie] a movie is already up; %s ignored", file ? file : "");
        return false;
    }
    MovieViewController* controller = new MovieViewController();
    if (!file || !controller->playMovie(file)) {
        delete controller;
        return false;
    }
    // Recorded as presented only after the file opened, so a failed start leaves no bridge state
    // behind.
    s_presented = controller;
    controller->viewWillAppear();
    // The hook reads s_presented on every tick instead of capturing the controller, so it does
    // nothing as soon as dismissMovie() clears it.
    CCApplication::setTickHook([] {
        if (s_presented) s_presented->tick();
    });
    return true;
}

void XBridge::dismissMovie()
{
    if (s_presented) {
        MovieViewController* controller = s_presented;
        s_presented = nullptr;
        // The hook is removed and the pointer cleared before deletion, so no tick can reach the
        // controller while or after it is destroyed; viewWillDisappear restarts the director.
        CCApplication::setTickHook(nullptr);
        controller->viewWillDisappear();
        delete controller;
    }
    if (s_delegate) {
        // Cleared before the call, so the listener may register itself or another one and start a
        // new movie from inside onPlayEnd(). The listener is told even when no movie was
        // presented.
        XBridgeDelegate* delegate = s_delegate;
        s_delegate = nullptr;
        delegate->onPlayEnd();
    }
}

void XBridge::setDelegate(XBridgeDelegate* delegate)
{
    s_delegate = delegate;
}

XBridgeDelegate* XBridge::delegate()
{
    return s_delegate;
}

MovieViewController* XBridge::presented()
{
    return s_presented;
}

// ---- VideoPlayer

int VideoPlayer::s_count = 0;
std::vector<VideoPlayer*> VideoPlayer::s_players;

VideoPlayer* VideoPlayer::create()
{
    VideoPlayer* player = new VideoPlayer();
    player->autorelease();
    return player;
}

VideoPlayer::VideoPlayer() : m_id(++s_count)
{
    // Ids count up from 1 and are never reused; the registry holds every player still alive.
    s_players.push_back(this);
}

VideoPlayer::~VideoPlayer()
{
    auto it = std::find(s_players.begin(), s_players.end(), this);
    if (it != s_players.end()) s_players.erase(it);
    // The bridge must not call a deleted player at the movie's end.
    if (XBridge::delegate() == this) XBridge::setDelegate(nullptr);
    // Drops a pending refusedEnd, so it never runs on a deleted player.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

void VideoPlayer::play(const char* file)
{
    GlobleSession::instance()->isVideoPlaying = true;
    if (XBridge::presented()) {
        // Ignored: the movie that is up keeps the flag and its own player.
        CCLog("[VideoPlayer::play] a movie is already up; %s ignored", file ? file : "");
        return;
    }
    // Registered before the movie starts, so the bridge already has its listener by the time the
    // movie can end.
    XBridge::setDelegate(this);
    if (XBridge::playMovie(file)) return;
    // When the movie cannot start, the registration and the flag are undone before the end is
    // reported.
    XBridge::setDelegate(nullptr);
    GlobleSession::instance()->isVideoPlaying = false;
    // Told on the next frame, as a played movie would be, not inside play().
    retain();
    // Interval 0, no repeats and no delay: refusedEnd runs once on the next scheduler pass, and it
    // also unschedules itself.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(VideoPlayer::refusedEnd), this,
                                                                  0, 0, 0, false);
    release();
}

void VideoPlayer::refusedEnd(float)
{
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(VideoPlayer::refusedEnd), this);
    if (m_delegate) m_delegate->onPlayVideoEnd(this);
}

void VideoPlayer::onPlayEnd()
{
    // The flag is cleared before the delegate is told, so a delegate that starts another movie
    // sets it again.
    GlobleSession::instance()->isVideoPlaying = false;
    if (m_delegate) m_delegate->onPlayVideoEnd(this);
}
