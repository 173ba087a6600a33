/*
 * The random shop screen builds one of two pages into a single scroll container: the draw page and
 * the offer list from the shopsell table. The draw page is a node taken out of the layout and
 * re-added on each build. update() resets the scroll and defers the rebuild to delayUpdate, which
 * clears the container and builds the page that m_page selects. The "onUpdateShop" and
 * "onUpdateShopBuy" notifications trigger rebuilds. Each touch begin saves the scroll offset of
 * the current page; a touch end that follows a drag is ignored. Draw buttons go to buyHero, which
 * checks the cost and either asks for confirmation or sends stReqRandomBuyHero; offer buttons go
 * to buyCard.
 */
#include "ShopComponent.h"

#include <string>

#include "CCNotificationCenter.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "DialogCmd.h"
#include "GameTime.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "OthersManager.h"
#include "ShopListScroll.h"
#include "Table_Manager.h"
#include "TableUtil.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_shop_random.h"
#include "UI_shopsell_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kName = "ui_shop_random";

enum {
    kSummonProp = 852,
    kReminderNoSummonProp = 111,
    kCoinFreeRule = 82800,
    kDiamondFreeRule = 169200,
    kCoinPeriod = 86400,
    kDiamondPeriod = 172800,
    kShortVipPage = 175,
    kRuneVip = 6,
    kTipsLevel = 6,
    kCellGap = 13,
    kCellX = 20,
};

// The MainCharacter counter words the counter reply writes.
uint32_t diamondCounter() { return MainCharacter::instance()->drawCounters[7]; }
uint32_t runeCounter() { return MainCharacter::instance()->drawCounters[8]; }
int32_t tenDrawSwitch() { return int32_t(MainCharacter::instance()->drawCounters[9]); }

uint32_t now() { return GameTime::instance()->getTimestamp(); }

// Offer column 8 that is not all level:count pairs (read by the limit rule, which skips
// what it cannot parse).
void checkLimits(const Table_shopsell* row)
{
    if (row->vipLimits.empty())
        return;
    // Only logs a mismatch: if splitting on "_" gives more pieces than getVipLimitPairs parsed,
    // some pieces were not level:count pairs.
    const size_t pieces = kavtables::splitTexts(row->vipLimits, "_").size();
    if (row->getVipLimitPairs().size() != pieces)
        CCLog("[ShopComponent::updateShopBuy]offer %d: limits \"%s\" are not level:count pairs", row->id,
              row->vipLimits.c_str());
}

} // namespace

ShopComponent::ShopComponent()
{
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // "onUpdateShop" rebuilds whichever page is current. "onUpdateShopBuy" rebuilds only the offer
    // list and does nothing while the draw page is shown.
    centre->addObserver(this, callfuncO_selector(ShopComponent::onUpdateShopPost), "onUpdateShop", nullptr);
    centre->addObserver(this, callfuncO_selector(ShopComponent::onUpdateShopBuyPost), "onUpdateShopBuy", nullptr);
}

ShopComponent::~ShopComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // Balances the retain taken when the draw page was detached in onCreationComplete.
    if (m_drawPage != nullptr)
        m_drawPage->release();
}

void ShopComponent::onUpdateShopPost(CCObject*)
{
    update();
}

void ShopComponent::onUpdateShopBuyPost(CCObject*)
{
    updateShopBuy();
}

void ShopComponent::onCreationComplete()
{
    m_layout = UI_shop_random::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    m_scroll = addListScroll(m_layout->getMc_touch(), m_layout, m_container);
    m_scroll->setContentOffset(CCPointZero, false);
    // The draw page is retained and then detached, so it survives each removeAllChildren on the
    // container. updateShopRandom adds it back on each draw-page build.
    m_drawPage = m_layout->getMc_page_random();
    if (m_drawPage != nullptr) {
        m_drawPage->setPosition(CCPoint(17, 0));
        m_drawPage->retain();
        m_drawPage->removeFromParent();
    } else {
        CCLog("[ShopComponent::onCreationComplete]no draw page");
    }
}

void ShopComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam())
        m_page = para->getIntParam();
}

void ShopComponent::onHide()
{
    m_drawOffset = CCPointZero;
}

void ShopComponent::update()
{
    if (m_scroll != nullptr)
        m_scroll->setContentOffset(CCPointZero, false);
    // Repeat is 1, but delayUpdate unschedules itself on its first call, so the rebuild runs once,
    // about 0.01 s after the immediate offset reset.
    schedule(schedule_selector(ShopComponent::delayUpdate), 0.01f, 1, 0.01f);
}

