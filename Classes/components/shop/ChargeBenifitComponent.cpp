/*
 * Shows the benefits of the VIP level the player would reach next, or of the current level once at
 * the top. It also routes the buttons to the charge and VIP screens. Each update first hides the
 * four reward icons and the ten text panels. It then loads the title, the benefit picture, the
 * reward icons and one text panel for the chosen level.
 */
#include "ChargeBenifitComponent.h"

#include <string>

#include "ChargeComponent.h"
#include "ChargeRules.h"
#include "INS_UIWidgets.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_chargebenifit.h"

USING_NS_CC;
using namespace zuz1000;

namespace {
const char* const kName = "ui_chargebenifht";
enum { kPanels = 10 };
} // namespace

ChargeBenifitComponent::~ChargeBenifitComponent()
{
    // Releases the layout's shared assets when the component is destroyed.
    UI_chargebenifit::disposeUIAssets();
}

void ChargeBenifitComponent::onCreationComplete()
{
    m_layout = UI_chargebenifit::create();
    if (m_layout != nullptr)
        addChild(m_layout);
}

void ChargeBenifitComponent::update()
{
    updateVIPTip();
}

void ChargeBenifitComponent::setUIContainerVisable(CCArray* nodes, bool visible)
{
    // Delegates to the charge screen's static helper, so both screens hide and show icon sets the
    // same way.
    ChargeComponent::setUIContainerVisable(nodes, visible);
}

void ChargeBenifitComponent::setRewardData(unsigned int level, CCArray* icons)
{
    chargerules::fillRewardIcons(level, icons, IMG_SIZE_MIDDLE, "ChargeBenifitComponent::setRewardData");
}

void ChargeBenifitComponent::updateVIPTip()
{
    if (m_layout == nullptr)
        return;
    CCArray* icons = CCArray::create();
    for (CCNode* icon : {static_cast<CCNode*>(m_layout->getMc_item0()), static_cast<CCNode*>(m_layout->getMc_item1()),
                         static_cast<CCNode*>(m_layout->getMc_item2()), static_cast<CCNode*>(m_layout->getMc_item3())}) {
        if (icon != nullptr)
            icons->addObject(icon);
    }
    setUIContainerVisable(icons, false);
    INS_UIContainer* panels = m_layout->getMc_txt_vip();
    // Hiding panels 1 to 10 first keeps a panel shown on an earlier update from staying beside the
    // new one.
    for (int k = 1; k <= kPanels && panels != nullptr; ++k) {
        if (INS_UIContainer* panel = panels->getChildContainerByName("mc_txt_vip" + std::to_string(k)))
            panel->setVisible(false);
    }
    const chargerules::VipProgress p = chargerules::vipProgress();
    // If vipProgress reports next as 4, the images "itemicon/img_txt_title4" and
    // "itemicon/img_chargebenifit_vip4" load and panel "mc_txt_vip4" is shown.
    int shown = p.next;
    // At the top the current level is shown and the text keeps what it held before.
    if (p.top)
        shown = p.level;
    else if (m_layout->getTxt_vip() != nullptr)
        m_layout->getTxt_vip()->setString(chargerules::missingText(p).c_str());
    if (m_layout->getLoader_title() != nullptr)
        m_layout->getLoader_title()->loadRGBAJPG("itemicon/img_txt_title" + std::to_string(shown));
    if (m_layout->getLoader_benifit() != nullptr)
        m_layout->getLoader_benifit()->loadRGBAJPG("itemicon/img_chargebenifit_vip" + std::to_string(shown));
    setRewardData(unsigned(shown), icons);
    if (panels != nullptr) {
        if (INS_UIContainer* panel = panels->getChildContainerByName("mc_txt_vip" + std::to_string(shown)))
            panel->setVisible(true);
    }
}

void ChargeBenifitComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide(kName);
    } else if (name == "btn_ok") {
        ui->show("ui_charge", 0, nullptr, true);
        ui->hide(kName);
    } else if (name == "btn_vip") {
        ui->show("ui_vip", 0, nullptr, true);
        ui->hide(kName);
    } else if (name == "mc_item0" || name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        // Only containers open a tip, so other sprites with these names are ignored. The tip is
        // built from the sprite's int data and uint32 data.
        if (dynamic_cast<INS_UIContainer*>(sprite) != nullptr)
            UIDataManager::instance()->showIconTips(sprite->getUIIntData(), int(sprite->getUIUInt32Data()));
    }
}
