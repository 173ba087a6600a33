/*
 * Draws the tower entry view and handles its buttons. setUIData reads FubenManager's new tower
 * data and the character, then writes the resets left, the rune feather count and today's rank. It
 * then gates the three difficulty cards: normal is always open, hard opens after a cleared step at
 * level 50, and hell at step 2 and level 70. Once a difficulty is chosen for the day, only that
 * one's button stays. A tapped difficulty is stored in FubenManager before the floor view opens,
 * and this view is removed whenever it hides.
 */
#include "NewTowerComponent.h"

#include "CmdHandler.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_newtower.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Item id whose count is shown as rune feathers.
const uint32_t kRuneFeather = 854;
const char* const kOpenText = "点击挑战";
const char* const kOtherChosenText = "今日已挑战其他难度";

// One difficulty card: its picture (greyed when closed), lock and line.
struct Card {
    INS_UIContainer* card;
    INS_UIContainer* lock;
    INS_Label* info;
};

template <class C>
Card cardOf(C* c)
{
    return Card{c, c ? c->getMc_lock() : nullptr, c ? c->getTxt_info_0() : nullptr};
}

// A closed card cannot be touched, shows its lock, names what opens it and is greyed; an open one
// does the reverse and reads kOpenText.
void setOpen(const Card& c, bool open, const char* closedText)
{
    if (c.card)
        c.card->setTouchable(open);
    setShown(c.lock, !open);
    setText(c.info, open ? kOpenText : closedText);
    setNodeEffect(c.card, open ? kShaderEffectNone : kShaderEffectGray);
}

std::string format(const char* pattern, long long value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

} // namespace

NewTowerComponent::~NewTowerComponent()
{
    UI_newtower::disposeUIAssets();
}

void NewTowerComponent::onCreationComplete()
{
    m_layout = UI_newtower::create();
    if (m_layout)
        addChild(m_layout);
}

void NewTowerComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_newTower");
}

void NewTowerComponent::update()
{
    setUIData();
}

int NewTowerComponent::resetAllowance(int vipLevel)
{
    const Table_vip* row = Table_Manager::sharedDirector()->getTable_vip(vipLevel);
    if (!row) {
        CCLog("[NewTowerComponent::resetAllowance]no vip row for level %d, no resets", vipLevel);
        return 0;
    }
    return row->towerResets;
}

int NewTowerComponent::chosenDifficulty(uint32_t cursection)
{
    if (cursection == 0)
        return 0;
    // Counts type-10 sections in table order up to the match: with type-10 ids 101, 102 and 103,
    // cursection 102 gives 2 and an unmatched 999 gives 3.
    int count = 0;
    for (const Table_questSectionConfig* row : Table_Manager::sharedDirector()->getTable_questSectionConfigList()) {
        if (!row || row->sectionType != 10)
            continue;
        ++count;
        if (uint32_t(row->id) == cursection)
            break;
    }
    return count;
}