void ShopComponent::delayUpdate(float)
{
    unschedule(schedule_selector(ShopComponent::delayUpdate));
    if (m_container == nullptr)
        return;
    m_container->removeAllChildren();
    // Any other m_page value leaves the container empty and only updates the tabs.
    if (m_page == PAGE_OFFERS) {
        updateShopBuy();
    } else if (m_page == PAGE_DRAW) {
        updateShopRandom();
        refreshTips();
    }
    updateSelectState();
}

void ShopComponent::updateSelectState()
{
    if (m_layout == nullptr)
        return;
    INS_Button* tabs[3] = {
        m_layout->getMc_random() != nullptr ? m_layout->getMc_random()->getBtn_hero() : nullptr,
        m_layout->getMc_buy() != nullptr ? m_layout->getMc_buy()->getBtn_equip() : nullptr,
        m_layout->getMc_money() != nullptr ? m_layout->getMc_money()->getBtn_item() : nullptr,
    };
    for (INS_Button* tab : tabs) {
        if (tab != nullptr)
            tab->setSelected(false);
    }
    // m_page indexes the three tabs directly; a value outside 0–2 leaves every tab unselected.
    if (m_page >= 0 && m_page < 3 && tabs[m_page] != nullptr)
        tabs[m_page]->setSelected(true);
}

void ShopComponent::scrollToTop()
{
    // Content grows upward from the bottom, so the top shows at y = visible − content. For
    // example, 400 − 900 = −500.
    const float visible = m_scroll->getViewSize().height;
    m_scroll->setContentOffset(CCPoint(0, visible - m_container->getContentSize().height), false);
}

std::string ShopComponent::freeText(uint64_t now, uint64_t freeTime, uint64_t period)
{
    // Example: now 100000, last free time 50000 and a period of 86400 give an elapsed time of
    // 50000 and a countdown of 36400 s. Once more than a full period has passed, the free-now text
    // is returned.
    const uint64_t elapsed = now - freeTime;
    if (elapsed <= period)
        return std::string(GameTime::getTimeCountDownString(period - elapsed)) + "免费";
    return "本次免费";
}

std::string ShopComponent::purpleHint(uint32_t c)
{
    // c counts draws. c = 0 gives the first-draw line and c = 3 the this-draw line; c = 1 gives 3
    // to go. From 4 on, the cycle is 10: c = 4 gives 10 to go, c = 5 gives 9, and c = 13 (r = 9)
    // gives the this-draw line.
    const uint32_t r = c >= 4 ? (c - 4) % 10 : 0;
    if (c == 3 || (c > 4 && r == 9))
        return "本次必紫";
    if (c == 0)
        return "首抽必紫";
    if (c < 4)
        return "再抽" + std::to_string(4 - c) + "次必紫";
    return "再抽" + std::to_string(10 - r) + "次必紫";
}

std::string ShopComponent::blueHint(uint32_t d)
{
    // Example: d = 9 or 19 gives the this-draw line; d = 12 gives 10 − 2 = 8 to go.
    if (d % 10 == 9)
        return "本次必蓝";
    return "再抽" + std::to_string(10 - d % 10) + "次必蓝";
}

std::string ShopComponent::limitText(int times, int vipLevel)
{
    // 0 and positive values show a remaining count, and −20 shows the VIP level that opens the
    // offer. Any other negative value adds nothing to the name.
    if (times == 0)
        return " 剩余0个";
    if (times > 0)
        return " 剩余" + std::to_string(times) + "个";
    if (times == -20)
        return " VIP" + std::to_string(vipLevel) + "开启";
    return std::string();
}

