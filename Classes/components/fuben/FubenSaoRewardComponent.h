// The sweep results "ui_fuwen_sao": one row per sweep with its number, coins and experience and
// up to four reward icons centred by their count.
#ifndef KAV_FUBENSAOREWARDCOMPONENT_H
#define KAV_FUBENSAOREWARDCOMPONENT_H

#include "UITableViewComponent.h"

class UI_fuben_sao;
class UI_fubensao_cell;

class FubenSaoRewardComponent : public UITableViewComponent {
public:
    ~FubenSaoRewardComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override {}
    void update() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void setCellData(UI_fubensao_cell* row, int index);
    void setRewardIcon(UI_fubensao_cell* row, int index);
    int getRewardIconNum(int index);
    // The icon group's x for n icons: n icons of iconWidth with gaps of 9 centred on 241.5.
    float iconGroupX(int n) const;

    UI_fuben_sao* getLayout() const { return m_layout; }
    cocos2d::extension::CCTableView* getTableView() const { return m_tableView; }

private:
    int m_iconSlots = 4;
    int m_iconWidth = 91;
    UI_fuben_sao* m_layout = nullptr;
    cocos2d::extension::CCTableView* m_tableView = nullptr;
};

#endif
