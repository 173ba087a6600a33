#ifndef __CCEGLVIEWPROTOCOL_H__
#define __CCEGLVIEWPROTOCOL_H__

#include "ccTypes.h"
#include <string>

enum ResolutionPolicy
{
    // Stretches the design area over the whole frame (aspect may change).
    kResolutionExactFit,
    // Fills the frame keeping the aspect; parts of the design area may be cut off.
    kResolutionNoBorder,
    // Shows the whole design area keeping the aspect; black borders may appear.
    kResolutionShowAll,
    // Keeps the design height and widens the design area to the frame's aspect.
    kResolutionFixedHeight,
    // Keeps the design width and heightens the design area to the frame's aspect.
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

NS_CC_BEGIN

class CCTouch;

// The GL view as the engine core sees it. The base class keeps sizes and the mapping from
// frame pixels to design points and works without any GL context; the window class of the
// drawing layer derives from it and overrides the GL hooks (isOpenGLReady, swapBuffers,
// processEvents, end, saveLastFrame, setViewPortInPoints, setScissorInPoints,
// isScissorEnabled, getScissorRect).
//
// Life cycle: a window class must call CCApplication::sharedApplication()->
// applicationDidEnterBackground() when the window is minimised or hidden and
// applicationWillEnterForeground() when it is restored (sharedApplication() is null when
// no application object exists, as in tests).
class CCEGLViewProtocol
{
public:
    CCEGLViewProtocol();
    virtual ~CCEGLViewProtocol();

    // Closes the view (the director calls it when it ends).
    virtual void end() {}
    // True once a GL context is current; the director draws only then.
    virtual bool isOpenGLReady() { return false; }
    virtual void swapBuffers() {}
    virtual void setIMEKeyboardState(bool bOpen) { (void)bOpen; }
    // Pumps window events once a frame; false when the user asked to quit.
    virtual bool processEvents() { return true; }
    // Writes the last drawn frame as a PNG; false when nothing can be written.
    virtual bool saveLastFrame(const char* pngPath) { (void)pngPath; return false; }

    // Frame (window) size in pixels.
    virtual const CCSize& getFrameSize() const;
    virtual void setFrameSize(float width, float height);
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    // Sets the design resolution and the policy that maps it onto the frame; the director's
    // window size becomes the (possibly adjusted) design size.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual const CCSize& getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return m_eResolutionPolicy; }

    // Viewport and scissor given in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual CCRect getScissorRect();

    virtual void setViewName(const char* pszViewName);
    const char* getViewName();

    // Touches in frame pixels (origin top-left), converted to design points and handed to
    // the director's touch dispatcher. ids are the platform's finger ids.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

    // Part of the frame the design area covers, in pixels (origin bottom-left).
    const CCRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;

    // Forgets every finger in flight (tests, view changes).
    static void resetTouches();

protected:
    void handleTouchesOfEndOrCancel(int eventType, int num, int ids[], float xs[], float ys[]);
    // Moves a touch to a window position given in view pixels, in design points.
    void placeTouch(CCTouch* touch, int slot, float x, float y) const;
    void applyPolicy();

    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    CCRect m_obScissorRect;
    std::string m_szViewName;
    float m_fScaleX;
    float m_fScaleY;
    ResolutionPolicy m_eResolutionPolicy;
    bool m_bDesignResolutionSet;
};

NS_CC_END

#endif
