/*
 * Fills the bonus popup's three offers from the fuben manager's new fuwen data and buys one on
 * tap. Each offer code splits into a bonus kind (the code divided by 10) and a tier (its last
 * digit). The kind picks a tower table row, which gives the icon, the name and, by tier, the value
 * and the star price. setUIData stores each offer's price in its container's uint32 data and its
 * index in its int data. A touch on an "mc_state" element then reads the index back, and
 * onClickHandel checks that price against the player's stars before sending the choice.
 */
#include "TowerStateBonusComponent.h"

#include "CmdHandler.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_towerstatebonus.h"

USING_NS_CC;
using namespace zuz1000;

TowerStateBonusComponent::~TowerStateBonusComponent()
{
    UI_towerstatebonus::disposeUIAssets();
}

void TowerStateBonusComponent::onCreationComplete()
{
    m_layout = UI_towerstatebonus::create();
    if (m_layout)
        addChild(m_layout);
}

void TowerStateBonusComponent::update()
{
    setUIData();
}

// Worked example: kind 2 with value 15 gives "15%", kind 4 with value 15 gives "15", and kind 0 or
// 6 gives an empty string.
std::string TowerStateBonusComponent::valueText(int kind, int value)
{
    if (kind >= 1 && kind <= 3)
        return std::to_string(value) + "%";
    if (kind == 4 || kind == 5)
        return std::to_string(value);
    return std::string();
}

INS_UIContainer* TowerStateBonusComponent::offer(int index) const
{
    UI_towerstatebonus_mc_chara* chara = m_layout ? m_layout->getMc_chara() : nullptr;
    // Finds "mc_state0", "mc_state1" or "mc_state2" under the chara panel; null while the layout
    // or that panel is missing.
    return chara ? chara->getChildContainerByName("mc_state" + std::to_string(index)) : nullptr;
}

void TowerStateBonusComponent::setUIData()
{
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const msg::tower_select_add select = data.select();
    const uint32_t offers[3] = {select.randfir(), select.randsec(), select.randthi()};
    UI_towerstatebonus_mc_chara* chara = m_layout ? m_layout->getMc_chara() : nullptr;
    for (int index = 0; index < 3; ++index) {
        // Worked example: offer 123 splits into kind 12 and tier 123 - 120 = 3.
        const uint32_t kind = offers[index] / 10;
        const uint32_t tier = offers[index] - kind * 10;
        // The bound keeps the int cast non-negative; a larger kind counts as a missing row.
        const Table_towerNewChara* row =
            kind <= 0x7FFFFFFFu ? Table_Manager::sharedDirector()->getTable_towerNewChara(int(kind)) : nullptr;
        if (!row) {
            CCLog("[TowerStateBonusComponent::setUIData]offer %u: no bonus of kind %u", offers[index], kind);
            continue;
        }
        // All three offers are read as the mc_state0 type; a container of another type is left
        // undrawn.
        UI_towerstatebonus_mc_state0* element = dynamic_cast<UI_towerstatebonus_mc_state0*>(offer(index));
        if (!element)
            continue;
        if (INS_UILoader* icon = element->getLoader_img()) {
            icon->unLoad();
            icon->loadRGBAJPG("itemicon/" + row->iconName);
        }
        const int price = Table_towerNewChara::getOptionCost(int(tier));
        if (element->getTxt_state0())
            element->getTxt_state0()->setString("需要" + std::to_string(price) + "星");
        // Kept on the element so onClickHandel can compare it with the player's stars without a
        // table lookup.
        element->setUIUInt32Data(unsigned(price));
        if (element->getTxt_statename())
            element->getTxt_statename()->setString(row->attributeName.c_str());
        if (element->getTxt_statenum())
            element->getTxt_statenum()->setString(valueText(int(kind), row->getOptionValue(int(tier))));
        if (chara && chara->getTxt_starleft())
            chara->getTxt_starleft()->setString(("当前拥有" + std::to_string(data.totalstone()) + "星").c_str());
    }
    // Runs apart from the first loop so that offers skipped there for a missing row still get
    // their index for the touch handler.
    for (int index = 0; index < 3; ++index) {
        if (INS_UIContainer* element = offer(index))
            element->setUIIntData(index);
    }
}

void TowerStateBonusComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // Only the first eight characters are compared, so "mc_state0" to "mc_state2" all match.
    if (element && element->getUIName().compare(0, 8, "mc_state") == 0)
        onClickHandel(element->getUIIntData());
}

void TowerStateBonusComponent::onClickHandel(int index)
{
    INS_UIContainer* element = offer(index);
    if (!element)
        return;
    // Compares the stars now held with the price that setUIData stored on this offer.
    if (FubenManager::instance()->getNewFuWenData().totalstone() >= element->getUIUInt32Data()) {
        Cmd::stReqSelectAttrAdd cmd = Cmd::makeCmd<Cmd::stReqSelectAttrAdd>();
        // The server's choice is 1-based: offer 0 is sent as 1.
        cmd.choice = uint16_t(index + 1);
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        UIManager::sharedDirector()->hide("ui_towerStatuBonus");
    } else {
        ScrollMessageManager::sharedDirector()->showReminder(131);
    }
}
