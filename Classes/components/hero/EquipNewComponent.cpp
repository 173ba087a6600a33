/*
 * Runs the equipment screen: a panel for one base item and a detail panel inside a scroll view.
 * The ok action and the count line come from the equiprules helpers. The detail shows either the
 * item's compose formula (detailMode 1) or its get paths (detailMode 4). Opening an ingredient
 * pushes the current target on composeStack, and btn_back pops it. panelState 1 centres the panel
 * with the detail hidden; panelState 2 opens the detail. The only requests sent are wear and
 * compose.
 */
#include "EquipNewComponent.h"

#include <cstdlib>

#include "CmdHandler.h"
#include "EquipNewRules.h"
#include "FubenManager.h"
#include "HeroComponent.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "TableRecords.h"
#include "PlayerCmd.h"
#include "ScrollMessageManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_equip_new.h"
#include "UI_equipnew_getcell.h"
#include "UI_equipnew_mixcell.h"

USING_NS_CC;
using namespace zuz1000;
using namespace equiprules;

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

// The four ingredient slots and red points of a formula cell.
UI_equipnew_mixcell_mc_eatitem_0* eatItem(UI_equipnew_mixcell* cell, int i)
{
    switch (i) {
    case 0: return cell->getMc_eatitem_0();
    case 1: return cell->getMc_eatitem_1();
    case 2: return cell->getMc_eatitem_2();
    case 3: return cell->getMc_eatitem_3();
    default: return nullptr;
    }
}

UI_equipnew_mixcell_mc_redpoint_0* redPoint(UI_equipnew_mixcell* cell, int i)
{
    switch (i) {
    case 0: return cell->getMc_redpoint_0();
    case 1: return cell->getMc_redpoint_1();
    case 2: return cell->getMc_redpoint_2();
    case 3: return cell->getMc_redpoint_3();
    default: return nullptr;
    }
}

bool isEatItem(const std::string& name)
{
    // Matches exactly "mc_eatitem_0" to "mc_eatitem_3", 12 characters long.
    return name.size() == 12 && name.compare(0, 11, "mc_eatitem_") == 0 && name[11] >= '0' && name[11] <= '3';
}

} // namespace

// ---- building ----

void EquipNewComponent::onCreationComplete()
{
    layout = UI_equip_new::create();
    if (!layout)
        return;
    addChild(layout);
    UI_equip_new_mc_detail* detail = layout->getMc_detail();
    // The scroll view sits inside the detail's touch area and takes its size.
    INS_ControlButton* area = detail ? detail->getMc_touch() : nullptr;
    if (area) {
        const CCSize size = area->getContentSize();
        scrollView = INS_ScrollView::create(size);
        scrollView->setViewSize(size);
        scrollView->setContentOffset(CCPoint(0, 0), false);
        scrollView->setDirection(extension::kCCScrollViewDirectionVertical);
        area->addChild(scrollView, 0);
        scrollContainer = INS_UIContainer::create();
        scrollContainer->setAnchorPoint(CCPoint(0, 0));
        scrollContainer->setContentSize(size);
        scrollContainer->setPosition(CCPoint(0, 0));
        scrollView->setContainer(scrollContainer);
    }
    // The designed position, to which update returns the panel once the detail opens.
    if (layout->getMc_equip())
        equipPanelPos = layout->getMc_equip()->getPosition();
    panelState = 1;
}

void EquipNewComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam()) {
        equipBaseId = para->getIntParam();
        heroThisId = para->getUInt64Param();
        isWorn = para->getBoolParam();
        // atoi gives 0 for a string that is not a number.
        slotIndex = atoi(para->getStringParam().c_str());
    }
    panelState = 1;
}

// ---- the equipment panel ----

