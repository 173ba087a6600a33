/*
 * Drives a screen's show and hide on top of UIObject. Show cancels any running hide sequence, puts
 * the screen back at the window centre at full scale, and runs onShow and updateComponent. It then
 * plays the effect script's show sequence, and once that ends each visible child widget gets its
 * own effect. Hide either runs the script's hide sequence, tagged so that a later show can cancel
 * it, or hides at once; both paths end in doHide. The effect script and the show parameter are
 * held here and released in the destructor, and press and release on widgets play the script's
 * touch effects.
 */
#include "UICompoment.h"

#include "INS_UIWidgets.h"
#include "NodeSnapshot.h"
#include "UIEffectScript.h"


using namespace cocos2d;
using namespace zuz1000;

namespace
{
// Tag of a running hide sequence, so that a show can cancel a hide still under way.
const int kHideSequenceTag = 0x48494445;

// Middle of the window. With the centre anchor set in the constructor, placing a window-sized
// screen here makes it cover the whole window.
CCPoint windowCentre()
{
    CCSize size = CCDirector::sharedDirector()->getWinSize();
    return CCPoint(size.width / 2, size.height / 2);
}
}

// Loaders are unloaded on every hide unless setHideToDisposeUILoaders(false) is called.
UICompoment::UICompoment() : m_param(nullptr), m_effect(nullptr), m_hideDisposesLoaders(true)
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    setPosition(windowCentre());
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    // No touches before the first show.
    setTouchEnabled(false);
}

UICompoment::~UICompoment()
{
    CC_SAFE_RELEASE(m_param);
    CC_SAFE_RELEASE(m_effect);
}

void UICompoment::init(UIEffectScript* effect)
{
    // Passing the script already held does nothing, so it is never released out from under itself.
    if (effect == m_effect)
        return;
    CC_SAFE_RELEASE(m_effect);
    m_effect = effect;
}

void UICompoment::creationComplete()
{
    onCreationComplete();
    initUI();
    addEvent();
}

void UICompoment::setComponentParam(UIComponentPara* para)
{
    // Passing the record already held keeps its single reference instead of releasing it.
    if (m_param != nullptr && m_param != para)
        m_param->release();
    m_param = para;
}

void UICompoment::show(bool withEffect)
{
    (void)withEffect;
    // A hide effect still under way must not hide the screen again once it ends.
    stopActionByTag(kHideSequenceTag);
    setVisible(true);
    setTouchEnabled(true);
    setPosition(windowCentre());
    setScale(1.0f);
    onShow();
    // onShow may start delayRelease on this screen, and a screen being removed gets no update or
    // effects.
    if (isReleasing())
        return;
    updateComponent();
    if (isReleasing() || m_effect == nullptr)
        return;
    // Lets the script prepare every visible child widget before the screen's own show sequence
    // runs. The children's effects start only when that sequence ends, through
    // showUIEffectCallBack.
    prePlayUIChildEffect(this);
    CCSequence* sequence = nullptr;
    m_effect->playShowUIEffect(this, sequence);
    if (sequence != nullptr)
    {
        stopAllActions();
        runAction(CCSequence::create(
            sequence, CCCallFuncND::create(this, callfuncND_selector(UICompoment::showUIEffectCallBack), nullptr),
            nullptr));
    }
    else
    {
        // With no show sequence, the child effects start at once.
        playUIChildEffect(this);
    }
}

void UICompoment::showUIEffectCallBack(CCNode* node, void* data)
{
    (void)node;
    (void)data;
    playUIChildEffect(this);
}

void UICompoment::hide(bool withEffect)
{
    // Hiding a screen that is already hidden does nothing, and onHide is not called.
    if (!isVisible())
        return;
    // Touches stop at once, while any hide sequence is still playing.
    setTouchEnabled(false);
    if (withEffect && m_effect != nullptr)
    {
        CCSequence* sequence = nullptr;
        m_effect->playHideUIEffect(this, sequence);
        if (sequence != nullptr)
        {
            stopAllActions();
            CCAction* hideSequence = CCSequence::create(
                sequence, CCCallFuncND::create(this, callfuncND_selector(UICompoment::hideUIEffectCallBack), nullptr),
                nullptr);
            hideSequence->setTag(kHideSequenceTag);
            runAction(hideSequence);
            return;
        }
    }
    // This covers three cases: no effect was asked for, there is no script, or the script gave no
    // sequence. In each, the screen is hidden right away.
    doHide();
}

