/*
 * Shows a tip for a hero or an item: onShow stores the kind and id from the parameter record, and
 * update looks up the matching table row, fills the icon container, the name and the description,
 * and hides the level label. The OK button hides the tip.
 */
#include "InfoTipComponent.h"

#include "INS_UIWidgets.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_itemtips.h"

USING_NS_CC;

void InfoTipComponent::onCreationComplete()
{
    m_layout = UI_itemtips::create();
    if (m_layout != nullptr)
        addChild(m_layout);
}

void InfoTipComponent::onShow()
{
    // Without a record, the kind and id of the previous opening stay.
    if (UIComponentPara* para = getComponentParam()) {
        m_kind = para->getIntParam();
        // Only the low 32 bits of the 64-bit parameter are kept.
        m_id = (uint32_t)para->getUInt64Param();
    }
}

void InfoTipComponent::update()
{
    if (m_layout == nullptr)
        return;
    zuz1000::INS_UIContainer* item = m_layout->getChildContainerByName("item");
    if (item == nullptr)
        return;
    std::string name, description;
    Table_Manager* tables = Table_Manager::sharedDirector();
    if (m_kind == 1) {
        const Table_heroInfo* hero = tables->getTable_heroInfo((int)m_id);
        // A missing row logs and returns before any text changes, so the tip keeps what it showed
        // before.
        if (hero == nullptr) {
            CCLog("[InfoTipComponent::update]no hero %u", m_id);
            return;
        }
        name = hero->name;
        description = hero->description;
    } else {
        const Table_item* row = tables->getTable_item((int)m_id);
        if (row == nullptr) {
            CCLog("[InfoTipComponent::update]no item %u", m_id);
            return;
        }
        name = row->name;
        description = row->description;
    }
    UIDataManager::instance()->fillLoadContainer(item, m_kind, (int)m_id, 0, IMG_SIZE_MIDDLE);
    m_layout->getTxt_itemname()->setString(name);
    m_layout->getTxt_itemtips()->setString(description);
    if (zuz1000::INS_ImageLabel* level = item->getChildImageLabelByName("txt_level"))
        level->setVisible(false);
}

void InfoTipComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite != nullptr && sprite->getUIName() == "btn_ok")
        UIManager::sharedDirector()->hide("ui_itemtips");
}
