/*
 * Runs the plunder screen with three tabs: opponents, the rank list and the exchange shop. Each
 * tab is a vertical scroll view over a container placed in the layout's touch area.
 * onCreationComplete builds all three lists, shows the opponents tab and fills the exchange list
 * from its table. onShow fills the opponents or rank list, depending on the parameter type it was
 * shown with, and setUserInfoData stores the day's figures from the server reply. Cells are
 * positioned by hand, measured down from the top of each list's height. onTouchEndCompoment routes
 * taps by widget name to battle, refresh, tab, exchange and visit actions, most of which end in a
 * server request or a confirmation box.
 */
#include "PVPComponent.h"

#include <cstdio>

#include "BattleModule.h"
#include "CmdHandler.h"
#include "DialogCmd.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PVPComponentPara.h"
#include "PVPUserManager.h"
#include "PlayerCmd.h"
#include "ConnectionHooks.h"
#include "Table_Manager.h"
#include "UIComponentPara.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_pvp.h"
#include "UI_pvp_cell.h"
#include "UI_pvp_exchangecell.h"
#include "UI_pvp_rank_yesterday.h"
#include "UI_pvp_rankcell.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// Row heights of the opponent, rank and exchange lists; each list's content height is derived from
// them.
const int kUserRow = 153;
const int kRankRow = 125;
const int kExchangeRow = 178;
// The energy needed to start a fight, and the number of fights against one opponent per day before
// further fights are refused.
const int kMinEnergy = 10;
const unsigned kMaxFights = 3;

void moveRight(CCNode* node, float dx)
{
    node->setPositionX(node->getPositionX() + dx);
}

std::string u(uint32_t v)
{
    return std::to_string(v);
}

} // namespace

PVPComponent::~PVPComponent()
{
    UI_pvp::disposeUIAssets();
}

void PVPComponent::onCreationComplete()
{
    // The opponents' icons stay loaded while the screen is hidden.
    setHideToDisposeUILoaders(false);
    m_layout = UI_pvp::create();
    if (!m_layout) {
        CCLog("[PVPComponent::onCreationComplete]the plunder layout could not be built");
        return;
    }
    addChild(m_layout);
    makeList(m_userView, m_userContainer);
    makeList(m_rankView, m_rankContainer);
    makeList(m_exchangeView, m_exchangeContainer);
    // All three lists start hidden, and setShowType then reveals only the opponents list.
    for (INS_ScrollView* view : {m_userView, m_rankView, m_exchangeView})
        setShown(view, false);
    setShowType(PVP_UI_BATTLE);
    buildExchange();
}

void PVPComponent::makeList(INS_ScrollView*& view, INS_UIContainer*& container)
{
    CCNode* area = m_layout->getMc_touch();
    // Each list takes the touch area's size, or zero when the layout lacks that area, and is
    // parented to the area when it exists.
    view = INS_ScrollView::create(area ? area->getContentSize() : CCSizeZero);
    view->setContentOffset(CCPointZero, false);
    view->setDirection(extension::kCCScrollViewDirectionVertical);
    if (area)
        area->addChild(view);
    else
        m_layout->addChild(view);
    container = INS_UIContainer::create();
    container->setAnchorPoint(CCPointZero);
    view->setContainer(container);
}

void PVPComponent::sizeList(INS_ScrollView* view, INS_UIContainer* container, int height)
{
    if (!view || !container)
        return;
    CCNode* area = m_layout ? m_layout->getMc_touch() : nullptr;
    const CCSize areaSize = area ? area->getContentSize() : CCSizeZero;
    const CCSize size(areaSize.width, float(height));
    view->setPosition(CCPointZero);
    container->setContentSize(size);
    view->setContentSize(size);
    view->setTouchEnabled(true);
    // An offset of area height minus content height puts the top of the content at the top of the
    // view: an area 400 high with 479 of content gives -79.
    view->setContentOffset(CCPoint(0, areaSize.height - float(height)), false);
}

