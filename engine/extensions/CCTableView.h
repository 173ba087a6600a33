// A scroll view that lays out cells from a data source in one direction and
// keeps only the visible ones in its container, reusing the others.
#ifndef KAV_CC_TABLE_VIEW_H
#define KAV_CC_TABLE_VIEW_H

#include <set>
#include <vector>

#include "CCScrollView.h"
#include "CCTableViewCell.h"

namespace cocos2d {
namespace extension {

class CCTableView;

typedef enum {
    kCCTableViewFillTopDown = 0,
    kCCTableViewFillBottomUp = 1
} CCTableViewVerticalFillOrder;

class CCTableViewDelegate : public CCScrollViewDelegate {
public:
    // A tap on a cell (the finger did not move); touch and event are passed on.
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell, CCTouch* touch, CCEvent* event) = 0;
    virtual void tableCellHighlight(CCTableView* table, CCTableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellUnhighlight(CCTableView* table, CCTableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellWillRecycle(CCTableView* table, CCTableViewCell* cell) { (void)table; (void)cell; }
    virtual void scrollViewDidScroll(CCScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(CCScrollView* view) { (void)view; }
};

class CCTableViewDataSource {
public:
    virtual ~CCTableViewDataSource() {}
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual CCSize cellSizeForTable(CCTableView* table)
    {
        (void)table;
        return CCSizeZero;
    }
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

class CCTableView : public CCScrollView, public CCScrollViewDelegate {
public:
    CCTableView();
    virtual ~CCTableView();

    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);

    bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(CCTableViewDelegate* delegate) { m_pTableViewDelegate = delegate; }
    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder() const { return m_eVordering; }

    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    void reloadData();
    // A cell that scrolled out, ready for reuse; null when none is free.
    CCTableViewCell* dequeueCell();
    // The live cell showing idx, or null.
    CCTableViewCell* cellAtIndex(unsigned int idx);

    virtual void scrollViewDidScroll(CCScrollView* view);
    virtual void scrollViewDidZoom(CCScrollView* view) { (void)view; }

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event);
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event);
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event);
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event);

    // Recomputes the cell offsets and the content size from the data source.
    void _updateCellPositions();
    void _updateContentSize();
    // Offset of a cell's origin inside the container.
    CCPoint _offsetFromIndex(unsigned int index);
    // The cell index under a container point, or CC_INVALID_INDEX.
    unsigned int _indexFromOffset(CCPoint offset);

protected:
    CCPoint __offsetFromIndex(unsigned int index);
    int __indexFromOffset(CCPoint offset);
    void _moveCellOutOfSight(CCTableViewCell* cell);
    void _setIndexForCell(unsigned int index, CCTableViewCell* cell);
    void _addCellIfNecessary(CCTableViewCell* cell);
    unsigned int cellCount();

    CCTableViewVerticalFillOrder m_eVordering = kCCTableViewFillBottomUp;
    std::set<unsigned int> m_pIndices;
    std::vector<float> m_vCellsPositions;
    // Live cells sorted by index, and free ones; both hold a reference.
    std::vector<CCTableViewCell*> m_pCellsUsed;
    std::vector<CCTableViewCell*> m_pCellsFreed;
    CCTableViewDataSource* m_pDataSource = nullptr;
    CCTableViewDelegate* m_pTableViewDelegate = nullptr;
    CCScrollViewDirection m_eOldDirection = kCCScrollViewDirectionNone;
    CCTableViewCell* m_pTouchedCell = nullptr;
};

} // namespace extension
} // namespace cocos2d

#endif
