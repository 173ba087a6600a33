// The visit screen: faces and pictures of the visited team, paging the picture by drags at both
// ends, a face tap, stars, union skills active or not, runes by slot, an empty reply, faces past
// the sixth not tappable, and a second visit; the real controller on its generated layouts.
#include "AnimateActionManager.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "SocialScreenFixture.h"
#include "UIDataManager.h"
#include "UI_hero_cell.h"
#include "UI_visiting.h"
#include "VisitComponent.h"
#include "scoped_value.h"

using namespace socialtest;
using namespace zuz1000;
using namespace cocos2d;

namespace {

// Fixture that builds the visit screen through the same steps as the reply handler. Its helpers
// read back the faces, star marks and union skill labels.
class VisitScreen : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        AnimateActionManager::instance()->init(); // the quality effects' node classes
    }
    // Attack is carried in qwthisid and defence in exp. The tests expect the info panel to show
    // these, for example 1200 and 800. UnionSkillsActiveAndInactive overwrites qwthisid with its
    // own ids for the line-up.
    static msg::heroinfo hero(uint32_t baseid, uint32_t star, uint64_t attack = 100, uint64_t defence = 50)
    {
        msg::heroinfo h;
        h.set_dwbaseid(baseid);
        h.set_level(20);
        h.set_star(star);
        h.set_qwthisid(attack);
        h.set_exp(defence);
        return h;
    }
    // The reply handler's steps: show, fill the list, draw.
    VisitComponent* visit(const std::vector<msg::heroinfo>& heroes)
    {
        UIManager::sharedDirector()->show(VisitComponent::kName, 90, nullptr, true);
        auto* s = screen<VisitComponent>(VisitComponent::kName);
        // screen<> gives null when the screen is not shown. The tests then stop at their
        // ASSERT_NE.
        if (!s)
            return nullptr;
        // Clearing first makes a second visit on the reused screen hold only the new heroes.
        s->getVisitHeroList()->Clear();
        for (const msg::heroinfo& h : heroes)
            *s->getVisitHeroList()->add_card() = h;
        s->initEnvironment();
        settle();
        return s;
    }
    static UI_hero_cell* face(VisitComponent* s, int i)
    {
        // dynamic_cast yields null when there is no such face, so with three heroes face(s, 3) is
        // null.
        return dynamic_cast<UI_hero_cell*>(s->getFaces()->getChildContainerByName("mc_heroFace_" + std::to_string(i)));
    }
    // A missing label reads as "?", so the comparison fails instead of crashing.
    static std::string text(INS_Label* l) { return l ? std::string(l->getString()) : "?"; }
    static std::string text(INS_ImageLabel* l) { return l ? std::string(l->getString()) : "?"; }
    // A drag of the picture by dx, through the whole-screen touch operations.
    void drag(VisitComponent* s, float dx)
    {
        CCNode* picture = s->getLayout()->getLoader_hero();
        // The touch is placed at the picture's horizontal middle, 20 points up, and converted to
        // world space for the whole-screen touch handlers.
        const CCPoint at = picture->convertToWorldSpace(CCPoint(picture->getContentSize().width / 2, 20));
        CCTouch touch;
        touch.setTouchInfo(0, at.x, at.y);
        s->onTouchBeginCompoment(&touch, nullptr);
        touch.setTouchInfo(0, at.x + dx, at.y);
        s->onTouchMovedCompoment(&touch, nullptr);
        s->onTouchEndCompoment(&touch, nullptr);
        kavtest::UITestScene::step(20); // the 0.2 s slide
    }
    // Each of the five places reads 'O' if its sun is visible, '*' if only its star is, and '.'
    // otherwise.
    static std::string marks(VisitComponent* s)
    {
        std::string out;
        INS_UIContainer* bar = s->getLayout()->getMc_starbar();
        for (int k = 0; k < 5; ++k) {
            INS_UIContainer* place = bar->getChildContainerByName("mc_star_" + std::to_string(k));
            const bool star = place->getChildContainerByName("mc_onestar")->isVisible();
            const bool sun = place->getChildContainerByName("mc_onesun")->isVisible();
            out += sun ? 'O' : star ? '*' : '.';
        }
        return out;
    }
    static INS_Label* skill(VisitComponent* s, int j)
    {
        INS_UIContainer* slot =
            s->getLayout()->getHero_unionskill_container()->getChildContainerByName("mc_unionskill_" + std::to_string(j));
        // A missing slot gives null, which text() turns into "?".
        return slot ? slot->getChildLabelByName("txt_unionskill") : nullptr;
    }
};

