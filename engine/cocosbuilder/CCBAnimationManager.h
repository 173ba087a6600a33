#ifndef KAV_CCBANIMATIONMANAGER_H
#define KAV_CCBANIMATIONMANAGER_H

#include <map>
#include <string>
#include <vector>

#include "CCActionInterval.h"
#include "CCNode.h"
#include "CCObject.h"
#include "CCBSequence.h"
#include "CCBValue.h"

NS_CC_EXT_BEGIN

class CCBAnimationManagerDelegate
{
public:
    virtual ~CCBAnimationManagerDelegate() {}
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

// The program's hook for timeline properties the manager does not know itself.
class CCAnimateExtendDelegate
{
public:
    virtual ~CCAnimateExtendDelegate() {}
    // Sets the property at once (tween > 0: the caller wants it eased over that time).
    virtual void setAnimatedProperty(const char* name, CCNode* node, CCObject* value, float tween) = 0;
    // The action from prevKeyframe (may be null: from time 0) to keyframe; null for none.
    virtual CCActionInterval* getAction(CCBKeyframe* prevKeyframe, CCBKeyframe* keyframe, const char* name, CCNode* node) = 0;
};

enum { kCCBAnimationActionTag = 0x7CCB0A01 };

// Plays the timelines of one CocosBuilder document on the engine's actions. Known
// properties: position, scale, rotation (also X and Y), skew, opacity, color, visible,
// displayFrame; any other name goes to m_pAnimateExtendDelegate. Starting a sequence stops the one running
// (its completion is not reported). The delegate (retained when it is a CCObject) hears of
// every sequence that runs to its end; then a chained sequence starts, unless the delegate
// started another one or the root node left the scene.
class CCBAnimationManager : public CCObject
{
public:
    static CCAnimateExtendDelegate* m_pAnimateExtendDelegate;

    CCBAnimationManager();
    virtual ~CCBAnimationManager();

    std::vector<CCBSequence*>& getSequences() { return m_sequences; }
    void addSequence(CCBSequence* seq);
    int getAutoPlaySequenceId() const { return m_nAutoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { m_nAutoPlaySequenceId = id; }
    int getSequenceId(const char* name);
    CCBSequence* getSequence(int id);
    float getSequenceDuration(const char* name);

    // The document's root node (not retained: the root holds the manager).
    CCNode* getRootNode() { return m_pRootNode; }
    void setRootNode(CCNode* node);
    const CCSize& getRootContainerSize() const { return m_rootContainerSize; }
    void setRootContainerSize(const CCSize& s) { m_rootContainerSize = s; }

    // Filled by the reader: the keyframes of a node (the node is retained unless it is the
    // root) and the value each animated property had in the file.
    void addNodeSequenceProperty(CCNode* node, int seqId, CCBSequenceProperty* prop);
    void setBaseValue(CCObject* value, CCNode* node, const char* propName);
    CCObject* getBaseValue(CCNode* node, const char* propName);
    // Moves what is kept for one node to another (a nested document replacing its holder).
    void moveAnimationsFromNode(CCNode* from, CCNode* to);
    // A timeline callback ("<target type>:<name>"); the target is not retained.
    void setCallFunc(const std::string& key, CCObject* target, SEL_CallFuncN selector);

    void runAnimationsForSequenceNamed(const char* name);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tween);
    void runAnimationsForSequenceIdTweenDuration(int seqId, float tween);
    // Null when no sequence is running.
    const char* getRunningSequenceName();
    const char* getLastCompletedSequenceName() const { return m_strLastCompleted.c_str(); }

    void setDelegate(CCBAnimationManagerDelegate* delegate);
    CCBAnimationManagerDelegate* getDelegate() { return m_pDelegate; }

    // Sets a property as a keyframe would (tween > 0 eases to it).
    void setAnimatedProperty(const char* name, CCNode* node, CCObject* value, float tween);

private:
    struct CallbackTarget
    {
        CCObject* target;
        SEL_CallFuncN selector;
    };
    typedef std::map<int, std::vector<CCBSequenceProperty*>> SeqProps;

    CCActionInterval* getAction(CCBKeyframe* kf0, CCBKeyframe* kf1, const char* name, CCNode* node);
    CCActionInterval* easeAction(CCActionInterval* action, int easingType, float easingOpt);
    void runPropertyKeyframes(CCNode* node, CCBSequenceProperty* prop, float tween);
    void runChannels(CCBSequence* seq);
    void stopAnimationsOn(CCNode* node);
    void sequenceCompleted();
    CCPoint positionFor(CCNode* node, const CCPoint& pt);
    void scaleFor(CCNode* node, float* xy);

    std::vector<CCBSequence*> m_sequences;
    std::vector<CCNode*> m_nodes; // nodes with keyframes, in the order first seen
    std::vector<CCNode*> m_retained; // those of them held here (never the root)
    std::map<CCNode*, SeqProps> m_nodeSequences;
    std::map<CCNode*, std::map<std::string, CCObject*>> m_baseValues;
    std::map<std::string, CallbackTarget> m_callbacks;
    int m_nAutoPlaySequenceId;
    CCNode* m_pRootNode;
    CCSize m_rootContainerSize;
    CCBSequence* m_pRunningSequence;
    CCBAnimationManagerDelegate* m_pDelegate;
    CCObject* m_pDelegateObject;
    std::string m_strLastCompleted;
    unsigned int m_uRunSerial;
};

NS_CC_EXT_END

#endif
