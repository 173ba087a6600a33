// The hero detail screens: the skill list's height and row parity, its sections as drawn (reached
// upgrades and active union skills in orange, long descriptions on a taller background), the
// equipment mode's activated heroes, the buttons in both modes, the voice, and the template
// screen's differences.
#include "HeroFixture.h"

#include "CardSelectComponentPara.h"
#include "HeroDetailComponent.h"
#include "HeroSkillList.h"
#include "HeroStarDetailComponent.h"
#include "INS_Button.h"
#include "INS_Label.h"
#include "UI_herodetail.h"
#include "UI_skill_infocell.h"
#include "fake_screens.h"

using namespace cocos2d;
using namespace zuz1000;
using namespace herotest;

namespace {

// One drawn row of the skill list as lines() reads it: the name label's text, whether that text is
// exactly (255, 120, 0), whether the row's back is visible, and whether the back is stretched
// above 1.4 vertically.
struct SkillLine {
    std::string name;
    bool orange;
    bool background;
    bool tall;
    bool operator==(const SkillLine& o) const
    {
        return name == o.name && orange == o.orange && background == o.background && tall == o.tall;
    }
};
// Lets EXPECT_EQ print vectors of SkillLine on failure; each flag is written only when set, so a
// plain row prints as its name alone.
std::ostream& operator<<(std::ostream& out, const SkillLine& l)
{
    return out << l.name << (l.orange ? " orange" : "") << (l.background ? " back" : "") << (l.tall ? " tall" : "");
}

// Each test shows the detail screen over the main-screen scene from HeroFixture and reads the
// drawn layout and the sounds played.
class HeroDetailTest : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        // The screens the buttons open are recorded, not built.
        for (const char* name : {"ui_equip_option", "ui_upgrade", "ui_select", "ui_soulup", "ui_heroStar", "ui_bag"}) {
            // Screens whose row has base kScreenList get FakeListScreen, and every other named
            // screen gets FakeScreen, so each keeps the kind the show path expects.
            if (UICompomentCreater::findRow(name)->base == kScreenList)
                UICompomentCreater::registerScreen<kavtest::FakeListScreen>(name);
            else
                UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        }
        // Every effect played is appended to played and gets sound id 7, which the Voice test
        // reads back through getLastHeroVoiceId.
        BGMManager::setEffectPlayer([this](const std::string& path) {
            played.push_back(path);
            return 7u;
        });
    }

    // The detail is shown at z 10 with the int parameter as the mode (1 a hero, 2 an item in the
    // cases below) and the hero's or item's id as the uint64 parameter.
    HeroDetailComponent* showDetail(uint64_t id, int mode = 1)
    {
        ui()->show("ui_hero_detail", 10, para(mode, false, id), false);
        return screen<HeroDetailComponent>("ui_hero_detail");
    }
    // The template screen is shown at z 100 with int 0 and the base id, not an owned id, as the
    // uint64 parameter.
    HeroStarDetailComponent* showTemplate(uint64_t base)
    {
        ui()->show("ui_heroStarDetail", 100, para(0, false, base), true);
        return screen<HeroStarDetailComponent>("ui_heroStarDetail");
    }

    // Rows come back in the container's child order, and children that are not UI_skill_infocell
    // are skipped, so the order of the expected vectors is the drawing order.
    static std::vector<SkillLine> lines(const HeroSkillList& list)
    {
        std::vector<SkillLine> out;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(list.getContainer()->getChildren(), child)
        {
            if (UI_skill_infocell* cell = dynamic_cast<UI_skill_infocell*>(child)) {
                INS_Label* name = cell->getMc_skill_name()->getTxt_name();
                const ccColor3B c = name->getColor();
                out.push_back({name->getString(), c.r == 255 && c.g == 120 && c.b == 0,
                               cell->getMc_skill_back()->isVisible(), cell->getMc_skill_back()->getScaleY() > 1.4f});
            }
        }
        return out;
    }
    static std::string label(UI_herodetail* layout, const char* name)
    {
        return layout->getChildLabelByName(name)->getString();
    }

    std::vector<std::string> played;
};

