/*
 * Member management screen. A parameter gives the chosen row's index and the guild id, and the
 * manager gives the player's own row. `setUIData` shows only the operation buttons that the two
 * rows' positions allow. Tapping one stores the operation and both charids and opens a
 * confirmation box. Its OK (`onOpHandel`) finds the target again by charid, sends one
 * `ReqOpMember` and hides the screen, which `onHide` then removes.
 */
#include "ArmyWorkComponet.h"

#include <cstdio>

#include "ArmyManager.h"
#include "CmdHandler.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_gang_work.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Read afresh on each call, so indexes are always checked against the list the manager holds at
// that moment.
const corps::RetOpMemberList* members()
{
    return ArmyManager::instance()->getOpMemberList();
}

bool inList(int index)
{
    // The default index -1 fails this check, as does any index at or past the list's end.
    return index >= 0 && index < members()->user_list_size();
}

} // namespace

ArmyWorkComponet::~ArmyWorkComponet()
{
    UI_gang_work::disposeUIAssets();
}

void ArmyWorkComponet::onCreationComplete()
{
    m_layout = UI_gang_work::create();
    if (!m_layout) {
        CCLog("[ArmyWorkComponet::onCreationComplete]the member management layout could not be built");
        return;
    }
    addChild(m_layout);
}

void ArmyWorkComponet::onShow()
{
    initData();
}

void ArmyWorkComponet::initData()
{
    if (UIComponentPara* para = getComponentParam()) {
        // Both values change only when a parameter is given; otherwise the previous ones stay.
        m_chosenIndex = para->getIntParam();
        m_guildId = para->getUInt64Param();
    }
    m_selfIndex = ArmyManager::instance()->getSelfIndexOfOpMemberList();
}

void ArmyWorkComponet::update()
{
    setUIData();
}

void ArmyWorkComponet::setUIData()
{
    UI_gang_work_mc_commond* panel = m_layout ? m_layout->getMc_commond() : nullptr;
    if (!panel)
        return;
    // All four are hidden first, so a redraw after a position change leaves no stale button.
    setShown(panel->getMc_exit(), false);
    setShown(panel->getMc_appoint(), false);
    setShown(panel->getMc_remove(), false);
    setShown(panel->getMc_fire(), false);
    if (!inList(m_selfIndex) || !inList(m_chosenIndex))
        return;
    // The player's own row offers only leaving. For other rows: master on a plain member shows
    // appoint and fire, master on a deputy shows remove, deputy on a plain member shows fire, and
    // every other pair shows nothing.
    if (m_chosenIndex == m_selfIndex) {
        setShown(panel->getMc_exit(), true);
        return;
    }
    const uint32_t own = members()->user_list(m_selfIndex).position();
    const uint32_t chosen = members()->user_list(m_chosenIndex).position();
    if (own == corps::POSITION_MASTER) {
        if (chosen == corps::POSITION_NONE) {
            setShown(panel->getMc_appoint(), true);
            setShown(panel->getMc_fire(), true);
        } else if (chosen == corps::POSITION_DEPUTY_MASTER) {
            setShown(panel->getMc_remove(), true);
        }
    } else if (own == corps::POSITION_DEPUTY_MASTER && chosen == corps::POSITION_NONE) {
        setShown(panel->getMc_fire(), true);
    }
}

void ArmyWorkComponet::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_gang_work");
        return;
    }
    struct Op {
        const char* element;
        int op;
        const char* text;
    };
    // Each text is formatted with the chosen member's name as the single argument; the mc_exit
    // text has no %s, so the argument is ignored there.
    static const Op ops[] = {
        {"mc_exit", corps::CORPS_OP_QUIT, "退出军团_房屋等级不变、贡献清零，是否继续?"},
        {"mc_appoint", corps::CORPS_OP_APPOINT, "任命_确定任命%s为副军团长?"},
        {"mc_remove", corps::CORPS_OP_RELIEVE, "解除_是否解除%s的副军团长?"},
        {"mc_fire", corps::CORPS_OP_DISMISS, "开除_是否开除%s?"},
    };
    for (const Op& op : ops) {
        if (name != op.element)
            continue;
        if (!inList(m_selfIndex) || !inList(m_chosenIndex))
            return;
        // The charids are kept with the operation, so OK acts on the members tapped even if the
        // indexes point to other rows by then.
        m_pendingOp = op.op;
        m_selfCharid = members()->user_list(m_selfIndex).charid();
        m_chosenCharid = members()->user_list(m_chosenIndex).charid();
        char text[256];
        // `snprintf` cuts a longer result to fit the 256-byte buffer.
        std::snprintf(text, sizeof text, op.text, members()->user_list(m_chosenIndex).playername().c_str());
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(text);
        para->setMessageBoxOnOkHandler(this, callfunc_selector(ArmyWorkComponet::onOpHandel));
        para->setIntParam(29);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
        return;
    }
}

void ArmyWorkComponet::onOpHandel()
{
    // A member list reply may have come while the box was open: act on the member chosen at
    // the tap, found again by id, or on nobody.
    const uint32_t target = m_pendingOp == corps::CORPS_OP_QUIT ? m_selfCharid : m_chosenCharid;
    bool found = false;
    for (const corps::CorpsUserInfo& user : members()->user_list())
        found = found || user.charid() == target;
    // Nothing is sent when the target is gone or no operation was ever stored; the screen hides in
    // both branches.
    if (!found || m_pendingOp == 0) {
        CCLog("[ArmyWorkComponet::onOpHandel]member %u is no longer in the list: nothing sent", target);
        UIManager::sharedDirector()->hide("ui_gang_work");
        return;
    }
    corps::ReqOpMember req;
    req.set_corpsid(m_guildId);
    req.set_charid(target);
    req.set_op_type(uint32_t(m_pendingOp));
    CmdHandler::instance()->send_protomsg(req);
    UIManager::sharedDirector()->hide("ui_gang_work");
}

void ArmyWorkComponet::onHide()
{
    UIManager::sharedDirector()->remove("ui_gang_work");
}
