// Icon containers filled from table rows into a container with the standard named children,
// and the popups opened through the screen manager.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "Cards.h"
#include "INS_Label.h"
#include "INS_UIContainer.h"
#include "INS_UILoader.h"
#include "ItemManager.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UICompomentCreater.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "fake_screens.h"
#include "message.pb.h"
#include "propertymanager.h"
#include "showCardComponentPara.h"
#include "ui_test_scene.h"

using namespace zuz1000;

namespace {

// A tab-separated row of n cells, all "0" but the given ones (column numbers from 1).
std::string row(int columns, const std::map<int, std::string>& cells)
{
    // Columns are numbered from 1, and any column not in the map holds "0". For example, row(3,
    // {{2, "x"}}) gives "0\tx\t0".
    std::string line;
    for (int c = 1; c <= columns; ++c) {
        auto it = cells.find(c);
        line += (c > 1 ? "\t" : "") + (it != cells.end() ? it->second : std::string("0"));
    }
    return line;
}

const int kHero = 301;
const int kSword = 2101; // grade 3
const int kPiece = 2102; // a piece
const int kRune = 2103;

void loadTables()
{
    // The tables live in a singleton that outlasts each test, so they are parsed only once per
    // process.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Three filler lines come before each table's data rows.
    const std::string head = "h\nh\nh\n";
    Table_Manager* t = Table_Manager::sharedDirector();
    // heroInfo: 2 name, 3 step, 6 grade, 7 career, 14 base attack, 15 base defence,
    // 37 portrait, 38 big, 39 small, 40 middle icon.
    t->parseTXTData("heroInfo.txt", head + row(41, { { 1, std::to_string(kHero) }, { 2, "关羽" }, { 3, "3" },
                                                     { 6, "4" }, { 7, "2" }, { 14, "250" }, { 15, "120" },
                                                     { 37, "9037" }, { 38, "9038" }, { 39, "9039" },
                                                     { 40, "9040" } }) + "\n");
    // item: 2 name, 3 type, 4 grade, 14 big, 15 middle, 16 small icon.
    t->parseTXTData("item.txt", head +
                                    row(18, { { 1, std::to_string(kSword) }, { 2, "青龙刀" }, { 3, "1" }, { 4, "3" },
                                              { 14, "8014" }, { 15, "8015" }, { 16, "8016" } }) + "\n" +
                                    row(18, { { 1, std::to_string(kPiece) }, { 2, "碎片" }, { 3, "100" }, { 4, "2" },
                                              { 16, "8116" } }) + "\n" +
                                    row(18, { { 1, std::to_string(kRune) }, { 2, "符文" }, { 3, "110" }, { 4, "1" },
                                              { 16, "8216" } }) + "\n");
}

template <class T>
T* named(T* node, const std::string& name)
{
    // The container lookups work by UI name, so each child is given its name before it is added.
    node->setUIName(name);
    return node;
}

INS_UIContainer* starSlots(const std::string& name)
{
    // Each star-bar slot holds a star node and a sun node, which bar() reads back.
    INS_UIContainer* slot = named(INS_UIContainer::create(), name);
    slot->addChild(named(INS_UIContainer::create(), "mc_onestar"));
    slot->addChild(named(INS_UIContainer::create(), "mc_onesun"));
    return slot;
}

// An icon container as the layouts make it.
INS_UIContainer* makeIcon()
{
    // The "mc_star_N" names appear twice. They are direct children for the whole card's grade
    // stars, and also inside "mc_starbar" as slots with a star and a sun.
    INS_UIContainer* c = INS_UIContainer::create();
    for (const char* l : { "loader_icon", "loader_iconbottom", "loader_piece", "loader_career", "loader_herostep",
                           "loader_herosoul" })
        c->addChild(named(INS_UILoader::createWithSize(80, 80), l));
    for (const char* m : { "mc_img_itembottom2", "mc_img_itembottom3", "mc_namebottom" })
        c->addChild(named(INS_UIContainer::create(), m));
    for (const char* t : { "txt_level", "txt_attack", "txt_defence", "txt_name" })
        c->addChild(named(INS_Label::create(), t));
    for (const char* t : { "txt_num", "txt_num_red" })
        c->addChild(named(INS_ImageLabel::create("", "fonts/kav_sample.fnt", 80, 24, 0), t));
    INS_UIContainer* bar = named(INS_UIContainer::create(), "mc_starbar");
    for (int i = 0; i < 5; ++i) {
        bar->addChild(starSlots("mc_star_" + std::to_string(i)));
        c->addChild(named(INS_UIContainer::create(), "mc_star_" + std::to_string(i))); // the whole card's grade stars
    }
    c->addChild(bar);
    // No parent owns the container, so it is retained here and released in TearDown.
    c->retain();
    return c;
}

std::string path(INS_UIContainer* c, const char* loader)
{
    return c->getChildUILoader(loader)->getImagePath();
}

std::string text(INS_UIContainer* c, const char* name)
{
    // A label is tried first. Otherwise the name must belong to an image label, because the result
    // is dereferenced unchecked.
    if (INS_Label* l = c->getChildLabelByName(name))
        return l->getString();
    return c->getChildImageLabelByName(name)->getString();
}

bool shown(INS_UIContainer* c, const std::string& name)
{
    return c->getUIChildByName(name)->getUINode()->isVisible();
}

// Which slots of the star bar show a star and which a sun: "s" star, "S" sun, "-" none.
std::string bar(INS_UIContainer* c)
{
    INS_UIContainer* b = c->getChildContainerByName("mc_starbar");
    std::string out;
    for (int i = 0; i < 5; ++i) {
        INS_UIContainer* slot = b->getChildContainerByName("mc_star_" + std::to_string(i));
        // The sun is checked before the star, so a slot showing both counts as a sun.
        out += shown(slot, "mc_onesun") ? 'S' : shown(slot, "mc_onestar") ? 's' : '-';
    }
    return out;
}

class UIDataIconsTest : public testing::Test {
protected:
    void SetUp() override
    {
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({ std::string(KAV_SOURCE_DIR) + "/Resources/" });
        loadTables();
        m_icon = makeIcon();
    }
    void TearDown() override
    {
        m_icon->release();
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths({});
    }

