// The connection's own replies about spending: draw counters and purchase
// limits, the reward reply and the result screen its kind chooses, the
// sunshine shop, the month bag, the recharge state and the meal.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "FubenEndUIManager.h"
#include "GuideManager.h"
#include "ItemTenthRewardComponent.h"
#include "LunchComponent.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "RecoverComponent.h"
#include "ReplySupport.h"
#include "RewardBoxParam.h"
#include "showCardComponentPara.h"

using namespace replies;

namespace {

// Reminder ids for ConnectionHooks::reminder: one for the month-bag purchase and three for the
// meal answers handled in on_stRetCharge.
enum {
    REMINDER_MONTH_BAG = 29,
    REMINDER_MEAL_TAKEN = 30,
    REMINDER_MEAL_REFUSED_1 = 31,
    REMINDER_MEAL_REFUSED_2 = 32,
};

// True when any of the three card lists is non-empty; a reward of only gold, exp or common items
// counts as having no cards, so the box kinds show nothing for it.
bool hasCards(const msg::reward_data& reward)
{
    return reward.hero_list_size() || reward.equip_list_size() || reward.material_list_size();
}

// The parameter object is created here and handed to the screen manager together with the reward
// it copied.
void showRewardBox(const msg::reward_data& reward, const char* name)
{
    RewardBoxParam* para = new RewardBoxParam();
    para->set_reward_data(reward);
    ui()->show(name, 369, para, true);
}

// "kind:baseid:num" of the reward's first card (heroes, then equipment, then
// materials), or empty.
std::string firstCardText(const msg::reward_data& reward)
{
    // For example, a first hero with baseid 5 and num 2 gives "1:5:2"; the kinds here are 1, 2 and
    // 3, unlike the 1, 3 and 4 that showNewItems uses.
    auto text = [](int kind, uint32_t baseid, uint32_t num) {
        return std::to_string(kind) + ":" + std::to_string(baseid) + ":" + std::to_string(num);
    };
    if (reward.hero_list_size())
        return text(1, reward.hero_list(0).baseid(), reward.hero_list(0).num());
    if (reward.equip_list_size())
        return text(2, reward.equip_list(0).baseid(), reward.equip_list(0).num());
    if (reward.material_list_size())
        return text(3, reward.material_list(0).baseid(), reward.material_list(0).num());
    return std::string();
}

// The cards of one list of the reward (heroes, else equipment, else
// materials) on the new-item screen; with all three empty nothing shows and
// no record is made.
void showNewItems(const msg::reward_data& reward, uint8_t kind)
{
    std::vector<showCardInfo> cards;
    auto add = [&cards](int cardKind, const auto& list) {
        for (const auto& card : list) {
            // Cards with baseid 0 are skipped; if every card of the chosen list has baseid 0, the
            // screen still opens, with no cards.
            if (card.baseid() != 0) {
                showCardInfo info;
                info.kind = cardKind;
                info.id = card.baseid();
                cards.push_back(info);
            }
        }
    };
    if (reward.hero_list_size())
        add(1, reward.hero_list());
    else if (reward.equip_list_size())
        add(3, reward.equip_list());
    else if (reward.material_list_size())
        add(4, reward.material_list());
    else
        return;
    showCardComponentPara* para = new showCardComponentPara();
    // actiontype 3 selects mode 3; every other action type gets mode 2.
    para->mode = reward.actiontype() == 3 ? 3 : 2;
    if (kind == Cmd::REWARD_NEW_ITEM_FLAGGED)
        para->setIntParam(1);
    para->getCards() = std::move(cards);
    ui()->show("ui_newitem", 100, para, false);
}

} // namespace

// Accepted and ignored; the reply carries nothing this client uses.
bool CmdHandler::on_stRetRandomBuyHero(const Cmd::stRetRandomBuyHero*, unsigned int)
{
    return true;
}

