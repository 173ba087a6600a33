/*
 * Puts the engine's GL view in an SDL2 window with an OpenGL ES 2 context. create builds the
 * single shared view. initWindow chooses a video driver, falling back to an offscreen driver when
 * no display works. The GL overrides flush the render batch before the viewport, scissor or pixels
 * change. processEvents turns SDL input into touches in frame pixels: the mouse uses id 0 and
 * fingers use 1 and up. It also reports minimise and restore to the application and focus changes
 * to optional handlers. end drops the window and context but keeps the object.
 */
#include "CCEGLView.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

#include "CCApplication.h"
#include "CCLog.h"
#include "CCRenderBatch.h"
#include "CCRenderUtils.h"
#include "ccGLStateCache.h"

namespace cocos2d {

namespace {
// Set only by a successful create and cleared by the destructor of that view.
CCEGLView* s_sharedView = nullptr;
}

CCEGLView* CCEGLView::sharedOpenGLView()
{
    return s_sharedView;
}

CCEGLView* CCEGLView::create(int width, int height, const char* title)
{
    // A later call returns the existing view and ignores its size and title.
    if (s_sharedView)
        return s_sharedView;
    CCEGLView* view = new CCEGLView();
    if (!view->initWindow(width, height, title)) {
        // Whatever window or context initWindow managed to create is released by the destructor
        // here.
        delete view;
        return nullptr;
    }
    s_sharedView = view;
    return view;
}

CCEGLView::CCEGLView() {}

CCEGLView::~CCEGLView()
{
    if (m_context) {
        // Queued draws are flushed while the context still exists, before the context is deleted.
        CCRenderBatch::flush();
        ccGLSetHasContext(false);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (s_sharedView == this)
        s_sharedView = nullptr;
}

bool CCEGLView::initWindow(int width, int height, const char* title)
{
    if (width <= 0 || height <= 0) {
        CCLog("[CCEGLView::create]bad size %dx%d", width, height);
        return false;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // With no driver named and neither an X11 nor a Wayland display, the offscreen driver is
    // chosen, so a headless run still gets a GL context.
    if ((!driver || !*driver) && !haveDisplay)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        CCLog("[CCEGLView::create]video init failed (%s), trying offscreen", SDL_GetError());
        // Over SDL_VIDEODRIVER too: a broken driver named there is what failed.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            CCLog("[CCEGLView::create]offscreen video init failed: %s", SDL_GetError());
            return false;
        }
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // Tested against the driver SDL actually started, which covers the hint, the fallback and an
    // offscreen driver named by the user.
    m_offscreen = current && std::strcmp(current, "offscreen") == 0;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The offscreen window is created hidden.
    Uint32 flags = SDL_WINDOW_OPENGL | (m_offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        CCLog("[CCEGLView::create]window failed: %s", SDL_GetError());
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(m_window);
    if (!ctx) {
        CCLog("[CCEGLView::create]GL ES 2 context failed: %s", SDL_GetError());
        // On this failure the window stays in m_window, and the destructor frees it when create
        // deletes the view.
        return false;
    }
    m_context = ctx;
    SDL_GL_MakeCurrent(m_window, ctx);
    // Swap interval 0 offscreen, 1 (synced to refresh) on a display.
    SDL_GL_SetSwapInterval(m_offscreen ? 0 : 1);
    ccGLSetHasContext(true);
    CCLog("[CCEGLView::create]%dx%d on %s, GL %s (%s)", width, height, current ? current : "?",
          (const char*)glGetString(GL_VERSION), (const char*)glGetString(GL_RENDERER));
    // Records the size in pixels that pixel reads and finger scaling use, then covers the whole
    // window until a design resolution sets the viewport.
    setFrameSize((float)width, (float)height);
    glViewport(0, 0, width, height);
    ccGLBlendResetToCache();
    return true;
}

void CCEGLView::end()
{
    // The window and context go; the object stays (the shell may still ask for the last
    // frame), so no caller is left holding a dangling view.
    if (m_context) {
        CCRenderBatch::flush();
        ccGLSetHasContext(false);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

bool CCEGLView::isOpenGLReady()
{
    return m_context != nullptr;
}

void CCEGLView::swapBuffers()
{
    if (!m_context)
        return;
    CCRenderBatch::flush();
    // The frame is copied before the swap, because the back buffer's contents are undefined after
    // SDL_GL_SwapWindow.
    if (m_keepLastFrame)
        readFramePixels(m_lastFrame, m_lastW, m_lastH);
    SDL_GL_SwapWindow(m_window);
}

bool CCEGLView::readFramePixels(std::vector<unsigned char>& rgba, int& width, int& height)
{
    if (!m_context)
        return false;
    CCRenderBatch::flush();
    width = (int)m_obScreenSize.width;
    height = (int)m_obScreenSize.height;
    if (width <= 0 || height <= 0)
        return false;
    // An 800x600 frame takes 1,920,000 bytes. A pack alignment of 1 keeps the rows tightly packed
    // at width*4 bytes.
    rgba.resize((size_t)width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom up: swap them in place, a row at a time (a journey reads every frame).
    const size_t row = (size_t)width * 4;
    std::vector<unsigned char> spare(row);
    // Swaps height/2 row pairs. With an odd height, the middle row stays in place.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = rgba.data() + (size_t)y * row;
        unsigned char* bottom = rgba.data() + (size_t)(height - 1 - y) * row;
        std::memcpy(spare.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, spare.data(), row);
    }
    return true;
}

bool CCEGLView::saveLastFrame(const char* pngPath)
{
    if (!pngPath || !*pngPath)
        return false;
    std::vector<unsigned char> current;
    const std::vector<unsigned char>* pixels = &m_lastFrame;
    int w = m_lastW, h = m_lastH;
    // Without a kept frame, the current back buffer is read instead.
    if (m_lastFrame.empty()) {
        if (!readFramePixels(current, w, h)) {
            CCLog("[CCEGLView::saveLastFrame]no frame to save");
            return false;
        }
        pixels = &current;
    }
    // The frame is opaque; drop alpha.
    std::vector<unsigned char> rgb((size_t)w * h * 3);
    for (size_t i = 0, n = (size_t)w * h; i < n; ++i)
        std::memcpy(&rgb[i * 3], &(*pixels)[i * 4], 3);
    if (!renderutils::writePng(pngPath, rgb.data(), w, h, false))
        return false;
    CCLog("[CCEGLView::saveLastFrame]wrote %s (%dx%d)", pngPath, w, h);
    return true;
}

void CCEGLView::setViewPortInPoints(float x, float y, float w, float h)
{
    // The flush comes first, so queued geometry is drawn with the old viewport.
    CCRenderBatch::flush();
    CCEGLViewProtocol::setViewPortInPoints(x, y, w, h);
}

void CCEGLView::setScissorInPoints(float x, float y, float w, float h)
{
    CCEGLViewProtocol::setScissorInPoints(x, y, w, h);
    if (!m_context)
        return;
    CCRenderBatch::flush();
    // Converts design points to window pixels as point*scale + viewport origin, and rounds the
    // size. With scale 2 and origin x 40, x = 10 gives 60 and w = 10.3 gives 21.
    glScissor((GLint)(x * m_fScaleX + m_obViewPortRect.origin.x), (GLint)(y * m_fScaleY + m_obViewPortRect.origin.y),
              (GLsizei)(w * m_fScaleX + 0.5f), (GLsizei)(h * m_fScaleY + 0.5f));
}

bool CCEGLView::isScissorEnabled()
{
    return m_context && glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

CCRect CCEGLView::getScissorRect()
{
    if (!m_context)
        return m_obScissorRect;
    GLint box[4] = { 0, 0, 0, 0 };
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // Reverses the mapping used in setScissorInPoints. Without a context, the rect stored by the
    // base class is returned.
    float x = (box[0] - m_obViewPortRect.origin.x) / m_fScaleX;
    float y = (box[1] - m_obViewPortRect.origin.y) / m_fScaleY;
    return CCRect(x, y, box[2] / m_fScaleX, box[3] / m_fScaleY);
}

void CCEGLView::setIMEKeyboardState(bool open)
{
    if (!m_window)
        return;
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void CCEGLView::setFocusHandlers(std::function<void()> lost, std::function<void()> gained)
{
    m_focusLost = std::move(lost);
    m_focusGained = std::move(gained);
}

// A press that loses its window never gets its release: end it as cancelled.
void CCEGLView::cancelMouseTouch()
{
    // Acts only while a left press is live. It cancels touch 0 at the last known mouse position.
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    int id = 0;
    float x = m_lastMouseX, y = m_lastMouseY;
    handleTouchesCancel(1, &id, &x, &y);
}

bool CCEGLView::processEvents()
{
    bool keepRunning = true;
    SDL_Event e;
    // Drains every queued event on each call. Quit and close only clear the result, so the
    // remaining events are still handled.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            keepRunning = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                cancelMouseTouch();
                // Minimise followed by hide reports the background only once, and restore followed
                // by show reports the foreground only once.
                if (!m_minimised) {
                    m_minimised = true;
                    if (CCApplication* app = CCApplication::sharedApplication())
                        app->applicationDidEnterBackground();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (m_minimised) {
                    m_minimised = false;
                    if (CCApplication* app = CCApplication::sharedApplication())
                        app->applicationWillEnterForeground();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                cancelMouseTouch();
                if (m_focusLost)
                    m_focusLost();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (m_focusGained)
                    m_focusGained();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                keepRunning = false;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Excludes mouse events that SDL synthesises from touches, because those touches also
            // arrive as finger events.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                int id = 0;
                float x = (float)e.button.x, y = (float)e.button.y;
                m_mouseDown = true;
                m_lastMouseX = x;
                m_lastMouseY = y;
                handleTouchesBegin(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                int id = 0;
                float x = (float)e.motion.x, y = (float)e.motion.y;
                m_lastMouseX = x;
                m_lastMouseY = y;
                handleTouchesMove(1, &id, &x, &y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a tracked press is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                int id = 0;
                float x = (float)e.button.x, y = (float)e.button.y;
                m_mouseDown = false;
                handleTouchesEnd(1, &id, &x, &y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids 1.. so they never meet the mouse's 0.
            int id = (int)(e.tfinger.fingerId & 0x3fffffff) + 1;
            float x = e.tfinger.x * m_obScreenSize.width;
            float y = e.tfinger.y * m_obScreenSize.height;
            if (e.type == SDL_FINGERDOWN)
                handleTouchesBegin(1, &id, &x, &y);
            else if (e.type == SDL_FINGERMOTION)
                handleTouchesMove(1, &id, &x, &y);
            else
                handleTouchesEnd(1, &id, &x, &y);
            break;
        }
        default:
            break;
        }
    }
    return keepRunning;
}

} // namespace cocos2d
