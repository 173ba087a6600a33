/*
 * Two reward screens share one flow: onShow copies the msg::reward_data out of a RewardBoxParam,
 * and update lays it out in the order heroes, equipment, materials. The small box centres up to
 * SLOTS fixed slots; the big box places UI_small_cell cells into a scroll-view container in a grid
 * of COLUMNS columns, each CELL pixels on a side. If the parameter is missing or of another type,
 * the previous record stays. Closing the small box may refresh "ui_failhandle" or open
 * "ui_starinfo"; closing the big box only hides it.
 */
#include "RewardBoxComponent.h"

#include "FailHandleComponent.h"
#include "INS_TableView.h"
#include "INS_UIWidgets.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "RewardBoxParam.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_rewardbox.h"
#include "UI_rewardbox_big.h"
#include "UI_small_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

enum { LEVEL_STAR_POPUP = 5 };

UIManager* ui() { return UIManager::sharedDirector(); }

const Table_heroInfo* heroRow(uint32_t id)
{
    return Table_Manager::sharedDirector()->getTable_heroInfo(static_cast<int>(id));
}

// Counts every entry, including those whose table row is missing. For example, 3 heroes and 1
// equipment give 4.
int entriesOf(const msg::reward_data& r)
{
    return r.hero_list_size() + r.equip_list_size() + r.material_list_size();
}

// The screen parameter's record, when the parameter is a reward box's.
bool takeReward(UIComponentPara* para, msg::reward_data& into, const char* screen)
{
    // A null parameter returns false without a log. A parameter of another type logs and returns
    // false. Otherwise the record is copied, so it does not depend on the parameter living on.
    if (!para)
        return false;
    RewardBoxParam* box = dynamic_cast<RewardBoxParam*>(para);
    if (!box) {
        CCLog("[%s] shown with a parameter that carries no reward; the last one stays", screen);
        return false;
    }
    into.CopyFrom(box->get_reward_data());
    return true;
}

} // namespace

// ---- the reward box ----

RewardBoxComponent::~RewardBoxComponent()
{
    UI_rewardbox::disposeUIAssets();
}

void RewardBoxComponent::onCreationComplete()
{
    layout = UI_rewardbox::create();
    if (layout)
        addChild(layout);
}

void RewardBoxComponent::onShow()
{
    takeReward(getComponentParam(), reward, "RewardBoxComponent");
}

void RewardBoxComponent::update()
{
    setIconPosition(entriesOf(reward));
    updateReward();
}

void RewardBoxComponent::setIconPosition(int count)
{
    if (!layout)
        return;
    // All slots are hidden and their piece overlay unloaded first, so a fragment mark or a slot
    // from the previous show does not linger.
    INS_UIContainer* slots[SLOTS];
    for (int k = 0; k < SLOTS; ++k) {
        slots[k] = layout->getChildContainerByName("mc_item_" + std::to_string(k));
        if (!slots[k])
            continue;
        if (INS_UILoader* piece = slots[k]->getChildUILoader("loader_piece"))
            piece->unLoad();
        slots[k]->setVisible(false);
    }
    if (count > SLOTS) {
        CCLog("[RewardBoxComponent] %d rewards; the first %d are shown", count, int(SLOTS));
        count = SLOTS;
    }
    // slot 0 is required because its width is the step between slots.
    if (count < 1 || !slots[0])
        return;
    const float W = layout->getContentSize().width;
    const float w = slots[0]->getContentSize().width;
    // Example: layout width 600, slot width 120 and 3 rewards give x0 = (600 − 360) / 2 = 120, so
    // the slots sit at x = 120, 240 and 360.
    const float x0 = (W - count * w) / 2;
    for (int k = 0; k < count; ++k) {
        if (!slots[k])
            continue;
        slots[k]->setVisible(true);
        slots[k]->setPositionX(x0 + k * w);
    }
}