TEST_F(VisitScreen, ThreeHeroesFacesPicturesAndDetails)
{
    VisitComponent* s = visit({hero(1001, 7, 1200, 800), hero(1021, 5), hero(1031, 0)});
    ASSERT_NE(nullptr, s);
    const float width = s->getLayout()->getLoader_hero()->getContentSize().width;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(nullptr, face(s, i)) << i;
        // The faces stand 140 apart: 0, 140, 280.
        EXPECT_EQ(140.f * i, face(s, i)->getPositionX());
        CCNode* page = dynamic_cast<CCNode*>(s->getPictures()->getUIChildByName("mc_heroPicture_" + std::to_string(i)));
        ASSERT_NE(nullptr, page);
        // Pictures stand one loader width apart, so the strip pages by that width.
        EXPECT_EQ(width * i, page->getPositionX());
        EXPECT_EQ(i == 0, face(s, i)->getMc_hero_cell()->getMc_select()->isVisible()) << i;
    }
    EXPECT_EQ("20", text(face(s, 0)->getMc_hero_cell()->getTxt_level()));
    EXPECT_EQ(nullptr, face(s, 3));
    EXPECT_EQ(0, s->getPageIndex());
    UI_visiting_mc_heroinfo* info = s->getLayout()->getMc_heroinfo();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ("1200", text(info->getTxt_attack()));
    EXPECT_EQ("800", text(info->getTxt_defence()));
    // The first hero's name goes to the label txt_heroname3, which leaves the plain name label
    // empty.
    EXPECT_EQ("后羿", text(info->getTxt_heroname3())) << "quality 3";
    EXPECT_EQ("", text(info->getTxt_heroname()));
    EXPECT_NE(nullptr, s->getLayout()->getMc_heropoint()->getChildByTag(VisitComponent::kEffectTag));
}

TEST_F(VisitScreen, StarsByCount)
{
    struct Case {
        uint32_t star;
        const char* marks;
    } cases[] = {{0, "....."}, {5, "*****"}, {6, "O****"}, {7, "OO***"}, {10, "OOOOO"}};
    for (const Case& c : cases) {
        VisitComponent* s = visit({hero(1021, c.star)});
        ASSERT_NE(nullptr, s);
        EXPECT_EQ(c.marks, marks(s)) << c.star;
    }
}

TEST_F(VisitScreen, PagingByDragsAtBothEnds)
{
    VisitComponent* s = visit({hero(1001, 1), hero(1021, 1), hero(1031, 1)});
    ASSERT_NE(nullptr, s);
    const float width = s->getLayout()->getLoader_hero()->getContentSize().width;
    // The rows are traced from page 0. A 40-point drag springs back and a 60-point drag turns the
    // page, except past either end. The page goes 0, 0, 0, 0, 1, 2, 2, 2, 2, 1.
    struct Step {
        float dx;
        int page;
    } steps[] = {
        {40, 0},   // right on the first page: stays
        {60, 0},
        {-40, 0},  // springs back
        {-60, 1},  // the next page
        {-60, 2},
        {-60, 2},  // the last page stays
        {-40, 2},
        {40, 2},
        {60, 1},
    };
    for (const Step& st : steps) {
        drag(s, st.dx);
        EXPECT_EQ(st.page, s->getPageIndex()) << st.dx;
        EXPECT_EQ(st.page, s->getSelectedIndex());
        // The strip's offset is the page times minus the width, e.g. -2·width on page 2. The
        // selection must follow the page.
        EXPECT_FLOAT_EQ(-width * st.page, s->getPictureStrip()->getContentOffset().x);
    }
    EXPECT_TRUE(face(s, 1)->getMc_hero_cell()->getMc_select()->isVisible());
    // After the last drag page 1 is on show, so the second hero's name is in txt_heroname4.
    EXPECT_EQ("女娲", text(s->getLayout()->getMc_heroinfo()->getTxt_heroname4()));
}

