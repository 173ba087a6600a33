/*
 * Shows the current chapter's floors as pages of a horizontal scroll view, which the component
 * pages itself from its touch handlers. update rebuilds the pages from the campaign manager's
 * chapter and stops at the second locked floor, then calls updateFubenInfo. updateFubenInfo reads
 * the floor record stored on the page named after m_currentFloor and sets the go button, the lock
 * text and the final reward icon. adjustScrollView moves m_currentFloor by at most one, clamps it
 * to the built pages and scrolls there.
 */
#include "TowerComponent.h"

#include <cmath>

#include "CmdHandler.h"
#include "FubenCmd.h"
#include "FubenListRules.h"
#include "FubenManager.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "ScrollMessageManager.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_tower.h"
#include "UI_tower_cell.h"
#include "heromanager.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// A floor status at or above this counts as cleared, and the go button then claims a reward
// instead of challenging.
const int kCleared = 20;

UIManager* ui() { return UIManager::sharedDirector(); }

bool levelLocked(const Table_questMapConfig* row)
{
    // Zero means no level requirement; otherwise the floor is locked while the player's level is
    // below it.
    return row->levelRequired != 0 && MainCharacter::instance()->getlevel() < unsigned(row->levelRequired);
}

bool prerequisiteLocked(const Table_questMapConfig* row)
{
    // Zero means no prerequisite; otherwise the floor is locked until that stage's status reaches
    // kCleared.
    return row->prerequisiteStageId != 0 &&
           FubenManager::instance()->getFubenStatus(row->prerequisiteStageId) < kCleared;
}

CCSize pageSize(UI_tower* layout)
{
    // Each page is as large as the mc_touch area; without that area pages have zero size.
    return layout && layout->getMc_touch() ? layout->getMc_touch()->getContentSize() : CCSizeZero;
}

} // namespace

TowerComponent::~TowerComponent()
{
    UI_tower::disposeUIAssets();
}

void TowerComponent::onCreationComplete()
{
    m_layout = UI_tower::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    const CCSize page = pageSize(m_layout);
    m_scrollView = INS_ScrollView::create(page);
    m_scrollView->setViewSize(page);
    m_scrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);
    m_scrollView->setDelegate(this);
    // The scroll view ignores touches itself; the component's touch handlers drag it and page it
    // instead.
    m_scrollView->setTouchable(false);
    m_layout->addChild(m_scrollView);
    if (m_layout->getMc_touch())
        m_scrollView->setPositionY(m_layout->getMc_touch()->getPositionY() - 30);
    m_floorContainer = INS_UIContainer::create();
    m_floorContainer->setAnchorPoint(CCPointZero);
    m_scrollView->setContainer(m_floorContainer);
    // The layout and its bless, rank and go parts are raised to z-order 1, so those parts draw
    // above the scroll view added to the layout at the default order.
    m_layout->setZOrder(1);
    for (CCNode* top : {static_cast<CCNode*>(m_layout->getMc_bless()), static_cast<CCNode*>(m_layout->getMc_rank()),
                        static_cast<CCNode*>(m_layout->getMc_go())}) {
        if (top)
            top->setZOrder(1);
    }
}

void TowerComponent::onShow()
{
    if (m_layout && m_layout->getMc_bless())
        m_layout->getMc_bless()->setVisible(false);
}

void TowerComponent::update()
{
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    if (!section || section->fubenList.empty() || !m_floorContainer)
        return;
    // Every update rebuilds all pages from scratch, so the cells reflect the records as they stand
    // at this call.
    m_floorContainer->removeAllChildren();
    const CCSize page = pageSize(m_layout);
    m_floorCount = 0;
    int locks = 0;
    // Any challenge left today labels the records as today's; none left labels them as
    // yesterday's.
    const bool today = FubenManager::instance()->getTowerChallengeLeft() != 0;
    for (size_t i = 0; i < section->fubenList.size(); ++i) {
        FubenInfo* floor = section->fubenList[i];
        if (!floor || !floor->config) {
            CCLog("[TowerComponent::update]floor %u of chapter %d has no stage record", unsigned(i),
                  section->sectionId);
            continue;
        }
        // Locks are counted before the break, so the first locked floor still gets a page and the
        // second one stops the loop; with floors 0 to 3 open and floors 4 and 5 locked, five pages
        // are built.
        if (levelLocked(floor->config) || prerequisiteLocked(floor->config))
            ++locks;
        if (locks >= 2)
            break;
        ++m_floorCount;
        UI_tower_cell* cell = UI_tower_cell::create();
        if (!cell)
            continue;
        cell->setAnchorPoint(CCPointZero);
        cell->setUIName("fuben_cell_" + std::to_string(i));
        // The floor record rides on the cell, and updateFubenInfo reads it back from there.
        cell->setUIData(floor);
        m_floorContainer->addChild(cell);
        if (cell->getLoader_towername())
            cell->getLoader_towername()->loadRGBAJPG("itemicon/img_tower_title_" + std::to_string(i));
        if (cell->getUi_tower_cell_defaultName_0())
            cell->getUi_tower_cell_defaultName_0()->loadRGBAJPG("itemicon/img_tower_rank_" + std::to_string(i));
        if (cell->getTxt_towerwaves())
            cell->getTxt_towerwaves()->setString(std::string(today ? "今日记录: " : "昨日记录: ") +
                                                 std::to_string(floor->status) + "/" +
                                                 std::to_string(floor->waveCount));
        // Pages are placed by list index, one page width apart, with a 10-point margin.
        cell->setPositionX(float(i) * page.width + 10);
    }
    updateFubenInfo();
    const CCSize content(float(m_floorCount) * page.width, page.height);
    m_floorContainer->setContentSize(content);
    m_scrollView->setContentSize(content);
}

