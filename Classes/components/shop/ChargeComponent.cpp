/*
 * Shows the recharge offers as a two-column scrolling grid under a header with the player's VIP
 * progress and the next level's rewards. onCreationComplete builds the layout and the list scroll,
 * and each update rebuilds everything: it reads the first-charge flag, empties the list, fills the
 * header through chargerules and then creates one cell per offer. Each buy button carries its
 * offer's id, and onTouchEndCompoment routes taps by sprite name to a purchase, another screen or
 * an item tip. The offset saved on touch begin lets a tap that ended a drag be ignored.
 */
#include "ChargeComponent.h"

#include <string>

#include "ChargeRules.h"
#include "ConnectionHooks.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ShopListScroll.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_charge.h"
#include "UI_charge_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kName = "ui_charge";
enum { kReminderMonthCardRunning = 24, kTipsZ = 499, kLeft = 17, kGap = 5 };

} // namespace

bool ChargeComponent::s_freeAmountCell = false;

ChargeComponent::~ChargeComponent()
{
    UI_charge::disposeUIAssets();
}

void ChargeComponent::onCreationComplete()
{
    m_layout = UI_charge::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    // update and updateCellInfo use m_scroll and m_container without null checks, so they rely on
    // this call having set them; if create fails above, update returns early on the null layout.
    m_scroll = addListScroll(m_layout->getMc_touch(), m_layout, m_container);
}

void ChargeComponent::update()
{
    if (m_layout == nullptr)
        return;
    // Must be set before updateCellInfo, because setFreeAmountCell reads m_firstCharge to choose
    // its detail text.
    m_firstCharge = MainCharacter::instance()->monthBagFlag != 0;
    // The grid is rebuilt from scratch each time: the old cells are removed so a refresh never
    // stacks a second set, and the scroll starts from the origin before its offset is set again at
    // the end of updateCellInfo.
    m_scroll->setContentOffset(CCPointZero, false);
    m_container->removeAllChildren();
    if (m_layout->getMc_chargetitle() != nullptr)
        m_layout->getMc_chargetitle()->setVisible(false);
    updateGiftInfo();
    updateCellInfo();
}

void ChargeComponent::updateGiftInfo()
{
    // The gift tip is hidden and made untouchable on every refresh; nothing here shows it again.
    if (UI_charge_mc_getgifttips* tips = m_layout->getMc_getgifttips()) {
        tips->setVisible(false);
        tips->setTouchable(false);
    }
    // The icons are collected in layout order and missing ones are skipped, so rewards fill by
    // position: without mc_item1, mc_item2 receives the second reward.
    CCArray* icons = CCArray::create();
    for (CCNode* icon : {static_cast<CCNode*>(m_layout->getMc_item0()), static_cast<CCNode*>(m_layout->getMc_item1()),
                         static_cast<CCNode*>(m_layout->getMc_item2()), static_cast<CCNode*>(m_layout->getMc_item3())}) {
        if (icon != nullptr)
            icons->addObject(icon);
    }
    const chargerules::VipProgress p = chargerules::vipProgress();
    UI_charge_mc_moneybar* bar = m_layout->getMc_moneybar();
    char text[32];
    // At the top level there is no next level, so the icons are hidden, the bar is drawn full with
    // no text, and only the current level is shown.
    if (p.top) {
        setText(m_layout->getTxt_vip(), "您的VIP等级已经达到最高");
        setUIContainerVisable(icons, false);
        if (bar != nullptr) {
            setText(bar->getTxt_bar(), "");
            if (bar->getMc_bar() != nullptr)
                bar->getMc_bar()->setScaleX(1.0f);
        }
        std::snprintf(text, sizeof text, "VIP%d", p.level);
        setText(m_layout->getTxt_now(), text);
        setText(m_layout->getTxt_after(), "");
        return;
    }
    // For example, with have 300, need 1000 and next 2, the text names 700 and VIP2.
    setText(m_layout->getTxt_vip(), chargerules::missingText(p));
    setRewardData(unsigned(p.next), icons);
    std::snprintf(text, sizeof text, "VIP%d", p.level);
    setText(m_layout->getTxt_now(), text);
    std::snprintf(text, sizeof text, "VIP%d", p.next);
    setText(m_layout->getTxt_after(), text);
    if (bar == nullptr)
        return;
    // The bar's width is scaled by have / need: 300 of 1000 gives 0.3.
    if (bar->getMc_bar() != nullptr)
        bar->getMc_bar()->setScaleX(p.fill);
    // Reads as have/need, e.g. "300/1000".
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(p.have), static_cast<long long>(p.need));
    setText(bar->getTxt_bar(), text);
}

