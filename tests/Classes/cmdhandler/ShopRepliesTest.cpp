// The connection's own replies about spending: draw counters, purchase
// limits, the reward reply's screens, the sunshine shop, the month bag, the
// recharge state and the meal.
#include "ReplyFixture.h"
#include "RewardBoxParam.h"
#include "showCardComponentPara.h"

using namespace handlertest;

namespace {

// Each of the three helpers appends one entry with the given base id and count to its list, so the
// order of calls is the order the reply carries; the cases below rely on that order wherever the
// handler takes the first non-empty list.
void addHero(msg::reward_data& r, uint32_t baseid, uint32_t num = 1)
{
    msg::reward_hero* h = r.add_hero_list();
    h->set_baseid(baseid);
    h->set_num(num);
}
void addEquip(msg::reward_data& r, uint32_t baseid, uint32_t num = 1)
{
    msg::reward_equip* e = r.add_equip_list();
    e->set_baseid(baseid);
    e->set_num(num);
}
void addMaterial(msg::reward_data& r, uint32_t baseid, uint32_t num = 1)
{
    msg::reward_material* m = r.add_material_list();
    m->set_baseid(baseid);
    m->set_num(num);
}

class ShopReplies : public ReplyFixture {
protected:
    // The header's kind alone selects which screen the handler opens, while the reward travels as
    // the serialized message that withMessage appends to the header.
    static Bytes rewardReply(uint8_t kind, const msg::reward_data& reward)
    {
        Cmd::stRetRandomCardByUseProp c = Cmd::makeCmd<Cmd::stRetRandomCardByUseProp>();
        c.kind = kind;
        return withMessage(c, reward);
    }
    // One screen waiting in the post-battle queue, to see it stepped.
    static void queueOne()
    {
        ComponentInfo info;
        info.name = "ui_role_levelup";
        FubenEndUIManager::instance()->addComponentInfo(1, info);
    }
    // True only when the one screen put in by queueOne has left the queue and is also on show; a
    // level-up screen shown while the queue still holds an entry does not count.
    static bool queueStepped() { return FubenEndUIManager::instance()->queued() == 0 && shown("ui_role_levelup"); }
    // Writes each card on the new-item screen's parameter as kind:id:thisid, for example a hero of
    // base id 1005 as 1:1005:0; with no such parameter the list is empty and compares like any
    // other.
    static std::vector<std::string> cardsOnNewItem()
    {
        std::vector<std::string> out;
        if (showCardComponentPara* p = paraOf<showCardComponentPara>("ui_newitem"))
            for (const showCardInfo& c : p->getCards())
                out.push_back(std::to_string(c.kind) + ":" + std::to_string(c.id) + ":" + std::to_string(c.thisid));
        return out;
    }
    // A charge-info reply whose step message sets only the charged amount, the value read back
    // later through getChargeInfo.
    static Bytes chargeInfo(uint64_t charged)
    {
        msg::vip_get_step step;
        step.set_charge_num(charged);
        return withMessage<Cmd::stRetChargeInfoCmd>(step);
    }
};

TEST_F(ShopReplies, CountersAreKeptInOrderAndTheShopToldWhileShown)
{
    playertest::NotificationCounter shop("onUpdateShop");
    Cmd::stReturnCounterData counters = Cmd::makeCmd<Cmd::stReturnCounterData>();
    // Words 0 to 9 get the distinct values 100 to 109, so a word stored in the wrong place shows
    // up as a wrong number rather than a repeat.
    for (uint32_t i = 0; i < 10; ++i)
        counters.words[i] = 100 + i;
    EXPECT_TRUE(receive(counters));
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(me()->drawCounters[i], 100 + i);
    // The free draw times: the 64-bit values at bytes 14 and 26.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&counters);
    uint64_t coin = 0, diamond = 0;
    // Reads the eight bytes from the highest address down, shifting left each time, so the byte at
    // 14 ends up lowest: a little-endian read that does not depend on the host's byte order.
    for (int i = 7; i >= 0; --i) {
        coin = coin << 8 | bytes[14 + i];
        diamond = diamond << 8 | bytes[26 + i];
    }
    EXPECT_EQ(coin, me()->dailyDrawTime());
    EXPECT_EQ(diamond, me()->twoDayDrawTime());
    // Word 3 forms the high half and word 2 the low one, so the eight bytes at 14 are words 2 and
    // 3, and the same layout puts words 5 and 6 at byte 26.
    EXPECT_EQ((uint64_t(103) << 32) | 102, coin);
    // The shop is told only while ui_shop_random is on show: the first reply, before the show,
    // leaves the count at 0, and the same reply after it raises the count to 1.
    EXPECT_EQ(shop.count, 0);
    show("ui_shop_random");
    EXPECT_TRUE(receive(counters));
    EXPECT_EQ(shop.count, 1);
    // The random-hero purchase reply only has to be accepted; nothing it changes is checked.
    EXPECT_TRUE(receive(Cmd::makeCmd<Cmd::stRetRandomBuyHero>()));
}

TEST_F(ShopReplies, PurchaseLimitsReplaceTheRecord)
{
    playertest::NotificationCounter buy("onUpdateShopBuy");
    msg::shop_buy_limit limits;
    msg::buy_limit_cell* cell = limits.add_buylimit();
    cell->set_itemid(3001);
    cell->set_limitnum(4);
    EXPECT_TRUE(receive(withMessage<Cmd::stRetShopBuyLimitInfo>(limits)));
    EXPECT_EQ(me()->getUsedLimitNumByItemID(3001), 4u);
    EXPECT_EQ(buy.count, 0);
    show("ui_shop_random");
    // An empty list sets item 3001 back to 0, so each reply replaces the whole record rather than
    // merging into it; the buy notice fires only now, with the shop screen on show.
    EXPECT_TRUE(receive(withMessage<Cmd::stRetShopBuyLimitInfo>(msg::shop_buy_limit())));
    EXPECT_EQ(me()->getUsedLimitNumByItemID(3001), 0u);
    EXPECT_EQ(buy.count, 1);
}

TEST_F(ShopReplies, RewardKindsChooseTheScreenAndItsParameter)
{
    msg::reward_data cards; // two heroes (one of base id 0) and three equipment entries
    addHero(cards, 0);
    addHero(cards, 1005, 2);
    addEquip(cards, 2001);
    addEquip(cards, 2002);
    addEquip(cards, 2003);
    msg::reward_data onlyEquip;
    addEquip(onlyEquip, 2001, 2);
    msg::reward_data onlyMaterial;
    addMaterial(onlyMaterial, 3001, 5);
    msg::reward_data goldAndCommon; // no card list
    goldAndCommon.set_gold(300);
    goldAndCommon.add_comm_list()->set_itemid(3001);

    // New-item kinds: the first non-empty list, cards of base id 0 left out.
    struct NewItemCase {
        uint8_t kind;
        const msg::reward_data* reward;
        uint32_t actiontype;
        // Each card as cardsOnNewItem writes it; on this screen kind 1 is a hero, 3 equipment and
        // 4 material.
        std::vector<std::string> cards;
        // The parameter's mode is 2 for most kinds and 3 only for the action-type-3 case; the int
        // parameter is 1 only for kind 13.
        int mode, intParam;
    };
    // A copy of the material reward with action type 3, paired with kind 200; that case alone
    // expects mode 3.
    msg::reward_data action3 = onlyMaterial;
    action3.set_actiontype(3);
    // Whenever the hero list has entries it wins and its base-id-0 hero is dropped, so every cards
    // case shows only 1:1005:0 even though equipment follows, and the hero's count of 2 still
    // gives a single card; with no heroes the equipment list is taken, and with neither, the
    // materials.
    const NewItemCase newItems[] = {
        {0, &cards, 0, {"1:1005:0"}, 2, 0},       {1, &cards, 0, {"1:1005:0"}, 2, 0},
        {9, &onlyEquip, 0, {"3:2001:0"}, 2, 0},   {12, &cards, 0, {"1:1005:0"}, 2, 0},
        {13, &cards, 0, {"1:1005:0"}, 2, 1},      {200, &action3, 3, {"4:3001:0"}, 3, 0},
        {10, &onlyMaterial, 0, {"4:3001:0"}, 2, 0},
    };
    for (const NewItemCase& c : newItems) {
        // Removing the screen before each case ties shown() and the parameter to this reply alone;
        // ui_hero is shown again so the current() check has a known screen to compare with.
        UIManager::sharedDirector()->remove("ui_newitem");
        UIManager::sharedDirector()->show("ui_hero", 0, nullptr, true);
        EXPECT_TRUE(receive(rewardReply(c.kind, *c.reward))) << int(c.kind);
        ASSERT_TRUE(shown("ui_newitem")) << int(c.kind);
        EXPECT_EQ(zOf("ui_newitem"), 100);
        // The new-item screen goes on top at z 100 without becoming the current screen, which
        // stays ui_hero.
        EXPECT_EQ(current(), "ui_hero") << "not recorded";
        EXPECT_EQ(cardsOnNewItem(), c.cards) << int(c.kind);
        EXPECT_EQ(paraOf<showCardComponentPara>("ui_newitem")->mode, c.mode) << int(c.kind);
        EXPECT_EQ(paraOf("ui_newitem")->getIntParam(), c.intParam) << int(c.kind);
    }
    // No card list: no new-item screen (and no record left behind).
    UIManager::sharedDirector()->remove("ui_newitem");
    // Gold and common items fill none of the three card lists, so kind 11 opens nothing; the
    // remove above makes screen() return null rather than the previous case's screen.
    EXPECT_TRUE(receive(rewardReply(11, goldAndCommon)));
    EXPECT_EQ(screen("ui_newitem"), nullptr);

    // The shine screen's card text.
    struct ShineCase {
        const msg::reward_data* reward;
        std::string text;
    };
    // A hero plus nine of one piece of equipment, to show that the shine text takes only the first
    // non-empty list.
    msg::reward_data oneHero;
    addHero(oneHero, 1005, 1);
    addEquip(oneHero, 2001, 9);
    // The shine text is type:id:count with its own numbering (1 hero, 2 equipment, 3 material),
    // unlike the new-item kinds; a reward with no cards gives an empty text yet still opens the
    // screen, which, unlike the new-item screen, becomes current.
    for (const ShineCase& c : {ShineCase{&oneHero, "1:1005:1"}, ShineCase{&onlyEquip, "2:2001:2"},
                               ShineCase{&onlyMaterial, "3:3001:5"}, ShineCase{&goldAndCommon, ""}}) {
        EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_SHINE, *c.reward)));
        EXPECT_EQ(paraOf("ui_newitem_shine")->getStringParam(), c.text);
        EXPECT_TRUE(paraOf("ui_newitem_shine")->getBoolParam());
        EXPECT_EQ(zOf("ui_newitem_shine"), 100);
        EXPECT_EQ(current(), "ui_newitem_shine");
    }

    // Boxes: the small one only with cards, the big one whatever it holds.
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BOX, goldAndCommon)));
    EXPECT_EQ(screen("ui_rewardbox"), nullptr);
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BOX_BIG, goldAndCommon)));
    ASSERT_TRUE(shown("ui_rewardbox_big"));
    EXPECT_EQ(zOf("ui_rewardbox_big"), 369);
    EXPECT_EQ(paraOf<RewardBoxParam>("ui_rewardbox_big")->get_reward_data().SerializeAsString(),
              goldAndCommon.SerializeAsString());
    // With ui_vip on show, a small-box reply that has cards also sends it exactly one update.
    show("ui_vip");
    const int vipUpdates = events("ui_vip", "update");
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BOX, onlyEquip)));
    ASSERT_TRUE(shown("ui_rewardbox"));
    EXPECT_EQ(zOf("ui_rewardbox"), 369);
    EXPECT_EQ(current(), "ui_rewardbox");
    EXPECT_EQ(paraOf<RewardBoxParam>("ui_rewardbox")->get_reward_data().SerializeAsString(),
              onlyEquip.SerializeAsString());
    EXPECT_EQ(events("ui_vip", "update"), vipUpdates + 1);
}

