/*
 * Builds the backdrop layout once, hides its button before adding it, and frees the layout's
 * assets when the component is destroyed.
 */
#include "MoveBackComponent.h"

#include "INS_UIWidgets.h"
#include "UI_movieback.h"

MoveBackComponent::~MoveBackComponent()
{
    UI_movieback::disposeUIAssets();
}

void MoveBackComponent::onCreationComplete()
{
    backUI = UI_movieback::create();
    if (backUI == nullptr)
        return;
    if (backUI->getMc_button() != nullptr)
        backUI->getMc_button()->setVisible(false);
    addChild(backUI);
}
