// The hero screen: selection on show, the two strips and their drags, the information area,
// the touch table with its level gates, the equipment and rune panels, the red points, the
// upgrade-readiness test and the evolve guide effect.
#include "HeroFixture.h"

#include "AnimateNode.h"
#include "CCNotificationCenter.h"
#include "CardSelectComponentPara.h"
#include "HeroScreenRules.h"
#include "INS_UILoader.h"
#include "UI_hero.h"
#include "UI_hero_cell.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

// Test fixture over HeroFixture. Its helpers read the shown HeroComponent's widgets by child name,
// so each test compares plain strings, ids and visibility flags instead of walking widget trees
// itself.
class HeroScreenTest : public HeroFixture {
protected:
    static UI_hero_cell_mc_hero_cell* face(HeroComponent* h, int i)
    {
        // Face cells are named "mc_hero_0" upward. The cast gives null when the child is absent or
        // is not a UI_hero_cell, and face then returns null as well.
        auto* cell = dynamic_cast<UI_hero_cell*>(h->getFaceContainer()->getChildContainerByName("mc_hero_" + std::to_string(i)));
        return cell ? cell->getMc_hero_cell() : nullptr;
    }
    static INS_UISprite* faceElement(HeroComponent* h, int i)
    {
        // Unlike face, this returns the outer element, which is what a tap is delivered to.
        return h->getFaceContainer()->getChildContainerByName("mc_hero_" + std::to_string(i));
    }
    // "-" nothing, "*" a star, "o" a sun at each of the five positions.
    static std::string stars(HeroComponent* h)
    {
        std::string out;
        for (int i = 0; i < 5; ++i) {
            INS_UIContainer* place = h->getLayout()->getMc_starbar()->getChildContainerByName("mc_star_" + std::to_string(i));
            const bool star = place->getChildContainerByName("mc_onestar")->isVisible();
            const bool sun = place->getChildContainerByName("mc_onesun")->isVisible();
            // '?' marks a position where the star and the sun both show. No expected pattern
            // contains it, so every star check also shows that the two marks never appear
            // together.
            out += sun ? (star ? '?' : 'o') : (star ? '*' : '-');
        }
        return out;
    }
    static std::vector<std::string> unionTexts(HeroComponent* h)
    {
        std::vector<std::string> out;
        INS_UIContainer* skills = h->getLayout()->getHero_unionskill_container();
        // There are four union-skill cells, mc_unionskill_0 to mc_unionskill_3, and they are read
        // in that order.
        for (int i = 0; i < 4; ++i)
            out.push_back(skills->getChildContainerByName("mc_unionskill_" + std::to_string(i))
                              ->getChildLabelByName("txt_unionskill")
                              ->getString());
        return out;
    }
    static std::string pagePath(HeroComponent* h, int page)
    {
        // Pages are found by a tag equal to their index. The result is "(none)" when no loader
        // carries that tag, so such a case shows as an unequal string.
        auto* loader = dynamic_cast<INS_UILoader*>(h->getPictureContainer()->getChildByTag(page));
        return loader ? loader->getImagePath() : "(none)";
    }
    static INS_UIContainer* wepon(HeroComponent* h, int k)
    {
        // The weapon slot names have no separator before the number: slot 2 is "mc_wepon2".
        return h->getLayout()->getMc_equip()->getChildContainerByName("mc_wepon" + std::to_string(k));
    }
    static INS_UIContainer* rune(HeroComponent* h, int k)
    {
        return h->getLayout()->getMc_fuwenbar()->getChildContainerByName("mc_fuwen" + std::to_string(k));
    }
    static CCPoint centreOf(CCNode* node)
    {
        // boundingBox is in the parent's space, so for a child of the layout this is a point in
        // layout coordinates, as dragPicture expects.
        const CCRect box = node->boundingBox();
        return CCPoint(box.getMidX(), box.getMidY());
    }
    // A drag of the picture by dx points that starts at a point of the layout.
    void dragPicture(HeroComponent* h, float dx, CCPoint from)
    {
        CCNode* layout = h->getLayout();
        CCTouch touch;
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        // The touch takes screen coordinates whose y grows downward, hence win.height - world.y
        // after converting from layout space to world space.
        CCPoint world = layout->convertToWorldSpace(from);
        touch.setTouchInfo(1, world.x, win.height - world.y);
        h->onTouchBeginCompoment(&touch, nullptr);
        world = layout->convertToWorldSpace(CCPoint(from.x + dx, from.y));
        touch.setTouchInfo(1, world.x, win.height - world.y);
        // One move, then an end at the same point; with a dx of 0 the whole drag is a tap.
        h->onTouchMovedCompoment(&touch, nullptr);
        h->onTouchEndCompoment(&touch, nullptr);
        // Thirty frames let any snap or page animation settle before the caller reads the page
        // index.
        scene->step(30);
    }
    // The screen publishes its current hero on the MainCharacter singleton; 0 means the selected
    // slot holds no hero.
    static uint64_t shownHero() { return MainCharacter::instance()->shownHeroId; }
};

