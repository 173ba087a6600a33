/*
 * Runs the friends screen with its friends, add and invite tabs. update() refills shownList from
 * FriendManager (kind 2 on the friends tab, 1 otherwise), sorts it, and reloads an outer
 * horizontal table whose cells each hold a FriendTableView, an inner vertical table showing the
 * rows of currentPage. A touch records both tables' offsets, the first move locks the gesture to
 * one direction, and a horizontal release beyond SWIPE turns the page. Row taps open the mail
 * command dialog in a mode set by the tab, and the search button sends a find command whose reply
 * showSearchResult draws as one row.
 */
#include "FriendComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "FriendManager.h"
#include "GameTime.h"
#include "INS_UIContainer.h"
#include "MailComponent.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "RelationCmd.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_friend.h"
#include "UI_friend_cell.h"
#include "UI_friend_pagecell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

// An online_time equal to ONLINE marks a player who is online now; the other two are reminder
// codes for ConnectionHooks.
enum { REMINDER_NOT_YET = 43, REMINDER_NOBODY = 44, ONLINE = 0xFFFFFFFFu };

} // namespace

// Preset text placed in the search input when the screen is built.
const char* const FriendComponent::SEARCH_PRESET = "青山客";

// ---- one page of rows ----

FriendTableView::FriendTableView(int page, int tab, std::vector<msg::relation_data_cell>& list, CCSize size)
    : viewSize(size), page(page), tab(tab), pageList(list)
{
}

// The container's height is sized to the row count times ROW_HEIGHT before the table fills
// top-down. If the table cannot be built, init still returns true and the layer stays empty.
bool FriendTableView::init()
{
    if (!CCLayer::init())
        return false;
    INS_UIContainer* container = INS_UIContainer::create();
    container->setAnchorPoint(CCPoint(0, 0));
    rowTable = CCTableView::create(this, viewSize, container);
    if (!rowTable)
        return true;
    container->setContentSize(CCSize(viewSize.width, float(numberOfCellsInTableView(rowTable) * ROW_HEIGHT)));
    rowTable->setDirection(kCCScrollViewDirectionVertical);
    rowTable->setVerticalFillOrder(kCCTableViewFillTopDown);
    rowTable->setContentOffset(CCPoint(0, 0), false);
    rowTable->setDelegate(this);
    addChild(rowTable);
    rowTable->reloadData();
    return true;
}

// Finds the table as the layer's first child, which is the only child init adds.
CCTableView* FriendTableView::getTableView()
{
    CCArray* children = getChildren();
    if (!children || children->count() == 0)
        return nullptr;
    return dynamic_cast<CCTableView*>(children->objectAtIndex(0));
}

CCSize FriendTableView::cellSizeForTable(CCTableView*)
{
    return CCSize(ROW_WIDTH, ROW_HEIGHT);
}

// If ROWS_PER_PAGE were 5 and the list held 12 entries, page 2 gets 5 rows (12 > 10) and page 3
// gets 12 - 10 = 2. With 3 entries, page 1 gets 3. An empty list gives 0.
unsigned int FriendTableView::numberOfCellsInTableView(CCTableView*)
{
    const int n = int(pageList.size());
    if (n > page * ROWS_PER_PAGE)
        return ROWS_PER_PAGE;
    if (n == 0 || page == 0)
        return 0;
    if (n <= ROWS_PER_PAGE)
        return unsigned(n);
    return unsigned(n - (page - 1) * ROWS_PER_PAGE);
}

// A live cell at the index is reused. Otherwise a new cell is filled from entry
// (page-1)*ROWS_PER_PAGE + index, so page 2, index 1 reads entry ROWS_PER_PAGE + 1. A row past the
// list's end is added but left blank.
CCTableViewCell* FriendTableView::tableCellAtIndex(CCTableView* table, unsigned int index)
{
    if (CCTableViewCell* live = table ? table->cellAtIndex(index) : nullptr)
        return live;
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    cell->setZOrder(int(index));
    const size_t entry = size_t(page - 1) * ROWS_PER_PAGE + index;
    UI_friend_cell* row = UI_friend_cell::create();
    if (!row)
        return cell;
    cell->addChild(row);
    if (page >= 1 && entry < pageList.size()) {
        row->setPositionX(ROW_X);
        FriendComponent::setFriendCellText(row, &pageList[entry]);
    }
    return cell;
}

