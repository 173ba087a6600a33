/*
 * Rebuilds the guide overlay on every show. It reads the step row for the guide id and the window
 * variant, then adds a window-sized container holding an invisible shade, the step picture and an
 * optional hand animation. With no picture or no row it hides itself at once. A tap inside the
 * picture is moved to the hand point, the overlay hides, the tap sound may play, and the same
 * touch is sent to UIManager as a began and an ended event. A hide leaves an empty container in
 * place.
 */
#include "NewPlayerGuideComponent.h"

#include "BGMManager.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_UIWidgets.h"
#include "NewPlayerGuideComponentParam.h"
#include "Table_Manager.h"
#include "UIManager.h"

USING_NS_CC;

namespace {

const char* const kName = "ui_newPlayerGuide";

int guideIdOf(UIComponentPara* para)
{
    NewPlayerGuideComponentParam* guide = dynamic_cast<NewPlayerGuideComponentParam*>(para);
    // 0 when the parameter is missing or of another type.
    return guide != nullptr ? guide->getGuideID() : 0;
}

} // namespace

zuz1000::INS_UIContainer* NewPlayerGuideComponent::addWindowContainer()
{
    zuz1000::INS_UIContainer* container = zuz1000::INS_UIContainer::create();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    container->setContentSize(window);
    container->setAnchorPoint(CCPointZero);
    container->setPosition(CCPointZero);
    addChild(container);
    return container;
}

void NewPlayerGuideComponent::onShow()
{
    const int guideId = guideIdOf(getComponentParam());
    removeAllChildren();
    m_row = nullptr;
    m_picture = nullptr;
    m_hand = nullptr;
    // Variant 1 is used for a window 1136 high; every other height uses variant 0.
    const int variant = CCDirector::sharedDirector()->getWinSize().height == 1136 ? 1 : 0;
    m_row = Table_Manager::sharedDirector()->getTable_newPlayerGuide(guideId, variant);
    if (m_row == nullptr) {
        CCLog("[NewPlayerGuideComponent::onShow]no guide row %d", guideId);
        return;
    }
    // A row without a picture has nothing to show, so the overlay closes itself.
    if (m_row->picture.empty()) {
        UIManager::sharedDirector()->hide(kName);
        return;
    }
    const std::string path = "guide/" + m_row->picture + ".rgba.jpg";
    CCSprite* picture = CCSprite::create(path.c_str());
    if (picture == nullptr) {
        // Nothing to tap: the overlay would hold every touch.
        CCLog("[NewPlayerGuideComponent::onShow]no picture %s", path.c_str());
        m_row = nullptr;
        UIManager::sharedDirector()->hide(kName);
        return;
    }
    zuz1000::INS_UIContainer* container = addWindowContainer();
    const CCSize window = container->getContentSize();
    // Alpha 0: invisible, but it covers the whole window below the picture at z -1.
    CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 0), window.width, window.height);
    shade->setAnchorPoint(CCPointZero);
    shade->setPosition(CCPointZero);
    container->addChild(shade, -1);

    picture->setAnchorPoint(CCPointZero);
    int x = 0, y = 0;
    // When the row gives no point, the picture stays at the origin.
    if (m_row->getPicturePoint(x, y))
        picture->setPosition(ccp(x, y));
    container->addChild(picture);
    m_picture = picture;

    if (m_row->getHandPoint(x, y)) {
        zuz1000::INS_AnimationAssets* assets = zuz1000::INS_AnimationAssetsCache::sharedDirector()->getAnimationAssets(
            "sceneObject", "comic_handeffect.xml", "hand");
        zuz1000::INS_Animation* hand = assets != nullptr ? zuz1000::INS_Animation::createWithAssets(assets) : nullptr;
        if (hand != nullptr) {
            container->addChild(hand);
            hand->setAnchorPoint(ccp(0.5f, 0.5f));
            hand->setLoop(0);
            hand->play();
            hand->setPosition(ccp(x, y));
            m_hand = hand;
        }
    }
}

void NewPlayerGuideComponent::onHide()
{
    removeAllChildren();
    m_row = nullptr;
    m_picture = nullptr;
    m_hand = nullptr;
    // Takes the touch that hid the overlay, so only the passed-on tap reaches the screens.
    addWindowContainer();
}

void NewPlayerGuideComponent::onTouchEndCompoment(CCTouch* touch, CCEvent* event)
{
    // Does nothing while no step is on screen.
    if (touch == nullptr || m_row == nullptr || m_picture == nullptr || m_picture->getParent() == nullptr)
        return;
    // boundingBox is in the parent's space, so the touch is converted into that same space before
    // the test.
    const CCPoint inParent = m_picture->getParent()->convertToNodeSpace(touch->getLocation());
    if (!m_picture->boundingBox().containsPoint(inParent))
        return;
    int x = 0, y = 0;
    if (m_row->getHandPoint(x, y)) {
        // Converts the hand point from this node's space to world space and then to UI
        // coordinates, the form the touch stores.
        const CCPoint hand = CCDirector::sharedDirector()->convertToUI(convertToWorldSpace(ccp(x, y)));
        touch->setTouchInfo(touch->getID(), hand.x, hand.y);
    }
    // Kept alive: the hide may bring the guide's next show at once.
    retain();
    UIManager::sharedDirector()->hide(kName);
    const int guideId = guideIdOf(getComponentParam());
    // The sound of the tap comes from the 640x960 row whatever the window.
    if (const Table_newPlayerGuide* row = Table_Manager::sharedDirector()->getTable_newPlayerGuide(guideId, 0)) {
        // The sound plays only for timing 2 and a sound id of at least 1.
        if (row->soundTiming == 2 && row->getSoundIdValue() >= 1)
            BGMManager::playSoundOnce(row->getSoundIdValue());
    }
    UIManager* ui = UIManager::sharedDirector();
    // A began followed by an ended forms one full tap for the screens beneath; release balances
    // the retain above.
    ui->dispatchTouchBegan(this, touch, event);
    ui->dispatchTouchEnded(this, touch, event);
    release();
}