TEST_F(HeroScreenTest, FirstShowWithAnEmptyLineUp)
{
    setLevel(12);
    HeroComponent* h = showHero();
    ASSERT_NE(nullptr, h);
    // With no heroes, slot 0 is the first empty slot and is selected.
    EXPECT_EQ(0, h->getSelectedSlot());
    EXPECT_EQ(4, h->getPictureCount()); // level 12 allows four heroes
    // Page 0 of an empty slot shows "itemicon/30000.webp".
    EXPECT_EQ("itemicon/30000.webp", pagePath(h, 0));
    EXPECT_EQ(0u, shownHero());
    EXPECT_FALSE(h->getLayout()->getMc_heroinfo()->isVisible());
    EXPECT_EQ((std::vector<std::string>{"无", "无", "无", "无"}), unionTexts(h));
    EXPECT_EQ("-----", stars(h));
    // Faces: four empty ones, two locked with the level that opens them.
    EXPECT_TRUE(face(h, 0)->getMc_select()->isVisible());
    // Slot 3 is the last open slot at level 12, empty but unlocked; slot 4 is locked.
    EXPECT_TRUE(face(h, 3)->getMc_none()->isVisible());
    EXPECT_FALSE(face(h, 3)->getMc_lock()->isVisible());
    EXPECT_TRUE(face(h, 4)->getMc_lock()->isVisible());
    // The lock text is the level that propertymanager returns for 5, followed by "级".
    EXPECT_EQ(std::to_string(propertymanager::instance()->getUserLevel(5)) + "级",
              face(h, 4)->getTxt_lock_level()->getString());

    // A tap on the picture where the hero stands opens the picker for the empty slot.
    dragPicture(h, 0, centreOf(h->getLayout()->getMc_touchhero()));
    // A zero-length drag over the hero area counts as a tap. For an empty slot it replaces the
    // hero screen with the picker, which gets int 1 and hero 0.
    ASSERT_TRUE(shown("ui_select"));
    EXPECT_FALSE(shown("ui_hero"));
    ASSERT_NE(nullptr, paraOf("ui_select"));
    EXPECT_EQ(1, paraOf("ui_select")->getIntParam());
    EXPECT_EQ(0u, paraOf("ui_select")->getUInt64Param());
}

TEST_F(HeroScreenTest, SelectionOnShow)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5), hero(2, 1011, 5)});
    lineUp({1, 2});
    HeroComponent* h = showHero();
    // Heroes 1 and 2 fill slots 0 and 1. With four slots open, the first empty slot, 2, is chosen
    // and no hero is shown.
    EXPECT_EQ(2, h->getSelectedSlot()) << "two of four: the first empty slot";
    EXPECT_EQ(0u, shownHero());

    // Tapping an unselected face selects its slot and shows that slot's hero.
    tap(h, faceElement(h, 1));
    EXPECT_EQ(1, h->getSelectedSlot());
    EXPECT_EQ(2u, shownHero());
    ui()->hide("ui_hero");
    // para(0, true): a true bool keeps slot 1 from the last show instead of choosing the first
    // empty slot again.
    showHero(para(0, true));
    EXPECT_EQ(1, h->getSelectedSlot()) << "bool true keeps the selection";

    ui()->hide("ui_hero");
    // Without the flag the selection is worked out again, which gives slot 2.
    showHero();
    EXPECT_EQ(2, h->getSelectedSlot());

    // Only the low 32 bits of the 64-bit value reset the face strip.
    h->getFaceScrollView()->setContentOffset(CCPoint(-140, 0), false);
    ui()->hide("ui_hero");
    // 1ull << 32 has its low 32 bits at 0, so the strip keeps its -140 offset. The value 1 used
    // below has a low bit set and resets the offset to 0.
    showHero(para(0, false, 1ull << 32));
    EXPECT_FLOAT_EQ(-140, h->getFaceScrollView()->getContentOffset().x);
    ui()->hide("ui_hero");
    showHero(para(0, false, 1));
    EXPECT_FLOAT_EQ(0, h->getFaceScrollView()->getContentOffset().x);
    EXPECT_EQ(2, h->getSelectedSlot());
}

