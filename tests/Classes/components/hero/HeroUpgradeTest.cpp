// The hero quality upgrade screen: the boxes, the materials and the equipment in the slots,
// the cost, the request and its refusals, the reply's result show, the taps.
#include "HeroFixture.h"

#include <cstring>

#include "FubenManager.h"
#include "HeroCmd.h"
#include "HeroUpgradeComponent.h"
#include "INS_UILoader.h"
#include "NeedAlterComponent.h"
#include "UI_upgrate.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;
using maintest::Bytes;

namespace {

// One slot type serves all six material slots of the upgrade layout.
typedef UI_upgrate_mc_eathero_0 Slot;

class HeroUpgradeTest : public HeroFixture {
protected:
    // Every test starts with 100000 coins unless it sets others, well above the 5000 cost of
    // readyHero's upgrade.
    void SetUp() override
    {
        HeroFixture::SetUp();
        setMoney(100000);
    }
    static void setMoney(uint32_t coins) { MainCharacter::instance()->getPlayerBaseInfo()->money = coins; }

    // Shown as the hero screen shows it (with a hero) or as the picker's close button (without).
    HeroUpgradeComponent* showUpgrade(uint64_t heroId = 0)
    {
        ui()->show("ui_upgrade", 0, heroId ? para(0, false, heroId) : nullptr, true);
        scene->step(2);
        return screen<HeroUpgradeComponent>("ui_upgrade");
    }
    // i must be 0 to 5; the helper picks from a fixed six-entry array.
    static Slot* slot(HeroUpgradeComponent* s, int i)
    {
        UI_upgrate_mc_material* m = s->getLayout()->getMc_material();
        Slot* slots[] = {m->getMc_eathero_0(), m->getMc_eathero_1(), m->getMc_eathero_2(),
                         m->getMc_eathero_3(), m->getMc_eathero_4(), m->getMc_eathero_5()};
        return slots[i];
    }
    // What a slot shows: "icon|count" with the count read from the visible label (red ones
    // marked "!"), "" parts where nothing is shown.
    static std::string slotText(HeroUpgradeComponent* s, int i)
    {
        Slot* sl = slot(s, i);
        std::string icon = sl->getLoader_eathero_icon()->getImagePath();
        std::string count;
        if (sl->getTxt_num()->isVisible() && !sl->getTxt_num()->getString().empty())
            count = sl->getTxt_num()->getString();
        else if (sl->getTxt_num_red()->isVisible() && !sl->getTxt_num_red()->getString().empty())
            count = "!" + sl->getTxt_num_red()->getString();
        return icon + "|" + count;
    }
    static std::string name(INS_UIContainer* box) { return box->getChildLabelByName("txt_name")->getString(); }
    // wearSix equips item ids firstItem to firstItem+5 with bases 2001, 2011, 2002, 2012, 2003,
    // 2013 in positions 1 to 6.
    static void wearSix(uint64_t heroId, uint64_t firstItem)
    {
        const uint32_t pieces[] = {2001, 2011, 2002, 2012, 2003, 2013};
        for (uint16_t w = 0; w < 6; ++w)
            wear(heroId, {std::make_tuple(firstItem + w, pieces[w], uint16_t(w + 1))});
    }
    // lastSent returns empty Bytes when nothing was sent, so comparing it with an expected request
    // fails instead of reading past the end.
    Bytes lastSent() const { return net->sent.empty() ? Bytes() : net->sent.back(); }
    // upgradeBytes builds the expected request as raw bytes: the hero id, up to four materials
    // padded with 0, and a zero reserved field. Entries past the fourth are ignored.
    static Bytes upgradeBytes(uint64_t hero, std::vector<uint64_t> materials)
    {
        Cmd::stReqHeroUpgradeQuality cmd = Cmd::makeCmd<Cmd::stReqHeroUpgradeQuality>();
        cmd.heroId = hero;
        for (size_t i = 0; i < 4; ++i)
            cmd.materials[i] = i < materials.size() ? materials[i] : 0;
        cmd.reserved = 0;
        return maintest::bytesOf(cmd);
    }
    // Hero 1 (伏羲, 1061) wearing six, with what its upgrade needs: 夸父 and 5 of 2201.
    static void readyHero()
    {
        // Hero 3 (1041, level 8) is the hero material, and the 10 of 2201 cover the need of 5.
        addHeroes({hero(1, kSixSlots, 12), hero(3, 1041, 8)});
        wearSix(1, 11);
        MainCharacter::instance()->add_prop(item(2201, 2201, 100, 10));
    }
};

// The first show without a hero leaves the id at 0, nothing chosen and the layout's own "10000".
// Showing with hero 1 chooses the hero, the 1041 card and the 2201 stack. A later show without a
// parameter keeps hero 1.
TEST_F(HeroUpgradeTest, AFirstShowWithoutHeroDrawsNothingLaterShowsKeepTheHero)
{
    readyHero();
    HeroUpgradeComponent* s = showUpgrade();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(0u, s->getHeroId());
    EXPECT_TRUE(s->getChosen().empty());
    EXPECT_EQ("10000", std::string(s->getLayout()->getTxt_gold()->getString())) << "the layout's own text";

    // The returned pointer is not kept; s is expected to be the same component, redrawn.
    showUpgrade(1);
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 2201}), s->getChosen());
    EXPECT_EQ("伏羲", name(s->getLayout()->getMc_mainhero()));
    EXPECT_EQ("女娲", name(s->getLayout()->getMc_showhero())) << "the preview of the next quality";
    // The count text of the preview is hidden while a next quality exists. With kNoUpgradeRow it
    // is shown.
    EXPECT_FALSE(s->getLayout()->getMc_showhero()->getTxt_countupgrate()->isVisible());
    EXPECT_EQ("5000", std::string(s->getLayout()->getTxt_gold()->getString()));

    // The picker's close button: no parameter, the same hero redrawn.
    ui()->hide("ui_upgrade");
    showUpgrade();
    EXPECT_EQ(1u, s->getHeroId());
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 2201}), s->getChosen());
}

