/*
 * Drives the VIP screen. update() reads the player's VIP level, picks a page, fills that page's
 * gift slots and privilege table, then fills the bar toward the next level and shows that level's
 * gift on the root slots. Gift marks in `received` come from the charge info's vip_getstep values
 * and only ever gain marks while the screen lives. The page opened is the first level without a
 * mark, unless onShow received a nonzero page. The privilege table reads descriptionLevel, which
 * must be set before the table reloads.
 */
#include "VipComponent.h"

#include <cstdio>
#include <cstdlib>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "EffectNodes.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "NodeSetters.h"
#include "PlayerCmd.h"
#include "TableUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_vip.h"
#include "UI_vip_cell.h"

USING_NS_CC;
using namespace cocos2d::extension;
using namespace zuz1000;

namespace {

enum { TIPS_Z = 499, EFFECT_Z = 100 };
const char* const kPickUpEffect = "ccb/dianjilingqu2.ccbi";

UIManager* ui() { return UIManager::sharedDirector(); }

// Rows are looked up by VIP level number; every caller treats a null row as "no data for that
// level" and shows nothing for it.
const Table_vip* vipRow(int level)
{
    return Table_Manager::sharedDirector()->getTable_vip(level);
}

} // namespace

// The layout's assets are released only when the component itself is destroyed, not on hide.
VipComponent::~VipComponent()
{
    UI_vip::disposeUIAssets();
}

// The row count of the VIP table; setPageData keeps pages within 1 to this count minus 1.
int VipComponent::levelCount() const
{
    return static_cast<int>(Table_Manager::sharedDirector()->getTable_vipList().size());
}

// The four gift slots of the per-page reward panel; empty when the layout or panel is missing, so
// hiding and filling them becomes a no-op.
std::vector<INS_UIContainer*> VipComponent::pageContainers() const
{
    UI_vip_mc_vipreward* r = layout ? layout->getMc_vipreward() : nullptr;
    if (!r)
        return {};
    return {r->getMc_item0(), r->getMc_item1(), r->getMc_item2(), r->getMc_item3()};
}

// The four gift slots on the screen's root, used for the next level's gift rather than the shown
// page's.
std::vector<INS_UIContainer*> VipComponent::rootContainers() const
{
    if (!layout)
        return {};
    return {layout->getMc_item0(), layout->getMc_item1(), layout->getMc_item2(), layout->getMc_item3()};
}

// True only while the current page's claim button is on screen; setIconTips uses it to block tips
// for that page's gifts.
bool VipComponent::claimShown() const
{
    UI_vip_mc_vipreward* r = layout ? layout->getMc_vipreward() : nullptr;
    return r && r->getMc_getgifttips() && r->getMc_getgifttips()->isVisible();
}

// ---- building and refreshing ----

void VipComponent::onCreationComplete()
{
    layout = UI_vip::create();
    addChild(layout);
    // The table is built once: inside mc_touch at its size, or on the layout itself at 520x240
    // when mc_touch is absent.
    if (tableView)
        return;
    INS_ControlButton* area = layout->getMc_touch();
    tableView = addTable(area ? static_cast<CCNode*>(area) : layout, area ? area->getContentSize() : CCSize(520, 240));
}

void VipComponent::onShow()
{
    UIComponentPara* para = getComponentParam();
    // A nonzero int param forces the page to open; no param gives 0, which lets
    // calculateCurrentPageValue choose.
    requestedPage = para ? para->getIntParam() : 0;
}

void VipComponent::update()
{
    // Order matters: setValueData sets currentLevel and page before the page view and the
    // next-level view read them.
    setValueData();
    setPageData(page);
    setNextVipLevelData(static_cast<unsigned int>(currentLevel + 1));
}

void VipComponent::setValueData()
{
    currentLevel = MainCharacter::instance()->getCurrentVipLevel();
    page = calculateCurrentPageValue();
}