void EquipNewComponent::update()
{
    Table_item* row = ItemManager::getbase(static_cast<uint32_t>(equipBaseId));
    UI_equip_new_mc_equip* panel = layout ? layout->getMc_equip() : nullptr;
    if (!row || !panel)
        return;
    const float h = CCDirector::sharedDirector()->getWinSize().height;
    const float p = HeroComponent::elementBox(panel).size.height;
    // Worked example: a window 960 high and a panel 400 high give y = 280 in window space,
    // converted into layout space; x stays at the stored position.
    const CCPoint centred = layout->convertToNodeSpace(CCPoint(equipPanelPos.x, (h - p) / 2));
    panel->setPosition(panelState == 1 ? centred : equipPanelPos);

    UIDataManager::instance()->fillItemContainer(panel->getItem(), nullptr, row, IMG_SIZE_MIDDLE);
    setText(panel->getTxt_tips(), row->description);
    setText(panel->getTxt_name(), row->name);
    ItemManager* items = ItemManager::instance();
    setText(panel->getTxt_attack(), std::to_string(items->getAttByBaseid(static_cast<uint32_t>(equipBaseId), 1)));
    setText(panel->getTxt_defence(), std::to_string(items->getDefByBaseid(static_cast<uint32_t>(equipBaseId), 1)));

    const uint32_t held = MainCharacter::instance()->get_item_num(static_cast<uint32_t>(equipBaseId));
    const OkChoice choice = okChoice(held, items->canMixEquip(static_cast<uint32_t>(equipBaseId)));
    okAction = choice.action;
    if (UI_equip_new_mc_ok* ok = panel->getMc_ok())
        setText(ok->getTxt_ok(), choice.label);
    if (INS_Label* count = panel->getTxt_num()) {
        bool red = false;
        // countText sets red through its reference argument.
        count->setString(countText(held, red).c_str());
        count->setColor(red ? ccRED : ccWHITE);
    }
    if (panelState == 1)
        setShown(layout->getMc_detail(), false);
}

OkChoice EquipNewComponent::okChoice(uint32_t held, bool hasFormula) const
{
    return chooseOkAction(isWorn, held, hasFormula);
}

std::string EquipNewComponent::countText(uint32_t held, bool& red) const
{
    red = countLineRed(isWorn, held);
    return countLine(heroThisId, isWorn, held);
}

void EquipNewComponent::remindShortMaterial()
{
    ScrollMessageManager::sharedDirector()->showReminder(38);
}

void EquipNewComponent::leaveForGetPath()
{
    ui()->hide("ui_hero");
    ui()->hide(screenName());
}

// ---- touches ----

void EquipNewComponent::onTouchBeginCompoment(CCTouch*, CCEvent*)
{
    if (scrollView)
        touchBeginOffset = scrollView->getContentOffset();
}

void EquipNewComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    // An offset that moved since touch began means a drag, not a tap.
    if (scrollView && !scrollView->getContentOffset().equals(touchBeginOffset))
        return; // the player scrolled
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        composeStack.clear();
        ui()->hide(screenName());
    } else if (name == "btn_ok") {
        // Any ok press ends the ingredient trail; only the centred panel (state 1) acts on it.
        composeStack.clear();
        if (panelState != 1)
            return;
        switch (okAction) {
        case kOkCompose:
        case kOkGet:
            // State 2 opens the detail, and update then moves the panel back to its stored
            // position.
            panelState = 2;
            showEquipDetail();
            update();
            break;
        case kOkWear:
            wearEquip();
            ui()->hide(screenName());
            break;
        case kOkClose:
            ui()->hide(screenName());
            break;
        default:
            break;
        }
    } else if (name == "btn_back") {
        retEquipCompose();
    } else if (name == "btn_done") {
        // In get-path mode the button closes the screen; in formula mode it composes.
        if (detailMode == 4)
            ui()->hide(screenName());
        else if (detailMode == 1)
            composeEquip();
    } else if (isEatItem(name)) {
        // Int data 1 marks an ingredient already held in full; only short ones open.
        if (element->getUIIntData() != 0)
            return;
        const int material = static_cast<int>(element->getUIUInt32Data());
        Table_item* row = ItemManager::getbase(static_cast<uint32_t>(material));
        const bool formula = ItemManager::instance()->canMixEquip(static_cast<uint32_t>(material));
        const bool path = row && !row->sources.empty();
        if (!formula && !path && !targetsUnreachableMaterial())
            return;
        detailItemId = material;
        // The current target is pushed before moving to the ingredient, so btn_back returns to it.
        composeStack.push_back(composeTargetId);
        if (formula)
            delayShowEquipCompose();
        else if (path)
            delayShowEquipGet();
    } else if (name == "mc_equip_getcell") {
        // Closed stages (int data 0) ignore the tap.
        if (element->getUIIntData() == 0)
            return;
        FubenManager* fuben = FubenManager::instance();
        // The item is recorded in FubenManager before the screens hide and the target opens.
        fuben->setCurEquipID(static_cast<uint32_t>(detailItemId));
        leaveForGetPath();
        const uint32_t target = static_cast<uint32_t>(element->getUIUInt64Data());
        UIComponentPara* para = nullptr;
        // A VIP path opens "ui_vip" with its level; any other path names a section and opens the
        // stage list with its stage.
        if (target == kVipEntry) {
            para = new UIComponentPara();
            para->setIntParam(static_cast<int>(element->getUIUInt32Data()));
            ui()->show("ui_vip", 0, para, true);
        } else if (SectionInfo* section = fuben->getSectionInfo(static_cast<int>(target))) {
            fuben->_curSectionInfo = section;
            para = new UIComponentPara();
            para->setIntParam(static_cast<int>(element->getUIUInt32Data()));
            ui()->show("ui_fuben_normal", 0, para, true);
        } else {
            CCLog("[EquipNew] get path to section %u without a campaign record", target);
        }
    }
}

// ---- the detail panel ----

void EquipNewComponent::showEquipDetail()
{
    if (panelState != 2 || !layout || !layout->getMc_detail())
        return;
    detailItemId = equipBaseId;
    layout->getMc_detail()->setVisible(true);
    if (okAction == kOkGet)
        updateEquipGet();
    else if (okAction == kOkCompose)
        updateEquipCompose();
}

void EquipNewComponent::delayShowEquipCompose()
{
    // Interval 0.01 s with delay 0.01 s; the unschedule at the start of updateEquipCompose makes
    // it run only once.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(EquipNewComponent::runEquipCompose), this, 0.01f, 1, 0.01f, false);
}

void EquipNewComponent::delayShowEquipGet()
{
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(EquipNewComponent::runEquipGet), this, 0.01f, 1, 0.01f, false);
}

void EquipNewComponent::runEquipCompose(float)
{
    updateEquipCompose();
}

void EquipNewComponent::runEquipGet(float)
{
    updateEquipGet();
}

