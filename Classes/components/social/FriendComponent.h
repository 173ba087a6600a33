// The friends screen "ui_friend": friends (tab 1), friend requests and the player search
// (tab 2), invite (tab 3, a reminder only); ten rows a page, pages turned by horizontal
// swipes, a touched row opens the command menu "ui_mail_secondcommond".
#ifndef KAV_FRIENDCOMPONENT_H
#define KAV_FRIENDCOMPONENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CCLayer.h"
#include "CCTableView.h"
#include "PlayerStateViews.h"
#include "UICompoment.h"
#include "message.pb.h"

class UI_friend;
// Forward declarations are enough here, because the header only holds pointers to these layout
// classes.
class UI_friend_cell;
class UI_friend_pagecell;

// One page of rows (a vertical table of UI_friend_cell).
class FriendTableView : public cocos2d::CCLayer,
                        public cocos2d::extension::CCTableViewDelegate,
                        public cocos2d::extension::CCTableViewDataSource {
public:
    // A page holds at most ten rows, each 622 by 143 and placed 19 from the left. These constants
    // size the row table's cells.
    enum { ROWS_PER_PAGE = 10, ROW_WIDTH = 622, ROW_HEIGHT = 143, ROW_X = 19 };

    // The list is copied into pageList, so the page keeps its own rows and does not follow later
    // changes to the caller's vector.
    FriendTableView(int page, int tab, std::vector<msg::relation_data_cell>& list, cocos2d::CCSize size);

    bool init() override;
    // The empty override means a touch reported through the table delegate does nothing here. Row
    // touches have to be handled elsewhere.
    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*, cocos2d::CCTouch*,
                          cocos2d::CCEvent*) override {}
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    // The row table, or null.
    cocos2d::extension::CCTableView* getTableView();

private:
    // Stays null until a table is built for the page, so callers of getTableView must check for
    // null.
    cocos2d::extension::CCTableView* rowTable = nullptr;
    cocos2d::CCSize viewSize;
    int page;
    [[maybe_unused]] int tab;  // the tab it was made for
    std::vector<msg::relation_data_cell> pageList;
};

// A one-cell page table holds the current page view, and the component switches tabs and pages
// around it. Search results arrive through the FriendSearchView callback showSearchResult.
class FriendComponent : public UICompoment,
                        public cocos2d::extension::CCTableViewDelegate,
                        public cocos2d::extension::CCTableViewDataSource,
                        public FriendSearchView {
public:
    enum { TAB_FRIENDS = 1, TAB_ADD = 2, TAB_INVITE = 3, SWIPE = 100, ADD_TAB_SHORTER = 131, RESULT_GAP = 40 };
    static const char* const SEARCH_PRESET;

    void onCreationComplete() override;
    void onShow() override;
    void onHide() override {}
    void update() override;
    // Overriding one overload of an onTouch handler hides the base class's other overloads of the
    // same name. The using declarations below make them callable again.
    void onTouchEndCompoment(zuz1000::INS_UISprite* element, cocos2d::CCTouch* touch,
                             cocos2d::CCEvent* event) override;
    void onTouchBeginCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchEndCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onTouchMovedCompoment(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchBeginCompoment;
    using UICompoment::onTouchMovedCompoment;

    void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*, cocos2d::CCTouch*,
                          cocos2d::CCEvent*) override {}
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int index) override;
    // The page table always has exactly one cell, cell 0, and that cell carries the page view that
    // getPageView returns.
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView*) override { return 1; }
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}

    void showSearchResult(const msg::relation_data_cell& result) override;
    void updateSelectState();
    static void setFriendCellText(UI_friend_cell* row, const msg::relation_data_cell* record);
    void adjustScrollView(float dx);

    UI_friend* getLayout() const { return friendLayout; }
    UI_friend_pagecell* getPageIndicator() const { return pageIndicator; }
    cocos2d::extension::CCTableView* getPageTable() const { return pageTable; }
    cocos2d::CCNode* getListContainer() const { return listContainer; }
    // The page view in the page table's cell 0, or null.
    FriendTableView* getPageView() const;
    int getCurrentTab() const { return currentTab; }
    int getCurrentPage() const { return currentPage; }
    bool isSearchResultShown() const { return searchResultShown; }
    const std::vector<msg::relation_data_cell>& getShownList() const { return shownList; }

private:
    // The friend limit of the player's level; 0 without a table row.
    static int friendLimit();
    // Derived from the size of the shown list, with ten rows to a page.
    int pageCount() const;
    void showIndicator();

    UI_friend* friendLayout = nullptr;
    UI_friend_pagecell* pageIndicator = nullptr;
    cocos2d::extension::CCTableView* pageTable = nullptr;
    cocos2d::CCNode* listContainer = nullptr;
    int currentTab = TAB_FRIENDS;
    // Pages are counted from 1, not 0.
    int currentPage = 1;
    // The records of the current tab, which the page views draw ten at a time.
    std::vector<msg::relation_data_cell> shownList;
    // Set while a search result is shown.
    bool searchResultShown = false;
    cocos2d::CCPoint touchStart;
    uint8_t gestureLock = 0;
    // Table offsets kept apart from touchStart, so the tables can be moved back after a gesture.
    cocos2d::CCPoint pageTableOffset;
    cocos2d::CCPoint rowTableOffset;
};

#endif
