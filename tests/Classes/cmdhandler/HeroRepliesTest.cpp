// The connection's own hero replies: line-up and leader, equipment worn,
// quality upgrade, soul-up and develop, heroes ever got, star-up and runes.
#include "ReplyFixture.h"
#include "propertymanager.h"

using namespace handlertest;
using playertest::hero;
using playertest::item;

namespace {

using Ids = std::vector<uint64_t>;

// Adds builders for the raw hero replies and a reader of the equipment a hero's card records, on
// top of the reply fixture's screen helpers.
class HeroReplies : public ReplyFixture {
protected:
    // Starts from the empty reply's bytes, writes the id count into byte 6, just after the 2-byte
    // command id and 4-byte stamp, and appends each id as 8 bytes in host order. For example, {7,
    // 3} gives the header with count 2 plus 16 bytes of ids.
    static Bytes lineUp(const Ids& ids)
    {
        Bytes b = bytesOf(Cmd::makeCmd<Cmd::stSettingMemberCardUserCmd>());
        b[6] = uint8_t(ids.size());
        for (uint64_t id : ids) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(&id);
            b.insert(b.end(), p, p + 8);
        }
        return b;
    }
    // Builds the equip reply. The slot is carried in the reply's level field, and former is the
    // hero that wore the item before, or 0 for none.
    static Cmd::stRetHeroTakeItem takeItem(uint8_t result, uint64_t heroId, uint64_t itemId, uint64_t former,
                                           uint16_t slot)
    {
        Cmd::stRetHeroTakeItem c = Cmd::makeCmd<Cmd::stRetHeroTakeItem>();
        c.result = result;
        c.heroId = heroId;
        c.itemId = itemId;
        c.formerHeroId = former;
        c.level = slot;
        return c;
    }
    // Reads the thisids of the equipment entries on the hero's card, in card order, so a test can
    // compare the whole worn set at once.
    static std::vector<uint64_t> worn(uint64_t heroId)
    {
        std::vector<uint64_t> ids;
        for (const msg::Equip& e : MainCharacter::instance()->get_card(heroId).equip())
            ids.push_back(e.thisid());
        return ids;
    }
};