int VipComponent::calculateCurrentPageValue()
{
    // Picks the first level whose gift has no mark. Index i stands for level i+1, so with 5 rows
    // and steps 1 and 2 received the marks are {1,1,0,0,0} and the page is 3. If the only unmarked
    // level is the last, the page is n-1, and with every level marked it stays 1. Steps outside
    // 1..n are ignored.
    const int n = levelCount();
    // Marks are kept for the screen's life; a longer table adds unset ones.
    if (static_cast<int>(received.size()) < n)
        received.resize(static_cast<size_t>(n), 0);
    for (uint32_t s : MainCharacter::instance()->getChargeInfo().vip_getstep())
        if (s >= 1 && s <= static_cast<uint32_t>(n))
            received[s - 1] = 1;
    int result = 1;
    for (int i = 0; i < n; ++i) {
        if (received[static_cast<size_t>(i)] == 0) {
            result = i == n - 1 ? n - 1 : i + 1;
            break;
        }
    }
    // A requested page wins over the computed one; setPageData clamps it later.
    if (requestedPage != 0)
        result = requestedPage;
    return result;
}

// Clamps the page to 1..n-1 and then redraws both halves of the page. With 5 rows, page 0 becomes
// 1 and page 7 becomes 4. With fewer than two rows the upper clamp runs last, so page ends below
// 1.
void VipComponent::setPageData(int p)
{
    const int n = levelCount();
    if (p < 1)
        p = 1;
    if (p >= n - 1)
        p = n - 1;
    page = p;
    setCurrentPageDespritionData(static_cast<unsigned int>(page));
    setCurrentPageRewardData(static_cast<unsigned int>(page));
}

void VipComponent::setCurrentPageDespritionData(unsigned int level)
{
    // The claim button and the pick-up effect share one rule: the level is at least 1, its gift
    // has no mark, and the player has reached it. With currentLevel 3, page 2 unmarked is
    // claimable, but page 4 is not.
    UI_vip_mc_vipreward* r = layout ? layout->getMc_vipreward() : nullptr;
    if (r && r->getMc_getgifttips())
        r->getMc_getgifttips()->setVisible(false);
    const bool marked = level >= 1 && level <= received.size() && received[level - 1] != 0;
    const bool claimable = level >= 1 && !marked && currentLevel >= static_cast<int>(level);
    if (claimable && r && r->getMc_getgifttips())
        r->getMc_getgifttips()->setVisible(true);
    showPickUpEffect(claimable);
    // descriptionLevel is set before reloadData, because the table's row count and texts are read
    // from this level's privileges.
    descriptionLevel = static_cast<int>(level);
    if (tableView)
        tableView->reloadData();
}

void VipComponent::setCurrentPageRewardData(unsigned int level)
{
    if (!layout)
        return;
    setText(layout->getTxt_title_vip(), "VIP" + std::to_string(level) + "特权");
    // The page's gifts are tagged "currentPage" so that setIconTips can tell them from the
    // next-level gifts.
    setRewardData(level, pageContainers(), "currentPage");
}

void VipComponent::setRewardData(unsigned int level, const std::vector<INS_UIContainer*>& containers,
                                 const std::string& tag)
{
    // rewards holds ':'-separated entries, each '_'-separated as type, id and count.
    // "1_200_5:2_7_1" fills slot 0 with type 1, id 200, count 5 and slot 1 with type 2, id 7,
    // count 1, leaving slots 2 and 3 hidden. An entry with fewer than three pieces leaves its own
    // slot hidden, and later entries keep their index.
    const Table_vip* row = vipRow(static_cast<int>(level));
    const std::vector<std::string> entries = row ? kavtables::splitTexts(row->rewards, ":") : std::vector<std::string>();
    // Whatever is not filled below is hidden: a container never shows another level's gift.
    setUIContainerVisable(containers, false);
    if (!row) {
        CCLog("[VipComponent] VIP level %u has no row; no gift shown", level);
        return;
    }
    if (entries.size() > containers.size()) {
        CCLog("[VipComponent] VIP level %u: %u gift entries do not fit %u places; none shown", level,
              unsigned(entries.size()), unsigned(containers.size()));
        return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        INS_UIContainer* c = containers[k];
        const std::vector<std::string> pieces = kavtables::splitTexts(entries[k], "_");
        if (pieces.size() < 3) {
            CCLog("[VipComponent] VIP level %u: gift entry \"%s\" is not type_id_count; skipped", level,
                  entries[k].c_str());
            continue;
        }
        if (!c)
            continue;
        const int type = std::atoi(pieces[0].c_str());
        const int id = std::atoi(pieces[1].c_str());
        const int count = std::atoi(pieces[2].c_str());
        // Type, id and tag stay on the container, so a later tap can open item tips without
        // reading the table again.
        c->setUIIntData(type);
        c->setUIUInt32Data(static_cast<unsigned int>(id));
        c->setUIStringData(tag);
        c->setVisible(true);
        UIDataManager::instance()->fillLoadContainer(c, type, id, count, IMG_SIZE_SMALL);
    }
}

