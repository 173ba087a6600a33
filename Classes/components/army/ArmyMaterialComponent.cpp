/*
 * Guild version of the equipment screen. `onShow` takes the equipment id from the screen
 * parameter, or else from the campaign manager's current equipment, and closes the screen when
 * both give 0. Hiding removes the screen, and destroying it disposes the equipment layout's
 * assets. A get-path jump sets the campaign manager's guild material flag and hides both guild
 * screens and this one.
 */
#include "ArmyMaterialComponent.h"

#include "ConnectionHooks.h"
#include "FubenManager.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_equip_new.h"

USING_NS_CC;

const char* const ArmyMaterialComponent::kName = "ui_equip_new_gang";

ArmyMaterialComponent::~ArmyMaterialComponent()
{
    UI_equip_new::disposeUIAssets();
}

void ArmyMaterialComponent::onShow()
{
    // `equipBaseId` is overwritten only when a parameter is given, so without one the id from the
    // previous showing stays and, being non-zero, returns early.
    if (UIComponentPara* para = getComponentParam())
        equipBaseId = para->getIntParam();
    panelState = 1;
    if (equipBaseId != 0)
        return;
    // Shown again without a parameter after a stage left for from here: the sought equipment.
    equipBaseId = int(FubenManager::instance()->getCurEquipID());
    if (equipBaseId == 0) {
        CCLog("[ArmyMaterialComponent::onShow]no equipment to show; the screen closes");
        UIManager::sharedDirector()->hide(kName);
    }
}

void ArmyMaterialComponent::onHide()
{
    UIManager::sharedDirector()->remove(kName);
}

equiprules::OkChoice ArmyMaterialComponent::okChoice(uint32_t held, bool hasFormula) const
{
    // Held: the button only closes the screen.
    return equiprules::chooseOkAction(held > 0, held, hasFormula);
}

std::string ArmyMaterialComponent::countText(uint32_t held, bool& red) const
{
    // Red only when nothing is held; any count of one or more prints normally.
    red = held == 0;
    return "剩余" + std::to_string(held) + "件";
}

void ArmyMaterialComponent::leaveForGetPath()
{
    // The flag is set before the three hides.
    FubenManager::instance()->guildMaterialFlag = 1;
    UIManager* ui = UIManager::sharedDirector();
    ui->hide("ui_gang_information");
    ui->hide("ui_gang_home");
    ui->hide(kName);
}

void ArmyMaterialComponent::remindShortMaterial()
{
    ConnectionHooks::reminder(137);
}