void ShopComponent::updateShopRandom()
{
    if (m_drawPage == nullptr || m_container == nullptr || m_scroll == nullptr)
        return;
    MainCharacter* me = MainCharacter::instance();
    const int vip = me->getCurrentVipLevel();
    CCSize size = m_drawPage->getContentSize();
    // At VIP 5 and below, the page is shortened and moved down by kShortVipPage (175) in both size
    // and position; the rune panel below is then hidden as well.
    if (vip <= 5) {
        size.height -= kShortVipPage;
        m_drawPage->setPositionY(-kShortVipPage);
    } else {
        m_drawPage->setPositionY(0);
    }
    m_container->addChild(m_drawPage);
    m_container->setContentSize(size);
    m_scroll->setContentSize(size);
    // After a draw request, the saved offset is restored only if the VIP level is unchanged; a
    // change of level changes the page height, so the view returns to the top instead.
    if (m_drawSent && vip == m_vipAtBuild) {
        m_scroll->setContentOffset(m_drawOffset, false);
        m_drawSent = false;
    } else {
        scrollToTop();
    }
    m_vipAtBuild = vip;

    const uint64_t t = now();
    if (UI_shop_random_mc_goldrandom* diamond = m_drawPage->getMc_goldrandom()) {
        // The ten-draw diamond button shows only while counter word 9 is positive.
        setShown(diamond->getMc_random_stonebuy10(), tenDrawSwitch() > 0);
        setText(diamond->getTxt_info_5(), freeText(t, me->twoDayDrawTime(), kDiamondPeriod));
        setText(diamond->getTxt_info_6(), purpleHint(diamondCounter()));
        if (INS_UILoader* back = diamond->getLoader_pagerandom2()) {
            back->unLoad();
            // The first background is used only while the diamond counter is zero; any draw after
            // that switches to the second.
            back->loadRGBAJPG(diamondCounter() == 0 ? "itemicon/img_shop_loadback1" : "itemicon/img_shop_loadback2");
        }
    }
    if (UI_shop_random_mc_itemrandom* prop = m_drawPage->getMc_itemrandom())
        setText(prop->getTxt_info_1(), "可召唤" + std::to_string(me->get_prop_num(kSummonProp)) + "次");
    if (UI_shop_random_mc_equiprandom* coin = m_drawPage->getMc_equiprandom())
        setText(coin->getTxt_info_3(), freeText(t, me->dailyDrawTime(), kCoinPeriod));
    if (UI_shop_random_mc_fuwenrandom* rune = m_drawPage->getMc_fuwenrandom()) {
        rune->setVisible(vip >= kRuneVip);
        setShown(rune->getMc_redpoint_shenen(), false);
        setText(rune->getTxt_info_6(), blueHint(runeCounter()));
    }
}

void ShopComponent::refreshTips()
{
    if (m_drawPage == nullptr)
        return;
    MainCharacter* me = MainCharacter::instance();
    UI_shop_random_mc_goldrandom* diamond = m_drawPage->getMc_goldrandom();
    UI_shop_random_mc_equiprandom* coin = m_drawPage->getMc_equiprandom();
    if (diamond != nullptr)
        setShown(diamond->getMc_redpoint_shenen(), false);
    // At level kTipsLevel (6) and below, no red point shows on either panel.
    if (me->getlevel() <= kTipsLevel) {
        if (coin != nullptr)
            setShown(coin->getMc_redpoint_yingyong(), false);
        return;
    }
    const uint64_t t = now();
    if (coin != nullptr)
        setShown(coin->getMc_redpoint_yingyong(), t - me->dailyDrawTime() > kCoinPeriod);
    if (diamond != nullptr)
        setShown(diamond->getMc_redpoint_shenen(), t - me->twoDayDrawTime() > kDiamondPeriod);
}

// Refreshes only the two countdown texts and rebuilds nothing else.
void ShopComponent::showFreeColdDownTime()
{
    if (m_drawPage == nullptr)
        return;
    MainCharacter* me = MainCharacter::instance();
    const uint64_t t = now();
    if (UI_shop_random_mc_equiprandom* coin = m_drawPage->getMc_equiprandom())
        setText(coin->getTxt_info_3(), freeText(t, me->dailyDrawTime(), kCoinPeriod));
    if (UI_shop_random_mc_goldrandom* diamond = m_drawPage->getMc_goldrandom())
        setText(diamond->getTxt_info_5(), freeText(t, me->twoDayDrawTime(), kDiamondPeriod));
}

