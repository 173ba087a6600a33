// The hero list in a client logged in to the loopback gateway: the star-up screen's book sends
// 10186, the answer (10187) marks the heroes whose union the player has owned, and a record the
// gateway sends again later redraws the marks of the list on display.
#include "GatewayControl.h"
#include "HeroListComponent.h"
#include "INS_RowCell.h"
#include "INS_TableView.h"
#include "OthersManager.h"
#include "RequestLoopback.h"
#include "UI_herolist_listcell.h"

using namespace handlertest;

namespace {

class HeroListLoopback : public RecordedLoopback {
protected:
    // The owned marks of the first row (group 1's 后羿, 刑天, 女娲 and 精卫).
    static std::vector<bool> firstRowMarks(HeroListComponent* list)
    {
        std::vector<bool> marks;
        cocos2d::extension::CCTableViewCell* cell = list->getTableView()->cellAtIndex(1);
        cocos2d::CCNode* row = cell ? cell->getChildByTag(zuz1000::kRowCellTag) : nullptr;
        auto* slots = dynamic_cast<UI_herolist_listcell*>(row);
        if (!slots)
            return marks;
        for (int s = 0; s < 4; ++s)
            marks.push_back(slots->getChildContainerByName("hero_info_" + std::to_string(s))
                                ->getChildContainerByName("mc_select")
                                ->isVisible());
        return marks;
    }
};

TEST_F(HeroListLoopback, TheRecordMarksOwnedHeroes)
{
    loginToGame();
    ASSERT_TRUE(pumpUntil([this] { return lineUpArrived() && connection->getCmdCounter() == 0; }));
    UIManager* ui = UIManager::sharedDirector();
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(101);
    ui->show("ui_heroStar", 11, para, true);
    UICompoment* star = ui->getUICompomentPtrByName("ui_heroStar");
    ASSERT_NE(nullptr, star);
    zuz1000::INS_UIContainer* book = zuz1000::INS_UIContainer::create();
    book->setUIName("mc_book");
    star->onTouchEndCompoment(book, nullptr, nullptr);
    expectReceived(10186, "");
    HeroListComponent* list = dynamic_cast<HeroListComponent*>(ui->getUICompomentPtrByName("ui_heroList"));
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(ui->isShow("ui_heroList"));
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), firstRowMarks(list)) << "before the answer";

    // The sample player owned unions 1, 2 and 4 of the first row, not 3 (女娲).
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->getHeroGotVec().dwvec_size() > 0; }));
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), firstRowMarks(list));

    // The gateway's record changes and comes again unasked: the list on display follows.
    kavfixture::SamplePlayer sample = player->player();
    sample.add_heroes_got(3);
    player->setFixture(sample);
    std::string error;
    ASSERT_TRUE(kavtest::GatewayControl::apply(*gateway, *player, "herorecord", &error)) << error;
    ASSERT_TRUE(pumpUntil([] { return OthersManager::instance()->getHeroGotVec().dwvec_size() == 6; }));
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), firstRowMarks(list));
}

} // namespace
