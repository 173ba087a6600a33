/*
 * Shows one difficulty's floor map for the new tower and lets the player enter the floor or bonus
 * node they are on. onCreationComplete builds the map once inside a horizontal scroll view. Each
 * update then reads the section row and its floor list from the tables, marks the map nodes from
 * FubenManager's climb data, moves the arrow and rewrites the six stat lines. initDataFromTable
 * must run before setUIStatus, because node marking and later taps depend on the floor count and
 * list it sets. A tap that is not a drag is checked against the climb status and level before a
 * stage entry is sent.
 */
#include "NewTowerSectionComponent.h"

#include <cerrno>
#include <cstdlib>

#include "CmdHandler.h"
#include "FubenCmd.h"
#include "FubenManager.h"
#include "GlobalFunc.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "TowerMapContainer.h"
#include "UIManager.h"
#include "UI_newtowersecond.h"
#include "UI_towermap.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// "mc_stage" and 3 give "mc_stage3", the names the map's nodes carry.
std::string nodeName(const char* kind, int index)
{
    return std::string(kind) + std::to_string(index);
}

// Text longer than the 96-byte buffer is cut to fit; a missing label is skipped.
void setText(INS_Label* label, const char* pattern, int value)
{
    if (!label)
        return;
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, value);
    label->setString(buf);
}

// A floor list item as a stage id: decimal digits only, within 32 bits.
bool stageIdOf(const std::string& item, uint32_t& id)
{
    // The length cap keeps strtoull within range: "12345" passes, while "", "12a" and "4294967296"
    // fail.
    if (item.empty() || item.size() > 10 || item.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long v = std::strtoull(item.c_str(), nullptr, 10);
    if (v > 0xFFFFFFFFull)
        return false;
    id = uint32_t(v);
    return true;
}

} // namespace

NewTowerSectionComponent::~NewTowerSectionComponent()
{
    UI_newtowersecond::disposeUIAssets();
    // Balances the retain in addArrowEffect, which keeps the arrow alive while it is detached from
    // the map.
    if (m_arrow)
        m_arrow->release();
}

void NewTowerSectionComponent::onCreationComplete()
{
    m_layout = UI_newtowersecond::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    m_mapContainer = TowerMapContainer::create();
    m_mapContainer->setAnchorPoint(CCPointZero);
    m_map = UI_towermap::create();
    m_mapContainer->addChild(m_map);
    // A node that no floor names is never the active one (its data would read as floor 0).
    for (int i = 0; m_map && i < 15; ++i) {
        for (const char* kind : {"mc_stage", "mc_bonus"}) {
            if (INS_UIContainer* node = m_map->getChildContainerByName(nodeName(kind, i)))
                node->setUIIntData(-1);
        }
    }
    INS_ControlButton* area = m_layout->getMc_touch();
    if (!area) {
        CCLog("[NewTowerSectionComponent::onCreationComplete]the layout has no map area");
        return;
    }
    const CCSize size = area->getContentSize();
    // The view takes the size of the mc_touch area and its content takes the map's width, so
    // scrolling spans the whole map.
    m_scrollView = INS_ScrollView::create(size);
    m_scrollView->setViewSize(size);
    m_scrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);
    // Neither a drag nor its deceleration carries the map past its ends.
    m_scrollView->setOverScroll(false);
    m_scrollView->setContainer(m_mapContainer);
    m_scrollView->setTouchable(true);
    m_scrollView->setContentSize(CCSize(m_map ? m_map->getContentSize().width : 0, size.height));
    area->addChild(m_scrollView);
    if (m_layout->getMc_towermap())
        m_layout->getMc_towermap()->setTouchable(false);
}

void NewTowerSectionComponent::onHide()
{
    UIManager::sharedDirector()->remove("ui_newTowerSection");
}

void NewTowerSectionComponent::update()
{
    initDataFromTable();
    setUIStatus();
    setUIData();
}

