// The screens of the reward-row events (diamond consumption, general activity): one row layout
// per reward row in a table of 600 x 135 cells, the row at x 32; the event's end removes the
// screen, and a touch that scrolled the list presses nothing.
#ifndef KAV_EVENTROWLIST_H
#define KAV_EVENTROWLIST_H

#include <cstdint>
#include <string>

#include "EventKit.h"
#include "INS_RowCell.h"
#include "UITableViewComponent.h"

namespace zuz1000 {
class INS_ImageLabel;
class INS_UINode;
}

namespace eventkit {

// The pieces that do not depend on the row layout.
class EventRowBase : public UITableViewComponent {
public:
    enum { kRowX = 32 };

    explicit EventRowBase(const char* screen) : m_end(screen), m_screen(screen) {}

    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    void onTouchBeginCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                               cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;

    zuz1000::INS_TableView* getTable() const { return m_table; }

protected:
    // Draws the row layout of a cell (already placed) with the reward row of that index.
    virtual void drawRow(zuz1000::INS_UINode* row, int index) = 0;
    // The event ends at end (0: its times are unknown, so it never ends here); rowsPresent says
    // whether the missing times are worth a log line.
    void setEventEnd(uint64_t end, bool rowsPresent);
    // One tick of the title: false once the event has ended and the screen is gone; else the
    // time left goes into label.
    bool tickTimeLeft(zuz1000::INS_ImageLabel* label);

    zuz1000::INS_TableView* m_table = nullptr;
    DragFilter m_drag;
    EndWatcher m_end;

private:
    std::string m_screen;
};

template <class Row>
class EventRowList : public EventRowBase {
public:
    using EventRowBase::EventRowBase;

    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView*, unsigned int) override
    {
        zuz1000::INS_TableViewCell* cell = zuz1000::newRowCell(Row::create());
        if (cell)
            cell->setTouchable(true);
        return cell;
    }

    // The row layout drawn for a reward row, when on display.
    Row* rowAt(int index) const
    {
        cocos2d::extension::CCTableViewCell* cell = m_table ? m_table->cellAtIndex(unsigned(index)) : nullptr;
        return zuz1000::rowIn<Row>(cell);
    }
};

} // namespace eventkit

#endif
