// The property commands: bags, line-up, objects gained and removed,
// currencies and stamina.
#include "HandlerFixture.h"
#include "PlayerCmd.h"
#include "showCardComponentPara.h"

using namespace handlertest;
using playertest::hero;
using playertest::item;

namespace {

using Ids = std::vector<uint64_t>;

// The command id is a template argument, so one helper serves each bag: 10036 for heroes, 10051
// for the item bag and 10053 for props, going by what the test then finds in each bag.
template <uint16_t ID>
Bytes bagCmd(uint16_t page, const google::protobuf::MessageLite& pack)
{
    return PlayerGateway::bagList(ID, page, pack);
}

Bytes addCmd(uint8_t reason, uint32_t kind, const google::protobuf::MessageLite& pack)
{
    return PlayerGateway::gained(reason, kind, pack);
}

Bytes removeCmd(uint8_t flag, uint32_t kind, const Ids& ids)
{
    return PlayerGateway::removed(flag, kind, ids);
}

// Packs the given entries, in order, into one pack_item.
msg::pack_item propsOf(std::initializer_list<msg::iteminfo> list)
{
    msg::pack_item p;
    for (const msg::iteminfo& i : list)
        *p.add_item() = i;
    return p;
}

class Property : public HandlerFixture {};

TEST_F(Property, FullBagsReplaceTheOldOnesAndBrokenOnesKeepThem)
{
    playertest::NotificationCounter equip("onFreshEquipTaskRedPoint");
    playertest::NotificationCounter fragment("onFreshFragmentRedPoint");
    msg::pack_hero heroes;
    *heroes.add_card() = hero(10, 1001);
    *heroes.add_card() = hero(11, 1011);
    EXPECT_TRUE(receive(bagCmd<10036>(1, heroes)));
    EXPECT_TRUE(receive(bagCmd<10051>(0, propsOf({item(1, 2001)}))));
    EXPECT_TRUE(receive(bagCmd<10053>(0, propsOf({item(3001, 3001, 0, 4)}))));
    EXPECT_EQ(me()->bagcards().size(), 2u);
    EXPECT_EQ(me()->item_bag().size(), 1u);
    EXPECT_EQ(me()->get_prop_num(3001), 4u);
    // Each red-point notification fires once across the three bags.
    EXPECT_EQ(equip.count, 1);
    EXPECT_EQ(fragment.count, 1);

    // a pack that does not parse: the bag stays, one line says why
    Bytes broken = bagCmd<10036>(1, heroes);
    // Overwrites two bytes at offset 12, inside the packed heroes, so the pack no longer parses.
    broken[12] = 0xFF;
    broken[13] = 0xFF;
    logs.lines().clear();
    EXPECT_FALSE(receive(broken));
    // The old two heroes stay, and exactly one log line holds "dropped".
    EXPECT_EQ(me()->bagcards().size(), 2u);
    EXPECT_EQ(logs.countContaining("dropped"), 1);
}

TEST_F(Property, LineUpFallsBackToTheFirstHeroesOfTheBag)
{
    Cmd::stReturnBattleMemberUserCmd lineUp = Cmd::makeCmd<Cmd::stReturnBattleMemberUserCmd>();
    // Ids 900 to 905 name no held hero, so the line-up has to be rebuilt from the bag.
    for (int i = 0; i < 6; ++i)
        lineUp.ids[i] = 900 + i; // none of them held
    // an empty bag: nothing is sent
    EXPECT_TRUE(receive(lineUp));
    EXPECT_TRUE(net->sent.empty());

    for (uint64_t id : {17, 3, 9, 5, 11, 8, 2})
        me()->add_card(hero(id, 1001));
    show("ui_playerInfo");
    EXPECT_TRUE(receive(lineUp));
    // The line-up becomes the six smallest ids of the seven held, in ascending order; 17 is the
    // one left out.
    EXPECT_EQ(me()->battlecards(), (Ids{2, 3, 5, 8, 9, 11}));
    ASSERT_EQ(net->sentIds(), (std::vector<uint16_t>{10032}));
    // A 7-byte head followed by six 8-byte ids, 55 bytes in all.
    EXPECT_EQ(net->sent[0].size(), 7u + 6 * 8);
    EXPECT_EQ(Calls::count("updateFightValue"), 1);

    // a line-up naming held heroes is kept as it is
    net->sent.clear();
    // Only the first of the six ids is held now, and that is enough for the line-up to be kept as
    // sent with no request.
    lineUp.ids[0] = 17;
    EXPECT_TRUE(receive(lineUp));
    EXPECT_EQ(me()->battlecards()[0], 17u);
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(Property, PropGainTextCountsWhatIsNew)
{
    struct Case {
        uint32_t held, num;
        const char* text;
    };
    // With 3 held and 5 received, the text gives the difference, 2. With 2 received against at
    // least 3 held, it gives the 2 received. With 1 received, it gives 1.
    const Case cases[] = {{3, 5, "获得 体力药水 2个"}, {3, 2, "获得 体力药水 2个"}, {0, 1, "获得 体力药水 1个"}};
    for (const Case& c : cases) {
        me()->add_prop(item(3001, 3001, 0, c.held));
        texts.clear();
        EXPECT_TRUE(receive(addCmd(1, Cmd::OBJECT_PROP, propsOf({item(3001, 3001, 0, c.num)}))));
        EXPECT_EQ(texts, (std::vector<std::string>{c.text}));
        // The bag ends with the received count, not held plus received.
        EXPECT_EQ(me()->get_prop_num(3001), c.num);
    }
    // two props, or a reason without text: none
    texts.clear();
    // Two props in one gain show no text, and neither does reason 3 with one prop.
    EXPECT_TRUE(receive(addCmd(1, Cmd::OBJECT_PROP, propsOf({item(3001, 3001), item(3002, 3002)}))));
    EXPECT_TRUE(receive(addCmd(3, Cmd::OBJECT_PROP, propsOf({item(3001, 3001)}))));
    EXPECT_TRUE(texts.empty());
}

TEST_F(Property, ReasonsOfObjectsGained)
{
    playertest::NotificationCounter fragment("onFreshFragmentRedPoint");
    // reason 2: the upgraded items go to "ui_newitem", levels untouched for two
    EXPECT_TRUE(receive(addCmd(2, Cmd::OBJECT_EQUIP, propsOf({item(1, 2001, 5), item(2, 2011, 6)}))));
    UICompoment* newItem = UIManager::sharedDirector()->getUICompomentPtrByName("ui_newitem");
    ASSERT_NE(newItem, nullptr);
    auto* para = dynamic_cast<showCardComponentPara*>(newItem->getComponentParam());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->mode, 1);
    ASSERT_EQ(para->getCards().size(), 2u);
    EXPECT_EQ(para->getCards()[1].thisid, 2u);
    EXPECT_EQ(para->getCards()[1].id, 2011u);
    EXPECT_EQ(para->getCards()[0].levelAfter, 0u);

    // one item with the option screen up: its levels, then its submit
    show("ui_equip_option");
    // Showing ui_hero here is why refreshTips counts six at the end: the six gains from here on
    // count, not the reason-2 gain before it.
    show("ui_hero");
    const int heroUpdates = Calls::count("hero.update");
    EXPECT_TRUE(receive(addCmd(2, Cmd::OBJECT_EQUIP, propsOf({item(1, 2001, 7)}))));
    para = dynamic_cast<showCardComponentPara*>(
        UIManager::sharedDirector()->getUICompomentPtrByName("ui_newitem")->getComponentParam());
    ASSERT_EQ(para->getCards().size(), 1u);
    EXPECT_EQ(para->getCards()[0].levelBefore, 4u);
    // levelAfter is the received item's level, 7. With a single item and the option screen up, the
    // screen also submits once and the hero screen updates once.
    EXPECT_EQ(para->getCards()[0].levelAfter, 7u);
    EXPECT_EQ(Calls::count("onSubmitAction"), 1);
    EXPECT_EQ(Calls::count("hero.update"), heroUpdates + 1);

    // a hero upgrade (reason 0) alike
    msg::pack_hero up;
    *up.add_card() = hero(10, 1002, 9);
    // Reason 0 for a hero submits like the single equip above and replaces hero 10's base id with
    // 1002.
    EXPECT_TRUE(receive(addCmd(0, Cmd::OBJECT_HERO, up)));
    EXPECT_EQ(Calls::count("onSubmitAction"), 2);
    EXPECT_EQ(me()->get_card(10).dwbaseid(), 1002u);

    // reasons 6 and 9: how many of the first's kind
    texts.clear();
    msg::pack_hero two;
    *two.add_card() = hero(20, 1021);
    *two.add_card() = hero(21, 1031);
    EXPECT_TRUE(receive(addCmd(9, Cmd::OBJECT_HERO, two)));
    EXPECT_TRUE(receive(addCmd(6, Cmd::OBJECT_EQUIP, propsOf({item(30, 2003)}))));
    // One text per gain, counting the two heroes of reason 9 and the one equip of reason 6.
    EXPECT_EQ(texts, (std::vector<std::string>{"获得 女娲 2个", "获得 赤霄剑 1个"}));

    // reason 12: the composition screens on show are told
    show("ui_equip_new");
    // Only ui_equip_new is on show, so only it is told; the material screen gets no call.
    EXPECT_TRUE(receive(addCmd(12, Cmd::OBJECT_EQUIP, propsOf({item(31, 2003)}))));
    EXPECT_EQ(Calls::count("equipNew.retEquipCompose"), 1);
    EXPECT_EQ(Calls::count("armyMaterial.retEquipCompose"), 0);

    // reason 5 refreshes the bag without the red points
    const int before = fragment.count;
    EXPECT_TRUE(receive(addCmd(5, Cmd::OBJECT_PROP, propsOf({item(3001, 3001)}))));
    EXPECT_EQ(fragment.count, before);
    // every gain refreshes the hero screen's tips
    EXPECT_EQ(Calls::count("refreshTips"), 6);
}

TEST_F(Property, Removals)
{
    for (uint64_t id : {1, 2, 3})
        me()->add_card(hero(id, 1001));
    me()->add_item(item(7, 2001));
    me()->add_prop(item(3001, 3001, 0, 3));
    me()->add_prop(item(3002, 3002, 0, 3));

    // Removes the hero named by thisid 1, leaving two.
    Cmd::stRemoveHeroCardCmd one = Cmd::makeCmd<Cmd::stRemoveHeroCardCmd>();
    one.thisid = 1;
    EXPECT_TRUE(receive(one));
    EXPECT_EQ(me()->bagcards().size(), 2u);

    // kinds 2 and 5 change nothing
    EXPECT_TRUE(receive(removeCmd(0, 2, Ids{2, 7, 3001})));
    EXPECT_TRUE(receive(removeCmd(0, 5, Ids{2, 7, 3001})));
    EXPECT_EQ(me()->bagcards().size(), 2u);
    EXPECT_EQ(me()->item_bag().size(), 1u);
    EXPECT_EQ(me()->prop_bag().size(), 2u);

    // Removing prop 3001 drops its whole entry of 3, not one unit.
    EXPECT_TRUE(receive(removeCmd(0, Cmd::OBJECT_PROP, Ids{3001})));
    EXPECT_TRUE(receive(removeCmd(0, Cmd::OBJECT_EQUIP, Ids{7})));
    EXPECT_EQ(me()->prop_bag().size(), 1u);
    EXPECT_TRUE(me()->item_bag().empty());

    show("ui_equip_option");
    // With flag 1, removing the last heroes also closes ui_equip_option and shows ui_sunshine.
    EXPECT_TRUE(receive(removeCmd(1, Cmd::OBJECT_HERO, Ids{2, 3})));
    EXPECT_TRUE(me()->bagcards().empty());
    EXPECT_FALSE(shown("ui_equip_option"));
    EXPECT_TRUE(shown("ui_sunshine"));
}

TEST_F(Property, CurrenciesAndStamina)
{
    me()->modifyPlayerBaseInfo(1, 20, 0, 0, 0, 0, 0, 120, 0, 0, 60, 0, 0, 0, 0, "x");
    show("ui_needalter");
    show("ui_upgrade");
    // Counts the update events on ui_needalter, which is on show for the whole test.
    auto needAlterUpdates = [] {
        const auto events = kavtest::FakeScreenHooks::eventsOf("ui_needalter");
        return std::count(events.begin(), events.end(), "update");
    };
    const auto updatesBefore = needAlterUpdates();
    Cmd::stRefreshMoneyNumCmd money = Cmd::makeCmd<Cmd::stRefreshMoneyNumCmd>();
    money.total = 900;
    // The first money command has gain 0 and shows no text, though it still counts toward the
    // refreshes below.
    EXPECT_TRUE(receive(money)); // gain 0: no text
    money.total = 1050;
    money.gain = 150;
    EXPECT_TRUE(receive(money));
    EXPECT_EQ(me()->getBaseInfo()->getMoney(), 1050u);
    // Both money commands refresh the upgrade money while ui_upgrade is on show; updateSoulupMoney
    // is not called.
    EXPECT_EQ(Calls::count("refreshHeroUpgradeMoney"), 2);
    EXPECT_EQ(Calls::count("updateSoulupMoney"), 0);

    Cmd::stRefreshGoldNumCmd gold = Cmd::makeCmd<Cmd::stRefreshGoldNumCmd>();
    gold.total = 70;
    gold.gain = 20;
    EXPECT_TRUE(receive(gold));
    Cmd::stRefreshStrNumCmd str = Cmd::makeCmd<Cmd::stRefreshStrNumCmd>();
    str.total = 400; // capped at 300 from level 16
    str.gain = 65535;
    // The stamina total of 400 is kept as 300, while the text shows the gain of 65535 as sent.
    EXPECT_TRUE(receive(str));
    Cmd::stRefreshEnergyNumCmd energy = Cmd::makeCmd<Cmd::stRefreshEnergyNumCmd>();
    energy.total = 50;
    energy.gain = 5;
    EXPECT_TRUE(receive(energy));
    EXPECT_EQ(texts, (std::vector<std::string>{"金币 +150", "钻石 +20", "体力 +65535", "精力 + 5"}));
    EXPECT_EQ(me()->getBaseInfo()->getGold(), 70u);
    EXPECT_EQ(me()->getBaseInfo()->getStrength(), 300u);
    EXPECT_EQ(me()->getBaseInfo()->getEnergy(), 50u);
    // Five updates: the two money commands, then gold, stamina and energy.
    EXPECT_EQ(needAlterUpdates() - updatesBefore, 5);

    Cmd::stRefreshExploitNumCmd exploit = Cmd::makeCmd<Cmd::stRefreshExploitNumCmd>();
    exploit.total = 33;
    EXPECT_TRUE(receive(exploit));
    EXPECT_EQ(me()->getExploit(), 33u);

    // 10049: experience (u64) at 6, of which the low 32 bits are kept; level (u32) at 14,
    // stored after it
    uint64_t seenExp = 0;
    playertest::NotificationCounter posts("onUpdatePlayerInfo");
    // The probe runs on each onUpdatePlayerInfo post and records the experience only once the
    // level reads 21. seenExp being 5 therefore shows the experience was stored no later than the
    // level.
    posts.probe = [&] {
        if (me()->getlevel() == 21)
            seenExp = me()->getBaseInfo()->getExp();
    };
    // The experience (1 << 33) + 5 keeps only its low 32 bits, 5.
    EXPECT_TRUE(receive(wire({le16(10049), le32(0), le64((uint64_t(1) << 33) + 5), le32(21)})));
    EXPECT_EQ(me()->getBaseInfo()->getExp(), 5u);
    EXPECT_EQ(seenExp, 5u);
    EXPECT_EQ(me()->getlevel(), 21u);
}

} // namespace
