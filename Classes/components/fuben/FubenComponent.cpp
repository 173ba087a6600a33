/*
 * Draws the current chapter's stage map and answers taps on it. update removes the previous stage
 * nodes and road sprites by their tags, then rebuilds the map. Each stage gets one cell, greyed
 * when its index is past the open count from getCanShowFubenList, filled by stage type, placed
 * from its configured position and joined to the next stage by a stretched road. A tap on a cell's
 * mc_touch answers a locked stage with a message or hands entry to stagekit::answerEntry.
 */
#include "FubenComponent.h"

#include <cmath>

#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "ScrollMessageManager.h"
#include "StageScreenKit.h"
#include "TableRecords.h"
#include "UIManager.h"
#include "UI_fuben_new.h"
#include "UI_fuben_new_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

const char kName[] = "ui_fuben_new";
const char kRoadImage[] = "sceneAssets/img_fuben_road.rgba.jpg";
const char kGrey[] = "grey";

UIManager* ui() { return UIManager::sharedDirector(); }

// Shown, with its colour or its grey version by the node's lock.
void showColourOrGrey(UI_fuben_new_cell_mc_fubennormal* pair, bool grey)
{
    if (!pair)
        return;
    pair->setVisible(true);
    setShown(pair->getMc_color(), !grey);
    setShown(pair->getMc_grey(), grey);
}

// Gives 0 when the stage or its row is missing, and playFocusAnimation handles that like any
// unknown type.
int mapType(const FubenInfo* stage)
{
    return stage && stage->config ? stage->config->stageType : 0;
}

void showRewardDetail(int stageId)
{
    UIComponentPara* para = new UIComponentPara();
    para->setUInt32Param(uint32_t(stageId));
    ui()->show("ui_fuben_reward_detail", 0, para, true);
}

} // namespace

FubenComponent::~FubenComponent()
{
    UI_fuben_new::disposeUIAssets();
    UI_fuben_new_cell::disposeUIAssets();
}

void FubenComponent::onCreationComplete()
{
    m_layout = UI_fuben_new::create();
    if (m_layout)
        addChild(m_layout);
}

void FubenComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    // Without a parameter the target is 0, which matches no stage, so no hand is placed.
    m_targetStageId = para ? para->getIntParam() : 0;
    setZOrder(-100);
}

void FubenComponent::onHide()
{
    clearAnimations();
}

void FubenComponent::clearAnimations()
{
    stagekit::drop(m_hand);
    stagekit::drop(m_arrow);
}

void FubenComponent::update()
{
    clearAnimations();
    // Nodes carry tags 0 to n-1 and roads carry kRoadTag plus their index, so the old children are
    // removed by tag using the old sizes. Clearing the vectors first would leave them on screen.
    for (size_t i = 0; i < m_nodes.size(); ++i)
        removeChildByTag(int(i));
    for (size_t k = 0; k < m_roads.size(); ++k)
        removeChildByTag(kRoadTag + int(k));
    m_nodes.clear();
    m_roads.clear();
    updateSectionInfo();
    updateFubenList();
}

void FubenComponent::updateSectionInfo()
{
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    if (!section || !section->config || !m_layout)
        return;
    if (INS_Label* name = m_layout->getChildLabelByName("txt_name"))
        name->setString(section->config->name);
}

bool FubenComponent::isBoss(const FubenInfo* stage) const
{
    SectionInfo* section = stage ? FubenManager::instance()->getSectionInfo(stage->sectionId) : nullptr;
    if (!section || !section->config)
        return false;
    // A stage is the boss only when it is its chapter's bossStageId and the chapter's sectionType
    // is not 2; a missing chapter or row means no boss.
    return stage->fubenId == section->config->bossStageId && section->config->sectionType != 2;
}

