/*
 * Runs the level-up popup in two pages. update takes the new level from the component parameter,
 * resets the view to page 1 and fills its lines through showInfo while a light turns behind them.
 * A tap on mc_touch calls showReward; when the level has a gift row, it blanks the lines and shows
 * up to three reward boxes as page 2. The next tap, or the first when there is no gift, hides the
 * popup. onHide then resets page and level and hands over to FubenEndUIManager for the next
 * post-battle screen.
 */
#include "RoleLevelupComponent.h"

#include <string>
#include <vector>

#include "BGMManager.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "Table_Manager.h"
#include "UIManager.h"
#include "UI_role_levelup.h"

USING_NS_CC;
using namespace zuz1000;

RoleLevelupComponent::~RoleLevelupComponent()
{
    // Shared assets are released with the component, not on hide.
    UI_role_levelup::disposeUIAssets();
}

void RoleLevelupComponent::onCreationComplete()
{
    m_layout = UI_role_levelup::create();
    addChild(m_layout);
    if (m_layout->getMc_info())
        centerUIAnchorPoint(m_layout->getMc_info()->getMc_light());
}

void RoleLevelupComponent::centerUIAnchorPoint(CCNode* container)
{
    if (!container)
        return;
    const CCSize size = container->getContentSize();
    const CCPoint at = container->getPosition();
    // Shifting by half the size keeps a box with a bottom-left anchor in place: a 200 by 100 box
    // at (10, 20) moves to (110, 70) with anchor (0.5, 0.5).
    container->setPosition(CCPoint(at.x + size.width / 2, at.y + size.height / 2));
    container->setAnchorPoint(CCPoint(0.5f, 0.5f));
}

void RoleLevelupComponent::startRotationLight(CCNode* container)
{
    if (!container)
        return;
    // The popup is kept between level-ups: without this each show would add a turn.
    container->stopActionByTag(kRotationTag);
    CCAction* turn = CCRepeatForever::create(CCRotateBy::create(5.0f, 360.0f));
    // The tag is what stopActionByTag finds on the next show.
    turn->setTag(kRotationTag);
    container->runAction(turn);
    container->setVisible(true);
    CCLog("rotation light");
}

void RoleLevelupComponent::onShow()
{
    BGMManager::instance();
    // Each show plays sound 21 once and recomputes the campaign's section statuses.
    BGMManager::playSoundOnce(21);
    FubenManager::instance()->calSectionStatus();
}

void RoleLevelupComponent::update()
{
    if (UIComponentPara* para = getComponentParam())
        m_level = para->getIntParam();
    if (!m_layout)
        return;
    UI_role_levelup_mc_info* info = m_layout->getMc_info();
    if (m_layout->getMc_reward())
        m_layout->getMc_reward()->setVisible(false);
    if (!info)
        return;
    if (info->getMc_text_levelupgift())
        info->getMc_text_levelupgift()->setVisible(false);
    if (info->getMc_text_levelup())
        info->getMc_text_levelup()->setVisible(true);
    for (INS_UIContainer* line : {info->getMc_leveltxtbar_3(), info->getMc_leveltxtbar_4()})
        if (line)
            line->setVisible(false);
    showInfo();
    startRotationLight(info->getMc_light());
}

namespace {

void setLine(UI_role_levelup_mc_leveltxtbar_0* line, const std::string& left, const std::string& right)
{
    if (!line)
        return;
    if (INS_ImageLabel* label = line->getChildImageLabelByName("txt_detail_0"))
        label->setString(left);
    if (INS_ImageLabel* label = line->getChildImageLabelByName("txt_detail_1"))
        label->setString(right);
}

} // namespace

void RoleLevelupComponent::showInfo()
{
    // Levels below 2 write nothing, because the first line names the previous level: level 5 gives
    // "Lv4→Lv5".
    if (m_level < 2 || !m_layout || !m_layout->getMc_info())
        return;
    UI_role_levelup_mc_info* info = m_layout->getMc_info();
    setLine(info->getMc_leveltxtbar_0(), "等级提升",
            "Lv" + std::to_string(m_level - 1) + "→Lv" + std::to_string(m_level));
    // The stamina and energy refill lines are fixed at 40.
    setLine(info->getMc_leveltxtbar_1(), "体力恢复", "40");
    setLine(info->getMc_leveltxtbar_2(), "精力恢复", "40");
    const Table_roleExp* row = Table_Manager::sharedDirector()->getTable_roleExp(m_level);
    if (!row) {
        CCLog("[RoleLevelupComponent::showInfo]no experience row for level %d", m_level);
        return;
    }
    std::vector<std::string> features;
    if (!row->newFeatures.empty())
        features = row->getNewFeatureTexts();
    if (features.size() != 1 && features.size() != 2)
        return;
    setLine(info->getMc_leveltxtbar_3(), "新功能开放", features[0]);
    info->getMc_leveltxtbar_3()->setVisible(true);
    if (features.size() == 2) {
        setLine(info->getMc_leveltxtbar_4(), "新功能开放", features[1]);
        info->getMc_leveltxtbar_4()->setVisible(true);
    }
}

