#include "GuideManager.h"

#include "CCUserDefault.h"

void GuideManager::loadSaveData(const std::string& account, int zone)
{
    if (m_loaded)
        return;
    m_saveKey = "guide_" + account + "_zone_" + std::to_string(zone);
    m_loaded = true;
}

void GuideManager::flushGuideData(int id)
{
    m_currentGuideId = id;
    if (!m_saveKey.empty()) {
        cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(m_saveKey.c_str(), "");
        cocos2d::CCUserDefault::sharedUserDefault()->flush();
    }
}
