/*
 * Shows a hero template, given by its table id in the component parameter, with no card behind it.
 * onCreationComplete builds the layout, hides the five action buttons and sets up the skill list.
 * onShow stores the id. update clears the old skills and equipment parts, plays the hero's voice,
 * then fills head, stats, texts and skills.
 */
#include "HeroStarDetailComponent.h"

#include <string>

#include "BGMManager.h"
#include "INS_Button.h"
#include "INS_Label.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_herodetail.h"
#include "propertymanager.h"

USING_NS_CC;
using namespace zuz1000;

namespace {

void setText(INS_UINode* root, const char* name, const std::string& text)
{
    if (INS_Label* label = root->getChildLabelByName(name))
        label->setString(text.c_str());
}

} // namespace

HeroStarDetailComponent::~HeroStarDetailComponent()
{
    UI_herodetail::disposeUIAssets();
}

void HeroStarDetailComponent::onCreationComplete()
{
    layout = UI_herodetail::create();
    // Without a layout nothing else is built; if the skill list can't be set up on it, the layout
    // is never added as a child.
    if (!layout)
        return;
    // Z order 101 draws the close button above siblings with a lower z order.
    if (layout->getBtn_close())
        layout->getBtn_close()->setZOrder(101);
    if (!skills.create(layout))
        return;
    for (INS_Button* b : {layout->getBtn_change(), layout->getBtn_herolist(), layout->getBtn_levelup(),
                          layout->getBtn_upgrate(), layout->getBtn_soulup()})
        if (b)
            b->setVisible(false);
    addChild(layout);
}

void HeroStarDetailComponent::onShow()
{
    if (UIComponentPara* para = getComponentParam())
        heroBaseId = para->getUInt64Param();
}

void HeroStarDetailComponent::update()
{
    if (!layout)
        return;
    skills.clear();
    if (INS_UIContainer* area = layout->getChildContainerByName("mc_skilldetail"))
        area->removeAllChildren();
    for (const char* name : {"armor_option_container", "wepon_option_container"})
        if (INS_UIContainer* c = layout->getChildContainerByName(name))
            c->setVisible(false);
    layout->getMc_equip_hero()->setVisible(false);
    // The id is cut to 32 bits for the table lookup; the voice plays only when a heroInfo row
    // exists.
    if (Table_Manager::sharedDirector()->getTable_heroInfo(int(uint32_t(heroBaseId))))
        BGMManager::instance()->playHeroVoice(int(uint32_t(heroBaseId)));
    updateInfo();
    updateAllSkill();
}

void HeroStarDetailComponent::updateInfo()
{
    // Stats come from the base id with 1 as the second argument, and the head is filled with no
    // card, so nothing here needs the hero to be owned.
    const uint32_t base = uint32_t(heroBaseId);
    const Table_heroInfo* row = propertymanager::instance()->getbase(base);
    if (!row)
        return;
    if (INS_UIContainer* head = layout->getChildContainerByName("mc_hero_head"))
        UIDataManager::instance()->fillHeroContainer(head, nullptr, row, IMG_SIZE_WHOLE, true);
    propertymanager* props = propertymanager::instance();
    setText(layout, "txt_attack", std::to_string(props->getAttByBaseid(base, 1)));
    setText(layout, "txt_defence", std::to_string(props->getDefByBaseid(base, 1)));
    setText(layout, "txt_hero_name", row->name);
    setText(layout, "txt_deteil", row->description);
    // The weapon and armour slots are emptied, since only a template is shown.
    for (const char* slot : {"mc_wepon", "mc_armor"})
        if (INS_UIContainer* c = layout->getChildContainerByName(slot))
            UIDataManager::instance()->clearItemContainer(c);
}

void HeroStarDetailComponent::updateAllSkill()
{
    // The shown id is copied into the lambda, so the rule compares each skill's hero id,
    // sign-widened, against this template.
    const uint64_t shown = heroBaseId;
    HeroSkillList::Rules rules;
    rules.ownColumns = heroskills::kOwnColumnsTemplate;
    // Column 4 widened with its sign; union skills keep the layout's colour.
    rules.isShownHero = [shown](int heroId) { return uint64_t(int64_t(heroId)) == shown; };
    skills.fill(propertymanager::instance()->getbase(uint32_t(heroBaseId)), rules);
}

void HeroStarDetailComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (element && element->getUIName() == "btn_close")
        UIManager::sharedDirector()->hide("ui_heroStarDetail");
}
