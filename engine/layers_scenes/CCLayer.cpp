/*
 * Implements CCLayer, which keeps its touch-dispatcher registration in step with its enabled flag,
 * mode, priority and running state, and CCLayerRGBA, which adds real and displayed colour and
 * opacity. Registration happens only while the layer runs: onEnter registers, onExit removes, and
 * setTouchEnabled acts at once only when m_bRunning is set. Mode and priority changes re-register
 * by switching touches off and on, so the dispatcher holds the current settings. The CCLayerRGBA
 * setters store the real value and, when cascading, recompute the displayed one from the parent's.
 */
#include "CCLayer.h"
#include "CCDirector.h"
#include "CCTouchDispatcher.h"
#include "CCPointExtension.h"

NS_CC_BEGIN

CCLayer::CCLayer()
    : m_bTouchEnabled(false), m_bAccelerometerEnabled(false), m_bKeypadEnabled(false), m_nTouchPriority(0),
      m_eTouchMode(kCCTouchesAllAtOnce)
{
    // With the anchor point ignored for positioning, the position places the layer's corner while
    // the anchor stays in the middle, the same set-up CCScene uses.
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

CCLayer::~CCLayer() {}

bool CCLayer::init()
{
    // Every layer starts window-sized; subclasses that take their own size, such as CCLayerColor,
    // set it after this call.
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

CCLayer* CCLayer::create()
{
    CCLayer* p = new CCLayer();
    return ccAutoreleaseIfInit(p, p->init());
}

void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
    // Standard delegates get fixed priority 0, so m_nTouchPriority only takes effect in one-by-one
    // mode.
    if (m_eTouchMode == kCCTouchesAllAtOnce) d->addStandardDelegate(this, 0);
    else d->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool CCLayer::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void CCLayer::setTouchEnabled(bool enabled)
{
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // When not running, only the flag changes; onEnter registers later if it is still set, so no
    // delegate is added for a layer outside the running tree.
    if (!m_bRunning) return;
    if (enabled) registerWithTouchDispatcher();
    else CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::setTouchMode(ccTouchesMode mode)
{
    if (m_eTouchMode == mode) return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled) {
        // Toggling off then on removes the old delegate and registers anew with the new mode; when
        // the layer is not running, both calls only flip the flag.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setTouchPriority(int priority)
{
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        // Same re-registration as setTouchMode, so the dispatcher picks up the new priority.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int CCLayer::getTouchPriority() { return m_nTouchPriority; }
int CCLayer::getTouchMode() { return m_eTouchMode; }

void CCLayer::onEnter()
{
    // Register before the children so that, among equal priorities, children (added
    // later, hence earlier in the dispatch order) see touches first.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
}

void CCLayer::onExit()
{
    // Removal comes before CCNode::onExit, mirroring onEnter, which registers before the children.
    if (m_bTouchEnabled) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void CCLayer::onEnterTransitionDidFinish()
{
    CCNode::onEnterTransitionDidFinish();
}

bool CCLayer::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    CC_UNUSED_PARAM(pTouch);
    CC_UNUSED_PARAM(pEvent);
    // Returning true claims the touch in one-by-one mode, so its moved, ended and cancelled events
    // come to this layer.
    return true;
}

void CCLayer::ccTouchMoved(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchEnded(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchCancelled(CCTouch*, CCEvent*) {}
void CCLayer::ccTouchesBegan(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesMoved(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesEnded(CCSet*, CCEvent*) {}
void CCLayer::ccTouchesCancelled(CCSet*, CCEvent*) {}

// ---- CCLayerRGBA ----

CCLayerRGBA::CCLayerRGBA()
    : _displayedOpacity(255), _realOpacity(255), _displayedColor(ccWHITE), _realColor(ccWHITE),
      _cascadeOpacityEnabled(false), _cascadeColorEnabled(false)
{
}

CCLayerRGBA::~CCLayerRGBA() {}

bool CCLayerRGBA::init()
{
    if (!CCLayer::init()) return false;
    // Reset after CCLayer::init so a reused object starts opaque white.
    _displayedOpacity = _realOpacity = 255;
    _displayedColor = _realColor = ccWHITE;
    return true;
}

CCLayerRGBA* CCLayerRGBA::create()
{
    CCLayerRGBA* p = new CCLayerRGBA();
    return ccAutoreleaseIfInit(p, p->init());
}

GLubyte CCLayerRGBA::getOpacity() { return _realOpacity; }
GLubyte CCLayerRGBA::getDisplayedOpacity() { return _displayedOpacity; }

void CCLayerRGBA::setOpacity(GLubyte opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    // Displayed and real values start equal; with cascading on, the displayed opacity is then
    // recomputed from the parent's cascaded opacity.
    if (_cascadeOpacityEnabled) updateDisplayedOpacity(ccCascadedParentOpacity(m_pParent));
}

void CCLayerRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Passes nullptr instead of the children when cascading is off, so the children are handed
    // over only for a cascading layer.
    ccCascadeOpacity(_displayedOpacity, _realOpacity, parentOpacity, _cascadeOpacityEnabled ? m_pChildren : nullptr);
}

bool CCLayerRGBA::isCascadeOpacityEnabled() { return _cascadeOpacityEnabled; }
// Changing the flag does not recompute the displayed opacity; the next setOpacity or parent update
// does.
void CCLayerRGBA::setCascadeOpacityEnabled(bool v) { _cascadeOpacityEnabled = v; }
const ccColor3B& CCLayerRGBA::getColor() { return _realColor; }
const ccColor3B& CCLayerRGBA::getDisplayedColor() { return _displayedColor; }

void CCLayerRGBA::setColor(const ccColor3B& color)
{
    _displayedColor = _realColor = color;
    // Same pattern as setOpacity: the real colour is stored as displayed too, then recomputed
    // against the parent only when colour cascading is on.
    if (_cascadeColorEnabled) updateDisplayedColor(ccCascadedParentColor(m_pParent));
}

void CCLayerRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    ccCascadeColor(_displayedColor, _realColor, parentColor, _cascadeColorEnabled ? m_pChildren : nullptr);
}

bool CCLayerRGBA::isCascadeColorEnabled() { return _cascadeColorEnabled; }
void CCLayerRGBA::setCascadeColorEnabled(bool v) { _cascadeColorEnabled = v; }

NS_CC_END
