/*
 * Shows a sweep's rewards from FubenManager. onShow clears the four item slots. update fills the
 * slots in order with heroes, then materials, then equipment, writes the exp and gold line and
 * slides the hero in. Entries with no table row are logged and take no slot. mc_touch closes the
 * dialog only after the slide has finished, and closing also sets the user status back to normal.
 */
#include "SaodangRewardComponent.h"

#include "BGMManager.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_saodang_result.h"

USING_NS_CC;
using namespace zuz1000;

namespace {
const char kName[] = "ui_saodang_result";
const int kSweepSound = 13;

// Slot k is the info panel's child "mc_item_k"; it is null when the layout or the panel is
// missing.
INS_UIContainer* slot(UI_saodang_result* layout, int k)
{
    INS_UIContainer* info = layout ? layout->getMc_info() : nullptr;
    return info ? info->getChildContainerByName("mc_item_" + std::to_string(k)) : nullptr;
}
} // namespace

SaodangRewardComponent::~SaodangRewardComponent()
{
    UI_saodang_result::disposeUIAssets();
}

void SaodangRewardComponent::onCreationComplete()
{
    m_layout = UI_saodang_result::create();
    if (m_layout)
        addChild(m_layout);
}

void SaodangRewardComponent::onShow()
{
    // Clears the four slots so a shorter reward list shows no icons left from the last one.
    for (int k = 0; k < 4; ++k) {
        if (INS_UIContainer* c = slot(m_layout, k))
            UIDataManager::instance()->clearHeroContainer(c);
    }
}

void SaodangRewardComponent::onHide()
{
    // Each new showing waits for its own slide before a touch can close it.
    m_animationFinished = false;
}

void SaodangRewardComponent::update()
{
    FubenManager* campaign = FubenManager::instance();
    const msg::reward_data& reward = campaign->getRewardData();
    Table_Manager* tables = Table_Manager::sharedDirector();
    UIDataManager* icons = UIDataManager::instance();
    int used = 0;
    // The item lambda shares used, so slots continue in order: one hero and two materials fill
    // slots 0, 1 and 2.
    for (const msg::reward_hero& h : reward.hero_list()) {
        const Table_heroInfo* row = tables->getTable_heroInfo(int(h.baseid()));
        if (!row) {
            CCLog("[SaodangRewardComponent::update]hero %u has no row: no slot", h.baseid());
            continue;
        }
        if (INS_UIContainer* c = slot(m_layout, used)) {
            if (INS_UILoader* piece = c->getChildUILoader("loader_piece"))
                piece->loadRGBAJPG("");
            icons->fillHeroContainer(c, nullptr, row, IMG_SIZE_SMALL, true);
        }
        ++used;
    }
    auto items = [&](const auto& list) {
        for (const auto& entry : list) {
            const Table_item* row = tables->getTable_item(int(entry.baseid()));
            if (!row) {
                CCLog("[SaodangRewardComponent::update]item %u has no row: no slot", entry.baseid());
                continue;
            }
            if (INS_UIContainer* c = slot(m_layout, used))
                icons->fillItemContainer(c, nullptr, row, IMG_SIZE_SMALL);
            ++used;
        }
    };
    items(reward.material_list());
    items(reward.equip_list());
    UI_saodang_result_mc_info* info = m_layout ? m_layout->getMc_info() : nullptr;
    if (info && info->getTxt_detail())
        info->getTxt_detail()->setString(" 经验+" + std::to_string(campaign->getRewardExp()) + "   金币+" +
                                         std::to_string(campaign->getRewardGold()));
    playAnimation();
}

void SaodangRewardComponent::playAnimation()
{
    BGMManager::playSoundOnce(kSweepSound);
    CCNode* hero = m_layout ? m_layout->getMc_hero() : nullptr;
    if (!hero)
        return;
    // Stopping earlier actions makes a repeated update restart the slide from -373 instead of
    // stacking moves.
    hero->stopAllActions();
    hero->setPositionX(-373.0f);
    // Moves to -24 over 0.2 seconds, then playAnimationEnd allows closing. Without a hero node the
    // flag stays false, so mc_touch does nothing.
    hero->runAction(CCSequence::create(
        CCMoveTo::create(0.2f, CCPoint(-24.0f, hero->getPositionY())),
        CCCallFunc::create(this, callfunc_selector(SaodangRewardComponent::playAnimationEnd)), nullptr));
}

void SaodangRewardComponent::playAnimationEnd()
{
    m_animationFinished = true;
}

void SaodangRewardComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || element->getUIName() != "mc_touch" || !m_animationFinished)
        return;
    UIManager::sharedDirector()->hide(kName);
    MainCharacter::instance()->setUserStatus(USER_STATUS_NORMAL);
}
