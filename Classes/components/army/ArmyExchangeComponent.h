// The guild exchange "ui_gang_exchange " (the name ends with a blank): the offers of the guild's
// exchange table paired by position with the server's goods list, each closed until the guild and
// the own house reach its levels, bought with contribution after confirmation box kind 30.
#ifndef KAV_ARMYEXCHANGECOMPONENT_H
#define KAV_ARMYEXCHANGECOMPONENT_H

#include <string>
#include <utility>

#include "UITableViewComponent.h"

class UI_gang_exchange;
class UI_gang_exchangecell;
namespace zuz1000 {
class INS_TableView;
}

class ArmyExchangeComponent : public UITableViewComponent {
public:
    static const char* const kName;
    // Availability of an offer, kept in its cell's 64-bit value.
    enum Code { kOpen = 1, kGuildTooLow = 2, kHouseTooLow = 3, kSoldOut = 4 };

    ~ArmyExchangeComponent() override;

    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    using UITableViewComponent::onTouchEndCompoment;
    void onShow() override {}
    void onHide() override;
    void update() override;
    void onCreationComplete() override;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int index, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int index) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void setCellData(UI_gang_exchangecell* cell, int position);
    // The code and detail text of the offer at a position inside the table.
    std::pair<int, std::string> getAvailableDetail(int position, unsigned remain) const;
    void onClickExchange(zuz1000::INS_UISprite* element);

    UI_gang_exchange* getLayout() const { return m_layout; }
    zuz1000::INS_TableView* getTable() const { return m_table; }

private:
    UI_gang_exchange* m_layout = nullptr;
    zuz1000::INS_TableView* m_table = nullptr;
};

#endif
