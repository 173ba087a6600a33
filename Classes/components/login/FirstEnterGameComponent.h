#ifndef LOGIN_FIRSTENTERGAMECOMPONENT_H
#define LOGIN_FIRSTENTERGAMECOMPONENT_H

#include "AnimateNode.h"
#include "UICompoment.h"

namespace zuz1000 {
class INS_UIContainer;
}

// "ui_firstEnterGame": the story prologue of a new account. It runs to the end of a
// timeline or is skipped; either way the tutorial battle starts, once.
class FirstEnterGameComponent : public UICompoment, public AnimateCompletedDelegate
{
public:
    static const char* const kSkipName; // the skip control's element name

    ~FirstEnterGameComponent() override;

    void onCreationComplete() override {}
    void onShow() override;
    void onHide() override;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop) override;

    AnimateNode* getPrologue() const { return m_prologue; }
    zuz1000::INS_UIContainer* getSkip() const { return m_skip; }
    bool isEnded() const { return m_ended; }

private:
    void endPrologue();

    AnimateNode* m_prologue = nullptr;
    zuz1000::INS_UIContainer* m_skip = nullptr;
    bool m_ended = false;
};

#endif
