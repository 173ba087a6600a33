#include "FubenEndUIManager.h"

#include "UIComponentPara.h"
#include "UIManager.h"

FubenEndUIManager::FubenEndUIManager() {}

void FubenEndUIManager::addComponentInfo(int key, const ComponentInfo& info)
{
    m_queue.emplace(key, info);
}

void FubenEndUIManager::showComponentInfo()
{
    if (m_queue.empty() || m_state != FUBENENDUI_IDLE)
        return;
    m_state = FUBENENDUI_SHOWING;
    const ComponentInfo info = m_queue.begin()->second;
    m_queue.erase(m_queue.begin());
    UIComponentPara* para = new UIComponentPara();
    para->setBoolParam(info.boolParam);
    para->setIntParam(info.intParam);
    para->setStringparam(info.stringParam);
    para->setUInt64Param(info.uint64Param);
    UIManager::sharedDirector()->show(info.name, 399, para, true);
}

void FubenEndUIManager::showNextComponent()
{
    if (m_state == FUBENENDUI_IDLE)
        return;
    m_state = FUBENENDUI_IDLE;
    showComponentInfo();
}
