/*
 * Keeps a list of named screens, each made on its first show, and places them on the sub-layers of
 * one UIObjectLayer that init makes and retains. Every show goes through showUI: it looks the name
 * up in the list, or else creates, initialises, parents and lists a new screen, and then hands it
 * the parameter and shows it. The hide-all walks run over a copy of the list, because screen hooks
 * may change the list while they run. init must run before the first screen is shown, and the
 * hooks set on the manager run on shows and on hides through hide().
 */
#include "UIManager.h"

#include "UICompomentCreater.h"
#include "UIEffectScript.h"

#include <algorithm>

using namespace cocos2d;

UIManager::UIManager() : m_layer(nullptr)
{
}

UIManager* UIManager::sharedDirector()
{
    // Made on the first call and never freed.
    static UIManager* s_manager = new UIManager();
    return s_manager;
}

void UIManager::init(CCNode* parent)
{
    if (parent == nullptr)
    {
        CCLog("[UIManager::init]no parent node.");
        return;
    }
    // Calling init again gives up the old layer and its retain before the new one is made, and the
    // screen list is dropped with it.
    if (m_layer != nullptr)
    {
        m_layer->removeFromParent();
        m_layer->release();
        m_layer = nullptr;
    }
    // dropScreens empties the list before releasing, so the list is already empty while each
    // release runs.
    dropScreens();
    m_layer = UIObjectLayer::create();
    // The manager keeps its own reference besides the parent's, and gives it up at the next init.
    m_layer->retain();
    m_layer->setContentSize(CCDirector::sharedDirector()->getWinSize());
    parent->addChild(m_layer);
}

void UIManager::dropScreens()
{
    std::vector<UICompoment*> screens;
    screens.swap(m_screens);
    for (UICompoment* screen : screens)
        screen->release();
}

void UIManager::show(std::string name, int z, UIComponentPara* para, bool record)
{
    if (record)
    {
        // Example: current "a", then show("b", ..., true) gives previous "a" and current "b". With
        // record false both names stay as they are.
        m_previousName = m_currentName;
        m_currentName = name;
    }
    showUI(name, z, kUILayerScreen, para);
}

void UIManager::showAlert(std::string name, int z, UIComponentPara* para)
{
    showUI(name, z, kUILayerAlert, para);
}

void UIManager::showUI(std::string name, int z, int layerType, UIComponentPara* para)
{
    // The show hook runs for every call, also for shows that then fail or only reuse a screen.
    if (m_showHook)
        m_showHook(name);
    UICompoment* screen = findComponentByName(name);
    if (screen == nullptr)
    {
        // A screen made before the layers exist would belong to nothing and be freed under
        // the list at the end of the frame.
        if (m_layer == nullptr)
        {
            CCLog("[UIManager::showUI]%s shown before init.", name.c_str());
            CC_SAFE_RELEASE(para);
            return;
        }
        UIEffectScript* effect = nullptr;
        // The creater fills screen and effect through its reference parameters, and screen stays
        // null for an unknown name.
        UICompomentCreater().create(name, screen, effect);
        if (screen == nullptr)
        {
            CCLog("UIManager::showUI]%s is not found.", name.c_str());
            CC_SAFE_RELEASE(para);
            return;
        }
        screen->init(effect);
        screen->setUIName(name);
        // The creater's reference goes to the autorelease pool, and this retain is the list's own,
        // given back in remove or dropScreens.
        screen->autorelease();
        screen->retain();
        addUIToLayer(screen, z, layerType);
        // addUIToLayer adds nothing for a layer type with no sub-layer. The release below then
        // drops the only lasting reference, and the pool frees the screen.
        if (screen->getParent() == nullptr)
        {
            CCLog("[UIManager::showUI]%s has no layer of type %d.", name.c_str(), layerType);
            screen->release();
            CC_SAFE_RELEASE(para);
            return;
        }
        // The screen is listed before creationComplete so that isListed can tell afterwards
        // whether its hooks removed it.
        m_screens.push_back(screen);
        screen->creationComplete();
        // Its own creation hooks may have removed it.
        if (!isListed(screen))
        {
            CC_SAFE_RELEASE(para);
            return;
        }
    }
    // A screen that already exists keeps the layer and z of its first show, so z and layerType are
    // ignored here.
    screen->setComponentParam(para);
    screen->show(false);
}

