/*
 * A hero picking screen runs in two modes, read from the show parameter. Mode 1 edits the battle
 * line-up; mode 3 picks one hero for the upgrade screen. onShow seeds selectedIds with the
 * line-up's members or the upgrade screen's hero. update rebuilds the card list with the selected
 * heroes in front, and onDelayUpdate reveals and reloads the table. Cell touches go through
 * addSelectHeroID, which applies the mode's limits and reminders. The ok button hands the
 * selection to the line-up or back to the upgrade screen.
 */
#include "HeroSelectComponent.h"

#include <algorithm>
#include <string>

#include "BGMManager.h"
#include "GuideManager.h"
#include "HeroComponent.h"
#include "INS_TableView.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "SelectCell.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_select.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

Table_heroInfo* heroRow(uint32_t baseid)
{
    // The card's base id is cast to int to act as the hero table key.
    return Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(baseid));
}

} // namespace

HeroSelectComponent::~HeroSelectComponent()
{
    UI_select::disposeUIAssets();
}

void HeroSelectComponent::initUI()
{
    layout = UI_select::create();
    for (const char* name : {"button_cancel", "button_ok"})
        if (INS_UIContainer* button = layout->getChildContainerByName(name))
            button->setZOrder(1);
    INS_UIContainer* area = layout->getMc_touch();
    // Without a touch area, the table goes straight onto the layout at 580 by 620.
    tableView = addTable(area ? static_cast<CCNode*>(area) : layout, area ? HeroComponent::elementBox(area).size : CCSize(580, 620));
    tableView->setPositionX(20);
    addChild(layout);
}

// ---- show ----

void HeroSelectComponent::onShow()
{
    // The table stays hidden until onDelayUpdate reloads it with the new selection.
    if (tableView)
        tableView->setVisible(false);
    // The selection starts empty on every show.
    selectedIds.clear();
    uint64_t opener = 0;
    // A show without a parameter keeps the previous mode. Closing the screen sets the mode to 0.
    if (UIComponentPara* para = getComponentParam()) {
        mode = para->getIntParam();
        opener = para->getUInt64Param();
    }
    if (mode == 3) {
        // The upgrade screen's hero, whatever its value.
        selectedIds.push_back(opener);
    } else if (mode == 1) {
        for (uint64_t id : MainCharacter::instance()->battlecards()) {
            // Empty line-up places, stored as 0, are skipped.
            if (id == 0)
                continue;
            // A member the bag lacks can be neither shown nor sent again.
            if (!MainCharacter::instance()->get_cardData(id)) {
                CCLog("[HeroSelectComponent] line-up hero %llu is not in the hero bag", (unsigned long long)id);
                continue;
            }
            selectedIds.push_back(id);
        }
    }
}

void HeroSelectComponent::update()
{
    cards = getCardDataList();
    updateSelectHeroCardNumUI(static_cast<int>(selectedIds.size()), static_cast<int>(getMaxSelectNum()));
}

void HeroSelectComponent::onDelayUpdate()
{
    if (!tableView)
        return;
    tableView->setVisible(true);
    tableView->reloadData();
}