bool CmdHandler::on_stReturnCounterData(const Cmd::stReturnCounterData* cmd, unsigned int length)
{
    // All ten words are read into a local array first, so a truncated command fails the check
    // below and leaves drawCounters as they were; drawCounters must hold at least ten entries.
    CmdReader r(cmd, length);
    uint32_t words[10];
    for (uint32_t& word : words)
        word = r.u32();
    if (!r.logFailure("[CmdHandler::on_stReturnCounterData]"))
        return false;
    std::copy(std::begin(words), std::end(words), MainCharacter::instance()->drawCounters);
    if (ui()->isShow("ui_shop_random"))
        post("onUpdateShop");
    return true;
}

bool CmdHandler::on_stRetSunShineItem(const Cmd::stRetSunShineItem* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t endTime = r.u32();
    msg::pack_sunshine_item items;
    // The message follows the end time directly and is read with CmdReader's default count width.
    r.message(items);
    if (!r.logFailure("[CmdHandler::on_stRetSunShineItem]"))
        return false;
    OthersManager::instance()->setSunShineItemInfo(endTime, items);
    ui()->show("ui_sunshine", 359, nullptr, true);
    return true;
}

bool CmdHandler::on_stRetShopBuyLimitInfo(const Cmd::stRetShopBuyLimitInfo* cmd, unsigned int length)
{
    msg::shop_buy_limit limits;
    // Skip 0 and width 4: the message's 32-bit byte count comes right after the header.
    if (!readMessage(cmd, length, 0, 4, limits, "[CmdHandler::on_stRetShopBuyLimitInfo]"))
        return false;
    MainCharacter::instance()->getShopBuyLimit().CopyFrom(limits);
    if (ui()->isShow("ui_shop_random"))
        post("onUpdateShopBuy");
    return true;
}

bool CmdHandler::on_stRetRandomCardByUseProp(const Cmd::stRetRandomCardByUseProp* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t kind = r.u8();
    msg::reward_data reward;
    r.message(reward);
    if (!r.logFailure("[CmdHandler::on_stRetRandomCardByUseProp]"))
        return false;

    // REWARD_BATTLE_BOX shares the box display here, and gets its exp text after the switch.
    switch (kind) {
    case Cmd::REWARD_BOX:
    case Cmd::REWARD_BATTLE_BOX:
        if (hasCards(reward)) {
            showRewardBox(reward, "ui_rewardbox");
            if (ui()->isShow("ui_vip"))
                ui()->updateComponent("ui_vip");
        }
        break;
    case Cmd::REWARD_SHINE: {
        UIComponentPara* para = new UIComponentPara();
        para->setStringparam(firstCardText(reward));
        para->setBoolParam(true);
        ui()->show("ui_newitem_shine", 100, para, true);
        GuideManager::instance()->triggerFubenFinish(0, 0);
        break;
    }
    case Cmd::REWARD_BOX_BIG:
        showRewardBox(reward, "ui_rewardbox_big");
        break;
    case Cmd::REWARD_TEN_DRAW: {
        msg::comm_item_list items;
        // Only the common items are passed on; the card lists and gold of this reward are not
        // shown on this screen.
        for (const msg::comm_item_data& item : reward.comm_list())
            *items.add_itemlist() = item;
        // The screen is shown before it is looked up, so that existing() can find it and receive
        // the items.
        ui()->show("ui_itemTenthReward", 300, nullptr, true);
        if (ItemTenthRewardComponent* ten = ui()->existing<ItemTenthRewardComponent>("ui_itemTenthReward"))
            ten->setData(items);
        break;
    }
    case Cmd::REWARD_BUN_SHOP:
        // Zero gold, or the fox screen not being open, leaves the reward unshown.
        if (reward.gold() != 0) {
            if (RecoverComponent* shop = ui()->existing<RecoverComponent>("ui_active_fox"))
                shop->setReward(int(reward.gold()));
        }
        break;
    case Cmd::REWARD_NEXT_QUEUED:
        FubenEndUIManager::instance()->showComponentInfo();
        break;
    default:
        showNewItems(reward, kind);
        break;
    }
    // Runs after the switch, so a battle box with exp both shows its box (when it has cards) and
    // the exp text, then the next queued result screen.
    if (kind == Cmd::REWARD_BATTLE_BOX && reward.exp() != 0) {
        ConnectionHooks::text("经验 + " + std::to_string(reward.exp()));
        FubenEndUIManager::instance()->showComponentInfo();
    }
    return true;
}

