// The hero list: the cells of the sample groups (7, 4 and 0 heroes), index conversions, a row's
// slots and owned marks, groups taken by position when the keys skip, the scroll offset kept from
// the third reload on, and its touches.
#include "HeroFixture.h"

#include "HeroListComponent.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "OthersManager.h"
#include "UI_herolist_listcell.h"
#include "UI_herolist_qualitycell.h"
#include "fake_screens.h"
#include "log_capture.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using namespace zuz1000;
using namespace herotest;

namespace {

class HeroListTest : public HeroFixture {
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        for (const char* name : {"ui_heroStar", "ui_heroStarDetail"})
            UICompomentCreater::registerScreen<kavtest::FakeScreen>(name);
        HeroListComponent::resetUpdateCount();
        OthersManager::instance()->getHeroGotVec().Clear();
    }
    HeroListComponent* showList()
    {
        ui()->show("ui_heroList", 12, nullptr, true);
        return screen<HeroListComponent>("ui_heroList");
    }
    static CCNode* child(HeroListComponent* list, unsigned index)
    {
        CCTableViewCell* cell = list->getTableView()->cellAtIndex(index);
        return cell ? cell->getChildByTag(zuz1000::kRowCellTag) : nullptr;
    }
    static INS_UIContainer* slot(CCNode* row, int s)
    {
        return static_cast<INS_UIContainer*>(row)->getChildContainerByName("hero_info_" + std::to_string(s));
    }
};

TEST_F(HeroListTest, CellsOfTheSampleGroups)
{
    HeroListComponent* list = showList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<int32_t>{0, 3, 5}), list->getHeaderIndices());
    EXPECT_EQ(6, list->getCellCount());
    struct Case {
        int index;
        bool header;
        int quality;
        std::pair<int, int> where;
    } const cases[] = {
        {0, true, 1, {0, -4}}, {1, false, -1, {1, 0}}, {2, false, -1, {1, 4}}, {3, true, 2, {1, 8}},
        {4, false, -1, {2, 0}}, {5, true, 3, {2, 4}}, {-1, false, -1, {0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.header, list->isSpecialIndex(c.index));
        EXPECT_EQ(c.quality, list->convertSpecialIndexToQuality(c.index));
        EXPECT_EQ(c.where, list->convertIndex(c.index));
    }
    EXPECT_TRUE(list->tableCellSizeForIndex(nullptr, 3).equals(CCSize(628, 70)));
    EXPECT_TRUE(list->tableCellSizeForIndex(nullptr, 4).equals(CCSize(628, 160)));

    // Header 3 shows the second quality image only; headers and rows keep their own kinds.
    auto* header = dynamic_cast<UI_herolist_qualitycell*>(child(list, 3));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(20, header->getPositionX());
    const std::vector<bool> images = {header->getMc_quality_0()->isVisible(), header->getMc_quality_1()->isVisible(),
                                      header->getMc_quality_2()->isVisible(), header->getMc_quality_3()->isVisible(),
                                      header->getMc_quality_4()->isVisible()};
    EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), images);

    // The second row of the group of seven: 夸父, 蚩尤 and 伏羲, the fourth slot hidden.
    CCNode* row = child(list, 2);
    ASSERT_NE(nullptr, dynamic_cast<UI_herolist_listcell*>(row));
    EXPECT_EQ(35, row->getPositionX());
    std::vector<int> ids;
    for (int s = 0; s < 4; ++s)
        ids.push_back(slot(row, s)->isVisible() ? slot(row, s)->getUIIntData() : 0);
    EXPECT_EQ((std::vector<int>{1041, 1051, 1061, 0}), ids);
    EXPECT_FALSE(slot(row, 0)->getChildContainerByName("mc_equipstate")->isVisible());

    // A reused cell of the other kind gets the right child.
    CCTableViewCell* cell = list->getTableView()->cellAtIndex(1);
    list->updateCellAt(cell, 0, 0);
    EXPECT_NE(nullptr, dynamic_cast<UI_herolist_qualitycell*>(cell->getChildByTag(zuz1000::kRowCellTag)));
    EXPECT_EQ(1u, cell->getChildrenCount());
}

// Keys 3 and 1: one line says so; the groups are counted and drawn in table order, so the
// first group is key 3's two heroes and the second key 1's five.
TEST_F(HeroListTest, KeysOutOfSequenceAreTakenByPosition)
{
    const std::string note = "[HeroListComponent] the hero list's keys do not run 1, 2, 3";
    kavtest::LogCapture log;
    HeroListComponent* list = showList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0, log.countContaining(note)) << "the sample keys run 1, 2, 3";

    Table_Manager tables;
    tables.parseTXTData("herolist.txt",
                        tabletest::tableText({"3\t0\t1011_1021\t", "1\t0\t1031_1041_1051_1061_1071\t"}));
    list->setTables(&tables);
    list->initNum();
    list->getTableView()->reloadData();
    EXPECT_EQ(1, log.countContaining("[HeroListComponent]"));
    EXPECT_EQ(1, log.countContaining(note));
    EXPECT_EQ((std::vector<int32_t>{0, 2}), list->getHeaderIndices());
    EXPECT_EQ(5, list->getCellCount());

    auto ids = [&](unsigned index) {
        std::vector<int> out;
        CCNode* row = child(list, index);
        for (int s = 0; row && s < 4; ++s)
            out.push_back(slot(row, s)->isVisible() ? slot(row, s)->getUIIntData() : 0);
        return out;
    };
    EXPECT_EQ((std::vector<int>{1011, 1021, 0, 0}), ids(1));
    EXPECT_EQ((std::vector<int>{1031, 1041, 1051, 1061}), ids(3));
    EXPECT_EQ((std::vector<int>{1071, 0, 0, 0}), ids(4));
    auto* second = dynamic_cast<UI_herolist_qualitycell*>(child(list, 2));
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->getMc_quality_1()->isVisible());
    EXPECT_FALSE(second->getMc_quality_0()->isVisible());
    list->setTables(nullptr);
}

