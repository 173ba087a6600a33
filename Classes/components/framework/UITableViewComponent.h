#ifndef KAV_UITABLEVIEWCOMPONENT_H
#define KAV_UITABLEVIEWCOMPONENT_H

#include "UICompoment.h"
#include "cocos-ext.h"

// Base of the list screens: the screen is its table's data source and delegate. A tap on a row
// reaches the screen's touch-ended hooks with the touched element of the row.
class UITableViewComponent : public UICompoment,
                             public cocos2d::extension::CCTableViewDataSource,
                             public cocos2d::extension::CCTableViewDelegate
{
public:
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) override;
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell,
                                  cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // A reused cell, or a new one from createCellAt, filled by updateCellAt.
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int index) override;

    // Each list screen fills a row and makes new cells.
    virtual void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) = 0;
    virtual cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                              unsigned int index) = 0;

    // Redraws the rows on display without reloading the table.
    void updateAllTableViewCell(cocos2d::extension::CCTableView* table, int flag);
};

#endif
