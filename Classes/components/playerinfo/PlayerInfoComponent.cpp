/*
 * Drives the player bar. The constructor subscribes to "onUpdatePlayerInfo" so any change redraws
 * the bar through update, and the destructor drops that subscription. onCreationComplete builds
 * the layout and swaps the experience bar's image for a vertical progress timer with a marker over
 * it. updatePlayInfo then fills every value from MainCharacter's base record, the roleExp table,
 * propertymanager and MailManager. The daily-task badge is set from outside through
 * updateOthersNum, and touches open the player's screens through UIManager.
 */
#include "PlayerInfoComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CCNotificationCenter.h"
#include "CCProgressTimer.h"
#include "MailManager.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_info.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

PlayerInfoComponent::PlayerInfoComponent()
{
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(PlayerInfoComponent::onPlayerInfoChanged), "onUpdatePlayerInfo", nullptr);
}

PlayerInfoComponent::~PlayerInfoComponent()
{
    // Removing every subscription of this object keeps the notification centre from calling it
    // after destruction.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void PlayerInfoComponent::onPlayerInfoChanged(CCObject*)
{
    update();
}

void PlayerInfoComponent::onCreationComplete()
{
    m_layout = UI_info::create();
    addChild(m_layout);
    if (INS_UIContainer* badge = m_layout->getMc_othersnum())
        badge->setTouchable(false);
    INS_UIContainer* bar = m_layout->getMc_exp_bar();
    INS_UIContainer* mask = m_layout->getMc_exp_mask();
    if (mask)
        mask->setVisible(false);
    if (!bar)
        return;
    const CCPoint at = bar->getPosition();
    if (INS_Image* image = m_layout->getMc_exp_bar()->getMc_exp_bar_defaultName_0()) {
        // retain keeps the image alive between its removal from the bar and the progress timer
        // taking it. Removal without cleanup keeps the image's state, and release then drops the
        // extra count.
        image->retain();
        image->setPosition(CCPoint(0, 0));
        image->removeFromParentAndCleanup(false);
        // Fills upwards from the bottom edge.
        m_expGauge = CCProgressTimer::create(image);
        image->release();
        // A change rate with x 0 keeps the bar at full width at every percentage.
        m_expGauge->setType(kCCProgressTimerTypeBar);
        m_expGauge->setMidpoint(CCPoint(0.5f, 0));
        m_expGauge->setAnchorPoint(CCPoint(0, 0));
        m_expGauge->setBarChangeRate(CCPoint(0, 1));
        m_expGauge->setPosition(at);
        m_layout->addChild(m_expGauge);
    }
    // The marker stays hidden when there is no bar. Otherwise it is centred on the bar's middle
    // less one point and drawn above the gauge with z order 1.
    if (mask) {
        mask->setAnchorPoint(CCPoint(0.5f, 0.5f));
        mask->setPositionX(at.x + bar->getContentSize().width / 2 - 1);
        mask->setVisible(true);
        mask->setZOrder(1);
    }
}

void PlayerInfoComponent::onShow()
{
    updatePlayInfo();
}

void PlayerInfoComponent::update()
{
    updatePlayInfo();
}

std::string PlayerInfoComponent::coinText(uint32_t coins)
{
    // Exactly 1,000,000 still prints in full; 1,234,567 prints as "123万", the integer division
    // dropping the rest.
    if (coins <= 1000000)
        return std::to_string(coins);
    return std::to_string(coins / 10000) + "万";
}

float PlayerInfoComponent::expFraction(uint32_t exp, int32_t need)
{
    // need is read as unsigned and the division is done in double: exp 150 of 600 gives 0.25, and
    // exp 700 of 600 gives 1.
    const uint32_t whole = static_cast<uint32_t>(need);
    // A level that needs nothing shows a full gauge.
    if (whole == 0 || exp > whole)
        return 1.0f;
    return static_cast<float>(static_cast<double>(exp) / whole);
}

namespace {

// "value/maximum" into the label, and the bar scaled to the share (an empty bar for a maximum of 0).
void drawValueBar(INS_ImageLabel* label, INS_UIContainer* bar, uint32_t value, uint32_t maximum)
{
    if (label)
        label->setString(std::to_string(value) + "/" + std::to_string(maximum));
    if (bar)
        bar->setScaleX(maximum == 0 ? 0.0f : std::min(1.0f, static_cast<float>(value) / maximum));
}

} // namespace

void PlayerInfoComponent::updatePlayInfo()
{
    if (!m_layout)
        return;
    MainCharacter* me = MainCharacter::instance();
    PlayerBaseInfo* info = me->getPlayerBaseInfo();
    if (INS_Label* level = m_layout->getChildLabelByName("txt_level")) {
        level->setString(std::to_string(info->getLevel()));
        level->setZOrder(2);
    }
    for (const char* name : {"txt_name", "txt_name2"})
        if (INS_Label* label = m_layout->getChildLabelByName(name))
            label->setString(info->getName());

    const Table_roleExp* row = Table_Manager::sharedDirector()->getTable_roleExp(static_cast<int>(info->getLevel()));
    if (!row)
        CCLog("[PlayerInfoComponent::updatePlayInfo]no experience row for level %u", info->getLevel());
    // With no row, or a row whose level is 0, the gauge and marker keep what they showed before.
    if (row && row->level != 0) {
        const float p = expFraction(static_cast<uint32_t>(info->getExp()), row->expToNext);
        if (m_expGauge)
            m_expGauge->setPercentage(p * 100.0f);
        INS_UIContainer* bar = m_layout->getMc_exp_bar();
        if (INS_UIContainer* mask = m_layout->getMc_exp_mask()) {
            // The marker is the chord at height p of a circle of diameter 1.
            mask->setScale(2.0f * std::sqrt(std::max(0.0f, p - p * p)));
            if (bar)
                mask->setPositionY(bar->getPositionY() + p * bar->getContentSize().width);
        }
    }

    if (UI_info_mc_energy* stamina = m_layout->getMc_energy())
        drawValueBar(stamina->getTxt_energy(), stamina->getMc_energybar(), info->getStrength(), info->getMaxStrength());
    if (UI_info_mc_strength* energy = m_layout->getMc_strength())
        drawValueBar(energy->getTxt_strength(), energy->getMc_strengthbar(), info->getEnergy(), info->getMaxEnergy());
    if (m_layout->getMc_gold() && m_layout->getMc_gold()->getTxt_goldnum())
        m_layout->getMc_gold()->getTxt_goldnum()->setString(coinText(info->getMoney()));
    if (m_layout->getMc_stone() && m_layout->getMc_stone()->getGold_stonenum())
        m_layout->getMc_stone()->getGold_stonenum()->setString(std::to_string(static_cast<int32_t>(info->getGold())));
    if (UI_info_mc_vip* vip = m_layout->getMc_vip()) {
        const int level = me->getCurrentVipLevel();
        // VIP level 0 hides the whole VIP block.
        if (level == 0) {
            vip->setVisible(false);
        } else {
            if (vip->getTxt_vip())
                vip->getTxt_vip()->setString("VIP" + std::to_string(level));
            vip->setVisible(true);
        }
    }
    // Fight value and mail badge are redrawn last on each full update.
    updateFightValue();
    updateMailNum();
}

void PlayerInfoComponent::updateFightValue()
{
    if (!m_layout || !m_layout->getTxt_battlepoint())
        return;
    propertymanager* property = propertymanager::instance();
    // The sum is taken in unsigned 32-bit arithmetic.
    const uint32_t total = property->getTotalAtt() + property->getTotalDef();
    m_layout->getTxt_battlepoint()->setString(std::to_string(total));
}

void PlayerInfoComponent::updateMailNum()
{
    UI_info_mc_mailnum* badge = m_layout ? m_layout->getMc_mailnum() : nullptr;
    if (!badge)
        return;
    const int count = MailManager::instance()->getTotalNewMailNum();
    // The mail badge appears, with its number, only for a non-zero unread count.
    if (count != 0) {
        badge->setVisible(true);
        if (badge->getTxt_num())
            badge->getTxt_num()->setString(std::to_string(count));
    } else {
        badge->setVisible(false);
    }
}

void PlayerInfoComponent::updateOthersNum(int count)
{
    UI_info_mc_othersnum* badge = m_layout ? m_layout->getMc_othersnum() : nullptr;
    if (!badge)
        return;
    if (count >= 1) {
        badge->setVisible(true);
        if (badge->getTxt_num())
            badge->getTxt_num()->setString("");
    } else {
        badge->setVisible(false);
    }
}

void PlayerInfoComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    UIManager* ui = UIManager::sharedDirector();
    const std::string name = element->getUIName();
    // The mail button and the mail badge both open the mail screen.
    if (name == "btn_mail" || name == "mc_mailnum") {
        ui->show("ui_mail", 0, nullptr, true);
    } else if (name == "btn_vip") {
        ui->show("ui_vip", 0, nullptr, true);
    } else if (name == "mc_touch_settings") {
        // The settings button toggles: a second tap closes the open settings screen.
        if (ui->isShow("ui_settings"))
            ui->hide("ui_settings");
        else
            ui->show("ui_settings", 0, nullptr, true);
    } else if (name == "btn_others") {
        ui->show("ui_otherlist2", 0, nullptr, true);
    } else if (name == "btn_charge") {
        ui->show("ui_chargebenifht", 0, nullptr, true);
    } else if (name == "btn_bug") {
        // The bug button opens the mail composer at z 39, with a fixed text handed over as its
        // string parameter.
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam("BUG收集");
        ui->show("ui_mail_sendmail", 39, para, true);
    } else if (name == "btn_communicationopen") {
        ui->show("ui_chat", 100, nullptr, false);
    }
}
