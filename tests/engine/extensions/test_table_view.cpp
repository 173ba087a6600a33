// Table view: cell layout per direction and fill order, reuse, reloads and taps.
#include <gtest/gtest.h>

#include <vector>

#include "cocos-ext.h"
#include "ExtTestSupport.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Acts as both data source and delegate: it counts cells made and cell requests, records the index
// and touch of each tap, and raises and lowers a highlight count so zero means every highlight was
// undone.
class Source : public CCTableViewDataSource, public CCTableViewDelegate {
public:
    unsigned int count = 10;
    CCSize cellSize{100, 40};
    int created = 0;
    int asked = 0;
    std::vector<unsigned int> touched;
    CCTouch* lastTouch = nullptr;

    CCSize cellSizeForTable(CCTableView*) override { return cellSize; }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return count; }
    // Takes a cell from the table's reuse queue first and makes one only when the queue is empty,
    // so created measures reuse; the index is unused because cells carry no content.
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) override
    {
        ++asked;
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = new CCTableViewCell();
            cell->autorelease();
            ++created;
        }
        (void)idx;
        return cell;
    }
    int highlights = 0;
    void tableCellHighlight(CCTableView*, CCTableViewCell*) override { ++highlights; }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell*) override { --highlights; }
    void tableCellTouched(CCTableView*, CCTableViewCell* cell, CCTouch* touch, CCEvent*) override
    {
        touched.push_back(cell->getIdx());
        lastTouch = touch;
    }
};

// cellAtIndex gives null for an index with no live cell, so probing 0 to 99 lists the live ones in
// order; indices of 100 or more are never seen.
std::vector<unsigned int> liveIndices(CCTableView* t)
{
    std::vector<unsigned int> out;
    for (unsigned int i = 0; i < 100; ++i)
        if (t->cellAtIndex(i)) out.push_back(i);
    return out;
}

CCTableView* makeTable(Source& src, CCTableViewVerticalFillOrder order)
{
    CCTableView* t = CCTableView::create(&src, CCSize(100, 100));
    t->setDelegate(&src);
    // The fill order is set before reloadData so the cells laid out match it.
    t->setVerticalFillOrder(order);
    t->reloadData();
    return t;
}

TEST(TableView, DefaultsToVerticalBottomUp)
{
    Source src;
    CCTableView* t = CCTableView::create(&src, CCSize(100, 100));
    EXPECT_EQ(kCCTableViewFillBottomUp, t->getVerticalFillOrder());
    EXPECT_EQ(kCCScrollViewDirectionVertical, t->getDirection());
    // Ten cells of 40 points give a 400-point container straight after create, with no reloadData.
    EXPECT_FLOAT_EQ(400.0f, t->getContainer()->getContentSize().height);
}

TEST(TableView, TopDownShowsTheFirstCellsAtTheTop)
{
    Source src;
    CCTableView* t = makeTable(src, kCCTableViewFillTopDown);
    // Top-down starts scrolled to the top of the content: offset 100 − 400 = −300. The 100-point
    // view shows 2.5 cells, so cells 0 to 2 are live, with cell 0 at 400 − 40 = 360.
    EXPECT_FLOAT_EQ(-300.0f, t->getContentOffset().y);
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), liveIndices(t));
    EXPECT_FLOAT_EQ(360.0f, t->cellAtIndex(0)->getPositionY());
    EXPECT_FLOAT_EQ(320.0f, t->cellAtIndex(1)->getPositionY());
    EXPECT_EQ(3u, t->getContainer()->getChildren()->count()) << "only live cells sit in the container";
}

TEST(TableView, BottomUpPutsCellZeroAtTheBottom)
{
    Source src;
    CCTableView* t = makeTable(src, kCCTableViewFillBottomUp);
    // Bottom-up puts cell 9 at the top, y 360, so the starting view shows cells 7 to 9; offset 0
    // shows the bottom, where cell 0 sits at y 0.
    EXPECT_EQ((std::vector<unsigned int>{7, 8, 9}), liveIndices(t));
    EXPECT_FLOAT_EQ(360.0f, t->cellAtIndex(9)->getPositionY());
    t->setContentOffset(CCPoint(0, 0));
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), liveIndices(t));
    EXPECT_FLOAT_EQ(0.0f, t->cellAtIndex(0)->getPositionY());
}

TEST(TableView, HorizontalLaysCellsOutLeftToRight)
{
    Source src;
    src.cellSize = CCSize(50, 100);
    CCTableView* t = CCTableView::create(&src, CCSize(100, 100));
    t->setDirection(kCCScrollViewDirectionHorizontal);
    t->reloadData();
    // Ten 50-point cells make 500 points, and cell n sits at x 50 × n. At offset −250 the view
    // covers x 250 to 350, so cell 5 is live and cell 0 has gone.
    EXPECT_FLOAT_EQ(500.0f, t->getContainer()->getContentSize().width);
    EXPECT_FLOAT_EQ(0.0f, t->getContentOffset().x);
    ASSERT_NE(nullptr, t->cellAtIndex(1));
    EXPECT_FLOAT_EQ(50.0f, t->cellAtIndex(1)->getPositionX());
    EXPECT_EQ(nullptr, t->cellAtIndex(5));
    t->setContentOffset(CCPoint(-250, 0));
    ASSERT_NE(nullptr, t->cellAtIndex(5));
    EXPECT_EQ(nullptr, t->cellAtIndex(0));
}

