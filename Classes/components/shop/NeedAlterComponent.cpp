/*
 * Fills the shortage dialog for the kind given as the show parameter's int. kKinds supplies the
 * title, the current-amount line, the two props that restore the stat and their slot caption.
 * update redraws everything through showNeedAlter, then showNeedAlterPropIcon, then select and
 * showOkBtnInfo. That last step decides whether OK uses the selected prop, buys it through the
 * choice box or, for diamonds, opens the charge screen. clickOk then acts on m_okMode and
 * m_selected, and taps on the two slots move the selection and refresh OK.
 */
#include "NeedAlterComponent.h"

#include <string>

#include "BGMManager.h"
#include "CCUserDefault.h"
#include "ConnectionHooks.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_needalert.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kName = "ui_needalter";

// kItemStrength and kItemEnergy are compared with an item row's kind, to refuse a prop while its
// stat is already full.
enum {
    kSoundRow = 6,
    kReminderStrengthFull = 17,
    kReminderEnergyFull = 18,
    kItemStrength = 11,
    kItemEnergy = 12,
    kKindDiamonds = 3,
};

struct KindInfo {
    const char* title;
    const char* detail;
    uint32_t prop0;
    uint32_t prop1;
    const char* slotText;
};

// Kinds 1 to 4: stamina, coins, diamonds, energy.
const KindInfo kKinds[] = {
    {"体力不足", "当前体力: ", 800, 801, "体力＋"},
    {"金币不足", "当前金币: ", 810, 811, "金币＋"},
    {"钻石不足", "当前钻石: ", 815, 816, "钻石＋"},
    {"精力不足", "当前精力: ", 805, 806, "精力＋"},
};

const KindInfo* kindInfo(int kind)
{
    // Any kind outside 1 to 4 gives null, and showNeedAlter and showNeedAlterPropIcon stop on it.
    return kind >= 1 && kind <= 4 ? &kKinds[kind - 1] : nullptr;
}

uint32_t amountOf(int kind)
{
    const PlayerBaseInfo* me = MainCharacter::instance()->getBaseInfo();
    switch (kind) {
    case 1: return me->getStrength();
    case 2: return me->getMoney();
    case 3: return me->getGold();
    // The default branch answers for kind 4. It is only reached after kindInfo has accepted the
    // kind.
    default: return me->getEnergy();
    }
}

uint32_t held(uint32_t prop)
{
    // Prop 0 counts as none held, without asking the character.
    return prop != 0 ? MainCharacter::instance()->get_prop(prop).num() : 0;
}

} // namespace

void NeedAlterComponent::onCreationComplete()
{
    m_layout = UI_needalert::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    if (UI_needalert_mc_ok* ok = m_layout->getMc_ok()) {
        // Keeps the OK caption's laid-out height, so showOkBtnInfo can lift it by 20 in buy mode
        // and put it back in the other modes.
        if (ok->getTxt_ok() != nullptr)
            m_okLabelY = ok->getTxt_ok()->getPositionY();
    }
}

void NeedAlterComponent::onShow()
{
    // The sound plays unless the setting is off, and a missing key counts as on.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("sound_off_on", true))
        BGMManager::playSoundOnce(kSoundRow);
    if (UIComponentPara* para = getComponentParam())
        m_kind = para->getIntParam();
}

void NeedAlterComponent::update()
{
    showNeedAlter();
}

void NeedAlterComponent::showNeedAlter()
{
    const KindInfo* info = kindInfo(m_kind);
    if (info == nullptr) {
        CCLog("[NeedAlterComponent::showNeedAlter]unknown kind %d", m_kind);
        return;
    }
    if (m_layout == nullptr)
        return;
    if (INS_Label* title = m_layout->getTxt_title())
        title->setString(info->title);
    if (INS_Label* detail = m_layout->getTxt_detail())
        detail->setString(info->detail + std::to_string(amountOf(m_kind)));
    showNeedAlterPropIcon(info->prop0, info->prop1);
}

