#ifndef KAV_UITABLEVIEWCOMPONENT_H
#define KAV_UITABLEVIEWCOMPONENT_H

#include "INS_TableView.h"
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
    // Reloads the table where it stands: the content offset is put back without animation.
    static void reloadKeepingOffset(cocos2d::extension::CCTableView* table);

protected:
    // The screen's vertical list: a table of the given view size with this screen as data source
    // and delegate, at (0, 0) of parent (when there is one).
    zuz1000::INS_TableView* addTable(cocos2d::CCNode* parent, const cocos2d::CCSize& view,
                                     cocos2d::extension::CCTableViewVerticalFillOrder order =
                                         cocos2d::extension::kCCTableViewFillTopDown);
    // Once per screen: the list filling an area of the layout (none without the area).
    template <class Table>
    void addTableOnce(Table*& table, cocos2d::CCNode* area,
                      cocos2d::extension::CCTableViewVerticalFillOrder order = cocos2d::extension::kCCTableViewFillTopDown)
    {
        if (!table && area)
            table = addTable(area, area->getContentSize(), order);
    }
};

#endif
