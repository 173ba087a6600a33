/*
 * Runs the quality upgrade screen for one owned hero. update draws the hero on the left, the next
 * form from its heroupgrate row on the right, and the unlocked skill text, coin cost and material
 * slots. checkMaterialInBag matches the row's materials to bag cards and keeps the ids in
 * m_chosen; a row with no materials shows the six equipment pieces instead. The OK touch checks
 * m_chosen, equipment count and coins before sending. updateRetInfo shows the result with sound
 * and effect, and the screen clears a second later.
 */
#include "HeroUpgradeComponent.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "AnimateActionManager.h"
#include "BGMManager.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "HeroCmd.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "TableRecords.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_upgrate.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kName = "ui_upgrade";
const char* const kResultEffect = "ccb/jinhuatexiao_1.ccbi";
// Six slots are drawn, four material ids are sent, at most two table materials are drawn; kinds 1
// and 2 say whether a material names a hero row or an item row.
enum {
    kSoundRow = 25,
    kReminderRefused = 72,
    kSlots = 6,
    kSentMaterials = 4,
    kDrawnMaterials = 2,
    kKindHero = 1,
    kKindProp = 2,
};

typedef UI_upgrate_mc_eathero_0 Slot;

// Maps index 0 to 5 to its slot getter; any other index or a missing material box gives null.
Slot* slotAt(UI_upgrate* layout, int i)
{
    UI_upgrate_mc_material* box = layout != nullptr ? layout->getMc_material() : nullptr;
    if (box == nullptr)
        return nullptr;
    switch (i) {
    case 0: return box->getMc_eathero_0();
    case 1: return box->getMc_eathero_1();
    case 2: return box->getMc_eathero_2();
    case 3: return box->getMc_eathero_3();
    case 4: return box->getMc_eathero_4();
    case 5: return box->getMc_eathero_5();
    default: return nullptr;
    }
}

const Table_heroupgrate* upgradeRowOf(uint32_t heroBaseId)
{
    return Table_Manager::sharedDirector()->getTable_heroupgrate(int(heroBaseId));
}

} // namespace

// Draws one material into a slot; the slot keeps the row and the kind for its tip.
template <class SlotT>
void updateMaterial(SlotT* slot, const HeroUpgradeMaterial* material)
{
    // The row pointer and kind kept on the slot are what the touch handler reads to open the tip.
    // A kind other than 1 or 2 is logged but still drawn, with bottom and icon 0.
    if (slot == nullptr || material == nullptr)
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    int bottom = 0, icon = 0;
    if (material->kind == kKindHero) {
        const Table_heroInfo* row = tables->getTable_heroInfo(int(material->baseid));
        if (row == nullptr) {
            CCLog("[HeroUpgradeComponent::updateMaterial]no hero row %lld", (long long)material->baseid);
            return;
        }
        bottom = row->quality;
        icon = row->smallIconId;
        slot->setUIData(row);
    } else if (material->kind == kKindProp) {
        const Table_item* row = tables->getTable_item(int(material->baseid));
        if (row == nullptr) {
            CCLog("[HeroUpgradeComponent::updateMaterial]no item row %lld", (long long)material->baseid);
            return;
        }
        bottom = row->quality;
        icon = row->smallIconId;
        slot->setUIData(row);
    } else {
        CCLog("[HeroUpgradeComponent::updateMaterial]material of kind %u", unsigned(material->kind));
    }
    slot->setUIIntData(material->kind);
    if (INS_UILoader* loader = slot->getLoader_eathero_bottom())
        loader->loadRGBAJPG("itemicon/img_item_" + std::to_string(bottom));
    if (INS_UILoader* loader = slot->getLoader_eathero_icon())
        loader->loadRGBAJPG("itemicon/" + std::to_string(icon));
    // Count text is found/needed: 1 of 2 reads "1/2" on the red label, while found at or above
    // needed shows the normal label instead.
    const std::string text = std::to_string(material->found) + "/" + std::to_string(material->needed);
    setShown(slot->getMc_img_itembottom3(), true);
    const bool enough = material->found >= material->needed;
    setText(enough ? slot->getTxt_num() : slot->getTxt_num_red(), text);
    setShown(slot->getTxt_num(), enough);
    setShown(slot->getTxt_num_red(), !enough);
}

HeroUpgradeComponent::~HeroUpgradeComponent()
{
    UI_upgrate::disposeUIAssets();
}