TEST_F(HeroScreenTest, StarsSoulAndNames)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5, 0, 2)});
    lineUp({1});
    HeroComponent* h = showHero(para(0, true));
    ASSERT_EQ(1u, shownHero());
    // The soul picture path is built from the soul level as "img_soul_<n>.webp".
    EXPECT_EQ("itemicon/img_soul_2.webp", h->getLayout()->getLoader_herosoul()->getImagePath());
    // Star counts and the five marks they give. Counts up to 5 fill '*' from the left, and each
    // star above 5 turns one more position into a sun from the left, so 7 gives "oo***". From 10
    // on, all five positions are suns; 11 and 0x80000000 still give "ooooo", so large counts,
    // including one with the top bit set, are capped.
    struct Case {
        uint32_t star;
        const char* marks;
    } const cases[] = {{0, "-----"},      {5, "*****"},      {6, "o****"},         {7, "oo***"},
                       {10, "ooooo"},     {11, "ooooo"},     {0x80000000u, "ooooo"}};
    // The card is changed in place, and refreshUIData reads it again; no notice is needed.
    HeroCard* card = MainCharacter::instance()->get_cardData(1);
    for (const Case& c : cases) {
        card->info.set_star(c.star);
        h->refreshUIData();
        EXPECT_EQ(c.marks, stars(h)) << c.star;
    }
    // A soul level of no sample picture still names its picture.
    card->info.set_soullevel(5);
    h->refreshUIData();
    EXPECT_EQ("itemicon/img_soul_5.webp", h->getLayout()->getLoader_herosoul()->getImagePath());
    // Soul level 0 clears the picture to an empty path rather than naming "img_soul_0".
    card->info.set_soullevel(0);
    h->refreshUIData();
    EXPECT_EQ("", h->getLayout()->getLoader_herosoul()->getImagePath());

    // The name goes into the label of the hero's quality; other qualities show none.
    struct Name {
        uint32_t base;
        int label; // 1-5, 0 none
    } const names[] = {{1031, 2}, {1001, 3}, {1021, 4}, {1051, 5}, {kQuality0, 0}, {kQuality6, 0}};
    // Bases 1031, 1001, 1021 and 1051 put the name in labels 2 to 5. No row uses label 1, and
    // kQuality0 and kQuality6 leave every label empty.
    UI_hero_mc_heroinfo* info = h->getLayout()->getMc_heroinfo();
    for (const Name& n : names) {
        card->info.set_dwbaseid(n.base);
        h->refreshUIData();
        INS_ImageLabel* labels[] = {info->getTxt_heroname(), info->getTxt_heroname2(), info->getTxt_heroname3(),
                                    info->getTxt_heroname4(), info->getTxt_heroname5()};
        // All five labels are checked on each row, so a name left over from the previous base
        // would fail this check.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(i + 1 == n.label ? Table_Manager::sharedDirector()->getTable_heroInfo(n.base)->name
                                       : std::string(),
                      labels[i]->getString())
                << n.base << " label " << i + 1;
    }
}

TEST_F(HeroScreenTest, UnionSkillsAndBadTableTexts)
{
    setLevel(12);
    // kBadTexts is a hero row whose union and equipment texts are malformed, as the checks after
    // the tap show.
    addHeroes({hero(1, 1001, 5), hero(2, kBadTexts, 5)});
    lineUp({1, 2});
    HeroComponent* h = showHero(para(0, true));
    // Hero 1001: union skills 1 and 2 by name, the other cells "无".
    const auto* tables = Table_Manager::sharedDirector();
    // Hero 1001 lists union skills 1 and 2; the remaining cells read "无".
    EXPECT_EQ((std::vector<std::string>{tables->getTable_unionskill(1)->name, tables->getTable_unionskill(2)->name,
                                        "无", "无"}),
              unionTexts(h));
    // A row whose union text holds a piece of no skill ("1:zz"): that piece alone is skipped.
    // Its equipment text is no list of numbers: logged, the equipment cleared.
    kavtest::LogCapture log;
    // The capture starts after the first show, so the log line counted comes from drawing hero 2.
    tap(h, faceElement(h, 1));
    ASSERT_EQ(2u, shownHero());
    EXPECT_EQ((std::vector<std::string>{tables->getTable_unionskill(1)->name, "无", "无", "无"}), unionTexts(h));
    EXPECT_GT(log.countContaining("are not numbers"), 0);
    // Cleared means that every slot's uint32 data is 0.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(0u, wepon(h, k)->getUIUInt32Data()) << k;
}

TEST_F(HeroScreenTest, StripAndPagerRules)
{
    // The herorules functions are checked directly, with no screen. pageFaceStrip gives the
    // strip's new offset from its current offset, the selected index and the face count. Index 3
    // of six, starting at 0, moves the strip to -420; index 3 of four only reaches -280; index 2
    // of six stays at 0; offsets of -420 and -140 return to 0 for indices 1 and 0.
    struct Strip {
        float offset;
        int index, count;
        float expected;
    } const strips[] = {{0, 3, 6, -420}, {0, 3, 4, -280}, {0, 2, 6, 0}, {-420, 1, 6, 0}, {-140, 0, 6, 0}};
    for (const Strip& s : strips)
        EXPECT_FLOAT_EQ(s.expected, herorules::pageFaceStrip(s.offset, s.index, s.count))
            << s.offset << " " << s.index << " " << s.count;
    // A drag under 3 points either way is a tap: 2 and -2.9 are taps, 3 is not. From page 1, up to
    // 50 points either way stays on page 1; 51 to the right goes to page 0, and 51 to the left
    // goes to page 2.
    struct Drag {
        float dragged;
        bool tap;
        int target;
    } const drags[] = {{2, true, 1}, {-2.9f, true, 1}, {3, false, 1}, {50, false, 1}, {-50, false, 1},
                       {51, false, 0}, {-51, false, 2}};
    for (const Drag& d : drags) {
        EXPECT_EQ(d.tap, herorules::isPictureTap(d.dragged)) << d.dragged;
        EXPECT_EQ(d.target, herorules::pagerTarget(d.dragged, 1)) << d.dragged;
    }
}

