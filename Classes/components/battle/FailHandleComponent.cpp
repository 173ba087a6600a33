/*
 * Runs the popup shown after a lost stage. onShow plays a sound and takes the mode from the
 * parameter. update shows the box part or the hero part for modes 1 and 2, and leaves the layout
 * as it is for any other mode. Taps close the popup, send the box request or open the hero screen.
 */
#include "FailHandleComponent.h"

#include "BGMManager.h"
#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "PvpCmd.h"
#include "UIManager.h"
#include "UI_failhandler.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_failhandle";
const int kSoundHelp = 22;
}

void FailHandleComponent::onCreationComplete()
{
    layout = UI_failhandler::create();
    if (layout != nullptr)
        addChild(layout);
}

void FailHandleComponent::onShow()
{
    BGMManager::playSoundOnce(kSoundHelp);
    if (UIComponentPara* para = getComponentParam())
        failMode = para->getIntParam();
}

void FailHandleComponent::update()
{
    if (layout == nullptr)
        return;
    if (failMode != kModeBox && failMode != kModeHero)
        return;
    if (layout->getMc_box() != nullptr)
        layout->getMc_box()->setVisible(failMode == kModeBox);
    if (layout->getMc_hero() != nullptr)
        layout->getMc_hero()->setVisible(failMode == kModeHero);
}

void FailHandleComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kName);
    } else if (name == "mc_touch" && failMode == kModeBox) {
        // In box mode a tap sends the fail request and switches to hero mode, so the next tap
        // opens the hero screen without another request.
        Cmd::stReqBattleFailCmd take = Cmd::makeCmd<Cmd::stReqBattleFailCmd>();
        take.step = 2;
        take.stageId = 0;
        CmdHandler::instance()->sendcmd(&take, sizeof take);
        // The box stays until the server's next answer shows the popup again.
        failMode = kModeHero;
    } else if (name == "mc_touch" && failMode == kModeHero) {
        ui->hide(kName);
        // The hero screen gets a new parameter holding int 1.
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(1);
        ui->show("ui_hero", 0, para, true);
    }
}
