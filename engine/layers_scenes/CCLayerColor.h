/*
 * Declares CCLayerColor, a CCLayerRGBA that draws one flat-coloured quad covering its content
 * size, keeping corner positions and per-vertex colours in member arrays that setContentSize and
 * updateColor refresh.
 */
#ifndef KAV_CCLAYERCOLOR_H
#define KAV_CCLAYERCOLOR_H

#include "CCLayer.h"
#include "CCProtocols.h"

namespace cocos2d {

// A layer filled with one colour (straight alpha, drawn with SRC_ALPHA / ONE_MINUS_SRC_ALPHA).
class CCLayerColor : public CCLayerRGBA, public CCBlendProtocol {
public:
    CCLayerColor();
    virtual ~CCLayerColor();

    CREATE_FUNC(CCLayerColor)
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, GLfloat width, GLfloat height);

    virtual bool init();
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, GLfloat width, GLfloat height);

    virtual void draw();
    virtual void setContentSize(const CCSize& size);
    void changeWidthAndHeight(GLfloat w, GLfloat h);
    void changeWidth(GLfloat w);
    void changeHeight(GLfloat h);

    virtual void setColor(const ccColor3B& color);
    virtual void setOpacity(GLubyte opacity);
    virtual void updateDisplayedColor(const ccColor3B& parentColor);
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);

    virtual void setBlendFunc(ccBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
    virtual ccBlendFunc getBlendFunc() { return m_tBlendFunc; }

protected:
    // Virtual; each colour and opacity setter here calls it after the base update.
    virtual void updateColor();

    ccBlendFunc m_tBlendFunc;
    // Corners in triangle-strip order: origin, (width,0), (0,height), (width,height).
    ccVertex2F m_pSquareVertices[4];
    // One colour per vertex, all equal, normalised from the displayed colour and opacity.
    ccColor4F m_pSquareColors[4];
};

} // namespace cocos2d

#endif