void PVPComponent::setTypeUserContentSize()
{
    sizeList(m_userView, m_userContainer, m_userHeight);
}

void PVPComponent::setTypeRankContentSize()
{
    sizeList(m_rankView, m_rankContainer, m_rankHeight);
}

void PVPComponent::setTypeExchangeContentSize()
{
    sizeList(m_exchangeView, m_exchangeContainer, m_exchangeHeight);
}

INS_ScrollView* PVPComponent::viewOf(PVP_UI_TYPE type) const
{
    switch (type) {
    case PVP_UI_BATTLE: return m_userView;
    case PVP_UI_RANK: return m_rankView;
    case PVP_UI_EXCHANGE: return m_exchangeView;
    default: return nullptr;
    }
}

void PVPComponent::setShowType(PVP_UI_TYPE type)
{
    if (!m_layout)
        return;
    UI_pvp* l = m_layout;
    // Only a real tab change sends requests, deselects every tab button and hides the old list.
    // Calling it with the current tab just reselects its button and rewrites the tip.
    if (type != m_type) {
        if (type == PVP_UI_BATTLE) {
            Cmd::stReqPvpInfo info = Cmd::makeCmd<Cmd::stReqPvpInfo>();
            CmdHandler::instance()->sendcmd(&info, sizeof info);
            // Opponents are matched only when none are held yet; otherwise the stored list is
            // kept.
            if (m_userIds.empty()) {
                Cmd::stReqPvpMatchUser match = Cmd::makeCmd<Cmd::stReqPvpMatchUser>();
                CmdHandler::instance()->sendcmd(&match, sizeof match);
            }
        }
        if (l->getMc_battle() && l->getMc_battle()->getBtn_hero())
            l->getMc_battle()->getBtn_hero()->setSelected(false);
        if (l->getMc_rank() && l->getMc_rank()->getBtn_equip())
            l->getMc_rank()->getBtn_equip()->setSelected(false);
        if (l->getMc_exchange() && l->getMc_exchange()->getBtn_item())
            l->getMc_exchange()->getBtn_item()->setSelected(false);
        setShown(viewOf(m_type), false);
    }
    m_type = type;
    switch (type) {
    case PVP_UI_EXCHANGE:
        if (l->getMc_exchange() && l->getMc_exchange()->getBtn_item())
            l->getMc_exchange()->getBtn_item()->setSelected(true);
        setShown(m_exchangeView, true);
        setShown(l->getMc_refresh(), false);
        setShown(l->getMc_refresh_num(), false);
        setExchangeTip();
        break;
    case PVP_UI_RANK:
        if (l->getMc_rank() && l->getMc_rank()->getBtn_equip())
            l->getMc_rank()->getBtn_equip()->setSelected(true);
        setShown(m_rankView, true);
        setShown(l->getMc_refresh(), false);
        setShown(l->getMc_refresh_num(), false);
        setRankTip();
        break;
    case PVP_UI_BATTLE:
        if (l->getMc_battle() && l->getMc_battle()->getBtn_hero())
            l->getMc_battle()->getBtn_hero()->setSelected(true);
        setShown(m_userView, true);
        setShown(l->getMc_refresh(), true);
        setShown(l->getMc_refresh_num(), true);
        setUserTip();
        break;
    default:
        break;
    }
}

void PVPComponent::setUserTip()
{
    if (!m_layout)
        return;
    setText(m_layout->getTxt_info(), "今日胜利" + u(m_wins) + "场, 抢得" + u(m_gold) + "金, 今日排名" + u(m_rankToday) +
                                         "\n每日前5次胜利可获得100积分");
    if (UI_pvp_mc_refresh_num* num = m_layout->getMc_refresh_num()) {
        setText(num->getTxt_num(), std::to_string(m_refreshCount));
        // The count is shown only while the reply's hide flag is 0. refresh reads this visibility
        // to decide whether a refresh needs a confirmation.
        num->setVisible(m_refreshHidden == 0);
    }
}