void FubenComponent::updateFubenList()
{
    m_nodes.clear();
    m_showable.clear();
    FubenManager* campaign = FubenManager::instance();
    SectionInfo* section = campaign->_curSectionInfo;
    if (!section || section->fubenList.empty())
        return;
    // m_showable must be filled before the cells are made, because updateFubenInfo greys every
    // index at or past its size.
    m_showable = campaign->getCanShowFubenList(section);
    std::vector<FubenInfo*> stages = section->fubenList;
    if (stages.size() > size_t(kMaxNodes)) {
        // Node tags would run into the road tags.
        CCLog("[FubenComponent::updateFubenList]chapter %d lists %zu stages: the first %d are drawn",
              section->sectionId, stages.size(), int(kMaxNodes));
        stages.resize(kMaxNodes);
    }
    for (size_t i = 0; i < stages.size(); ++i) {
        UI_fuben_new_cell* node = UI_fuben_new_cell::create();
        if (!node)
            continue;
        node->setUIName("fuben_cell_" + std::to_string(i));
        node->setUIData(stages[i]);
        // enterFuben compares the index kept in UIIntData with m_showable, and update removes
        // nodes by this tag.
        node->setUIIntData(int(i));
        node->setTag(int(i));
        m_nodes.push_back(node);
        updateFubenInfo(node, int(i), stages[i]);
    }
    // Positions are set before roads, since roads run between consecutive entries of m_positions.
    // Nodes are added last, so they draw over the roads.
    setCellPosition(m_nodes, stages);
    setRoadPosition();
    for (UI_fuben_new_cell* node : m_nodes)
        addChild(node);

    const int before = section->config ? section->config->prerequisiteChapterId : 0;
    // The arrow marks the last open stage: with 3 entries in m_showable it sits on m_nodes[2]. It
    // plays only while the chapter's status is 0 and its prerequisite chapter, if any, has a
    // nonzero status. It never plays when more stages are open than nodes were made.
    if (section->status == 0 && (before == 0 || campaign->getSectionStatus(before) != 0) && !m_showable.empty() &&
        m_showable.size() <= m_nodes.size())
        playFocusAnimation(m_nodes[m_showable.size() - 1]);
}

void FubenComponent::showStar(UI_fuben_new_cell_mc_starbar* bar, unsigned stars)
{
    stagekit::showStars(bar, stars);
}

