// The old tower's ranking "ui_tower_rank": the player's own record and rank above the list of the
// campaign manager's tower rank rows (position, name, record).
#ifndef KAV_TOWERRANKCOMPONENT_H
#define KAV_TOWERRANKCOMPONENT_H

#include <string>

#include "UICompoment.h"
#include "cocos-ext.h"

class UI_tower_rank;
class UI_tower_rankcell;

class TowerRankComponent : public UICompoment,
                           public cocos2d::extension::CCTableViewDelegate,
                           public cocos2d::extension::CCTableViewDataSource {
public:
    ~TowerRankComponent() override;

    virtual void onUpdate() {}
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*, cocos2d::CCTouch*,
                          cocos2d::CCEvent*) override {}
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void setSelfRankData();
    void setCellData(UI_tower_rankcell* row, int index);

    // "镇妖塔·一层3层" from a record of 1000 x stage + count.
    static std::string recordText(uint32_t score);
    // The own rank: the number up to 1000, else "1000+".
    static std::string rankText(uint32_t rank);

    UI_tower_rank* getLayout() const { return m_layout; }
    cocos2d::extension::CCTableView* getTableView() const { return m_tableView; }

private:
    UI_tower_rank* m_layout = nullptr;
    cocos2d::extension::CCTableView* m_tableView = nullptr;
};

#endif