void ShopComponent::updateShopBuy()
{
    if (m_page != PAGE_OFFERS || m_container == nullptr || m_scroll == nullptr || m_layout == nullptr)
        return;
    m_container->removeAllChildren();
    Table_Manager* tables = Table_Manager::sharedDirector();
    const std::vector<Table_shopsell*> rows = tables->getTable_shopsellList();
    const CCSize visible = m_scroll->getViewSize();
    CCSize content(visible.width, 0);
    if (rows.empty())
        CCLog("[ShopComponent::updateShopBuy]the shop table has no rows");
    float sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Table_shopsell* row = rows[i];
        if (row == nullptr)
            continue;
        UI_shopsell_cell* cell = UI_shopsell_cell::create();
        if (cell == nullptr)
            continue;
        m_container->addChild(cell);
        const float h = cell->getContentSize().height;
        // Every cell is assumed to be as tall as the first. With h = 100 and 3 rows, the content
        // is 3 × 113 + 13 = 352, and the cells sit at y = 239, 126 and 13.
        if (i == 0)
            content.height = (h + kCellGap) * rows.size() + kCellGap;
        sum += h + kCellGap;
        cell->setPosition(CCPoint(kCellX, content.height - sum));
        checkLimits(row);

        const BuyTimes times = OthersManager::instance()->getAvailableBuyTimes(row->id);
        int frame = 0, icon = 0;
        std::string name, detail;
        if (row->goodsType == 2 || row->goodsType == 3) {
            const Table_item* item = tables->getTable_item(row->goodsId);
            if (item == nullptr) {
                CCLog("[ShopComponent::updateShopBuy]offer %d: no item %d", row->id, row->goodsId);
                // The cell has already been added, so an offer whose row is missing stays in the
                // list as a blank cell without an id.
                continue;
            }
            frame = item->quality;
            icon = item->middleIconId;
            name = item->name;
            detail = item->description;
        } else if (row->goodsType == 1) {
            const Table_heroInfo* hero = tables->getTable_heroInfo(row->goodsId);
            if (hero == nullptr) {
                CCLog("[ShopComponent::updateShopBuy]offer %d: no hero %d", row->id, row->goodsId);
                continue;
            }
            frame = hero->quality;
            icon = hero->middleIconId;
            name = hero->name;
            detail = hero->description;
        }
        // For goods types outside 1–3, the name and detail stay unset and the frame and icon ids
        // stay 0.
        if (row->goodsType >= 1 && row->goodsType <= 3) {
            if (row->count > 1)
                name += "  × " + std::to_string(row->count);
            setText(cell->getTxt_itemname(), name + limitText(times.times, times.vipLevel));
            setText(cell->getTxt_itemdetail(), detail);
        }
        if (INS_UILoader* bottom = cell->getLoader_iconbottom())
            bottom->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(frame));
        if (INS_UILoader* image = cell->getLoader_icon())
            image->loadRGBAJPG("itemicon/" + std::to_string(icon));
        if (row->spare4 >= 1 && row->spare4 <= 3 && cell->getLoader_seal() != nullptr)
            cell->getLoader_seal()->loadRGBAJPG("itemicon/img_itemseal_" + std::to_string(row->spare4));
        if (UI_shopsell_cell_mc_shopsell_buy* buy = cell->getMc_shopsell_buy()) {
            // The product is taken in 64 bits so that price × count cannot wrap.
            const std::string price = std::to_string(int64_t(row->price) * row->count);
            // Currency 2 hides the gold mark and currency 1 hides the crystal mark; any other
            // value leaves both marks and an empty price.
            if (row->currency == 2) {
                setShown(buy->getMc_gold(), false);
                setText(buy->getTxt_money(), price);
            } else if (row->currency == 1) {
                setShown(buy->getMc_crystal(), false);
                setText(buy->getTxt_money(), price);
            }
        }
        // The tap on mc_shopsell_buy reads this id back through its parent cell.
        cell->setUIIntData(row->id);
    }
    m_container->setContentSize(content);
    // The first build starts at the top. Later builds return to the offset saved at the last touch
    // on this page.
    if (m_firstList) {
        scrollToTop();
        m_firstList = false;
    } else {
        m_scroll->setContentOffset(m_offerOffset, false);
    }
    m_scroll->setContentSize(content);
}

