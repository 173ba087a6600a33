/*
 * Builds the guild creation screen and sends the creation request once the typed name and the
 * player's coins pass their checks. Each update writes the prompt back into the input, and a tap
 * on the input clears it for typing. A hide removes the screen from the UI manager, and
 * destruction releases the layout's assets. The request is sent and the screen hidden without
 * waiting for the reply.
 */
#include "CreateArmyComponent.h"

#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ToolsFun.h"
#include "ConnectionHooks.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_gang_create.h"
#include "corps.pb.h"

USING_NS_CC;
using namespace zuz1000;

const char* const CreateArmyComponent::kPrompt = "点击输入军团名";

CreateArmyComponent::~CreateArmyComponent()
{
    UI_gang_create::disposeUIAssets();
}

void CreateArmyComponent::onCreationComplete()
{
    m_layout = UI_gang_create::create();
    if (!m_layout) {
        CCLog("[CreateArmyComponent::onCreationComplete]the creation layout could not be built");
        return;
    }
    addChild(m_layout);
}

void CreateArmyComponent::update()
{
    // Any refresh replaces what was typed with the prompt, so the name only survives until the
    // next update.
    if (m_layout && m_layout->getTxt_input())
        m_layout->getTxt_input()->setText(kPrompt);
}

size_t CreateArmyComponent::gbkLength(const std::string& utf8)
{
    return gbkByteLength(utf8);
}

void CreateArmyComponent::onClickCreate()
{
    INS_TextInput* input = m_layout ? m_layout->getTxt_input() : nullptr;
    // A missing layout, input or text gives an empty name, which is then reported by the
    // empty-name reminder.
    const std::string name = input && input->getText() ? input->getText() : "";
    const size_t length = gbkLength(name);
    // The length is counted in GBK bytes, not characters. A Chinese character takes two bytes, so
    // six of them (12 bytes) pass and seven (14) are refused. A name that cannot be converted
    // counts as 0 and gets the empty-name reminder.
    if (length > size_t(MAX_NAME_BYTES)) {
        ConnectionHooks::reminder(REMINDER_TOO_LONG);
        return;
    }
    if (length == 0) {
        ConnectionHooks::reminder(REMINDER_EMPTY);
        return;
    }
    // The coin check comes last, so a bad name is reported before a lack of coins.
    if (MainCharacter::instance()->getPlayerBaseInfo()->getMoney() < kCreationCoins) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    corps::ReqCreateCorps req;
    req.set_name(name);
    CmdHandler::instance()->send_protomsg(req);
    UIManager::sharedDirector()->hide("ui_gang_create");
}

void CreateArmyComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_gang_create");
    } else if (name == "btn_create") {
        onClickCreate();
    } else if (name == "txt_input") {
        if (m_layout && m_layout->getTxt_input())
            m_layout->getTxt_input()->setText("");
    }
}

void CreateArmyComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_gang_create");
}