TEST_F(ShopReplies, BattleBoxShowsTheExperienceAndStepsTheQueue)
{
    msg::reward_data reward;
    addHero(reward, 1005);
    reward.set_exp(50);
    struct Case {
        uint8_t kind;
        uint32_t exp;
        bool text;
    };
    // Only a battle box with experience above zero toasts 经验 + 50 and steps the queue; the same
    // box with no experience and a plain box with experience do neither, yet all three show
    // ui_rewardbox.
    for (const Case& c : {Case{Cmd::REWARD_BATTLE_BOX, 50, true}, Case{Cmd::REWARD_BATTLE_BOX, 0, false},
                          Case{Cmd::REWARD_BOX, 50, false}}) {
        // Each case starts from a fresh queue holding only the level-up screen, with both screens
        // hidden and the toasts cleared, so every result belongs to this reply.
        FubenEndUIManager::destroyInstance();
        UIManager::sharedDirector()->hide("ui_role_levelup");
        UIManager::sharedDirector()->hide("ui_rewardbox");
        texts.clear();
        queueOne();
        reward.set_exp(c.exp);
        EXPECT_TRUE(receive(rewardReply(c.kind, reward)));
        EXPECT_TRUE(shown("ui_rewardbox"));
        EXPECT_EQ(texts, c.text ? std::vector<std::string>{"经验 + 50"} : std::vector<std::string>{});
        EXPECT_EQ(queueStepped(), c.text);
    }
    // Kind 8 only steps the queue.
    FubenEndUIManager::destroyInstance();
    UIManager::sharedDirector()->hide("ui_role_levelup");
    queueOne();
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_NEXT_QUEUED, msg::reward_data())));
    EXPECT_TRUE(queueStepped());
}

