/*
 * Lets a new account name its character and sends the create command. After creation the name
 * input gets a random name, and the random button replaces it. OK flags the session as creating a
 * role, then submitCreate builds and sends the command.
 */
#include "CreateUserComponent.h"

#include <cstring>

#include "CmdHandler.h"
#include "GlobleSession.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "SystemUtil.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_3to1.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_3to1";
}

CreateUserComponent::~CreateUserComponent()
{
    UI_3to1::disposeUIAssets();
}

void CreateUserComponent::onCreationComplete()
{
    m_layout = UI_3to1::create();
    addChild(m_layout);
    m_whole = m_layout->getMc_whole();
    if (m_whole != nullptr) {
        m_name = m_whole->getTxt_playername();
        // The random button and the name input move to z-order 1 within mc_whole, so they draw
        // over siblings of lower order.
        if (CCNode* random = m_whole->getBtn_randomname())
            m_whole->reorderChild(random, 1);
        if (m_name != nullptr)
            m_whole->reorderChild(m_name, 1);
    }
    clickChangeName();
}

void CreateUserComponent::clickChangeName()
{
    if (m_name != nullptr)
        m_name->setText(UIDataManager::instance()->getRandomUserName().c_str());
}

void CreateUserComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite == nullptr)
        return;
    const std::string name = sprite->getUIName();
    if (name == "mc_ok") {
        GlobleSession::instance()->isCreatingRole = 1;
        submitCreate();
    } else if (name == "btn_randomname") {
        clickChangeName();
    }
}

Cmd::stCreateNewRoleUserCmd CreateUserComponent::createCommand(const std::string& name)
{
    Cmd::stCreateNewRoleUserCmd cmd = Cmd::makeCmd<Cmd::stCreateNewRoleUserCmd>();
    // A character cut in half would reach the server as a broken name.
    std::memcpy(cmd.name, name.data(), Dod::SystemUtil::utf8Prefix(name, sizeof(cmd.name)));
    return cmd;
}

void CreateUserComponent::submitCreate()
{
    // The starting hero is recorded on the character before the command goes out; with no input
    // field an empty name is sent.
    MainCharacter::instance()->selectHeroId = kStartingHero;
    const std::string name = m_name != nullptr ? std::string(m_name->getText()) : std::string();
    Cmd::stCreateNewRoleUserCmd cmd = createCommand(name);
    CmdHandler::instance()->sendcmd(&cmd, sizeof(cmd));
}

void CreateUserComponent::onHide()
{
    UIManager::sharedDirector()->remove(kName);
}
