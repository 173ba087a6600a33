/*
 * Plays the prologue of a new account and then starts the first battle. onShow hides the login
 * screen and builds, once each, the prologue animation node (with this object as its completion
 * delegate) and a skip control named kSkipName. A touch on that control and the end of any
 * timeline both reach endPrologue. Its m_ended flag lets the battle start, and the screen hide, a
 * single time.
 */
#include "FirstEnterGameComponent.h"

#include "AnimateActionManager.h"
#include "EffectNodes.h"
#include "INS_UIWidgets.h"
#include "MainCharacter.h"
#include "UIManager.h"

USING_NS_CC;

namespace {
const char* const kName = "ui_firstEnterGame";
const char* const kPrologueFile = "ccb/qianqiyindao_1.ccbi";
const char* const kSkipImage = "sceneAssets/img_movie_skip.rgba.jpg";
// Without its picture the skip control keeps a tappable size of its own.
const CCSize kSkipFallback(160, 80);
} // namespace

const char* const FirstEnterGameComponent::kSkipName = "mc_skip";

FirstEnterGameComponent::~FirstEnterGameComponent()
{
    // The delegate is cleared before the retained reference is dropped, so the node cannot call
    // back into a destroyed component.
    if (m_prologue != nullptr) {
        m_prologue->setAniDelegate(nullptr);
        m_prologue->release();
    }
}

void FirstEnterGameComponent::onShow()
{
    UIManager::sharedDirector()->hide("ui_login");
    const CCSize win = CCDirector::sharedDirector()->getWinSize();

    if (m_prologue == nullptr) {
        m_prologue = AnimateActionManager::instance()->createAniNode<SoulLevelUp>(kPrologueFile);
        if (m_prologue != nullptr) {
            // Kept here: the node may take itself off the screen when a timeline ends.
            m_prologue->retain();
            m_prologue->setPosition(ccp(win.width / 2, win.height / 2));
            m_prologue->setAniDelegate(this);
            addChild(m_prologue);
        } else {
            CCLog("[FirstEnterGameComponent::onShow]no prologue from %s; only the skip control", kPrologueFile);
        }
    }

    if (m_skip == nullptr) {
        m_skip = zuz1000::INS_UIContainer::create();
        m_skip->setUIName(kSkipName);
        m_skip->setAnchorPoint(CCPointZero);
        CCSprite* picture = CCSprite::create(kSkipImage);
        CCSize size = kSkipFallback;
        if (picture != nullptr) {
            picture->setAnchorPoint(CCPointZero);
            size = picture->getContentSize();
            m_skip->addChild(picture);
        } else {
            CCLog("[FirstEnterGameComponent::onShow]no skip picture %s", kSkipImage);
        }
        m_skip->setContentSize(size);
        // The control sits at the right edge, 100 below the top: on a 960 by 640 window with the
        // 160 by 80 fallback it goes to (800, 540).
        m_skip->setPosition(ccp(win.width - size.width, win.height - 100));
        addChild(m_skip);
    }
}

void FirstEnterGameComponent::onTouchEndCompoment(zuz1000::INS_UISprite* sprite, CCTouch*, CCEvent*)
{
    if (sprite != nullptr && sprite->getUIName() == kSkipName)
        endPrologue();
}

void FirstEnterGameComponent::completedAnimationSequenceNamed(AnimateNode*, const char*, bool, bool)
{
    endPrologue();
}

void FirstEnterGameComponent::endPrologue()
{
    // A timeline may end after a skip, before the screen is released: the battle starts once.
    if (m_ended)
        return;
    m_ended = true;
    MainCharacter::instance()->firstEnterBattle();
    UIManager::sharedDirector()->hide(kName);
}

void FirstEnterGameComponent::onHide()
{
    // Clearing the delegate keeps a timeline that ends after hiding from reaching endPrologue; the
    // screen is then removed from the manager.
    if (m_prologue != nullptr)
        m_prologue->setAniDelegate(nullptr);
    UIManager::sharedDirector()->remove(kName);
}
