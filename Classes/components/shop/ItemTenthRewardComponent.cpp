/*
 * Plays the reveal of a multi-draw reward: a box effect appears, then each card in turn leaves the
 * box, flies to its place and lands. setData copies an item list of exactly DRAWS entries, fills
 * every place's icon hidden and starts the deal; tick, fed frame times, advances a clock and runs
 * the pending step whenever its time is due, and each step schedules the next through next and
 * stepAt. The card counter dealt, the flying place and homes are shared by the steps; closable is
 * set once the last card lands, and onHide stops everything and puts the places back.
 */
#include "ItemTenthRewardComponent.h"

#include <algorithm>
#include <string>

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_newitem_tenth.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kBox = "ccb/10lianchou_01.ccbi";
const char* const kLeaving = "ccb/10lianchou_03.ccbi";
const char* const kFlying = "ccb/10lianchou_04.ccbi";
const char* const kLanding = "ccb/10lianchou_05.ccbi";

SoulLevelUp* effect(const char* file)
{
    // A null node is logged and returned; every caller goes on without that effect.
    SoulLevelUp* node = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(file);
    if (!node)
        CCLog("[ItemTenthRewardComponent] effect %s could not be built", file);
    return node;
}

} // namespace

ItemTenthRewardComponent::~ItemTenthRewardComponent()
{
    UI_newitem_tenth::disposeUIAssets();
}

CCNode* ItemTenthRewardComponent::place(int i) const
{
    // place(3), for example, looks up "mc_item_3"; null without the layout or its box.
    UI_newitem_tenth_mc_newitem* box = layout ? layout->getMc_newitem() : nullptr;
    return box ? box->getChildContainerByName("mc_item_" + std::to_string(i)) : nullptr;
}

void ItemTenthRewardComponent::onCreationComplete()
{
    layout = UI_newitem_tenth::create();
    if (!layout)
        return;
    addChild(layout);
    UI_newitem_tenth_mc_newitem* box = layout->getMc_newitem();
    INS_UIContainer* first = box ? box->getChildContainerByName("mc_item_0") : nullptr;
    if (INS_UILoader* icon = first ? first->getChildUILoader("loader_icon") : nullptr) {
        const CCSize size = icon->getContentSize();
        // The centre of the first place's icon, within that place; the flying and landing effects
        // are put there in every place, so all places are taken to share this layout.
        iconCentre = CCPoint(icon->getPositionX() + size.width * 0.5f, icon->getPositionY() + size.height * 0.5f);
    }
    // Where the cards land: a deal cut short by a hide leaves places mid-flight.
    for (int i = 0; i < DRAWS; ++i)
        if (CCNode* p = place(i))
            homes[static_cast<size_t>(i)] = p->getPosition();
}

void ItemTenthRewardComponent::onShow()
{
    // No tap closes the screen until the deal ends or setData rejects the list.
    closable = false;
    // Every showing starts from an empty box, whatever list follows.
    for (int i = 0; i < DRAWS; ++i)
        if (CCNode* p = place(i))
            p->setVisible(false);
}

void ItemTenthRewardComponent::update()
{
    if (!layout)
        return;
    // These three marks are hidden on every update and nothing here shows them.
    for (CCNode* mark : {static_cast<CCNode*>(layout->getMc_getsuccess()), static_cast<CCNode*>(layout->getMc_getequipment()),
                         static_cast<CCNode*>(layout->getMc_success())})
        if (mark)
            mark->setVisible(false);
}

void ItemTenthRewardComponent::setData(const msg::comm_item_list& list)
{
    // The list must hold exactly DRAWS items; anything else deals nothing.
    if (list.itemlist_size() != DRAWS) {
        // Nothing to deal; a tap still closes the screen.
        CCLog("[ItemTenthRewardComponent] %d items instead of %d; nothing dealt", list.itemlist_size(), int(DRAWS));
        closable = true;
        return;
    }
    // The items are copied so they outlive the caller's list.
    items.CopyFrom(list);
    setUIData();
}

