/*
 * Hosts the arena's three tab views in one touch area. Each view is an AthleticsContainer, found
 * by a tag equal to its tab and built lazily in update. A tab click sets m_tab, sends that tab's
 * request, and redraws at once from what AthleticsManager already holds. m_views retains every
 * view made, so setAllContainerVisableExcept can show the current one and hide the rest. After
 * each click, the current tab is written to the component parameter.
 */
#include "AthleticsComponent.h"

#include <cstdlib>

#include "AthleticsManager.h"
#include "CmdHandler.h"
#include "DialogCmd.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "PvpCmd.h"
#include "UIComponentPara.h"
#include "UIManager.h"
#include "UI_jjc.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char* const kCellPrefix = "UI_jjc_cell_2_";

// One request type serves three kinds: the opponents, the ranking, or a fresh set of opponents.
void askList(uint16_t kind)
{
    Cmd::stClickTotalCompete cmd = Cmd::makeCmd<Cmd::stClickTotalCompete>();
    cmd.kind = kind;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

} // namespace

// The array comes from new with one reference, which the destructor drops. Views added to it are
// retained by it as well as by the touch area.
AthleticsComponent::AthleticsComponent() : m_views(new CCArray())
{
}

AthleticsComponent::~AthleticsComponent()
{
    UI_jjc::disposeUIAssets();
    m_views->release();
}

void AthleticsComponent::onCreationComplete()
{
    m_layout = UI_jjc::create();
    if (!m_layout) {
        CCLog("[AthleticsComponent::onCreationComplete]the arena layout could not be built");
        return;
    }
    addChild(m_layout);
    // The parameter starts at the challenge tab.
    if (UIComponentPara* para = getComponentParam())
        para->setIntParam(ATHLETICS_CHALLENGE);
}

void AthleticsComponent::onShow()
{
    // Only the challenge tab asks again on every show; the other tabs ask when they are clicked.
    if (m_tab == ATHLETICS_CHALLENGE)
        askList(Cmd::ARENA_OPPONENTS);
    updateButtonHight();
}

AthleticsContainer* AthleticsComponent::getView(int tab) const
{
    CCNode* area = m_layout ? m_layout->getMc_touch() : nullptr;
    // A tab that has not been built yet gives null.
    return area ? dynamic_cast<AthleticsContainer*>(area->getChildByTag(tab)) : nullptr;
}

void AthleticsComponent::update()
{
    if (!m_layout || !m_layout->getMc_touch())
        return;
    setPlayerInfo();
    AthleticsContainer* view = getView(m_tab);
    if (!view) {
        CCNode* area = m_layout->getMc_touch();
        // A challenge view also gets its opponent cells, placed at the layout's marker points.
        view = AthleticsContainer::createAthleticsContainer(area->getContentSize(), m_tab);
        if (m_tab == ATHLETICS_CHALLENGE)
            view->createAthleticCells(getRedPointVec());
        view->setTag(m_tab);
        area->addChild(view);
        m_views->addObject(view);
    }
    // This shows the view tagged with m_tab and hides every other view.
    setAllContainerVisableExcept(AthleticsItemType(m_tab));
    view->updateContainer();
}

std::vector<CCPoint> AthleticsComponent::getRedPointVec()
{
    std::vector<CCPoint> points;
    CCNode* area = m_layout ? m_layout->getMc_touch() : nullptr;
    // Markers mc_gravityPoint1 to 3 are taken relative to the touch area, because the cells go
    // into a view placed at that area's origin. A missing marker gives fewer points, and
    // createAthleticCells then builds no cells.
    for (int n = 1; n <= 3 && area; ++n) {
        if (CCNode* point = m_layout->getChildContainerByName("mc_gravityPoint" + std::to_string(n)))
            points.push_back(point->getPosition() - area->getPosition());
    }
    return points;
}

void AthleticsComponent::setAllContainerVisableExcept(AthleticsItemType type)
{
    for (unsigned i = 0; i < m_views->count(); ++i) {
        auto* view = static_cast<CCNode*>(m_views->objectAtIndex(i));
        view->setVisible(view->getTag() == int(type));
    }
}

