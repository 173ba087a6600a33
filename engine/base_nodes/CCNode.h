#ifndef __PLATFORM_CCNODE_H__
#define __PLATFORM_CCNODE_H__

#include "CCObject.h"
#include "CCArray.h"
#include "CCGeometry.h"
#include "CCAffineTransform.h"
#include "CCProtocols.h"
#include "ccTypes.h"
#include "ccMacros.h"
#include "kazmath.h"
#include "kmGL.h"

NS_CC_BEGIN

class CCCamera;
class CCGridBase;
class CCTouch;
class CCAction;
class CCActionManager;
class CCScheduler;
class CCGLProgram;
class CCComponent;

enum { kCCNodeTagInvalid = -1 };
enum { kCCNodeOnEnter, kCCNodeOnExit, kCCNodeOnEnterTransitionDidFinish, kCCNodeOnExitTransitionDidStart, kCCNodeOnCleanup };

// Node-level shader effects: 0 the node's own program, 1 super-highlight, 2 highlight,
// 3 lowlight, 4 grey.
enum ShaderEffect
{
    kShaderEffectNone = 0,
    kShaderEffectSuperHighlight = 1,
    kShaderEffectHighlight = 2,
    kShaderEffectLowlight = 3,
    kShaderEffectGray = 4
};

// Scene-graph node: children ordered by z (equal z keeps the order of arrival), a local
// transform from position, anchor, scale, rotation (degrees, clockwise) and skew, its own
// schedules and actions (paused while the node is not running).
class CCNode : public CCObject
{
public:
    CCNode(void);
    virtual ~CCNode(void);

    virtual bool init();
    // Shows the node with one of the shader effects (see ShaderEffect).
    virtual void setEffect(ShaderEffect effect);
    ShaderEffect getEffect() const { return (ShaderEffect)m_cEffect; }
    static CCNode* create(void);

    const char* description(void);

    // Content size multiplied by scale X (width) and scale Y (height).
    CCSize getRealContentSize() const;

    virtual void setZOrder(int zOrder);
    virtual void _setZOrder(int z) { m_nZOrder = z; }
    virtual int getZOrder() { return m_nZOrder; }
    virtual void setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
    virtual float getVertexZ() { return m_fVertexZ; }

    virtual void setScaleX(float fScaleX);
    virtual float getScaleX() { return m_fScaleX; }
    virtual void setScaleY(float fScaleY);
    virtual float getScaleY() { return m_fScaleY; }
    virtual void setScale(float scale);
    virtual float getScale();
    virtual void setScale(float fScaleX, float fScaleY);

    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX(void);
    virtual void setPositionY(float y);
    virtual float getPositionY(void);

    virtual void setSkewX(float fSkewX);
    virtual float getSkewX() { return m_fSkewX; }
    virtual void setSkewY(float fSkewY);
    virtual float getSkewY() { return m_fSkewY; }

    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint() { return m_obAnchorPoint; }
    virtual const CCPoint& getAnchorPointInPoints() { return m_obAnchorPointInPoints; }

    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }

    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() { return m_bVisible; }

    virtual void setRotation(float fRotation);
    virtual float getRotation();
    virtual void setRotationX(float fRotaionX);
    virtual float getRotationX() { return m_fRotationX; }
    virtual void setRotationY(float fRotationY);
    virtual float getRotationY() { return m_fRotationY; }

    virtual void setOrderOfArrival(unsigned int uOrderOfArrival) { m_uOrderOfArrival = uOrderOfArrival; }
    virtual unsigned int getOrderOfArrival() { return m_uOrderOfArrival; }

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() { return m_bIgnoreAnchorPointForPosition; }

    // Children
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    CCNode* getChildByTag(int tag);
    // The children in drawing order (z, then order of arrival); NULL when there are none.
    virtual CCArray* getChildren() { return m_pChildren; }
    unsigned int getChildrenCount(void) const;
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual CCNode* getParent() { return m_pParent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to the given z, after every child already at that z.
    virtual void reorderChild(CCNode* child, int zOrder);
    // Children are kept sorted at all times; kept for callers that expect it.
    virtual void sortAllChildren() {}

    virtual CCGridBase* getGrid() { return m_pGrid; }
    virtual void setGrid(CCGridBase* pGrid);

    virtual int getTag() const { return m_nTag; }
    virtual void setTag(int nTag) { m_nTag = nTag; }
    virtual void* getUserData() { return m_pUserData; }
    virtual void setUserData(void* pUserData) { m_pUserData = pUserData; }
    virtual CCObject* getUserObject() { return m_pUserObject; }
    virtual void setUserObject(CCObject* pUserObject);

    virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* pShaderProgram);

    virtual bool isRunning() { return m_bRunning; }

    // Life cycle; subclasses call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Stops every action and schedule of this node and its children.
    virtual void cleanup(void);

    virtual void draw(void) {}
    virtual void visit(void);

    // Bounding box in the parent's space.
    CCRect boundingBox(void);

    // Actions
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager() { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions(void);
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions(void);

    // Schedules (paused while the node is not running)
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler() { return m_pScheduler; }
    bool isScheduled(SEL_SCHEDULE selector);
    void scheduleUpdate(void);
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate(void);
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors(void);
    void resumeSchedulerAndActions(void);
    void pauseSchedulerAndActions(void);
    virtual void update(float delta) { CC_UNUSED_PARAM(delta); }

    // Transforms
    // Multiplies the current modelview matrix by this node's local transform.
    void transform(void);
    void transformAncestors(void);
    virtual void updateTransform(void) {}
    virtual CCAffineTransform nodeToParentTransform(void);
    virtual CCAffineTransform parentToNodeTransform(void);
    virtual CCAffineTransform nodeToWorldTransform(void);
    virtual CCAffineTransform worldToNodeTransform(void);
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);
    // An extra transform applied after the node's own (kept until changed).
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    // Script function told of this node's life-cycle events (through the script engine).
    virtual void registerScriptHandler(int handler) { m_nScriptHandler = handler; }
    virtual void unregisterScriptHandler(void) { m_nScriptHandler = 0; }
    inline int getScriptHandler() { return m_nScriptHandler; }