TEST_F(HeroDetailTest, ListHeightAndOwnSkillIndices)
{
    struct Case {
        const char* what;
        // These are, in order, skill1Id to skill4Id, auraSkillId and deathSkillId.
        std::vector<int> own; // columns 21-26
        const char* upgrades;
        const char* unions;
        // The column count handed to both functions; with 5, the sixth column (deathSkillId) is
        // neither measured nor indexed, as the two "column 26" cases show.
        int columns;
        float height;
        // The expected (skill id, index) pairs from ownSkillIndices. Zero columns give no pair,
        // and a column-21 id of 1000 or more does not advance the index.
        std::vector<std::pair<int, int>> indices;
    };
    // Upgrade 1 has a 60-byte description, 2 one of 61 bytes; union 1 is short, 2 long.
    const Case cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0}, "", "", 6, 52 + 112, {}},
        {"column 21 at 100", {100, 0, 0, 0, 0, 0}, "", "", 6, 52 + 112, {{100, 0}}},
        {"three skills", {101, 102, 103, 0, 0, 0}, "", "", 6, 110 + 2 * 58 + 112, {{101, 0}, {102, 1}, {103, 2}}},
        {"column 21 of 1000 or more", {1001, 102, 103, 0, 0, 0}, "", "", 6, 110 + 2 * 58 + 112,
         {{1001, 0}, {102, 0}, {103, 1}}},
        {"a zero column keeps the count", {101, 0, 103, 100, 0, 0}, "", "", 6, 110 + 58 + 112, {{101, 0}, {103, 0}, {100, 1}}},
        {"column 21 empty", {0, 102, 103, 0, 0, 0}, "", "", 6, 52 + 2 * 58 + 112, {{102, 1}, {103, 2}}},
        {"column 26 counted", {101, 0, 0, 0, 0, 113}, "", "", 6, 110 + 58 + 112, {{101, 0}, {113, 0}}},
        {"column 26 left out", {101, 0, 0, 0, 0, 113}, "", "", 5, 110 + 112, {{101, 0}}},
        {"60 bytes, 61 bytes, no row, no number", {0, 0, 0, 0, 0, 0}, "1:2:9:x", "", 6, 52 + 112 + 4 * 58 + 37, {}},
        {"union entries with and without rows", {0, 0, 0, 0, 0, 0}, "", "1:2:77", 6, 52 + 112 + 3 * 58 + 37, {}},
    };
    // For example, "three skills" expects 110 + 2 * 58 + 112 = 338. The sections of upgrades and
    // unions add 37 plus 58 for each entry, including entries without a row or number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table_heroInfo row;
        row.id = 1;
        row.skill1Id = c.own[0];
        row.skill2Id = c.own[1];
        row.skill3Id = c.own[2];
        row.skill4Id = c.own[3];
        row.auraSkillId = c.own[4];
        row.deathSkillId = c.own[5];
        row.upgradeSkillIds = c.upgrades;
        row.unionSkillIds = c.unions;
        EXPECT_FLOAT_EQ(c.height, heroskills::listHeight(&row, c.columns));
        EXPECT_EQ(c.indices, heroskills::ownSkillIndices(row, c.columns));
    }
    // A null row measures 0 rather than failing.
    EXPECT_EQ(0, heroskills::listHeight(nullptr, 6));
}

