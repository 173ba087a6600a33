/*
 * Shows the gift card screen and writes a prompt into the search bar's input each time it is
 * shown. A tap on mc_search sends the typed code to the server. An empty code, or one longer than
 * kCodeBytes, is dropped without any message. A code that passes is copied byte for byte into the
 * command made by makeCmd.
 */
#include "GiftCardExchangeComponent.h"

#include <cstring>
#include <string>

#include "ActivityCmd.h"
#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_giftexchange.h"

USING_NS_CC;
using namespace zuz1000;

GiftCardExchangeComponent::~GiftCardExchangeComponent()
{
    UI_giftexchange::disposeUIAssets();
}

void GiftCardExchangeComponent::onCreationComplete()
{
    m_layout = UI_giftexchange::create();
    if (m_layout)
        addChild(m_layout);
}

void GiftCardExchangeComponent::onShow()
{
    INS_UIContainer* bar = m_layout ? m_layout->getMc_searchbar() : nullptr;
    // The prompt becomes the input's own text, not a placeholder, so it is read back by getText
    // until the player replaces it.
    if (INS_TextInput* input = bar ? bar->getChildTextInput("txt_input") : nullptr)
        input->setText("请输入卡号");
}

void GiftCardExchangeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_giftexchange");
        return;
    }
    if (name != "mc_search")
        return;
    INS_UIContainer* bar = m_layout ? m_layout->getMc_searchbar() : nullptr;
    INS_TextInput* input = bar ? bar->getChildTextInput("txt_input") : nullptr;
    if (!input)
        return;
    const std::string code = input->getText();
    // A code of exactly kCodeBytes bytes passes, while one of 33 bytes is dropped; this bound
    // limits the memcpy below.
    if (code.empty() || code.size() > size_t(kCodeBytes))
        return;
    Cmd::stItemCardUseCmd cmd = Cmd::makeCmd<Cmd::stItemCardUseCmd>();
    std::memcpy(cmd.code, code.data(), code.size());
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