TEST(TableView, ScrolledOutCellsAreReused)
{
    Source src;
    src.count = 50;
    CCTableView* t = makeTable(src, kCCTableViewFillTopDown);
    const int first = src.created;
    EXPECT_EQ(3, first);
    // Scrolls from the top (100 − 2000 = −1900) to the bottom in 40-point steps, one cell height
    // each; at most one cell beyond the first three may be made, and the container never holds
    // more than four.
    for (int y = -1900; y <= 0; y += 40) t->setContentOffset(CCPoint(0, static_cast<float>(y)));
    EXPECT_LE(src.created, first + 1) << "cells are dequeued, not created anew";
    EXPECT_LE(t->getContainer()->getChildren()->count(), 4u);
    // At offset 0 the view shows the bottom of the content, where top-down places cell 49.
    EXPECT_NE(nullptr, t->cellAtIndex(49));
}

TEST(TableView, ReloadFollowsTheDataSourceCount)
{
    Source src;
    CCTableView* t = makeTable(src, kCCTableViewFillTopDown);
    src.count = 2;
    t->reloadData();
    EXPECT_EQ((std::vector<unsigned int>{0, 1}), liveIndices(t));
    // Two cells give 80 points, with cell 0 above cell 1 at y 40; the offset 100 − 80 = 20 lifts
    // this short content to the view's top.
    EXPECT_FLOAT_EQ(80.0f, t->getContainer()->getContentSize().height);
    EXPECT_FLOAT_EQ(40.0f, t->cellAtIndex(0)->getPositionY());
    EXPECT_FLOAT_EQ(20.0f, t->getContentOffset().y) << "short content starts at the top of the view";

    src.count = 0;
    t->reloadData();
    EXPECT_TRUE(liveIndices(t).empty());
    // On an empty table updateCellAtIndex(0) adds no cell, whatever the offset.
    t->setContentOffset(CCPoint(0, -50));
    t->updateCellAtIndex(0);
    EXPECT_EQ(nullptr, t->cellAtIndex(0));

    src.count = 5;
    t->reloadData();
    EXPECT_EQ((std::vector<unsigned int>{0, 1, 2}), liveIndices(t));
}

TEST(TableView, UpdateCellAtIndexAsksTheDataSourceAgain)
{
    Source src;
    CCTableView* t = makeTable(src, kCCTableViewFillTopDown);
    // Counted after the initial reload, so only the requests made by updateCellAtIndex are
    // measured.
    const int asked = src.asked;
    CCTableViewCell* before = t->cellAtIndex(1);
    t->updateCellAtIndex(1);
    EXPECT_EQ(asked + 1, src.asked);
    ASSERT_NE(nullptr, t->cellAtIndex(1));
    EXPECT_EQ(before, t->cellAtIndex(1)) << "the cell itself is recycled into its own slot";
    t->updateCellAtIndex(99); // out of range: nothing
    EXPECT_EQ(asked + 1, src.asked);
}

TEST(TableView, TapReachesTheCellUnderTheFingerOnlyWithoutMoving)
{
    Source src;
    CCTableView* t = makeTable(src, kCCTableViewFillTopDown);
    CCTouch* touch = exttest::touchAt(50, 70); // view y 60..100 is cell 0
    // At offset −300 cell 0 spans content y 360 to 400, which is view y 60 to 100; a began then an
    // ended with no move in between counts as a tap on it.
    ASSERT_TRUE(t->ccTouchBegan(touch, nullptr));
    t->ccTouchEnded(touch, nullptr);
    ASSERT_EQ(1u, src.touched.size());
    EXPECT_EQ(0u, src.touched[0]);
    EXPECT_EQ(touch, src.lastTouch);

    exttest::moveTouch(touch, 50, 30); // cell 1
    // Cell 1 spans view y 20 to 60; the move in between makes this a drag, so no tap is reported.
    ASSERT_TRUE(t->ccTouchBegan(touch, nullptr));
    exttest::moveTouch(touch, 50, 20);
    t->ccTouchMoved(touch, nullptr);
    t->ccTouchEnded(touch, nullptr);
    EXPECT_EQ(1u, src.touched.size()) << "a drag is no tap";

    exttest::moveTouch(touch, 150, 30); // outside the view
    EXPECT_FALSE(t->ccTouchBegan(touch, nullptr));

    // A gesture whose end never came blocks the next one until dropped.
    exttest::moveTouch(touch, 50, 30);
    ASSERT_TRUE(t->ccTouchBegan(touch, nullptr));
    exttest::moveTouch(touch, 50, 25);
    t->ccTouchMoved(touch, nullptr);
    CCTouch* next = exttest::touchAt(50, 70, 2);
    // While the moved first touch is still held, a second touch is refused; dropAllTouches lets
    // the held one go, after which a tap at y 70 reaches cell 0 again.
    EXPECT_FALSE(t->ccTouchBegan(next, nullptr));
    t->dropAllTouches();
    EXPECT_EQ(0u, t->getHeldTouchCount());
    ASSERT_TRUE(t->ccTouchBegan(next, nullptr));
    t->ccTouchEnded(next, nullptr);
    EXPECT_EQ(2u, src.touched.size());
    next->release();
    // Zero means each highlight raised during the taps and the dropped drag was also lowered.
    EXPECT_EQ(0, src.highlights);

    // Released outside the view with no move in between: no tap, and the cell is let go.
    exttest::moveTouch(touch, 50, 70);
    ASSERT_TRUE(t->ccTouchBegan(touch, nullptr));
    // Beginning on cell 0 raises its highlight; ending at y 150, above the 100-point view, lowers
    // it and reports no tap.
    EXPECT_EQ(1, src.highlights);
    exttest::moveTouch(touch, 50, 150);
    t->ccTouchEnded(touch, nullptr);
    EXPECT_EQ(0, src.highlights);
    EXPECT_EQ(2u, src.touched.size());
    touch->release();
}

} // namespace
