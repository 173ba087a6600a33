/*
 * Builds the social hub layout and keeps the guild entry's caption in step with the player's level
 * on every update. A touch on the close button hides the hub. A touch on the friends entry sends
 * the friend-information request, opens "ui_friend" at once and hides the hub. A touch on the
 * guild entry sends the guild-information request and hides the hub when the level reaches
 * GUILD_LEVEL; below that level it only scrolls the locked message.
 */
#include "SocialWholeComponent.h"

#include <cstdio>

#include "CmdHandler.h"
#include "MainCharacter.h"
#include "RelationCmd.h"
#include "ScrollMessageManager.h"
#include "UIManager.h"
#include "UI_socialwhole.h"
#include "corps.pb.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Builds the message from GUILD_LEVEL, so the shown level always matches the check in update and
// in the touch handler. The 64-byte buffer makes snprintf cut off anything longer.
std::string lockedText()
{
    char text[64];
    std::snprintf(text, sizeof text, "本功能%d级开放", int(SocialWholeComponent::GUILD_LEVEL));
    return text;
}

} // namespace

SocialWholeComponent::~SocialWholeComponent()
{
    // Frees the layout's assets when the component itself is destroyed.
    UI_socialwhole::disposeUIAssets();
}

void SocialWholeComponent::onCreationComplete()
{
    hubLayout = UI_socialwhole::create();
    if (hubLayout)
        addChild(hubLayout);
    else
        CCLog("[SocialWholeComponent::onCreationComplete]the hub layout could not be built");
}

void SocialWholeComponent::update()
{
    // The layout is null when create failed, and then update does nothing.
    UI_socialwhole_mc_gang* gang = hubLayout ? hubLayout->getMc_gang() : nullptr;
    if (!gang || !gang->getTxt_info())
        return;
    // A player at exactly level 30 already counts as open.
    const bool open = MainCharacter::instance()->getlevel() >= GUILD_LEVEL;
    gang->getTxt_info()->setString(open ? "点击进入" : lockedText());
}

void SocialWholeComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const uint32_t level = MainCharacter::instance()->getlevel();
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    CmdHandler* net = CmdHandler::instance();
    if (name == "mc_close") {
        ui->hide("ui_scoialwhole");
    } else if (name == "mc_friend") {
        Cmd::stReqFriendInfo cmd = Cmd::makeCmd<Cmd::stReqFriendInfo>();
        net->sendcmd(&cmd, sizeof cmd);
        // The friends screen shows at once with the lists it has: nothing waits for the reply.
        net->takeCmdCounter();
        ui->show("ui_friend", 0, nullptr, true);
        ui->hide("ui_scoialwhole");
    } else if (name == "mc_gang") {
        if (level >= GUILD_LEVEL) {
            // After the request, nothing further is shown here; the hub is only hidden.
            net->send_protomsg(corps::ReqCorpsInfo());
            ui->hide("ui_scoialwhole");
        } else {
            ScrollMessageManager::sharedDirector()->show(lockedText());
        }
    }
}