void VipComponent::setUIContainerVisable(const std::vector<INS_UIContainer*>& containers, bool visible)
{
    for (INS_UIContainer* c : containers)
        if (c)
            c->setVisible(visible);
}

void VipComponent::setNextVipLevelData(unsigned int next)
{
    if (!layout)
        return;
    if (layout->getMc_getgifttips())
        layout->getMc_getgifttips()->setVisible(false);
    UI_vip_mc_moneybar* bar = layout->getMc_moneybar();
    const unsigned int n = static_cast<unsigned int>(levelCount());
    char text[32];
    // next at or past the row count means there is no higher level. The root gifts are hidden, the
    // bar is drawn full with no text, and the label shows next - 1, which is the top level.
    if (next >= n) {
        setText(layout->getTxt_vip(), "VIP等级达到最高");
        setUIContainerVisable(rootContainers(), false);
        if (bar) {
            setText(bar->getTxt_bar(), "");
            if (bar->getMc_bar())
                bar->getMc_bar()->setScaleX(1.0f);
        }
        std::snprintf(text, sizeof text, "VIP%d", static_cast<int>(next) - 1);
        setText(layout->getTxt_now(), text);
        return;
    }
    // charge_num is read as unsigned 32-bit and widened before the times-10, so the product cannot
    // overflow. For example, charge_num 30 gives 300, and with a need of 500 the text asks for 200
    // more, the bar scales to 0.6 and reads "300/500".
    const int64_t charged = int64_t(uint32_t(MainCharacter::instance()->getChargeInfo().charge_num())) * 10;
    const Table_vip* row = vipRow(currentLevel + 1);
    const int64_t need = row ? row->rechargeNeeded : 0;
    setText(layout->getTxt_vip(), "再充" + std::to_string(need - charged) + "钻得VIP" + std::to_string(currentLevel + 1));
    setRewardData(next, rootContainers(), "nextLevel");
    // The "now" label reads the level from MainCharacter again instead of using currentLevel.
    std::snprintf(text, sizeof text, "VIP%d", MainCharacter::instance()->getCurrentVipLevel());
    setText(layout->getTxt_now(), text);
    if (!bar)
        return;
    if (bar->getMc_bar()) {
        // Without a threshold the bar is full rather than divided by 0.
        const float scale = need > 0 ? static_cast<float>(double(charged) / double(need)) : 1.0f;
        bar->getMc_bar()->setScaleX(scale);
    }
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(charged), static_cast<long long>(need));
    setText(bar->getTxt_bar(), text);
}

