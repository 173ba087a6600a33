/*
 * Helpers for the event screens. The row-list functions run in order: addRowList once, then
 * clearRows and fitRows around each refill. Reward slots keep their kind and id in the container's
 * int fields, and showRewardTip reads them back. DragFilter remembers a list's offset when a touch
 * begins, and EndWatcher closes a screen once the server time reaches its end.
 */
#include "EventKit.h"

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CCScrollView.h"
#include "EffectNodes.h"
#include "GameTime.h"
#include "INS_UIContainer.h"
#include "UIDataManager.h"
#include "UIManager.h"

namespace eventkit {

cocos2d::extension::CCScrollView* addRowList(cocos2d::CCNode* area, cocos2d::CCNode* fallback,
                                             zuz1000::INS_UIContainer*& container, const char* who)
{
    cocos2d::extension::CCScrollView* view = cocos2d::extension::CCScrollView::create();
    view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    // With an area, the view fills it. Without one, it goes into fallback, and with neither it is
    // added nowhere.
    if (area) {
        area->addChild(view);
        view->setViewSize(area->getContentSize());
    } else {
        cocos2d::CCLog("[%s]the layout has no list area", who);
        if (fallback)
            fallback->addChild(view);
    }
    container = zuz1000::INS_UIContainer::create();
    // Anchored at its origin, so the content offsets below are measured from the container's
    // bottom-left corner.
    container->setAnchorPoint(cocos2d::CCPointZero);
    view->setContainer(container);
    return view;
}

void clearRows(cocos2d::extension::CCScrollView* view, zuz1000::INS_UIContainer* container)
{
    view->setContentOffset(cocos2d::CCPointZero, false);
    container->removeAllChildren();
}

void fitRows(cocos2d::extension::CCScrollView* view, zuz1000::INS_UIContainer* container, cocos2d::CCNode* area,
             float height)
{
    const cocos2d::CCSize frame = area ? area->getContentSize() : cocos2d::CCSizeZero;
    container->setContentSize(cocos2d::CCSize(frame.width, height));
    // Example: an area 400 high and rows 1000 high give an offset of -600, which shows the top 400
    // points. Without an area, width and view height are both 0.
    view->setContentOffset(cocos2d::CCPoint(0, frame.height - height), false);
    view->setContentSize(cocos2d::CCSize(frame.width, height));
}

SoulLevelUp* addKeptEffect(cocos2d::CCNode* layout, cocos2d::CCNode* at, const char* file, const char* who)
{
    SoulLevelUp* node = layout ? AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file) : nullptr;
    if (!node) {
        cocos2d::CCLog("[%s]%s did not load", who, file);
        return nullptr;
    }
    node->setAnchorPoint(cocos2d::CCPointZero);
    if (at)
        node->setPosition(at->getPosition());
    // Keeps the effect on screen after it plays; the layout holds it from here on.
    node->autoRemove = false;
    layout->addChild(node);
    return node;
}

void DragFilter::begin(cocos2d::extension::CCScrollView* view)
{
    // Without a view, the earlier start offset is kept.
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
    // An empty reward clears both fields, so showRewardTip returns false for this slot.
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

void leaveForHub(const char* screen)
{
    UIManager* ui = UIManager::sharedDirector();
    ui->remove(screen);
    ui->show("ui_otherlist2", 0, nullptr, true);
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
    // Cleared first, so the screen is removed only once per setEnd.
    m_known = false;
    UIManager::sharedDirector()->remove(m_screen);
    return true;
}

std::string countDown(uint64_t end, uint64_t now)
{
    // Clamped, because an end already passed would otherwise wrap round as an unsigned number.
    return GameTime::getTimeCountDownString(end > now ? end - now : 0);
}

} // namespace eventkit