TEST_F(HeroScreenTest, PictureDrags)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5), hero(2, 1011, 5), hero(3, 1021, 5)});
    lineUp({1, 2, 3});
    HeroComponent* h = showHero(para(0, true));
    ASSERT_EQ(0, h->getSelectedSlot());
    // A tap on the hero's centre opens the detail. The aside point sits 5 points above the
    // picture's bottom edge, where drags page instead.
    const CCPoint middle = centreOf(h->getLayout()->getLoader_hero());
    const CCPoint aside(middle.x, h->getLayout()->getLoader_hero()->boundingBox().getMinY() + 5);
    dragPicture(h, -50, aside);
    EXPECT_EQ(0, h->getPictureIndex()) << "50 points snap back";
    // A 51-point drag pages to slot 1, and both the selection and the shown hero follow the page.
    dragPicture(h, -51, aside);
    EXPECT_EQ(1, h->getPictureIndex());
    EXPECT_EQ(1, h->getSelectedSlot());
    EXPECT_EQ(2u, shownHero());
    dragPicture(h, 51, aside);
    EXPECT_EQ(0, h->getPictureIndex());
    dragPicture(h, 51, aside);
    EXPECT_EQ(0, h->getPictureIndex()) << "page 0 dragged to the right stays";
    EXPECT_FALSE(shown("ui_hero_detail"));
    // Two points on the hero: a tap, the hero's detail (flag off).
    dragPicture(h, 2, middle);
    // A 2-point drag over the hero is a tap: the detail opens over the hero screen with hero 1 and
    // int 1.
    ASSERT_TRUE(shown("ui_hero_detail"));
    EXPECT_EQ(1u, paraOf("ui_hero_detail")->getUInt64Param());
    EXPECT_EQ(1, paraOf("ui_hero_detail")->getIntParam());
    EXPECT_TRUE(shown("ui_hero"));
}

TEST_F(HeroScreenTest, AMovedStripTriggersNoButton)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5)});
    lineUp({1});
    HeroComponent* h = showHero(para(0, true));
    CCTouch touch;
    touch.setTouchInfo(1, 1, 1);
    // Each scroll view in turn: a touch begins, the view shifts one point, then the touch ends on
    // the close button, and the moved view blocks the button. The offset is then put back so the
    // next round starts unmoved.
    for (INS_ScrollView* moved : {h->getFaceScrollView(), h->getPictureScrollView()}) {
        h->onTouchBeginCompoment(&touch, nullptr);
        const CCPoint offset = moved->getContentOffset();
        moved->setContentOffset(CCPoint(offset.x - 1, 0), false);
        h->onTouchEndCompoment(named("btn_close"), &touch, nullptr);
        EXPECT_TRUE(shown("ui_hero"));
        moved->setContentOffset(offset, false);
    }
    // The same button, touched with no movement, closes the screen.
    tap(h, named("btn_close"));
    EXPECT_FALSE(shown("ui_hero"));
}

