/*
 * Plays the result of a rune star-up. On creation the layout is built, the card placed and the
 * back burst started. On each update the attribute rows are filled with their before and after
 * values and queued, a front burst is laid over the card, and the card grows; only when it has
 * grown do the queued rows start sliding in. The star before comes from OthersManager, where the
 * star-up screen stored it before sending, and the star after comes from the held rune. Closing is
 * allowed only after the slide manager reports completion through completedNodeAnimate.
 */
#include "FuWenStarSuccessComponent.h"

#include <cstdio>
#include <string>

#include "AnimateActionManager.h"
#include "CardGrow.h"
#include "CardResultKit.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_newitem.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zuz1000;

namespace {

// The name this screen is registered under in UIManager, used to hide itself.
const char* const kName = "ui_fuwenStarSucess";
const char* const kBackEffect = "ccb/qianghua_hou.ccbi";
const char* const kFrontEffect = "ccb/qianghua_qian.ccbi";
const float kStepInterval = 0.15f;
const float kSlide = 0.3f;
const float kCardStart = 0.2f;
const float kCardEnd = 1.33f;
const float kCardGrow = 0.3f;

// Row containers are named txt_info_0 to txt_info_3, one for each of the m_rowCount rows.
std::string rowName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "txt_info_%d", i);
    return name;
}

std::string format(const char* fmt, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, fmt, value);
    return text;
}

} // namespace

FuWenStarSuccessComponent::~FuWenStarSuccessComponent()
{
    UI_newitem::disposeUIAssets();
    // m_front carries its own retain from playCardAnimation and is released here whatever its
    // parent.
    m_card = nullptr;
    if (m_front != nullptr)
        m_front->release();
    // A run still going must not call back into a deleted screen.
    if (NodeAnimateActionManager::hasInstance() && NodeAnimateActionManager::instance()->delegate == this)
        NodeAnimateActionManager::instance()->delegate = nullptr;
}

void FuWenStarSuccessComponent::onCreationComplete()
{
    m_layout = UI_newitem::create();
    if (m_layout == nullptr)
        return;
    addChild(m_layout);
    m_card = cardresult::placeCard(m_layout);
    // These parts of the result layout are hidden for a rune star-up.
    CCNode* hidden[] = {m_layout->getMc_getequipment(), m_layout->getMc_getsuccess(), m_layout->getMc_success(),
                        m_layout->getTxt_shopinfo()};
    for (CCNode* node : hidden) {
        if (node != nullptr)
            node->setVisible(false);
    }
    playUpgradeBGAnimation();
}

void FuWenStarSuccessComponent::playUpgradeBGAnimation()
{
    if (CCNode* back = cardresult::addBackEffect(m_layout, kBackEffect, this, "FuWenStarSuccessComponent::playUpgradeBGAnimation"))
        m_back = back;
}

void FuWenStarSuccessComponent::onShow()
{
    // Without a parameter, the rune id from before stays; onHide has already set it to 0.
    if (UIComponentPara* para = getComponentParam())
        m_runeId = para->getUInt64Param();
    UI_newitem_mc_info* info = m_layout != nullptr ? m_layout->getMc_info() : nullptr;
    if (info == nullptr)
        return;
    // Every row starts hidden, and setUIData shows only the rows it fills.
    for (int i = 0; i < m_rowCount; ++i) {
        if (INS_UIContainer* row = info->getChildContainerByName(rowName(i)))
            row->setVisible(false);
    }
}

void FuWenStarSuccessComponent::onHide()
{
    m_runeId = 0;
    m_closable = false;
}

void FuWenStarSuccessComponent::update()
{
    setUIData();
    playCardAnimation();
}

