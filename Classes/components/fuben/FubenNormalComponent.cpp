/*
 * Lists the current chapter's stages as a vertical scroll of UI_fuben_cell rows. initUI builds a
 * scroll view over the layout's touch area, and onShow keeps the target stage id from the show
 * parameter. update rebuilds everything through updateFubenList, which sizes the content and
 * creates one row per showable stage, named "fuben_cell_<i>". It fills and places each row with
 * updateFubenInfo, then sets the scroll offset and the focus effects. A tap on a row's go button
 * goes to stagekit::answerEntry unless the list scrolled during the touch, and updateCellData
 * refills the existing rows without moving them.
 */
#include "FubenNormalComponent.h"

#include "FubenCmd.h"
#include "FubenListRules.h"
#include "FubenManager.h"
#include "INS_Animation.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "NodeSetters.h"
#include "RewardBoxParam.h"
#include "ScrollMessageManager.h"
#include "StageScreenKit.h"
#include "TableRecords.h"
#include "UIManager.h"
#include "UI_fuben_cell.h"
#include "UI_fuben_normal.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

// A null stage or config reads as 0, which is never the discovery type.
int stageType(const FubenInfo* stage)
{
    return stage && stage->config ? stage->config->stageType : 0;
}

UIManager* ui() { return UIManager::sharedDirector(); }

} // namespace

FubenNormalComponent::~FubenNormalComponent()
{
    UI_fuben_normal::disposeUIAssets();
    UI_fuben_cell::disposeUIAssets();
}

void FubenNormalComponent::initUI()
{
    m_layout = UI_fuben_normal::create();
    if (!m_layout)
        return;
    // Order 1 puts the title and the close button above siblings left at the default order 0.
    if (CCNode* title = m_layout->getMc_img_title8())
        title->setZOrder(1);
    if (CCNode* close = m_layout->getBtn_close())
        close->setZOrder(1);
    // The chapter name is written on the title plate: raised above it, or the plate hides it.
    if (CCNode* name = m_layout->getTxt_name())
        name->setZOrder(2);
    INS_UIContainer* area = m_layout->getMc_touch();
    const CCSize view = area ? area->getContentSize() : CCSizeZero;
    // The scroll view fills the touch area and scrolls only vertically. Without a touch area it
    // has zero size and goes on the layout itself.
    m_scrollView = INS_ScrollView::create(view);
    m_scrollView->setViewSize(view);
    m_scrollView->setContentOffset(CCPointZero, false);
    m_scrollView->setDirection(extension::kCCScrollViewDirectionVertical);
    if (area)
        area->addChild(m_scrollView, 0);
    else
        m_layout->addChild(m_scrollView, 0);
    // The container is anchored at its bottom left, so row y positions count up from the content's
    // bottom.
    m_rowContainer = INS_UIContainer::create();
    m_rowContainer->setAnchorPoint(CCPointZero);
    m_rowContainer->setContentSize(view);
    m_rowContainer->setPosition(CCPointZero);
    m_scrollView->setContainer(m_rowContainer);
    addChild(m_layout);
}

void FubenNormalComponent::onShow()
{
    // 0 means no target: no hand is placed and no scroll to a stage happens.
    m_targetStageId = getComponentParam() ? getComponentParam()->getIntParam() : 0;
}

void FubenNormalComponent::clearAnimations()
{
    stagekit::drop(m_focusAnimation);
    stagekit::drop(m_handAnimation);
}

void FubenNormalComponent::onHide()
{
    clearAnimations();
    // Cleared because the next rebuild drops the rows that hold this element. getDiscoveryCell
    // returns null until a discovery row is filled again.
    m_discoveryElement = nullptr;
}

void FubenNormalComponent::update()
{
    // Without a container initUI failed, and there is no list to fill.
    if (!m_rowContainer)
        return;
    updateFubenList();
}

void FubenNormalComponent::updateSectionInfo()
{
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    if (!section || !section->config || !m_layout)
        return;
    setText(m_layout->getChildLabelByName("txt_name"), section->config->name);
}

