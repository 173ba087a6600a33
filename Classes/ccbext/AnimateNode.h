#ifndef __ANIMATE_NODE_H__
#define __ANIMATE_NODE_H__

#include "cocos2d.h"
#include "CocosBuilder.h"
#include "TypeLoader.h"

#include <string>

class AnimateNode;

// Told of every timeline sequence an effect node finishes; isList and isLoop
// say whether the name holds "list" or "loop".
class AnimateCompletedDelegate
{
public:
    virtual ~AnimateCompletedDelegate() {}
    virtual void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList, bool isLoop) = 0;
};

// Root of a CocosBuilder effect file: keeps the file's timeline manager, plays
// its named sequences, tells a listener of each finished sequence and, unless
// autoRemove is cleared, removes itself when a sequence that is neither a loop
// nor a list ends.
class AnimateNode : public cocos2d::CCNode,
                    public cocos2d::extension::CCNodeLoaderListener,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver
{
public:
    static std::string msClassTypeName;
    static AnimateNode* create();

    class Loader : public TypeLoader
    {
    public:
        static Loader* loader();
        virtual cocos2d::CCNode* createCCNode(cocos2d::CCNode* parent, cocos2d::extension::CCBReader* reader);
        virtual std::string getClassTypename() { return AnimateNode::msClassTypeName; }
    };

    // Hears the timeline manager for its node; holds no reference on the node.
    class AnimateDelegate : public cocos2d::extension::CCBAnimationManagerDelegate, public cocos2d::CCObject
    {
    public:
        explicit AnimateDelegate(AnimateNode* node) : m_node(node) {}
        virtual void completedAnimationSequenceNamed(const char* name);
        void detach() { m_node = nullptr; }

    private:
        AnimateNode* m_node;
    };

    AnimateNode();
    virtual ~AnimateNode();

    virtual int getAnimateID() { return m_animateId; }
    virtual void setAnimateID(int id) { m_animateId = id; }
    // True exactly for the class's own name (a subclass does not answer to its base's).
    virtual bool _isKindOf(const std::string& name) { return name == getTypeName(); }
    virtual const std::string& getTypeName() { return msClassTypeName; }
    virtual void onNodeLoaded(cocos2d::CCNode* node, cocos2d::extension::CCNodeLoader* loader) {}
    virtual void onSubPanelNodeLoaded(cocos2d::CCNode* node, cocos2d::extension::CCNodeLoader* loader) {}
    // Binds the member "defaultNode" of this node.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* target, const char* name, cocos2d::CCNode* node);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* target, const char* name);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* target,
                                                                                   const char* name);
    virtual cocos2d::SEL_CallFuncN onResolveCCBCCCallFuncSelector(cocos2d::CCObject* target, const char* name);
    // The end of a sequence: tells the listener, then removes the node unless
    // the name holds "loop" or "list" or autoRemove is cleared.
    virtual void completedAnimationSequenceNamed(const char* name);
    virtual void onCreate() {}

    virtual bool init();
    virtual void onEnter();
    virtual void onExit();

    // Keeps the manager and hears its finished sequences; null is ignored.
    void setAniManager(cocos2d::extension::CCBAnimationManager* manager);
    cocos2d::extension::CCBAnimationManager* getAniManager() const { return m_manager; }
    // Runs the named sequence; nothing without a manager.
    void runAnimate(const char* name);
    void setAniDelegate(AnimateCompletedDelegate* delegate) { m_delegate = delegate; }
    cocos2d::CCNode* getDefaultNode() const { return m_defaultNode; }

    template <class T>
    bool isKind()
    {
        return getTypeName() == T::msClassTypeName;
    }

    bool autoRemove;

private:
    void dropManager();

    int m_animateId;
    cocos2d::CCNode* m_defaultNode;
    AnimateCompletedDelegate* m_delegate;
    cocos2d::extension::CCBAnimationManager* m_manager;
    AnimateDelegate* m_managerDelegate;
};

#endif
