/*
 * Builds the layout once at creation. Each show replaces the text and the animation, and each hide
 * clears both, so repeated shows never stack animations.
 */
#include "GuideNewFunctionComponent.h"

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_guide_newfunction.h"

USING_NS_CC;

GuideNewFunctionComponent::~GuideNewFunctionComponent()
{
    UI_guide_newfunction::disposeUIAssets();
}

void GuideNewFunctionComponent::onCreationComplete()
{
    m_layout = UI_guide_newfunction::create();
    if (m_layout != nullptr) {
        addChild(m_layout);
        // Z-order 1 keeps the layout above the component's other children.
        m_layout->setZOrder(1);
    }
}

void GuideNewFunctionComponent::onShow()
{
    if (m_layout == nullptr)
        return;
    // Shown again while up: only the new text and one animation.
    removeAnimation();
    UIComponentPara* para = getComponentParam();
    // A missing parameter leaves the text empty.
    m_layout->getTxt_function()->setString(para != nullptr ? para->getStringParam() : std::string());
    m_animation = AnimateActionManager::instance()->createAniNode<SoulLevelUp>("ccb/xingongneng.ccbi");
    if (m_animation == nullptr) {
        CCLog("[GuideNewFunctionComponent::onShow]no animation ccb/xingongneng.ccbi");
        return;
    }
    m_animation->setAnchorPoint(ccp(0.5f, 0.5f));
    // Centred on the layout's gravity point.
    m_animation->setPosition(m_layout->getMc_gravityPoint()->getPosition());
    // It stays after its one play.
    m_animation->autoRemove = false;
    m_animation->setZOrder(10);
    m_layout->addChild(m_animation);
}

void GuideNewFunctionComponent::onHide()
{
    if (m_layout != nullptr)
        m_layout->getTxt_function()->setString("");
    removeAnimation();
}

void GuideNewFunctionComponent::removeAnimation()
{
    if (m_animation != nullptr) {
        // The pointer is cleared after removal so that a later show or hide does not remove the
        // same node twice.
        m_animation->removeFromParent();
        m_animation = nullptr;
    }
}

void GuideNewFunctionComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite != nullptr && sprite->getUIName() == "mc_touch")
        UIManager::sharedDirector()->hide("ui_guide_newfunction");
}