void EquipNewComponent::updateEquipCompose()
{
    // Unscheduled first, so the delayed call runs once and a direct call cancels a pending one.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(EquipNewComponent::runEquipCompose), this);
    UI_equip_new_mc_detail* detail = layout ? layout->getMc_detail() : nullptr;
    if (!detail || !scrollView || !scrollContainer)
        return;
    setShown(detail->getMc_item(), false);
    setShown(detail->getMc_done(), true);
    if (detail->getMc_done())
        setText(detail->getMc_done()->getTxt_ok(), "合成");

    const int target = detailItemId;
    scrollContainer->removeAllChildren();
    scrollView->setContentOffset(CCPoint(0, 0), false);
    scrollView->setDirection(extension::kCCScrollViewDirectionHorizontal);

    UI_equipnew_mixcell* cell = UI_equipnew_mixcell::create();
    if (!cell)
        return;
    // The container is made as wide as one cell so it can scroll horizontally.
    scrollContainer->setContentSize(CCSize(cell->getContentSize().width, scrollContainer->getContentSize().height));
    ItemManager* items = ItemManager::instance();
    const Table_equipmix* formula = items->getequipmix(static_cast<uint32_t>(target));
    if (!formula)
        return;
    detailMode = 1;
    // The target changes only once a formula is found; otherwise the previous target stays.
    composeTargetId = target;

    cell->setPosition(CCPoint(0, 110));
    scrollContainer->addChild(cell);
    // All four slots and red points are hidden, and only the formula's materials are shown again.
    for (int i = 3; i >= 0; --i)
        setShown(eatItem(cell, i), false);
    for (int i = 0; i < 4; ++i)
        setShown(redPoint(cell, i), false);
    if (Table_item* product = ItemManager::getbase(static_cast<uint32_t>(formula->resultItemId)))
        UIDataManager::instance()->fillItemContainer(cell->getMc_item(), nullptr, product, IMG_SIZE_MIDDLE);

    const std::vector<Material> materials = parseMaterials(formula->materials);
    const FormulaPlacement place = formulaPlacement(materials.size());
    cell->setPositionX(place.cellX);
    if (place.offsetX != 0)
        scrollView->setContentOffset(CCPoint(place.offsetX, 0), false);
    setShown(detail->getMc_img_arrow(), place.arrow);

    for (size_t i = 0; i < materials.size() && i < 4; ++i) {
        const Material& m = materials[i];
        Table_item* row = m.valid ? ItemManager::getbase(static_cast<uint32_t>(m.id)) : nullptr;
        if (!row)
            continue;
        const uint32_t held = heldCount(m);
        // Only material kinds 2 and 3 show a held/needed count.
        const bool counted = m.kind == 2 || m.kind == 3;
        const std::string text =
            counted ? std::to_string(held) + "/" + std::to_string(m.count) : std::string();
        UI_equipnew_mixcell_mc_eatitem_0* slot = eatItem(cell, static_cast<int>(i));
        if (!slot)
            continue;
        // Worked example: 3 held of 5 needed is short, so the slot shows "3/5" in red and has int
        // data 0, and tapping it opens the ingredient.
        const bool enough = static_cast<int64_t>(held) >= m.count;
        slot->setVisible(true);
        slot->setUIIntData(enough ? 1 : 0);
        slot->setUIUInt32Data(static_cast<unsigned int>(m.id));
        UIDataManager::instance()->fillItemContainer(slot, nullptr, row, IMG_SIZE_MIDDLE);
        if (!enough) {
            setText(slot->getTxt_num(), "");
            setText(slot->getTxt_num_red(), text);
            // The red point shows only when the missing material can be obtained.
            setShown(redPoint(cell, static_cast<int>(i)),
                     m.count > 0 && items->canGetThisEquip(static_cast<uint32_t>(m.id), static_cast<uint64_t>(m.count)));
        } else {
            setText(slot->getTxt_num(), text);
            setText(slot->getTxt_num_red(), "");
        }
    }
}