TEST_F(HeroScreenTest, TouchTable)
{
    // Each row gives the name tapped, the player level, whether hero 1 is selected, the reminder
    // toasted, and, for an opened screen, its z order and params. Gates read from the rows:
    // btn_bag needs level 20 (reminder 55 below it), btn_herolist needs 28 (56) and btn_fuwen
    // gives 57 at 24. btn_levelup refuses at level 5 with 41. mc_lock_0 gives 58 at 19 and nothing
    // at 20. With no hero selected, touches that need one give 40.
    struct Case {
        const char* name;
        uint32_t level;
        bool hero;           // the selected slot holds hero 1 (level 5), else an empty slot
        int reminder;        // 0: none
        const char* opens;   // the screen shown, or ""
        int z;
        int intParam;
        uint64_t heroParam;
    } const cases[] = {
        {"btn_levelup", 30, false, 40, "", 0, 0, 0},
        {"btn_levelup", 5, true, 41, "", 0, 0, 0},
        {"btn_levelup", 30, true, 0, "ui_equip_option", 0, 0, 0},
        {"btn_upgrate", 30, false, 40, "", 0, 0, 0},
        {"btn_upgrate", 30, true, 0, "ui_upgrade", 0, 0, 1},
        {"btn_bag", 30, false, 40, "", 0, 0, 0},
        {"btn_bag", 19, true, 55, "", 0, 0, 0},
        {"btn_bag", 20, true, 0, "ui_soulup", 0, 0, 1},
        {"btn_herolist", 27, true, 56, "", 0, 0, 0},
        {"btn_herolist", 28, false, 40, "", 0, 0, 0},
        {"btn_herolist", 28, true, 0, "ui_heroStar", 11, 0, 1},
        {"btn_fuwen", 24, true, 57, "", 0, 0, 0},
        {"mc_lock_0", 19, true, 58, "", 0, 0, 0},
        {"mc_lock_0", 20, true, 0, "", 0, 0, 0},
        {"mc_lock_1", 27, true, 56, "", 0, 0, 0},
        {"mc_lock_2", 24, true, 57, "", 0, 0, 0},
        {"btn_adjust", 30, true, 0, "ui_select", 0, 1, 1},
        {"hero_unionskill_container", 30, true, 0, "ui_hero_detail", 10, 1, 1},
        {"hero_unionskill_container", 30, false, 0, "ui_select", 0, 1, 0},
        {"mc_wepon2", 30, false, 0, "", 0, 0, 0},
        {"mc_fuwen0", 30, false, 0, "", 0, 0, 0},
    };
    addHeroes({hero(1, 1001, 5)});
    lineUp({1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(c.level));
        // Each row starts with no screens, no toasts and reset hooks, so nothing carries over from
        // the previous row.
        ui()->hideAllComponent();
        clearToasts();
        kavtest::FakeScreenHooks::reset();
        setLevel(c.level);
        // The hero rows use para(0, true, 1); the ASSERT confirms that each show produced the
        // intended hero or empty slot.
        HeroComponent* h = c.hero ? showHero(para(0, true, 1)) : showHero();
        ASSERT_EQ(c.hero ? 1u : 0u, shownHero());
        tap(h, named(c.name));
        // The toast list must match exactly: one reminder or none.
        EXPECT_EQ(c.reminder ? std::vector<std::string>{reminderText(c.reminder)} : std::vector<std::string>{},
                  toastTexts());
        if (!*c.opens) {
            EXPECT_TRUE(shown("ui_hero"));
            continue;
        }
        EXPECT_TRUE(shown(c.opens));
        UICompoment* opened = ui()->getUICompomentPtrByName(c.opens);
        // ui_heroStar opens at z 11, ui_hero_detail at 10 and the other screens at 0.
        EXPECT_EQ(c.z, opened->getZOrder());
        UIComponentPara* p = opened->getComponentParam();
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.intParam, p->getIntParam());
        EXPECT_EQ(c.heroParam, p->getUInt64Param());
        // Only ui_equip_option gets a CardSelectComponentPara, with mode 4, target hero 1 and no
        // cards chosen.
        if (std::string(c.opens) == "ui_equip_option") {
            auto* cards = dynamic_cast<CardSelectComponentPara*>(p);
            ASSERT_NE(nullptr, cards);
            EXPECT_EQ(4, cards->mode);
            EXPECT_EQ(1u, cards->targetId);
            EXPECT_TRUE(cards->selectCardData.empty());
        }
    }
    // The rune tab from level 25, the equipment tab back; kept over a hide.
    ui()->hideAllComponent();
    // Level 25 unlocks the rune tab.
    setLevel(25);
    HeroComponent* h = showHero(para(0, true, 1));
    tap(h, named("btn_fuwen"));
    EXPECT_TRUE(h->getLayout()->getMc_fuwenbar()->isVisible());
    EXPECT_FALSE(h->getLayout()->getMc_equip()->isVisible());
    EXPECT_TRUE(h->getLayout()->getBtn_equip()->isVisible());
    ui()->hide("ui_hero");
    // Hiding stores the open tab as heroScreenFlag 1 on OthersManager, and a plain show reads it
    // back.
    EXPECT_EQ(1, OthersManager::instance()->heroScreenFlag);
    showHero();
    EXPECT_TRUE(h->isRuneTabShown());
    tap(h, named("btn_equip"));
    EXPECT_FALSE(h->getLayout()->getMc_fuwenbar()->isVisible());
    EXPECT_TRUE(h->getLayout()->getMc_equip()->isVisible());
}

TEST_F(HeroScreenTest, FacesSelectLockAndOpenThePicker)
{
    setLevel(5); // three slots open
    addHeroes({hero(1, 1001, 5), hero(2, 1011, 5)});
    lineUp({1, 2});
    HeroComponent* h = showHero(para(0, true));
    // Face 4 is locked at this level, so the tap leaves slot 0 selected.
    tap(h, faceElement(h, 4));
    EXPECT_EQ(0, h->getSelectedSlot()) << "a locked face does nothing";
    tap(h, faceElement(h, 1));
    EXPECT_EQ(1, h->getSelectedSlot());
    // Selecting a face also pages the picture to the same index.
    EXPECT_EQ(1, h->getPictureIndex());
    EXPECT_FALSE(shown("ui_select"));
    tap(h, faceElement(h, 1));
    EXPECT_TRUE(shown("ui_select")) << "the selected face again: the picker";
    // The picker gets the slot's hero, 2, and replaces the hero screen.
    EXPECT_EQ(2u, paraOf("ui_select")->getUInt64Param());
    EXPECT_FALSE(shown("ui_hero"));
}