void ItemTenthRewardComponent::setUIData()
{
    for (int i = 0; i < DRAWS; ++i) {
        INS_UIContainer* p = dynamic_cast<INS_UIContainer*>(place(i));
        if (!p) {
            CCLog("[ItemTenthRewardComponent] the layout has no place %d", i);
            continue;
        }
        const msg::comm_item_data& item = items.itemlist(i);
        // Item type 1 is filled as kind 1 and every other type as kind 4, each with a count of 1.
        UIDataManager::instance()->fillLoadContainer(p, item.itemtype() == 1 ? 1 : 4, static_cast<int>(item.itemid()),
                                                     1, IMG_SIZE_SMALL);
        // Places stay hidden until their card is dealt.
        p->setVisible(false);
    }
    addCardBoxEffect();
}

void ItemTenthRewardComponent::addCardBoxEffect()
{
    UI_newitem_tenth_mc_newitem* box = layout ? layout->getMc_newitem() : nullptr;
    // The box effect is built once per showing; onHide destroys it and clears the pointer, so the
    // next deal builds it anew. autoRemove is off so it stays for the whole deal.
    if (!boxEffect && box) {
        boxEffect = effect(kBox);
        if (boxEffect) {
            boxEffect->autoRemove = false;
            if (box->getMc_center())
                boxEffect->setPosition(box->getMc_center()->getPosition());
            box->addChild(boxEffect);
        }
    }
    // The timeline restarts with the first card due at 1.8 s; dealt is not reset here but in
    // onHide.
    clock = 0;
    stepTime = 0;
    stepAt = 1.8;
    next = STEP_FIRST;
    flying = nullptr;
    scheduleUpdate();
}

void ItemTenthRewardComponent::tick(float dt)
{
    // A tenth of a millisecond of slack for the frames' rounding.
    static const double kSlack = 1e-4;
    clock += dt;
    // A long frame can run several due steps in order, and stepTime takes the planned time rather
    // than the clock, so later steps keep the schedule. Example: first card leaving at 1.8, dealt
    // at 2.0 and landing at 2.2; a frame reaching 2.25 runs all three.
    while (next != STEP_NONE && clock + kSlack >= stepAt) {
        const Step step = next;
        next = STEP_NONE;
        stepTime = stepAt;
        if (step == STEP_FIRST) {
            OnDelayForDealCardCompleted();
        } else if (step == STEP_DEAL) {
            dealCard();
        } else if (step == STEP_LAND) {
            CCNode* landed = flying;
            flying = nullptr;
            removeEffectFromCard(landed);
            createCard();
        }
    }
    if (flying) {
        const int d = dealt - 1;
        const CCPoint end = homes[static_cast<size_t>(d)];
        // Linear flight clamped to the end: from (0, 0) to (100, 50) over 0.2 s, 0.1 s in gives
        // (50, 25).
        const float t = static_cast<float>(std::min(1.0, std::max(0.0, (clock - flyStart) / flyTime)));
        flying->setPosition(CCPoint(flyFrom.x + (end.x - flyFrom.x) * t, flyFrom.y + (end.y - flyFrom.y) * t));
    }
    // Frame updates stop once no step is pending and no card is in flight.
    if (next == STEP_NONE && !flying)
        unscheduleUpdate();
}

void ItemTenthRewardComponent::OnDelayForDealCardCompleted()
{
    createCard();
}

void ItemTenthRewardComponent::createCard()
{
    // Stops after the last card, as dealt has then reached DRAWS, and without a box to deal from.
    if (dealt > DRAWS - 1 || !boxEffect)
        return;
    // A card whose effect cannot be built is dealt without it.
    if (SoulLevelUp* leaving = effect(kLeaving)) {
        leaving->autoRemove = false;
        leaving->setTag(TAG_LEAVING);
        boxEffect->addChild(leaving);
    }
    // The leaving effect shows for 0.2 s before the card is dealt.
    stepAt = stepTime + 0.2;
    next = STEP_DEAL;
}

