#ifndef KAV_UICOMPOMENT_H
#define KAV_UICOMPOMENT_H

#include "UIComponentPara.h"
#include "UIObject.h"

#include <string>

class UIEffectScript;

// Base of every screen controller. The screen manager creates it by name, runs its
// creation hooks once, and shows and hides it; the screen fills the hooks.
class UICompoment : public UIObject
{
public:
    UICompoment();
    virtual ~UICompoment();

    using UIObject::init;
    using UIObject::update;

    // Life-cycle hooks, empty here.
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void update() {}
    virtual void initUI() {}
    virtual void addEvent() {}
    virtual void onDelayUpdate() {}
    virtual void onCreationComplete() {}

    // Press and release effects of the screen's effect script.
    virtual void onPreTouchBeginCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void onPreTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void onPreTouchMovedCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    virtual void onPreTouchCancelledCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Takes the effect script over (null: none).
    void init(UIEffectScript* effect);
    UIEffectScript* getEffectScript() const { return m_effect; }
    void setUIName(const std::string& name) { m_uiName = name; }
    std::string getUIName() const { return m_uiName; }

    // onCreationComplete, initUI, addEvent.
    void creationComplete();
    // The argument is not used.
    void show(bool withEffect);
    void hide(bool withEffect);
    void doHide();
    void showUIEffectCallBack(cocos2d::CCNode* node, void* data);
    void hideUIEffectCallBack(cocos2d::CCNode* node, void* data);

    // update() now, onDelayUpdate() 0.01 s later.
    void updateComponent();
    void delayUpdate(cocos2d::CCNode* node, void* data);

    // Takes para over and releases the record of the previous show.
    void setComponentParam(UIComponentPara* para);
    UIComponentPara* getComponentParam() const { return m_param; }

    void setHideToDisposeUILoaders(bool dispose) { m_hideDisposesLoaders = dispose; }
    bool isHideToDisposeUILoaders() const { return m_hideDisposesLoaders; }
    void diposeUILoaders(cocos2d::CCNode* node);

    void playUIChildEffect(cocos2d::CCNode* node);
    void prePlayUIChildEffect(cocos2d::CCNode* node);

private:
    void childEffectPass(cocos2d::CCNode* node, bool play);
    void playTouchEffect(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, bool began);

    std::string m_uiName;
    UIComponentPara* m_param;
    UIEffectScript* m_effect;
    bool m_hideDisposesLoaders;
};

#endif
