// The hero list ("ui_heroList"): every hero of the game by quality group, a header per group and
// four heroes a row, each marked when the player has ever owned one of its union.
#ifndef KAV_COMPONENTS_HERO_HEROLISTCOMPONENT_H
#define KAV_COMPONENTS_HERO_HEROLISTCOMPONENT_H

#include <cstdint>
#include <utility>
#include <vector>

#include "UITableViewComponent.h"

class Table_Manager;
class Table_herolist;
class UI_herolist_list;
namespace zuz1000 {
class INS_TableView;
}

class HeroListComponent : public UITableViewComponent {
public:
    enum { kPerRow = 4 };

    ~HeroListComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // The tables the groups come from (the shared ones when null); initNum() takes them up.
    void setTables(const Table_Manager* source) { tables = source; }
    void initNum();
    // (group k from 1, position of the row's first hero in the group); (0, -4) above every header.
    std::pair<int, int> convertIndex(int index) const;
    bool isSpecialIndex(int index) const;
    // The group of a header cell, -1 for a hero row.
    int convertSpecialIndexToQuality(int index) const;
    void setCellDataForTip(cocos2d::CCNode* node, int index);
    void setCellDataForHero(cocos2d::CCNode* node, int index);
    // Whether a hero of the id's union is in the record of heroes ever owned.
    static bool isGotHero(int id);

    // Reloads that left the scroll offset where the reload put it (process-wide, at most 2).
    static int getUpdateCount() { return updateCount; }
    static void resetUpdateCount() { updateCount = 0; }

    UI_herolist_list* getLayout() const { return layout; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }
    const std::vector<int32_t>& getHeaderIndices() const { return headerIndices; }
    int32_t getCellCount() const { return cellCount; }

private:
    std::vector<Table_herolist*> groupRows() const;
    // Group k (from 1) is the k-th row of the table, whatever its key.
    const Table_herolist* groupRow(int k) const;

    const Table_Manager* tables = nullptr;

    UI_herolist_list* layout = nullptr;
    zuz1000::INS_TableView* tableView = nullptr;
    std::vector<int32_t> headerIndices;
    int32_t cellCount = 0;
    static int updateCount;
};

#endif