private:
    void scriptEvent(int action);
    void insertChild(CCNode* child, int z);
    void detachChild(CCNode* child, bool doCleanup);
    void childrenSnapshot(std::vector<CCNode*>& out);
    // Calls fn on every child, skipping those a callback has moved to another parent meanwhile.
    void forEachOwnChild(void (CCNode::*fn)());

protected:
    float m_fRotationX;
    float m_fRotationY;
    float m_fScaleX;
    float m_fScaleY;
    float m_fVertexZ;
    CCPoint m_obPosition;
    float m_fSkewX;
    float m_fSkewY;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sAdditionalTransform;
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCGridBase* m_pGrid;
    int m_nZOrder;
    CCArray* m_pChildren;
    CCNode* m_pParent;
    int m_nTag;
    void* m_pUserData;
    CCObject* m_pUserObject;
    CCGLProgram* m_pShaderProgram;
    // The node's own program while an effect is shown (retained); null otherwise.
    CCGLProgram* m_pSavedShaderProgram;
    unsigned char m_cEffect;
    unsigned int m_uOrderOfArrival;
    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
    bool m_bRunning;
    bool m_bTransformDirty;
    bool m_bInverseDirty;
    bool m_bUseAdditionalTransform;
    bool m_bVisible;
    bool m_bIgnoreAnchorPointForPosition;
    bool m_bReorderChildDirty;
    int m_nScriptHandler;
    int m_nUpdateScriptHandler;
};

// Shared by the RGBA nodes. What a parent passes down: its displayed values when it
// cascades them, white and 255 otherwise.
GLubyte ccCascadedParentOpacity(CCNode* pParent);
ccColor3B ccCascadedParentColor(CCNode* pParent);
// Sets a node's displayed value (its own scaled by its parent's), then hands it on to the
// RGBA children in pChildren (NULL when the node does not cascade).
void ccCascadeOpacity(GLubyte& displayed, GLubyte real, GLubyte parentOpacity, CCArray* pChildren);
void ccCascadeColor(ccColor3B& displayed, const ccColor3B& real, const ccColor3B& parentColor, CCArray* pChildren);

// A node with colour and opacity; cascading (off by default) passes the displayed colour
// and opacity down to children that have the same protocol.
class CCNodeRGBA : public CCNode, public CCRGBAProtocol
{
public:
    CCNodeRGBA();
    virtual ~CCNodeRGBA();
    virtual bool init();
    static CCNodeRGBA* create(void);

    virtual GLubyte getOpacity();
    virtual GLubyte getDisplayedOpacity();
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);

    virtual const ccColor3B& getColor(void);
    virtual const ccColor3B& getDisplayedColor();
    virtual void setColor(const ccColor3B& color);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);

    virtual void setOpacityModifyRGB(bool bValue) { CC_UNUSED_PARAM(bValue); }
    virtual bool isOpacityModifyRGB() { return false; }

protected:
    GLubyte _displayedOpacity;
    GLubyte _realOpacity;
    ccColor3B _displayedColor;
    ccColor3B _realColor;
    bool _cascadeColorEnabled;
    bool _cascadeOpacityEnabled;
};

NS_CC_END

#endif
