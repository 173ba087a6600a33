/*
 * A node loaded from CocosBuilder that plays the sequences of a CCBAnimationManager and reports
 * when they end. setAniManager retains a manager and gives it an AnimateDelegate that forwards
 * each completion back to this node. completedAnimationSequenceNamed then tells the node's own
 * delegate. Unless autoRemove is off or the sequence name contains "loop" or "list", it also
 * removes the node from its parent. dropManager undoes the link when the manager is replaced and
 * when the node is destroyed. The Loader builds instances for the reader, which hands over
 * "defaultNode" through onAssignCCBMemberVariable.
 */
#include "AnimateNode.h"

#include <cstring>

using namespace cocos2d;
using namespace cocos2d::extension;

std::string AnimateNode::msClassTypeName = "AnimateNode";

AnimateNode* AnimateNode::create()
{
    AnimateNode* node = new AnimateNode();
    return ccAutoreleaseIfInit(node, node->init());
}

AnimateNode::Loader* AnimateNode::Loader::loader()
{
    Loader* loader = new Loader();
    loader->autorelease();
    return loader;
}

CCNode* AnimateNode::Loader::createCCNode(CCNode*, CCBReader*)
{
    return AnimateNode::create();
}

// Forwards only while it still points at a node.
void AnimateNode::AnimateDelegate::completedAnimationSequenceNamed(const char* name)
{
    if (m_node != nullptr)
        m_node->completedAnimationSequenceNamed(name);
}

AnimateNode::AnimateNode()
    : autoRemove(true), m_animateId(0), m_defaultNode(nullptr), m_delegate(nullptr), m_manager(nullptr),
      m_managerDelegate(nullptr)
{
}

AnimateNode::~AnimateNode()
{
    CC_SAFE_RELEASE(m_defaultNode);
    dropManager();
}

void AnimateNode::dropManager()
{
    if (m_managerDelegate != nullptr)
    {
        // A manager that lives on reaches nobody afterwards.
        m_managerDelegate->detach();
        // The manager's delegate is cleared only if it is still ours, so a delegate set by someone
        // else is left alone.
        if (m_manager != nullptr && m_manager->getDelegate() == m_managerDelegate)
            m_manager->setDelegate(nullptr);
        m_managerDelegate->release();
        m_managerDelegate = nullptr;
    }
    CC_SAFE_RELEASE_NULL(m_manager);
}

bool AnimateNode::init()
{
    return CCNode::init();
}

void AnimateNode::onEnter()
{
    CCNode::onEnter();
}

void AnimateNode::onExit()
{
    CCNode::onExit();
}

void AnimateNode::setAniManager(CCBAnimationManager* manager)
{
    // A null manager is ignored, and the current one stays linked.
    if (manager == nullptr)
        return;
    // Retaining before dropManager means passing the manager already held does not free it when
    // the old reference is released.
    manager->retain();
    dropManager();
    m_manager = manager;
    m_managerDelegate = new AnimateDelegate(this);
    m_manager->setDelegate(m_managerDelegate);
}

void AnimateNode::runAnimate(const char* name)
{
    if (m_manager != nullptr && name != nullptr)
        m_manager->runAnimationsForSequenceNamed(name);
}

bool AnimateNode::onAssignCCBMemberVariable(CCObject* target, const char* name, CCNode* node)
{
    // Only "defaultNode" on this node is taken; false leaves any other assignment unhandled here.
    if (target != this || name == nullptr || strcmp(name, "defaultNode") != 0)
        return false;
    // Retain before release, so that assigning the same node again keeps it alive.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(m_defaultNode);
    m_defaultNode = node;
    return true;
}

// No selectors resolve: menu items, controls and callbacks in the file bind nothing to this node.
SEL_MenuHandler AnimateNode::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler AnimateNode::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CallFuncN AnimateNode::onResolveCCBCCCallFuncSelector(CCObject*, const char*)
{
    return nullptr;
}

void AnimateNode::completedAnimationSequenceNamed(const char* name)
{
    const std::string sequence = name != nullptr ? name : "";
    // These are substring tests, so "idle_loop" counts as a loop and "list_a" as a list. Either
    // one keeps the node in place.
    const bool isLoop = sequence.find("loop") != std::string::npos;
    const bool isList = sequence.find("list") != std::string::npos;
    // The listener may drop its reference to the node.
    retain();
    if (m_delegate != nullptr)
        m_delegate->completedAnimationSequenceNamed(this, sequence.c_str(), isList, isLoop);
    if (autoRemove && !isLoop && !isList)
        removeFromParent();
    release();
}