TEST_F(HeroUpgradeTest, WithoutMaterialsTheSixPiecesShowWornAndMissing)
{
    // 伏羲·觉醒 (1062) upgrades without materials; it wears five of its six pieces.
    addHeroes({hero(1, 1062, 20)});
    const uint32_t pieces[] = {2001, 2011, 2002, 2012, 2003};
    for (uint16_t w = 0; w < 5; ++w)
        wear(1, {std::make_tuple(uint64_t(11 + w), pieces[w], uint16_t(w + 1))});
    HeroUpgradeComponent* s = showUpgrade(1);
    // In these cases each piece's icon is "itemicon/2" followed by its base id. The unworn 2013
    // shows a red "0/1".
    const char* expected[] = {"itemicon/22001.webp|1/1", "itemicon/22011.webp|1/1", "itemicon/22002.webp|1/1",
                              "itemicon/22012.webp|1/1", "itemicon/22003.webp|1/1", "itemicon/22013.webp|!0/1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], slotText(s, i)) << "slot " << i;
    // The missing piece's slot also gets the item_4 bottom image.
    EXPECT_EQ("itemicon/img_item_4.webp", slot(s, 5)->getLoader_eathero_bottom()->getImagePath());
    EXPECT_EQ(std::vector<uint64_t>{1}, s->getChosen());
    EXPECT_EQ("蚩尤觉醒后，战神之怒的攻击提高25%。", std::string(s->getLayout()->getTxt_upgrateskill()->getString()));

    // Five pieces refuse the upgrade (reminder 72); the sixth worn, it is sent with no materials.
    tap(s, named("mc_ok"));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(std::vector<std::string>{reminderText(72)}, toastTexts());
    // Wearing the sixth piece, then calling update(), redraws slot 5 before OK is tapped again.
    wear(1, {std::make_tuple(uint64_t(16), 2013u, uint16_t(6))});
    s->update();
    EXPECT_EQ("itemicon/22013.webp|1/1", slotText(s, 5));
    tap(s, named("mc_ok"));
    // The request goes out with all four material ids 0.
    EXPECT_EQ(upgradeBytes(1, {}), lastSent());
}

// TheMaterialSearch gives hero 1 its six pieces plus the case's extra 1041 heroes, heroes sent on
// a discovery, and prop stacks. The chosen list is the hero, the hero material and the prop, with
// 0 where nothing suits.
TEST_F(HeroUpgradeTest, TheMaterialSearch)
{
    struct Case {
        const char* what;
        std::vector<msg::heroinfo> heroes; // besides hero 1
        std::vector<uint64_t> onDiscovery;
        std::vector<msg::iteminfo> stacks;
        std::vector<uint64_t> chosen;
        std::string heroSlot, propSlot;
    };
    const Case cases[] = {
        {"the lowest level, ties by the smaller this-id",
         {hero(30, 1041, 5), hero(31, 1041, 3), hero(29, 1041, 3)}, {}, {item(2201, 2201, 100, 10)},
         {1, 29, 2201}, "itemicon/1041.webp|1/1", "itemicon/22201.webp|10/5"},
        {"a hero out on a discovery is skipped", {hero(30, 1041, 5), hero(31, 1041, 3)}, {31},
         {item(2201, 2201, 100, 10)}, {1, 30, 2201}, "itemicon/1041.webp|1/1", "itemicon/22201.webp|10/5"},
        {"nothing suitable", {hero(31, 1041, 3)}, {31}, {}, {1, 0, 0}, "itemicon/1041.webp|!0/1",
         "itemicon/22201.webp|!0/5"},
        {"only the first prop stack counts", {hero(30, 1041, 5)}, {}, {item(40, 2201, 100, 3), item(41, 2201, 100, 10)},
         {1, 30, 0}, "itemicon/1041.webp|1/1", "itemicon/22201.webp|!3/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        // The fuben data is loaded so that section 1 exists before its discovery list is set.
        FubenManager::instance()->loadData();
        setMoney(100000);
        addHeroes({hero(1, kSixSlots, 12)});
        wearSix(1, 11);
        for (const msg::heroinfo& h : c.heroes)
            addHeroes({h});
        for (const msg::iteminfo& p : c.stacks)
            MainCharacter::instance()->add_prop(p);
        // Heroes listed in section 1's discoveryHeroes are passed over. In case two, hero 31
        // (level 3) is out, so hero 30 (level 5) is taken.
        FubenManager::instance()->getSectionInfo(1)->discoveryHeroes = c.onDiscovery;
        HeroUpgradeComponent* s = showUpgrade(1);
        // In case one the levels are 5, 3 and 3, and the tie at level 3 goes to id 29 over 31. In
        // the last case only stack 40 (3 of 5) is read, so the 10 in stack 41 are ignored and the
        // prop reads 0.
        EXPECT_EQ(c.chosen, s->getChosen());
        EXPECT_EQ(c.heroSlot, slotText(s, 0));
        EXPECT_EQ(c.propSlot, slotText(s, 1));
        ui()->hide("ui_upgrade");
    }

    // A hero that is its own material never picks itself, but another card of its kind.
    resetState();
    addHeroes({hero(1, kOwnMaterial, 12)});
    wearSix(1, 11);
    MainCharacter::instance()->add_prop(item(2201, 2201, 100, 1));
    HeroUpgradeComponent* s = showUpgrade(1);
    // With only itself of its kind the hero slot stays 0. Adding card 2 and calling update() picks
    // that card.
    EXPECT_EQ((std::vector<uint64_t>{1, 0, 2201}), s->getChosen());
    addHeroes({hero(2, kOwnMaterial, 40)});
    s->update();
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 2201}), s->getChosen());
}

