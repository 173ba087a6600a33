/*
 * Drives the main screen's star gift button from three inputs: the star gift table, the
 * character's claimed gift id and the total stars. progressOf turns these into a Progress, and
 * update writes its numbers and bar, then starts or drops a looping glow. The glow pointer is the
 * only state kept between updates. A touch on the star opens the gift list and passes it the
 * claimed id, which that list reads back as its starting point.
 */
#include "StarGiftButtonComponent.h"

#include <string>
#include <vector>

#include "BattleResultComponent.h"
#include "FubenManager.h"
#include "GuideManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "TableRecords.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_stargift_button.h"

USING_NS_CC;
using namespace zuz1000;

void StarGiftButtonComponent::onCreationComplete()
{
    m_layout = UI_stargift_button::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    m_layout->setPosition(CCPoint(5, 110));
}

void StarGiftButtonComponent::removeGlow()
{
    // Does nothing when no glow exists. Clearing the pointer makes update build a new animation
    // the next time the gift is reached.
    if (!m_glow)
        return;
    m_glow->removeFromParent();
    m_glow = nullptr;
}

float StarGiftButtonComponent::Progress::fill() const
{
    // Both counts are measured from the claimed gift, so the bar starts empty again after each
    // claim. With no gift rows it stays empty.
    return any ? BattleResultComponent::starGiftFill(stars - base, target - base) : 0.0f;
}

StarGiftButtonComponent::Progress StarGiftButtonComponent::progressOf(const std::vector<Table_stargift*>& rows,
                                                                     uint32_t claimed, int stars)
{
    Progress p;
    p.stars = stars;
    // The last row in load order, not the highest id, decides whether every gift is claimed. An
    // empty list or a null last row leaves any false, with only stars set.
    const Table_stargift* last = rows.empty() ? nullptr : rows.back();
    if (!last)
        return p;
    p.any = true;
    auto byId = [&rows](uint32_t id) -> const Table_stargift* {
        for (const Table_stargift* row : rows)
            if (row && uint32_t(row->id) == id)
                return row;
        return nullptr;
    };
    // nextId is the first row in load order whose id is above the claimed one, so rows must come
    // in ascending id order for it to be the next gift.
    uint32_t nextId = 0;
    for (const Table_stargift* row : rows)
        if (row && row->id > 0 && uint32_t(row->id) > claimed) {
            nextId = uint32_t(row->id);
            break;
        }
    // Example: rows 1, 2, 3 needing 10, 20 and 30 stars, with gift 1 claimed and 15 stars, give
    // next 2, target 20 and base 10; this shows as 5 / 10 and is not reached. With gift 3 claimed,
    // target stays 30 and base also becomes 30.
    p.target = last->starsRequired;
    if (claimed < uint32_t(last->id)) {
        const Table_stargift* next = nextId != 0 ? byId(nextId) : nullptr;
        p.target = next ? next->starsRequired : 0;
    }
    // A claimed id of 0 means none is claimed, so base stays 0. A claimed id missing from the rows
    // also leaves base at 0.
    if (claimed != 0)
        if (const Table_stargift* row = byId(claimed))
            p.base = row->starsRequired;
    return p;
}

void StarGiftButtonComponent::update()
{
    if (!m_layout)
        return;
    const Progress p = progressOf(Table_Manager::sharedDirector()->getTable_stargiftList(),
                                  MainCharacter::instance()->starGiftState, FubenManager::instance()->getTotalStar());
    UI_stargift_button_mc_star* star = m_layout->getMc_star();
    if (star && star->getTxt_starnum())
        star->getTxt_starnum()->setString(std::to_string(p.stars - p.base) + " / " + std::to_string(p.target - p.base));
    if (star && star->getMc_starbar_bar())
        star->getMc_starbar_bar()->setScaleX(p.fill());
    if (!p.reached()) {
        // Also with no gift at all: no glow and no guide call (the battle result hides its copy).
        removeGlow();
        return;
    }
    // Called on every update while the gift is reachable, not only the first time.
    GuideManager::instance()->triggerBattleStarAdd(p.target, p.stars);
    if (m_glow) {
        m_glow->play();
        return;
    }
    // The glow is built once and then kept; later updates only replay it.
    INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
        "sceneObject", "comic_starbackgrand.xml", "comic_starbackgrand");
    if (!assets)
        return;
    m_glow = INS_Animation::createWithAssets(assets);
    if (!m_glow)
        return;
    m_glow->setLoop(0);
    const CCSize size = m_layout->getContentSize();
    m_glow->setPosition(CCPoint(size.width / 2, size.height / 2));
    m_layout->addChild(m_glow);
    m_glow->play();
}

void StarGiftButtonComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // The claimed id travels as the int parameter; the gift list's update reads it back as its
    // claimed id.
    if (!element || element->getUIName() != "mc_star")
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(int(MainCharacter::instance()->starGiftState));
    UIManager::sharedDirector()->show("ui_stargift", 0, para, true);
}