void PVPComponent::setRankTip()
{
    // The rank and exchange tips are written only while their tab is shown, since all tabs share
    // txt_info.
    if (!m_layout || m_type != PVP_UI_RANK)
        return;
    setText(m_layout->getTxt_info(), "今日胜利" + u(m_wins) + "场" + ", 今日排名" + u(m_rankToday) + ", 昨日排名" +
                                         u(m_rankYesterday) + "\n每日24:00结算, 根据排名获得积分");
}

void PVPComponent::setExchangeTip()
{
    if (!m_layout || m_type != PVP_UI_EXCHANGE)
        return;
    setText(m_layout->getTxt_info(), "当前积分: " + u(MainCharacter::instance()->getPlayerBaseInfo()->getExploit()));
}

void PVPComponent::setUserInfoData(const Cmd::stReturnPvpInfo* info)
{
    // A reply that arrives while another tab is shown is dropped, figures included.
    if (!info || m_type != PVP_UI_BATTLE)
        return;
    m_wins = info->winsToday;
    m_gold = info->goldToday;
    m_rankToday = info->rankToday;
    m_rankYesterday = info->rankYesterday;
    m_refreshHidden = info->hideRefresh;
    m_refreshCount = info->refreshCount;
    // Goes through the unchanged-tab path of setShowType, which rewrites the tip and the refresh
    // count.
    setShowType(PVP_UI_BATTLE);
}

void PVPComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    // The parameter's runtime type picks the list: opponent IDs or yesterday's rank rows. Any
    // other parameter changes nothing.
    if (auto* users = dynamic_cast<PVPComponentPara*>(para))
        showOpponents(users->userIds);
    else if (auto* ranks = dynamic_cast<PVPRankComponentPara*>(para))
        showRanks(ranks->ranks);
}

void PVPComponent::showOpponents(const std::vector<uint32_t>& ids)
{
    // An empty ID list keeps the previous opponents.
    if (ids.empty() || !m_userContainer)
        return;
    m_userIds.clear();
    m_userContainer->removeAllChildren();
    m_userIds = ids;
    // Three opponents give a height of 479, which places the cells at 326, 173 and 20.
    m_userHeight = kUserRow * int(ids.size()) + 20;
    for (size_t i = 0; i < ids.size(); ++i) {
        UI_pvp_cell* cell = UI_pvp_cell::create();
        BaseUser* user = PVPUserManager::instance()->getUser(ids[i]);
        // An ID unknown to PVPUserManager leaves an empty slot, because each cell's y comes from
        // its index.
        if (!cell || !user)
            continue;
        fillTypeUserCellData(cell, user, int(i));
        m_userContainer->addChild(cell);
    }
    setTypeUserContentSize();
}

void PVPComponent::showRanks(const std::vector<msg::pvp_user_info>& rows)
{
    if (rows.empty() || !m_rankContainer)
        return;
    m_ranks.clear();
    m_rankContainer->removeAllChildren();
    m_ranks = rows;
    const int count = int(m_ranks.size());
    // The first three rows share the top panel, and later rows get their own cells. Five rows give
    // a height of 470, put the top panel at 270 and the two cells at 145 and 20. Three or fewer
    // rows use a fixed height of 220.
    m_rankHeight = count > 3 ? kRankRow * count - 155 : 220;
    if (UI_pvp_rank_yesterday* top = UI_pvp_rank_yesterday::create()) {
        m_rankContainer->addChild(top);
        moveRight(top, 28);
        top->setPositionY(float(m_rankHeight - 200));
        // The first row always exists here, because the empty check above returned early
        // otherwise.
        fillYesterdayRankCellData(top->getMc_first(), m_ranks[0]);
        if (count >= 2)
            fillYesterdayRankCellData(top->getMc_second(), m_ranks[1]);
        if (count >= 3)
            fillYesterdayRankCellData(top->getMc_third(), m_ranks[2]);
    }
    for (int i = 3; i < count; ++i) {
        UI_pvp_rankcell* cell = UI_pvp_rankcell::create();
        if (!cell)
            continue;
        m_rankContainer->addChild(cell);
        fillTypeRankCellData(cell, m_ranks[size_t(i)], i);
    }
    setTypeRankContentSize();
}