void AthleticsComponent::setPlayerInfo()
{
    if (!m_layout)
        return;
    AthleticsManager* arena = AthleticsManager::instance();
    // Each tab decides which header panels show: the rank icon for challenge and rank, each with
    // its own emblem set, and the crystal count for exchange.
    if (m_tab == ATHLETICS_CHALLENGE) {
        setRankIconInfo(int(arena->myRank), AthleticsContainer::RANK_IMAGE_ARENA);
    } else if (m_tab == ATHLETICS_RANK) {
        setRankIconInfo(int(arena->myRank), AthleticsContainer::RANK_IMAGE_LIST);
    } else if (m_tab == ATHLETICS_EXCHANGE && m_layout->getMc_exchange_tips()) {
        if (INS_Label* title = m_layout->getMc_exchange_tips()->getTxt_title())
            title->setString("当前符文水晶" + std::to_string(int(arena->runeCrystals)));
    }
    setShown(m_layout->getMc_refresh(), m_tab == ATHLETICS_CHALLENGE);
    setShown(m_layout->getMc_giftlistbutton(), m_tab != ATHLETICS_EXCHANGE);
    setShown(m_layout->getMc_playerrank(), m_tab == ATHLETICS_CHALLENGE);
    setShown(m_layout->getMc_playerrank2(), m_tab == ATHLETICS_RANK);
    setShown(m_layout->getMc_exchange_tips(), m_tab == ATHLETICS_EXCHANGE);
}

void AthleticsComponent::setRankIconInfo(int rank, AthleticsContainer::RankImageType kind)
{
    if (!m_layout)
        return;
    // Both rank panels are written, and setPlayerInfo decides which one is shown.
    AthleticsContainer::setRankIconInfo(rank, m_layout->getMc_playerrank(), kind);
    AthleticsContainer::setRankIconInfo(rank, m_layout->getMc_playerrank2(), kind);
}

void AthleticsComponent::updateButtonHight()
{
    if (!m_layout)
        return;
    INS_Button* tabs[3] = {m_layout->getMc_battle() ? m_layout->getMc_battle()->getBtn_hero() : nullptr,
                           m_layout->getMc_rank() ? m_layout->getMc_rank()->getBtn_equip() : nullptr,
                           m_layout->getMc_exchange() ? m_layout->getMc_exchange()->getBtn_item() : nullptr};
    for (INS_Button* b : tabs)
        if (b)
            b->setSelected(false);
    // m_tab is used as a 1-based index into battle, rank and exchange. A value outside 1 to 3
    // selects no button.
    if (m_tab >= 1 && m_tab <= 3 && tabs[m_tab - 1])
        tabs[m_tab - 1]->setSelected(true);
}

void AthleticsComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element)
        onClickElement(element);
}

void AthleticsComponent::onClickElement(INS_UISprite* element)
{
    const std::string name = element->getUIName();
    UIManager* ui = UIManager::sharedDirector();
    if (name == "btn_close") {
        ui->hide("ui_athletics");
    } else if (name == "mc_battle") {
        m_tab = ATHLETICS_CHALLENGE;
        askList(Cmd::ARENA_OPPONENTS);
        update();
    } else if (name == "mc_rank") {
        m_tab = ATHLETICS_RANK;
        askList(Cmd::ARENA_RANKING);
        update();
    } else if (name == "mc_exchange") {
        m_tab = ATHLETICS_EXCHANGE;
        Cmd::stClickExchange cmd = Cmd::makeCmd<Cmd::stClickExchange>();
        CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
        update();
    } else if (name == "mc_giftlistbutton") {
        ui->show("ui_athleticReward", 0, nullptr, true);
    } else if (name == "mc_refresh") {
        // Refresh only sends the request and does not redraw here.
        askList(Cmd::ARENA_OPPONENTS_AGAIN);
    } else if (name.find(kCellPrefix) != std::string::npos) {
        // The opponent cells are the first three of their layout made in a run: the digit
        // that ends the name is the position plus one.
        const int position = name.back() - '1';
        // The click goes to the current tab's view, and onClickAthletic ignores it unless that
        // view is the challenge one. Example: "UI_jjc_cell_2_3" gives position 2.
        if (AthleticsContainer* view = getView(m_tab))
            view->onClickAthletic(position);
    }
    // Every click, even one that changed nothing, re-highlights the tab and stores it in the
    // parameter.
    updateButtonHight();
    if (UIComponentPara* para = getComponentParam())
        para->setIntParam(m_tab);
}