FubenInfo* TowerComponent::currentFloorRecord(const char* caller)
{
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    if (!section || section->fubenList.empty())
        return nullptr;
    // An index outside the chapter's floors is logged with the caller's name and gives null.
    if (m_currentFloor < 0 || size_t(m_currentFloor) >= section->fubenList.size()) {
        CCLog("[TowerComponent::%s]floor %d is past the chapter's %u floors", caller, m_currentFloor,
              unsigned(section->fubenList.size()));
        return nullptr;
    }
    FubenInfo* floor = section->fubenList[size_t(m_currentFloor)];
    return floor && floor->config ? floor : nullptr;
}

void TowerComponent::updateFubenInfo()
{
    if (!m_floorContainer || !m_layout)
        return;
    INS_UISprite* page = m_floorContainer->getUIChildByName("fuben_cell_" + std::to_string(m_currentFloor));
    UI_tower_cell* cell = dynamic_cast<UI_tower_cell*>(page);
    FubenInfo* floor = cell ? static_cast<FubenInfo*>(const_cast<void*>(cell->getUIData())) : nullptr;
    if (!floor || !floor->config)
        return;
    UI_tower_mc_go* go = m_layout->getMc_go();
    INS_Button* button = go ? go->getBtn_go() : nullptr;
    INS_ImageLabel* label = go ? go->getTxt_go() : nullptr;
    // A cleared floor with canEnter of at least 1 has a reward to claim and keeps the button as it
    // was; with canEnter 0 the button is disabled; an uncleared floor shows the challenges left
    // and is enabled.
    if (floor->status >= kCleared && floor->canEnter >= 1) {
        if (label)
            label->setString("领取奖励");
    } else if (floor->status >= kCleared && floor->canEnter == 0) {
        if (label)
            label->setString("领取奖励");
        if (button)
            button->setEnabled(false);
    } else {
        if (label)
            label->setString("挑战 (" +
                             std::to_string(unsigned(FubenManager::instance()->getTowerChallengeLeft())) + ")");
        if (button)
            button->setEnabled(true);
    }

    const Table_questMapConfig* row = floor->config;
    // Both locks can apply at once and are then joined by a comma, the level text first and the
    // prerequisite stage's name after it; a missing prerequisite record leaves the name empty.
    std::string lock;
    if (levelLocked(row))
        lock = std::to_string(row->levelRequired) + "级开放";
    if (prerequisiteLocked(row)) {
        if (!lock.empty())
            lock += ",";
        FubenInfo* before = FubenManager::instance()->getFubenInfo(row->prerequisiteStageId);
        lock += "需通关" + std::string(before && before->config ? before->config->name : std::string());
    }
    // Any lock replaces the page's record text and disables the button, overriding whatever the
    // status branch above set.
    if (!lock.empty()) {
        if (cell->getTxt_towerwaves())
            cell->getTxt_towerwaves()->setString(lock);
        if (button)
            button->setEnabled(false);
    }

    if (!row->rewardPreview.empty()) {
        UI_tower_mc_final* final = m_layout->getMc_final();
        UI_tower_mc_item_0* icon = final ? final->getMc_item_0() : nullptr;
        // The kind and the id are the first two numbers, whatever follows them.
        const std::vector<int> numbers = kavtables::splitInts(row->rewardPreview, ":");
        // Fewer than two numbers is logged and leaves the icon as it was; "2:501:1" would fill
        // kind 2 and id 501.
        if (numbers.size() < 2) {
            CCLog("[TowerComponent::updateFubenInfo]floor %d: reward \"%s\" is not a kind and an id", floor->fubenId,
                  row->rewardPreview.c_str());
        } else if (icon) {
            UIDataManager::instance()->fillLoadContainer(icon, numbers[0], numbers[1], 0, IMG_SIZE_SMALL);
            if (icon->getTxt_num())
                icon->getTxt_num()->setString("");
        }
    }
}