void FuWenStarSuccessComponent::setUIData()
{
    UI_newitem_mc_info* info = m_layout != nullptr ? m_layout->getMc_info() : nullptr;
    if (info == nullptr || m_card == nullptr)
        return;
    PropCard* rune = MainCharacter::instance()->get_propData(m_runeId);
    if (rune == nullptr) {
        CCLog("[FuWenStarSuccessComponent::setUIData]rune %llu not held", (unsigned long long)m_runeId);
        return;
    }
    const Table_item* row = Table_Manager::sharedDirector()->getTable_item(int(rune->info.dwbaseid()));
    if (row == nullptr) {
        CCLog("[FuWenStarSuccessComponent::setUIData]no item row for rune %u", rune->info.dwbaseid());
        return;
    }
    UIDataManager::instance()->fillItemContainer(m_card, rune, row, IMG_SIZE_WHOLE);

    // before is the star the star-up screen stored when it sent the request; after is the rune's
    // star now.
    const float before = float(OthersManager::instance()->runeStarUpValue);
    const float after = float(rune->info.star());
    struct Attribute {
        int base;
        const char* name;
        bool flat;
    };
    const Attribute attributes[] = {{row->primaryValue, "攻击力", true},
                                    {row->defenceValue, "防御力", true},
                                    {row->runeAttack, "基础攻击", false},
                                    {row->runeDefence, "基础防御", false}};
    NodeAnimateActionManager* slider = NodeAnimateActionManager::instance();
    int next = 0;
    // Attributes with a base of 0 get no row, so the rows shown fill the first slots in order:
    // with no defence, base attack goes into txt_info_1.
    for (const Attribute& a : attributes) {
        if (a.base == 0 || next >= m_rowCount)
            continue;
        INS_UIContainer* line = info->getChildContainerByName(rowName(next));
        ++next;
        if (line == nullptr) {
            CCLog("[FuWenStarSuccessComponent::setUIData]no row %s", rowName(next - 1).c_str());
            continue;
        }
        line->setVisible(true);
        if (INS_Label* name = line->getChildLabelByName("txt_name"))
            name->setString(a.name);
        // This uses the same factor as the slot screen's text, 1 + 0.2 x star. A base of 100 going
        // from star 1 to 2 reads 120 then 140; a per mille base of 50 going from star 0 to 1 reads
        // 5.0% then 6.0%.
        const float old = float(a.base) * (1.0f + m_growth * before);
        const float now = float(a.base) * (1.0f + m_growth * after);
        std::string oldText, newText;
        if (a.flat) {
            oldText = std::to_string(int(old));
            newText = std::to_string(int(now));
            // The card's attack label takes each flat row's new value in turn, so with both attack
            // and defence present it ends up showing the defence value.
            if (INS_Label* attack = m_card->getTxt_attack())
                attack->setString(newText);
        } else {
            oldText = format("%.1f%%", double(old) * 0.1);
            newText = format("%.1f%%", double(now) * 0.1);
        }
        if (INS_Label* number = line->getChildLabelByName("txt_number0"))
            number->setString(oldText);
        if (INS_Label* number = line->getChildLabelByName("txt_number1"))
            number->setString(newText);
        // The row is queued on the shared slide manager; nothing moves until playCardAnimationEnd
        // starts it.
        slider->nodes->addObject(line);
    }
    // Rows after the last filled one are hidden again, which matters when this show fills fewer
    // rows than the previous one.
    for (int i = next; i < m_rowCount; ++i) {
        if (INS_UIContainer* line = info->getChildContainerByName(rowName(i)))
            line->setVisible(false);
    }
}

void FuWenStarSuccessComponent::playCardAnimation()
{
    if (m_card == nullptr)
        return;
    // One front effect per screen: a show replaces the last show's.
    if (m_front != nullptr) {
        m_front->removeFromParent();
        m_front->release();
        m_front = nullptr;
    }
    m_front = AnimateActionManager::instance()->createAniNode<UpgradeFrontNode>(kFrontEffect);
    if (m_front != nullptr) {
        m_front->retain();
        m_front->setAnchorPoint(CCPoint(0.5f, 0.5f));
        if (m_layout->getMc_center() != nullptr)
            m_front->setPosition(m_layout->getMc_center()->getPosition());
        m_layout->addChild(m_front, 3);
    } else {
        CCLog("[FuWenStarSuccessComponent::playCardAnimation]no effect from %s", kFrontEffect);
    }
    showCardAnimation();
}

void FuWenStarSuccessComponent::showCardAnimation()
{
    if (m_card == nullptr)
        return;
    // The card grows from kCardStart to kCardEnd, with playCardAnimationEnd as the callback that
    // starts the row slide.
    growCard(m_card, kCardStart, kCardEnd, kCardGrow, this, callfunc_selector(FuWenStarSuccessComponent::playCardAnimationEnd));
}

void FuWenStarSuccessComponent::playCardAnimationEnd()
{
    if (m_card == nullptr)
        return;
    // The screen passed here is what the destructor later checks against the manager's delegate.
    NodeAnimateActionManager::instance()->start(this, kStepInterval, kSlide);
}

void FuWenStarSuccessComponent::completedNodeAnimate()
{
    // Only from this point may a tap close the screen; onHide sets it back to false.
    m_closable = true;
}

void FuWenStarSuccessComponent::onTouchEndCompoment(INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    // Taps before the last row has arrived, or taps outside mc_touch, do nothing.
    if (sprite == nullptr || !m_closable || sprite->getUIName() != "mc_touch")
        return;
    UIManager* ui = UIManager::sharedDirector();
    ui->hide(kName);
    // The rune slot screen hid ui_hero when it opened the star-up, so it is shown again here.
    ui->show("ui_hero", 0, nullptr, true);
}