TEST_F(HeroDetailTest, TheHeroAndItsSkillList)
{
    // 后羿·觉醒 (1002): upgrade 1 is its own (reached), 2 belongs to another hero; union 2 is
    // active with a second hero of quality 4 in the line-up, union 1 wants 女娲.
    setLevel(30);
    // Hero 2 (base 1061, the six-slot sample row) is only there to make union 2 active once both
    // heroes are in the line-up.
    addHeroes({hero(1, 1002, 12), hero(2, 1061, 5)});
    lineUp({1, 2});
    HeroDetailComponent* d = showDetail(1);
    ASSERT_NE(nullptr, d);
    UI_herodetail* layout = d->getLayout();
    EXPECT_EQ("后羿·觉醒 Lv12", label(layout, "txt_hero_name"));
    EXPECT_EQ(std::to_string(propertymanager::instance()->getAttByThisid(1)), label(layout, "txt_attack"));
    EXPECT_FALSE(layout->getMc_equip_hero()->isVisible());
    EXPECT_TRUE(layout->getBtn_upgrate()->isVisible());
    // The hero's three skills come first, then the upgrades, then the unions. Orange marks only
    // the reached upgrade and the active union, and the back alternates, starting visible in each
    // section.
    const std::vector<SkillLine> expected = {
        {"追风射击", false, true, false}, {"穿云箭", false, false, true}, {"射日", false, true, true},
        {"觉醒·穿云", true, true, false},  {"觉醒·战魂", false, false, true},
        {"射日同盟", false, true, false},  {"神话之力", true, false, true},
    };
    EXPECT_EQ(expected, lines(d->getSkillList()));
    const float height = heroskills::listHeight(propertymanager::instance()->getbase(1002), 6);
    EXPECT_FLOAT_EQ(height, d->getSkillList().getContainer()->getContentSize().height);
    // An offset of view height minus content height puts the first row at the top of the view.
    EXPECT_FLOAT_EQ(d->getSkillList().getScrollView()->getViewSize().height - height,
                    d->getSkillList().getScrollView()->getContentOffset().y)
        << "the top of the list shown";

    // Hidden and shown again without a parameter: no hero, the list empty, the labels kept.
    ui()->hide("ui_hero_detail");
    // Hiding clears the shown id to 0.
    EXPECT_EQ(0u, d->getDetailId());
    // A null parameter empties the list but leaves the labels from the previous show.
    ui()->show("ui_hero_detail", 10, nullptr, false);
    EXPECT_TRUE(lines(d->getSkillList()).empty());
    EXPECT_EQ("后羿·觉醒 Lv12", label(layout, "txt_hero_name"));

    // A hero the player does not own changes nothing but the list.
    showDetail(99);
    EXPECT_TRUE(lines(d->getSkillList()).empty());
    EXPECT_EQ("后羿·觉醒 Lv12", label(layout, "txt_hero_name"));
}

// Items 7101 to 7103 come from activatingRow in HeroFixture with the hero lists "0:1001",
// "1001:x:9876:0" and "". Each icon follows one list entry, and the group's visibility follows the
// first.
TEST_F(HeroDetailTest, EquipmentModeActivatedHeroes)
{
    struct Case {
        uint32_t base;
        std::vector<bool> icons;
        bool shown;
    } const cases[] = {
        {7101, {false, true, false, false}, false}, // icon 0 for a zero: the group hidden
        {7102, {true, false, true, false}, true},   // no number, a hero without a row, a zero
        {7103, {false, false, false, false}, false},
    };
    setLevel(30);
    // Each case adds a new item with the next thisid (51, 52, 53), so every show finds a distinct
    // bag item.
    uint64_t id = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        MainCharacter::instance()->add_item(item(++id, c.base, 1));
        HeroDetailComponent* d = showDetail(id, 2);
        UI_herodetail* layout = d->getLayout();
        std::vector<bool> icons;
        for (int i = 0; i < 4; ++i)
            icons.push_back(layout->getMc_equip_hero()
                                ->getChildContainerByName("mc_heroactivate_icon_" + std::to_string(i))
                                ->isVisible());
        EXPECT_EQ(c.icons, icons);
        EXPECT_EQ(c.shown, layout->getMc_equip_hero()->isVisible());
        EXPECT_EQ("激活剑 Lv1", label(layout, "txt_hero_name"));
        EXPECT_FALSE(layout->getBtn_upgrate()->isVisible());
        // In item mode the level-up button takes the upgrade button's position, and showing a hero
        // afterwards moves it back.
        EXPECT_TRUE(layout->getBtn_levelup()->getPosition().equals(layout->getBtn_upgrate()->getPosition()));
        EXPECT_TRUE(lines(d->getSkillList()).empty());
    }
    // Back to a hero: the level-up button goes home.
    addHeroes({hero(1, 1001, 5)});
    HeroDetailComponent* d = showDetail(1, 1);
    EXPECT_TRUE(d->getLayout()->getBtn_upgrate()->isVisible());
    EXPECT_FALSE(d->getLayout()->getBtn_levelup()->getPosition().equals(d->getLayout()->getBtn_upgrate()->getPosition()));
}