void NewTowerComponent::setUIData()
{
    if (!m_layout)
        return;
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    MainCharacter* me = MainCharacter::instance();

    // The VIP allowance less today's resets: an allowance of 3 with resetnum 1 shows 2.
    const int resetsLeft = int(unsigned(resetAllowance(me->getCurrentVipLevel())) - data.resetnum());
    setText(m_layout->getTxt_refresh(), format("剩余%d次重置", resetsLeft));
    setText(m_layout->getTxt_exchange(), format("%d符文之羽", int(me->get_prop_num(kRuneFeather))));
    setText(m_layout->getTxt_rank(), format("今日排名第%d", int(data.dayrank())));

    const Card normal = cardOf(m_layout->getMc_accept());
    const Card hard = cardOf(m_layout->getMc_accept_hard());
    const Card hell = cardOf(m_layout->getMc_accept_hell());
    INS_ControlButton* normalTarget = m_layout->getMc_normal();
    INS_ControlButton* hardTarget = m_layout->getMc_hard();
    INS_ControlButton* hellTarget = m_layout->getMc_hell();
    // Effects are cleared first; after that, only setOpen and the chosen block below grey a card.
    for (const Card* c : {&normal, &hard, &hell})
        setNodeEffect(c->card, kShaderEffectNone);

    // Normal has no gate, so its button and open line show unless a chosen day hides them below.
    setShown(normalTarget, true);
    setShown(normal.lock, false);
    setText(normal.info, kOpenText);

    const uint32_t level = me->getlevel();
    const bool hardOpen = data.curstep() != 0 && level >= 50;
    setShown(hardTarget, hardOpen);
    // The closed line names the first gate that fails: at step 0 it asks to clear normal even if
    // the level is also too low.
    setOpen(hard, hardOpen, data.curstep() == 0 ? "通关普通级别" : "角色等级达到50级");
    const bool hellOpen = data.curstep() >= 2 && level >= 70;
    setShown(hellTarget, hellOpen);
    setOpen(hell, hellOpen, data.curstep() < 2 ? "通关困难级别" : "角色等级达到70级");

    // Only today's difficulty stays open once one was chosen.
    const int chosen = chosenDifficulty(data.cursection());
    // Only positions 1 to 3 apply; a larger one leaves the gates set above as they are.
    if (chosen >= 1 && chosen <= 3) {
        setShown(normalTarget, chosen == 1);
        setShown(hardTarget, chosen == 2);
        setShown(hellTarget, chosen == 3);
        setNodeEffect(normal.card, chosen == 1 ? kShaderEffectNone : kShaderEffectGray);
        setNodeEffect(hard.card, chosen == 2 ? kShaderEffectNone : kShaderEffectGray);
        setNodeEffect(hell.card, chosen == 3 ? kShaderEffectNone : kShaderEffectGray);
        if (chosen != 1)
            setText(normal.info, kOtherChosenText);
        // Hard's line changes when hard was open or when hell was chosen; hell's changes only when
        // hell is open, so a locked hell keeps its gate text.
        if (chosen != 2 && (hardOpen || chosen == 3))
            setText(hard.info, kOtherChosenText);
        if (chosen != 3 && hellOpen)
            setText(hell.info, kOtherChosenText);
    }
    // The lines never show grey.
    for (const Card* c : {&normal, &hard, &hell})
        setNodeEffect(c->info, kShaderEffectNone);
}

void NewTowerComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "mc_close") {
        ui->hide("ui_newTower");
    } else if (name == "mc_normal" || name == "mc_hard" || name == "mc_hell") {
        // The difficulty, 1 to 3 by button, is stored in FubenManager before any view is shown.
        FubenManager::instance()->setNewTowerDifficulty(name == "mc_normal" ? 1 : name == "mc_hard" ? 2 : 3);
        const uint32_t status = FubenManager::instance()->getNewFuWenData().status();
        // Status 1 to 3 opens the floor map, and status 2 also opens the bonus view; any other
        // status only closes this view.
        if (status >= 1 && status <= 3)
            ui->show("ui_newTowerSection", 0, nullptr, true);
        if (status == 2)
            ui->show("ui_towerStatuBonus", 1000, nullptr, true);
        ui->hide("ui_newTower");
    } else if (name == "mc_refresh") {
        Cmd::stReqNewFubenInfo cmd = Cmd::makeCmd<Cmd::stReqNewFubenInfo>();
        // A request with reset set to 1; nothing here redraws, so the counts change only on a
        // later update.
        cmd.reset = 1;
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    } else if (name == "mc_exchange") {
        ui->show("ui_newtowerexchange", 0, nullptr, true);
    } else if (name == "mc_rank") {
        // The ranking view opens at once, without waiting for a reply to this request.
        Cmd::stReqNewFuwenRankInfo cmd = Cmd::makeCmd<Cmd::stReqNewFuwenRankInfo>();
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        ui->show("ui_newtowerrank", 0, nullptr, true);
    }
}