void VipComponent::showPickUpEffect(bool visible)
{
    UI_vip_mc_vipreward* r = layout ? layout->getMc_vipreward() : nullptr;
    // The effect is built lazily on the first call that finds the reward panel, centred in it at
    // EFFECT_Z. autoRemove is false so it survives later toggles. If building fails, the next call
    // tries again.
    if (!pickUp) {
        if (!r)
            return;
        pickUp = AnimateActionManager::instance()->createAniNode<ClickPickUp>(kPickUpEffect);
        if (!pickUp) {
            CCLog("[VipComponent] effect %s could not be built", kPickUpEffect);
            return;
        }
        pickUp->setAnchorPoint(CCPoint(0.5f, 0.5f));
        const CCSize size = r->getContentSize();
        pickUp->setPosition(CCPoint(size.width / 2, size.height / 2));
        pickUp->autoRemove = false;
        r->addChild(pickUp, EFFECT_Z);
    }
    pickUp->setVisible(visible);
}

// ---- the privilege list ----

unsigned int VipComponent::numberOfCellsInTableView(CCTableView*)
{
    // One table row per '_'-separated privilege of descriptionLevel; 0 rows when that level has no
    // row.
    const Table_vip* row = vipRow(descriptionLevel);
    return row ? static_cast<unsigned int>(kavtables::splitTexts(row->privileges, "_").size()) : 0;
}

CCSize VipComponent::tableCellSizeForIndex(CCTableView*, unsigned int row)
{
    // The first privilege line is taller (60) than the rest (40).
    return row == 0 ? CCSize(606, 60) : CCSize(606, 40);
}

CCTableViewCell* VipComponent::createCellAt(CCTableView*, unsigned int)
{
    UI_vip_cell* line = UI_vip_cell::create();
    if (line)
        line->setPositionX(100);
    return newRowCell(line);
}

void VipComponent::updateCellAt(CCTableViewCell* cell, unsigned int row, int)
{
    // The privileges are split again for each cell. A row index beyond the list leaves the cell's
    // text as it was.
    UI_vip_cell* line = rowIn<UI_vip_cell>(cell);
    const Table_vip* vip = vipRow(descriptionLevel);
    if (!line || !vip || !line->getTxt_viplist())
        return;
    const std::vector<std::string> lines = kavtables::splitTexts(vip->privileges, "_");
    if (row < lines.size())
        line->getTxt_viplist()->setString(lines[row].c_str());
}

// ---- touches ----

void VipComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (!sprite)
        return;
    const std::string name = sprite->getUIName();
    // Controls are told apart by UI name. Paging goes through setPageData, so stepping past either
    // end stays clamped.
    if (name == "btn_close") {
        ui()->hide("ui_vip");
    } else if (name == "btn_charge") {
        ui()->show("ui_charge", 0, nullptr, true);
        ui()->hide("ui_vip");
    } else if (name == "btn_left") {
        setPageData(page - 1);
    } else if (name == "mc_right") {
        setPageData(page + 1);
    } else if (name == "mc_getgifttips") {
        onClickGetRewardBtn();
    } else if (name == "mc_item0" || name == "mc_item1" || name == "mc_item2" || name == "mc_item3") {
        // Only containers carry gift data, so other sprites with these names open nothing.
        if (INS_UIContainer* c = dynamic_cast<INS_UIContainer*>(sprite))
            setIconTips(c);
    }
}

void VipComponent::setIconTips(INS_UIContainer* container)
{
    if (!container)
        return;
    // While the claim button shows, taps on the current page's gifts open no tips; next-level
    // gifts still do.
    if (claimShown() && container->getUIStringData() == "currentPage")
        return;
    UIComponentPara* para = new UIComponentPara();
    // The tips receive the gift type as the int and its id as the 64-bit value, and appear at
    // TIPS_Z.
    para->setIntParam(container->getUIIntData());
    para->setUInt64Param(container->getUIUInt32Data());
    ui()->show("ui_itemtips", TIPS_Z, para, true);
}

void VipComponent::onClickGetRewardBtn()
{
    // The claim names the shown page as its level. Nothing here marks the gift as received; marks
    // arrive only through the charge info on the next page calculation.
    Cmd::stReqGetChargeReward cmd = Cmd::makeCmd<Cmd::stReqGetChargeReward>();
    cmd.level = static_cast<uint32_t>(page);
    CmdHandler::instance()->sendcmd(&cmd, sizeof(cmd));
}