bool RoleLevelupComponent::showReward()
{
    const Table_levelupgift* gift = nullptr;
    // Takes the first gift row whose level matches. With none found, the popup is left untouched,
    // and returning false makes the caller close it.
    for (const Table_levelupgift* row : Table_Manager::sharedDirector()->getTable_levelupgiftList())
        if (row && row->level == m_level) {
            gift = row;
            break;
        }
    if (!gift || !m_layout)
        return false;
    UI_role_levelup_mc_info* info = m_layout->getMc_info();
    if (info) {
        if (info->getMc_text_levelup())
            info->getMc_text_levelup()->setVisible(false);
        if (info->getMc_text_levelupgift())
            info->getMc_text_levelupgift()->setVisible(true);
        // All five lines are blanked so the gift page shows only the rewards.
        for (UI_role_levelup_mc_leveltxtbar_0* line :
             {info->getMc_leveltxtbar_0(), info->getMc_leveltxtbar_1(), info->getMc_leveltxtbar_2(),
              info->getMc_leveltxtbar_3(), info->getMc_leveltxtbar_4()})
            setLine(line, "", "");
    }
    UI_role_levelup_mc_reward* reward = m_layout->getMc_reward();
    if (reward) {
        reward->setVisible(true);
        const int slots[3][3] = {{gift->reward1Kind, gift->reward1Id, gift->reward1Count},
                                 {gift->reward2Kind, gift->reward2Id, gift->reward2Count},
                                 {gift->reward3Kind, gift->reward3Id, gift->reward3Count}};
        UI_role_levelup_mc_item_0* boxes[3] = {reward->getMc_item_0(), reward->getMc_item_1(), reward->getMc_item_2()};
        Table_Manager* tables = Table_Manager::sharedDirector();
        for (int k = 0; k < 3; ++k) {
            UI_role_levelup_mc_item_0* box = boxes[k];
            if (!box)
                continue;
            const int type = slots[k][0], id = slots[k][1], count = slots[k][2];
            // A slot with kind 0 or count 0 hides its box: slots (1, 12, 1), (2, 5, 0) and (0, 0,
            // 0) show only the first box.
            if (type == 0 || count == 0) {
                box->setVisible(false);
                continue;
            }
            box->setVisible(true);
            std::string name;
            unsigned icon = 0, frame = 0;
            // Kind 1 is looked up as a hero, any other kind as an item. An id with no row leaves
            // the name empty and loads icon 0 and frame 0.
            if (type == 1) {
                if (const Table_heroInfo* hero = tables->getTable_heroInfo(id)) {
                    name = hero->name;
                    icon = static_cast<unsigned>(hero->middleIconId);
                    frame = static_cast<unsigned>(hero->quality);
                }
            } else if (const Table_item* item = tables->getTable_item(id)) {
                name = item->name;
                icon = static_cast<unsigned>(item->middleIconId);
                frame = static_cast<unsigned>(item->quality);
            }
            if (box->getLoader_icon())
                box->getLoader_icon()->loadRGBAJPG("itemicon/" + std::to_string(icon));
            if (box->getLoader_iconbottom())
                box->getLoader_iconbottom()->loadRGBAJPG("itemicon/img_miditem_" + std::to_string(frame));
            if (box->getTxt_name())
                box->getTxt_name()->setString(name);
            if (box->getTxt_num())
                box->getTxt_num()->setString(std::to_string(count));
        }
    }
    // Page 2 makes the next tap close the popup.
    m_page = 2;
    return true;
}

void RoleLevelupComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element || element->getUIName() != "mc_touch")
        return;
    // On page 1 a tap turns to the gift page when there is one; on page 2, or when there is no
    // gift, it hides the popup.
    if (m_page == 2 || !showReward())
        UIManager::sharedDirector()->hide("ui_role_levelup");
}

void RoleLevelupComponent::onHide()
{
    // Resetting here makes a reused popup start on page 1, and showInfo writes nothing if the next
    // update brings no level.
    m_page = 1;
    m_level = 0;
    // Hiding hands over to the post-battle queue for its next screen.
    FubenEndUIManager::instance()->showNextComponent();
}