// 精卫 needs two heroes and 2 of 2201. Only two slots are drawn, yet all three materials are sent,
// in a 54-byte request.
TEST_F(HeroUpgradeTest, TwoOfThreeMaterialsAreDrawnAllAreSent)
{
    // 精卫 (1031): 后羿, 刑天 and 2 of 2201.
    addHeroes({hero(1, 1031, 12), hero(5, 1001, 3), hero(6, 1011, 3)});
    wearSix(1, 11);
    MainCharacter::instance()->add_prop(item(2201, 2201, 100, 2));
    HeroUpgradeComponent* s = showUpgrade(1);
    EXPECT_EQ((std::vector<uint64_t>{1, 5, 6, 2201}), s->getChosen());
    EXPECT_EQ("itemicon/1001.webp|1/1", slotText(s, 0));
    EXPECT_EQ("itemicon/1011.webp|1/1", slotText(s, 1));
    EXPECT_EQ("|", slotText(s, 2)) << "the third is not drawn";
    tap(s, named("mc_ok"));
    EXPECT_EQ(upgradeBytes(1, {5, 6, 2201}), lastSent());
    EXPECT_EQ(54u, net->sent.back().size());
}

// The slot shows a red "1/2", yet OK still sends the one card 3. The shown count does not block
// this need.
TEST_F(HeroUpgradeTest, ANeedOfTwoHeroesIsMetByOneCard)
{
    addHeroes({hero(1, kNeedsTwo, 12), hero(3, 1041, 8)});
    wearSix(1, 11);
    HeroUpgradeComponent* s = showUpgrade(1);
    EXPECT_EQ("itemicon/1041.webp|!1/2", slotText(s, 0));
    tap(s, named("mc_ok"));
    EXPECT_EQ(upgradeBytes(1, {3}), lastSent());
}

