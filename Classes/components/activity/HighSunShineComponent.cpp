/*
 * Shows the high-tier notice inside the queue of screens after a battle. onShow plays an effect at
 * the gravity point, and onHide removes it and asks FubenEndUIManager for the next screen. A tap
 * on mc_touch hides this screen, shows "ui_sunshine" with int parameter 2, and sends the open
 * request with kind 2.
 */
#include "HighSunShineComponent.h"

#include "EventKit.h"
#include "CmdHandler.h"
#include "DialogCmd.h"
#include "EffectNodes.h"
#include "FubenEndUIManager.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_sunshine_begin.h"

USING_NS_CC;
using namespace zuz1000;

HighSunShineComponent::~HighSunShineComponent()
{
    UI_sunshine_begin::disposeUIAssets();
}

void HighSunShineComponent::onCreationComplete()
{
    m_layout = UI_sunshine_begin::create();
    if (m_layout)
        addChild(m_layout);
}

void HighSunShineComponent::onShow()
{
    playAnimation();
}

void HighSunShineComponent::playAnimation()
{
    // The m_effect check keeps a repeated show from stacking a second effect; onHide clears it.
    if (m_effect || !m_layout)
        return;
    // The notice keeps its picture after the timeline's end.
    m_effect = eventkit::addKeptEffect(m_layout, m_layout->getMc_gravityPoint(), "ccb/tansuokaishi-2.ccbi",
                                       "HighSunShineComponent::playAnimation");
}

void HighSunShineComponent::update()
{
    UI_sunshine_begin_mc_info* info = m_layout ? m_layout->getMc_info() : nullptr;
    if (info && info->getTxt_detail())
        info->getTxt_detail()->setString("点击前往");
}

void HighSunShineComponent::onHide()
{
    if (m_effect) {
        m_effect->removeFromParent();
        m_effect = nullptr;
    }
    // The queue moves on at every hide, including the one the tap causes.
    FubenEndUIManager::instance()->showNextComponent();
}

void HighSunShineComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || element->getUIName() != "mc_touch")
        return;
    UIManager* ui = UIManager::sharedDirector();
    // The notice is hidden before the shop is shown, so its onHide runs first.
    ui->hide("ui_sunshine_begin");
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(2);
    ui->show("ui_sunshine", 359, para, true);
    Cmd::stReqOpenSunShine cmd = Cmd::makeCmd<Cmd::stReqOpenSunShine>();
    cmd.kind = 2;
    cmd.open = 1;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