void HeroUpgradeComponent::onCreationComplete()
{
    m_layout = UI_upgrate::create();
    if (m_layout != nullptr)
        addChild(m_layout);
}

void HeroUpgradeComponent::onShow()
{
    // A new showing clears the coin-short flag, so refreshHeroUpgradeMoney does nothing until a
    // new attempt falls short.
    m_coinsShort = false;
    if (UIComponentPara* para = getComponentParam())
        m_heroId = para->getUInt64Param();
}

void HeroUpgradeComponent::clearTxt()
{
    for (int i = 0; i < kSlots; ++i) {
        if (Slot* slot = slotAt(m_layout, i)) {
            setText(slot->getTxt_num(), "");
            setText(slot->getTxt_num_red(), "");
        }
    }
    if (m_layout != nullptr)
        setText(m_layout->getTxt_upgrateskill(), "");
}

void HeroUpgradeComponent::emptySlots()
{
    for (int i = 0; i < kSlots; ++i) {
        Slot* slot = slotAt(m_layout, i);
        if (slot == nullptr)
            continue;
        if (INS_UILoader* loader = slot->getLoader_eathero_bottom())
            loader->loadRGBAJPG("");
        if (INS_UILoader* loader = slot->getLoader_eathero_icon())
            loader->loadRGBAJPG("");
        setText(slot->getTxt_num(), "");
        setText(slot->getTxt_num_red(), "");
        setShown(slot->getMc_img_itembottom3(), false);
    }
}

void HeroUpgradeComponent::showCost(int64_t cost)
{
    INS_Label* gold = m_layout != nullptr ? m_layout->getTxt_gold() : nullptr;
    if (gold == nullptr)
        return;
    gold->setString(std::to_string(cost));
    const uint32_t money = MainCharacter::instance()->getBaseInfo()->getMoney();
    // Money and cost are compared as uint32; red marks a cost the player can't pay.
    gold->setColor(money < uint32_t(cost) ? ccc3(255, 0, 0) : ccc3(255, 255, 255));
}

void HeroUpgradeComponent::update()
{
    // A zero id, as updateRetInfo leaves it, makes update do nothing until onShow gives a new id.
    if (m_heroId == 0)
        return;
    clearTxt();
    m_chosen.clear();
    if (m_layout == nullptr)
        return;
    m_layout->setVisible(true);
    MainCharacter* me = MainCharacter::instance();
    HeroCard* card = me->get_cardData(m_heroId);
    Table_Manager* tables = Table_Manager::sharedDirector();
    const Table_heroInfo* hero = card != nullptr ? tables->getTable_heroInfo(int(card->info.dwbaseid())) : nullptr;
    if (hero == nullptr)
        return;
    UIDataManager* fill = UIDataManager::instance();
    if (UI_upgrate_mc_mainhero* left = m_layout->getMc_mainhero()) {
        setShown(left->getMc_imgbottom(), true);
        fill->fillHeroContainer(left, card, hero, IMG_SIZE_WHOLE, false);
    }
    UI_upgrate_mc_showhero* right = m_layout->getMc_showhero();
    const Table_heroupgrate* upgrade = upgradeRowOf(card->info.dwbaseid());
    // No upgrade row: the right side shows its count text and no hero, and cost, skill text and
    // slots are emptied.
    if (upgrade == nullptr) {
        if (right != nullptr) {
            setShown(right->getTxt_countupgrate(), true);
            fill->clearHeroContainer(right);
            setShown(right->getMc_imgbottom(), false);
        }
        setText(m_layout->getTxt_gold(), "");
        setText(m_layout->getTxt_upgrateskill(), "");
        emptySlots();
        return;
    }
    if (const Table_heroInfo* next = tables->getTable_heroInfo(upgrade->nextHeroId)) {
        if (right != nullptr) {
            setShown(right->getTxt_countupgrate(), false);
            setShown(right->getMc_imgbottom(), true);
            // The right side draws the next template with the current card's data.
            fill->fillHeroContainer(right, card, next, IMG_SIZE_WHOLE, false);
        }
    }
    showUpgradeNotify(unsigned(upgrade->nextHeroId));
    showCost(upgrade->coinCost);
    std::vector<HeroUpgradeMaterial> materials;
    MainCharacter::getMaterialList(upgrade, materials);
    checkMaterialInBag(materials);
    // Only the first two table materials are drawn, though checkMaterialInBag matched all of them.
    for (size_t i = 0; i < materials.size() && i < kDrawnMaterials; ++i)
        updateMaterial(slotAt(m_layout, int(i)), &materials[i]);
    // updateWeaponInfo draws the equipment only when the row's material list is empty.
    updateWeaponInfo();
}