TEST_F(HeroScreenTest, ALineUpHeroMissingFromTheBagLeavesItsFaceCleared)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5)});
    lineUp({1});
    HeroComponent* h = showHero(para(0, true));
    EXPECT_FALSE(face(h, 0)->getMc_none()->isVisible());
    // The hero leaves the bag while the line-up still names it.
    MainCharacter::instance()->bagcards().erase(1);
    // Erasing from the bag map directly leaves the line-up still naming hero 1. The redraw then
    // clears the face, shows no hero and logs the message.
    kavtest::LogCapture log;
    h->refreshUIData();
    EXPECT_TRUE(face(h, 0)->getMc_none()->isVisible());
    EXPECT_EQ(0u, shownHero());
    EXPECT_GT(log.countContaining("is not in the hero bag"), 0);
}

TEST_F(HeroScreenTest, RedrawsOnTheNoticeWhileHidden)
{
    setLevel(12);
    addHeroes({hero(1, 1001, 5, 3)});
    lineUp({1});
    HeroComponent* h = showHero(para(0, true));
    EXPECT_EQ("***--", stars(h));
    ui()->hide("ui_hero");
    // The card changes while the screen is hidden. The posted notice alone redraws it: 6 stars
    // become one sun and four stars.
    MainCharacter::instance()->get_cardData(1)->info.set_star(6);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("onUpdateHeroComponent");
    EXPECT_EQ("o****", stars(h));
}

// ---- the panels ----

TEST_F(HeroScreenTest, EquipmentSlots)
{
    setLevel(30);
    // kSixSlots gives the hero six equipment slots, unlike kFiveSlots below.
    addHeroes({hero(1, kSixSlots, 5)});
    lineUp({1});
    // 2001 worn in slot 1; 2011 worn in slot 3, which is not its slot; 2012 held, unworn.
    wear(1, {{201, 2001, 1}, {202, 2011, 3}});
    // Each worn entry is an item id, a base id and a slot number; item 205 of base 2012 is only
    // held.
    MainCharacter::instance()->add_item(item(205, 2012, 1));
    HeroComponent* h = showHero(para(0, true));
    ASSERT_EQ(1u, shownHero());
    // Slot 0 carries the worn piece's item id in its uint64 data, its slot number 1 in its uint32
    // data and its base in its int data. The icon name comes from the base.
    EXPECT_EQ(201u, wepon(h, 0)->getUIUInt64Data());
    EXPECT_EQ(1u, wepon(h, 0)->getUIUInt32Data());
    EXPECT_EQ(2001, wepon(h, 0)->getUIIntData());
    EXPECT_EQ("itemicon/22001.webp", wepon(h, 0)->getChildUILoader("loader_icon")->getImagePath());
    EXPECT_EQ(0u, wepon(h, 1)->getUIUInt64Data()) << "2011 outside its slot is not worn";
    EXPECT_EQ(2011, wepon(h, 1)->getUIIntData());
    // A base that is not worn shows a grey icon, with "gray" before the number, plus a quality
    // picture underneath.
    EXPECT_EQ("itemicon/gray22011.webp", wepon(h, 1)->getChildUILoader("loader_icon")->getImagePath());
    EXPECT_EQ("itemicon/img_item_2.webp", wepon(h, 1)->getChildUILoader("loader_iconbottom")->getImagePath());
    // The held 2012 marks slot 4 (its slot), and only that one.
    auto marked = [h](int k) {
        // A slot counts as marked only when both the red point and the equipable mark show.
        auto* slot = dynamic_cast<UI_hero_mc_wepon0*>(wepon(h, k));
        return slot->getMc_redpoint_equip()->isVisible() && slot->getMc_equipable()->isVisible();
    };
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(0));
    EXPECT_FALSE(marked(1));

    tap(h, wepon(h, 0));
    ASSERT_TRUE(shown("ui_equip_new"));
    UIComponentPara* p = paraOf("ui_equip_new");
    // Tapping a worn slot opens ui_equip_new at z 299. It gets hero 1, base 2001, bool true and
    // the slot number as the string "1".
    EXPECT_EQ(299, ui()->getUICompomentPtrByName("ui_equip_new")->getZOrder());
    EXPECT_EQ(1u, p->getUInt64Param());
    EXPECT_EQ(2001, p->getIntParam());
    EXPECT_TRUE(p->getBoolParam());
    EXPECT_EQ("1", p->getStringParam());

    // Five ids: five slots filled or grey, the sixth cleared, no red point at all.
    MainCharacter::instance()->get_cardData(1)->info.set_dwbaseid(kFiveSlots);
    // With five slots, the fifth slot holds 5 and the sixth is cleared to 0; the held 2012 no
    // longer marks any slot.
    h->refreshUIData();
    EXPECT_EQ(5u, wepon(h, 4)->getUIUInt32Data());
    EXPECT_EQ(0u, wepon(h, 5)->getUIUInt32Data());
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(marked(k)) << k;
}

