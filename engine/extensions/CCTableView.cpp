/*
 * Shows a data source's cells as rows or columns of a scroll view, creating only the cells whose
 * span overlaps the visible window. m_vCellsPositions holds each cell's start along the scrolling
 * axis plus the total length; content size, index lookup and cell placement all read it. The table
 * is its own scroll delegate, so each scroll runs scrollViewDidScroll, which moves cells that left
 * the window into m_pCellsFreed and asks the data source for the missing ones, which it may take
 * back via dequeueCell. m_pCellsUsed is kept ordered by index, with m_pIndices holding the same
 * indices. The first finger's cell is highlighted and tapped through the table delegate.
 */
#include "CCTableView.h"

#include <algorithm>

namespace cocos2d {
namespace extension {

CCTableViewCell* CCTableViewCell::create()
{
    CCTableViewCell* c = new CCTableViewCell();
    return ccAutoreleaseIfInit(c, c->init());
}

CCTableView::CCTableView() {}

CCTableView::~CCTableView()
{
    // Each cell in either list holds one reference owned by the table.
    for (CCTableViewCell* c : m_pCellsUsed) c->release();
    for (CCTableViewCell* c : m_pCellsFreed) c->release();
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size)
{
    return create(dataSource, size, nullptr);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container)
{
    CCTableView* t = new CCTableView();
    // A failed init deletes the object directly instead of autoreleasing it.
    if (!t->initWithViewSize(size, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    t->setDataSource(dataSource);
    // Positions and content size need the data source, so they are computed after it is set; a
    // null source gives an empty table.
    t->_updateCellPositions();
    t->_updateContentSize();
    return t;
}

bool CCTableView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCScrollView::initWithViewSize(size, container)) return false;
    // Bottom-up fill places cell 0 at the container's bottom, at position 0.
    m_eVordering = kCCTableViewFillBottomUp;
    setDirection(kCCScrollViewDirectionVertical);
    // The table delegate is a separate field; it is reached from this scroll callback.
    CCScrollView::setDelegate(this);
    return true;
}

unsigned int CCTableView::cellCount()
{
    // Without a data source the count is 0, which makes scrollViewDidScroll and updateCellAtIndex
    // return early.
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder order)
{
    if (m_eVordering == order) return;
    m_eVordering = order;
    // Reloads only when cells are shown, because flipping the order moves every cell within the
    // container.
    if (!m_pCellsUsed.empty()) reloadData();
}

void CCTableView::reloadData()
{
    // Forgetting the old direction makes _updateContentSize reset the offset to the top for
    // vertical tables and to the left for horizontal ones.
    m_eOldDirection = kCCScrollViewDirectionNone;
    for (CCTableViewCell* cell : m_pCellsUsed) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        m_pCellsFreed.push_back(cell); // takes over the used list's reference
        cell->reset();
        if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    }
    m_pCellsUsed.clear();
    m_pIndices.clear();
    // The touched cell is dropped so a pending tap cannot reach a recycled cell.
    m_pTouchedCell = nullptr;
    _updateCellPositions();
    _updateContentSize();
    // Fills the visible cells at once instead of waiting for the next scroll.
    if (cellCount() > 0) scrollViewDidScroll(this);
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx)
{
    // m_pIndices gives a quick miss; a hit still searches the used list.
    if (m_pIndices.find(idx) == m_pIndices.end()) return nullptr;
    for (CCTableViewCell* c : m_pCellsUsed)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

void CCTableView::updateCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX) return;
    unsigned int count = cellCount();
    // count is checked for zero before count - 1, so the unsigned subtraction cannot wrap.
    if (count == 0 || idx > count - 1) return;
    CCTableViewCell* cell = cellAtIndex(idx);
    // A cell already shown for idx is recycled first, so dequeueCell may hand that same cell back
    // to the data source.
    if (cell) _moveCellOutOfSight(cell);
    cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        CCLog("[CCTableView::updateCellAtIndex] data source gave no cell for %u", idx);
        return;
    }
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void CCTableView::insertCellAtIndex(unsigned int idx)
{
    (void)idx;
    // Positions of every later cell change; rebuilding keeps them consistent.
    CCPoint offset = getContentOffset();
    // The offset is restored after reloadData, so the list does not jump back to its start.
    reloadData();
    setContentOffset(offset);
}

void CCTableView::removeCellAtIndex(unsigned int idx)
{
    (void)idx;
    CCPoint offset = getContentOffset();
    reloadData();
    setContentOffset(offset);
}

CCTableViewCell* CCTableView::dequeueCell()
{
    // The oldest freed cell is handed out first.
    if (m_pCellsFreed.empty()) return nullptr;
    CCTableViewCell* cell = m_pCellsFreed.front();
    m_pCellsFreed.erase(m_pCellsFreed.begin());
    cell->autorelease(); // hands the freed list's reference to the pool
    return cell;
}