void HeroUpgradeComponent::showUpgradeNotify(unsigned int heroBaseId)
{
    if (m_layout == nullptr)
        return;
    // The first upgrateskill row whose hero id equals the next form's base id gives the text; with
    // none, the text stays as clearTxt left it.
    for (const Table_upgrateskill* row : Table_Manager::sharedDirector()->getTable_upgrateskillList()) {
        if (row != nullptr && unsigned(row->heroId) == heroBaseId) {
            setText(m_layout->getTxt_upgrateskill(), row->description);
            return;
        }
    }
}

void HeroUpgradeComponent::checkMaterialInBag(std::vector<HeroUpgradeMaterial>& materials)
{
    // The list is seeded with the raised hero's id at index 0; updateHero skips that entry when
    // sending and refuses if any entry is 0.
    std::vector<uint64_t> chosen(1, m_heroId);
    MainCharacter* me = MainCharacter::instance();
    for (HeroUpgradeMaterial& m : materials) {
        if (m.kind != kKindHero && m.kind != kKindProp)
            CCLog("[HeroUpgradeComponent::checkMaterialInBag]material %lld of kind %u", (long long)m.baseid,
                  unsigned(m.kind));
        me->getHeroUpgradeCard(m, chosen);
    }
    m_chosen.swap(chosen);
}

void HeroUpgradeComponent::updateWeaponInfo()
{
    MainCharacter* me = MainCharacter::instance();
    HeroCard* card = me->get_cardData(m_heroId);
    const Table_heroInfo* hero =
        card != nullptr ? Table_Manager::sharedDirector()->getTable_heroInfo(int(card->info.dwbaseid())) : nullptr;
    const Table_heroupgrate* upgrade = card != nullptr ? upgradeRowOf(card->info.dwbaseid()) : nullptr;
    if (hero == nullptr || upgrade == nullptr || !upgrade->materials.empty())
        return;
    const std::vector<int> equips = hero->getEquipIdList();
    // Exactly six equipment ids are expected, one per slot; any other count logs and leaves the
    // slots as they are.
    if (equips.size() != kSlots) {
        CCLog("[HeroUpgradeComponent::updateWeaponInfo]hero %d lists %zu pieces of equipment", hero->id,
              equips.size());
        return;
    }
    ItemManager* items = ItemManager::instance();
    for (int w = 0; w < kSlots; ++w) {
        HeroUpgradeMaterial piece;
        piece.baseid = int64_t(equips[w]);
        // Positions are 1-based: piece w is checked at position w + 1 and counts 1 of 1 when worn
        // there.
        piece.found = items->isWearEquipByIndex(card->info, uint32_t(equips[w]), uint32_t(w + 1)) ? 1 : 0;
        piece.needed = 1;
        piece.kind = kKindProp;
        updateMaterial(slotAt(m_layout, w), &piece);
    }
}

void HeroUpgradeComponent::selectHero()
{
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(3);
    para->setUInt64Param(m_heroId);
    UIManager::sharedDirector()->show("ui_select", 0, para, true);
}