void NeedAlterComponent::showNeedAlterPropIcon(uint32_t prop0, uint32_t prop1)
{
    // The props are stored before anything is drawn, because select, showOkBtnInfo and clickOk all
    // read them from here.
    m_prop0 = prop0;
    m_prop1 = prop1;
    const KindInfo* info = kindInfo(m_kind);
    if (m_layout == nullptr || info == nullptr)
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    // A prop without an item row leaves its slot empty (the other slot, the selection and
    // the button are still drawn), so OK can never act on a prop of another kind.
    auto fill = [&](auto* slot, uint32_t prop) {
        if (slot == nullptr)
            return;
        const Table_item* row = tables->getTable_item(int(prop));
        INS_UILoader* frame = slot->getLoader_iconbottom();
        INS_UILoader* icon = slot->getLoader_icon();
        INS_Label* text = slot->getTxt_num();
        if (row == nullptr) {
            CCLog("[NeedAlterComponent::showNeedAlterPropIcon]no item row for prop %u", prop);
            if (frame != nullptr)
                frame->unLoad();
            if (icon != nullptr)
                icon->unLoad();
            if (text != nullptr)
                text->setString("");
            return;
        }
        // The frame image comes from the row's quality, the icon from middleIconId, and the
        // caption is the kind's slotText followed by primaryValue.
        if (frame != nullptr)
            frame->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(row->quality));
        if (icon != nullptr)
            icon->loadRGBAJPG("itemicon/" + std::to_string(row->middleIconId));
        if (text != nullptr)
            text->setString(info->slotText + std::to_string(row->primaryValue));
    };
    fill(m_layout->getMc_item_0(), prop0);
    fill(m_layout->getMc_item_1(), prop1);

    const uint32_t held0 = held(prop0), held1 = held(prop1);
    if (UI_needalert_mc_item_0* slot = m_layout->getMc_item_0()) {
        if (slot->getTxt_level() != nullptr)
            slot->getTxt_level()->setString(std::to_string(held0));
    }
    if (UI_needalert_mc_item_1* slot = m_layout->getMc_item_1()) {
        if (slot->getTxt_level() != nullptr)
            slot->getTxt_level()->setString(std::to_string(held1));
    }
    // A selection that is still one of the two props survives a redraw. Otherwise slot 1 is chosen
    // only when slot 0 holds none and slot 1 holds some: held 0 and 2 pick slot 1, while 0 and 0
    // pick slot 0.
    if (m_selected == 0 || (m_selected != prop0 && m_selected != prop1))
        select(held0 > 0 || held1 == 0 ? 0 : 1);
    showOkBtnInfo();
}

void NeedAlterComponent::select(int slot)
{
    // m_selected holds the prop id, not the slot index, so clickOk and offerOf can use it
    // directly.
    m_selected = slot == 0 ? m_prop0 : m_prop1;
    if (m_layout == nullptr)
        return;
    if (UI_needalert_mc_item_0* item = m_layout->getMc_item_0()) {
        if (item->getMc_select() != nullptr)
            item->getMc_select()->setVisible(slot == 0);
    }
    if (UI_needalert_mc_item_1* item = m_layout->getMc_item_1()) {
        if (item->getMc_select() != nullptr)
            item->getMc_select()->setVisible(slot == 1);
    }
}

const Table_shopsell* NeedAlterComponent::offerOf(uint32_t prop)
{
    // A linear scan of the whole shop table that returns the first row selling the prop.
    for (const Table_shopsell* row : Table_Manager::sharedDirector()->getTable_shopsellList()) {
        if (row != nullptr && uint32_t(row->goodsId) == prop)
            return row;
    }
    return nullptr;
}

