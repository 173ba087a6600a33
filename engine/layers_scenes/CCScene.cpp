/*
 * Builds a window-sized root node positioned by its corner and anchored in the middle.
 */
#include "CCScene.h"
#include "CCDirector.h"
#include "CCPointExtension.h"

NS_CC_BEGIN

CCScene::CCScene()
{
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

CCScene::~CCScene() {}

bool CCScene::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

CCScene* CCScene::create()
{
    CCScene* p = new CCScene();
    return ccAutoreleaseIfInit(p, p->init());
}

NS_CC_END
