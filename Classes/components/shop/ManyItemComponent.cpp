/*
 * Shows the cards handed over in a showCardComponentPara as a grid of three columns, centred on
 * "mc_center" inside the "mc_touch" area, with "mc_light" turning behind it. onShow copies the
 * parameter's cards once per showing, and the loaded flag blocks a second copy. update rebuilds
 * the whole grid from that list on each call. A tap on "mc_touch" hides the screen, and onHide
 * empties the list so the next show reads its parameter again.
 */
#include "ManyItemComponent.h"

#include <string>

#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_manyitem.h"
#include "UI_manyitem_cell.h"

USING_NS_CC;
using namespace zuz1000;

ManyItemComponent::~ManyItemComponent()
{
    UI_manyitem::disposeUIAssets();
}

void ManyItemComponent::onCreationComplete()
{
    layout = UI_manyitem::create();
    if (!layout)
        return;
    addChild(layout);
    INS_UIContainer* centre = layout->getChildContainerByName("mc_center");
    INS_UIContainer* light = layout->getChildContainerByName("mc_light");
    if (centre && light) {
        // Centring the anchor makes the endless rotation turn the light about its own middle, and
        // placing it on "mc_center" puts that middle under the grid.
        light->setAnchorPoint(CCPoint(0.5f, 0.5f));
        light->setPosition(centre->getPosition());
    }
    // The light only starts turning when the layout also has the touch area the grid is built in.
    if (layout->getChildContainerByName("mc_touch"))
        playLightAnimation();
}

void ManyItemComponent::playLightAnimation()
{
    // The layout is checked because this public method can run before, or without, a successful
    // create.
    INS_UIContainer* light = layout ? layout->getChildContainerByName("mc_light") : nullptr;
    if (light)
        light->runAction(CCRepeatForever::create(CCRotateBy::create(15.0f, 360.0f)));
}

void ManyItemComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    // Without the loaded guard, a second onShow in the same showing would append the same cards
    // again and the grid would show them twice.
    if (!para || loaded)
        return;
    showCardComponentPara* list = dynamic_cast<showCardComponentPara*>(para);
    if (!list) {
        CCLog("[ManyItemComponent] shown with a parameter that carries no cards");
        return;
    }
    cards.insert(cards.end(), list->getCards().begin(), list->getCards().end());
    loaded = true;
}

void ManyItemComponent::update()
{
    if (loaded)
        updateCardlist();
}

void ManyItemComponent::updateCardlist()
{
    INS_UIContainer* area = layout ? layout->getChildContainerByName("mc_touch") : nullptr;
    INS_UIContainer* centre = layout ? layout->getChildContainerByName("mc_center") : nullptr;
    if (!area || !centre)
        return;
    // Cells from the previous build are removed first, so repeated update calls replace the grid
    // instead of stacking cells.
    for (CCNode* cell : cells)
        cell->removeFromParentAndCleanup(true);
    cells.clear();
    const int n = static_cast<int>(cards.size());
    // Rounds up to whole rows: 7 cards give (7 + 2) / 3 = 3 rows.
    const int rows = (n + 2) / 3;
    // Each column steps 140 across, so half is half the width of the widest row: 2 cards give 140
    // and x positions c.x - 140 and c.x; three or more give 210.
    const float half = n <= 3 ? 70.0f * n : 210.0f;
    const CCPoint c = centre->getPosition();
    MainCharacter* me = MainCharacter::instance();
    UIDataManager* icons = UIDataManager::instance();
    for (int i = 0; i < n; ++i) {
        const showCardInfo& card = cards[static_cast<size_t>(i)];
        UI_manyitem_cell* cell = UI_manyitem_cell::create();
        // Rows step 140 downwards from c.y + 70 * rows. With 5 cards (2 rows, half 210), card 4
        // lands in column 1 of row 1, at (c.x - 70, c.y - 140).
        cell->setPosition(CCPoint(c.x - half + 140.0f * (i % 3), c.y + 70.0f * rows - 140.0f * (i / 3 + 1)));
        area->addChild(cell);
        cells.push_back(cell);
        INS_UIContainer* icon = cell->getChildContainerByName("mc_manyitem");
        // A cell without its icon container stays in the grid and in cells, but it is left unnamed
        // and empty.
        if (!icon)
            continue;
        cell->setUIName("card_cell_" + std::to_string(i + 1));
        // Kinds 3 and 4 are drawn as items and kind 1 as a hero. A non-zero thisid adds the
        // player's own instance; otherwise only the table row is passed.
        if (card.kind == 3 || card.kind == 4) {
            const Table_item* row = ItemManager::getbase(card.id);
            if (!row)
                CCLog("[ManyItemComponent] item %u has no row; its card stays empty", card.id);
            icons->fillItemContainer(icon, card.thisid != 0 ? me->get_itemData(card.thisid) : nullptr, row,
                                     IMG_SIZE_MIDDLE);
        } else if (card.kind == 1) {
            const Table_heroInfo* row = Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(card.id));
            if (!row)
                CCLog("[ManyItemComponent] hero %u has no row; its card stays empty", card.id);
            icons->fillHeroContainer(icon, card.thisid != 0 ? me->get_cardData(card.thisid) : nullptr, row,
                                     IMG_SIZE_MIDDLE, true);
        } else {
            CCLog("[ManyItemComponent] card of kind %d; its card stays empty", card.kind);
        }
    }
}

void ManyItemComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    // Only a tap on the grid area closes the screen. Taps on other sprites are ignored.
    if (sprite && sprite->getUIName() == "mc_touch")
        UIManager::sharedDirector()->hide("ui_manyitem");
}

void ManyItemComponent::onHide()
{
    // The built cells stay under "mc_touch" until the next updateCardlist removes them.
    loaded = false;
    cards.clear();
}