// The faulty entries each leave one log line. The chosen list keeps 0 in the two unmet places, so
// OK is refused with reminder 72.
TEST_F(HeroUpgradeTest, FaultyMaterialTextsAreLoggedAndRefused)
{
    kavtest::LogCapture log;
    addHeroes({hero(1, kFaultyMaterials, 12), hero(3, 1041, 8)});
    wearSix(1, 11);
    MainCharacter::instance()->add_prop(item(2201, 2201, 100, 5));
    HeroUpgradeComponent* s = showUpgrade(1);
    // 1041 found; "2_x_1" reads as item 0 (none); kind 5 picks nothing; "2_2201" is left out.
    EXPECT_EQ((std::vector<uint64_t>{1, 3, 0, 0}), s->getChosen());
    EXPECT_EQ(1, log.countContaining("entry \"2_2201\" left out"));
    EXPECT_EQ(1, log.countContaining("entry \"2_x_1\" is not numeric"));
    EXPECT_EQ(1, log.countContaining("of kind 5"));
    tap(s, named("mc_ok"));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(std::vector<std::string>{reminderText(72)}, toastTexts());
}

// Hero 2's drawing puts piece 2012 in slot 3. Hero 1 uses only slots 0 and 1, so slot 3 keeps its
// image with the count emptied. Tapping it still opens the 2012 tip with int parameter 2.
TEST_F(HeroUpgradeTest, ARedrawLeavesTheImagesAndTipsOfSlotsTheHeroDoesNotUse)
{
    addHeroes({hero(2, 1062, 20)});
    wearSix(2, 21);
    readyHero();
    HeroUpgradeComponent* s = showUpgrade(2);
    EXPECT_EQ("itemicon/22012.webp|1/1", slotText(s, 3));
    showUpgrade(1);
    EXPECT_EQ("itemicon/1041.webp|1/1", slotText(s, 0));
    EXPECT_EQ("itemicon/22012.webp|", slotText(s, 3)) << "the image stays, its count is emptied";
    tap(s, slot(s, 3));
    ASSERT_TRUE(shown("ui_itemtips"));
    EXPECT_EQ(2, paraOf("ui_itemtips")->getIntParam());
    EXPECT_EQ(2012u, paraOf("ui_itemtips")->getUInt64Param());
}

