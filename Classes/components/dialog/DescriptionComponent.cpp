/*
 * Shows a help picture in a box: creation builds the layout, each update loads the picture named
 * by the string parameter into the layout's loader, and a touch on mc_touch hides the box.
 */
#include "DescriptionComponent.h"

#include "INS_UIWidgets.h"
#include "UIManager.h"
#include "UI_description.h"

USING_NS_CC;

DescriptionComponent::~DescriptionComponent()
{
    UI_description::disposeUIAssets();
}

void DescriptionComponent::onCreationComplete()
{
    m_layout = UI_description::create();
    addChild(m_layout);
}

void DescriptionComponent::update()
{
    setPicture();
}

void DescriptionComponent::setPicture()
{
    UIComponentPara* para = getComponentParam();
    if (para == nullptr || m_layout == nullptr)
        return;
    // A string parameter of "intro" gives guide/intro.rgba.jpg.
    const std::string path = "guide/" + para->getStringParam() + ".rgba.jpg";
    CCSprite* picture = CCSprite::create(path.c_str());
    // A missing file logs and leaves the loader as it was.
    if (picture == nullptr) {
        CCLog("[DescriptionComponent::setPicture]no picture %s", path.c_str());
        return;
    }
    zuz1000::INS_UILoader* loader = m_layout->getLoader_back();
    const CCSize size = loader->getContentSize();
    // A centre anchor placed at half the loader's size puts the picture's middle on the loader's
    // middle.
    picture->setAnchorPoint(ccp(0.5f, 0.5f));
    picture->setPosition(ccp(size.width / 2, size.height / 2));
    loader->addChild(picture);
}

void DescriptionComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite != nullptr && sprite->getUIName() == "mc_touch")
        UIManager::sharedDirector()->hide("ui_description");
}
