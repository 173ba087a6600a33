/*
 * Shows the player's diamonds against a goal of 300 in a popup. Once the goal is reached, its
 * button becomes the way to the random draw shop. update and the touch both read the diamonds
 * afresh, so the bar, the text and the button follow the balance at each call.
 */
#include "StarInfoComponent.h"

#include <string>

#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "PlayerBaseInfo.h"
#include "UIManager.h"
#include "UI_starinfo.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

uint32_t diamonds()
{
    return MainCharacter::instance()->getBaseInfo()->getGold();
}

} // namespace

StarInfoComponent::~StarInfoComponent()
{
    UI_starinfo::disposeUIAssets();
}

void StarInfoComponent::onCreationComplete()
{
    m_layout = UI_starinfo::create();
    if (m_layout)
        addChild(m_layout);
}

void StarInfoComponent::update()
{
    UI_starinfo_mc_starinfo* panel = m_layout ? m_layout->getMc_starinfo() : nullptr;
    if (!panel)
        return;
    const uint32_t d = diamonds();
    UI_starinfo_mc_loadingbar* bar = panel->getMc_loadingbar();
    if (bar && bar->getTxt_crystalnum())
        bar->getTxt_crystalnum()->setString(std::to_string(d) + " / " + std::to_string(int(kGoal)));
    // The bar is clamped full at the goal. For example, 120 diamonds fill 0.4 of it and leave 180
    // to go.
    const float fill = d >= uint32_t(kGoal) ? 1.0f : float(d) / float(kGoal);
    if (bar && bar->getMc_bar() && bar->getMc_bar()->getMc_bar_defaultName_0())
        bar->getMc_bar()->getMc_bar_defaultName_0()->setScaleX(fill);
    if (d < uint32_t(kGoal)) {
        if (panel->getTxt_left())
            panel->getTxt_left()->setString(std::to_string(uint32_t(kGoal) - d));
        return;
    }
    // At the goal the remaining count reads 0 and the button text changes. Below the goal the
    // button keeps its layout text.
    if (panel->getTxt_left())
        panel->getTxt_left()->setString("0");
    if (panel->getMc_accept() && panel->getMc_accept()->getTxt_button())
        panel->getMc_accept()->getTxt_button()->setString("去抽卡");
}

void StarInfoComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || element->getUIName() != "mc_accept")
        return;
    UIManager* ui = UIManager::sharedDirector();
    // Both popups close on any press; the shop opens only at the goal.
    ui->hide("ui_starinfo");
    ui->hide("ui_stargift");
    if (diamonds() >= uint32_t(kGoal)) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(0);
        ui->show("ui_shop_random", 0, para, true);
    }
}