// Each case breaks one need of readyHero. A missing 2201 or a worn piece removed gives one toast.
// 4999 coins against the 5000 cost gives no toast, but the kind-2 shortage dialog opens and
// isCoinsShort is set.
TEST_F(HeroUpgradeTest, RefusalsAndTheRequest)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int reminders;
        bool coinDialog;
    };
    const Case cases[] = {
        {"a material not found", [] { MainCharacter::instance()->remove_prop(2201); }, 1, false},
        {"five pieces worn",
         [] {
             // Hero 1 is copied with its last equipment entry dropped and added again under the
             // same id, so the case runs with five worn pieces.
             msg::heroinfo h = MainCharacter::instance()->get_card(1);
             h.mutable_equip()->RemoveLast();
             MainCharacter::instance()->add_card(h);
         },
         1, false},
        {"coins one short", [] { setMoney(4999); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        net->sent.clear();
        clearToasts();
        setMoney(100000);
        readyHero();
        c.setUp();
        HeroUpgradeComponent* s = showUpgrade(1);
        tap(s, named("mc_ok"));
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ(c.reminders, toastCount());
        EXPECT_EQ(c.coinDialog, shown("ui_needalter"));
        EXPECT_EQ(c.coinDialog, s->isCoinsShort());
        if (c.coinDialog) {
            EXPECT_EQ(2, screen<NeedAlterComponent>("ui_needalter")->getKind());
        }
        ui()->hide("ui_needalter");
        ui()->hide("ui_upgrade");
    }

    // A hero at its last quality (no upgrade row) is refused without a message.
    resetState();
    net->sent.clear();
    clearToasts();
    // With no upgrade row the preview's count text shows, the cost is empty and slot 0 is undrawn.
    // OK sends nothing and shows no toast.
    addHeroes({hero(7, kNoUpgradeRow, 30)});
    wearSix(7, 71);
    HeroUpgradeComponent* s = showUpgrade(7);
    EXPECT_TRUE(s->getLayout()->getMc_showhero()->getTxt_countupgrate()->isVisible());
    EXPECT_EQ("", std::string(s->getLayout()->getTxt_gold()->getString()));
    EXPECT_EQ("|", slotText(s, 0));
    tap(s, named("mc_ok"));
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(std::vector<std::string>{}, toastTexts());

    // Coins exactly the cost: sent, 54 bytes, the flag cleared.
    resetState();
    setMoney(5000);
    readyHero();
    s = showUpgrade(1);
    tap(s, named("mc_ok"));
    ASSERT_EQ(1u, net->sent.size());
    EXPECT_EQ(upgradeBytes(1, {3, 2201}), lastSent());
    const Bytes sent = lastSent();
    // The first 24 bytes are compared literally, and the remaining 54 − 24 = 30 bytes must all be
    // zero.
    const Bytes head = {0x7e, 0x27, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x08};
    EXPECT_EQ(head, Bytes(sent.begin(), sent.begin() + head.size()));
    EXPECT_EQ(Bytes(54 - head.size(), 0), Bytes(sent.begin() + head.size(), sent.end()));
}

// The cost turns red (green 0) only below 5000 coins, with red at 255 in every case.
// refreshHeroUpgradeMoney changes nothing until a request has stopped for coins.
TEST_F(HeroUpgradeTest, TheCostIsRedBelowTheCoinsAndRefreshedOnlyAfterAStoppedRequest)
{
    readyHero();
    struct Case {
        uint32_t coins;
        bool red;
    };
    for (const Case& c : {Case{4999, true}, Case{5000, false}, Case{5001, false}}) {
        setMoney(c.coins);
        HeroUpgradeComponent* s = showUpgrade(1);
        const ccColor3B colour = s->getLayout()->getTxt_gold()->getColor();
        EXPECT_EQ(c.red ? 0 : 255, colour.g) << c.coins;
        EXPECT_EQ(255, colour.r) << c.coins;
    }
    setMoney(4000);
    HeroUpgradeComponent* s = showUpgrade(1);
    setMoney(6000);
    s->refreshHeroUpgradeMoney();
    EXPECT_EQ(0, s->getLayout()->getTxt_gold()->getColor().g) << "no stopped request: unchanged";
    setMoney(4000);
    tap(s, named("mc_ok"));
    ASSERT_TRUE(s->isCoinsShort());
    // Clearing the text shows that the refresh rewrote it. After the stopped request it sets
    // "5000" and a non-red colour.
    s->getLayout()->getTxt_gold()->setString("");
    setMoney(6000);
    s->refreshHeroUpgradeMoney();
    EXPECT_EQ("5000", std::string(s->getLayout()->getTxt_gold()->getString()));
    EXPECT_EQ(255, s->getLayout()->getTxt_gold()->getColor().g);
    EXPECT_TRUE(s->isCoinsShort()) << "the flag stays until the next show or request";
    showUpgrade(1);
    EXPECT_FALSE(s->isCoinsShort());
}

// The effect player is swapped for one that records paths and returns 5. updateRetInfo(1) clears
// the hero and the choice, plays the sound, adds one child effect and shows the result in the
// preview. The main hero and slots keep the old drawing until a one-second timer runs out.
TEST_F(HeroUpgradeTest, TheReplyShowsTheUpgradedHeroPlaysTheShowAndClearsAfterOneSecond)
{
    std::vector<std::string> played;
    BGMManager::setEffectPlayer([&played](const std::string& path) {
        played.push_back(path);
        return 5u;
    });
    readyHero();
    HeroUpgradeComponent* s = showUpgrade(1);
    // The server has turned hero 1 into 女娲 (1021).
    MainCharacter::instance()->add_card(hero(1, 1021, 12));
    const unsigned before = s->getLayout()->getChildrenCount();
    s->updateRetInfo(1);
    EXPECT_EQ(0u, s->getHeroId());
    EXPECT_TRUE(s->getChosen().empty());
    EXPECT_EQ(std::vector<std::string>{"sound/ui_quality_up.mp3"}, played);
    EXPECT_EQ(before + 1, s->getLayout()->getChildrenCount()) << "the effect at the gravity point";
    EXPECT_EQ("女娲", name(s->getLayout()->getMc_showhero()));
    // The first tick starts the timer. At 0.99 s the old drawing is still there, and the extra
    // 0.01 s reaching 1.0 clears it.
    scene->step(1, 0.0f); // the timer's first tick
    scene->step(1, 0.99f);
    EXPECT_EQ("伏羲", name(s->getLayout()->getMc_mainhero()));
    EXPECT_EQ("itemicon/1041.webp", slot(s, 0)->getLoader_eathero_icon()->getImagePath());
    scene->step(1, 0.01f);
    EXPECT_EQ("", name(s->getLayout()->getMc_mainhero()));
    EXPECT_FALSE(s->getLayout()->getMc_mainhero()->getMc_imgbottom()->isVisible());
    EXPECT_EQ("", std::string(s->getLayout()->getTxt_gold()->getString()));
    EXPECT_EQ("|", slotText(s, 0));
    EXPECT_FALSE(slot(s, 0)->getMc_img_itembottom3()->isVisible());
    EXPECT_EQ("女娲", name(s->getLayout()->getMc_showhero())) << "the result stays";
    // No hero now: OK refuses, a slot emptied after the result still opens its last tip.
    tap(s, named("mc_ok"));
    EXPECT_EQ(std::vector<std::string>{reminderText(72)}, toastTexts());
    tap(s, slot(s, 0));
    EXPECT_EQ(1, paraOf("ui_itemtips")->getIntParam());
    EXPECT_EQ(1041u, paraOf("ui_itemtips")->getUInt64Param());
}

// Both replies arrive while the screen is hidden. An unknown hero 99 still clears the id and the
// choice but draws and plays nothing. A held hero still plays the sound and adds the effect.
TEST_F(HeroUpgradeTest, HiddenAndUnknownHeroReplies)
{
    std::vector<std::string> played;
    BGMManager::setEffectPlayer([&played](const std::string& path) {
        played.push_back(path);
        return 5u;
    });
    readyHero();
    HeroUpgradeComponent* s = showUpgrade(1);
    ui()->hide("ui_upgrade");
    const unsigned children = s->getLayout()->getChildrenCount();
    s->updateRetInfo(99);
    EXPECT_EQ(0u, s->getHeroId());
    EXPECT_TRUE(s->getChosen().empty());
    EXPECT_TRUE(played.empty()) << "a hero not held: nothing drawn or played";
    EXPECT_EQ(children, s->getLayout()->getChildrenCount());
    EXPECT_EQ("女娲", name(s->getLayout()->getMc_showhero())) << "the preview as it was";

    MainCharacter::instance()->add_card(hero(1, 1021, 12));
    s->updateRetInfo(1);
    EXPECT_EQ(std::vector<std::string>{"sound/ui_quality_up.mp3"}, played) << "hidden, still played";
    EXPECT_EQ(children + 1, s->getLayout()->getChildrenCount());
}

// Taps covers three things. A slot tip opens at z 499 with int 2 and the prop base. A never-drawn
// slot opens nothing. The main hero opens the picker with int 3 and hero 1 and hides the upgrade
// screen, and back shows ui_hero with no parameter.
TEST_F(HeroUpgradeTest, Taps)
{
    readyHero();
    HeroUpgradeComponent* s = showUpgrade(1);
    tap(s, slot(s, 1));
    ASSERT_TRUE(shown("ui_itemtips"));
    EXPECT_EQ(499, ui()->getUICompomentPtrByName("ui_itemtips")->getZOrder());
    EXPECT_EQ(2, paraOf("ui_itemtips")->getIntParam());
    EXPECT_EQ(2201u, paraOf("ui_itemtips")->getUInt64Param());
    ui()->hide("ui_itemtips");
    // Thirty frames let the tip's closing effect finish, so the next tap's result is not confused
    // with it.
    scene->step(30); // its closing effect
    ASSERT_FALSE(shown("ui_itemtips"));
    tap(s, slot(s, 4));
    EXPECT_FALSE(shown("ui_itemtips")) << "a slot never drawn";

    tap(s, named("mc_mainhero"));
    EXPECT_FALSE(shown("ui_upgrade"));
    ASSERT_TRUE(shown("ui_select"));
    EXPECT_EQ(3, paraOf("ui_select")->getIntParam());
    EXPECT_EQ(1u, paraOf("ui_select")->getUInt64Param());
    ui()->hide("ui_select");

    showUpgrade(1);
    tap(s, named("btn_back"));
    EXPECT_FALSE(shown("ui_upgrade"));
    EXPECT_TRUE(shown("ui_hero"));
    EXPECT_EQ(nullptr, paraOf("ui_hero"));
}

} // namespace
