/*
 * Shared table behaviour for event screens: fixed 600 by 135 rows, placed at kRowX and drawn by
 * drawRow; drag tracking that starts at touch begin; and the event's end time with its count-down
 * label.
 */
#include "EventRowList.h"

#include "GameTime.h"
#include "INS_UIWidgets.h"

USING_NS_CC;
using namespace zuz1000;

namespace eventkit {

CCSize EventRowBase::tableCellSizeForIndex(extension::CCTableView*, unsigned int)
{
    return CCSize(600, 135);
}

void EventRowBase::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    INS_UINode* row = rowIn<INS_UINode>(cell);
    if (!row)
        return;
    row->setPositionX(float(kRowX));
    drawRow(row, int(index));
}

void EventRowBase::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    m_drag.begin(m_table);
}

void EventRowBase::setEventEnd(uint64_t end, bool rowsPresent)
{
    if (end == 0) {
        // No times: nothing to count down to, the rows are still drawn.
        if (rowsPresent)
            CCLog("[%s]the event comes without its times", m_screen.c_str());
        m_end.forget();
        return;
    }
    const uint64_t now = GameTime::instance()->getTimestamp();
    // An end time already in the past is logged but still stored.
    if (end <= now)
        CCLog("[%s]the event ended at %llu, before now (%llu)", m_screen.c_str(), (unsigned long long)end,
              (unsigned long long)now);
    m_end.setEnd(end);
}

bool EventRowBase::tickTimeLeft(INS_ImageLabel* label)
{
    const uint64_t now = GameTime::instance()->getTimestamp();
    // Returns false without touching the label when an end is known and its tick reports so. With
    // no end known, the label counts down to 0.
    if (m_end.known() && m_end.tick(now))
        return false;
    if (label)
        label->setString("活动剩余 " + countDown(m_end.known() ? m_end.end() : 0, now));
    return true;
}

} // namespace eventkit