// ---- the screen ----

void FriendComponent::onCreationComplete()
{
    friendLayout = UI_friend::create();
    if (!friendLayout) {
        CCLog("[FriendComponent::onCreationComplete]the friends layout could not be built");
        return;
    }
    addChild(friendLayout);
    // The tab and search buttons report by their own names, not their holders'.
    for (INS_UIContainer* holder : {static_cast<INS_UIContainer*>(friendLayout->getMc_friendlist()),
                                    static_cast<INS_UIContainer*>(friendLayout->getMc_addfriend()),
                                    static_cast<INS_UIContainer*>(friendLayout->getMc_invite()),
                                    static_cast<INS_UIContainer*>(friendLayout->getMc_searchbar())})
        if (holder)
            holder->setTouchable(false);
    if (friendLayout->getMc_searchbar())
        if (INS_UIContainer* search = friendLayout->getMc_searchbar()->getChildContainerByName("mc_search"))
            search->setTouchable(false);
    // The page indicator is named so its touches can be told from other controls.
    pageIndicator = UI_friend_pagecell::create();
    if (pageIndicator) {
        pageIndicator->setUIName("ui_friendpagecell");
        friendLayout->addChild(pageIndicator);
    }
    // listContainer is the outer table's container; showSearchResult also draws its row here.
    INS_UIContainer* container = INS_UIContainer::create();
    container->setAnchorPoint(CCPoint(0, 0));
    listContainer = container;
    CCNode* area = friendLayout->getMc_touch();
    // Without mc_touch the outer table is never made; later code checks pageTable for null.
    if (!area)
        return;
    pageTable = CCTableView::create(this, area->getContentSize(), listContainer);
    if (!pageTable)
        return;
    pageTable->setDirection(kCCScrollViewDirectionVertical);
    pageTable->setDelegate(this);
    area->addChild(pageTable);
    if (friendLayout->getMc_searchbar())
        if (CCEditBox* input = friendLayout->getMc_searchbar()->getChildTextInput("txt_input"))
            input->setText(SEARCH_PRESET);
}

void FriendComponent::onShow()
{
    // Showing resets to the first page of the friends tab but draws nothing; update() does the
    // drawing.
    currentTab = TAB_FRIENDS;
    currentPage = 1;
}

int FriendComponent::friendLimit()
{
    // The friend cap comes from the role-experience row of the player's level; 0 when that level
    // has no row.
    const Table_roleExp* row =
        Table_Manager::sharedDirector()->getTable_roleExp(int(MainCharacter::instance()->getlevel()));
    return row ? int(row->friendLimit) : 0;
}

int FriendComponent::pageCount() const
{
    // Rounds up: 11 entries at 5 per page give 3 pages. An empty list gives 0, so showIndicator
    // shows at least 1.
    return int((shownList.size() + FriendTableView::ROWS_PER_PAGE - 1) / FriendTableView::ROWS_PER_PAGE);
}

void FriendComponent::showIndicator()
{
    if (!pageIndicator)
        return;
    if (pageIndicator->getMc_page())
        setText(pageIndicator->getMc_page()->getTxt_num(),
                std::to_string(currentPage) + "/" + std::to_string(std::max(1, pageCount())));
    if (pageIndicator->getMc_friendnum())
        setText(pageIndicator->getMc_friendnum()->getTxt_num(),
                std::to_string(shownList.size()) + "/" + std::to_string(friendLimit()));
}