TEST_F(VisitScreen, UnionSkillsActiveAndInactive)
{
    // 1001's skills: 1 and 2. Skill 2 needs two heroes of quality 4 or more in the own line-up.
    VisitComponent* s = visit({hero(1001, 1)});
    ASSERT_NE(nullptr, s);
    const char* names[] = {"射日同盟", "神话之力", "无", "无"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(names[j], text(skill(s, j))) << j;
        // With no own line-up, no skill is active, so every label stays white.
        EXPECT_EQ(255, skill(s, j)->getColor().b) << "white " << j;
    }
    for (uint64_t id : {1, 2}) {
        msg::heroinfo mine = hero(id == 1 ? 1021 : 1051, 1);
        // The line-up below lists this-ids, so the two cards get ids 1 and 2.
        mine.set_qwthisid(id);
        me()->add_card(mine);
    }
    me()->set_battlecards({1, 2, 0, 0, 0, 0});
    s = visit({hero(1001, 1)});
    // The second visit recolours skill 1's label to (255, 120, 0) once the own line-up meets its
    // need.
    const ccColor3B active = skill(s, 1)->getColor();
    EXPECT_EQ(255, active.r);
    EXPECT_EQ(120, active.g);
    EXPECT_EQ(0, active.b);
}

// A piece of the list that names no union skill is skipped alone.
TEST_F(VisitScreen, UnionSkillsPastAPieceOfNoSkill)
{
    // The table row is edited in place through const_cast, with unionSkillIds held in a
    // ScopedValue.
    auto* row = const_cast<Table_heroInfo*>(Table_Manager::sharedDirector()->getTable_heroInfo(1001));
    ASSERT_NE(nullptr, row);
    kavtest::ScopedValue<std::string> skills(row->unionSkillIds);
    // The pieces are split at ':'. Here "x" and 99999 give no name, so skill 2 then skill 1 fill
    // the first slots, with no gap.
    skills.set("x:2:99999:1");
    VisitComponent* s = visit({hero(1001, 1)});
    ASSERT_NE(nullptr, s);
    const char* names[] = {"神话之力", "射日同盟", "无", "无"};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(names[j], text(skill(s, j))) << j;
}

TEST_F(VisitScreen, RunesBySlot)
{
    msg::heroinfo h = hero(1001, 1);
    for (auto rune : {std::make_pair(1u, 2101u), std::make_pair(1u, 2102u), std::make_pair(5u, 2103u),
                      std::make_pair(2u, 0u)}) {
        // Two runes share position 1, and position 2 holds base id 0.
        msg::Fuwen* f = h.add_fuwen();
        f->set_pos(rune.first);
        f->set_baseid(rune.second);
    }
    VisitComponent* s = visit({h});
    ASSERT_NE(nullptr, s);
    INS_UIContainer* bar = s->getLayout()->getMc_fuwenbar();
    // A missing slot or loader reads as "?", so it cannot pass the empty-path checks.
    auto icon = [bar](int slot) {
        INS_UIContainer* place = bar->getChildContainerByName("mc_fuwen" + std::to_string(slot));
        auto* loader = place ? dynamic_cast<INS_UILoader*>(place->getUIChildByName("loader_icon")) : nullptr;
        return loader ? loader->getImagePath() : std::string("?");
    };
    // Slot 1 holds what the later rune draws, not the earlier one; slot 2's empty rune and the
    // sixth slot's rune show nothing.
    const std::string shown = icon(1);
    // Item 2102 and then item 2101 are drawn into spare slot 3, so slot 1's picture can be
    // compared without knowing any image path.
    INS_UIContainer* spare = bar->getChildContainerByName("mc_fuwen3");
    UIDataManager::instance()->fillItemContainer(spare, nullptr, ItemManager::getbase(2102), IMG_SIZE_SMALL);
    EXPECT_EQ(icon(3), shown);
    UIDataManager::instance()->fillItemContainer(spare, nullptr, ItemManager::getbase(2101), IMG_SIZE_SMALL);
    EXPECT_NE(icon(3), shown);
    // This rules out two empty paths comparing equal.
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ("", icon(0));
    EXPECT_EQ("", icon(2));
}