void ItemTenthRewardComponent::dealCard()
{
    if (!boxEffect)
        return;
    boxEffect->removeChildByTag(TAG_LEAVING, true);
    CCNode* p = place(dealt);
    if (!p) {
        // A layout without this place: the card is skipped and the deal goes on.
        CCLog("[ItemTenthRewardComponent] no place %d to deal to", dealt);
        // The missing place still counts as dealt; the deal either ends here or starts the next
        // card at once from the current step time.
        ++dealt;
        if (dealt == DRAWS)
            closable = true;
        else
            createCard();
        return;
    }
    if (SoulLevelUp* card = effect(kFlying)) {
        card->autoRemove = false;
        card->setTag(TAG_FLYING);
        card->setAnchorPoint(CCPoint(0.5f, 0.5f));
        card->setPosition(iconCentre);
        p->addChild(card);
    }
    // moveCardToEndPosition reads dealt before the increment, so afterwards dealt - 1 in tick and
    // removeEffectFromCard names the card in flight.
    moveCardToEndPosition(p);
    ++dealt;
}

void ItemTenthRewardComponent::moveCardToEndPosition(CCNode* p)
{
    const int d = dealt;
    // The flight starts at the box effect's position, or at the place's own when there is no box
    // effect.
    flyFrom = boxEffect ? boxEffect->getPosition() : p->getPosition();
    p->setPosition(flyFrom);
    p->setVisible(true);
    flying = p;
    flyStart = stepTime;
    // Cards are counted from 0, so cards 0 to 5 fly for 0.2 s and the rest for 0.3 s.
    flyTime = d < 6 ? 0.2 : 0.3;
    stepAt = stepTime + flyTime;
    next = STEP_LAND;
}

void ItemTenthRewardComponent::removeEffectFromCard(CCNode* p)
{
    if (!p)
        return;
    const int d = dealt - 1;
    // Snaps the place to its home, so the final frame's interpolation leaves no offset.
    if (d >= 0 && d < DRAWS)
        p->setPosition(homes[static_cast<size_t>(d)]);
    p->removeChildByTag(TAG_FLYING, true);
    if (SoulLevelUp* landing = effect(kLanding)) {
        // The landing effect removes itself when done, unlike the others, which are removed by
        // tag.
        landing->autoRemove = true;
        landing->setAnchorPoint(CCPoint(0.5f, 0.5f));
        landing->setPosition(iconCentre);
        p->addChild(landing);
    }
    // Closing is allowed only once the last card has landed.
    if (dealt == DRAWS)
        closable = true;
}

void ItemTenthRewardComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    // Taps before the deal ends are ignored.
    if (sprite && closable)
        UIManager::sharedDirector()->hide("ui_itemTenthReward");
}

void ItemTenthRewardComponent::onHide()
{
    // dealt returns to 0 so the next deal starts from the first place.
    dealt = 0;
    if (boxEffect) {
        boxEffect->removeFromParentAndCleanup(true);
        boxEffect = nullptr;
    }
    // Stopping the updates and clearing next and flying first keeps a pending step from running on
    // a hidden screen.
    stopAllActions();
    unscheduleAllSelectors();
    unscheduleUpdate();
    next = STEP_NONE;
    flying = nullptr;
    // A card in flight stops and its place goes back home, hidden.
    for (int i = 0; i < DRAWS; ++i) {
        if (CCNode* p = place(i)) {
            p->removeChildByTag(TAG_FLYING, true);
            // Places go back to the homes recorded in onCreationComplete, so a deal cut short
            // leaves none mid-flight.
            p->setPosition(homes[static_cast<size_t>(i)]);
            p->setVisible(false);
        }
    }
}