// A function-local static: it is zero before the first charge-info reply and is shared by every
// later call for the rest of the run.
uint64_t& CmdHandler::chargeInfoReplies()
{
    static uint64_t timesOfEnter = 0;
    return timesOfEnter;
}

bool CmdHandler::on_stRetChargeInfoCmd(const Cmd::stRetChargeInfoCmd* cmd, unsigned int length)
{
    msg::vip_get_step step;
    if (!readMessage(cmd, length, 0, 4, step, "[CmdHandler::on_stRetChargeInfoCmd]"))
        return false;
    MainCharacter* me = MainCharacter::instance();
    // The level is read before and after the update; only a rise between the two readings can
    // trigger the congratulation.
    const int before = me->getCurrentVipLevel();
    me->set_charge_info(step);
    const int after = me->getCurrentVipLevel();
    // Counted over the whole run. The first record is the entry's: the level it brings is the
    // player's standing one, not a rise to congratulate (else every start opened the VIP screen).
    uint64_t& timesOfEnter = chargeInfoReplies();
    // For example, before 2 and after 3 on the second reply shows "VIP3" and opens the VIP screen;
    // the same rise on the first reply shows nothing.
    if (after > before && timesOfEnter != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "恭喜您成为VIP%d", after);
        ConnectionHooks::text(text);
        ui()->show("ui_vip", 0, nullptr, true);
    }
    // Incremented after the check, so the first reply is the one treated as the entry record.
    ++timesOfEnter;
    updateIfShown("ui_charge");
    if (ui()->isShow("ui_playerInfo"))
        ui()->updateComponent("ui_playerInfo");
    if (ui()->isShow("ui_shop_random"))
        post("onUpdateShop");
    return true;
}

bool CmdHandler::on_stRetMonthBagInfo(const Cmd::stRetMonthBagInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t status = r.u8();
    msg::month_consume bag;
    r.message(bag);
    if (!r.logFailure("[CmdHandler::on_stRetMonthBagInfo]"))
        return false;
    MainCharacter* me = MainCharacter::instance();
    // Swap moves the parsed bag into the character's copy; the local bag then holds the old
    // contents and is discarded.
    me->getMonthConsume().Swap(&bag);
    // Any status other than MONTH_BAG_NONE marks the bag as owned, but only MONTH_BAG_BOUGHT shows
    // the purchase reminder.
    me->monthBagFlag = status != Cmd::MONTH_BAG_NONE ? 1 : 0;
    if (status == Cmd::MONTH_BAG_BOUGHT)
        ConnectionHooks::reminder(REMINDER_MONTH_BAG);
    updateIfShown("ui_charge");
    return true;
}

bool CmdHandler::on_stRetCharge(const Cmd::stRetCharge* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t result = r.u8();
    if (!r.logFailure("[CmdHandler::on_stRetCharge]"))
        return false;
    // Unknown result values are ignored and the reply still returns true; only MEAL_TAKEN changes
    // state, marking the meal eaten and playing the lunch effect if that screen exists.
    switch (result) {
    case Cmd::MEAL_REFUSED_2:
        ConnectionHooks::reminder(REMINDER_MEAL_REFUSED_2);
        break;
    case Cmd::MEAL_REFUSED_1:
        ConnectionHooks::reminder(REMINDER_MEAL_REFUSED_1);
        break;
    case Cmd::MEAL_TAKEN:
        ConnectionHooks::reminder(REMINDER_MEAL_TAKEN);
        OthersManager::instance()->markEaten();
        if (LunchComponent* lunch = ui()->existing<LunchComponent>("ui_lunch"))
            lunch->addLunchEffect();
        break;
    default:
        break;
    }
    return true;
}