// An empty list shows the frame only: no info panel, no faces or pictures, and no effect. A drag
// leaves the page at 0.
TEST_F(VisitScreen, EmptyReplyShowsTheFrameOnly)
{
    VisitComponent* s = visit({});
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(s->getLayout()->getMc_heroinfo()->isVisible());
    EXPECT_EQ(0u, s->getFaces()->getChildrenCount());
    EXPECT_EQ(0u, s->getPictures()->getChildrenCount());
    EXPECT_EQ(nullptr, s->getLayout()->getMc_heropoint()->getChildByTag(VisitComponent::kEffectTag));
    drag(s, -60);
    EXPECT_EQ(0, s->getPageIndex());
}

TEST_F(VisitScreen, FacesPastTheSixthAreNotTappableAndASecondVisitStartsAtPageZero)
{
    std::vector<msg::heroinfo> eight;
    for (uint32_t base : {1051u, 1061u, 1041u, 1011u, 1001u, 1021u, 1031u, 1002u})
        eight.push_back(hero(base, 1));
    VisitComponent* s = visit(eight);
    ASSERT_NE(nullptr, s);
    for (int i : {6, 7}) {
        ASSERT_NE(nullptr, face(s, i));
        // This overload of onTouchEndCompoment takes the touched node first. Faces 6 and 7 exist,
        // but tapping them keeps selection 0.
        s->onTouchBeginCompoment(nullptr, nullptr);
        s->onTouchEndCompoment(face(s, i), nullptr, nullptr);
        EXPECT_EQ(0, s->getSelectedIndex()) << i;
    }
    s->onTouchBeginCompoment(nullptr, nullptr);
    s->onTouchEndCompoment(face(s, 5), nullptr, nullptr);
    // The tap starts the same slide as a drag, and step(20) lets it finish before page 5 is
    // checked.
    kavtest::UITestScene::step(20);
    EXPECT_EQ(5, s->getSelectedIndex());
    EXPECT_EQ(5, s->getPageIndex());
    EXPECT_TRUE(face(s, 5)->getMc_hero_cell()->getMc_select()->isVisible());

    // The hero on show and the union skill panel open the star detail of its kind.
    takeEvents();
    s->onTouchBeginCompoment(nullptr, nullptr);
    s->onTouchEndCompoment(s->getLayout()->getHero_unionskill_container(), nullptr, nullptr);
    EXPECT_EQ(std::vector<std::string>{"show ui_heroStarDetail"}, takeEvents());

    // The reused screen resets to page 0 with a zero offset, two faces and the first one selected.
    VisitComponent* again = visit({hero(1031, 2), hero(1021, 2)});
    EXPECT_EQ(s, again) << "the screen is reused";
    EXPECT_EQ(0, again->getPageIndex());
    EXPECT_EQ(2u, again->getFaces()->getChildrenCount());
    EXPECT_FLOAT_EQ(0, again->getPictureStrip()->getContentOffset().x);
    EXPECT_TRUE(face(again, 0)->getMc_hero_cell()->getMc_select()->isVisible());
}

TEST_F(VisitScreen, HeroWithoutRowLeavesPictureAndFaceEmpty)
{
    // Hero 4242 is expected to leave both its picture path and its level text empty. The first
    // hero's picture is still drawn.
    VisitComponent* s = visit({hero(1021, 1), hero(4242, 1)});
    ASSERT_NE(nullptr, s);
    auto* page = dynamic_cast<INS_UILoader*>(s->getPictures()->getUIChildByName("mc_heroPicture_1"));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("", page->getImagePath());
    EXPECT_EQ("", text(face(s, 1)->getMc_hero_cell()->getTxt_level()));
    auto* first = dynamic_cast<INS_UILoader*>(s->getPictures()->getUIChildByName("mc_heroPicture_0"));
    EXPECT_EQ("itemicon/1021.webp", first->getImagePath());
}

} // namespace
