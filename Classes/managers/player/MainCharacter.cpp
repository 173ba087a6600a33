// Construction, the base values, the user status and the VIP level.
#include "MainCharacter.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <ctime>

#include "CCLog.h"
#include "CCUserDefault.h"
#include "FubenEndUIManager.h"
#include "GuideManager.h"
#include "Table_Manager.h"
#include "UIManager.h"

MainCharacter::MainCharacter()
{
    // The line-up starts as six zero ids, which the line-up readers treat as empty slots. Because
    // set_battlecards also refreshes the hero manager and recomputes union-skill properties,
    // construction runs both.
    set_battlecards(std::vector<uint64_t>(6, 0));
}

MainCharacter::~MainCharacter() = default;

void MainCharacter::postChanged()
{
    postPlayerInfoChanged();
}

// Hands every value to PlayerBaseInfo::modify in one call; unlike the setters below, it posts no
// change notification.
void MainCharacter::modifyPlayerBaseInfo(uint64_t charid, uint32_t level, uint32_t exp, uint32_t money,
                                         uint32_t gold, uint32_t unknown32, uint32_t strength,
                                         uint32_t maxStrength, uint32_t elapse, uint32_t energy,
                                         uint32_t maxEnergy, uint32_t energyElapse, uint8_t unknown8,
                                         uint32_t exploit, uint32_t campID, const std::string& name)
{
    m_baseInfo.modify(charid, level, exp, money, gold, unknown32, strength, maxStrength, elapse, energy,
                      maxEnergy, energyElapse, unknown8, exploit, campID, name);
}

void MainCharacter::set_exp(uint64_t value)
{
    m_baseInfo.exp = value;
    postChanged();
}

// The change is posted before the comparison, so setting the same or a lower level still refreshes
// the screens. Only a rise reaches the guide and the popup. For example, going from 5 to 6 while
// busy only sets the pending flag, and the popup waits for setUserStatus.
void MainCharacter::set_level(uint32_t value)
{
    const uint32_t old = m_baseInfo.level;
    m_baseInfo.level = value;
    postChanged();
    if (value <= old)
        return;
    GuideManager::instance()->triggerLevelUp(int(value));
    if (m_userStatus != USER_STATUS_NORMAL) {
        m_levelUpPending = 1;
        return;
    }
    openLevelUp(value, false);
}

// The member pointer lets every uint32 setter share the store-then-post step.
void MainCharacter::setField(uint32_t PlayerBaseInfo::*field, uint32_t value)
{
    m_baseInfo.*field = value;
    postChanged();
}

void MainCharacter::set_money(uint32_t value)
{
    setField(&PlayerBaseInfo::money, value);
}

void MainCharacter::set_gold(uint32_t value)
{
    setField(&PlayerBaseInfo::gold, value);
    GuideManager::instance()->triggerGetDiamond(int(value));
}

void MainCharacter::set_exploit(uint32_t value)
{
    setField(&PlayerBaseInfo::exploit, value);
}

void MainCharacter::set_campID(uint32_t value)
{
    setField(&PlayerBaseInfo::campID, value);
}

// The value is clamped to strengthCap() before storing, then the stored full-stamina time is
// refreshed.
void MainCharacter::set_str(uint32_t value)
{
    setField(&PlayerBaseInfo::strength, std::min(value, m_baseInfo.strengthCap()));
    calStrFullTime();
}

void MainCharacter::set_energy(uint32_t value)
{
    // Energy is clamped the same way, but it has no stored full time.
    setField(&PlayerBaseInfo::energy, std::min(value, m_baseInfo.energyCap()));
}

bool MainCharacter::checkStrFull() const
{
    return m_baseInfo.strength >= m_baseInfo.strengthCap();
}

bool MainCharacter::checkEnergyFull() const
{
    return m_baseInfo.energy >= m_baseInfo.energyCap();
}

void MainCharacter::calStrFullTime()
{
    // Against the maximum itself, not the cap of 300.
    if (m_baseInfo.strength >= m_baseInfo.maxStrength)
        return;
    // The product is taken in 64 bits. For example, maxStrength 100 and strength 90 give 10 *
    // REGEN_SECONDS seconds from now, stored as "2@" followed by the due time.
    const uint64_t seconds = uint64_t(m_baseInfo.maxStrength - m_baseInfo.strength) * REGEN_SECONDS;
    const uint64_t due = uint64_t(time(nullptr)) + seconds;
    char text[32];
    snprintf(text, sizeof(text), "2@%" PRIu64, due);
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("localnotication_2", text);
    cocos2d::CCLog("[localnotication]体力回满通知%" PRIu64 ", %s", seconds, text);
}

void MainCharacter::setUserStatus(USER_STATUS status)
{
    const USER_STATUS old = m_userStatus;
    m_userStatus = status;
    // Only a busy-to-normal change releases a pending level-up; setting normal while already
    // normal does nothing. The shown level is the current one, not the one that was pending.
    if (old == USER_STATUS_BUSY && status == USER_STATUS_NORMAL && m_levelUpPending) {
        m_levelUpPending = 0;
        openLevelUp(m_baseInfo.level, true);
    }
}

void MainCharacter::openLevelUp(uint32_t level, bool now)
{
    // With now set, the popup opens at once with the level as its int parameter. Otherwise it is
    // queued with FubenEndUIManager under the role level-up key, to appear with a battle's result.
    if (now) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(int(level));
        UIManager::sharedDirector()->show("ui_role_levelup", 399, para, true);
        return;
    }
    ComponentInfo info;
    info.intParam = int(level);
    info.name = "ui_role_levelup";
    FubenEndUIManager::instance()->addComponentInfo(FubenEndUIManager::kKeyRoleLevelup, info);
}

int MainCharacter::getCurrentVipLevel() const
{
    // Ten times the total, in 64 bits: a large total must not wrap to a low level.
    const uint64_t charged = std::min<uint64_t>(m_chargeInfo.charge_num(), uint64_t(INT64_MAX / 10));
    // Any charge total above INT64_MAX / 10 is clamped to that value, so the signed conversion
    // stays positive.
    return Table_vip::getVipLevelForCharge(int64_t(charged));
}

void MainCharacter::set_charge_info(const msg::vip_get_step& info)
{
    // The whole record is replaced, and getCurrentVipLevel reads it from then on.
    m_chargeInfo = info;
}