void CCTableView::_updateCellPositions()
{
    unsigned int count = cellCount();
    // There are count + 1 entries: entry i is where cell i starts and the last is the total
    // length. Sizes 40, 60 and 40 give 0, 40, 100, 140.
    m_vCellsPositions.assign(count + 1, 0.0f);
    float current = 0;
    for (unsigned int i = 0; i < count; ++i) {
        m_vCellsPositions[i] = current;
        CCSize s = m_pDataSource->tableCellSizeForIndex(this, i);
        float extent = getDirection() == kCCScrollViewDirectionHorizontal ? s.width : s.height;
        // A negative size counts as zero, so the positions never decrease, which upper_bound in
        // __indexFromOffset relies on.
        if (extent < 0) extent = 0;
        current += extent;
    }
    m_vCellsPositions[count] = current;
}

void CCTableView::_updateContentSize()
{
    float maxPosition = m_vCellsPositions.empty() ? 0.0f : m_vCellsPositions.back();
    CCSize size = getDirection() == kCCScrollViewDirectionHorizontal
                      ? CCSize(maxPosition, m_tViewSize.height)
                      : CCSize(m_tViewSize.width, maxPosition);
    setContentSize(size);
    // The offset resets only when the direction changed or after reloadData; vertical tables start
    // with the content's top at the view's top.
    if (m_eOldDirection != m_eDirection) {
        if (m_eDirection == kCCScrollViewDirectionHorizontal) setContentOffset(CCPoint(0, 0));
        else setContentOffset(CCPoint(0, minContainerOffset().y));
        m_eOldDirection = m_eDirection;
    }
}

CCPoint CCTableView::__offsetFromIndex(unsigned int index)
{
    // An index past the table yields position 0.
    float pos = index < m_vCellsPositions.size() ? m_vCellsPositions[index] : 0.0f;
    return getDirection() == kCCScrollViewDirectionHorizontal ? CCPoint(pos, 0) : CCPoint(0, pos);
}

