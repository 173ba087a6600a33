/*
 * Shows the month card's daily rewards as a calendar. update clears the mc_daily area and builds
 * kDays cells, six to a row, marking those already received with the done text and the rest with
 * the day text. The count comes from the character's month consume times; both buttons only close
 * the screen.
 */
#include "ChargeMonthComponent.h"

#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "UIManager.h"
#include "UI_charge_month.h"
#include "UI_charge_monthcell.h"

USING_NS_CC;

namespace {
enum { kDays = 30, kPerRow = 6, kLeft = 12, kGapX = 6, kGapY = 4 };
}

ChargeMonthComponent::~ChargeMonthComponent()
{
    UI_charge_month::disposeUIAssets();
}

void ChargeMonthComponent::onCreationComplete()
{
    m_layout = UI_charge_month::create();
    if (m_layout != nullptr)
        addChild(m_layout);
}

void ChargeMonthComponent::update()
{
    zuz1000::INS_ControlButton* daily = m_layout != nullptr ? m_layout->getMc_daily() : nullptr;
    if (daily == nullptr) {
        CCLog("[ChargeMonthComponent::update]no calendar area");
        return;
    }
    // Removing the old cells first keeps repeated updates from stacking the calendar.
    daily->removeAllChildren();
    // A signed count: from 2^31 on it reads below 0 and marks no day.
    const int32_t received = int32_t(MainCharacter::instance()->getMonthConsume().gettimes());
    const float height = daily->getContentSize().height;
    float x = 0, v = 0;
    for (int i = 0; i < kDays; ++i) {
        UI_charge_monthcell* cell = UI_charge_monthcell::create();
        if (cell == nullptr)
            continue;
        daily->addChild(cell);
        const CCSize size = cell->getContentSize();
        // Every sixth cell starts a row one cell height plus gap lower, so 30 days make 5 rows; v
        // is measured down from the top of the area.
        if (i % kPerRow == 0) {
            v += size.height + kGapY;
            x = kLeft;
        } else {
            x += size.width + kGapX;
        }
        cell->setPosition(CCPoint(x, height - v));
        UI_charge_monthcell_mc_monthly_cell* day = cell->getMc_monthly_cell();
        if (day == nullptr)
            continue;
        // With a count of 7, days 0 to 6 show the done text and the rest their day.
        const bool done = i < received;
        if (day->getTxt_done() != nullptr)
            day->getTxt_done()->setVisible(done);
        if (day->getTxt_day() != nullptr)
            day->getTxt_day()->setVisible(!done);
    }
}

void ChargeMonthComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "btn_close" || name == "btn_accept")
        UIManager::sharedDirector()->hide("ui_charge_month");
}
