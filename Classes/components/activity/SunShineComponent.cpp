/*
 * Runs the sunshine exchange shop: server-dealt goods for two tiers, a tab for each, a refresh
 * count-down and exchange or refresh prompts. update rebuilds in a fixed order. getCurItemList
 * filters the goods of m_tier into m_items, updateTips writes the counters, updateItemList makes
 * one cell per good tagged with its index into m_items, and updateSelectState marks the tab. A
 * one-second schedule between onShow and onHide keeps the count-downs current. Touch begin records
 * the scroll offset so a rebuild can keep the list's place.
 */
#include "SunShineComponent.h"

#include <cstdio>

#include "CardSelectComponentPara.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "GameTime.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_sunshine.h"
#include "UI_sunshine_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kScreen = "ui_sunshine";

uint32_t now()
{
    return GameTime::instance()->getTimestamp();
}

// The count-down to a server second: 00:00:00 once it has passed, never a wrapped number.
std::string countDownTo(uint32_t end)
{
    return eventkit::countDown(end, now());
}

// The goods' name, or false when its row is missing.
bool goodsName(const Table_sunshine& row, std::string& name)
{
    // Kind 1 names a hero and every other kind an item. name is left as it was when the row is
    // missing.
    Table_Manager* tables = Table_Manager::sharedDirector();
    if (row.rewardKind == 1) {
        const Table_heroInfo* hero = tables->getTable_heroInfo(row.rewardId);
        if (hero)
            name = hero->name;
        return hero != nullptr;
    }
    const Table_item* item = tables->getTable_item(row.rewardId);
    if (item)
        name = item->name;
    return item != nullptr;
}

void refresh(int tier)
{
    Cmd::stReqOpenSunShine cmd = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
    // Only the tier-1 emblem refresh calls this; every other refresh goes through the choice box.
    cmd.kind = uint8_t(tier);
    cmd.open = 1;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

} // namespace

SunShineComponent::~SunShineComponent()
{
    UI_sunshine::disposeUIAssets();
}

bool SunShineComponent::isHighOpen()
{
    MainCharacter* me = MainCharacter::instance();
    // The high tier stays open for good once both thresholds are met. Otherwise it is open only
    // until its end second, and at that exact second it already counts as closed.
    if (me->getCurrentVipLevel() >= kHighVip && me->getlevel() >= uint32_t(kHighLevel))
        return true;
    return OthersManager::instance()->sunShineHighEndTime > now();
}

void SunShineComponent::onCreationComplete()
{
    m_layout = UI_sunshine::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // Without a touch area neither the scroll view nor the list exists, and updateItemList then
    // places nothing.
    if (INS_ControlButton* area = m_layout->getMc_touch()) {
        m_scroll = INS_ScrollView::create(area->getContentSize());
        m_scroll->setContentOffset(CCPointZero);
        m_scroll->setDirection(extension::kCCScrollViewDirectionVertical);
        area->addChild(m_scroll);
        m_list = INS_UIContainer::create();
        m_list->setAnchorPoint(CCPointZero);
        m_scroll->setContainer(m_list);
    }
    // Tier 1 is the default until onShow reads a parameter.
    m_tier = 1;
}

void SunShineComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam())
        m_tier = para->getIntParam();
    // The count-down runs only while the screen is shown; onHide removes it, so a hidden screen
    // stops rewriting its labels.
    schedule(schedule_selector(SunShineComponent::countDown), 1.0f);
}

void SunShineComponent::onHide()
{
    unschedule(schedule_selector(SunShineComponent::countDown));
}

void SunShineComponent::update()
{
    // Old cells are removed first. The order below matters because updateItemList reads the
    // m_items that getCurItemList has just filled.
    if (m_list)
        m_list->removeAllChildren();
    getCurItemList();
    updateTips();
    updateItemList();
    updateSelectState();
}

void SunShineComponent::getCurItemList()
{
    m_items.clear();
    const std::vector<stSunShineItemInfo>& all = OthersManager::instance()->sunShineItemInfo;
    for (size_t i = 0; i < all.size(); ++i) {
        const stSunShineItemInfo& good = all[i];
        if (good.type != 1 && good.type != 2)
            CCLog("[SunShineComponent::getCurItemList]good %u is of tier %u: shown on neither tab", good.sunshine_id,
                  good.type);
        // Each good is compared with every earlier one, so a good dealt three times is logged once
        // for its second copy and twice for its third. Goods of an unknown tier are only logged,
        // and they enter m_items only when their type equals m_tier.
        for (size_t j = 0; j < i; ++j)
            if (all[j].sunshine_id == good.sunshine_id && all[j].type == good.type)
                CCLog("[SunShineComponent::getCurItemList]good %u is dealt twice on tier %u", good.sunshine_id, good.type);
        if (int(good.type) == m_tier)
            m_items.push_back(good);
    }
}

