// The account side: the channel login, the remembered last login, the rules
// the screens ask and the first play of a new player.
#include "MainCharacter.h"

#include <algorithm>

#include "CCNotificationCenter.h"
#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "GameState.h"
#include "GameTime.h"
#include "gamedata.h"
#include "UIManager.h"

namespace {

// A shortcut to the shared settings store that holds every key persisted in this file.
cocos2d::CCUserDefault* settings()
{
    return cocos2d::CCUserDefault::sharedUserDefault();
}

// The channel bridge may pass null for any text, and a std::string cannot be built from null, so
// null becomes an empty string.
std::string textOf(const char* text)
{
    return text ? text : "";
}

} // namespace

void MainCharacter::login()
{
    // Without a chosen zone, only the reminder is shown.
    if (m_zoneId == 0) {
        ConnectionHooks::reminder(86);
        return;
    }
    GameState* state = GameState::instance();
    state->setTimeout(false);
    UIManager::sharedDirector()->showAlert("ui_loading", 10000, nullptr);
    // The next step depends on the connection state. From STATE_NONE, game data is initialised and
    // the login-server connect is queued. From STATE_FLDONE, the gateway connect is queued. In any
    // other state only the loading alert appears.
    if (state->getState() == GameState::STATE_NONE) {
        gamedata::instance()->init();
        CmdHandler::instance()->queueFlServerConnect();
    } else if (state->getState() == GameState::STATE_FLDONE) {
        CmdHandler::instance()->queueGatewayConnect();
    }
}

void MainCharacter::addThirdPlatdata(int devid, const char* account, int pt_id, int accid, const char* mac,
                                     const char* action, int mobile, const char* token,
                                     const char* device_type, const char* imei, const char* ip)
{
    m_thirdPlat.devid = devid;
    m_thirdPlat.account = textOf(account);
    m_thirdPlat.pt_id = pt_id;
    m_thirdPlat.accid = accid;
    m_thirdPlat.mac = textOf(mac);
    m_thirdPlat.action = textOf(action);
    m_thirdPlat.mobile = mobile;
    m_thirdPlat.token = textOf(token);
    m_thirdPlat.device_type = textOf(device_type);
    m_thirdPlat.imei = textOf(imei);
    m_thirdPlat.ip = textOf(ip);
}

void MainCharacter::onLoginPlatOK(int devid, const char* account, int pt_id, int accid, const char* mac,
                                  const char* action, int mobile, const char* token, const char* device_type,
                                  const char* imei, const char* ip)
{
    // The login screen is shown first and the flag is set before posting. Listeners of
    // "onLoginSDKResult" therefore find the screen up, the data stored and isLoginPlatOK true.
    if (!UIManager::sharedDirector()->isShow("ui_login"))
        UIManager::sharedDirector()->show("ui_login", 100, nullptr, true);
    addThirdPlatdata(devid, account, pt_id, accid, mac, action, mobile, token, device_type, imei, ip);
    m_loginPlatOK = 1;
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification("onLoginSDKResult");
}

void MainCharacter::endLoginPlatform()
{
    // Of the channel record, only the account, id and token are persisted, and flush writes them
    // at once.
    settings()->setStringForKey("account", m_thirdPlat.account);
    settings()->setIntegerForKey("accid", m_thirdPlat.accid);
    settings()->setStringForKey("token", m_thirdPlat.token);
    settings()->flush();
}

int MainCharacter::getLastUserType() const
{
    return settings()->getIntegerForKey("last_user_type");
}

void MainCharacter::setLastUserType(int type)
{
    settings()->setIntegerForKey("last_user_type", type);
    settings()->flush();
}

std::string MainCharacter::getLastUserName() const
{
    return settings()->getStringForKey("last_user_name");
}

void MainCharacter::setLastUserName(const std::string& name)
{
    settings()->setStringForKey("last_user_name", name);
    settings()->flush();
}

// ---- rules ----

bool MainCharacter::canSaoDang() const
{
    // The player needs level 30 or above and VIP level 2 or above.
    return getlevel() > 29 && getCurrentVipLevel() > 1;
}

bool MainCharacter::isShowLoginGift() const
{
    // The gift qualifies from level 13 while its state is 0 (fresh login) or 2 (screen shown), not
    // 1 (claimed).
    return getlevel() >= 13 && loginGiftState != 1;
}

bool MainCharacter::isInUseMonthBag() const
{
    const uint32_t now = GameTime::instance()->getTimestamp();
    // A bag id of 0 means no month bag. Both time comparisons are strict, so the exact start or
    // end second counts as not in use.
    return m_monthConsume.bagid() != 0 && m_monthConsume.starttime() < now && now < m_monthConsume.endtime();
}

bool MainCharacter::isBoughtThisBag(uint32_t bagid) const
{
    const auto& bought = m_monthConsume.bagbuyinfo();
    return std::any_of(bought.begin(), bought.end(),
                       [bagid](const msg::giftbag_buyinfo& b) { return b.bagid() == bagid; });
}

uint32_t MainCharacter::getUsedLimitNumByItemID(uint32_t itemid) const
{
    uint32_t used = 0;
    // When several cells share the item id, the last one wins; no match gives 0.
    for (const msg::buy_limit_cell& cell : m_shopBuyLimit.buylimit()) {
        if (cell.itemid() == itemid)
            used = cell.limitnum();
    }
    return used;
}

void MainCharacter::setNewFuwenExchangeInfo(const msg::pack_pvp_exchange& info)
{
    // This merges into the stored map: ids absent from the pack keep their earlier times.
    for (const msg::pvp_exchange& entry : info.data_list())
        m_fuwenExchange[entry.baseid()] = entry.time();
}

uint32_t MainCharacter::getNewFuwenExchangeTime(uint32_t id)
{
    // operator[] inserts a missing id, which is why this getter is not const.
    return m_fuwenExchange[id];
}

// ---- first play ----

void MainCharacter::firstEnterGame()
{
    // The flag lives only in memory, so the prologue shows again on the next run.
    if (prologueShown)
        return;
    prologueShown = 1;
    UIManager::sharedDirector()->show("ui_firstEnterGame", 0, nullptr, true);
}

void MainCharacter::firstEnterMainScene()
{
    // Every component is hidden first, so the creation screen stands alone.
    UIManager::sharedDirector()->hideAllComponent();
    UIManager::sharedDirector()->show("ui_3to1", 0, nullptr, true);
}

void MainCharacter::saveOwnAccount(const std::string& name, const std::string& password)
{
    // Memory is updated first, then both settings keys, then a flush.
    m_userName = name;
    m_password = password;
    settings()->setStringForKey("userName", name);
    settings()->setStringForKey("password", password);
    settings()->flush();
}