std::vector<CardView> HeroSelectComponent::getCardDataList()
{
    MainCharacter* me = MainCharacter::instance();
    auto viewOf = [this](uint64_t id, HeroCard& card) {
        CardView view;
        view.thisid = id;
        view.kind = CARD_KIND_HERO;
        view.card = &card;
        // The flag is 1 only in mode 3 for a hero that canUpgradeHero allows. updateSelectCell
        // then shows "可进化" for it.
        view.flag = mode == 3 && HeroComponent::canUpgradeHero(id) ? 1 : 0;
        return view;
    };
    std::vector<CardView> list;
    for (auto& entry : me->bagcards()) {
        // Heroes without a table row are left out here. Selected heroes are also skipped here,
        // because the next loop adds them in front.
        if (!heroRow(entry.second.info.dwbaseid()) || isSelected(entry.first))
            continue;
        list.push_back(viewOf(entry.first, entry.second));
    }
    // Mode 3 sorts for the quality upgrade; the other modes use the general card order.
    std::sort(list.begin(), list.end(), mode == 3 ? cmp_card_upquality_desc : cmp_card_desc);
    for (uint64_t id : selectedIds) {
        HeroCard* card = id != 0 ? me->get_cardData(id) : nullptr;
        // Each insert goes to the front, so the selected heroes appear in reverse order. A
        // selection of {A, B} starts the list with B, then A.
        if (card)
            list.insert(list.begin(), viewOf(id, *card));
        else if (id != 0)
            CCLog("[HeroSelectComponent] selected hero %llu is not in the hero bag", (unsigned long long)id);
    }
    return list;
}

unsigned int HeroSelectComponent::getMaxSelectNum()
{
    if (mode == 3)
        return 1;
    if (mode == 1)
        return static_cast<unsigned int>(
            std::max(0, propertymanager::instance()->getBattleNum(static_cast<int>(MainCharacter::instance()->getlevel()))));
    // Any mode other than 1 or 3 allows no selection.
    return 0;
}

void HeroSelectComponent::updateSelectHeroCardNumUI(int count, int max)
{
    // A max of 0 is recomputed from the mode, so the label may still read "/0".
    if (max == 0)
        max = static_cast<int>(getMaxSelectNum());
    INS_Label* label = layout ? layout->getChildLabelByName("mc_infobar") : nullptr;
    if (label)
        label->setString(("数量: " + std::to_string(count) + "/" + std::to_string(max)).c_str());
}

// ---- touches ----

void HeroSelectComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // The layout names the button inside each group as well as the group.
    if (name == "button_cancel" || name == "btn_cancel") {
        onTouchBtnCloseDownAction();
    } else if (name == "button_ok" || name == "btn_ok") {
        onTouchBtnOkDownAction();
    } else if (name == "hero_info_0" && tableView) {
        SelectCell* slot = dynamic_cast<SelectCell*>(element->getUIParent());
        if (!slot)
            return;
        GuideManager::instance()->triggerSelectUISelectAdd(0);
        const uint64_t id = slot->getUIUInt64Data();
        addSelectHeroID(id);
        if (mode == 3) {
            // In mode 3 a pick replaces the previous one, so every cell must be redrawn. In mode 1
            // only this cell's mark changes.
            updateAllTableViewCell(tableView, 1);
        } else if (UI_select_cell_hero_info_0* info = slot->getHero_info_0()) {
            if (info->getMc_select())
                info->getMc_select()->setVisible(isSelected(id));
        }
        updateSelectHeroCardNumUI(static_cast<int>(selectedIds.size()), static_cast<int>(getMaxSelectNum()));
    }
}

void HeroSelectComponent::onTouchBtnCloseDownAction()
{
    UIManager* ui = UIManager::sharedDirector();
    ui->hide("ui_select");
    // The screen returns to whichever screen matches its mode.
    if (mode == 3)
        ui->show("ui_upgrade", 0, nullptr, true);
    else if (mode == 1)
        ui->show("ui_hero", 0, nullptr, true);
    // Resetting the mode makes a later show without a parameter allow no selection.
    mode = 0;
}

void HeroSelectComponent::onTouchBtnOkDownAction()
{
    if (mode == 3)
        submitHeroUpgradeQuality();
    else if (mode == 1)
        submitHeroSelect();
}

void HeroSelectComponent::submitHeroSelect()
{
    // The line-up is submitted, but this screen is not hidden here.
    MainCharacter::instance()->change_battlemembers(selectedIds);
}

