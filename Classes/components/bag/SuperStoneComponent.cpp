/*
 * Drives the choose-one popup of a gift item. onCreationComplete builds the layout with a table
 * inside its touch area, and onShow copies the gift id and its choices out of the show parameter.
 * update hides the table until onDelayUpdate shows and reloads it, so cells are drawn from the new
 * choices. A tap on a cell stores its item id in selectedId and redraws all cells so that only the
 * matching one shows its select mark; OK passes the pick and the gift id to the confirmation box,
 * and cancel hides the popup.
 */
#include "SuperStoneComponent.h"

#include <string>

#include "ConnectionHooks.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "SelectCell.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_superstone.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

SuperStoneComponentParam::~SuperStoneComponentParam()
{
    UI_superstone::disposeUIAssets();
}

void SuperStoneComponent::onCreationComplete()
{
    layout = UI_superstone::create();
    addChild(layout);
    INS_UIContainer* area = layout->getMc_touch();
    // Without an mc_touch container the table sits on the layout itself with a 560 by 400 area.
    tableView = addTable(area ? static_cast<CCNode*>(area) : layout, area ? area->getContentSize() : CCSize(560, 400));
    tableView->setPositionX(30);
}

void SuperStoneComponent::onShow()
{
    // Selection and choices are reset before the parameter is read, so a show without a usable
    // parameter shows an empty grid, not an earlier gift's choices.
    selectedId = 0;
    choices.clear();
    UIComponentPara* para = getComponentParam();
    if (!para)
        return;
    SuperStoneComponentParam* gift = dynamic_cast<SuperStoneComponentParam*>(para);
    if (!gift) {
        CCLog("[SuperStoneComponent] shown with a parameter that carries no choices");
        return;
    }
    giftId = gift->getIntParam();
    choices = gift->getItems();
}

void SuperStoneComponent::update()
{
    if (tableView)
        tableView->setVisible(false);
}

void SuperStoneComponent::onDelayUpdate()
{
    if (!tableView)
        return;
    tableView->setVisible(true);
    tableView->reloadData();
}

void SuperStoneComponent::updateSelectCell(SelectCell* cell, const BattleDropItem& choice, unsigned int)
{
    if (!cell)
        return;
    cell->setVisible(true);
    UI_select_cell_hero_info_0* info = cell->getHero_info_0();
    if (!info)
        return;
    // Cells are reused, so all three marks are cleared first; a cell whose choice is then refused
    // stays blank.
    for (CCNode* mark : {static_cast<CCNode*>(info->getMc_lock()), static_cast<CCNode*>(info->getMc_equipstate()),
                         static_cast<CCNode*>(info->getMc_select())})
        if (mark)
            mark->setVisible(false);
    if (choice.type != 2 && choice.type != 3) {
        CCLog("[SuperStoneComponent] choice of type %d is not an item; its cell stays empty", choice.type);
        return;
    }
    const Table_item* row = ItemManager::getbase(static_cast<uint32_t>(choice.id));
    if (!row) {
        CCLog("[SuperStoneComponent] item %d has no row; its cell stays empty", choice.id);
        return;
    }
    // The row id is stored on the container so that a tap can read back which item the cell shows.
    info->setUIIntData(row->id);
    UIDataManager::instance()->fillLoadContainer(info, choice.type, choice.id, choice.count, IMG_SIZE_MIDDLE);
    // With choices 501 and 502 and selectedId 502, only the second cell shows the mark; selectedId
    // 0 marks none.
    if (info->getMc_select())
        info->getMc_select()->setVisible(choice.id == selectedId);
}

void SuperStoneComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (!sprite)
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "hero_info_0") {
        UI_select_cell_hero_info_0* info = dynamic_cast<UI_select_cell_hero_info_0*>(sprite);
        SelectCell* cell = info ? dynamic_cast<SelectCell*>(info->getUIParent()) : nullptr;
        if (!cell)
            return;
        selectedId = info->getUIIntData();
        // Redrawing all cells clears the mark of the previous pick; the tapped cell's mark is then
        // set directly.
        if (tableView)
            updateAllTableViewCell(tableView, 0);
        if (info->getMc_select())
            info->getMc_select()->setVisible(true);
    } else if (name == "btn_ok") {
        if (selectedId == 0) {
            ConnectionHooks::reminder(REMINDER_NONE_CHOSEN);
            return;
        }
        // The use command carries the chosen id in a 16-bit field.
        if (selectedId < 0 || selectedId > MAX_CHOSEN_ID) {
            CCLog("[SuperStoneComponent] chosen item %d does not fit the use command; not sent", selectedId);
            return;
        }
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(CONFIRM_KIND);
        // The value is widened through int64; it has already been checked to lie in 1 to 0xFFFF,
        // so it arrives unchanged.
        para->setUInt64Param(static_cast<uint64_t>(static_cast<int64_t>(selectedId)));
        para->setStringparam(std::to_string(static_cast<uint64_t>(giftId)));
        ui->showAlert("ui_choisebox", 1000, para);
    } else if (name == "btn_cancel") {
        ui->hide("ui_superstone");
    }
}