void NewTowerSectionComponent::initDataFromTable()
{
    // Read afresh on each refresh: nothing of an earlier difficulty or list stays.
    m_sectionId = 0;
    m_floorCount = 0;
    m_floorList.clear();
    const int difficulty = FubenManager::instance()->getNewTowerDifficulty();
    int count = 0;
    // Picks the difficulty-th section of type 10 in table order, counting from 1. A difficulty of
    // 0 or past that count leaves the section 0 and the floor data empty.
    for (const Table_questSectionConfig* row : Table_Manager::sharedDirector()->getTable_questSectionConfigList()) {
        if (!row || row->sectionType != 10)
            continue;
        if (++count == difficulty) {
            m_sectionId = row->id;
            break;
        }
    }
    if (m_sectionId == 0)
        return;
    const Table_questSectionConfig* row = Table_Manager::sharedDirector()->getTable_questSectionConfig(m_sectionId);
    if (!row) {
        CCLog("[NewTowerSectionComponent::initDataFromTable]section %d has no row", m_sectionId);
        return;
    }
    if (m_layout && m_layout->getTxt_name())
        m_layout->getTxt_name()->setString(row->name.c_str());
    // Items alternate stage and bonus: "101:102:103:104" gives two floors, with items 0 and 2 as
    // their stages and items 1 and 3 as their bonuses.
    m_floorList = kavtables::splitTexts(row->stageList, ":");
    if (m_floorList.empty())
        CCLog("[NewTowerSectionComponent::initDataFromTable]section %d lists no floors", m_sectionId);
    // An odd count leaves the floor count at 0, so setUIStatus marks no node, though the list is
    // still kept.
    if (m_floorList.size() % 2 == 0)
        m_floorCount = int(m_floorList.size() / 2);
    else
        CCLog("[NewTowerSectionComponent::initDataFromTable]section %d lists %d items, not floor and bonus pairs",
              m_sectionId, int(m_floorList.size()));
}

void NewTowerSectionComponent::setUIStatus()
{
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const uint32_t s = data.status();
    const int n = m_floorCount;
    // Only statuses 1 and 3 change the map; any other status keeps the earlier marks and arrow.
    if (s != 1 && s != 3)
        return;
    // A level past the floor count also leaves the map unchanged.
    if (data.curlevel() > uint32_t(n)) {
        CCLog("[NewTowerSectionComponent::setUIStatus]curlevel %u is past the %d floors", data.curlevel(), n);
        return;
    }
    const int c = int(data.curlevel());
    for (int i = 0; m_map && i < n; ++i) {
        INS_UIContainer* node = m_map->getChildContainerByName(nodeName("mc_stage", i));
        if (!node)
            continue;
        // Example at level 2: status 1 colours stages 0 to 2, status 3 only stages 0 and 1; the
        // rest are grey.
        const bool open = s == 3 ? i < c : i <= c;
        UI_towermap_mc_stage0* stage = dynamic_cast<UI_towermap_mc_stage0*>(node);
        UI_towermap_mc_stagepoint* point = stage ? stage->getMc_stagepoint() : nullptr;
        setNodeEffect(point ? point->getMc_stagepoint_defaultName_0() : nullptr,
                      open ? kShaderEffectNone : kShaderEffectGray);
        // A tap on the node reports this stored index; nodes past the floor count keep -1.
        node->setUIIntData(i);
    }
    for (int i = 0; m_map && i < n; ++i) {
        INS_UIContainer* node = m_map->getChildContainerByName(nodeName("mc_bonus", i));
        if (!node)
            continue;
        // The closed mark on the bonus still to take (and those ahead), the taken mark behind.
        const bool closed = i >= c || (i == c - 1 && s == 3);
        if (INS_UIContainer* mark = node->getChildContainerByName("mc_bonuspoint"))
            mark->setVisible(closed);
        if (INS_UIContainer* mark = node->getChildContainerByName("mc_bonuspoint2"))
            mark->setVisible(!closed);
        node->setUIIntData(i);
    }
    addArrowEffect();
}