void UIManager::showModule(UIObject* module, int z)
{
    if (module == nullptr || m_layer == nullptr)
        return;
    m_layer->getSubLayer(kUILayerModule)->addChild(module, z);
}

void UIManager::removeModule(UIObject* module)
{
    if (module != nullptr)
        module->removeFromParent();
}

void UIManager::hide(std::string name)
{
    // While the pay-result hook returns 1 the loading screen stays up, and the hide hook is not
    // called.
    if (name == "ui_loading" && m_payResultHook && m_payResultHook() == 1)
        return;
    UICompoment* screen = findComponentByName(name);
    if (screen == nullptr)
        return;
    // The hide hook is called only for a screen that is listed.
    screen->hide(true);
    if (m_hideHook)
        m_hideHook(name);
}

std::vector<UICompoment*> UIManager::screensSnapshot() const
{
    // Returned by value, so callers can walk it while the list changes.
    return m_screens;
}

bool UIManager::isListed(UICompoment* screen) const
{
    return std::find(m_screens.begin(), m_screens.end(), screen) != m_screens.end();
}

void UIManager::hideAllExcept(std::string name)
{
    // A screen's onHide may remove others: walk a copy and pass over what left the list.
    for (UICompoment* screen : screensSnapshot())
    {
        // Example: if the onHide of "a" removes "b", then "b" is no longer listed when the walk
        // reaches it, and it is passed over.
        if (isListed(screen) && screen->getUIName() != name)
            screen->hide(false);
    }
}

void UIManager::hideAllComponent()
{
    for (UICompoment* screen : screensSnapshot())
    {
        if (isListed(screen))
            screen->hide(false);
    }
}

void UIManager::remove(std::string name)
{
    auto it = std::find_if(m_screens.begin(), m_screens.end(),
                           [&name](UICompoment* screen) { return screen->getUIName() == name; });
    if (it == m_screens.end())
        return;
    UICompoment* screen = *it;
    // The screen is erased from the list before the release, so a lookup by name made during the
    // release finds nothing.
    m_screens.erase(it);
    screen->delayRelease();
    screen->release();
}

bool UIManager::isShow(std::string name)
{
    UICompoment* screen = findComponentByName(name);
    return screen != nullptr && screen->isVisible();
}

UICompoment* UIManager::getUICompomentPtrByName(std::string name)
{
    return findComponentByName(name);
}

void UIManager::updateComponent(std::string name)
{
    UICompoment* screen = findComponentByName(name);
    if (screen != nullptr)
        screen->updateComponent();
}

void UIManager::dispatchTouchBegan(UIObject* except, CCTouch* touch, CCEvent* event)
{
    if (m_layer != nullptr)
        m_layer->dispatchTouchBegan(touch, event, except);
}

void UIManager::dispatchTouchEnded(UIObject* except, CCTouch* touch, CCEvent* event)
{
    if (m_layer != nullptr)
        m_layer->dispatchTouchEnded(touch, event, except);
}

void UIManager::addUIToLayer(UICompoment* screen, int z, int layerType)
{
    if (screen == nullptr || m_layer == nullptr)
        return;
    CCNode* subLayer = m_layer->getSubLayer(layerType);
    if (subLayer != nullptr)
        subLayer->addChild(screen, z);
}

UICompoment* UIManager::findComponentByName(std::string name)
{
    for (UICompoment* screen : m_screens)
    {
        if (screen->getUIName() == name)
            return screen;
    }
    return nullptr;
}

uigen::TapProbe UIManager::tapProbe(const std::vector<uigen::LiveScreen>& screens)
{
    UIObjectLayer* layer = m_layer;
    // The probe captures the layer pointer and the screen list by value, so it reads the layer as
    // it was when tapProbe ran.
    return [layer, screens](const CCPoint& at) {
        std::vector<uigen::TapTaker> out;
        if (layer == nullptr)
            return out;
        for (const UITouchTaker& t : layer->probeTouch(at)) {
            uigen::TapTaker taker;
            taker.screen = "(no screen)";
            // The last screen whose node matches names the taker; a taker with no match keeps "(no
            // screen)".
            for (const uigen::LiveScreen& s : screens)
                if (s.node == t.object)
                    taker.screen = s.name;
            taker.node = t.node;
            out.push_back(taker);
        }
        return out;
    };
}
