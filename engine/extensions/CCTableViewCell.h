// One row (or column) of a CCTableView; the table reuses cells that scroll out.
#ifndef KAV_CC_TABLE_VIEW_CELL_H
#define KAV_CC_TABLE_VIEW_CELL_H

#include "CCNode.h"

namespace cocos2d {
namespace extension {

enum : unsigned int { CC_INVALID_INDEX = 0xffffffffu };

class CCTableViewCell : public CCNode {
public:
    CCTableViewCell() {}
    static CCTableViewCell* create();

    unsigned int getIdx() const { return m_uIdx; }
    void setIdx(unsigned int idx) { m_uIdx = idx; }
    unsigned int getObjectID() const { return m_uIdx; }
    void setObjectID(unsigned int idx) { m_uIdx = idx; }
    // Called when the cell is taken out of the table for reuse.
    void reset() { m_uIdx = CC_INVALID_INDEX; }

private:
    unsigned int m_uIdx = CC_INVALID_INDEX;
};

} // namespace extension
} // namespace cocos2d

#endif