void FubenComponent::updateFubenInfo(UI_fuben_new_cell* node, int index, FubenInfo* stage)
{
    if (!node)
        return;
    UI_fuben_new_cell_mc_fuben* fuben = node->getMc_fuben();
    UI_fuben_new_cell_mc_info* info = fuben ? fuben->getMc_info() : nullptr;
    UI_fuben_new_cell_mc_reward* reward = info ? info->getMc_reward() : nullptr;
    UI_fuben_new_cell_mc_item_0* item = reward ? reward->getMc_item_0() : nullptr;
    setShown(item ? item->getMc_img_itembottom3() : nullptr, true);
    if (!stage || !stage->config) {
        CCLog("[FubenComponent::updateFubenInfo]node %d: stage %d is unknown or has no row", index,
              stage ? stage->fubenId : 0);
        return;
    }
    if (!fuben)
        return;
    fuben->setUIData(stage);
    UI_fuben_new_cell_mc_discovery* discovery = node->getMc_discovery();
    UI_fuben_new_cell_mc_timer* timer = discovery ? discovery->getMc_timer() : nullptr;
    setShown(timer, false);
    if (stage->fubenId == 0) {
        fuben->setVisible(false);
        return;
    }
    fuben->setVisible(true);
    UI_fuben_new_cell_mc_starbar* stars = fuben->getMc_starbar();
    // Stars and the reward start empty and hidden; the type switch below decides what to show.
    showStar(stars, 0);
    setShown(stars, false);
    setShown(reward, false);
    if (info) {
        info->setTouchable(true);
        info->setTouchableChildren(true);
    }
    UI_fuben_new_cell_mc_fubenbar* bar = fuben->getMc_fubenbar();
    UI_fuben_new_cell_mc_fubenitem* icons = bar ? bar->getMc_fubenitem() : nullptr;
    // All three bar styles start hidden, and the type switch shows at most one of them again.
    if (bar) {
        setShown(bar->getMc_bignormal(), false);
        setShown(bar->getMc_fubennormal(), false);
        setShown(bar->getMc_smallnormal(), false);
        bar->setTouchable(false);
    }
    FubenManager* campaign = FubenManager::instance();
    SectionInfo* section = campaign->getSectionInfo(stage->sectionId);
    if (!section) {
        CCLog("[FubenComponent::updateFubenInfo]stage %d names chapter %d, which has no record", stage->fubenId,
              stage->sectionId);
        return;
    }
    if (icons) {
        setShown(icons->getMc_bigbox(), false);
        setShown(icons->getMc_discoverybar(), false);
        setShown(icons->getMc_normalbattle(), false);
        setShown(icons->getMc_pkbattle(), false);
        setShown(icons->getMc_smallbox(), false);
        setShown(icons->getMc_bossbattle(), false);
    }
    // A node past the open count is marked grey: with 5 stages and 3 open, indices 3 and 4 are
    // grey.
    if (size_t(index) >= m_showable.size())
        node->setUIStringData(kGrey);
    const bool grey = node->getUIStringData() == kGrey;
    const int type = stage->config->stageType;
    switch (type) {
    // Types 1 and 2 are battles. The boss icon takes precedence; otherwise type 2 gets the pk icon
    // and type 1 the normal one. The stars come from the stage's status in FubenManager.
    case 1:
    case 2:
        if (bar)
            showColourOrGrey(bar->getMc_fubennormal(), grey);
        setShown(reward, true);
        if (icons)
            showColourOrGrey(isBoss(stage)      ? icons->getMc_bossbattle()
                             : type == 2        ? icons->getMc_pkbattle()
                                                : icons->getMc_normalbattle(),
                             grey);
        setShown(info, true);
        showStar(stars, unsigned(campaign->getFubenStatus(stage->fubenId)));
        // The hand marks the stage named by the screen parameter.
        if (m_targetStageId != 0 && m_targetStageId == stage->fubenId)
            playEquipGetFubenFocus(node);
        break;
    // Type 3 is a small box: it stays closed while canEnter is nonzero and opens once canEnter is
    // 0. Only the closed box follows the lock.
    case 3:
        if (bar)
            showColourOrGrey(bar->getMc_bignormal(), grey);
        if (UI_fuben_new_cell_mc_smallbox* box = icons ? icons->getMc_smallbox() : nullptr) {
            box->setVisible(true);
            if (stage->canEnter != 0) {
                showColourOrGrey(box->getMc_smallbox_close(), grey);
                setShown(box->getMc_smallbox_open(), false);
            } else {
                setShown(box->getMc_smallbox_close(), false);
                setShown(box->getMc_smallbox_open(), true);
            }
        }
        break;
    // Type 6 is a big box: it is open once the stage's status is nonzero, and otherwise closed and
    // greyed by the lock.
    case 6:
        if (bar)
            showColourOrGrey(bar->getMc_bignormal(), grey);
        if (UI_fuben_new_cell_mc_bigbox* box = icons ? icons->getMc_bigbox() : nullptr) {
            box->setVisible(true);
            if (stage->status != 0) {
                setShown(box->getMc_bigbox_close(), false);
                setShown(box->getMc_bigbox_open(), true);
            } else {
                showColourOrGrey(box->getMc_bigbox_close(), grey);
                setShown(box->getMc_bigbox_open(), false);
            }
        }
        break;
    // Type 4 is an exploration: the timer is shown, and stagekit::drawDiscovery fills it from the
    // stage and its chapter.
    case 4:
        setShown(timer, true);
        if (bar)
            showColourOrGrey(bar->getMc_fubennormal(), grey);
        if (icons)
            showColourOrGrey(icons->getMc_discoverybar(), grey);
        setShown(info, true);
        stagekit::drawDiscovery(discovery, timer, timer ? timer->getTxt_timer() : nullptr, stage, section);
        break;
    // Any other type keeps every icon hidden, but the reward icon below is still loaded.
    default:
        break;
    }

    // The map's reward icons are the round ones.
    stagekit::loadRewardIcon(*stage, item ? item->getLoader_icon() : nullptr, item ? item->getLoader_iconbottom() : nullptr,
                             "itemicon/round_", "itemicon/img_item_round_", "FubenComponent::updateFubenInfo");
}