// The nine bytes after the empty reply must not be read as ids. The line-up becomes six zero
// slots, and the fight value is redrawn once because ui_playerInfo is shown.
TEST_F(HeroReplies, ClearedLineUpIsSixEmptySlotsWhateverFollows)
{
    me()->add_card(hero(1, 1001));
    me()->set_battlecards({1});
    show("ui_playerInfo");
    Bytes cleared = bytesOf(Cmd::makeCmd<Cmd::stReturnAllMemberUserCmd>());
    cleared.insert(cleared.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(receive(cleared));
    EXPECT_EQ(me()->battlecards(), Ids(6, 0));
    EXPECT_EQ(Calls::count("updateFightValue"), 1);
}

// Only the first slot is replaced: {5, 6} becomes {9, 6}. The handler then sends 10030, whose
// 64-bit id at offset 6 must be the new leader.
TEST_F(HeroReplies, NewLeaderTakesTheFirstSlotAndIsConfirmed)
{
    me()->set_battlecards({5, 6});
    Cmd::stReturnSettingResultUserCmd leader = Cmd::makeCmd<Cmd::stReturnSettingResultUserCmd>();
    leader.thisid = 9;
    EXPECT_TRUE(receive(leader));
    EXPECT_EQ(me()->battlecards(), (Ids{9, 6}));
    ASSERT_EQ(net->sentIds(), std::vector<uint16_t>{10030});
    EXPECT_EQ(read<uint64_t>(net->sent[0], 6), 9u);
}

// Each case restarts from {1, 2, 3}, so the empty case proves the old ids are dropped rather than
// kept. Each reply raises the red-point notification exactly once.
TEST_F(HeroReplies, NewLineUpStoresExactlyTheIdsSent)
{
    struct Case {
        Ids ids;
    };
    for (const Case& c : {Case{{}}, Case{{7, 3}}}) {
        me()->set_battlecards({1, 2, 3});
        playertest::NotificationCounter red("onFreshEquipTaskRedPoint");
        EXPECT_TRUE(receive(lineUp(c.ids)));
        EXPECT_EQ(me()->battlecards(), c.ids);
        EXPECT_EQ(red.count, 1);
    }
    // From the hero picker back to the hero screen, the fight value redrawn.
    show("ui_select");
    // The player bar is shown so that the fight-value redraw after the line-up reply can be
    // counted.
    show("ui_playerInfo");
    EXPECT_TRUE(receive(lineUp({4})));
    EXPECT_FALSE(shown("ui_select"));
    EXPECT_TRUE(shown("ui_hero"));
    EXPECT_EQ(current(), "ui_hero");
    EXPECT_EQ(Calls::count("updateFightValue"), 1);
}

// The cases share one character and run in order, so each case's stats and wearers depend on the
// cases before it.
TEST_F(HeroReplies, EquippingShowsWhatRoseAndMovesTheItemFromItsFormerWearer)
{
    propertymanager* stats = propertymanager::instance();
    me()->add_card(hero(1, 1001, 10));
    me()->add_card(hero(2, 1001, 10));
    me()->add_item(item(21, 2001)); // a sword
    me()->add_item(item(22, 2011)); // an armour
    me()->add_item(item(23, 2001)); // a second sword
    struct Case {
        const char* what;
        uint8_t result;
        uint64_t heroId, itemId, former;
        uint16_t slot;
        bool attackUp, defenceUp; // what the text must show rising
    };
    // The refused case changes no stat and shows no text. It must still raise both notifications
    // once, as every other case does.
    const Case cases[] = {
        {"refused", 0, 1, 21, 0, 1, false, false},
        {"sword", 1, 1, 21, 0, 1, true, false},
        {"armour", 1, 1, 22, 0, 2, false, true},
        {"a second sword over the armour: attack up, defence down", 1, 1, 23, 0, 2, true, false},
        {"the sword moves to hero 2", 1, 2, 21, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        texts.clear();
        playertest::NotificationCounter heroes("onUpdateHeroComponent");
        playertest::NotificationCounter red("onFreshEquipTaskRedPoint");
        const uint32_t attack = stats->getAttByThisid(c.heroId);
        const uint32_t defence = stats->getDefByThisid(c.heroId);
        EXPECT_TRUE(receive(takeItem(c.result, c.heroId, c.itemId, c.former, c.slot))) << c.what;
        const uint32_t attackNow = stats->getAttByThisid(c.heroId);
        const uint32_t defenceNow = stats->getDefByThisid(c.heroId);
        EXPECT_EQ(attackNow > attack, c.attackUp) << c.what;
        EXPECT_EQ(defenceNow > defence, c.defenceUp) << c.what;
        // A stat that did not rise is written as +0. For example, the second sword replacing the
        // armour gives "攻击+N 防御+0", even though defence fell.
        if (c.attackUp || c.defenceUp) {
            const std::string text = "攻击+" + std::to_string(c.attackUp ? attackNow - attack : 0) + " 防御+" +
                                     std::to_string(c.defenceUp ? defenceNow - defence : 0);
            EXPECT_EQ(texts, std::vector<std::string>{text}) << c.what;
        } else {
            EXPECT_TRUE(texts.empty()) << c.what;
        }
        EXPECT_EQ(heroes.count, 1) << c.what;
        EXPECT_EQ(red.count, 1) << c.what;
    }
    // The first sword is worn by hero 2 alone; the armour left hero 1.
    EXPECT_EQ(worn(1), Ids{23});
    // After the last case, hero 2 wears sword 21 alone and the armour's item record names no hero.
    EXPECT_EQ(worn(2), Ids{21});
    EXPECT_EQ(me()->get_item(21).heroid(), 2u);
    EXPECT_EQ(me()->get_item(22).heroid(), 0u);
}

// The submit action runs only while ui_equip_option is shown. The second reply, made with ui_hero
// shown instead, leaves its count at 1.
TEST_F(HeroReplies, EquippingReturnsToTheHeroScreenOnlyFromTheOptionList)
{
    me()->add_card(hero(1, 1001));
    me()->add_item(item(21, 2001));
    UIManager::sharedDirector()->show("ui_equip_option", 0, nullptr, true);
    show("ui_playerInfo");
    EXPECT_TRUE(receive(takeItem(1, 1, 21, 0, 1)));
    EXPECT_EQ(Calls::count("onSubmitAction"), 1);
    EXPECT_EQ(Calls::count("updateFightValue"), 1);

    UIManager::sharedDirector()->show("ui_hero", 0, nullptr, true);
    EXPECT_TRUE(receive(takeItem(0, 1, 21, 0, 1)));
    EXPECT_EQ(Calls::count("onSubmitAction"), 1);
}

// The red point counts both quality replies, including the one with no screen to reach.
// updateRetInfo is logged once, for the reply that found the hidden screen.
TEST_F(HeroReplies, UpgradeSoulupAndStarupReachTheirScreens)
{
    playertest::NotificationCounter red("onFreshEquipTaskRedPoint");
    Cmd::stRetHeroUpgradeQuality quality = Cmd::makeCmd<Cmd::stRetHeroUpgradeQuality>();
    quality.heroId = 77;
    EXPECT_TRUE(receive(quality)); // no screen yet
    createHidden("ui_upgrade");
    EXPECT_TRUE(receive(quality)); // hidden, but there
    EXPECT_EQ(Calls::count("updateRetInfo 77"), 1);
    EXPECT_EQ(red.count, 2);

    Cmd::stRetHeroSoulOrDevelopCmd soul = Cmd::makeCmd<Cmd::stRetHeroSoulOrDevelopCmd>();
    soul.kind = Cmd::DEVELOP_CRITICAL;
    createHidden("ui_soulup");
    EXPECT_TRUE(receive(soul));
    // While ui_soulup is only created and not shown, no effect is added. Once shown, the log must
    // end with the update followed by the effect.
    EXPECT_EQ(Calls::count("addEffectByType 3"), 0) << "only while shown";
    show("ui_soulup");
    EXPECT_TRUE(receive(soul));
    EXPECT_EQ(Calls::log().back(), "addEffectByType 3");
    EXPECT_EQ(Calls::log()[Calls::log().size() - 2], "soulup.update");

    // The star.update count is taken after the screen is created, so only the reply's own update
    // is counted. A result of 1 makes receive fail with no effect. A result of 0 adds the effect
    // once.
    Cmd::stRetHeroUpgradeStarResult star = Cmd::makeCmd<Cmd::stRetHeroUpgradeStarResult>();
    createHidden("ui_heroStar");
    const int starUpdates = Calls::count("star.update");
    star.result = 1;
    EXPECT_FALSE(receive(star));
    EXPECT_EQ(Calls::count("addStarUpEffect"), 0);
    star.result = 0;
    EXPECT_TRUE(receive(star));
    EXPECT_EQ(Calls::count("addStarUpEffect"), 1);
    EXPECT_EQ(Calls::count("star.update"), starUpdates + 1);
}

// The list starts with one stale entry. After the reply, the stored list must serialise to exactly
// the sent body, which proves it was replaced and not appended to.
TEST_F(HeroReplies, HeroesEverGotReplaceTheListAndRedrawTheHeroList)
{
    OthersManager::instance()->getHeroGotVec().add_dwvec(1);
    msg::comm_dword_vec got;
    for (uint32_t id : {1001u, 1021u, 1051u})
        got.add_dwvec(id);
    const std::string body = got.SerializeAsString();
    Bytes cmd = bytesOf(Cmd::makeCmd<Cmd::stRetHeroRecordInfo>());
    const uint16_t size = uint16_t(body.size());
    // The body's byte count goes as a 16-bit value at offset 6, and the serialised body follows
    // the header.
    std::memcpy(cmd.data() + 6, &size, 2);
    cmd.insert(cmd.end(), body.begin(), body.end());
    createHidden("ui_heroList");
    const int updates = events("ui_heroList", "update");
    EXPECT_TRUE(receive(cmd));
    EXPECT_EQ(OthersManager::instance()->getHeroGotVec().SerializeAsString(), body);
    EXPECT_EQ(events("ui_heroList", "update"), updates + 1);
}

// The hero screen is shown at z 0 with no parameter. The success screen sits above it at z 10000,
// carries runeStarUpId as its 64-bit parameter, and becomes the current screen.
TEST_F(HeroReplies, RuneStarUpShowsTheHeroScreenThenTheSuccessOnTop)
{
    OthersManager::instance()->runeStarUpId = 0x1234567890ULL;
    Cmd::stRetOperationFuwen rune = Cmd::makeCmd<Cmd::stRetOperationFuwen>();
    rune.operation = Cmd::FUWEN_STAR_UP;
    EXPECT_TRUE(receive(rune));
    EXPECT_TRUE(shown("ui_hero"));
    ASSERT_TRUE(shown("ui_fuwenStarSucess"));
    EXPECT_EQ(zOf("ui_fuwenStarSucess"), 10000);
    EXPECT_EQ(zOf("ui_hero"), 0);
    EXPECT_EQ(paraOf("ui_fuwenStarSucess")->getUInt64Param(), 0x1234567890ULL);
    EXPECT_EQ(current(), "ui_fuwenStarSucess");
    EXPECT_EQ(paraOf("ui_hero"), nullptr);

    // FUWEN_CHANGED only redraws the hero screen, once per reply.
    rune.operation = Cmd::FUWEN_CHANGED;
    const int updates = Calls::count("hero.update");
    EXPECT_TRUE(receive(rune));
    EXPECT_EQ(Calls::count("hero.update"), updates + 1);

    // An operation the handler does not accept makes receive fail and leaves the redraw count
    // unchanged.
    rune.operation = 2;
    EXPECT_FALSE(receive(rune));
    EXPECT_EQ(Calls::count("hero.update"), updates + 1);
}

} // namespace
