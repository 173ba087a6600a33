/*
 * Chooses material runes to feed one rune and sends the star-up request. update takes the target
 * rune from the parameter and lists every rune no hero wears, except the target. The tips then
 * show the experience the chosen materials give, the star that reaches and the coin cost. A tap
 * toggles a material, but runes picked out by asksFirst go through a confirmation box, whose OK
 * returns as the onComfirmSelectFuWen notification. OK checks the materials and coins, stores the
 * target and its star in OthersManager for the result screen, sends the ids and hides the screen.
 */
#include "FuWenStarUp.h"

#include <algorithm>
#include <cstring>

#include "CmdHandler.h"
#include "FuWenRules.h"
#include "HeroCmd.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "ScrollMessageManager.h"
#include "SelectNotifyData.h"
#include "TableRecords.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuwen_upgrate.h"
#include "UI_fuwenselect_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Runes the confirmation box asks about: quality 4 and 5, except these two.
bool asksFirst(const Table_item& row)
{
    return (row.quality == 4 || row.quality == 5) && row.id != 30098 && row.id != 30099;
}

} // namespace

FuWenStarUp::~FuWenStarUp()
{
    // Removes the onComfirmSelectFuWen observer, so no notification reaches a deleted screen.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    UI_fuwen_upgrate::disposeUIAssets();
}

void FuWenStarUp::onCreationComplete()
{
    layout = UI_fuwen_upgrate::create();
    if (!layout)
        return;
    addChild(layout);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(FuWenStarUp::onComfirmSelectCard), "onComfirmSelectFuWen", nullptr);
    createTable(layout->getMc_touch());
}

void FuWenStarUp::onHide()
{
    // The list and materials are dropped on hide, so a new star-up starts with nothing chosen.
    target = 0;
    runes.clear();
    materials.clear();
}

void FuWenStarUp::update()
{
    // Without a parameter, the previous target stays.
    if (UIComponentPara* para = getComponentParam())
        target = para->getUInt64Param();
    setOrderedFuWenVector();
    setFuWenInfo();
    if (tableView)
        tableView->reloadData();
}

void FuWenStarUp::setOrderedFuWenVector()
{
    const uint64_t raised = target;
    // The target is copied into the filter. Leaving it out keeps a rune from being chosen to feed
    // itself, and runes worn by a hero (heroid set) are left out too.
    collectRunes([raised](uint64_t id, const PropCard& card) { return card.info.heroid() == 0 && id != raised; },
                 cmp_card_desc_item_fuwen);
}

int64_t FuWenStarUp::expOfSelectFuwen()
{
    int64_t sum = 0;
    MainCharacter* me = MainCharacter::instance();
    for (uint64_t id : materials) {
        const PropCard* card = me->get_propData(id);
        // Materials no longer held, or without an item row, add nothing.
        if (!card || !card->row)
            continue;
        sum = fuwenrules::addHeld(sum, fuwenrules::materialExp(card->row->quality, static_cast<int>(card->info.star()),
                                                               card->info.exp()));
    }
    return sum;
}

void FuWenStarUp::setFuWenInfo()
{
    const PropCard* card = MainCharacter::instance()->get_propData(target);
    UI_fuwen_upgrate_mc_tips* tips = layout ? layout->getMc_tips() : nullptr;
    if (!card || !card->row || !tips || !tips->getTxt_detail_0())
        return;
    const int64_t e = expOfSelectFuwen();
    const int q = card->row->quality;
    const int s = static_cast<int>(card->info.star());
    // The total adds the rune's own experience (low 32 bits), the chosen experience and the
    // threshold of its current star. For quality 2, star 1, exp 30 and 300 chosen: 30 + 300 + 120
    // = 450. That reaches 360 (star 2) but not 840, so the tips read "可升至2星" and a cost of 600.
    const int64_t total = fuwenrules::addHeld(
        fuwenrules::addHeld(static_cast<int64_t>(static_cast<uint32_t>(card->info.exp())), e),
        fuwenrules::starThreshold(q, s));
    const int reach = fuwenrules::starByExp(total, q);
    const std::string text = "可获得附文经验" + std::to_string(e) + ",可升至" + std::to_string(reach) + "星" + "\n" +
                             "需要消耗金币" + std::to_string(fuwenrules::starUpCost(e));
    tips->getTxt_detail_0()->setString(text.c_str());
}

