#ifndef KAV_TESTS_UI_TEST_SCENE_H
#define KAV_TESTS_UI_TEST_SCENE_H

// A running scene for screen tests, headless: a design-size view on the director (window
// 640 x height), the frame timers, the screen manager's layers on the scene, and synthetic
// touches through the engine's real touch dispatcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INS_TimerManager.h"
#include "UIManager.h"
#include "cocos2d.h"

namespace kavtest {

class UITestScene
{
public:
    // With view (a real GL view whose frame is 640 x height), the screens draw into it.
    explicit UITestScene(float height = 960, cocos2d::CCEGLViewProtocol* view = nullptr)
        : m_view(view != nullptr ? view : &m_headless)
    {
        if (view == nullptr)
            m_headless.setFrameSize(640, height);
        m_view->setDesignResolutionSize(640, height, kResolutionShowAll);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(m_view);
        zuz1000::INS_TimerManager::initTimer(60);
        m_scene = cocos2d::CCScene::create();
        m_scene->retain();
        m_scene->onEnter();
        UIManager::sharedDirector()->init(m_scene);
    }

    ~UITestScene()
    {
        cocos2d::CCEGLViewProtocol::resetTouches();
        m_scene->onExit();
        m_scene->removeAllChildren();
        m_scene->release();
        // Delayed releases still pending run out here.
        step(8);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(nullptr);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    cocos2d::CCScene* scene() { return m_scene; }

    // Engine frames of dt: actions, schedules and one logic update of the frame timers each,
    // then the end-of-frame release of autoreleased objects.
    static void step(int frames, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i)
        {
            cocos2d::CCDirector::sharedDirector()->getScheduler()->update(dt);
            cocos2d::CCPoolManager::sharedPoolManager()->pop();
        }
    }

    // Touch phases at GL points (origin bottom-left), as the window would deliver them.
    void press(float x, float y, int id = 1) { deliver(0, x, y, id); }
    void move(float x, float y, int id = 1) { deliver(1, x, y, id); }
    void release(float x, float y, int id = 1) { deliver(2, x, y, id); }
    void cancel(float x, float y, int id = 1) { deliver(3, x, y, id); }
    void tap(float x, float y, int id = 1)
    {
        press(x, y, id);
        release(x, y, id);
    }

private:
    void deliver(int phase, float x, float y, int id)
    {
        int ids[] = {id};
        float xs[] = {x};
        float ys[] = {m_view->getDesignResolutionSize().height - y};
        switch (phase)
        {
        case 0: m_view->handleTouchesBegin(1, ids, xs, ys); break;
        case 1: m_view->handleTouchesMove(1, ids, xs, ys); break;
        case 2: m_view->handleTouchesEnd(1, ids, xs, ys); break;
        default: m_view->handleTouchesCancel(1, ids, xs, ys); break;
        }
    }

    cocos2d::CCEGLViewProtocol m_headless;
    cocos2d::CCEGLViewProtocol* m_view;
    cocos2d::CCScene* m_scene;
};

} // namespace kavtest

#endif