void FubenComponent::setCellPosition(const std::vector<UI_fuben_new_cell*>& nodes, const std::vector<FubenInfo*>& stages)
{
    m_positions.clear();
    // Every configured y is offset by the y of the layout's gravity point, or by 0 without one.
    // For example, a configured (300, 200) with a base of 50 puts the node at (300, 250).
    const float baseY = m_layout && m_layout->getMc_gravityPoint() ? m_layout->getMc_gravityPoint()->getPositionY() : 0;
    for (size_t i = 0; i < nodes.size() && i < stages.size(); ++i) {
        UI_fuben_new_cell* node = nodes[i];
        FubenInfo* stage = stages[i];
        const CCSize size = node->getContentSize();
        if (CCNode* g = node->getMc_gravityPoint()) {
            // The anchor moves onto the cell's gravity point, so the configured position places
            // that point. A 200 x 100 cell with its point at (100, 20) gets anchor (0.5, 0.2). A
            // zero size keeps the old anchor instead of dividing by zero.
            if (size.width > 0 && size.height > 0)
                node->setAnchorPoint(CCPoint(g->getPositionX() / size.width, g->getPositionY() / size.height));
        }
        int x = 0;
        int y = 0;
        // A stage without a row, or whose position does not parse, is placed at (0, 0) plus the
        // base y.
        if (!stage || !stage->config || !stage->config->getCellPosition(x, y)) {
            CCLog("[FubenComponent::setCellPosition]stage %d: position \"%s\" is not two numbers; placed at 0, 0",
                  stage ? stage->fubenId : 0, stage && stage->config ? stage->config->cellPosition.c_str() : "");
            x = 0;
            y = 0;
        }
        const CCPoint at(float(x), float(y) + baseY);
        m_positions.push_back(at);
        node->setPosition(at);
    }
}