void FubenNormalComponent::updateFubenList()
{
    // Animations are dropped before the rows go, because the focus effect is a row's child.
    // m_placedHeight restarts at 0 because updateFubenInfo adds each placed row's height to it.
    clearAnimations();
    m_rowContainer->removeAllChildren();
    m_discoveryElement = nullptr;
    m_contentHeight = 0;
    m_placedHeight = 0;
    m_rowHeights.clear();
    m_stages.clear();
    updateSectionInfo();

    FubenManager* campaign = FubenManager::instance();
    SectionInfo* section = campaign->_curSectionInfo;
    if (section && !section->fubenList.empty()) {
        // All heights are summed before any row exists, since each row's y comes from the total.
        // Example with three stages: content 20 + 3 × 153 = 479, and the rows sit at y 306, 153
        // and 0, first on top.
        m_contentHeight = fubenlist::kTopMargin;
        m_stages = campaign->getCanShowFubenList(section);
        for (FubenInfo* stage : m_stages) {
            m_rowHeights[uint32_t(stage->fubenId)] = fubenlist::kRowHeight;
            m_contentHeight += fubenlist::kRowHeight;
        }
        for (size_t i = 0; i < m_stages.size(); ++i) {
            UI_fuben_cell* row = UI_fuben_cell::create();
            // A row that fails to be created leaves its index unused, so row(i) returns null for
            // it.
            if (!row)
                continue;
            row->setAnchorPoint(CCPointZero);
            row->setPosition(CCPointZero);
            row->setUIName("fuben_cell_" + std::to_string(i));
            m_rowContainer->addChild(row);
            updateFubenInfo(row, int(i), m_stages[i]);
        }
    }
    // The flag is not read.
    setContentSize(false);
    changeHeightFocus();
}

void FubenNormalComponent::setContentSize(bool)
{
    if (!m_layout || !m_layout->getMc_touch())
        return;
    m_scrollView->setPosition(CCPointZero);
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    // An empty chapter keeps the previous content size and offset.
    if (!section || section->fubenList.empty())
        return;
    const CCSize view = m_layout->getMc_touch()->getContentSize();
    const CCSize content(view.width, float(m_contentHeight));
    m_rowContainer->setContentSize(content);
    m_scrollView->setContentSize(content);
    m_scrollView->setTouchEnabled(true);
    // View height minus content height puts the content's top at the view's top. A view of 600
    // with content 479 gives offset 121; content 1550 gives -950.
    m_scrollView->setContentOffset(CCPoint(0, view.height - float(m_contentHeight)), false);
}

UI_fuben_cell* FubenNormalComponent::row(int index)
{
    if (!m_rowContainer)
        return nullptr;
    // Rows are found by the name given at creation, so index means the position in m_stages.
    return dynamic_cast<UI_fuben_cell*>(m_rowContainer->getUIChildByName("fuben_cell_" + std::to_string(index)));
}

void FubenNormalComponent::showStar(UI_fuben_cell_mc_starbar* bar, unsigned stars)
{
    stagekit::showStars(bar, stars);
}

void FubenNormalComponent::setFubenInfo(UI_fuben_cell* row, int marker)
{
    UI_fuben_cell_mc_fuben* stage = row ? row->getMc_fuben() : nullptr;
    UI_fuben_cell_mc_fuben_info* info = stage ? stage->getMc_fuben_info() : nullptr;
    if (!info)
        return;
    // Shows at most one marker: 1 to 5 pick old, new, get, sao and canget in that order, and any
    // other value hides all five.
    setShown(info->getMc_fuben_old(), marker == 1);
    setShown(info->getMc_fuben_new(), marker == 2);
    setShown(info->getMc_fuben_get(), marker == 3);
    setShown(info->getMc_fuben_sao(), marker == 4);
    setShown(info->getMc_fuben_canget(), marker == 5);
}