void SunShineComponent::updateTips()
{
    if (!m_layout)
        return;
    MainCharacter* me = MainCharacter::instance();
    OthersManager* others = OthersManager::instance();
    if (INS_Label* stones = m_layout->getTxt_sunshinenum())
        stones->setString("日耀石 " + std::to_string(me->get_prop_num(kStone)));
    if (INS_Label* time = m_layout->getTxt_time())
        time->setString("距离下一次刷新时间 " + countDownTo(others->baoZiPuInfo[3]));
    INS_Label* price = m_layout->getTxt_price();
    INS_Label* state = m_layout->getTxt_refresh_stone();
    if (m_tier == 2) {
        if (price)
            price->setString("使用200钻石可刷新一次");
        if (!state)
            return;
        // When the tier is neither permanent nor timed, the state label keeps whatever it showed
        // before.
        if (me->getCurrentVipLevel() >= kHighVip && me->getlevel() >= uint32_t(kHighLevel))
            state->setString("高阶已永久开启");
        else if (others->sunShineHighEndTime >= now())
            state->setString("剩余 " + countDownTo(others->sunShineHighEndTime) + "关闭高阶");
    } else {
        if (price)
            price->setString("使用刷新徽记或20钻石可刷新一次");
        if (state)
            state->setString("当前拥有刷新徽记" + std::to_string(me->get_prop_num(kEmblem)) + "个");
    }
}

void SunShineComponent::countDown(float)
{
    if (!m_layout)
        return;
    OthersManager* others = OthersManager::instance();
    if (INS_Label* time = m_layout->getTxt_time())
        time->setString("距离下一次刷新时间 " + countDownTo(others->baoZiPuInfo[3]));
    // Only the two count-downs change each second; counts and prices wait for the next update.
    if (m_tier == 2 && others->sunShineHighEndTime >= now())
        if (INS_Label* state = m_layout->getTxt_refresh_stone())
            state->setString("剩余 " + countDownTo(others->sunShineHighEndTime) + "关闭高阶");
}

void SunShineComponent::updateItemList()
{
    // The height is computed before the early return, so it matches the goods even when nothing
    // can be placed.
    m_contentHeight = kCellPitch * int(m_items.size()) + kTopMargin;
    if (!m_list || !m_scroll || !m_layout)
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Table_sunshine* row = tables->getTable_sunshine(int(m_items[i].sunshine_id));
        UI_sunshine_cell* cell = UI_sunshine_cell::create();
        if (!cell)
            continue;
        m_list->addChild(cell);
        cell->setUIData(const_cast<Table_sunshine*>(row));
        cell->setUIIntData(int(i));
        // A good without its row keeps a blank cell in its place.
        cell->setPosition(CCPoint(cell->getPositionX() + kCellShift, float(m_contentHeight - kCellPitch * int(i) - 173)));
        // The first cell sits 173 below the top of the content, and each later one a pitch lower.
        if (!row)
            CCLog("[SunShineComponent::updateItemList]good %u has no sunshine row: its cell stays blank",
                  m_items[i].sunshine_id);
        // fillCellData positions the cell again at an absolute x. A blank cell returns early and
        // keeps the shifted x set above.
        fillCellData(cell, row, int(i));
    }
    const CCSize view = m_scroll->getViewSize();
    const CCSize content(m_layout->getMc_touch()->getContentSize().width, float(m_contentHeight));
    m_list->setContentSize(content);
    m_scroll->setContentSize(content);
    // By default the content's top lines up with the view's top: a view 500 high and content 800
    // high give an offset of -300.
    CCPoint offset(0, view.height - float(m_contentHeight));
    // A refresh asks for the top once. Otherwise, an unchanged height restores the offset recorded
    // at touch begin, so the list does not jump.
    if (m_scrollToTop)
        m_scrollToTop = false;
    else if (m_contentHeight == m_lastContentHeight)
        offset = m_touchOffset;
    m_scroll->setContentOffset(offset, false);
    // Stored so the next rebuild can tell whether the list changed size.
    m_lastContentHeight = m_contentHeight;
}

