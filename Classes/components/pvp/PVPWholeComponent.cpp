/*
 * Builds the PvP hub, marks the entries the player's level has opened, and routes taps on them.
 * Plunder and the arena are shown while the hub hides. The camp war entry only sends a request and
 * leaves the hub open. Each entry compares the main character's level with the header's thresholds
 * when it is tapped, so a locked entry gives a reminder and the hub stays open.
 */
#include "PVPWholeComponent.h"

#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "PvpCmd.h"
#include "ConnectionHooks.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_pvpwhole.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kOpenText = "点击进入";

// A null label is skipped, so a layout missing one entry's text does not stop the others from
// being written.
void openLabel(INS_Label* label)
{
    if (label)
        label->setString(kOpenText);
}

} // namespace

PVPWholeComponent::~PVPWholeComponent()
{
    // Releases the hub layout's shared assets when the component is destroyed.
    UI_pvpwhole::disposeUIAssets();
}

void PVPWholeComponent::onCreationComplete()
{
    hubLayout = UI_pvpwhole::create();
    if (hubLayout)
        addChild(hubLayout);
    else
        CCLog("[PVPWholeComponent::onCreationComplete]the hub layout could not be built");
}

// Locked entries keep the layout's own text: the hub never writes them back.
void PVPWholeComponent::update()
{
    if (!hubLayout)
        return;
    // At level 20, for example, only the plunder text is written. The arena and war entries keep
    // their layout text.
    const int level = int(MainCharacter::instance()->getlevel());
    if (level >= PLUNDER_LEVEL && hubLayout->getMc_lveduo())
        openLabel(hubLayout->getMc_lveduo()->getTxt_info());
    if (level >= ARENA_LEVEL && hubLayout->getMc_jjc())
        openLabel(hubLayout->getMc_jjc()->getTxt_info());
    if (level >= WAR_LEVEL && hubLayout->getMc_alliance())
        openLabel(hubLayout->getMc_alliance()->getTxt_info());
}

void PVPWholeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const int level = int(MainCharacter::instance()->getlevel());
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_close") {
        ui->hide("ui_pvpWhole");
    } else if (name == "mc_lveduo") {
        if (level < PLUNDER_LEVEL)
            return ConnectionHooks::reminder(104);
        ui->show("ui_pvp", 0, nullptr, true);
        ui->hide("ui_pvpWhole");
    } else if (name == "mc_alliance") {
        if (level < WAR_LEVEL)
            return ConnectionHooks::reminder(105);
        // The hub stays open here, and the screen change waits for the reply.
        Cmd::stReqWarCampInfo cmd = Cmd::makeCmd<Cmd::stReqWarCampInfo>();
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    } else if (name == "mc_jjc") {
        if (level < ARENA_LEVEL)
            return ConnectionHooks::reminder(106);
        openArena();
    }
}

// The arena screen asks for nothing itself: on its first opening the hub asks for the
// opponents; afterwards it repeats the request the screen was last shown with (its tab).
void PVPWholeComponent::openArena()
{
    UIManager* ui = UIManager::sharedDirector();
    UICompoment* arena = ui->getUICompomentPtrByName("ui_athletics");
    bool send = false;
    uint16_t kind = Cmd::ARENA_OPPONENTS;
    // There are three cases. With no arena component yet, ARENA_OPPONENTS is sent. A component
    // whose parameter holds a kind resends that kind. A component without a parameter sends
    // nothing and is only shown.
    if (!arena) {
        send = true;
    } else if (UIComponentPara* para = arena->getComponentParam()) {
        send = true;
        kind = uint16_t(para->getIntParam());
    }
    if (send) {
        Cmd::stClickTotalCompete cmd = Cmd::makeCmd<Cmd::stClickTotalCompete>();
        cmd.kind = kind;
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    }
    ui->show("ui_athletics", 0, nullptr, true);
    ui->hide("ui_pvpWhole");
}
