#ifndef KAV_CCEGLVIEW_H
#define KAV_CCEGLVIEW_H

// The desktop GL view: an SDL2 window with an OpenGL ES 2 context.
//
// Creating it (platform shell):
//     CCEGLView* view = CCEGLView::create(640, 960, "kavclient");   // null when no GL ES 2 context
//     CCDirector::sharedDirector()->setOpenGLView(view);
//     ... each frame: if (!view->processEvents()) break; director main loop ...
//     view->setKeepLastFrame(true); ... view->saveLastFrame("shot.png"); // --screenshot
// With a display (DISPLAY or WAYLAND_DISPLAY set) a real window opens; without one SDL's
// offscreen driver is used (Mesa's software renderer), so tests and CI draw too. An
// SDL_VIDEODRIVER already set in the environment is respected.
//
// Input: the left mouse button and touch fingers become touches (frame pixels, origin top
// left) through handleTouches*; a press cut off by minimising or focus loss is cancelled.
// Minimising/restoring the window calls the application's applicationDidEnterBackground/
// applicationWillEnterForeground; losing/gaining focus calls the focus hooks set with
// setFocusHandlers. Closing the window makes processEvents false.

#include <functional>
#include <vector>

#include "CCEGLViewProtocol.h"

struct SDL_Window;

namespace cocos2d {

class CCEGLView : public CCEGLViewProtocol {
public:
    // Makes the shared view; frame size width × height pixels. A second call returns the
    // existing view. Null (and a log line) when no window or GL ES 2 context can be made.
    static CCEGLView* create(int width, int height, const char* title);
    // The shared view, or null before create().
    static CCEGLView* sharedOpenGLView();

    // Closes the window and drops the context; the object itself stays valid.
    virtual void end();
    virtual bool isOpenGLReady();
    virtual void swapBuffers();
    virtual bool processEvents();
    virtual bool saveLastFrame(const char* pngPath);
    // Starts or stops SDL text input (the desktop keyboard stands in for the soft keyboard).
    virtual void setIMEKeyboardState(bool open);
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual CCRect getScissorRect();

    // Reads the current draw buffer, top row first, 4 bytes (RGBA) per pixel.
    bool readFramePixels(std::vector<unsigned char>& rgba, int& width, int& height);
    // Keeps a copy of each frame before the swap so saveLastFrame works after it. Off by
    // default: the copy is a full read-back every frame.
    void setKeepLastFrame(bool keep) { m_keepLastFrame = keep; }
    // Hooks for focus changes (the application's resign-active/become-active stand-ins).
    void setFocusHandlers(std::function<void()> lost, std::function<void()> gained);
    bool isOffscreen() const { return m_offscreen; }

private:
    CCEGLView();
    virtual ~CCEGLView();
    bool initWindow(int width, int height, const char* title);
    void cancelMouseTouch();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_offscreen = false;
    bool m_keepLastFrame = false;
    bool m_minimised = false;
    bool m_mouseDown = false;
    float m_lastMouseX = 0;
    float m_lastMouseY = 0;
    std::vector<unsigned char> m_lastFrame;
    int m_lastW = 0;
    int m_lastH = 0;
    std::function<void()> m_focusLost;
    std::function<void()> m_focusGained;
};

} // namespace cocos2d

#endif
