#include "EventKit.h"

#include "BGMManager.h"
#include "CCScrollView.h"
#include "GameTime.h"
#include "INS_UIContainer.h"
#include "UIDataManager.h"
#include "UIManager.h"

namespace eventkit {

void DragFilter::begin(cocos2d::extension::CCScrollView* view)
{
    if (view)
        m_start = view->getContentOffset();
}

bool DragFilter::dragged(cocos2d::extension::CCScrollView* view) const
{
    return view && !view->getContentOffset().equals(m_start);
}

void fillRewardSlot(zuz1000::INS_UIContainer* slot, int kind, int id, int count)
{
    if (!slot)
        return;
    if (kind == 0 || count == 0 || id == 0) {
        slot->setUIIntData(0);
        slot->setUIUInt32Data(0);
        return;
    }
    UIDataManager::instance()->fillLoadContainer(slot, kind, id, count, IMG_SIZE_SMALL);
    slot->setUIIntData(kind);
    slot->setUIUInt32Data(uint32_t(id));
}

bool showRewardTip(zuz1000::INS_UISprite* slot)
{
    if (!slot || slot->getUIIntData() == 0)
        return false;
    UIDataManager::instance()->showIconTips(slot->getUIIntData(), int(slot->getUIUInt32Data()));
    return true;
}

void playSound(int row)
{
    BGMManager::instance();
    BGMManager::playSoundOnce(row);
}

bool EndWatcher::tick(uint64_t now)
{
    if (!m_known || now < m_end)
        return false;
    m_known = false;
    UIManager::sharedDirector()->remove(m_screen);
    return true;
}

std::string countDown(uint64_t end, uint64_t now)
{
    return GameTime::getTimeCountDownString(end > now ? end - now : 0);
}

} // namespace eventkit