TEST_F(ShopReplies, TenDrawsAndTheBunShop)
{
    msg::reward_data nine;
    for (uint32_t i = 0; i < 9; ++i)
        nine.add_comm_list()->set_itemid(3001 + i);
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_TEN_DRAW, nine)));
    ASSERT_TRUE(shown("ui_itemTenthReward"));
    EXPECT_EQ(zOf("ui_itemTenthReward"), 300);
    EXPECT_EQ(current(), "ui_itemTenthReward");
    // The nine items are passed on, logged as setData 9, but getData stays empty, so the screen
    // keeps nothing from a list shorter than ten.
    EXPECT_EQ(Calls::count("setData 9"), 1);
    auto* ten = dynamic_cast<ItemTenthRewardComponent*>(screen("ui_itemTenthReward"));
    EXPECT_EQ(ten->getData().itemlist_size(), 0) << "nine items are ignored";
    nine.add_comm_list()->set_itemid(4000);
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_TEN_DRAW, nine)));
    // Ten items are kept in order, with the added 4000 landing at index 9.
    EXPECT_EQ(ten->getData().itemlist_size(), 10);
    EXPECT_EQ(ten->getData().itemlist(9).itemid(), 4000u);

    msg::reward_data gold;
    gold.set_gold(250);
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BUN_SHOP, gold))); // no shop yet
    createHidden("ui_active_fox");
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BUN_SHOP, msg::reward_data())));
    EXPECT_TRUE(receive(rewardReply(Cmd::REWARD_BUN_SHOP, gold)));
    // The log fixes the whole order: the two ten-draw calls, then one setReward for the gold
    // reply; neither the reply sent before ui_active_fox existed nor the empty reward reached the
    // shop.
    EXPECT_EQ(Calls::log(), std::vector<std::string>({"setData 9", "setData 10", "setReward 250"}));
}