TEST_F(HeroScreenTest, RuneSlots)
{
    // Each case gives a level and a free-rune count, with the expected lock marks and states of
    // the four rune slots. Locks open at levels 25, 40, 50 and 60. An open, empty slot reads 1
    // when a free rune is held and 2 when none is; a locked slot reads 0. At level 50 with no free
    // rune this gives "2220".
    struct Case {
        uint32_t level;
        int freeRunes;
        const char* locks;  // per slot: 1 locked
        const char* states; // per slot: 0, 1 or 2
    } const cases[] = {
        {24, 1, "1111", "0000"}, {25, 1, "0111", "1000"}, {25, 0, "0111", "2000"}, {39, 1, "0111", "1000"},
        {40, 1, "0011", "1100"}, {50, 0, "0001", "2220"}, {60, 1, "0000", "1111"},
    };
    addHeroes({hero(1, 1001, 5)});
    lineUp({1});
    // Flag 1 opens the rune tab on each show, which the loop asserts.
    OthersManager::instance()->heroScreenFlag = 1;
    // A rune set on another hero is never free.
    MainCharacter::instance()->add_prop(item(310, 2101, 110, 1, 77));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.freeRunes) + " free");
        // Rune 301 is removed and added again for each case, so the free count is exactly the
        // case's.
        MainCharacter::instance()->prop_bag().erase(301);
        if (c.freeRunes)
            MainCharacter::instance()->add_prop(item(301, 2101, 110));
        setLevel(c.level);
        ui()->hideAllComponent();
        HeroComponent* h = showHero(para(0, true, 1));
        ASSERT_TRUE(h->isRuneTabShown());
        std::string locks, states;
        for (int i = 0; i < 4; ++i) {
            locks += dynamic_cast<UI_hero_mc_fuwen0*>(rune(h, i))->getMc_lockimg()->isVisible() ? '1' : '0';
            states += char('0' + rune(h, i)->getUIUInt32Data());
            // The equipable mark shows exactly when the state is 1.
            EXPECT_EQ(rune(h, i)->getUIUInt32Data() == 1, rune(h, i)->getChildContainerByName("mc_equipable")->isVisible());
            // An int data of -1 means no rune is set in that slot.
            EXPECT_EQ(-1, rune(h, i)->getUIIntData());
        }
        EXPECT_EQ(c.locks, locks);
        EXPECT_EQ(c.states, states);
    }

    // Taps: a locked slot's reminder (59-62), the rune picker (with or without free runes),
    // and a set rune's screen.
    struct Tap {
        // Locked slots 0 to 3 toast reminders 59 to 62. An open, empty slot opens
        // ui_fuwenEquipSelect with the slot index, even when no free rune is held.
        uint32_t level;
        int freeRunes;
        int slot;
        int reminder;
        const char* opens;
    } const taps[] = {{24, 1, 0, 59, ""}, {39, 1, 1, 60, ""}, {40, 1, 2, 61, ""}, {50, 1, 3, 62, ""},
                      {25, 0, 0, 0, "ui_fuwenEquipSelect"}, {60, 1, 3, 0, "ui_fuwenEquipSelect"}};
    for (const Tap& t : taps) {
        SCOPED_TRACE("slot " + std::to_string(t.slot) + " at " + std::to_string(t.level));
        MainCharacter::instance()->prop_bag().erase(301);
        if (t.freeRunes)
            MainCharacter::instance()->add_prop(item(301, 2101, 110));
        setLevel(t.level);
        ui()->hideAllComponent();
        clearToasts();
        HeroComponent* h = showHero(para(0, true, 1));
        tap(h, rune(h, t.slot));
        EXPECT_EQ(t.reminder ? std::vector<std::string>{reminderText(t.reminder)} : std::vector<std::string>{},
                  toastTexts());
        if (*t.opens) {
            ASSERT_TRUE(shown(t.opens));
            EXPECT_EQ(t.slot, paraOf(t.opens)->getIntParam());
            EXPECT_EQ(299, ui()->getUICompomentPtrByName(t.opens)->getZOrder());
        }
    }

    // An empty open slot whose state reads 0 (not available): reminder 63.
    {
        setLevel(25);
        ui()->hideAllComponent();
        clearToasts();
        HeroComponent* h = showHero(para(0, true, 1));
        // The state is set to 0 by hand on an open slot; the tap then toasts 63 instead of opening
        // the picker.
        rune(h, 0)->setUIUInt32Data(0);
        tap(h, rune(h, 0));
        EXPECT_EQ(std::vector<std::string>{reminderText(63)}, toastTexts());
    }

    // A rune set at slot 2 (and one at slot 7, logged and left out): filled, state 0, its screen.
    msg::heroinfo& info = MainCharacter::instance()->get_cardData(1)->info;
    // Position 7 lies beyond the four slots, so that rune is logged as "out of range" and left
    // out; position 2 fills slot 2.
    msg::Fuwen* bad = info.add_fuwen();
    bad->set_thisid(311);
    bad->set_pos(7);
    msg::Fuwen* set = info.add_fuwen();
    set->set_thisid(310);
    set->set_pos(2);
    set->set_baseid(2101);
    kavtest::LogCapture log;
    setLevel(60);
    ui()->hideAllComponent();
    HeroComponent* h = showHero(para(0, true, 1));
    EXPECT_GT(log.countContaining("out of range"), 0);
    // The filled slot has int data 1 and state 0, and its icon comes from base 2101. Its tap opens
    // ui_fuwen with int 1 and hero 1.
    EXPECT_EQ(1, rune(h, 2)->getUIIntData());
    EXPECT_EQ(0u, rune(h, 2)->getUIUInt32Data());
    EXPECT_EQ("itemicon/22101.webp", rune(h, 2)->getChildUILoader("loader_icon")->getImagePath());
    tap(h, rune(h, 2));
    ASSERT_TRUE(shown("ui_fuwen"));
    EXPECT_EQ(1, paraOf("ui_fuwen")->getIntParam());
    EXPECT_EQ(1u, paraOf("ui_fuwen")->getUInt64Param());
}

