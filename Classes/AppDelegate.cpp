#include "AppDelegate.h"

USING_NS_CC;

AppDelegate::AppDelegate() : m_pView(nullptr) {}

AppDelegate::~AppDelegate() {}

bool AppDelegate::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    if (m_pView) director->setOpenGLView(m_pView);
    director->setAnimationInterval(1.0 / 60);
    CCScene* scene = CCScene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    CCDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
}
