#ifndef KAV_UIMANAGER_H
#define KAV_UIMANAGER_H

#include "UICompoment.h"
#include "UILayoutCheck.h"
#include "UIObjectLayer.h"

#include <functional>
#include <string>
#include <vector>

// The screen manager: creates each named screen on its first show, keeps it until remove, and
// places it on one of the three layers of its touch layer.
class UIManager : public cocos2d::CCObject
{
public:
    typedef std::function<void(const std::string&)> ScreenHook;
    typedef std::function<int()> PayResultHook;

    static UIManager* sharedDirector();

    // Creates the touch layer with its three sub-layers and adds it to parent. Called again, it
    // starts over: the old layer leaves its parent and every screen is dropped.
    void init(cocos2d::CCNode* parent);

    // Screen layer; with record, the current name becomes the previous one and name current.
    void show(std::string name, int z, UIComponentPara* para, bool record);
    // Alert layer.
    void showAlert(std::string name, int z, UIComponentPara* para);
    // The show sequence: creates the screen on its first show, hands it para (owned from now
    // on, also when nothing is shown) and shows it. Later shows keep the first layer and z.
    void showUI(std::string name, int z, int layerType, UIComponentPara* para);

    // The module layer (the battle): not listed as a screen.
    void showModule(UIObject* module, int z);
    void removeModule(UIObject* module);

    // Hides with the hide effect and tells the guide; "ui_loading" stays while a purchase is
    // pending.
    void hide(std::string name);
    void hideAllExcept(std::string name);
    void hideAllComponent();
    // Drops the screen now and frees it a few frames later; the next show creates a new one.
    void remove(std::string name);

    bool isShow(std::string name);
    UICompoment* getUICompomentPtrByName(std::string name);
    void updateComponent(std::string name);
    // The screen of that name as T (its controller class, or a view it serves): existing()
    // whether shown or not, shown() only while on show; null otherwise.
    template <class T = UICompoment>
    T* existing(const std::string& name)
    {
        return dynamic_cast<T*>(getUICompomentPtrByName(name));
    }
    template <class T = UICompoment>
    T* shown(const std::string& name)
    {
        return isShow(name) ? existing<T>(name) : nullptr;
    }

    std::string getCurrentComponentName() const { return m_currentName; }
    std::string getPreviousComponentName() const { return m_previousName; }

    // Offers a touch phase to the objects beneath except (the guide's overlay passes touches on).
    void dispatchTouchBegan(UIObject* except, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    void dispatchTouchEnded(UIObject* except, cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    void addUIToLayer(UICompoment* screen, int z, int layerType);
    UICompoment* findComponentByName(std::string name);

    UIObjectLayer* getLayer() const { return m_layer; }
    // What a touch at a point would reach (UIObjectLayer::probeTouch), each taker named by the
    // listed screen whose node walked to it, for the look check of the live scene.
    uigen::TapProbe tapProbe(const std::vector<uigen::LiveScreen>& screens);

    // Installed at start-up by the player-state library: the guide is told of every show and of
    // every hide through hide(); the pay-result flag keeps "ui_loading" up.
    void setShowHook(ScreenHook hook) { m_showHook = std::move(hook); }
    void setHideHook(ScreenHook hook) { m_hideHook = std::move(hook); }
    void setPayResultHook(PayResultHook hook) { m_payResultHook = std::move(hook); }

private:
    UIManager();
    void dropScreens();
    std::vector<UICompoment*> screensSnapshot() const;
    bool isListed(UICompoment* screen) const;

    // Screens in creation order, each retained while listed.
    std::vector<UICompoment*> m_screens;
    UIObjectLayer* m_layer;
    std::string m_currentName;
    std::string m_previousName;
    ScreenHook m_showHook;
    ScreenHook m_hideHook;
    PayResultHook m_payResultHook;
};

#endif
