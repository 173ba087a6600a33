/*
 * Lets the player choose how many times to buy one shop offer and sends that count in one request.
 * onShow takes the offer id from the show parameter, and update fills the picture, name and price
 * from the shop table. The buttons keep m_count between one and the purchases left, then
 * setBatchShopData redraws the price and count. onHide resets both values, so the next opening
 * starts at a count of one.
 */
#include "BatchShopComponent.h"

#include <string>

#include "CmdHandler.h"
#include "DialogCmd.h"
#include "ConnectionHooks.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_batchshopping.h"

USING_NS_CC;

namespace {

const char* const kName = "ui_batch_shop";

enum { kReminderNoFewer = 19, kReminderNoMore = 20 };

const Table_shopsell* offerRow(int id)
{
    return Table_Manager::sharedDirector()->getTable_shopsell(id);
}

int purchasesLeft(int offerId)
{
    // Returns the times field of the offer's remaining purchases. The buttons below treat -1 as no
    // limit.
    return OthersManager::instance()->getAvailableBuyTimes(offerId).times;
}

} // namespace

BatchShopComponent::~BatchShopComponent() {}

void BatchShopComponent::onCreationComplete()
{
    m_layout = UI_batchshopping::create();
    if (m_layout != nullptr)
        addChild(m_layout);
}

void BatchShopComponent::onShow()
{
    // Without a parameter the offer id stays as it was, which is 0 after onHide.
    if (UIComponentPara* para = getComponentParam())
        m_offerId = para->getIntParam();
}

void BatchShopComponent::onHide()
{
    m_offerId = 0;
    m_count = 1;
}

void BatchShopComponent::update()
{
    setUIData();
}

void BatchShopComponent::setUIData()
{
    const Table_shopsell* row = offerRow(m_offerId);
    if (row == nullptr) {
        CCLog("[BatchShopComponent::setUIData]no offer %d", m_offerId);
        return;
    }
    if (m_layout == nullptr)
        return;
    if (m_layout->getMc_item() != nullptr)
        UIDataManager::instance()->fillLoadContainer(m_layout->getMc_item(), row->goodsType, row->goodsId, 0,
                                                     IMG_SIZE_MIDDLE);
    // Only goods types 1, 2 and 3 get a name, and any other type leaves it empty.
    std::string name;
    Table_Manager* tables = Table_Manager::sharedDirector();
    if (row->goodsType == 1) {
        const Table_heroInfo* hero = tables->getTable_heroInfo(row->goodsId);
        // A missing hero or item row returns before the name, price and count are written.
        if (hero == nullptr) {
            CCLog("[BatchShopComponent::setUIData]offer %d: no hero %d", row->id, row->goodsId);
            return;
        }
        name = hero->name;
    } else if (row->goodsType == 2 || row->goodsType == 3) {
        const Table_item* item = tables->getTable_item(row->goodsId);
        if (item == nullptr) {
            CCLog("[BatchShopComponent::setUIData]offer %d: no item %d", row->id, row->goodsId);
            return;
        }
        name = item->name;
    }
    if (m_layout->getTxt_goodname() != nullptr)
        m_layout->getTxt_goodname()->setString(name);
    setBatchShopData();
}

void BatchShopComponent::setBatchShopData()
{
    const Table_shopsell* row = offerRow(m_offerId);
    if (row == nullptr || m_layout == nullptr)
        return;
    // Currency 1 and 2 each get their own label prefix, and any other currency gets none. The
    // product is taken in 64 bits, so a price of 50000 times a count of 50000 prints 2500000000.
    std::string price = row->currency == 1 ? "金币: " : row->currency == 2 ? "钻石: " : "";
    price += std::to_string(int64_t(row->price) * m_count);
    if (m_layout->getTxt_price() != nullptr)
        m_layout->getTxt_price()->setString(price);
    if (m_layout->getTxt_count() != nullptr)
        m_layout->getTxt_count()->setString(std::to_string(m_count));
}

void BatchShopComponent::clickOkButton()
{
    const Table_shopsell* row = offerRow(m_offerId);
    if (row == nullptr)
        return;
    // Both factors are widened before multiplying, so the total cannot wrap before it is compared
    // with the player's balance.
    const uint64_t total = uint64_t(uint32_t(m_count)) * uint32_t(row->price);
    const PlayerBaseInfo* me = MainCharacter::instance()->getBaseInfo();
    if (row->currency == 2 && total > me->getGold()) {
        UIDataManager::instance()->showNeedAlter(3);
        return;
    }
    if (row->currency == 1 && total > me->getMoney()) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    Cmd::stReqRandomBuyCard cmd = Cmd::makeCmd<Cmd::stReqRandomBuyCard>();
    cmd.offerId = uint32_t(row->id);
    cmd.count = uint32_t(m_count);
    CmdHandler::instance()->sendcmd(&cmd, sizeof(cmd));
    // The dialog closes right after sending, without waiting for a reply.
    UIManager::sharedDirector()->hide(kName);
}

void BatchShopComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "btn_close" || name == "btn_cancle") {
        UIManager::sharedDirector()->hide(kName);
        return;
    }
    if (name == "btn_ok") {
        clickOkButton();
        return;
    }
    if (name == "btn_minus") {
        // At a count of 1, minus gives a reminder. minus10 at 15 gives 5, and at 7 it clamps to 1.
        if (m_count < 2)
            ConnectionHooks::reminder(kReminderNoFewer);
        else
            --m_count;
    } else if (name == "btn_plus") {
        const int left = purchasesLeft(m_offerId);
        if (left == -1 || m_count < left)
            ++m_count;
        else
            ConnectionHooks::reminder(kReminderNoMore);
    } else if (name == "btn_minus10") {
        if (m_count >= 11)
            m_count -= 10;
        else if (m_count < 2)
            ConnectionHooks::reminder(kReminderNoFewer);
        else
            m_count = 1;
    } else if (name == "btn_plus10") {
        const int left = purchasesLeft(m_offerId);
        // With 25 purchases left, 12 becomes 22, 18 clamps to 25, and 25 gives a reminder. A value
        // of -1 always adds ten.
        if (left == -1 || m_count + 10 <= left)
            m_count += 10;
        else if (m_count >= left)
            ConnectionHooks::reminder(kReminderNoMore);
        else
            m_count = left;
    } else {
        // Any other name returns here, so the price and count are not redrawn.
        return;
    }
    setBatchShopData();
}
