/*
 * Declares abstract interfaces that nodes implement for colour and opacity, blend functions,
 * textures, label text and director projection updates. Each is a class of pure virtual methods
 * and holds no state, so the implementing class stores every value. All but CCTextureProtocol
 * declare a virtual destructor, and CCTextureProtocol inherits one from CCBlendProtocol, so an
 * object can be deleted through any of these interface pointers.
 */
#ifndef __CC_PROTOCOLS_H__
#define __CC_PROTOCOLS_H__

#include "ccTypes.h"

NS_CC_BEGIN

class CCTexture2D;

// Colour and opacity of a node, with optional cascading to children.
class CCRGBAProtocol
{
public:
    virtual ~CCRGBAProtocol() {}
    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor(void) = 0;
    virtual const ccColor3B& getDisplayedColor(void) = 0;
    virtual GLubyte getDisplayedOpacity(void) = 0;
    virtual GLubyte getOpacity(void) = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual void setOpacityModifyRGB(bool bValue) = 0;
    virtual bool isOpacityModifyRGB(void) = 0;
    virtual bool isCascadeColorEnabled(void) = 0;
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled) = 0;
    virtual void updateDisplayedColor(const ccColor3B& color) = 0;
    virtual bool isCascadeOpacityEnabled(void) = 0;
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) = 0;
    virtual void updateDisplayedOpacity(GLubyte opacity) = 0;
};

class CCBlendProtocol
{
public:
    virtual ~CCBlendProtocol() {}
    virtual void setBlendFunc(ccBlendFunc blendFunc) = 0;
    virtual ccBlendFunc getBlendFunc(void) = 0;
};

// Deriving from CCBlendProtocol means any texture holder must also implement setBlendFunc and
// getBlendFunc.
class CCTextureProtocol : public CCBlendProtocol
{
public:
    virtual CCTexture2D* getTexture(void) = 0;
    virtual void setTexture(CCTexture2D* texture) = 0;
};

class CCLabelProtocol
{
public:
    virtual ~CCLabelProtocol() {}
    virtual void setString(const char* label) = 0;
    virtual const char* getString(void) = 0;
};

class CCDirectorDelegate
{
public:
    virtual ~CCDirectorDelegate() {}
    virtual void updateProjection(void) = 0;
};

NS_CC_END

#endif