// An entry of no hero keeps its slot, shown with an empty face and its number, and a tap
// still opens the star detail on that number.
TEST_F(HeroListTest, EntriesOfNoHeroKeepTheirSlots)
{
    kavtest::LogCapture log;
    HeroListComponent* list = showList();
    Table_Manager tables;
    tables.parseTXTData("herolist.txt", tabletest::tableText({"1\t0\t1031_x_99999_1041\t"}));
    list->setTables(&tables);
    list->initNum();
    list->getTableView()->reloadData();
    CCNode* row = child(list, 1);
    ASSERT_NE(nullptr, row);
    std::vector<int> ids;
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(slot(row, s)->isVisible()) << s;
        ids.push_back(slot(row, s)->getUIIntData());
    }
    EXPECT_EQ((std::vector<int>{1031, 0, 99999, 1041}), ids);
    EXPECT_EQ(2, log.countContaining("is no hero of the table"));
    list->onTouchEndCompoment(slot(row, 2), nullptr, nullptr);
    ASSERT_TRUE(shown("ui_heroStarDetail"));
    EXPECT_EQ(99999u, ui()->getUICompomentPtrByName("ui_heroStarDetail")->getComponentParam()->getUInt64Param());
    list->setTables(nullptr);
}

TEST_F(HeroListTest, OwnedMarksFollowTheRecord)
{
    HeroListComponent* list = showList();
    auto marks = [&] {
        std::vector<bool> out;
        CCNode* row = child(list, 4); // 白虎, 朱雀, 玄武, 麒麟
        for (int s = 0; s < 4; ++s)
            out.push_back(slot(row, s)->getChildContainerByName("mc_select")->isVisible());
        return out;
    };
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), marks()) << "no record yet";
    // Unions 8 and 11 (白虎, 麒麟), and 0, which names no hero.
    for (uint32_t u : {8u, 11u, 0u})
        OthersManager::instance()->getHeroGotVec().add_dwvec(u);
    list->update();
    EXPECT_EQ((std::vector<bool>{true, false, false, true}), marks());
    EXPECT_TRUE(HeroListComponent::isGotHero(1072)) << "another hero of union 8";
    EXPECT_FALSE(HeroListComponent::isGotHero(1081));
}

TEST_F(HeroListTest, TheThirdReloadKeepsTheOffset)
{
    HeroListComponent* list = showList(); // the first reload: the top of the list
    INS_TableView* table = list->getTableView();
    const CCPoint top = table->getContentOffset();
    EXPECT_FLOAT_EQ(table->getViewSize().height - table->getContentSize().height, top.y);
    EXPECT_EQ(1, HeroListComponent::getUpdateCount());
    const CCPoint scrolled(top.x, top.y + 200);
    list->update(); // the second, as the record's answer
    EXPECT_EQ(2, HeroListComponent::getUpdateCount());
    table->setContentOffset(scrolled, false);
    ui()->hide("ui_heroList");
    showList(); // the third: where the player left it
    EXPECT_FLOAT_EQ(scrolled.y, table->getContentOffset().y);
    EXPECT_EQ(2, HeroListComponent::getUpdateCount());
}

TEST_F(HeroListTest, Touches)
{
    HeroListComponent* list = showList();
    // A slot's id, widened with its sign.
    INS_UIContainer* hero = named("hero_info_2");
    hero->setUIIntData(-5);
    list->onTouchEndCompoment(hero, nullptr, nullptr);
    ASSERT_TRUE(shown("ui_heroStarDetail"));
    UICompoment* detail = ui()->getUICompomentPtrByName("ui_heroStarDetail");
    EXPECT_EQ(100, detail->getZOrder());
    EXPECT_EQ(0xFFFFFFFFFFFFFFFBull, detail->getComponentParam()->getUInt64Param());
    EXPECT_TRUE(shown("ui_heroList")) << "the list stays beneath";

    // A real slot hands over its hero.
    INS_UIContainer* real = slot(child(list, 1), 2);
    list->onTouchEndCompoment(real, nullptr, nullptr);
    EXPECT_EQ(1021u, ui()->getUICompomentPtrByName("ui_heroStarDetail")->getComponentParam()->getUInt64Param());

    list->onTouchEndCompoment(named("txt_title"), nullptr, nullptr);
    EXPECT_TRUE(shown("ui_heroList"));
    list->onTouchEndCompoment(named("mc_back"), nullptr, nullptr);
    EXPECT_FALSE(shown("ui_heroList"));
    EXPECT_TRUE(shown("ui_heroStar"));
    EXPECT_EQ(nullptr, ui()->getUICompomentPtrByName("ui_heroStar")->getComponentParam());
}

} // namespace