void RewardBoxComponent::updateReward()
{
    if (!layout)
        return;
    // k runs across all three lists and advances only for rewards that have a row, so a skipped
    // reward leaves no gap. setIconPosition counted it, though, so the last shown slot can stay
    // unfilled. When no container carries the name, the icon is not drawn but k still moves on.
    int k = 0;
    auto slot = [this, &k]() { return layout->getChildContainerByName("mc_item_" + std::to_string(k)); };
    for (const msg::reward_hero& h : reward.hero_list()) {
        const Table_heroInfo* row = heroRow(h.baseid());
        if (!row) {
            CCLog("[RewardBoxComponent] hero %u has no row; skipped", h.baseid());
            continue;
        }
        if (INS_UIContainer* s = slot())
            setRewardIcon(s, row->quality, row->middleIconId, static_cast<int>(h.num()), row->name, 0);
        ++k;
    }
    for (const msg::reward_equip& e : reward.equip_list()) {
        const Table_item* row = ItemManager::getbase(e.baseid());
        if (!row) {
            CCLog("[RewardBoxComponent] item %u has no row; skipped", e.baseid());
            continue;
        }
        if (INS_UIContainer* s = slot())
            setRewardIcon(s, row->quality, row->middleIconId, static_cast<int>(e.num()), row->name, 0);
        ++k;
    }
    for (const msg::reward_material& m : reward.material_list()) {
        const Table_item* row = ItemManager::getbase(m.baseid());
        if (!row) {
            CCLog("[RewardBoxComponent] item %u has no row; skipped", m.baseid());
            continue;
        }
        if (INS_UIContainer* s = slot())
            setRewardIcon(s, row->quality, row->middleIconId, static_cast<int>(m.num()), row->name, row->kind);
        ++k;
    }
}

void RewardBoxComponent::setRewardIcon(INS_UIContainer* slot, int quality, int icon, int count,
                                       const std::string& name, int kind)
{
    if (!slot)
        return;
    if (INS_UILoader* frame = slot->getChildUILoader("loader_iconbottom"))
        frame->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(quality));
    if (INS_UILoader* face = slot->getChildUILoader("loader_icon"))
        face->loadRGBAJPG("itemicon/" + std::to_string(icon));
    // Kinds 100 and 101 get the piece overlay. For all others, the overlay unloaded in
    // setIconPosition stays empty.
    if (kind == 100 || kind == 101) {
        if (INS_UILoader* piece = slot->getChildUILoader("loader_piece"))
            piece->loadRGBAJPG("itemicon/img_itempiece_128");
    }
    if (INS_Label* label = slot->getChildLabelByName("txt_name"))
        label->setString(name.c_str());
    if (INS_ImageLabel* number = slot->getChildImageLabelByName("txt_level"))
        number->setString(std::to_string(count).c_str());
}

void RewardBoxComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (!sprite || sprite->getUIName() != "btn_ok")
        return;
    // The box is hidden first. If the fail-handling screen is open, it is refreshed and nothing
    // else happens.
    ui()->hide("ui_rewardbox");
    if (ui()->isShow("ui_failhandle")) {
        if (UICompoment* fail = ui()->getUICompomentPtrByName("ui_failhandle"))
            fail->update();
        return;
    }
    MainCharacter* me = MainCharacter::instance();
    // Star info opens only while "ui_stargift" is shown, counter word 7 is zero and the level is
    // at least LEVEL_STAR_POPUP (5).
    if (ui()->isShow("ui_stargift") && me->drawCounters[7] == 0 && me->getlevel() >= LEVEL_STAR_POPUP)
        ui()->show("ui_starinfo", 9, nullptr, true);
}

// ---- the big reward box ----

RewardBoxBigComponent::~RewardBoxBigComponent()
{
    UI_rewardbox_big::disposeUIAssets();
}