CCPoint CCTableView::_offsetFromIndex(unsigned int index)
{
    CCPoint offset = __offsetFromIndex(index);
    if (m_eVordering == kCCTableViewFillTopDown && getDirection() != kCCScrollViewDirectionHorizontal) {
        const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, index);
        // Top-down flips y. With sizes 40, 60 and 40 (content 140), cell 0 sits at 140 - 0 - 40 =
        // 100.
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

int CCTableView::__indexFromOffset(CCPoint offset)
{
    // Fewer than two entries means the table has no cells.
    if (m_vCellsPositions.size() < 2) return -1;
    const float search = getDirection() == kCCScrollViewDirectionHorizontal ? offset.x : offset.y;
    // Before the first cell counts as the first cell; past the last one as none.
    if (search < m_vCellsPositions.front()) return 0;
    if (search > m_vCellsPositions.back()) return -1;
    const int last = static_cast<int>(m_vCellsPositions.size()) - 2;
    auto it = std::upper_bound(m_vCellsPositions.begin(), m_vCellsPositions.end(), search);
    // upper_bound finds the first start greater than search, and the cell before it contains
    // search. With starts 0, 40, 100, 140, search 50 gives index 1; search exactly 140 gives 3,
    // which is clamped to the last cell, 2.
    int index = static_cast<int>(it - m_vCellsPositions.begin()) - 1;
    return std::min(std::max(index, 0), last);
}

unsigned int CCTableView::_indexFromOffset(CCPoint offset)
{
    unsigned int count = cellCount();
    if (count == 0) return CC_INVALID_INDEX;
    const int maxIdx = static_cast<int>(count) - 1;
    if (m_eVordering == kCCTableViewFillTopDown && getDirection() != kCCScrollViewDirectionHorizontal)
        offset.y = getContainer()->getContentSize().height - offset.y;
    int index = __indexFromOffset(offset);
    if (index == -1) return CC_INVALID_INDEX;
    index = std::max(0, std::min(index, maxIdx));
    return static_cast<unsigned int>(index);
}

void CCTableView::_moveCellOutOfSight(CCTableViewCell* cell)
{
    if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    auto it = std::find(m_pCellsUsed.begin(), m_pCellsUsed.end(), cell);
    if (it != m_pCellsUsed.end()) m_pCellsUsed.erase(it);
    else cell->retain();
    m_pCellsFreed.push_back(cell);
    m_pIndices.erase(cell->getIdx());
    if (m_pTouchedCell == cell) m_pTouchedCell = nullptr;
    cell->reset();
    // Removed from the container with cleanup; the free list's reference keeps the cell alive for
    // dequeueCell.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void CCTableView::_setIndexForCell(unsigned int index, CCTableViewCell* cell)
{
    // Anchor (0, 0) makes the position computed by _offsetFromIndex the cell's corner.
    cell->setAnchorPoint(CCPoint(0, 0));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

void CCTableView::_addCellIfNecessary(CCTableViewCell* cell)
{
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    // A dequeued cell may still sit in the free list when the data source did not take it.
    auto freed = std::find(m_pCellsFreed.begin(), m_pCellsFreed.end(), cell);
    // Taking the cell out of the free list moves that list's reference to the used list; a cell in
    // neither list gets a new reference.
    if (freed != m_pCellsFreed.end()) m_pCellsFreed.erase(freed);
    else if (std::find(m_pCellsUsed.begin(), m_pCellsUsed.end(), cell) == m_pCellsUsed.end()) cell->retain();
    auto used = std::find(m_pCellsUsed.begin(), m_pCellsUsed.end(), cell);
    if (used == m_pCellsUsed.end()) {
        // Inserted after cells of equal or lower index, so the list stays ordered by index.
        auto pos = std::upper_bound(m_pCellsUsed.begin(), m_pCellsUsed.end(), cell,
                                    [](CCTableViewCell* a, CCTableViewCell* b) { return a->getIdx() < b->getIdx(); });
        m_pCellsUsed.insert(pos, cell);
    }
    m_pIndices.insert(cell->getIdx());
}

void CCTableView::scrollViewDidScroll(CCScrollView*)
{
    unsigned int count = cellCount();
    // With no cells there is nothing to place, and the table delegate is not told of the scroll.
    if (count == 0) return;
    if (m_pTableViewDelegate) m_pTableViewDelegate->scrollViewDidScroll(this);
    // The data source may have shrunk since the last reload.
    if (m_vCellsPositions.size() != count + 1) {
        _updateCellPositions();
        _updateContentSize();
    }

    const CCPoint contentOffset = getContentOffset();
    // The negated offset is the container point at the view's bottom-left. For example, offset (0,
    // -300) with a 200-high view shows container y 300 to 500.
    CCPoint offset(-contentOffset.x, -contentOffset.y);
    const unsigned int maxIdx = count - 1;
    // A zero container scale is treated as 1 so the division below stays defined.
    const float scaleX = getContainer()->getScaleX() != 0 ? getContainer()->getScaleX() : 1.0f;
    const float scaleY = getContainer()->getScaleY() != 0 ? getContainer()->getScaleY() : 1.0f;
    const bool topDown = m_eVordering == kCCTableViewFillTopDown && getDirection() != kCCScrollViewDirectionHorizontal;

    // Top-down looks up the start index at the window's top edge, since _indexFromOffset then
    // measures from the container's top; the end index then uses the bottom edge. Bottom-up does
    // the reverse.
    if (topDown) offset.y += m_tViewSize.height / scaleY;
    unsigned int startIdx = _indexFromOffset(offset);
    // A window reaching past the last cell ends at the last one.
    if (startIdx == CC_INVALID_INDEX) startIdx = maxIdx;

    if (topDown) offset.y -= m_tViewSize.height / scaleY;
    else offset.y += m_tViewSize.height / scaleY;
    offset.x += m_tViewSize.width / scaleX;
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == CC_INVALID_INDEX) endIdx = maxIdx;
    // The swap keeps startIdx at or below endIdx.
    if (startIdx > endIdx) std::swap(startIdx, endIdx);

    // Recycle the cells that left the view, then fill in the missing ones.
    std::vector<CCTableViewCell*> gone;
    // Collected first, because _moveCellOutOfSight erases from m_pCellsUsed.
    for (CCTableViewCell* c : m_pCellsUsed)
        if (c->getIdx() < startIdx || c->getIdx() > endIdx || c->getIdx() > maxIdx) gone.push_back(c);
    for (CCTableViewCell* c : gone) _moveCellOutOfSight(c);

    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        if (m_pIndices.find(i) != m_pIndices.end()) continue;
        updateCellAtIndex(i);
    }
}

bool CCTableView::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    if (!isVisible()) return false;
    bool result = CCScrollView::ccTouchBegan(touch, event);
    if (!result) return false;
    // Only the first finger picks a cell; a second finger unhighlights it and forgets it.
    if (m_pTouches.size() == 1) {
        CCPoint point = getContainer()->convertTouchToNodeSpace(touch);
        unsigned int index = _indexFromOffset(point);
        m_pTouchedCell = index == CC_INVALID_INDEX ? nullptr : cellAtIndex(index);
        if (m_pTouchedCell && m_pTableViewDelegate) m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
    } else if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
    return result;
}

void CCTableView::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CCScrollView::ccTouchMoved(touch, event);
    // Any real drag movement cancels the highlight, so a scroll never counts as a tap.
    if (m_pTouchedCell && isTouchMoved()) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

void CCTableView::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    if (!isVisible()) return;
    retain(); // the delegate may remove the table
    if (m_pTouchedCell) {
        CCTableViewCell* cell = m_pTouchedCell;
        // Cleared before calling out, and the cell is retained, so a reload or removal from the
        // delegate neither finds a touched cell nor frees this one mid-call.
        m_pTouchedCell = nullptr;
        if (m_pTableViewDelegate) {
            cell->retain();
            // A highlighted cell is always let go; only a release inside the view taps it.
            m_pTableViewDelegate->tableCellUnhighlight(this, cell);
            if (getViewRect().containsPoint(touch->getLocation()))
                m_pTableViewDelegate->tableCellTouched(this, cell, touch, event);
            cell->release();
        }
    }
    // The base class lets go of the touch and may start the glide.
    CCScrollView::ccTouchEnded(touch, event);
    release();
}

void CCTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    CCScrollView::ccTouchCancelled(touch, event);
    // A cancelled touch only unhighlights and never taps.
    if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

} // namespace extension
} // namespace cocos2d