void PVPComponent::fillTypeUserCellData(UI_pvp_cell* cell, BaseUser* user, int index)
{
    if (!cell || !user)
        return;
    moveRight(cell, 15);
    cell->setPositionY(float(m_userHeight - kUserRow * (index + 1)));
    cell->setUIUInt32Data(user->userID);
    setText(cell->getTxt_info(), user->name + " Lv" + u(user->level));
    const uint32_t rank = user->yesterdayRank;
    // A rank of 0 or above 1000 is shown as 1000+.
    setText(cell->getTxt_rank(), "昨日排名" + (rank == 0 || rank > 1000 ? std::string("1000+") : u(rank)));
    fillLoaderMoney(cell->getLoader_money(), user->gold);
    // The first hero in the right-hand slot, the second in the left one.
    const std::vector<const msg::pvp_hero_info*> heroes = user->getBattleCardsData();
    INS_UIContainer* slots[2] = {cell->getLoader_item_1(), cell->getLoader_item_0()};
    for (size_t i = 0; i < 2 && i < heroes.size(); ++i) {
        const Table_heroInfo* row = propertymanager::instance()->getbase(heroes[i]->dwbaseid());
        if (row && slots[i])
            UIDataManager::instance()->fillHeroContainer(slots[i], nullptr, row, IMG_SIZE_SMALL, false);
    }
}

void PVPComponent::fillLoaderMoney(INS_UILoader* loader, unsigned gold)
{
    if (!loader)
        return;
    // Gold picks one of five icons by band: 60000 falls in the second band (50000 to 199999), and
    // 5000000 or more falls in the fifth.
    const int image = gold <= 49999u ? 1 : gold <= 199999u ? 2 : gold <= 999999u ? 3 : gold <= 4999999u ? 4 : 5;
    loader->loadRGBAJPG("itemicon/img_pvp_money" + std::to_string(image));
}

void PVPComponent::fillYesterdayRankCellData(INS_UIContainer* panel, const msg::pvp_user_info& row)
{
    if (!panel)
        return;
    // Panels and rank cells keep a pointer into m_ranks, valid only until showRanks replaces the
    // rows; showRanks removes those cells at the same time.
    panel->setUIData(&row);
    // A charid of 0 marks an empty place and shows a placeholder name and gold.
    const bool empty = row.charid() == 0;
    setText(panel->getChildLabelByName("txt_name"), empty ? std::string("空缺") : row.playername());
    setText(panel->getChildLabelByName("txt_gold"), empty ? std::string("?金") : u(row.wingold()) + "金");
}

void PVPComponent::fillTypeRankCellData(UI_pvp_rankcell* cell, const msg::pvp_user_info& row, int index)
{
    if (!cell)
        return;
    moveRight(cell, 27);
    cell->setPositionY(float(m_rankHeight - kRankRow * index + 50));
    // Cell names are numbered from 0, starting with the first list row (index 3).
    cell->setUIName("rankcell_" + std::to_string(index - 3));
    cell->setUIData(&row);
    setText(cell->getTxt_name(), row.playername());
    setText(cell->getTxt_rank(), "第" + std::to_string(index - 2) + "名");
    setText(cell->getTxt_score(), u(row.wingold()) + "金");
    // The visit button shows for list rows up to index 9, and only when charid read as signed
    // 32-bit is not negative; onClickVisit applies the same sign check.
    setShown(cell->getMc_show(), index <= 9 && int32_t(row.charid()) >= 0);
}

void PVPComponent::buildExchange()
{
    if (!m_exchangeContainer)
        return;
    m_exchangeContainer->removeAllChildren();
    const std::vector<Table_pvpExchange*> rows = Table_Manager::sharedDirector()->getTable_pvpExchangeList();
    // Tags run upward from EXCHANGE_TAG, so updateExchange can find each cell by its index.
    m_exchangeCount = int(rows.size());
    m_exchangeHeight = kExchangeRow * m_exchangeCount + 20;
    for (int i = 0; i < m_exchangeCount; ++i) {
        UI_pvp_exchangecell* cell = UI_pvp_exchangecell::create();
        if (!cell)
            continue;
        cell->setTag(EXCHANGE_TAG + i);
        fillTypeExchangeCellData(cell, rows[size_t(i)], i);
    }
    setTypeExchangeContentSize();
}