void UICompoment::hideUIEffectCallBack(CCNode* node, void* data)
{
    (void)node;
    (void)data;
    doHide();
}

void UICompoment::doHide()
{
    setVisible(false);
    onHide();
    if (m_hideDisposesLoaders)
        diposeUILoaders(this);
}

void UICompoment::updateComponent()
{
    update();
    // update() may start the screen's removal, and no delayed call is scheduled on such a screen.
    if (isReleasing())
        return;
    runAction(CCSequence::create(CCDelayTime::create(0.01f),
                                 CCCallFuncND::create(this, callfuncND_selector(UICompoment::delayUpdate), nullptr),
                                 nullptr));
}

void UICompoment::delayUpdate(CCNode* node, void* data)
{
    (void)node;
    (void)data;
    onDelayUpdate();
}

void UICompoment::diposeUILoaders(CCNode* node)
{
    NodeSnapshot snapshot(node);
    // The walk stops at each loader and leaves the loader's own children to its unLoad. Every
    // other node is searched recursively.
    for (CCNode* child : snapshot.children())
    {
        if (INS_UILoader* loader = dynamic_cast<INS_UILoader*>(child))
            loader->unLoad();
        else
            diposeUILoaders(child);
    }
}

void UICompoment::playUIChildEffect(CCNode* node)
{
    childEffectPass(node, true);
}

void UICompoment::prePlayUIChildEffect(CCNode* node)
{
    childEffectPass(node, false);
}

void UICompoment::childEffectPass(CCNode* node, bool play)
{
    if (m_effect == nullptr)
        return;
    NodeSnapshot snapshot(node);
    for (CCNode* child : snapshot.children())
    {
        // An invisible node's whole subtree gets no effect.
        if (!child->isVisible())
            continue;
        // Children are handled before their parent, so nested widgets are prepared or started
        // first.
        childEffectPass(child, play);
        INS_UISprite* widget = dynamic_cast<INS_UISprite*>(child);
        // A widget that is already running an action is skipped, so effects do not stack on it.
        if (widget == nullptr || child->numberOfRunningActions() > 0)
            continue;
        if (!play)
        {
            m_effect->prePlayUIEffect(widget->getUIName(), child);
            continue;
        }
        CCSequence* sequence = nullptr;
        m_effect->playUIEffect(widget->getUIName(), child, sequence);
        if (sequence != nullptr)
            child->runAction(sequence);
    }
}

void UICompoment::playTouchEffect(INS_UISprite* sprite, CCTouch* touch, bool began)
{
    if (m_effect == nullptr || sprite == nullptr)
        return;
    CCNode* node = sprite->getUINode();
    if (node == nullptr)
        return;
    CCSequence* sequence = nullptr;
    if (began)
        m_effect->playTouchBeganUIEffect(sprite->getUIName(), node, touch, sequence);
    else
        m_effect->playTouchEndedUIEffect(sprite->getUIName(), node, touch, sequence);
    // The touch sequence is dropped while the node is still animating, so quick repeated presses
    // do not pile up actions.
    if (sequence != nullptr && node->numberOfRunningActions() == 0)
        node->runAction(sequence);
}

void UICompoment::onPreTouchBeginCompoment(zuz1000::INS_UISprite* sprite, CCTouch* touch, CCEvent* event)
{
    (void)event;
    playTouchEffect(sprite, touch, true);
}

void UICompoment::onPreTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch* touch, CCEvent* event)
{
    (void)event;
    playTouchEffect(sprite, touch, false);
}

// Moves and cancels play no effect.
void UICompoment::onPreTouchMovedCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
void UICompoment::onPreTouchCancelledCompoment(zuz1000::INS_UISprite*, CCTouch*, CCEvent*) {}
