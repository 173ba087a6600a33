#ifndef BATTLE_MOVEBACKCOMPONENT_H
#define BATTLE_MOVEBACKCOMPONENT_H

#include "UICompoment.h"

class UI_movieback;

// "ui_moveback": the black backdrop that stands above everything while a
// story movie plays. It takes no touch; its button stays hidden.
class MoveBackComponent : public UICompoment
{
public:
    ~MoveBackComponent() override;
    void onShow() override {}
    void onHide() override {}
    void update() override {}
    void onCreationComplete() override;

    UI_movieback* getBackUI() const { return backUI; }

private:
    UI_movieback* backUI = nullptr;
};

#endif