void PVPComponent::fillTypeExchangeCellData(UI_pvp_exchangecell* cell, const Table_pvpExchange* row, int index)
{
    if (!cell || !row)
        return;
    const Table_item* item = ItemManager::getbase(uint32_t(row->itemId));
    if (!item)
        return; // its place stays empty
    moveRight(cell, 22);
    cell->setPositionY(float(m_exchangeHeight - kExchangeRow * (index + 1)));
    cell->setUIData(row);
    if (UI_pvp_exchangecell_mc_item* icon = cell->getMc_item()) {
        UIDataManager::instance()->fillItemContainer(icon, nullptr, item, IMG_SIZE_MIDDLE);
        setText(icon->getTxt_level(), std::to_string(row->count));
    }
    setText(cell->getTxt_info(), item->description);
    setText(cell->getTxt_name(), item->name);
    if (cell->getButton_exchange())
        setText(cell->getButton_exchange()->getTxt_money(), std::to_string(row->price) + "积分");
    m_exchangeContainer->addChild(cell);
}

int PVPComponent::getLimitLevel(const Table_pvpExchange* row)
{
    // A required VIP level of 0 means the item has no requirement. The lookup is by item id.
    return row ? Table_pvpExchange::getVipRequiredForItem(row->itemId) : 0;
}

void PVPComponent::updateExchange()
{
    if (!m_exchangeContainer || m_exchangeCount == 0)
        return;
    const int vip = MainCharacter::instance()->getCurrentVipLevel();
    for (int i = 0; i < m_exchangeCount; ++i) {
        auto* cell = dynamic_cast<UI_pvp_exchangecell*>(m_exchangeContainer->getChildByTag(EXCHANGE_TAG + i));
        const auto* row = cell ? static_cast<const Table_pvpExchange*>(cell->getUIData()) : nullptr;
        const Table_item* item = row ? ItemManager::getbase(uint32_t(row->itemId)) : nullptr;
        if (!item)
            continue;
        const int level = getLimitLevel(row);
        std::string line = item->name;
        // Locked items show the VIP level needed. The rest show the limit minus the exchanges
        // counted in exchangeTimes: a limit of 5 with 2 done shows 3.
        if (level != 0 && vip < level) {
            line += " VIP" + std::to_string(level) + "开启";
        } else {
            auto done = exchangeTimes.find(row->itemId);
            const int left = done == exchangeTimes.end() ? row->limit : row->limit - done->second;
            line += " 剩余" + std::to_string(left) + "个";
        }
        setText(cell->getTxt_name(), line);
    }
}

void PVPComponent::beginExchange(UI_pvp_exchangecell* cell)
{
    const auto* row = cell ? static_cast<const Table_pvpExchange*>(cell->getUIData()) : nullptr;
    if (!row)
        return;
    UIManager* ui = UIManager::sharedDirector();
    const int level = getLimitLevel(row);
    // The checks run in order: VIP level, the per-item limit, then points. The first failing check
    // shows its message and stops.
    if (level >= 1 && MainCharacter::instance()->getCurrentVipLevel() < level) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(9);
        ui->showAlert("ui_choisebox", 1000, para);
        return;
    }
    auto done = exchangeTimes.find(row->itemId);
    if (done != exchangeTimes.end() && done->second == row->limit) {
        ConnectionHooks::reminder(102);
        return;
    }
    if (MainCharacter::instance()->getExploit() < uint32_t(row->price)) {
        ConnectionHooks::reminder(103);
        return;
    }
    const Table_item* item = ItemManager::getbase(uint32_t(row->itemId));
    char question[256];
    std::snprintf(question, sizeof question, "是否花费%d积分兑换%s", int(row->price),
                  item ? item->name.c_str() : "");
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(15);
    // The row id is carried as the confirmation's 64-bit parameter.
    para->setUInt64Param((unsigned long long)(int64_t(row->id)));
    para->setStringparam(question);
    ui->showAlert("ui_choisebox", 1000, para);
}