void NewTowerSectionComponent::addArrowEffect()
{
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const uint32_t s = data.status();
    if (s != 1 && s != 3)
        return;
    // The arrow is made once and retained, so it can be detached and reattached on every refresh.
    if (!m_arrow) {
        INS_AnimationAssets* assets = INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
            "sceneObject", "comic_arroweffect.xml", "comic_arroweffect");
        INS_Animation* arrow = assets ? INS_Animation::createWithAssets(assets) : nullptr;
        if (!arrow) {
            CCLog("[NewTowerSectionComponent::addArrowEffect]no arrow animation");
            return;
        }
        arrow->setLoop(0);
        arrow->setAnchorPoint(CCPointZero);
        arrow->retain();
        m_arrow = arrow;
    }
    // The arrow leaves its last target first; if no new target is found, it stays off the map.
    if (m_arrow->getParent())
        m_arrow->removeFromParent();
    // Status 3 points at the bonus at level - 1 and status 1 at the stage at level. Level 0 with
    // status 3 gives -1, so no arrow is shown.
    const int index = s == 3 ? int(data.curlevel()) - 1 : int(data.curlevel());
    INS_UIContainer* target =
        m_map && index >= 0 ? m_map->getChildContainerByName(nodeName(s == 3 ? "mc_bonus" : "mc_stage", index)) : nullptr;
    if (!target)
        return;
    INS_UIContainer* gravity = target->getChildContainerByName("mc_gravityPoint");
    if (!gravity)
        return;
    const CCPoint own = m_arrow->getPointByName("mc_gravityPoint");
    // Lines up the arrow's own mc_gravityPoint with the target's, in the coordinates of the
    // target's parent, which the arrow then joins.
    m_arrow->setPosition(target->getPosition() + gravity->getPosition() - own);
    target->getParent()->addChild(m_arrow);
    m_arrow->play();
}

void NewTowerSectionComponent::setUIData()
{
    if (!m_layout)
        return;
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const msg::tower_add_cell& add = data.addattr();
    setText(m_layout->getTxt_star(), "剩余符文之星：%d", int(data.totalstone()));
    setText(m_layout->getTxt_moveleft(), "当前剩余行动力：%d", int(add.movenum()));
    setText(m_layout->getTxt_attackbonus(), "我方攻击力加成：%d%%", int(add.attadd()));
    setText(m_layout->getTxt_skillbonus(), "我方技能概率加成：%d%%", int(add.skillrate()));
    setText(m_layout->getTxt_lifeleft(), "当前剩余基地生命：%d", int(add.hpnum()));
    setText(m_layout->getTxt_lifebonus(), "敌方生命值降低：%d%%", int(add.defsub()));
}

void NewTowerSectionComponent::onTouchBeginCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && m_scrollView)
        m_touchStart = m_scrollView->getContentOffset();
}

void NewTowerSectionComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    if (m_scrollView && !m_scrollView->getContentOffset().equals(m_touchStart))
        return; // a drag
    const std::string name = element->getUIName();
    if (name == "mc_back") {
        UIManager::sharedDirector()->hide("ui_newTowerSection");
        // Going back reopens the tower's main view.
        UIManager::sharedDirector()->show("ui_newTower", 0, nullptr, true);
    } else if (name == "mc_stagepoint" || name == "mc_bonuspoint") {
        if (INS_UISprite* node = element->getUISpriteParent())
            onClickHandel(node->getUIIntData(), name == "mc_stagepoint" ? int(kStageKind) : int(kBonusKind));
    }
}

void NewTowerSectionComponent::onClickHandel(int index, int kind)
{
    const msg::new_fuwen_data& data = FubenManager::instance()->getNewFuWenData();
    const int c = int(data.curlevel());
    // Only the node the arrow marks is accepted: with status 3 the bonus at level - 1, with status
    // 1 the stage at level. Every other tap does nothing.
    if (data.status() == 3 && kind == kBonusKind) {
        if (index == c - 1)
            sendMessage(index, kind);
    } else if (data.status() == 1 && kind == kStageKind) {
        if (index == c)
            sendMessage(index, kind);
    }
}

void NewTowerSectionComponent::sendMessage(int index, int kind)
{
    // Floor 2's stage is item 4 and its bonus is item 5; the 64-bit sum cannot overflow for any
    // int index.
    const long long item = 2LL * index + (kind == kBonusKind ? 1 : 0);
    uint32_t id = 0;
    // Negative indexes, including the -1 of an unmarked node, send nothing.
    if (index < 0 || item >= (long long)m_floorList.size()) {
        CCLog("[NewTowerSectionComponent::sendMessage]floor %d is outside the %d listed, nothing sent", index,
              int(m_floorList.size()));
        return;
    }
    if (!stageIdOf(m_floorList[size_t(item)], id)) {
        CCLog("[NewTowerSectionComponent::sendMessage]floor item '%s' is not a stage id, nothing sent",
              m_floorList[size_t(item)].c_str());
        return;
    }
    Cmd::stReqEnterFuben cmd = Cmd::makeCmd<Cmd::stReqEnterFuben>();
    cmd.fubenid = id;
    cmd.saodang = 0;
    cmd.count = 0;
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}