void ShopComponent::buyHero(int kind, int count)
{
    if (kind < 1 || count < 1)
        return;
    const uint32_t t = now();
    MainCharacter* me = MainCharacter::instance();
    if (kind == 1 && me->get_prop_num(kSummonProp) < uint32_t(count)) {
        ConnectionHooks::reminder(kReminderNoSummonProp);
        return;
    }
    uint32_t cost = 0;
    // Example: a single coin draw is free once more than 82800 s have passed since the daily draw,
    // and otherwise costs 30000; ten cost 300000. Single diamond draws follow the same rule with
    // 169200 s and cost 300 or 2700. Rune draws are never free: 150 or 1350.
    if (kind == 2)
        cost = count == 1 ? (t - uint32_t(me->dailyDrawTime()) > kCoinFreeRule ? 0 : 30000) : 300000;
    else if (kind == 3)
        cost = count == 1 ? (t - uint32_t(me->twoDayDrawTime()) > kDiamondFreeRule ? 0 : 300) : 2700;
    else if (kind == 4)
        cost = count == 1 ? 150 : 1350;
    // Any count other than 1 or 10 costs nothing and so skips the money checks. Kind 1 never has a
    // cost; it is limited only by the summon prop count.
    if (count != 1 && count != 10 && kind != 1)
        cost = 0;
    const PlayerBaseInfo* base = me->getBaseInfo();
    if (kind == 2 && cost > base->getMoney()) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    if ((kind == 3 || kind == 4) && cost > base->getGold()) {
        UIDataManager::instance()->showNeedAlter(3);
        return;
    }
    // A paid diamond or rune draw is not sent from here. The choice box gets int 25, the kind and
    // the count.
    if ((kind == 3 || kind == 4) && cost > 0) {
        const char* question = kind == 3 ? (count == 1 ? "是否花300钻进行一次钻石抽？" : "是否花2700钻进行十连抽？")
                                         : (count == 1 ? "是否花150钻进行一次符文抽？" : "是否花1350钻进行符文十连抽？");
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(25);
        para->setUInt32Param(uint32_t(kind));
        para->setUInt64Param(uint64_t(count));
        para->setStringparam(question);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
    } else {
        Cmd::stReqRandomBuyHero cmd = Cmd::makeCmd<Cmd::stReqRandomBuyHero>();
        cmd.kind = uint16_t(kind);
        cmd.count = uint16_t(count);
        cmd.reserved = 0;
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    }
    // Set even when only the confirmation was shown, so the next draw-page build tries to keep the
    // offset.
    m_drawSent = true;
}

void ShopComponent::buyCard(int offerId)
{
    const BuyTimes times = OthersManager::instance()->getAvailableBuyTimes(offerId);
    UIComponentPara* para = new UIComponentPara();
    // Offers with none left, or still locked behind VIP (−20), open the choice box with int 9
    // instead of the batch-buy screen.
    if (times.times == 0 || times.times == -20) {
        para->setIntParam(9);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
        return;
    }
    para->setIntParam(offerId);
    UIManager::sharedDirector()->show("ui_batch_shop", 100, para, true);
}

void ShopComponent::onTouchBeginCompoment(CCTouch*, CCEvent*)
{
    if (m_scroll == nullptr)
        return;
    // The offset is saved per page, both for the tap check in onTouchEndCompoment and for
    // restoring that page after a rebuild.
    m_touchBeginOffset = m_scroll->getContentOffset();
    if (m_page == PAGE_OFFERS)
        m_offerOffset = m_touchBeginOffset;
    else if (m_page == PAGE_DRAW)
        m_drawOffset = m_touchBeginOffset;
}

void ShopComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    // If the view moved since the touch began, the touch was a drag, not a tap, and is ignored.
    if (m_scroll != nullptr && !m_scroll->getContentOffset().equals(m_touchBeginOffset))
        return;
    const std::string name = sprite->getUIName();
    // Each draw button maps to a kind and a count for buyHero. Kind 1 spends summon props, kind 2
    // is paid from money, and kinds 3 and 4 are paid from gold.
    static const struct {
        const char* name;
        int kind;
        int count;
    } kDraws[] = {
        {"mc_random_goldbuy1", 1, 1},   {"mc_random_goldbuy2", 1, 10},   {"mc_random_goldbuy10", 2, 1},
        {"mc_random_goldbuy12", 2, 10}, {"mc_random_stonebuy1", 3, 1},   {"mc_random_stonebuy10", 3, 10},
        {"mc_random_fuwenbuy1", 4, 1},  {"mc_random_fuwenbuy10", 4, 10},
    };
    for (const auto& draw : kDraws) {
        if (name == draw.name) {
            buyHero(draw.kind, draw.count);
            return;
        }
    }
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kName);
    } else if (name == "mc_random") {
        m_page = PAGE_DRAW;
        update();
    } else if (name == "mc_buy") {
        m_page = PAGE_OFFERS;
        update();
    } else if (name == "mc_money") {
        ui->hide(kName);
        ui->show("ui_charge", 0, nullptr, true);
    } else if (name == "mc_shopsell_buy") {
        if (UI_shopsell_cell* cell = dynamic_cast<UI_shopsell_cell*>(sprite->getUIParent()))
            buyCard(cell->getUIIntData());
    }
}