void PVPComponent::start_battle(unsigned userId)
{
    // The checks run in order: whether a battle may start, energy, then fights against this
    // opponent today.
    if (!BattleModule::canBattle())
        return;
    if (MainCharacter::instance()->getPlayerBaseInfo()->getEnergy() < unsigned(kMinEnergy)) {
        UIDataManager::instance()->showNeedAlter(4);
        return;
    }
    BaseUser* user = PVPUserManager::instance()->getUser(userId);
    if (!user)
        return;
    // Each opponent can be fought at most three times a day.
    if (user->fightsToday >= kMaxFights) {
        ConnectionHooks::reminder(100);
        return;
    }
    Cmd::stReqPvpBegin cmd = Cmd::makeCmd<Cmd::stReqPvpBegin>();
    cmd.userId = userId;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void PVPComponent::refresh()
{
    UI_pvp_mc_refresh_num* num = m_layout ? m_layout->getMc_refresh_num() : nullptr;
    if (!num)
        return;
    // A hidden count means refreshing needs no confirmation, so the request goes out at once with
    // the refresh flag set. A visible count asks for confirmation while at least one refresh
    // remains.
    if (!num->isVisible()) {
        Cmd::stReqPvpMatchUser cmd = Cmd::makeCmd<Cmd::stReqPvpMatchUser>();
        cmd.refresh = 1;
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
    } else if (m_refreshCount >= 1) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(5);
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
    } else if (m_refreshCount == 0) {
        ConnectionHooks::reminder(101);
    }
}

void PVPComponent::onClickVisit(INS_UISprite* widget)
{
    INS_UISprite* holder = widget ? widget->getUISpriteParent() : nullptr;
    // The button sits inside a sprite whose UI parent is the rank cell. A button elsewhere yields
    // no cell and sends no request.
    auto* cell = holder ? dynamic_cast<UI_pvp_rankcell*>(holder->getUIParent()) : nullptr;
    const auto* row = cell ? static_cast<const msg::pvp_user_info*>(cell->getUIData()) : nullptr;
    if (!row || int32_t(row->charid()) < 0)
        return;
    Cmd::stReqObserveOtherUserInfo cmd = Cmd::makeCmd<Cmd::stReqObserveOtherUserInfo>();
    cmd.charid = row->charid();
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void PVPComponent::onTouchBeginCompoment(CCTouch*, CCEvent*)
{
    // The offset is recorded so the touch end can tell a drag from a tap.
    if (m_userView)
        m_touchOffset = m_userView->getContentOffset();
}

void PVPComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // Only the opponents list tells a drag from a tap, whatever the tab.
    if (m_userView && !m_userView->getContentOffset().equals(m_touchOffset))
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide("ui_pvp");
    } else if (name == "mc_go") {
        if (INS_UISprite* cell = element->getUISpriteParent())
            start_battle(cell->getUIUInt32Data());
    } else if (name == "mc_refresh") {
        refresh();
    } else if (name == "mc_battle") {
        setShowType(PVP_UI_BATTLE);
    } else if (name == "mc_rank") {
        // The rank list is requested on every tap of the rank tab, before the tab switches.
        Cmd::stReqRankList cmd = Cmd::makeCmd<Cmd::stReqRankList>();
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        setShowType(PVP_UI_RANK);
    } else if (name == "mc_exchange") {
        setShowType(PVP_UI_EXCHANGE);
    } else if (name == "button_exchange") {
        INS_UISprite* parent = element->getUISpriteParent();
        beginExchange(dynamic_cast<UI_pvp_exchangecell*>(parent));
    } else if (name == "btn_show") {
        onClickVisit(element);
    }
}
