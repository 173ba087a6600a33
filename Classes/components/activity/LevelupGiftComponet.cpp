/*
 * Builds a scroll list with one cell per row of the level-up gift table, stacked from the top with
 * kRowGap between rows. Each cell shows its level, three reward slots, and a done mark that is
 * hidden for levels not yet reached. update clears and rebuilds every cell on each call. Slots
 * keep their kind and id so a tap opens the item tip screen. m_drag is begun at each touch start,
 * so a touch that scrolled the list does nothing at its end.
 */
#include "LevelupGiftComponet.h"

#include <vector>

#include "CCScrollView.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "TableRecords.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_levelupgift.h"
#include "UI_levelupgift_cell.h"

USING_NS_CC;
using namespace zuz1000;

LevelupGiftComponet::~LevelupGiftComponet()
{
    UI_levelupgift::disposeUIAssets();
}

void LevelupGiftComponet::onCreationComplete()
{
    m_layout = UI_levelupgift::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    m_scrollView =
        eventkit::addRowList(m_layout->getMc_touch(), m_layout, m_container, "LevelupGiftComponet::onCreationComplete");
}

void LevelupGiftComponet::update()
{
    if (!m_scrollView || !m_container)
        return;
    eventkit::clearRows(m_scrollView, m_container);
    const std::vector<Table_levelupgift*> rows = Table_Manager::sharedDirector()->getTable_levelupgiftList();
    const unsigned level = MainCharacter::instance()->getlevel();
    float height = 0;
    float sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Table_levelupgift* row = rows[i];
        if (!row)
            continue;
        UI_levelupgift_cell* cell = UI_levelupgift_cell::create();
        if (!cell)
            continue;
        m_container->addChild(cell);
        const float h = cell->getContentSize().height;
        if (i == 0)
            height = float(rows.size()) * (h + kRowGap) + kRowGap;
        sum += h + kRowGap;
        cell->setPosition(CCPoint(kRowX, height - sum));
        if (cell->getTxt_name())
            cell->getTxt_name()->setString(std::to_string(row->level) + "级奖励");
        // At or above the required level the done mark keeps its layout visibility.
        if (level < unsigned(row->level) && cell->getMc_done())
            cell->getMc_done()->setVisible(false);
        setRewardItemInfo(row, cell);
    }
    eventkit::fitRows(m_scrollView, m_container, m_layout->getMc_touch(), height);
}

void LevelupGiftComponet::setRewardItemInfo(const Table_levelupgift* row, UI_levelupgift_cell* cell)
{
    UI_levelupgift_cell_mc_reward* slots = cell ? cell->getMc_reward() : nullptr;
    if (!row || !slots)
        return;
    const int rewards[3][3] = {{row->reward1Kind, row->reward1Id, row->reward1Count},
                               {row->reward2Kind, row->reward2Id, row->reward2Count},
                               {row->reward3Kind, row->reward3Id, row->reward3Count}};
    Table_Manager* tables = Table_Manager::sharedDirector();
    for (int k = 0; k < 3; ++k) {
        INS_UIContainer* slot = slots->getChildContainerByName("mc_item_" + std::to_string(k));
        if (!slot)
            continue;
        const int kind = rewards[k][0], id = rewards[k][1], count = rewards[k][2];
        // A slot with kind 0 or count 0 is hidden, so fewer than three rewards leave gaps.
        if (kind == 0 || count == 0) {
            slot->setVisible(false);
            continue;
        }
        int quality = 0, icon = 0;
        const void* data = nullptr;
        // Kind 1 is looked up in the hero table, and every other kind in the item table.
        if (kind == 1) {
            if (const Table_heroInfo* hero = tables->getTable_heroInfo(id)) {
                quality = hero->quality;
                icon = hero->middleIconId;
                data = hero;
                slot->setUIIntData(1);
                slot->setUIUInt32Data(uint32_t(hero->id));
            }
        } else if (const Table_item* item = tables->getTable_item(id)) {
            quality = item->quality;
            icon = item->middleIconId;
            data = item;
            slot->setUIIntData(2);
            slot->setUIUInt32Data(uint32_t(item->id));
        }
        if (!data) {
            // Nothing to show or tip: the slot is hidden rather than drawn with an empty icon.
            CCLog("[LevelupGiftComponet::setRewardItemInfo]level %d: reward %d of kind %d has no table row",
                  row->level, id, kind);
            slot->setUIData(nullptr);
            slot->setVisible(false);
            continue;
        }
        slot->setVisible(true);
        slot->setUIData(data);
        if (INS_UILoader* picture = slot->getChildUILoader("loader_icon"))
            picture->loadRGBAJPG("itemicon/" + std::to_string(icon));
        if (INS_UILoader* frame = slot->getChildUILoader("loader_iconbottom"))
            frame->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(quality));
        if (INS_ImageLabel* text = slot->getChildImageLabelByName("txt_num"))
            text->setString(std::to_string(count));
    }
}

void LevelupGiftComponet::setIconTips(INS_UIContainer* slot)
{
    // A slot outside the tree, or one whose data was cleared for lack of a table row, opens
    // nothing.
    if (!slot || !slot->getParent() || !slot->getParent()->getParent() || !slot->getUIData())
        return;
    const int kind = slot->getUIIntData();
    if (kind != 1 && kind != 2)
        return;
    UIComponentPara* para = new UIComponentPara();
    para->setIntParam(kind);
    // The id passes through int32_t before widening, so ids up to 2147483647 arrive unchanged.
    para->setUInt64Param((unsigned long long)(long long)int32_t(slot->getUIUInt32Data()));
    UIManager::sharedDirector()->show("ui_itemtips", 499, para, true);
}

void LevelupGiftComponet::onTouchBeginCompoment(INS_UISprite*, CCTouch*, CCEvent*)
{
    // The drag start is recorded at every touch begin so the end can tell a scroll from a tap.
    m_drag.begin(m_scrollView);
}

void LevelupGiftComponet::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || m_drag.dragged(m_scrollView))
        return;
    const std::string name = element->getUIName();
    if (name == "mc_item_0" || name == "mc_item_1" || name == "mc_item_2") {
        setIconTips(dynamic_cast<INS_UIContainer*>(element));
    } else if (name == "itemtips") {
        if (element->getUINode())
            element->getUINode()->setVisible(false);
    } else if (name == "mc_close") {
        UIManager::sharedDirector()->hide("ui_levelupgift");
        // Closing returns to "ui_otherlist2".
        UIManager::sharedDirector()->show("ui_otherlist2", 0, nullptr, true);
    }
}
