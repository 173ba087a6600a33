// The VIP screen ("ui_vip"): the player's level and the way to the next one with its gift,
// and one level per page with its privileges and its gift, claimed once the level is reached.
#ifndef KAV_VIPCOMPONENT_H
#define KAV_VIPCOMPONENT_H

#include <string>
#include <vector>

#include "UITableViewComponent.h"

namespace zuz1000 {
class INS_TableView;
class INS_UIContainer;
}
class ClickPickUp;
class UI_vip;

// Acts as the data source for the privilege table of descriptionLevel. The layout and table come
// from onCreationComplete, and update() redraws the whole screen from the player's state.
class VipComponent : public UITableViewComponent {
public:
    // Matches the four slots that pageContainers and rootContainers each return.
    enum { GIFT_SLOTS = 4 };
    ~VipComponent() override;

    using UITableViewComponent::onTouchEndCompoment;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    void onCreationComplete() override;

    void updateCellAt(cocos2d::extension::CCTableViewCell* cell, unsigned int row, int flag) override;
    cocos2d::extension::CCTableViewCell* createCellAt(cocos2d::extension::CCTableView* table,
                                                      unsigned int row) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int row) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    // Empty hook for subclasses; nothing in the screen calls it.
    virtual void onUpdate() {}
    void setValueData();
    int calculateCurrentPageValue();
    void setPageData(int page);
    void setCurrentPageDespritionData(unsigned int level);
    void setCurrentPageRewardData(unsigned int level);
    void setNextVipLevelData(unsigned int level);
    void setRewardData(unsigned int level, const std::vector<zuz1000::INS_UIContainer*>& containers,
                       const std::string& tag);
    static void setUIContainerVisable(const std::vector<zuz1000::INS_UIContainer*>& containers, bool visible);
    void showPickUpEffect(bool visible);
    void setIconTips(zuz1000::INS_UIContainer* container);
    void onClickGetRewardBtn();

    UI_vip* getLayout() const { return layout; }
    int getPage() const { return page; }
    int getCurrentLevel() const { return currentLevel; }
    ClickPickUp* getPickUpEffect() const { return pickUp; }
    zuz1000::INS_TableView* getTableView() const { return tableView; }

private:
    int levelCount() const;
    std::vector<zuz1000::INS_UIContainer*> pageContainers() const;
    std::vector<zuz1000::INS_UIContainer*> rootContainers() const;
    bool claimShown() const;

    UI_vip* layout = nullptr;
    zuz1000::INS_TableView* tableView = nullptr;
    // The level whose privileges the table lists; 0 until a page is first set, which gives an
    // empty table.
    int descriptionLevel = 0;
    // The shown page, kept within 1 to the row count minus 1 by setPageData, and sent as the level
    // of a claim.
    int page = 1;
    // The player's VIP level as of the last setValueData; used for the claim check and the
    // next-level threshold.
    int currentLevel = 1;
    // Indexed by level minus 1; it grows to the table size and is never shrunk or cleared.
    std::vector<unsigned char> received; // one mark per VIP row: its gift was received
    // Created lazily as a child of the reward panel and only toggled afterwards.
    ClickPickUp* pickUp = nullptr;
    // Set on each show from the component param; 0 lets the first unclaimed level decide the page.
    int requestedPage = 0;
};

#endif