TEST_F(HeroDetailTest, Buttons)
{
    struct Case {
        const char* name;
        // Mode selects both the id shown (hero 2, item 60 or item 61) and the screen mode (1 for a
        // hero, 2 for either item).
        int mode;          // 1 the hero 2, 2 item 60 (row), 3 item 61 (no row)
        uint32_t level;
        // The reminder id of the one toast expected, or 0 for no toast; the levels 19/20 and 27/28
        // bracket the thresholds of soul-up and star-up.
        int reminder;
        const char* opens; // "" for none
        int z;
        // The id expected in the opened screen's parameter, or in targetId for the card list.
        uint64_t param;
        int listMode;      // of the card list's parameter
        int itemType;
    } const cases[] = {
        {"btn_close", 1, 30, 0, "", 0, 0, 0, 0},
        {"btn_upgrate", 1, 30, 0, "ui_upgrade", 0, 2, 0, 0},
        {"btn_change", 1, 30, 0, "ui_select", 0, 1, 0, 0},
        {"btn_soulup", 1, 19, 55, "", 0, 0, 0, 0},
        {"btn_soulup", 1, 20, 0, "ui_soulup", 0, 2, 0, 0},
        {"btn_herolist", 1, 27, 56, "", 0, 0, 0, 0},
        {"btn_herolist", 1, 28, 0, "ui_heroStar", 11, 2, 0, 0},
        {"btn_levelup", 1, 8, 41, "", 0, 0, 0, 0},
        {"btn_levelup", 1, 30, 0, "ui_equip_option", 0, 2, 4, 0},
        {"btn_levelup", 2, 30, 0, "ui_equip_option", 0, 60, 2, 1},
        {"btn_levelup", 2, 1, 39, "", 0, 0, 0, 0},
        {"btn_levelup", 3, 30, 0, "", 0, 0, 0, 0},
        {"mc_touch", 1, 30, 0, "", 0, 0, 0, 0},
    };
    // Hero 2 (level 8) is shown from the bag while the hero screen shows hero 1.
    addHeroes({hero(1, 1001, 5), hero(2, 1011, 8)});
    lineUp({1});
    // The hero screen's hero is 1 while the detail shows hero 2. Only btn_change reports 1, and
    // every other button reports the detail's own id.
    MainCharacter::instance()->shownHeroId = 1;
    MainCharacter::instance()->add_item(item(60, 7101, 1));
    MainCharacter::instance()->add_item(item(61, 7999, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
        // Every case starts with no screens and no toasts, the bag open at z 0 and the level set,
        // so each click sees the same state.
        ui()->hideAllComponent();
        clearToasts();
        setLevel(c.level);
        ui()->show("ui_bag", 0, nullptr, true);
        HeroDetailComponent* d = showDetail(c.mode == 1 ? 2 : c.mode == 2 ? 60 : 61, c.mode == 1 ? 1 : 2);
        // The click is made with a bare container carrying only the element's name, which is all
        // onClick is handed here.
        d->onClick(named(c.name), nullptr, nullptr);
        EXPECT_EQ(c.reminder ? std::vector<std::string>{reminderText(c.reminder)} : std::vector<std::string>{},
                  toastTexts());
        const std::string name = c.name;
        // With nothing opened, the detail stays unless closed and the bag stays in every case.
        if (!*c.opens) {
            EXPECT_EQ(name != "btn_close", shown("ui_hero_detail"));
            EXPECT_TRUE(shown("ui_bag"));
            continue;
        }
        ASSERT_TRUE(shown(c.opens));
        // Only the star-up screen opens over the detail, and every other opened screen replaces
        // it.
        EXPECT_EQ(name == "btn_herolist", shown("ui_hero_detail")) << "the star-up screen covers it";
        UICompoment* opened = ui()->getUICompomentPtrByName(c.opens);
        EXPECT_EQ(c.z, opened->getZOrder());
        UIComponentPara* p = opened->getComponentParam();
        ASSERT_NE(nullptr, p);
        if (name == "btn_change") {
            EXPECT_EQ(1, p->getIntParam());
            EXPECT_EQ(1u, p->getUInt64Param()) << "the hero screen's slot is replaced";
            continue;
        }
        // Level-up passes a CardSelectComponentPara whose mode, item type and target differ
        // between hero and item, and it closes the bag.
        if (name == "btn_levelup") {
            auto* cards = dynamic_cast<CardSelectComponentPara*>(p);
            ASSERT_NE(nullptr, cards);
            EXPECT_EQ(c.listMode, cards->mode);
            EXPECT_EQ(c.itemType, cards->itemType);
            EXPECT_EQ(c.param, cards->targetId);
            EXPECT_FALSE(shown("ui_bag"));
            continue;
        }
        EXPECT_EQ(c.param, p->getUInt64Param()) << "the hero shown, not the hero screen's";
    }
}

// Base 1001's voice is played once and its id 7 kept; the kNoVoiceRow row (voice 999) leaves -100,
// and with the sound setting off, the id is 0 and nothing more is played.
TEST_F(HeroDetailTest, Voice)
{
    addHeroes({hero(1, 1001, 5), hero(2, kNoVoiceRow, 5)});
    showDetail(1);
    EXPECT_EQ(std::vector<std::string>{"sound/voice_houyi.mp3"}, played);
    EXPECT_EQ(7, BGMManager::instance()->getLastHeroVoiceId());
    showDetail(2);
    EXPECT_EQ(-100, BGMManager::instance()->getLastHeroVoiceId()) << "no sound row";
    CCUserDefault::sharedUserDefault()->setBoolForKey("sound_off_on", false);
    showDetail(1);
    EXPECT_EQ(0, BGMManager::instance()->getLastHeroVoiceId());
    EXPECT_EQ(1u, played.size());
}

TEST_F(HeroDetailTest, TemplateDetail)
{
    // 刑天 (1011) has a death skill in column 26: shown and counted on the owned hero's screen,
    // neither here.
    setLevel(30);
    addHeroes({hero(1, 1011, 20)});
    HeroDetailComponent* owned = showDetail(1);
    const float ownedHeight = owned->getSkillList().getContainer()->getContentSize().height;
    // Base 1011's owned screen has five rows, one of them the death skill; the template screen
    // drops that row, so its height is one row of 58 lower.
    ASSERT_EQ(5u, lines(owned->getSkillList()).size()) << "three own skills, one upgrade, one union";
    ui()->hide("ui_hero_detail");
    played.clear();

    HeroStarDetailComponent* t = showTemplate(1011);
    ASSERT_NE(nullptr, t);
    UI_herodetail* layout = t->getLayout();
    EXPECT_FLOAT_EQ(ownedHeight - 58, t->getSkillList().getContainer()->getContentSize().height);
    const std::vector<SkillLine> expected = {
        {"战斧劈砍", false, true, false},
        {"干戚之舞", false, false, true},
        {"觉醒·战魂", false, false, true},
        {"战神之魂", false, true, true},
    };
    EXPECT_EQ(expected, lines(t->getSkillList()));
    EXPECT_EQ("刑天", label(layout, "txt_hero_name"));
    // The template's attack and defence are the base id's values at level 1.
    EXPECT_EQ(std::to_string(propertymanager::instance()->getAttByBaseid(1011, 1)), label(layout, "txt_attack"));
    EXPECT_EQ(std::to_string(propertymanager::instance()->getDefByBaseid(1011, 1)), label(layout, "txt_defence"));
    // Only the close button stays visible on the template screen.
    for (INS_Button* b : {layout->getBtn_change(), layout->getBtn_herolist(), layout->getBtn_levelup(),
                          layout->getBtn_upgrate(), layout->getBtn_soulup()})
        EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(layout->getBtn_close()->isVisible());
    EXPECT_FALSE(layout->getMc_equip_hero()->isVisible());

    // Shown again: the voice once more; an id without a row keeps the view.
    showTemplate(1011);
    EXPECT_EQ((std::vector<std::string>{"sound/voice_xingtian.mp3", "sound/voice_xingtian.mp3"}), played);
    // A base id without a row plays nothing and keeps the labels, but it still empties the list.
    showTemplate(4242);
    EXPECT_EQ(2u, played.size());
    EXPECT_EQ("刑天", label(layout, "txt_hero_name"));
    EXPECT_TRUE(lines(t->getSkillList()).empty());
    // The close element hides the template screen through the touch-end path, not onClick.
    t->onTouchEndCompoment(named("btn_close"), nullptr, nullptr);
    EXPECT_FALSE(shown("ui_heroStarDetail"));
}

} // namespace