TEST_F(ShopReplies, SunshineShopIsStoredThenShown)
{
    msg::pack_sunshine_item items;
    msg::sunshine_item* item = items.add_sunshine_item_list();
    item->set_sunshine_id(7);
    item->set_is_buy(1);
    Cmd::stRetSunShineItem head = Cmd::makeCmd<Cmd::stRetSunShineItem>();
    head.endTime = 123456;
    EXPECT_TRUE(receive(withMessage(head, items)));
    OthersManager* others = OthersManager::instance();
    // The items from the message are kept in OthersManager, one entry per item, and the screen
    // then opens at z 359.
    ASSERT_EQ(others->sunShineItemInfo.size(), 1u);
    EXPECT_EQ(others->sunShineItemInfo[0].sunshine_id, 7u);
    EXPECT_TRUE(shown("ui_sunshine"));
    EXPECT_EQ(zOf("ui_sunshine"), 359);
}

// The run's first record is the entry's, whose level the player already holds: only later rises
// are congratulated.
TEST_F(ShopReplies, VipRisesAreCongratulatedButTheEntrysRecord)
{
    // The charge screen is shown first so that each reply's update to it can be counted.
    show("ui_charge");
    show("ui_playerInfo");
    struct Step {
        uint64_t charged;
        bool congratulated;
    };
    // VIP 3 at the entry, then 4, 5 and the same level again.
    const Step steps[] = {{100, false}, {200, true}, {500, true}, {500, false}};
    int updates = events("ui_charge", "update");
    for (const Step& s : steps) {
        texts.clear();
        // ui_vip is removed before each reply, so a null screen proves that no congratulation
        // opened it.
        UIManager::sharedDirector()->remove("ui_vip");
        EXPECT_TRUE(receive(chargeInfo(s.charged)));
        EXPECT_EQ(me()->getChargeInfo().charge_num(), s.charged);
        if (s.congratulated) {
            // The congratulation names the level held after the reply, so matching the text also
            // checks the new level.
            EXPECT_EQ(texts, std::vector<std::string>{"恭喜您成为VIP" + std::to_string(me()->getCurrentVipLevel())});
            EXPECT_TRUE(shown("ui_vip"));
            EXPECT_EQ(current(), "ui_vip");
        } else {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(screen("ui_vip"), nullptr);
        }
        // Every reply, congratulated or not, updates ui_charge exactly once.
        EXPECT_EQ(events("ui_charge", "update"), ++updates);
    }
    // The handler's own count of charge-info replies matches the four that were sent.
    EXPECT_EQ(CmdHandler::chargeInfoReplies(), 4u);
}

