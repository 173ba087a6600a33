#ifndef LOGIN_CREATEUSERCOMPONENT_H
#define LOGIN_CREATEUSERCOMPONENT_H

#include <string>

#include "UICompoment.h"
#include "PlayerCmd.h"

class UI_3to1;
class UI_3to1_mc_whole;
namespace zuz1000 {
class INS_TextInput;
}

// "ui_3to1": names the character of a new account (a random name to start with) and asks
// the gateway to create it. Removed from the screen manager when hidden.
class CreateUserComponent : public UICompoment
{
public:
    enum { kStartingHero = 1001 };

    ~CreateUserComponent() override;

    void onCreationComplete() override;
    void onShow() override {}
    void onHide() override;
    void update() override {}
    void addEvent() override {}
    virtual void onUpdate() {}
    using UICompoment::update;
    void onTouchEndCompoment(zuz1000::INS_UISprite* sprite, cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    using UICompoment::onTouchEndCompoment;

    void clickChangeName();
    void submitCreate();

    // The create command for a name: at most 32 bytes, cut at a whole UTF-8 character.
    static Cmd::stCreateNewRoleUserCmd createCommand(const std::string& name);

    UI_3to1* getLayout() const { return m_layout; }
    zuz1000::INS_TextInput* getNameInput() const { return m_name; }

private:
    UI_3to1* m_layout = nullptr;
    UI_3to1_mc_whole* m_whole = nullptr;
    zuz1000::INS_TextInput* m_name = nullptr;
};

#endif