void SunShineComponent::fillCellData(UI_sunshine_cell* cell, const Table_sunshine* row, int index)
{
    // The bounds check ties the cell to m_items; a missing row leaves the cell as it was created.
    if (!cell || !row || index < 0 || size_t(index) >= m_items.size())
        return;
    UI_sunshine_cell_mc_get* get = cell->getMc_get();
    // A bought good keeps its cell, but its button is disabled.
    if (m_items[size_t(index)].is_buy != 0 && get && get->getBtn_get())
        get->getBtn_get()->setEnabled(false);
    cell->setPosition(CCPoint(kCellShift, float(m_contentHeight - kCellPitch * index - 173)));
    Table_Manager* tables = Table_Manager::sharedDirector();
    std::string name;
    if (UI_sunshine_cell_mc_item* icon = cell->getMc_item()) {
        if (row->rewardKind == 1) {
            Table_heroInfo* hero = tables->getTable_heroInfo(row->rewardId);
            if (hero) {
                UIDataManager::instance()->fillHeroContainer(icon, nullptr, hero, IMG_SIZE_MIDDLE, true);
                name = hero->name;
            }
            // UI data is set even when the lookup failed, so it may be null.
            icon->setUIData(hero);
        } else {
            Table_item* item = tables->getTable_item(row->rewardId);
            if (item) {
                UIDataManager::instance()->fillItemContainer(icon, nullptr, item, IMG_SIZE_MIDDLE);
                name = item->name;
            }
            icon->setUIData(item);
        }
        // Kind and id stay on the icon for the reward tip that a tap on mc_item opens.
        icon->setUIIntData(row->rewardKind);
        icon->setUIUInt32Data(uint32_t(row->rewardId));
        if (INS_ImageLabel* level = icon->getTxt_level())
            level->setString(std::to_string(row->rewardCount));
    }
    if (INS_Label* label = cell->getTxt_name())
        label->setString(name + " * " + std::to_string(row->rewardCount));
    // At most one of the three price marks shows. Any other currency hides all three and leaves an
    // empty word before the colon.
    setShown(cell->getMc_sunshine(), row->priceCurrency == 1);
    setShown(cell->getMc_gold(), row->priceCurrency == 2);
    setShown(cell->getMc_stone(), row->priceCurrency == 3);
    const char* word = row->priceCurrency == 1 ? "日耀石" : row->priceCurrency == 2 ? "金币" : row->priceCurrency == 3 ? "钻石" : "";
    if (row->priceCurrency < 1 || row->priceCurrency > 3)
        CCLog("[SunShineComponent::fillCellData]good %d is priced in currency %d", row->id, row->priceCurrency);
    if (INS_Label* cost = cell->getTxt_cost())
        cost->setString(std::string(word) + ":" + std::to_string(row->price));
}

void SunShineComponent::updateSelectState()
{
    if (!m_layout)
        return;
    // Both tabs are cleared first, so only the current tier's tab ends up selected; any other tier
    // leaves neither selected.
    INS_Button* hero = m_layout->getMc_hero() ? m_layout->getMc_hero()->getBtn_hero() : nullptr;
    INS_Button* equip = m_layout->getMc_equip() ? m_layout->getMc_equip()->getBtn_equip() : nullptr;
    if (hero)
        hero->setSelected(false);
    if (equip)
        equip->setSelected(false);
    if (m_tier == 1 && hero)
        hero->setSelected(true);
    else if (m_tier == 2 && equip)
        equip->setSelected(true);
}

UI_sunshine_cell* SunShineComponent::cellAt(int index) const
{
    // A linear search by the index stored on each cell. Returns null when no cell carries that
    // index or the list is missing.
    CCArray* children = m_list ? m_list->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        UI_sunshine_cell* cell = dynamic_cast<UI_sunshine_cell*>(children->objectAtIndex(i));
        if (cell && cell->getUIIntData() == index)
            return cell;
    }
    return nullptr;
}

void SunShineComponent::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    m_drag.begin(m_scroll);
    // updateItemList restores this offset when a rebuild keeps the same height.
    if (m_scroll)
        m_touchOffset = m_scroll->getContentOffset();
}

void SunShineComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    // Close is handled before the drag check, so it works even at the end of a drag.
    if (name == "mc_close") {
        ui->hide(kScreen);
        return;
    }
    if (m_drag.dragged(m_scroll))
        return;
    if (name == "btn_hero") {
        m_tier = 1;
        update();
    } else if (name == "btn_equip") {
        // Switching to the high tier while it is closed gives a reminder and leaves the tier
        // unchanged.
        if (!isHighOpen()) {
            ConnectionHooks::reminder(kReminderHighClosed);
            return;
        }
        m_tier = 2;
        update();
    } else if (name == "mc_sale") {
        ui->hide(kScreen);
        // The equipment option screen opens with an empty card selection.
        CardSelectComponentPara* para = new CardSelectComponentPara();
        para->mode = 5;
        para->setSelectCardData({});
        ui->show("ui_equip_option", 0, para, true);
    } else if (name == "mc_refresh") {
        // Tier 1 with at least one emblem refreshes at once and scrolls to the top on the next
        // rebuild. Tier 1 without an emblem, and an open tier 2, both go to the choice box, which
        // receives the tier.
        if (m_tier == 2) {
            // A closed high tier refreshes nothing and says nothing.
            if (!isHighOpen())
                return;
        } else if (MainCharacter::instance()->get_prop_num(kEmblem) >= 1) {
            refresh(1);
            m_scrollToTop = true;
            return;
        }
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(8);
        para->setUInt32Param(unsigned(m_tier));
        ui->showAlert("ui_choisebox", 1000, para);
    } else if (name == "mc_get") {
        // A closed high tier exchanges nothing and says nothing, just as with refresh.
        if (m_tier == 2 && !isHighOpen())
            return;
        onClickExchange(element);
    } else if (name == "mc_item") {
        eventkit::showRewardTip(element);
    }
}

std::string SunShineComponent::exchangeQuestion(const Table_sunshine& row)
{
    const char* format = row.priceCurrency == 3   ? "是否花费%d钻石兑换"
                         : row.priceCurrency == 2 ? "是否花费%d金币兑换"
                         : row.priceCurrency == 1 ? "是否花费%d日耀石兑换"
                                                  : nullptr;
    std::string name;
    // An unknown currency, or goods missing from their table, gives an empty question.
    if (!format || !goodsName(row, name))
        return std::string();
    // The whole name, however long: the question is not cut to a fixed buffer.
    char head[64];
    // Only the price goes through the fixed buffer. For example, currency 3 with price 50 gives
    // the diamond question with 50, and the name is appended after it.
    std::snprintf(head, sizeof head, format, row.price);
    return head + name;
}

void SunShineComponent::onClickExchange(INS_UISprite* element)
{
    // The exchange button's direct UI parent must be the cell; no further parents are searched.
    UI_sunshine_cell* cell = element ? dynamic_cast<UI_sunshine_cell*>(element->getUIParent()) : nullptr;
    if (!cell)
        return;
    const int index = cell->getUIIntData();
    // The index is the good's position in m_items from updateItemList; an index outside m_items
    // stops here.
    if (index < 0 || size_t(index) >= m_items.size())
        return;
    if (m_items[size_t(index)].is_buy >= 1) {
        ConnectionHooks::reminder(kReminderBought);
        return;
    }
    // A good the table lacks has no currency: nothing is checked, and the server decides.
    const Table_sunshine* row = static_cast<const Table_sunshine*>(cell->getUIData());
    PlayerBaseInfo* base = MainCharacter::instance()->getPlayerBaseInfo();
    // A negative price counts as 0, so it never fails a balance check.
    const uint32_t price = row ? uint32_t(row->price < 0 ? 0 : row->price) : 0;
    switch (row ? row->priceCurrency : 0) {
    // Currency 3 is checked against getGold, currency 2 against getMoney and currency 1 against
    // the kStone count.
    case 3:
        if (base->getGold() < price) {
            ConnectionHooks::reminder(kReminderDiamonds);
            return;
        }
        break;
    case 2:
        if (base->getMoney() < price) {
            ConnectionHooks::reminder(kReminderCoins);
            return;
        }
        break;
    case 1:
        if (MainCharacter::instance()->get_prop_num(kStone) < price) {
            ConnectionHooks::reminder(kReminderStones);
            return;
        }
        break;
    default:
        break;
    }
    // Without a known currency or a name the question is empty; the box asks all the same and
    // its OK sends the exchange.
    const std::string question = row ? exchangeQuestion(*row) : std::string();
    if (question.empty())
        CCLog("[SunShineComponent::onClickExchange]sunshine good %u has no question (currency %d)",
              m_items[size_t(index)].sunshine_id, row ? row->priceCurrency : 0);
    UIComponentPara* para = new UIComponentPara();
    // The box receives the good's id, its index into m_items, the question, and whether the tier
    // is other than 1.
    para->setIntParam(22);
    para->setUInt64Param(m_items[size_t(index)].sunshine_id);
    para->setUInt32Param(unsigned(index));
    para->setStringparam(question);
    para->setBoolParam(m_tier != 1);
    UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
}