void TowerComponent::onTouchBeginCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch || !m_scrollView)
        return;
    // The start point and the start offset are kept so that each move places the content relative
    // to where the drag began.
    m_touchBeginPoint = touch->getLocation();
    m_touchBeginOffset = m_scrollView->getContentOffset();
}

void TowerComponent::onTouchMovedCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch || !m_scrollView)
        return;
    m_scrollView->setContentOffset(CCPoint(m_touchBeginOffset.x + touch->getLocation().x - m_touchBeginPoint.x, 0),
                                   false);
}

void TowerComponent::onTouchEndCompoment(CCTouch* touch, CCEvent*)
{
    if (!touch || !m_scrollView)
        return;
    const float dx = touch->getLocation().x - m_touchBeginPoint.x;
    // A move under 3 points counts as a tap and leaves the offset as it was dragged, without
    // snapping.
    if (std::fabs(dx) < 3)
        return;
    // A drag of up to 50 points snaps back to the current page; a longer one pages by one, so -80
    // moves to the next floor and +80 to the previous one.
    adjustScrollView(std::fabs(dx) <= 50 ? 0 : dx);
}

void TowerComponent::onTouchCancelledCompoment(CCTouch*, CCEvent*)
{
    adjustScrollView(0);
}

void TowerComponent::adjustScrollView(float dx)
{
    if (dx < 0)
        ++m_currentFloor;
    else if (dx > 0)
        --m_currentFloor;
    // The clamps run low, high, then low again: with no pages m_floorCount - 1 is -1, and the last
    // clamp brings the floor back to 0.
    if (m_currentFloor < 0)
        m_currentFloor = 0;
    if (m_currentFloor > m_floorCount - 1)
        m_currentFloor = m_floorCount - 1;
    if (m_currentFloor < 0)
        m_currentFloor = 0;
    if (m_scrollView)
        m_scrollView->setContentOffsetInDuration(CCPoint(-pageSize(m_layout).width * float(m_currentFloor), 0), 0.2f);
    updateFubenInfo();
}

void TowerComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "mc_close") {
        ui()->hide("ui_tower");
    } else if (name == "mc_go") {
        goButton();
    } else if (name == "mc_final") {
        rewardTip();
    } else if (name == "mc_rank") {
        Cmd::stReqPveRankList cmd = Cmd::makeCmd<Cmd::stReqPveRankList>();
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        ui()->hide("ui_tower");
        ui()->show("ui_tower_rank", 0, nullptr, true);
    }
}

void TowerComponent::goButton()
{
    FubenInfo* floor = currentFloorRecord("goButton");
    if (!floor)
        return;
    // A cleared floor never starts a challenge: it claims its reward when canEnter is at least 1
    // and otherwise does nothing.
    if (floor->status >= kCleared) {
        if (floor->canEnter >= 1) {
            Cmd::stReqPveFinishReward cmd = Cmd::makeCmd<Cmd::stReqPveFinishReward>();
            cmd.fubenid = uint32_t(floor->fubenId);
            CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        }
        return;
    }
    // A level lock ends the tap without a message.
    if (levelLocked(floor->config))
        return;
    if (FubenManager::instance()->getTowerChallengeLeft() == 0) {
        ScrollMessageManager::sharedDirector()->showReminder(130);
        return;
    }
    const int lineup = int(heromanager::instance()->get_battle_cards().size());
    const int allowed = propertymanager::instance()->getBattleNum(int(MainCharacter::instance()->getlevel()));
    // A lineup short of both the level's allowed count and the floor's team limit brings up a
    // choice box instead of entering; with 5 allowed and a team limit of 4, a lineup of 3 gets the
    // box and a lineup of 4 enters.
    if (lineup < allowed && lineup < floor->config->teamLimit) {
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(1);
        para->setUInt64Param(uint64_t(uint32_t(floor->fubenId)));
        ui()->showAlert("ui_choisebox", 1000, para);
        return;
    }
    FubenManager::instance()->reqEnterFuben(uint32_t(floor->fubenId), false, 0);
}

void TowerComponent::rewardTip()
{
    FubenInfo* floor = currentFloorRecord("rewardTip");
    if (!floor)
        return;
    int kind = 0;
    int id = 0;
    // A reward column that is not a kind and an id shows no tip.
    if (!fubenlist::splitReward(floor->config->rewardPreview, kind, id))
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kind);
    para->setUInt64Param(uint64_t(int64_t(id)));
    ui()->show("ui_itemtips", 499, para, true);
}