void ChargeComponent::setRewardData(unsigned int level, CCArray* icons)
{
    chargerules::fillRewardIcons(level, icons, IMG_SIZE_SMALL, "ChargeComponent::setRewardData");
}

void ChargeComponent::setUIContainerVisable(CCArray* nodes, bool visible)
{
    if (nodes == nullptr)
        return;
    // Every element is cast to CCNode without a check, so the array may hold only nodes.
    for (unsigned int i = 0; i < nodes->count(); ++i)
        static_cast<CCNode*>(nodes->objectAtIndex(i))->setVisible(visible);
}

void ChargeComponent::updateCellInfo()
{
    // With no offers nothing is built, and the container stays empty because update already
    // cleared it.
    std::vector<Table_charge*> rows = Table_Manager::sharedDirector()->getTable_chargeList();
    if (rows.empty())
        return;
    // The free-amount cell, when on, comes first without a row; the offers follow.
    const size_t lead = s_freeAmountCell ? 1 : 0;
    // Example: 5 offers with no free cell give n = 5 and gridRows = 3; with 100-high cells the
    // content is (100 + 5) * 3 + 5 = 320 high.
    const size_t n = rows.size() + lead;
    const float width = m_layout->getMc_touch() != nullptr ? m_layout->getMc_touch()->getContentSize().width : 0;
    const size_t gridRows = n / 2 + 1;
    float contentHeight = 0, x = 0, y = 0;
    for (size_t i = 0; i < n; ++i) {
        UI_charge_cell* cell = UI_charge_cell::create();
        if (cell == nullptr)
            continue;
        m_container->addChild(cell);
        const CCSize size = cell->getContentSize();
        // The height comes from the first cell only, so all cells are assumed the same size; if
        // cell 0 cannot be created, contentHeight stays 0 for the whole grid.
        if (i == 0)
            contentHeight = (size.height + kGap) * float(gridRows) + kGap;
        // Even indices start a new row at the left margin, one cell height plus gap further down;
        // odd ones sit one width plus gap to the right. y is measured from the top, so with height
        // 320 the first cell lands at (17, 215).
        if (i % 2 == 0) {
            x = kLeft;
            y += size.height + kGap;
        } else {
            x += size.width + kGap;
        }
        cell->setPosition(CCPoint(x, contentHeight - y));
        // Indices below lead are the free-amount cell and have no row; the rest map back to rows[i
        // - lead].
        const Table_charge* row = i < lead ? nullptr : rows[i - lead];
        if (row == nullptr)
            setFreeAmountCell(cell);
        else
            setCellDetailInfo(cell, row);
        INS_Button* buy = cell->getMc_chargecell() != nullptr ? cell->getMc_chargecell()->getBtn_chargeimg() : nullptr;
        if (buy != nullptr)
            buy->setUIIntData(row != nullptr ? row->id : 0);
    }
    m_container->setContentSize(CCSize(width, contentHeight));
    m_scroll->setContentSize(CCSize(width, contentHeight));
    // Scrolls so that the top of the content meets the top of the view: a 300-high view over 320
    // of content gives an offset of -20.
    m_scroll->setContentOffset(CCPoint(0, m_scroll->getViewSize().height - contentHeight), false);
}

