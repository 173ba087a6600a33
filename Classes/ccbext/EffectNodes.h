#ifndef __EFFECT_NODES_H__
#define __EFFECT_NODES_H__

#include "AnimateNode.h"

// The effect-node classes: each is an AnimateNode that adds its name, a
// create() and a loader registered under that name.
template <class Self>
class EffectNode : public AnimateNode
{
public:
    static Self* create()
    {
        Self* node = new Self();
        return cocos2d::ccAutoreleaseIfInit(node, node->init());
    }

    class Loader : public TypeLoader
    {
    public:
        static Loader* loader()
        {
            Loader* loader = new Loader();
            loader->autorelease();
            return loader;
        }
        virtual cocos2d::CCNode* createCCNode(cocos2d::CCNode*, cocos2d::extension::CCBReader*)
        {
            return Self::create();
        }
        virtual std::string getClassTypename() { return Self::msClassTypeName; }
    };

    virtual const std::string& getTypeName() { return Self::msClassTypeName; }
    virtual bool _isKindOf(const std::string& name) { return name == Self::msClassTypeName; }
};

// Every effect-node class, in the order the effect node manager registers
// them (after AnimateNode itself).
#define KAV_EFFECT_NODE_CLASSES(X) \
    X(UpgradeFrontNode) \
    X(BuyFrontNode) \
    X(ModifyBattleMapNode) \
    X(FightCountDownNode) \
    X(BattleBeginGuideFrontNode) \
    X(BattleNotMoveStepNode) \
    X(BattleMoveStepXunHuanNode) \
    X(BattleMoveStepJianYiNode) \
    X(BattleMoveStepChuFaNode) \
    X(BattleTouchBeginNode) \
    X(JinhuaEffectNode) \
    X(JinhuaEffectTwoNode) \
    X(GoldDropNode) \
    X(BOSSBaoZha) \
    X(BOSSBeiJiBai) \
    X(ClickPickUp) \
    X(DituTishiNode) \
    X(SoulLevelUp)

// The rune star-up and new-item card: its "Default Timeline" callback ends
// the card's play and does nothing more.
class UpgradeFrontNode : public EffectNode<UpgradeFrontNode>
{
public:
    static std::string msClassTypeName;
    virtual cocos2d::SEL_CallFuncN onResolveCCBCCCallFuncSelector(cocos2d::CCObject* target, const char* name);
    void playEnd(cocos2d::CCNode* sender) {}
};

#define KAV_PLAIN_EFFECT_NODE(Name) \
    class Name : public EffectNode<Name> \
    { \
    public: \
        static std::string msClassTypeName; \
    };
// The new-item card flip leaves its "playend" callback unresolved: the item
// result screen shows the card by its own one-second schedule.
KAV_PLAIN_EFFECT_NODE(BuyFrontNode)
KAV_PLAIN_EFFECT_NODE(ModifyBattleMapNode)
KAV_PLAIN_EFFECT_NODE(FightCountDownNode)
KAV_PLAIN_EFFECT_NODE(BattleBeginGuideFrontNode)
KAV_PLAIN_EFFECT_NODE(BattleNotMoveStepNode)
KAV_PLAIN_EFFECT_NODE(BattleMoveStepXunHuanNode)
KAV_PLAIN_EFFECT_NODE(BattleMoveStepJianYiNode)
KAV_PLAIN_EFFECT_NODE(BattleMoveStepChuFaNode)
KAV_PLAIN_EFFECT_NODE(BattleTouchBeginNode)
KAV_PLAIN_EFFECT_NODE(JinhuaEffectNode)
KAV_PLAIN_EFFECT_NODE(JinhuaEffectTwoNode)
KAV_PLAIN_EFFECT_NODE(GoldDropNode)
KAV_PLAIN_EFFECT_NODE(BOSSBaoZha)
KAV_PLAIN_EFFECT_NODE(BOSSBeiJiBai)
KAV_PLAIN_EFFECT_NODE(ClickPickUp)
KAV_PLAIN_EFFECT_NODE(DituTishiNode)
KAV_PLAIN_EFFECT_NODE(SoulLevelUp)
#undef KAV_PLAIN_EFFECT_NODE

#endif