void FuWenStarUp::updateSelectCell(UI_fuwenselect_cell* child, CardView& entry, int, int)
{
    UI_fuwenselect_cell_hero_info_0* info = drawRune(child, entry);
    if (!info)
        return;
    if (info->getMc_select())
        info->getMc_select()->setVisible(std::find(materials.begin(), materials.end(), entry.thisid) != materials.end());
}

void FuWenStarUp::clearCell(UI_fuwenselect_cell* child)
{
    if (UI_fuwenselect_cell_hero_info_0* info = child->getHero_info_0()) {
        UIDataManager::instance()->clearItemContainer(info);
        // Zeroed so that a tap on an empty cell reads id 0, which onclickForCell ignores.
        info->setUIUInt64Data(0);
    }
    child->setVisible(false);
}

void FuWenStarUp::refresh()
{
    reloadInPlace();
    setFuWenInfo();
}

void FuWenStarUp::addMaterial(uint64_t id)
{
    // The cap keeps the ids within the request buffer the header describes; further picks are
    // logged and refused.
    if (materials.size() >= fuwenrules::kMaxMaterials) {
        CCLog("[FuWenStarUp] %u materials already chosen; rune %llu refused", (unsigned)materials.size(),
              (unsigned long long)id);
        return;
    }
    materials.push_back(id);
}

void FuWenStarUp::onclickForCell(INS_UISprite* sprite)
{
    if (!tableView)
        return;
    const uint64_t id = sprite->getUIUInt64Data();
    if (id == 0)
        return;
    auto chosen = std::find(materials.begin(), materials.end(), id);
    // A material already chosen is removed without any question.
    if (chosen != materials.end()) {
        materials.erase(chosen);
        refresh();
        return;
    }
    const PropCard* card = MainCharacter::instance()->get_propData(id);
    if (!card || !card->row)
        return;
    if (asksFirst(*card->row)) {
        // The confirmation box gets 17 and the rune id; its OK comes back through
        // onComfirmSelectCard.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(17);
        para->setUInt64Param(id);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
        return;
    }
    addMaterial(id);
    refresh();
}

void FuWenStarUp::onComfirmSelectCard(CCObject* object)
{
    // Objects other than SelectNotifyData are ignored.
    if (!dynamic_cast<SelectNotifyData*>(object))
        return;
    addMaterial(SelectNotifyData::idOf(object));
    refresh();
}

void FuWenStarUp::onclickForStarLevelUp()
{
    if (materials.empty()) {
        ScrollMessageManager::sharedDirector()->showReminder(53);
        return;
    }
    MainCharacter* me = MainCharacter::instance();
    const msg::iteminfo& rune = me->get_prop(target);
    // With no item row for the target, the cost is taken as 0.
    const int64_t cost = ItemManager::getbase(rune.dwbaseid()) ? fuwenrules::starUpCost(expOfSelectFuwen()) : 0;
    if (static_cast<int64_t>(me->getBaseInfo()->getMoney()) < cost) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    // The count is held to kMaxMaterials, which fits the 16-bit count field.
    const size_t n = std::min<size_t>(materials.size(), fuwenrules::kMaxMaterials);
    // The buffer holds the head, then 8 bytes per id, zero-filled first: three materials make
    // sizeof head + 24 bytes.
    std::vector<unsigned char> buffer(sizeof(Cmd::stUpgradeFuwenStar) + 8 * n, 0);
    Cmd::stUpgradeFuwenStar head = Cmd::makeCmd<Cmd::stUpgradeFuwenStar>();
    head.runeId = target;
    head.count = static_cast<uint16_t>(n);
    std::memcpy(buffer.data(), &head, sizeof head);
    std::memcpy(buffer.data() + sizeof head, materials.data(), 8 * n);
    OthersManager* others = OthersManager::instance();
    // Stored before sending, so the result screen can show the star before the raise.
    others->runeStarUpId = target;
    others->runeStarUpValue = rune.star();
    CmdHandler::instance()->sendcmd(buffer.data(), static_cast<int>(buffer.size()));
    UIManager::sharedDirector()->hide("ui_fuwenstarup");
}

void FuWenStarUp::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // A tap on a button reaches the button and then its group: only the group acts, or OK
    // would run twice (the second time without materials, with their reminder).
    if (name == "button_cancel") {
        UIManager::sharedDirector()->hide("ui_fuwenstarup");
        // Cancel brings back ui_hero, which the rune slot screen hid on the way here.
        UIManager::sharedDirector()->show("ui_hero", 0, nullptr, true);
    } else if (name == "button_ok") {
        onclickForStarLevelUp();
    } else if (name == "hero_info_0") {
        onclickForCell(element);
    }
}