void FubenNormalComponent::updateFubenInfo(UI_fuben_cell* row, int, FubenInfo* stage)
{
    UI_fuben_cell_mc_fuben* element = row ? row->getMc_fuben() : nullptr;
    if (!element)
        return;
    UI_fuben_cell_mc_info* info = element->getMc_info();
    UI_fuben_cell_mc_reward* reward = info ? info->getMc_reward() : nullptr;
    UI_fuben_cell_mc_item_0* item = reward ? reward->getMc_item_0() : nullptr;
    CCNode* frame = item ? item->getMc_img_itembottom3() : nullptr;
    // The reward frame is shown first, so only the discovery case, which hides it, ends without
    // one.
    setShown(frame, true);
    if (!stage || !stage->config) {
        CCLog("[FubenNormalComponent::updateFubenInfo]stage %d has no row in the stage table",
              stage ? stage->fubenId : 0);
        return;
    }
    // The stage pointer is stored on the element, and enterFuben reads it back on a tap.
    element->setUIData(stage);
    UI_fuben_cell_mc_discovery* discovery = row->getMc_discovery();
    setShown(discovery, false);
    // Returns before the row is placed, so a stage id of 0 leaves its row at 0,0 with no height
    // added.
    if (stage->fubenId == 0) {
        element->setVisible(false);
        return;
    }
    element->setVisible(true);
    UI_fuben_cell_mc_starbar* stars = element->getMc_starbar();
    // The stars are reset to 0 and hidden, so a reused row shows none unless its case sets them.
    showStar(stars, 0);
    setShown(stars, false);
    if (info) {
        info->setTouchable(true);
        info->setTouchableChildren(true);
    }
    UI_fuben_cell_mc_fubenbar* bar = element->getMc_fubenbar();
    if (bar) {
        bar->setTouchable(false);
        setText(bar->getTxt_name(), stage->config->name);
        setShown(bar->getMc_disable(), false);
        setShown(bar->getMc_bossbar(), false);
    }
    if (discovery)
        setShown(discovery->getTxt_discoveryinfo(), false);
    std::string title;

    FubenManager* campaign = FubenManager::instance();
    SectionInfo* section = campaign->getSectionInfo(stage->sectionId);
    if (!section) {
        CCLog("[FubenNormalComponent::updateFubenInfo]stage %d names chapter %d, which has no record",
              stage->fubenId, stage->sectionId);
        return;
    }
    auto loadTitle = [bar, &title]() {
        if (bar && bar->getLoader_fubentitle())
            bar->getLoader_fubentitle()->loadRGBAJPG(title);
    };
    const int type = stage->config->stageType;
    const int status = campaign->getFubenStatus(stage->fubenId);
    switch (type) {
    case 1:
    case 2: {
        const int sectionType = section->config ? section->config->sectionType : 0;
        const int boss = section->config ? section->config->bossStageId : 0;
        // The boss bar replaces the normal bar only on the chapter's boss stage, and never in a
        // type 2 chapter.
        if (boss == stage->fubenId && sectionType != 2 && bar) {
            setShown(bar->getMc_fubennormal(), false);
            setShown(bar->getMc_bossbar(), true);
        }
        title = type == 1 ? "itemicon/img_fuben_normal" : "itemicon/img_fuben_jingying";
        // Status 1 or 2 shows marker 1, 3 or more marker 4, and anything lower marker 2. For
        // example, a 3-star stage gets the sao marker.
        setFubenInfo(row, status == 1 || status == 2 ? 1 : status >= 3 ? 4 : 2);
        setShown(info, true);
        loadTitle();
        showStar(stars, unsigned(status));
        // The hand goes only on a normal or elite stage that matches the target.
        if (m_targetStageId != 0 && m_targetStageId == stage->fubenId)
            playEquipGetFubenFocus(row, m_handAnimation);
        break;
    }
    case 3:
        title = "itemicon/img_fuben_gold";
        if (bar) {
            setShown(bar->getMc_fubennormal(), true);
            setShown(bar->getMc_bossbar(), false);
        }
        setShown(info, false);
        loadTitle();
        // Status 1 or more shows marker 3 (get), otherwise marker 2.
        setFubenInfo(row, status >= 1 ? 3 : 2);
        break;
    case 4:
        if (discovery)
            setShown(discovery->getTxt_discoveryinfo(), false);
        if (bar) {
            setShown(bar->getMc_fubennormal(), true);
            setShown(bar->getMc_bossbar(), false);
            setText(bar->getTxt_info(), stage->config->rewardPreview);
        }
        setShown(frame, false);
        // Remembers the last discovery row's element for getDiscoveryCell.
        m_discoveryElement = element;
        setShown(discovery, true);
        title = "itemicon/img_fuben_honghuang";
        setShown(info, true);
        setFubenInfo(row, 0);
        loadTitle();
        if (discovery) {
            UI_fuben_cell_mc_timer* timer = discovery->getMc_timer();
            // stagekit draws the timer text from the stage and its chapter.
            stagekit::drawDiscovery(discovery, timer, timer ? timer->getTxt_timer() : nullptr, stage, section);
        }
        break;
    case 6:
        title = "itemicon/img_fuben_gold";
        loadTitle();
        // Status 1 or more shows marker 3, otherwise marker 5 (canget).
        setFubenInfo(row, status >= 1 ? 3 : 5);
        break;
    default:
        // No status of its own: the layout stacks all five markers, and the top one would lie.
        setFubenInfo(row, 0);
        break;
    }

    // In-place refreshes skip this step, because each pass adds the row's height to m_placedHeight
    // and another 17 to x. Repeating it would push the row down and to the right.
    if (!m_refreshInPlace) {
        auto it = m_rowHeights.find(uint32_t(stage->fubenId));
        // A stage missing from m_rowHeights adds no height, so its row takes the previous row's y.
        m_placedHeight += it != m_rowHeights.end() ? it->second : 0;
        row->setPositionY(float(m_contentHeight - m_placedHeight - fubenlist::kTopMargin));
        row->setPositionX(row->getPositionX() + fubenlist::kRowShift);
    }
    // Discovery rows keep their reward preview in txt_info and load no reward icon.
    if (type == 4)
        return;
    if (bar)
        setText(bar->getTxt_info(), fubenlist::infoLine(type, stage->canEnter, stage->config->staminaCost));

    // The list's reward icons are the square ones.
    stagekit::loadRewardIcon(*stage, item ? item->getLoader_icon() : nullptr, item ? item->getLoader_iconbottom() : nullptr,
                             "itemicon/", "itemicon/img_item_", "FubenNormalComponent::updateFubenInfo");
}

