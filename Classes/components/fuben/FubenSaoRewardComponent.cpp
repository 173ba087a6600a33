/*
 * Lists the results of a sweep, one table row per entry of FubenManager's sweep reward data.
 * update reloads the table, and updateCellAt hands each row to setCellData. setCellData writes the
 * 1-based sweep number and the coin and experience line, fills up to m_iconSlots icons through
 * setRewardIcon, and centres the icon group with iconGroupX applied to getRewardIconNum. Each of
 * these looks its entry up again through sweep, so an index past the list draws nothing.
 */
#include "FubenSaoRewardComponent.h"

#include "FubenManager.h"
#include "INS_RowCell.h"
#include "INS_UIWidgets.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuben_sao.h"
#include "UI_fubensao_cell.h"

USING_NS_CC;
using namespace zuz1000;

namespace {


// Bounds-checked lookup that returns null for a negative index or one at or past list_size.
const msg::reward_data* sweep(int index)
{
    const msg::pack_reward& all = FubenManager::instance()->getSaoDangRewardData();
    return index >= 0 && index < all.list_size() ? &all.list(index) : nullptr;
}

} // namespace

FubenSaoRewardComponent::~FubenSaoRewardComponent()
{
    UI_fuben_sao::disposeUIAssets();
}

void FubenSaoRewardComponent::onCreationComplete()
{
    m_layout = UI_fuben_sao::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    addTableOnce(m_tableView, m_layout->getMc_touch());
}

void FubenSaoRewardComponent::update()
{
    if (m_tableView)
        m_tableView->reloadData();
}

void FubenSaoRewardComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "btn_close")
        UIManager::sharedDirector()->hide("ui_fuwen_sao");
}

unsigned int FubenSaoRewardComponent::numberOfCellsInTableView(extension::CCTableView*)
{
    return unsigned(FubenManager::instance()->getSaoDangRewardData().list_size());
}

CCSize FubenSaoRewardComponent::tableCellSizeForIndex(extension::CCTableView*, unsigned int index)
{
    return index == 0 ? CCSize(582, 158) : CCSize(483, 170);
}

extension::CCTableViewCell* FubenSaoRewardComponent::createCellAt(extension::CCTableView*, unsigned int)
{
    return newRowCell(UI_fubensao_cell::create());
}

void FubenSaoRewardComponent::updateCellAt(extension::CCTableViewCell* cell, unsigned int index, int)
{
    if (!cell)
        return;
    if (UI_fubensao_cell* row = rowIn<UI_fubensao_cell>(cell))
        setCellData(row, int(index));
}

float FubenSaoRewardComponent::iconGroupX(int n) const
{
    // The group is n icons plus n - 1 gaps of 9, centred on 241.5. At the default width of 91,
    // four icons take 4 * 91 + 3 * 9 = 391, so x = 241.5 - 195.5 = 46; one icon gives 241.5 - 45.5
    // = 196.
    return 241.5f - float(n * m_iconWidth) / 2.0f - float(9 * n - 9) / 2.0f;
}

void FubenSaoRewardComponent::setCellData(UI_fubensao_cell* row, int index)
{
    const msg::reward_data* data = sweep(index);
    if (!row || !data)
        return;
    if (row->getTxt_num())
        row->getTxt_num()->setString("第" + std::to_string(index + 1) + "次扫荡");
    if (row->getTxt_reward())
        row->getTxt_reward()->setString("金币+" + std::to_string(int32_t(data->gold())) + " 经验+" +
                                        std::to_string(int32_t(data->exp())));
    setRewardIcon(row, index);
    if (row->getMc_item())
        row->getMc_item()->setPositionX(iconGroupX(getRewardIconNum(index)));
}

void FubenSaoRewardComponent::setRewardIcon(UI_fubensao_cell* row, int index)
{
    INS_UIContainer* group = row ? row->getMc_item() : nullptr;
    const msg::reward_data* data = sweep(index);
    if (!group)
        return;
    // Every slot is hidden first so a row drawn before keeps no icons from another sweep.
    for (int i = 0; i < m_iconSlots; ++i) {
        if (INS_UIContainer* slot = group->getChildContainerByName("mc_item_" + std::to_string(i)))
            slot->setVisible(false);
    }
    if (!data)
        return;
    Table_Manager* tables = Table_Manager::sharedDirector();
    UIDataManager* icons = UIDataManager::instance();
    int next = 0;
    // Heroes first, then materials, then equipment; at most one slot each.
    auto place = [&](int baseId, bool hero) {
        // Each call takes the next slot position even when that container is missing, and does
        // nothing once m_iconSlots are used, so rewards past the fourth are dropped.
        if (next >= m_iconSlots)
            return;
        INS_UIContainer* slot = group->getChildContainerByName("mc_item_" + std::to_string(next++));
        if (!slot)
            return;
        if (hero)
            icons->fillHeroContainer(slot, nullptr, tables->getTable_heroInfo(baseId), IMG_SIZE_SMALL, true);
        else
            icons->fillItemContainer(slot, nullptr, tables->getTable_item(baseId), IMG_SIZE_SMALL);
        slot->setVisible(true);
    };
    for (const auto& e : data->hero_list())
        place(int(e.baseid()), true);
    for (const auto& e : data->material_list())
        place(int(e.baseid()), false);
    for (const auto& e : data->equip_list())
        place(int(e.baseid()), false);
}

int FubenSaoRewardComponent::getRewardIconNum(int index)
{
    const msg::reward_data* data = sweep(index);
    if (!data)
        return 0;
    // The count is capped where place stops, so iconGroupX centres the icons actually shown: 2
    // heroes and 3 materials give 4.
    const int n = data->hero_list_size() + data->material_list_size() + data->equip_list_size();
    return n < m_iconSlots ? n : m_iconSlots;
}