void FubenComponent::setRoadPosition()
{
    m_roads.clear();
    const size_t n = m_positions.size();
    // With k + 1 < n, zero positions draw no road instead of wrapping n - 1; n positions give n -
    // 1 roads.
    for (size_t k = 0; k + 1 < n; ++k) {
        CCSprite* road = CCSprite::create(kRoadImage);
        if (!road) {
            CCLog("[FubenComponent::setRoadPosition]%s did not load: no roads", kRoadImage);
            m_roads.clear();
            return;
        }
        const CCPoint a = m_positions[k];
        const CCPoint b = m_positions[k + 1];
        // Each road sits at the midpoint of two stages and is stretched to their distance: an
        // image 100 wide between points 250 apart gets scale x 2.5.
        road->setPosition(CCPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
        const float width = road->getContentSize().width;
        if (width > 0)
            road->setScaleX(ccpDistance(a, b) / width);
        // ccpToAngle gives radians counter-clockwise, while node rotation is in degrees clockwise,
        // hence the factor of minus 180 over pi. A difference of (0, 100) gives pi / 2 and so a
        // rotation of -90.
        road->setRotation(ccpToAngle(ccpSub(a, b)) * -57.29578f);
        road->setTag(kRoadTag + int(k));
        addChild(road);
        m_roads.push_back(road);
    }
}

void FubenComponent::playFocusAnimation(UI_fuben_new_cell* node)
{
    INS_Animation* arrow = stagekit::replace(m_arrow, "comic_pop_arrow.xml", "comic_pop_arrow");
    if (!arrow)
        return;
    CCNode* g = node ? node->getMc_gravityPoint() : nullptr;
    FubenInfo* stage = node ? static_cast<FubenInfo*>(const_cast<void*>(node->getUIData())) : nullptr;
    if (!g || !stage || !FubenManager::instance()->getSectionInfo(stage->sectionId))
        return;
    arrow->setAnchorPoint(CCPoint(0.5f, 0.5f));
    float y = g->getPositionY();
    // The arrow rises above the gravity point by stage kind: 125 for a boss, 80 for type 6, 75 for
    // type 3 and 100 for types 1 and 2. Any other type puts it at y 0. With the point at y 40, a
    // small box gets the arrow at 115.
    if (isBoss(stage)) {
        y += 125;
    } else {
        switch (mapType(stage)) {
        case 6: y += 80; break;
        case 3: y += 75; break;
        case 1:
        case 2: y += 100; break;
        default: y = 0; break;
        }
    }
    arrow->setPosition(CCPoint(g->getPositionX(), y));
    node->addChild(arrow);
    arrow->setLoop(0);
    arrow->play();
    // The arrow is kept so that clearAnimations drops it on hide or rebuild.
    m_arrow = arrow;
}

void FubenComponent::playEquipGetFubenFocus(UI_fuben_new_cell* node)
{
    stagekit::putHand(m_hand, node, node ? node->getMc_gravityPoint() : nullptr);
}

void FubenComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // mc_touch is taken as part of a stage cell: its UI parent is cast to one, and enterFuben
    // ignores the null from a failed cast.
    if (name == "btn_close")
        ui()->hide(kName);
    else if (name == "mc_touch")
        enterFuben(dynamic_cast<UI_fuben_new_cell*>(element->getUIParent()));
}

void FubenComponent::enterFuben(UI_fuben_new_cell* node)
{
    FubenInfo* stage = node ? static_cast<FubenInfo*>(const_cast<void*>(node->getUIData())) : nullptr;
    if (!stage || !stage->config)
        return;
    FubenManager* campaign = FubenManager::instance();
    const int type = stage->config->stageType;
    // A locked stage never enters. A big box shows its reward detail, plus reminder 144 while its
    // status is 0; a small box shows nothing; any other type shows reminder 88.
    if (size_t(node->getUIIntData()) >= m_showable.size()) {
        if (type == 6) {
            showRewardDetail(stage->fubenId);
            if (campaign->getFubenStatus(stage->fubenId) == 0)
                ScrollMessageManager::sharedDirector()->showReminder(144);
        } else if (type != 3) {
            ScrollMessageManager::sharedDirector()->showReminder(88);
        }
        return;
    }
    campaign->setRaceTime(0);
    SectionInfo* section = campaign->getSectionInfo(stage->sectionId);
    if (!section)
        return;
    stagekit::EntryAnswers answers;
    answers.discovery = [this, stage]() { startDiscovery(stage); };
    // Out of attempts, a big box shows what it holds.
    answers.noAttempts = [stage, type]() {
        if (type == 6)
            showRewardDetail(stage->fubenId);
        else
            ScrollMessageManager::sharedDirector()->showReminder(143);
    };
    stagekit::answerEntry(*stage, *section, m_targetStageId, answers);
}

void FubenComponent::startDiscovery(FubenInfo* stage)
{
    SectionInfo* section = stage ? FubenManager::instance()->getSectionInfo(stage->sectionId) : nullptr;
    // The reward is claimed only when stagekit::discoveryFinished accepts the stage and its
    // chapter.
    if (stagekit::discoveryFinished(stage, section))
        getDiscoveryReward(stage);
}

void FubenComponent::getDiscoveryReward(FubenInfo* stage)
{
    if (stage)
        FubenManager::instance()->getDiscoveryReward(uint32_t(stage->sectionId), uint32_t(stage->fubenId));
}
