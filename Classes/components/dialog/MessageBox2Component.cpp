/*
 * Yes/no box driven by the int parameter: onShow reads the kind, update sets kind 1's text, cancel
 * hides the box and OK goes through clickOkButton.
 */
#include "MessageBox2Component.h"

#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_messagebox2.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_messagebox2";
}

MessageBox2Component::~MessageBox2Component()
{
    UI_messagebox2::disposeUIAssets();
}

void MessageBox2Component::onCreationComplete()
{
    m_layout = UI_messagebox2::create();
    addChild(m_layout);
}

void MessageBox2Component::onShow()
{
    if (UIComponentPara* para = getComponentParam())
        m_kind = para->getIntParam();
}

void MessageBox2Component::update()
{
    // Other kinds leave the text the layout already holds.
    if (m_kind == 1 && m_layout != nullptr)
        m_layout->getTxt_info()->setString("探索开启,是否前往?");
}

void MessageBox2Component::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "mc_cancel")
        UIManager::sharedDirector()->hide(kName);
    else if (name == "mc_ok")
        clickOkButton();
}

void MessageBox2Component::clickOkButton()
{
    if (m_kind == 1) {
        if (UIComponentPara* para = getComponentParam()) {
            FubenManager* campaign = FubenManager::instance();
            // The low 32 bits of the 64-bit parameter name the chapter; an unknown one leaves the
            // current section unchanged, but the stage list still opens.
            if (SectionInfo* section = campaign->getSectionInfo((int)(uint32_t)para->getUInt64Param()))
                campaign->_curSectionInfo = section;
        }
        UIManager::sharedDirector()->show("ui_fuben_normal", 0, nullptr, true);
    }
    // Every kind closes the box on OK, after the stage list is shown.
    UIManager::sharedDirector()->hide(kName);
}
