// One tab of the arena screen: the three challenge cells (kind 1), the rank list (2) or the
// rune-crystal exchange (3), the last two as table views with the container as source.
#ifndef KAV_ATHLETICSCONTAINER_H
#define KAV_ATHLETICSCONTAINER_H

#include <vector>

#include "UITableViewComponent.h"

namespace zuz1000 {
class INS_TableView;
class INS_UINode;
class INS_UIObject;
}

enum AthleticsItemType { ATHLETICS_CHALLENGE = 1, ATHLETICS_RANK = 2, ATHLETICS_EXCHANGE = 3 };

class AthleticsContainer : public UITableViewComponent {
public:
    enum RankImageType { RANK_IMAGE_ARENA = 1, RANK_IMAGE_LIST = 2 };
    enum { OPPONENT_TAG = 100, OPPONENTS = 3, MIN_ENERGY = 10 };

    static AthleticsContainer* createAthleticsContainer(cocos2d::CCSize size, int kind);

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override {}
    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void createAthleticCells(const std::vector<cocos2d::CCPoint>& points);
    void updateContainer();
    void setCellsDataForAthletic();
    void setCellData(zuz1000::INS_UINode* cell, int index);
    void setCellDataForRank(zuz1000::INS_UINode* cell, int index);
    void setCellDataForExchange(zuz1000::INS_UINode* cell, int index);
    // The emblem of a rank's jjcgift band ("itemicon/img_jjc_0N" or "itemicon/ranktypeN")
    // and the rank into a panel's "loader_emblem" and "txt_rank".
    static void setRankIconInfo(int rank, zuz1000::INS_UIObject* panel, RankImageType kind);
    static std::string emblemPath(int rank, RankImageType kind);
    void onClickExchange(cocos2d::CCNode* row);
    void onClickVisit(int index);
    void onClickAthletic(int index);

    int getKind() const { return m_kind; }
    zuz1000::INS_TableView* getTableView() const { return m_table; }

private:
    int m_cellCount = OPPONENTS;
    zuz1000::INS_TableView* m_table = nullptr;
    cocos2d::CCPoint m_offset;
    int m_kind = 0;
};

#endif