void ChargeComponent::setCellDetailInfo(UI_charge_cell* cell, const Table_charge* row)
{
    UI_charge_cell_mc_chargecell* c = cell != nullptr ? cell->getMc_chargecell() : nullptr;
    if (c == nullptr || row == nullptr)
        return;
    if (c->getLoader_icon() != nullptr)
        c->getLoader_icon()->loadRGBAJPG("itemicon/" + row->iconName);
    // Whether this offer was bought before changes the detail line of both kinds below.
    const bool bought = MainCharacter::instance()->isBoughtThisBag(uint32_t(row->id));
    std::string name;
    std::string detail;
    // Kind 1 shows diamonds and either its bonus or the first-time text; kind 2 shows the card's
    // days and daily bonus unless already bought. Any other kind keeps only the icon, and its
    // texts and price stay as the cell left them.
    switch (row->kind) {
    case 1:
        name = std::to_string(row->diamonds) + "钻";
        detail = bought ? "额外送" + std::to_string(row->bonusDiamonds) + "钻" : "首次翻倍";
        break;
    case 2:
        name = std::to_string(row->diamonds) + "钻包月 ";
        detail = bought ? "包月已购买"
                        : std::to_string(row->cardDays) + "天每天" + std::to_string(row->bonusDiamonds) + "钻";
        break;
    default:
        CCLog("[ChargeComponent::setCellDetailInfo]offer %d of unknown kind %d: icon only", row->id, row->kind);
        return;
    }
    setText(c->getTxt_name(), name);
    setText(c->getTxt_name2(), name);
    setText(c->getTxt_detail(), detail);
    // Prices are whole yuan.
    setText(c->getTxt_price(), std::to_string(row->priceYuan) + "元");
}

void ChargeComponent::setFreeAmountCell(UI_charge_cell* cell)
{
    UI_charge_cell_mc_chargecell* c = cell != nullptr ? cell->getMc_chargecell() : nullptr;
    if (c == nullptr)
        return;
    if (c->getLoader_icon() != nullptr)
        c->getLoader_icon()->loadRGBAJPG("itemicon/img_charge_stone1");
    // The free-amount cell has no fixed price, so the price text is hidden.
    if (c->getTxt_price() != nullptr)
        c->getTxt_price()->setVisible(false);
    setText(c->getTxt_name(), "其它金额购买");
    setText(c->getTxt_name2(), "其它金额购买");
    setText(c->getTxt_detail(), m_firstCharge ? "首次翻倍" : "点击输入金额");
}

void ChargeComponent::onTouchBeginCompoment(CCTouch*, CCEvent*)
{
    // Saved so the touch end can tell a tap from a drag of the list.
    if (m_scroll != nullptr)
        m_touchBeginOffset = m_scroll->getContentOffset();
}

void ChargeComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    // A drag of the list is not a tap on what it ends over.
    if (m_scroll != nullptr && !m_scroll->getContentOffset().equals(m_touchBeginOffset))
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kName);
    } else if (name == "btn_chargeimg") {
        // The free-amount cell carries 0 and opens the typed-amount screen instead of buying.
        const int id = sprite->getUIIntData();
        if (id == 0) {
            ui->show("ui_charge_othermoney", 0, nullptr, true);
            return;
        }
        const Table_charge* row = Table_Manager::sharedDirector()->getTable_charge(id);
        // A month-card offer (kind 2) is refused with a reminder while a card is in use; when the
        // row is missing, the purchase goes ahead.
        if (row != nullptr && row->kind == 2 && MainCharacter::instance()->isInUseMonthBag()) {
            ConnectionHooks::reminder(kReminderMonthCardRunning);
            return;
        }
        // An offer is bought by its id with an amount of 0, the counterpart of the typed-amount
        // screen's call with id 0.
        OthersManager::instance()->do_user_charge(id, 0);
    } else if (name == "btn_vip") {
        ui->show("ui_vip", 0, nullptr, true);
        // The VIP screen opens before this one closes.
        ui->hide(kName);
    } else if (name == "mc_item0" || name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        // Only icons that are containers get a tip; fillRewardIcons set their data.
        if (INS_UIContainer* icon = dynamic_cast<INS_UIContainer*>(sprite))
            setIconTips(icon);
    }
}

void ChargeComponent::setIconTips(INS_UIContainer* icon)
{
    UIComponentPara* para = new UIComponentPara();
    // The icon's int data is the reward kind and its uint32 data the item id, as fillRewardIcons
    // stored them; the tip screen is shown at kTipsZ where the other show calls pass 0.
    para->setIntParam(icon->getUIIntData());
    para->setUInt64Param(icon->getUIUInt32Data());
    UIManager::sharedDirector()->show("ui_itemtips", kTipsZ, para, true);
}