void FubenNormalComponent::changeHeightFocus()
{
    SectionInfo* section = FubenManager::instance()->_curSectionInfo;
    // With no chapter or no stages there is nothing to focus on.
    if (!section || m_stages.empty())
        return;
    // The content height is read back from the scroll view, where setContentSize put it, so this
    // must run after setContentSize.
    if (m_targetStageId != 0 && m_layout && m_layout->getMc_touch()) {
        const float view = m_layout->getMc_touch()->getContentSize().height;
        const int content = int(m_scrollView->getContentSize().height);
        m_scrollView->setContentOffset(
            CCPoint(0, fubenlist::targetOffsetY(m_stages, m_targetStageId, view, content)), false);
    }
    FubenManager* campaign = FubenManager::instance();
    const int before = section->config ? section->config->prerequisiteChapterId : 0;
    // The first row gets the focus effect when this chapter's status is 0 and its prerequisite is
    // either 0 (none) or has a nonzero status. A discovery first stage gets no effect.
    const bool open = campaign->getSectionStatus(section->sectionId) == 0 &&
                      (before == 0 || campaign->getSectionStatus(before) != 0);
    if (open && m_stages[0] && stageType(m_stages[0]) != 4)
        playFocusAnimation(row(0), m_focusAnimation);
}

void FubenNormalComponent::playFocusAnimation(UI_fuben_cell* row, INS_Animation*& slot)
{
    // The effect is centred on the row's gravity point at z -1, behind the row's own parts. It is
    // stored back in the slot so clearAnimations can drop it.
    INS_Animation* effect = stagekit::replace(slot, "comic_button_effect.xml", "comic_button_effect");
    if (!effect || !row || !row->getMc_gravityPoint())
        return;
    effect->setAnchorPoint(CCPoint(0.5f, 0.5f));
    effect->setPosition(row->getMc_gravityPoint()->getPosition());
    row->addChild(effect, -1);
    effect->setLoop(0);
    effect->play();
    slot = effect;
}

void FubenNormalComponent::playEquipGetFubenFocus(UI_fuben_cell* row, INS_Animation*& slot)
{
    stagekit::putHand(slot, row, row ? row->getMc_gravityPoint() : nullptr);
}

void FubenNormalComponent::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    // The offset at touch begin lets the end handler tell a tap from a drag.
    if (m_scrollView)
        m_touchBeginOffset = m_scrollView->getContentOffset();
}

void FubenNormalComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    // The close button hides the list and then falls through; none of the remaining names match
    // it.
    if (name == "btn_close")
        ui()->hide("ui_fuben_normal");
    if (m_scrollView) {
        const CCPoint now = m_scrollView->getContentOffset();
        // Any change in offset means the touch scrolled the list. It counts as no tap, and only an
        // item tip is hidden.
        if (now.x != m_touchBeginOffset.x || now.y != m_touchBeginOffset.y) {
            if (name == "itemtips" && element->getUINode())
                element->getUINode()->setVisible(false);
            return;
        }
    }
    // Taps on the reward area do nothing.
    if (name == "mc_reward")
        return;
    if (name == "itemtips") {
        if (element->getUINode())
            element->getUINode()->setVisible(false);
        return;
    }
    if (name == "mc_go") {
        // mc_go's UI parent is the row, whose mc_fuben element carries the stage.
        UI_fuben_cell* row = dynamic_cast<UI_fuben_cell*>(element->getUIParent());
        if (row)
            enterFuben(row->getMc_fuben());
    }
}

void FubenNormalComponent::enterFuben(INS_UIContainer* stageElement)
{
    if (!stageElement)
        return;
    FubenManager* campaign = FubenManager::instance();
    // Cleared on every tap before any check, so the time from an earlier race offer does not carry
    // into this entry.
    campaign->setRaceTime(0);
    // updateFubenInfo set this data to the stage, and the cast takes it back.
    FubenInfo* stage = static_cast<FubenInfo*>(const_cast<void*>(stageElement->getUIData()));
    SectionInfo* section = stage ? campaign->getSectionInfo(stage->sectionId) : nullptr;
    if (!stage || !section || !stage->config)
        return;
    // Only the discovery and no-attempts answers are supplied here.
    stagekit::EntryAnswers answers;
    // The lambda captures raw pointers, which hold only while the row and the stage record exist.
    answers.discovery = [this, stageElement, stage]() { startDiscovery(stageElement, stage); };
    answers.noAttempts = []() { ScrollMessageManager::sharedDirector()->showReminder(52); };
    stagekit::answerEntry(*stage, *section, m_targetStageId, answers);
}

void FubenNormalComponent::startDiscovery(INS_UIContainer* stageElement, FubenInfo* stage)
{
    SectionInfo* section = stage ? FubenManager::instance()->getSectionInfo(stage->sectionId) : nullptr;
    // The reward is claimed only once stagekit reports the discovery finished.
    if (stagekit::discoveryFinished(stage, section))
        getDiscoveryReward(stageElement, stage);
}

void FubenNormalComponent::getDiscoveryReward(INS_UIContainer*, FubenInfo* stage)
{
    if (stage)
        FubenManager::instance()->getDiscoveryReward(uint32_t(stage->sectionId), uint32_t(stage->fubenId));
}

void FubenNormalComponent::starDig(FubenInfo* stage, const Cmd::stReturnEnterFuben* reply)
{
    if (!stage || !reply)
        return;
    // Shows the random stage view, then reports the stage as ended to the campaign. The reply is
    // only checked for null.
    ui()->show("ui_randomfuben", 0, nullptr, true);
    FubenManager::instance()->fubenEnd(0, stage->fubenId, 1, false, false, true);
}

void FubenNormalComponent::showRaceFubenUI(int stageId, const std::string& text)
{
    // FubenMinutesComponent takes the int as its stage id and the string as its rival name. It
    // takes the campaign's reward data as its offer item only when that data holds exactly one
    // item.
    RewardBoxParam* para = new RewardBoxParam();
    para->setIntParam(stageId);
    para->setStringparam(text);
    para->set_reward_data(FubenManager::instance()->getRewardData());
    ui()->show("ui_minutes", 29, para, true);
}

void FubenNormalComponent::updateCellData(const std::vector<FubenInfo*>& list)
{
    if (!m_rowContainer)
        return;
    // Set for the whole loop so updateFubenInfo leaves positions alone. list[i] must match row i,
    // or rows are filled with other stages.
    m_refreshInPlace = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (UI_fuben_cell* r = row(int(i)))
            updateFubenInfo(r, int(i), list[i]);
    }
    m_refreshInPlace = false;
}

INS_UIContainer* FubenNormalComponent::getDiscoveryCell()
{
    // The remembered element's parent is its row. The result is null when no element is remembered
    // or the parent is no container.
    return m_discoveryElement ? dynamic_cast<INS_UIContainer*>(m_discoveryElement->getParent()) : nullptr;
}
