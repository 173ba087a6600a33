#ifndef __APP_DELEGATE_H__
#define __APP_DELEGATE_H__

#include "cocos2d.h"

// The engine delegate: brings the director up and runs the first scene.
class AppDelegate : public cocos2d::CCApplication
{
public:
    AppDelegate();
    virtual ~AppDelegate();

    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // The view the platform shell made (null when running headless).
    void setView(cocos2d::CCEGLViewProtocol* view) { m_pView = view; }

private:
    cocos2d::CCEGLViewProtocol* m_pView;
};

#endif