void RewardBoxBigComponent::onCreationComplete()
{
    layout = UI_rewardbox_big::create();
    if (!layout)
        return;
    addChild(layout);
    INS_ControlButton* area = layout->getMc_touch();
    // The view takes mc_touch's size, or 560×470 when mc_touch is absent, and hangs under mc_touch
    // when it exists.
    scrollView = INS_ScrollView::create(area ? area->getContentSize() : CCSize(560, 470));
    if (!scrollView)
        return;
    scrollView->setContentOffset(CCPointZero, false);
    scrollView->setDirection(extension::kCCScrollViewDirectionVertical);
    if (area)
        area->addChild(scrollView);
    else
        layout->addChild(scrollView);
    container = INS_UIContainer::create();
    // With a zero anchor, the container's origin is its bottom-left, which setCellPosition
    // measures down from the top height H.
    container->setAnchorPoint(CCPointZero);
    scrollView->setContainer(container);
}

void RewardBoxBigComponent::onShow()
{
    takeReward(getComponentParam(), reward, "RewardBoxBigComponent");
}

void RewardBoxBigComponent::update()
{
    // The old cells are cleared before the rebuild, so repeated updates never pile up.
    if (container)
        container->removeAllChildren();
    entryCount = entriesOf(reward);
    setViewContentSize();
    updateReward();
}

void RewardBoxBigComponent::setViewContentSize()
{
    if (!container || !layout || !layout->getMc_touch())
        return;
    // The number of rows is rounded up: 9 entries in 4 columns give 2 + 1 = 3 rows, which need 333
    // px. If the area is already taller, its size is kept, so the cells still start at its top.
    const int rows = entryCount / COLUMNS + (entryCount % COLUMNS != 0 ? 1 : 0);
    const float needed = rows * float(CELL);
    const CCSize area = layout->getMc_touch()->getContentSize();
    container->setContentSize(area.height < needed ? CCSize(area.width, needed) : area);
}

void RewardBoxBigComponent::updateReward()
{
    if (!container)
        return;
    int c = 0;
    // c advances for every entry, so an entry without a row still takes its grid place as an empty
    // cell.
    auto place = [this, &c](int type, int id, const void* row, uint32_t num) {
        UI_small_cell* cell = UI_small_cell::create();
        if (!cell)
            return;
        container->addChild(cell);
        UI_small_cell_hero_info_0* info = cell->getHero_info_0();
        if (info && info->getMc_ok())
            info->getMc_ok()->setVisible(false);
        setCellPosition(cell, c++);
        if (!row) {
            CCLog("[RewardBoxBigComponent] %s %d has no row; its cell stays empty", type == 1 ? "hero" : "item", id);
            return;
        }
        if (info)
            UIDataManager::instance()->fillLoadContainer(info, type, id, static_cast<int>(num), IMG_SIZE_SMALL);
    };
    // The type codes passed to fillLoadContainer are 1 for heroes, 3 for equipment and 2 for
    // materials.
    for (const msg::reward_hero& h : reward.hero_list())
        place(1, static_cast<int>(h.baseid()), heroRow(h.baseid()), h.num());
    for (const msg::reward_equip& e : reward.equip_list())
        place(3, static_cast<int>(e.baseid()), ItemManager::getbase(e.baseid()), e.num());
    for (const msg::reward_material& m : reward.material_list())
        place(2, static_cast<int>(m.baseid()), ItemManager::getbase(m.baseid()), m.num());
}

void RewardBoxBigComponent::setCellPosition(UI_small_cell* cell, int index)
{
    if (!cell || !container)
        return;
    const float H = container->getContentSize().height;
    // Example: index 5 falls in column 1 and row 1, so x = 111 + 20 = 131 and y = H − 222.
    cell->setPosition(CCPoint(float((index % COLUMNS) * CELL + 20), H - float((index / COLUMNS) * CELL + CELL)));
}

void RewardBoxBigComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite && sprite->getUIName() == "mc_close")
        ui()->hide("ui_rewardbox_big");
}