void HeroUpgradeComponent::updateHero()
{
    ScrollMessageManager* reminders = ScrollMessageManager::sharedDirector();
    // A 0 in m_chosen refuses the upgrade with reminder 72, as does a hero not wearing six pieces.
    if (std::find(m_chosen.begin(), m_chosen.end(), uint64_t(0)) != m_chosen.end()) {
        reminders->showReminder(kReminderRefused);
        return;
    }
    MainCharacter* me = MainCharacter::instance();
    const msg::heroinfo& hero = me->get_card(m_heroId);
    if (hero.equip_size() != kSlots) {
        reminders->showReminder(kReminderRefused);
        return;
    }
    const Table_heroupgrate* upgrade = upgradeRowOf(hero.dwbaseid());
    if (upgrade == nullptr)
        return;
    // Falling short sets m_coinsShort, so a later refreshHeroUpgradeMoney call repaints the cost.
    if (me->getBaseInfo()->getMoney() < uint32_t(upgrade->coinCost)) {
        m_coinsShort = true;
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    Cmd::stReqHeroUpgradeQuality cmd = Cmd::makeCmd<Cmd::stReqHeroUpgradeQuality>();
    cmd.heroId = m_heroId;
    // Sends m_chosen entries 1 to 4, skipping the hero at index 0 and padding with 0; for example,
    // hero, 7, 9 sends 7, 9, 0, 0.
    for (size_t i = 0; i < kSentMaterials; ++i)
        cmd.materials[i] = i + 1 < m_chosen.size() ? m_chosen[i + 1] : 0;
    cmd.reserved = 0;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    m_coinsShort = false;
}

void HeroUpgradeComponent::updateRetInfo(uint64_t heroId)
{
    // The id is cleared first, so a later update draws nothing until onShow sets one; the result
    // card is drawn on the right.
    m_heroId = 0;
    m_chosen.clear();
    HeroCard* card = MainCharacter::instance()->get_cardData(heroId);
    const Table_heroInfo* hero =
        card != nullptr ? Table_Manager::sharedDirector()->getTable_heroInfo(int(card->info.dwbaseid())) : nullptr;
    UI_upgrate_mc_showhero* right = m_layout != nullptr ? m_layout->getMc_showhero() : nullptr;
    if (hero == nullptr || right == nullptr)
        return;
    UIDataManager::instance()->fillHeroContainer(right, card, hero, IMG_SIZE_WHOLE, true);
    palyUpgradeQualityState();
}

void HeroUpgradeComponent::palyUpgradeQualityState()
{
    BGMManager::playSoundOnce(kSoundRow);
    if (m_layout == nullptr)
        return;
    SoulLevelUp* effect = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(kResultEffect);
    if (effect == nullptr) {
        CCLog("[HeroUpgradeComponent::palyUpgradeQualityState]no effect from %s", kResultEffect);
        return;
    }
    if (UI_upgrate_mc_gravityPoint* point = m_layout->getMc_gravityPoint())
        effect->setPosition(point->getPosition());
    m_layout->addChild(effect);
    // After one second clearUIAfterEffect empties the left side, cost and slots, leaving the
    // result on the right.
    scheduleOnce(schedule_selector(HeroUpgradeComponent::clearUIAfterEffect), 1.0f);
}

void HeroUpgradeComponent::clearUIAfterEffect(float)
{
    unschedule(schedule_selector(HeroUpgradeComponent::clearUIAfterEffect));
    if (m_layout == nullptr)
        return;
    if (UI_upgrate_mc_mainhero* left = m_layout->getMc_mainhero()) {
        UIDataManager::instance()->clearHeroContainer(left);
        setShown(left->getMc_imgbottom(), false);
    }
    setText(m_layout->getTxt_gold(), "");
    emptySlots();
}

void HeroUpgradeComponent::refreshHeroUpgradeMoney()
{
    // Repaints only after updateHero found too few coins.
    if (!m_coinsShort)
        return;
    HeroCard* card = MainCharacter::instance()->get_cardData(m_heroId);
    const Table_heroupgrate* upgrade = card != nullptr ? upgradeRowOf(card->info.dwbaseid()) : nullptr;
    if (upgrade != nullptr)
        showCost(upgrade->coinCost);
}

void HeroUpgradeComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // Matches exactly mc_eathero_0 to mc_eathero_5; a slot with kind 0 or no stored row has
    // nothing to tip.
    if (name.size() == 12 && name.compare(0, 11, "mc_eathero_") == 0 && name[11] >= '0' && name[11] <= '5') {
        const int kind = sprite->getUIIntData();
        const void* row = sprite->getUIData();
        if (kind == 0 || row == nullptr)
            return;
        // The stored row is a hero row for kind 1, an item row otherwise; both start with the key.
        const int64_t key = kind == kKindHero ? int64_t(static_cast<const Table_heroInfo*>(row)->id)
                                              : int64_t(static_cast<const Table_item*>(row)->id);
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(kind);
        para->setUInt64Param(uint64_t(key));
        ui->show("ui_itemtips", 499, para, true);
    } else if (name == "btn_back") {
        ui->hide(kName);
        ui->show("ui_hero", 0, nullptr, true);
    } else if (name == "mc_mainhero") {
        // The screen hides before the picker opens with this hero.
        ui->hide(kName);
        selectHero();
    } else if (name == "mc_ok") {
        updateHero();
    }
}