void FriendComponent::update()
{
    // Clearing the container removes whatever was drawn, a search-result row included, before the
    // table rebuilds its cells.
    if (listContainer)
        listContainer->removeAllChildren();
    shownList.clear();
    FriendManager::instance()->get_friendInfo(currentTab == TAB_FRIENDS ? 2 : 1, shownList);
    std::sort(shownList.begin(), shownList.end(), FriendManager::friend_data_sort);
    INS_UIContainer* searchBar = friendLayout ? friendLayout->getMc_searchbar() : nullptr;
    // The invite tab still fetches a list, but it shows the search bar, hides the indicator and
    // does not reload the table.
    if (currentTab == TAB_INVITE) {
        if (searchBar)
            searchBar->setVisible(true);
        if (pageIndicator)
            pageIndicator->setVisible(false);
        updateSelectState();
        return;
    }
    if (pageTable && friendLayout && friendLayout->getMc_touch()) {
        // The outer table pages sideways, and its container is one page wide (ROW_WIDTH) and as
        // tall as mc_touch. Unscheduling stops any scrolling the table had scheduled.
        pageTable->setDirection(kCCScrollViewDirectionHorizontal);
        listContainer->setContentSize(CCSize(FriendTableView::ROW_WIDTH, friendLayout->getMc_touch()->getContentSize().height));
        pageTable->unscheduleAllSelectors();
    }
    showIndicator();
    if (pageIndicator) {
        pageIndicator->setPosition(CCPoint(0, 10));
        pageIndicator->setVisible(true);
    }
    if (pageTable)
        pageTable->reloadData();
    if (searchBar)
        searchBar->setVisible(currentTab == TAB_ADD);
    updateSelectState();
}

void FriendComponent::updateSelectState()
{
    if (!friendLayout)
        return;
    INS_Button* tabs[3] = {
        friendLayout->getMc_friendlist() ? friendLayout->getMc_friendlist()->getBtn_friendlist() : nullptr,
        friendLayout->getMc_addfriend() ? friendLayout->getMc_addfriend()->getBtn_addfriend() : nullptr,
        friendLayout->getMc_invite() ? friendLayout->getMc_invite()->getBtn_invite() : nullptr,
    };
    for (INS_Button* b : tabs)
        if (b)
            b->setSelected(false);
    // The button for currentTab sits at index currentTab - 1, so the tab values follow the button
    // order friends, add, invite.
    if (currentTab >= TAB_FRIENDS && currentTab <= TAB_INVITE && tabs[currentTab - 1])
        tabs[currentTab - 1]->setSelected(true);
}

CCSize FriendComponent::cellSizeForTable(CCTableView*)
{
    // Each outer cell is the whole touch area, which holds one page of rows.
    return friendLayout && friendLayout->getMc_touch() ? friendLayout->getMc_touch()->getContentSize() : CCSize(0, 0);
}

CCTableViewCell* FriendComponent::tableCellAtIndex(CCTableView* table, unsigned int index)
{
    if (CCTableViewCell* live = table ? table->cellAtIndex(index) : nullptr)
        return live;
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    cell->setZOrder(int(index));
    // Invite-tab cells stay empty.
    if (currentTab != TAB_FRIENDS && currentTab != TAB_ADD)
        return cell;
    CCSize size = cellSizeForTable(table);
    if (currentTab == TAB_ADD)
        size.height -= ADD_TAB_SHORTER;
    // Every page view is built for currentPage, not for its cell index. The page changes only when
    // reloadData runs after currentPage moves. Views on the add tab are ADD_TAB_SHORTER shorter.
    FriendTableView* view = new FriendTableView(currentPage, currentTab, shownList, size);
    view->autorelease();
    view->init();
    view->setTag(int(index));
    cell->addChild(view);
    return cell;
}

FriendTableView* FriendComponent::getPageView() const
{
    // The page view is the child tagged 0 in outer cell 0; null when that cell or view was never
    // built.
    CCTableViewCell* cell = pageTable ? pageTable->cellAtIndex(0) : nullptr;
    return cell ? dynamic_cast<FriendTableView*>(cell->getChildByTag(0)) : nullptr;
}