void HeroSelectComponent::submitHeroUpgradeQuality()
{
    // With nothing selected, the ok button does nothing.
    if (selectedIds.empty())
        return;
    UIManager* ui = UIManager::sharedDirector();
    ui->hide("ui_select");
    UIComponentPara* para = new UIComponentPara();
    // Only the first selected hero goes back to the upgrade screen. In mode 3 there is at most
    // one.
    para->setUInt64Param(selectedIds.front());
    ui->show("ui_upgrade", 0, para, true);
}

// ---- picking ----

int HeroSelectComponent::isSameSelectCard(uint64_t id)
{
    MainCharacter* me = MainCharacter::instance();
    const HeroCard* card = me->get_cardData(id);
    if (!card)
        return 0;
    const uint32_t base = card->info.dwbaseid();
    const Table_heroInfo* row = propertymanager::instance()->getbase(base);
    for (uint64_t selected : selectedIds) {
        const HeroCard* other = me->get_cardData(selected);
        if (!other)
            continue;
        const uint32_t otherBase = other->info.dwbaseid();
        // Two cards clash when they share a non-zero base id, or when both have table rows with
        // the same lineId.
        if (base != 0 && otherBase == base)
            return 1;
        const Table_heroInfo* otherRow = propertymanager::instance()->getbase(otherBase);
        if (row && otherRow && row->lineId == otherRow->lineId)
            return 1;
    }
    return 0;
}

void HeroSelectComponent::addSelectHeroID(uint64_t id)
{
    const HeroCard* card = id != 0 ? MainCharacter::instance()->get_cardData(id) : nullptr;
    if (!card)
        return;
    ScrollMessageManager* messages = ScrollMessageManager::sharedDirector();
    const uint32_t base = card->info.dwbaseid();
    if (mode == 3) {
        // In mode 3 a locked hero shows reminder 64. Otherwise the pick replaces the whole
        // selection and is never toggled off.
        if (isLockedHero(base)) {
            messages->showReminder(64);
            return;
        }
        selectedIds.assign(1, id);
        return;
    }
    auto selected = std::find(selectedIds.begin(), selectedIds.end(), id);
    if (selected != selectedIds.end()) {
        // The line-up is never emptied here.
        if (selectedIds.size() >= 2)
            selectedIds.erase(selected);
        else
            messages->showReminder(65);
        return;
    }
    // The size limit is checked before the clash and lock checks, so a full line-up shows reminder
    // 68 even for a clashing hero.
    if (selectedIds.size() >= getMaxSelectNum()) {
        messages->showReminder(68);
        return;
    }
    if (isSameSelectCard(id)) {
        messages->showReminder(66);
        return;
    }
    if (isLockedHero(base)) {
        messages->showReminder(67);
        return;
    }
    selectedIds.push_back(id);
    // The hero's voice plays only after a successful add.
    BGMManager::instance()->playHeroVoice(static_cast<int>(base));
}

// ---- the grid ----

void HeroSelectComponent::updateSelectCell(SelectCell* slot, CardView& entry, int row, int flag)
{
    if (!slot)
        return;
    HeroCard* card = dynamic_cast<HeroCard*>(entry.card);
    const Table_heroInfo* hero = card ? heroRow(card->info.dwbaseid()) : nullptr;
    // A card without a hero row hides its slot instead of drawing it.
    if (!hero) {
        slot->setVisible(false);
        return;
    }
    UI_select_cell_hero_info_0* info = showSlot(slot, entry, row, flag);
    if (!info)
        return;
    UI_select_cell_mc_equipstate* state = info->getMc_equipstate();
    if (info->getMc_lock())
        info->getMc_lock()->setVisible(isLockedHero(card->info.dwbaseid()));
    UIDataManager::instance()->fillHeroContainer(info, card, hero, IMG_SIZE_MIDDLE, true);
    // The evolve mark is set only for entries flagged in mode 3.
    if (entry.flag && state) {
        state->setVisible(true);
        if (INS_Label* label = state->getTxt_equipstate()) {
            label->setString("可进化");
            label->setColor(ccc3(0, 255, 0));
        }
    }
}