    UIDataManager* ui() { return UIDataManager::instance(); }
    INS_UIContainer* m_icon = nullptr;
};

TEST_F(UIDataIconsTest, StarBarTurnsSixStarsAndMoreIntoSuns)
{
    struct Case {
        int star;
        const char* bar;
    } cases[] = { { 7, "SSsss" }, { 10, "SSSSS" }, { 6, "Sssss" }, { 5, "sssss" }, { 3, "sss--" }, { 0, "-----" } };
    HeroCard card;
    for (const Case& c : cases) {
        card.info.set_star((uint32_t)c.star);
        ui()->setHeroStar(m_icon, &card);
        EXPECT_EQ(c.bar, bar(m_icon)) << c.star;
        EXPECT_TRUE(shown(m_icon, "mc_starbar"));
    }
    // A null hero hides the whole bar.
    ui()->setHeroStar(m_icon, nullptr);
    EXPECT_FALSE(shown(m_icon, "mc_starbar"));
    // The last case set star 0, so the slots were all empty before the rune call.
    ui()->setFuWenStar(m_icon, nullptr); // a rune bar shows, slots as they were
    EXPECT_TRUE(shown(m_icon, "mc_starbar"));
    EXPECT_EQ("-----", bar(m_icon));
}

TEST_F(UIDataIconsTest, HeroIconFromTheRowAndTheCard)
{
    const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(kHero);
    ASSERT_NE(nullptr, hero);
    HeroCard card;
    card.info.set_level(12);
    card.info.set_soullevel(2);
    card.info.set_star(4);
    // At middle size the icon comes from the row's middle-icon column, 9040. The bottom frame uses
    // the row's grade (4), and the career and step images use the row's career (2) and step (3).
    // The soul image uses the card's soul level (2).
    ui()->fillHeroContainer(m_icon, &card, hero, IMG_SIZE_MIDDLE, true);
    EXPECT_EQ("itemicon/9040.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ("itemicon/img_miditem_4.webp", path(m_icon, "loader_iconbottom"));
    EXPECT_EQ("itemicon/img_career2.webp", path(m_icon, "loader_career"));
    EXPECT_EQ("itemicon/img_herostep3.webp", path(m_icon, "loader_herostep"));
    EXPECT_EQ("itemicon/img_soul_2.webp", path(m_icon, "loader_herosoul"));
    EXPECT_EQ("12", text(m_icon, "txt_level"));
    EXPECT_EQ("12", text(m_icon, "txt_attack")); // the smaller icons show the level there
    EXPECT_EQ("关羽", text(m_icon, "txt_name"));
    EXPECT_TRUE(shown(m_icon, "mc_namebottom"));
    // A card star of 4 lights the first four slots as stars.
    EXPECT_EQ("ssss-", bar(m_icon));

    // The whole card keeps the attack; without a card, the hero kind's values at level 1.
    ui()->fillHeroContainer(m_icon, nullptr, hero, IMG_SIZE_WHOLE, true);
    EXPECT_EQ("itemicon/9038.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ(std::to_string(propertymanager::instance()->getAttByBaseid(kHero, 1)), text(m_icon, "txt_attack"));
    EXPECT_EQ(std::to_string(propertymanager::instance()->getDefByBaseid(kHero, 1)), text(m_icon, "txt_defence"));
    EXPECT_NE("1", text(m_icon, "txt_attack"));
    EXPECT_EQ("1", text(m_icon, "txt_level"));

    // The portrait size uses the portrait column (9037) and sets no bottom frame.
    ui()->fillHeroContainer(m_icon, nullptr, hero, IMG_SIZE_PORTRAIT, true);
    EXPECT_EQ("itemicon/9037.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ("", path(m_icon, "loader_iconbottom"));

    // Clearing empties the loaders and texts and hides the bottom frame and the name background.
    ui()->clearHeroContainer(m_icon);
    EXPECT_EQ("", path(m_icon, "loader_icon"));
    EXPECT_EQ("", text(m_icon, "txt_level"));
    EXPECT_FALSE(shown(m_icon, "mc_img_itembottom2"));
    EXPECT_FALSE(shown(m_icon, "mc_namebottom"));
}

TEST_F(UIDataIconsTest, ItemIconGradeStarsPiecesAndRunes)
{
    Table_Manager* t = Table_Manager::sharedDirector();
    // At whole size the sword's grade 3 shows the first three of the container's own grade stars
    // and picks the grade-3 whole bottom. The attack is the item kind's value at level 1, and the
    // star bar stays hidden.
    ui()->fillItemContainer(m_icon, nullptr, t->getTable_item(kSword), IMG_SIZE_WHOLE);
    EXPECT_EQ("itemicon/8014.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ("itemicon/img_wholeitem_3.webp", path(m_icon, "loader_iconbottom"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i < 3, shown(m_icon, "mc_star_" + std::to_string(i))) << i;
    EXPECT_EQ(std::to_string(ItemManager::instance()->getAttByBaseid(kSword, 1)), text(m_icon, "txt_attack"));
    EXPECT_FALSE(shown(m_icon, "mc_starbar"));
    EXPECT_EQ("青龙刀", text(m_icon, "txt_name"));

    ItemBase item;
    item.info.set_level(7);
    // At middle size, given an item, the attack field shows the item's level, 7, in place of an
    // attack value.
    ui()->fillItemContainer(m_icon, &item, t->getTable_item(kSword), IMG_SIZE_MIDDLE);
    EXPECT_EQ("itemicon/8015.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ("7", text(m_icon, "txt_attack"));

    // The piece row (type 100) fills the piece loader, and its grade 2 picks the small bottom
    // frame.
    ui()->fillItemContainer(m_icon, nullptr, t->getTable_item(kPiece), IMG_SIZE_SMALL);
    EXPECT_EQ("itemicon/img_itempiece_91.webp", path(m_icon, "loader_piece"));
    EXPECT_EQ("itemicon/img_item_2.webp", path(m_icon, "loader_iconbottom"));

    item.info.set_star(2);
    // The rune row (type 110) shows the star bar from the item's star count, so 2 gives "ss---".
    ui()->fillItemContainer(m_icon, &item, t->getTable_item(kRune), IMG_SIZE_SMALL);
    EXPECT_TRUE(shown(m_icon, "mc_starbar"));
    EXPECT_EQ("ss---", bar(m_icon));

    // With no row the container is left as the rune call set it, small icon 8216 included.
    ui()->fillItemContainer(m_icon, nullptr, nullptr, IMG_SIZE_SMALL); // no row: nothing changes
    EXPECT_EQ("itemicon/8216.webp", path(m_icon, "loader_icon"));
}

TEST_F(UIDataIconsTest, MaterialSlotsShowOwnedOfNeeded)
{
    const Table_item* sword = Table_Manager::sharedDirector()->getTable_item(kSword);
    // Owning as many as needed counts as enough, so "5/5" goes in the plain number and the red one
    // stays hidden.
    ui()->fillItemMetialContainer(m_icon, sword, 5, 5, IMG_SIZE_SMALL);
    EXPECT_EQ("5/5", text(m_icon, "txt_num"));
    EXPECT_TRUE(shown(m_icon, "txt_num"));
    EXPECT_FALSE(shown(m_icon, "txt_num_red"));
    // When short, the count moves to the red number and the plain one is emptied and hidden, so a
    // reused slot shows only one count.
    ui()->fillItemMetialContainer(m_icon, sword, 4, 5, IMG_SIZE_SMALL);
    EXPECT_EQ("4/5", text(m_icon, "txt_num_red"));
    EXPECT_EQ("", text(m_icon, "txt_num"));
    EXPECT_FALSE(shown(m_icon, "txt_num"));
    // A hero material at small size takes the row's small-icon column, 9039, and 1 of 2 shows in
    // red.
    ui()->fillHeroMetialContainer(m_icon, Table_Manager::sharedDirector()->getTable_heroInfo(kHero), 1, 2,
                                  IMG_SIZE_SMALL);
    EXPECT_EQ("itemicon/9039.webp", path(m_icon, "loader_icon"));
    EXPECT_EQ("1/2", text(m_icon, "txt_num_red"));
}

TEST_F(UIDataIconsTest, RewardSlotByTypeAndId)
{
    // Type 3 with the sword id fills an item slot at small size (icon 8016), with the count as
    // text.
    ui()->fillLoadContainer(m_icon, 3, kSword, 5, IMG_SIZE_SMALL);
    EXPECT_EQ("5", text(m_icon, "txt_num"));
    EXPECT_EQ("itemicon/8016.webp", path(m_icon, "loader_icon"));
    // Type 1 fills a hero slot. A zero count clears the number, and at whole size the attack is
    // the hero kind's level-1 value.
    ui()->fillLoadContainer(m_icon, 1, kHero, 0, IMG_SIZE_WHOLE);
    EXPECT_EQ("", text(m_icon, "txt_num")); // a reused slot keeps no old count
    EXPECT_EQ(std::to_string(propertymanager::instance()->getAttByBaseid(kHero, 1)), text(m_icon, "txt_attack"));
    // At small size the attack field shows the level, 1.
    ui()->fillLoadContainer(m_icon, 1, kHero, 0, IMG_SIZE_SMALL);
    EXPECT_EQ("1", text(m_icon, "txt_attack"));
    // An id with no row leaves an empty icon.
    ui()->fillLoadContainer(m_icon, 4, 999999, 2, IMG_SIZE_SMALL); // no row: an empty slot
    EXPECT_EQ("", path(m_icon, "loader_icon"));
    // The expected "2" is the count left by the previous call, since type 0 changes nothing.
    ui()->fillLoadContainer(m_icon, 0, kSword, 2, IMG_SIZE_SMALL); // type 0: untouched
    EXPECT_EQ("2", text(m_icon, "txt_num"));
}

TEST_F(UIDataIconsTest, PopupsAndRewardTipsGoThroughTheScreenManager)
{
    kavtest::UITestScene scene;
    for (const char* name : { "ui_needalter", "ui_itemtips", "ui_manyitem" })
        UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
    UIManager* screens = UIManager::sharedDirector();

    // The needed-alter popup carries its argument as its int parameter, becomes the current
    // screen, and sits at z-order 500.
    ui()->showNeedAlter(3);
    UICompoment* alter = screens->getUICompomentPtrByName("ui_needalter");
    ASSERT_NE(nullptr, alter);
    EXPECT_EQ(3, alter->getComponentParam()->getIntParam());
    EXPECT_EQ("ui_needalter", screens->getCurrentComponentName());
    EXPECT_EQ(500, alter->getZOrder());

    // The second argument is stored as an unsigned 64-bit value, so -5 wraps to 2^64 - 5. The tips
    // screen sits at z-order 499, one below the alter popup.
    ui()->showIconTips(2, -5);
    UICompoment* tips = screens->getUICompomentPtrByName("ui_itemtips");
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(2, tips->getComponentParam()->getIntParam());
    EXPECT_EQ(0xFFFFFFFFFFFFFFFBull, tips->getComponentParam()->getUInt64Param());
    EXPECT_EQ(499, tips->getZOrder());

    ScrollMessageManager* toasts = ScrollMessageManager::sharedDirector();
    toasts->init(scene.scene());
    msg::reward_data gold;
    gold.set_gold(100);
    // A reward holding only gold opens no screen and queues no text.
    ui()->showRewardDataManyItem(&gold); // gold alone: no screen, no text
    EXPECT_EQ(nullptr, screens->getUICompomentPtrByName("ui_manyitem"));
    EXPECT_TRUE(toasts->getQueue().empty());

    msg::reward_data reward;
    reward.add_hero_list()->set_baseid(kHero);
    reward.add_material_list()->set_baseid(kPiece);
    reward.add_equip_list()->set_baseid(kSword);
    reward.set_exp(30);
    // The many-item screen opens without becoming the current screen. Its cards follow the hero,
    // material and equip lists in that order, with kinds 1, 4 and 3.
    ui()->showRewardDataManyItem(&reward);
    UICompoment* many = screens->getUICompomentPtrByName("ui_manyitem");
    ASSERT_NE(nullptr, many);
    EXPECT_EQ("ui_itemtips", screens->getCurrentComponentName()); // not recorded
    showCardComponentPara* cards = dynamic_cast<showCardComponentPara*>(many->getComponentParam());
    ASSERT_NE(nullptr, cards);
    ASSERT_EQ(3u, cards->getCards().size());
    EXPECT_EQ(1, cards->getCards()[0].kind);
    EXPECT_EQ(4, cards->getCards()[1].kind);
    EXPECT_EQ(3, cards->getCards()[2].kind);
    EXPECT_EQ((unsigned)kSword, cards->getCards()[2].id);
    // The experience text goes straight onto the toast layer and starts the queue running.
    EXPECT_TRUE(toasts->isQueueRunning()); // the experience text shows at once
    EXPECT_EQ(1u, toasts->getToastLayer()->getChildrenCount());

    reward.set_gold(10);
    // The tips call adds one more node to the toast layer and leaves four texts waiting in the
    // queue.
    ui()->showRewardDataTips(&reward);
    EXPECT_EQ(2u, toasts->getToastLayer()->getChildrenCount()); // first shown, the rest queued
    EXPECT_EQ(4u, toasts->getQueue().size());
    // TearDown does not clear the registered creators, so this test clears its own.
    UICompomentCreater::clearCreators();
}

} // namespace