TEST_F(ShopReplies, MonthBagStatusSetsTheFlag)
{
    struct Case {
        uint8_t status;
        uint8_t flag;
        std::vector<int> reminders;
    };
    show("ui_charge");
    const int updates = events("ui_charge", "update");
    // Status 2 clears the flag, status 1 sets it with reminder 29, and status 0 sets it without a
    // reminder.
    for (const Case& c : {Case{2, 0, {}}, Case{1, 1, {29}}, Case{0, 1, {}}}) {
        reminders.clear();
        msg::month_consume bag;
        bag.set_bagid(5);
        Cmd::stRetMonthBagInfo head = Cmd::makeCmd<Cmd::stRetMonthBagInfo>();
        head.status = c.status;
        // The flag is preset to the opposite of the expected value, so each check proves that the
        // reply wrote it.
        me()->monthBagFlag = 1 - c.flag;
        EXPECT_TRUE(receive(withMessage(head, bag)));
        EXPECT_EQ(me()->monthBagFlag, c.flag) << int(c.status);
        EXPECT_EQ(reminders, c.reminders) << int(c.status);
        EXPECT_EQ(me()->getMonthConsume().bagid(), 5u);
    }
    // The charge screen is updated once per month-bag reply, whatever the status.
    EXPECT_EQ(events("ui_charge", "update"), updates + 3);
}

TEST_F(ShopReplies, MealResults)
{
    struct Case {
        uint8_t result;
        std::vector<int> reminders;
        bool eaten;
    };
    // Eaten even while the meal screen was never made.
    for (const Case& c : {Case{2, {32}, false}, Case{1, {31}, false}, Case{7, {}, false}, Case{0, {30}, true}}) {
        // A fresh OthersManager for each case, so isEated cannot carry over from an earlier
        // result.
        OthersManager::destroyInstance();
        reminders.clear();
        Cmd::stRetCharge meal = Cmd::makeCmd<Cmd::stRetCharge>();
        meal.result = c.result;
        EXPECT_TRUE(receive(meal));
        EXPECT_EQ(reminders, c.reminders);
        EXPECT_EQ(OthersManager::instance()->isEated, c.eaten);
    }
    // Once the meal screen exists, even while hidden, a meal reply also calls addLunchEffect on
    // it, exactly once.
    createHidden("ui_lunch");
    Cmd::stRetCharge meal = Cmd::makeCmd<Cmd::stRetCharge>();
    EXPECT_TRUE(receive(meal));
    EXPECT_EQ(Calls::count("addLunchEffect"), 1);
}

} // namespace