void FriendComponent::setFriendCellText(UI_friend_cell* row, const msg::relation_data_cell* record)
{
    if (!row || !record)
        return;
    // The row keeps the friend's id and name so that a tap can pass them to the dialog.
    row->setUIIntData(int(record->friendid()));
    row->setUIStringData(record->friendname());
    // Plain labels: a player's name is never markup.
    setText(row->getTxt_level(), "Lv" + std::to_string(record->level()));
    setText(row->getTxt_name(), record->friendname());
    if (record->online_time() == ONLINE)
        setText(row->getTxt_upline(), "在线上");
    else
        setText(row->getTxt_upline(),
                "最后登录：" + MailComponent::ageText(GameTime::instance()->getTimestamp() - record->online_time()));
    // The first hero goes into the right-hand slot 1, the second into slot 0.
    for (int position = 0; position < 2 && position < record->friend_card_size(); ++position) {
        const uint32_t heroId = record->friend_card(position);
        const Table_heroInfo* hero = Table_Manager::sharedDirector()->getTable_heroInfo(int(heroId));
        if (!hero) {
            CCLog("[FriendComponent::setFriendCellText]hero %u of %s has no table row: slot left empty", heroId,
                  record->friendname().c_str());
            continue;
        }
        UI_friend_cell_loader_item_0* slot = position == 0 ? row->getLoader_item_1() : row->getLoader_item_0();
        if (!slot)
            continue;
        // The frame follows the hero's quality and the icon its middle icon id.
        if (slot->getLoader_iconbottom())
            slot->getLoader_iconbottom()->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(hero->quality));
        if (slot->getLoader_icon())
            slot->getLoader_icon()->loadRGBAJPG("itemicon/" + std::to_string(hero->middleIconId));
    }
}

void FriendComponent::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch)
        return;
    // The start point and both offsets are saved so that the end handler can tell a drag from a
    // tap.
    touchStart = touch->getLocation();
    if (pageTable)
        pageTableOffset = pageTable->getContentOffset();
    if (FriendTableView* view = getPageView())
        if (CCTableView* rows = view->getTableView())
            rowTableOffset = rows->getContentOffset();
}

void FriendComponent::onTouchMovedCompoment(CCTouch* touch, CCEvent*)
{
    // Only the first move after a release decides the lock.
    if (!touch || gestureLock != 0)
        return;
    const CCPoint at = touch->getLocation();
    // A ratio above 1 needs dy and dx of the same sign with |dy| > |dx|. (10, 30) gives 3 and
    // locks to the rows (1), freezing the outer table. (10, -30) gives -3 and locks the page swipe
    // (2), freezing the rows. With dx 0 the float division gives an infinity or NaN; only an
    // upward move then exceeds 1.
    const float r = (at.y - touchStart.y) / (at.x - touchStart.x);
    if (r > 1) {
        gestureLock = 1;
        if (pageTable)
            pageTable->setTouchEnabled(false);
    } else if (FriendTableView* view = getPageView()) {
        gestureLock = 2;
        if (CCTableView* rows = view->getTableView())
            rows->setTouchEnabled(false);
    }
}

void FriendComponent::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch)
        return;
    const float dx = touch->getLocation().x - touchStart.x;
    // Only a horizontal travel beyond SWIPE counts as a page swipe.
    if (std::fabs(dx) > SWIPE)
        adjustScrollView(dx);
}

void FriendComponent::adjustScrollView(float dx)
{
    // A gesture locked to the rows never turns the page.
    if (gestureLock == 1)
        return;
    const int pages = pageCount();
    // Moving the finger left (dx < 0) goes to the next page and moving it right goes back. The
    // clamp then holds the page in 1..pages; with 3 pages, a left swipe on page 3 stays on 3. With
    // no pages the page becomes 0.
    if (dx < 0 && currentPage != pages)
        ++currentPage;
    else if (dx > 0 && currentPage != 1)
        --currentPage;
    if (currentPage < 1)
        currentPage = 1;
    else if (currentPage > pages)
        currentPage = pages;
    if (pageIndicator) {
        if (pageIndicator->getMc_page())
            setText(pageIndicator->getMc_page()->getTxt_num(), std::to_string(currentPage) + "/" + std::to_string(pages));
        if (pageIndicator->getMc_friendnum())
            setText(pageIndicator->getMc_friendnum()->getTxt_num(),
                    std::to_string(shownList.size()) + "/" + std::to_string(friendLimit()));
        pageIndicator->setPosition(CCPoint(0, 0));
        pageIndicator->setVisible(true);
    }
    if (pageTable)
        pageTable->reloadData();
}

void FriendComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    // Each release clears the lock, so the next gesture decides it anew.
    gestureLock = 0;
    if (!element)
        return;
    const std::string name = element->getUIName();
    const bool row = name.find("UI_friend_cell") != std::string::npos;
    if (row) {
        // A drag of either table is no tap.
        if (pageTable) {
            pageTable->setTouchEnabled(true);
            if (!pageTable->getContentOffset().equals(pageTableOffset))
                return;
        }
        if (FriendTableView* view = getPageView()) {
            if (CCTableView* rows = view->getTableView()) {
                rows->setTouchEnabled(true);
                if (!rows->getContentOffset().equals(rowTableOffset))
                    return;
            }
        }
    }
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide("ui_friend");
    } else if (name == "btn_friendlist") {
        currentTab = TAB_FRIENDS;
        currentPage = 1;
        update();
    } else if (name == "btn_addfriend") {
        currentTab = TAB_ADD;
        currentPage = 1;
        update();
    } else if (name == "btn_invite") {
        currentTab = TAB_INVITE;
        // The tab changes without update(), so the list and buttons stay as they were and only a
        // reminder appears.
        ConnectionHooks::reminder(REMINDER_NOT_YET);
    } else if (name == "btn_search") {
        CCEditBox* input = friendLayout && friendLayout->getMc_searchbar()
                               ? friendLayout->getMc_searchbar()->getChildTextInput("txt_input")
                               : nullptr;
        const std::string text = input ? input->getText() : "";
        if (!text.empty()) {
            Cmd::stFindFriend cmd = Cmd::makeCmd<Cmd::stFindFriend>();
            // At most sizeof cmd.name bytes of the input are copied into the command.
            std::memcpy(cmd.name, text.data(), std::min(text.size(), sizeof cmd.name));
            CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        } else {
            // An empty search leaves result mode and redraws the normal list.
            searchResultShown = false;
            update();
        }
    } else if (row) {
        // The invite tab has no list of its own: its rows are the last tab's, and open nothing.
        if (currentTab != TAB_FRIENDS && currentTab != TAB_ADD)
            return;
        UIComponentPara* para = new UIComponentPara();
        // Mode 4 is used for rows of the friends tab, 6 for the search-result row, and 5 for other
        // add-tab rows. The id is sign-extended through int64 into the 64-bit param.
        para->setIntParam(currentTab == TAB_FRIENDS ? 4 : searchResultShown ? 6 : 5);
        para->setUInt64Param(uint64_t(int64_t(element->getUIIntData())));
        para->setStringparam(element->getUIStringData());
        ui->show("ui_mail_secondcommond", 29, para, true);
    }
}

void FriendComponent::showSearchResult(const msg::relation_data_cell& result)
{
    // A friend id of 0 means the search found nobody; the current list stays and a reminder is
    // shown.
    if (result.friendid() == 0) {
        searchResultShown = false;
        ConnectionHooks::reminder(REMINDER_NOBODY);
        return;
    }
    searchResultShown = true;
    if (!listContainer)
        return;
    listContainer->removeAllChildren();
    UI_friend_cell* row = UI_friend_cell::create();
    if (!row)
        return;
    row->setAnchorPoint(CCPoint(0, 0));
    listContainer->addChild(row);
    // 40 below the search bar, as the list's container sees the bar.
    float barY = 0;
    if (INS_UIContainer* bar = friendLayout ? friendLayout->getMc_searchbar() : nullptr)
        barY = listContainer->convertToNodeSpace(bar->getParent()->convertToWorldSpace(bar->getPosition())).y;
    // The row's bottom is set so that its top sits RESULT_GAP below the bar, at the same ROW_X as
    // table rows.
    row->setPosition(CCPoint(FriendTableView::ROW_X, barY - row->getContentSize().height - RESULT_GAP));
    setFriendCellText(row, &result);
}