TEST_F(HeroScreenTest, CanUpgradeHero)
{
    MainCharacter* me = MainCharacter::instance();
    // Wears count pieces on a hero in slots 1 upward, using the listed bases and item ids of
    // heroId * 100 + slot.
    auto sixPieces = [](uint64_t heroId, int count) {
        const uint32_t bases[6] = {2001, 2011, 2002, 2012, 2003, 2013};
        for (int s = 1; s <= count; ++s)
            wear(heroId, {{heroId * 100 + s, bases[s - 1], uint16_t(s)}});
    };
    // 1001 needs hero 1031 and ten of 2201; 9400 needs a hero of its own base.
    addHeroes({hero(1, 1001), hero(2, 1001), hero(3, kOwnMaterial), hero(4, kNoUpgradeRow), hero(5, kBadMaterials),
               hero(6, 1031), hero(7, 1041)});
    me->add_prop(item(30, 2201, 100, 10));
    sixPieces(1, 6);
    sixPieces(2, 5);
    sixPieces(3, 6);
    sixPieces(4, 6);
    sixPieces(5, 6);
    EXPECT_TRUE(HeroComponent::canUpgradeHero(1));
    EXPECT_FALSE(HeroComponent::canUpgradeHero(2)) << "five pieces";
    // kOwnMaterial names its own base as a material. Hero 3 does not count for itself, but hero 8
    // of the same base does.
    EXPECT_FALSE(HeroComponent::canUpgradeHero(3)) << "the hero is not its own material";
    addHeroes({hero(8, kOwnMaterial)});
    EXPECT_TRUE(HeroComponent::canUpgradeHero(3)) << "another hero of its base is";
    EXPECT_FALSE(HeroComponent::canUpgradeHero(4)) << "no heroupgrate row";
    kavtest::LogCapture log;
    EXPECT_FALSE(HeroComponent::canUpgradeHero(5)) << "a malformed entry";
    EXPECT_GT(log.countContaining("malformed materials"), 0);
    EXPECT_FALSE(HeroComponent::canUpgradeHero(99)) << "not held";
    // Removing hero 6, the 1031 that hero 1 needs, makes the check fail.
    me->remove_card(6, false);
    EXPECT_FALSE(HeroComponent::canUpgradeHero(1)) << "a material missing";
}

TEST_F(HeroScreenTest, EvolveTipAndGuideEffect)
{
    MainCharacter* me = MainCharacter::instance();
    addHeroes({hero(1, 1001, 5), hero(6, 1031)});
    me->add_prop(item(30, 2201, 100, 10));
    const uint32_t bases[6] = {2001, 2011, 2002, 2012, 2003, 2013};
    // Six pieces fill slots 1 to 6, so hero 1 passes canUpgradeHero, as asserted below.
    for (uint16_t s = 1; s <= 6; ++s)
        wear(1, {{100u + s, bases[s - 1], s}});
    lineUp({1});
    setLevel(6);
    HeroComponent* h = showHero(para(0, true));
    ASSERT_TRUE(HeroComponent::canUpgradeHero(1));
    // The face red point already shows at level 6, while the upgrade button's red point waits for
    // level 7. refreshTips redraws after the level change.
    EXPECT_FALSE(h->getLayout()->getMc_redpoint_upgrate()->isVisible()) << "level 6";
    EXPECT_TRUE(face(h, 0)->getMc_redpoint_hero()->isVisible());
    setLevel(7);
    h->refreshTips();
    EXPECT_TRUE(h->getLayout()->getMc_redpoint_upgrate()->isVisible()) << "level 7";

    // The guide effect sits on the layout at the position of mc_gravityPoint_levelup. After 120
    // frames its one timeline has ended and it has no parent.
    AnimateNode* effect = h->getGuideEffect();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(h->getLayout(), effect->getParent());
    EXPECT_TRUE(effect->getPosition().equals(h->getLayout()->getMc_gravityPoint_levelup()->getPosition()));
    // Its one timeline ends and the node leaves the screen.
    scene->step(120);
    EXPECT_EQ(nullptr, effect->getParent());
}

} // namespace