void EquipNewComponent::updateEquipGet()
{
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(EquipNewComponent::runEquipGet), this);
    UI_equip_new_mc_detail* detail = layout ? layout->getMc_detail() : nullptr;
    if (!detail || !scrollView || !scrollContainer)
        return;
    setShown(detail->getMc_item(), true);
    setShown(detail->getMc_done(), false);
    setShown(detail->getMc_img_arrow(), false);
    scrollContainer->removeAllChildren();
    scrollView->setContentOffset(CCPoint(0, 0), false);

    composeTargetId = detailItemId;
    detailMode = 4;
    scrollView->setDirection(extension::kCCScrollViewDirectionVertical);

    Table_item* row = ItemManager::getbase(static_cast<uint32_t>(detailItemId));
    if (!row)
        return;
    UIDataManager::instance()->fillItemContainer(detail->getMc_item(), nullptr, row, IMG_SIZE_SMALL);
    const std::vector<GetPath> paths = parseGetPaths(row->sources);
    if (paths.empty())
        return;
    // 47 points per path, invalid or skipped paths included; 3 paths give H = 141.
    const float H = 47.0f * paths.size();
    const int vip = MainCharacter::instance()->getCurrentVipLevel();
    Table_Manager* tables = Table_Manager::sharedDirector();
    FubenManager* fuben = FubenManager::instance();
    float y = 85;
    for (const GetPath& path : paths) {
        if (!path.valid)
            continue;
        std::string text;
        uint64_t target = 0;
        uint32_t value = 0;
        bool open = true;
        if (path.vip) {
            // A negative level means no VIP level fits, and the path is skipped.
            const int level = vipPickLevel(path.levels, vip);
            if (level < 0)
                continue;
            text = vipPathText(level, row->quality);
            target = kVipEntry;
            value = static_cast<uint32_t>(level);
        } else {
            Table_questSectionConfig* section = tables->getTable_questSectionConfig(path.section);
            Table_questMapConfig* stage = section ? tables->getTable_questMapConfig(path.stage) : nullptr;
            if (!stage)
                continue;
            open = fuben->isOpenFuben(path.section, path.stage);
            text = stagePathText(section->name, stage->name, open);
            target = static_cast<uint64_t>(static_cast<int64_t>(path.section));
            value = static_cast<uint32_t>(path.stage);
        }
        UI_equipnew_getcell* cell = UI_equipnew_getcell::create();
        if (!cell)
            return;
        scrollContainer->addChild(cell);
        cell->setUIName("mc_equip_getcell");
        cell->setUIUInt64Data(target);
        cell->setUIUInt32Data(value);
        cell->setUIIntData(open ? 1 : 0);
        // y grows before placement, so with H = 141 the cells sit at y 9, -38 and -85.
        y += 47;
        cell->setPosition(CCPoint(0, H - y));
        if (INS_Label* label = cell->getTxt_position()) {
            label->setString(text.c_str());
            if (!open)
                label->setColor(ccRED);
        }
    }
    const CCSize size(detail->getMc_touch() ? detail->getMc_touch()->getContentSize().width : 0, H);
    scrollContainer->setContentSize(size);
    // An offset of the view height minus H brings the top of the list into view.
    scrollView->setContentOffset(CCPoint(0, scrollView->getViewSize().height - H), false);
    scrollView->setContentSize(size);
}

// ---- requests and replies ----

void EquipNewComponent::wearEquip()
{
    Cmd::stReqHeroTakeItem cmd = Cmd::makeCmd<Cmd::stReqHeroTakeItem>();
    cmd.heroId = heroThisId;
    // This form names the item by its base id, widened with its sign, and the slot after it.
    cmd.itemId = static_cast<uint64_t>(static_cast<int64_t>(equipBaseId));
    cmd.zero = static_cast<uint16_t>(slotIndex);
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void EquipNewComponent::composeEquip()
{
    const Table_equipmix* formula = ItemManager::instance()->getequipmix(static_cast<uint32_t>(composeTargetId));
    if (!formula)
        return;
    const std::vector<Material> materials = parseMaterials(formula->materials);
    if (materials.empty())
        return;
    for (const Material& m : materials) {
        if (!m.valid)
            continue; // skipped as in the formula view
        // Any material held short shows the reminder, and nothing is sent.
        if (static_cast<int64_t>(heldCount(m)) < m.count) {
            remindShortMaterial();
            return;
        }
    }
    Cmd::stReqComposeEquipCmd cmd = Cmd::makeCmd<Cmd::stReqComposeEquipCmd>();
    cmd.baseid = static_cast<uint32_t>(composedId());
    CmdHandler::instance()->sendcmd(&cmd, sizeof cmd);
}

void EquipNewComponent::retEquipCompose()
{
    // With no trail left, the detail closes and the centred panel returns.
    if (composeStack.empty()) {
        panelState = 1;
        if (layout)
            setShown(layout->getMc_detail(), false);
        update();
        return;
    }
    // The previous target is redrawn first because updateEquipCompose reads detailItemId; only
    // then is the entry popped.
    detailItemId = composeStack.back();
    updateEquipCompose();
    composeStack.pop_back();
}
