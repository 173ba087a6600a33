#include "GamePreloader.h"

#include "CCDirector.h"
#include "CCLog.h"
#include "CCNotificationCenter.h"
#include "CCScheduler.h"

USING_NS_CC;

GamePreloader* GamePreloader::create()
{
    GamePreloader* preloader = new GamePreloader();
    preloader->init();
    preloader->autorelease();
    return preloader;
}

GamePreloader::GamePreloader() {}

GamePreloader::~GamePreloader()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
}

bool GamePreloader::init()
{
    CCNode::init();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(GamePreloader::onVersionChecked), "onCheckSystemVersionComplete", nullptr);
    return true;
}

void GamePreloader::startLoad()
{
    if (m_state != 0) return;
    m_state = 1;
    CCLog("[GamePreloader::startLoad] checking the version");
    // The zone list and configuration come with the bundle for now.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onZoneListDownLoadComplete");
}

void GamePreloader::onVersionChecked(CCObject*)
{
    if (m_state != 1) return;
    m_versionOk = true;
    // Reported from the scheduler, never from inside the notification.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(GamePreloader::step), this, 0, 0,
                                                                  0, false);
}

void GamePreloader::step(float)
{
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(GamePreloader::step), this);
    if (m_state != 1) return;
    m_state = 2;
    CCLog("[GamePreloader] preload complete");
    // The delegate removes this node from its scene.
    retain();
    if (m_delegate) m_delegate->onGamePreloadComplete(m_versionOk);
    release();
}