void NeedAlterComponent::showOkBtnInfo()
{
    if (m_layout == nullptr || m_layout->getMc_ok() == nullptr)
        return;
    // The selected slot is read back from the visible highlight, not from m_selected.
    auto selectShown = [](auto* item) {
        return item != nullptr && item->getMc_select() != nullptr && item->getMc_select()->isVisible();
    };
    // missing names the selected slot when it holds none of its prop (1 or 2), and 0 otherwise.
    int missing = 0;
    if (held(m_prop0) == 0 && selectShown(m_layout->getMc_item_0()))
        missing = 1;
    else if (held(m_prop1) == 0 && selectShown(m_layout->getMc_item_1()))
        missing = 2;
    const Table_shopsell* offer = nullptr;
    // Diamonds never look up an offer, so for diamonds a missing prop leads to recharge below.
    if (missing != 0 && m_kind != kKindDiamonds)
        offer = offerOf(missing == 1 ? m_prop0 : m_prop1);

    UI_needalert_mc_ok* ok = m_layout->getMc_ok();
    INS_ImageLabel* caption = ok->getTxt_ok();
    UI_needalert_mc_prize* prize = ok->getMc_prize();
    // Buy mode empties the caption, lifts it 20 above its laid-out height and shows the offer's
    // price.
    if (offer != nullptr) {
        m_okMode = OK_BUY;
        if (caption != nullptr) {
            caption->setString("");
            caption->setPositionY(m_okLabelY + 20);
        }
        if (prize != nullptr) {
            if (prize->getTxt_prize() != nullptr)
                prize->getTxt_prize()->setString(std::to_string(offer->price));
            prize->setVisible(true);
        }
        return;
    }
    // Without an offer, OK uses the prop. The exception is diamonds with the selected slot empty,
    // which turns OK into recharge: OK_BUY with the caption and no price.
    const bool recharge = m_kind == kKindDiamonds && missing != 0;
    m_okMode = recharge ? OK_BUY : OK_USE;
    if (caption != nullptr) {
        caption->setString(recharge ? "充值" : "使用");
        caption->setPositionY(m_okLabelY);
    }
    if (prize != nullptr)
        prize->setVisible(false);
}

void NeedAlterComponent::clickOk()
{
    UIManager* ui = UIManager::sharedDirector();
    // For a kind other than diamonds, buying looks up the offer again from the selected prop, and
    // does nothing if there is none.
    if (m_okMode == OK_BUY && m_kind != kKindDiamonds) {
        const Table_shopsell* offer = offerOf(m_selected);
        if (offer == nullptr)
            return;
        const BuyTimes times = OthersManager::instance()->getAvailableBuyTimes(offer->id);
        UIComponentPara* para = new UIComponentPara();
        // Available times of 0 or -20 send int 9 to the choice box and close this dialog. Any
        // other count sends 3 with the offer id and leaves the dialog open.
        if (times.times == 0 || times.times == -20) {
            para->setIntParam(9);
            ui->showAlert("ui_choisebox", 1000, para);
            ui->hide(kName);
        } else {
            para->setIntParam(3);
            para->setUInt64Param(uint64_t(offer->id));
            ui->showAlert("ui_choisebox", 1000, para);
        }
        return;
    }
    // The only OK_BUY left here is diamonds, which swaps this dialog for the charge screen.
    if (m_okMode == OK_BUY) {
        ui->hide(kName);
        ui->show("ui_charge", 0, nullptr, false);
        return;
    }
    if (m_okMode != OK_USE)
        return;
    MainCharacter* me = MainCharacter::instance();
    // The full-stat checks only run when the prop has an item row. A refusal shows a reminder and
    // uses nothing.
    if (const Table_item* row = Table_Manager::sharedDirector()->getTable_item(int(m_selected))) {
        if (row->kind == kItemStrength && me->checkStrFull()) {
            ConnectionHooks::reminder(kReminderStrengthFull);
            return;
        }
        if (row->kind == kItemEnergy && me->checkEnergyFull()) {
            ConnectionHooks::reminder(kReminderEnergyFull);
            return;
        }
    }
    me->use_prop(m_selected, 1);
}

void NeedAlterComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "btn_close") {
        // Clearing the selection makes the next show pick a slot afresh, by the rule in
        // showNeedAlterPropIcon.
        m_selected = 0;
        UIManager::sharedDirector()->hide(kName);
    } else if (name == "mc_item_0") {
        select(0);
        showOkBtnInfo();
    } else if (name == "mc_item_1") {
        select(1);
        showOkBtnInfo();
    } else if (name == "mc_ok") {
        clickOk();
    }
}
