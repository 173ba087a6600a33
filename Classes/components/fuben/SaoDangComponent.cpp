/*
 * Runs the stage dialog for the stage id passed in the show parameter. update writes the stage's
 * name, its attempts and stamina text, and its reward preview icon, all from FubenManager's stage
 * info and config. Sweep checks attempts first, then stamina, and only then requests entry with
 * the sweep flag and closes the dialog. The challenge buttons request entry without the flag.
 * onHide resets the stage id and sweep count, so the next show starts from its own parameter.
 */
#include "SaoDangComponent.h"

#include <cstdio>

#include "FubenListRules.h"
#include "FubenManager.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"
#include "UI_fuben_info.h"

USING_NS_CC;
using namespace zuz1000;

namespace {
// The name that every hide of this dialog uses.
const char kName[] = "ui_fuben_info";
}

SaoDangComponent::~SaoDangComponent()
{
    UI_fuben_info::disposeUIAssets();
}

std::string SaoDangComponent::attemptsText(int attemptsLeft, int staminaCost)
{
    char text[128];
    // 9999 attempts read as unlimited. Example: 3 attempts left at a cost of 6 gives the
    // remaining-chances text with 3 and 6.
    if (attemptsLeft == 9999)
        std::snprintf(text, sizeof text, "无限挑战，需%d体力", staminaCost);
    else
        std::snprintf(text, sizeof text, "今日剩余%d次机会，需%d体力", attemptsLeft, staminaCost);
    return text;
}

unsigned SaoDangComponent::attemptsOffered(int sectionType)
{
    return sectionType == 1 ? 5 : sectionType == 2 ? 2 : 0;
}

void SaoDangComponent::onCreationComplete()
{
    m_layout = UI_fuben_info::create();
    if (!m_layout)
        return;
    addChild(m_layout);
    // mc_ok2 starts hidden, but a tap on it still enters the stage like mc_ok.
    if (m_layout->getMc_ok2())
        m_layout->getMc_ok2()->setVisible(false);
}

void SaoDangComponent::onShow()
{
    // Without a parameter the id stays -1 from construction or onHide, and setUIData logs it as
    // unknown.
    if (UIComponentPara* para = getComponentParam())
        m_stageId = para->getIntParam();
}

void SaoDangComponent::onHide()
{
    m_stageId = -1;
    m_sweepCount = 1;
}

void SaoDangComponent::update()
{
    setUIData();
}

void SaoDangComponent::setUIData()
{
    if (!m_layout)
        return;
    FubenInfo* stage = FubenManager::instance()->getFubenInfo(m_stageId);
    if (!stage || !stage->config) {
        // Openers pass known stages only; an unknown one shows no stale name.
        CCLog("[SaoDangComponent::setUIData]stage %d is not a known stage", m_stageId);
        if (m_layout->getTxt_itemname())
            m_layout->getTxt_itemname()->setString("");
        return;
    }
    if (m_layout->getTxt_itemname())
        m_layout->getTxt_itemname()->setString(stage->config->name);
    if (m_layout->getTxt_itemtips())
        m_layout->getTxt_itemtips()->setString(attemptsText(stage->canEnter, stage->config->staminaCost));
    int kind = 0;
    int id = 0;
    // The preview must name exactly one kind and id. A reward list returns quietly and any other
    // form is logged; in both cases the item icon is not refilled.
    if (!fubenlist::splitReward(stage->config->rewardPreview, kind, id)) {
        if (!fubenlist::isRewardList(stage->config->rewardPreview))
            CCLog("[SaoDangComponent::setUIData]stage %d: reward \"%s\" is not one kind and id", m_stageId,
                  stage->config->rewardPreview.c_str());
        return;
    }
    UIDataManager::instance()->fillLoadContainer(m_layout->getItem(), kind, id, 0, IMG_SIZE_MIDDLE);
}

void SaoDangComponent::onClickSaoDang()
{
    FubenManager* campaign = FubenManager::instance();
    FubenInfo* stage = campaign->getFubenInfo(m_stageId);
    SectionInfo* section = campaign->_curSectionInfo;
    if (!stage || !stage->config || !section)
        return;
    // If there are too few attempts for the sweep count, the choice box opens instead of a sweep.
    // It receives the stage id and the number of attempts offered for the current section's type.
    if (stage->canEnter < m_sweepCount) {
        const int sectionType = section->config ? section->config->sectionType : 0;
        UIComponentPara* para = new UIComponentPara();
        para->setIntParam(2);
        para->setUInt64Param(uint64_t(int64_t(m_stageId)));
        para->setUInt32Param(attemptsOffered(sectionType));
        UIManager::sharedDirector()->showAlert("ui_choisebox", 1000, para);
        return;
    }
    // The product is unsigned. Example: a cost of 6 with one sweep needs 6 strength; needing more
    // than the player has shows the need alert with 1.
    const uint32_t need = uint32_t(stage->config->staminaCost) * uint32_t(m_sweepCount);
    if (need > MainCharacter::instance()->getPlayerBaseInfo()->getStrength()) {
        UIDataManager::instance()->showNeedAlter(1);
        return;
    }
    campaign->reqEnterFuben(uint32_t(m_stageId), true, m_sweepCount);
    UIManager::sharedDirector()->hide(kName);
}

void SaoDangComponent::onTouchEndCompoment(INS_UISprite* element, CCTouch*, CCEvent*)
{
    if (!element)
        return;
    const std::string name = element->getUIName();
    if (name == "btn_close") {
        UIManager::sharedDirector()->hide(kName);
    } else if (name == "mc_sao") {
        onClickSaoDang();
    } else if (name == "mc_ok" || name == "mc_ok2") {
        FubenManager::instance()->reqEnterFuben(uint32_t(m_stageId), false, 0);
        UIManager::sharedDirector()->hide(kName);
    }
}
