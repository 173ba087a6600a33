/*
 * Creates a plain node and reads its properties from a .ccbi stream, passing each value to a
 * virtual hook chosen by its type. parseProperties reads the counts of regular and extra
 * properties. For each property it reads a type id, a cached name and a platform byte, then the
 * value for that type, and calls the hook only when no read failed and the platform is "all". The
 * file values of animated properties are also stored as base values in the animation manager
 * before the hook runs. The base hooks set a few CCNode properties by name and log all other
 * names; an unknown type id fails the reader and ends parsing.
 */
#include "CCNodeLoader.h"

#include "CCBAnimationManager.h"
#include "CCBReader.h"
#include "CCBValue.h"
#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCNodeLoaderLibrary.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

#include <cstring>

NS_CC_EXT_BEGIN

CCNodeLoader* CCNodeLoader::loader()
{
    CCNodeLoader* l = new CCNodeLoader();
    l->autorelease();
    return l;
}

CCNode* CCNodeLoader::loadCCNode(CCNode* pParent, CCBReader* pCCBReader)
{
    // Returns whatever createCCNode builds; no properties are read here.
    return createCCNode(pParent, pCCBReader);
}

CCNode* CCNodeLoader::createCCNode(CCNode* pParent, CCBReader* pCCBReader)
{
    CC_UNUSED_PARAM(pParent);
    CC_UNUSED_PARAM(pCCBReader);
    // The base loader makes a plain CCNode; a subclass overrides this to build its own class of
    // node.
    return CCNode::create();
}

std::string CCNodeLoader::formatImageName(const std::string& name)
{
    // Only the first ".png" counts, and everything after it is dropped, so "ui/a.png.bak" becomes
    // "ui/a.rgba.jpg".
    size_t pos = name.find(".png");
    if (pos == std::string::npos) return name + ".rgba.jpg";
    return name.substr(0, pos) + ".rgba.jpg";
}

void CCNodeLoader::unexpectedProperty(const char* pPropertyName, CCBReader* pCCBReader)
{
    // The reader may be null, and then the file name is printed as empty.
    CCLog("[CCNodeLoader::parseProperties]%s: unexpected property '%s'",
          pCCBReader ? pCCBReader->getFileName().c_str() : "", pPropertyName);
}

namespace {

// Records the file's value of a property some sequence animates.
void keepBase(CCBReader* r, CCNode* node, const std::string& name, CCObject* value)
{
    // Nothing is stored when no sequence animates the property or when the reader has no animation
    // manager.
    if (r->isAnimatedProperty(name.c_str()) && r->getAnimationManager())
        r->getAnimationManager()->setBaseValue(value, node, name.c_str());
}

} // namespace

void CCNodeLoader::parseProperties(CCNode* pNode, CCNode* pParent, CCBReader* r)
{
    // Regular and extra properties go through the same loop, so only their sum is used.
    unsigned int numRegular = r->readUInt();
    unsigned int numExtra = r->readUInt();
    if (r->hasError()) return;
    unsigned long total = (unsigned long)numRegular + numExtra;
    // Each property takes at least three bytes (type, name, platform).
    if (total > r->remainingBytes()) {
        // Marks the reader failed before any property of this node is applied.
        r->fail("property count past the end of the data");
        return;
    }
    // The container size is computed once and reused for every position and size of this node.
    CCSize container = r->getContainerSize(pParent);

    // The loop also ends as soon as any read or nested load sets the reader's error.
    for (unsigned long i = 0; i < total && !r->hasError(); ++i) {
        unsigned int type = r->readUInt();
        std::string nameStr = r->readCachedString();
        unsigned char platform = r->readByte();
        // Returns before reading a value, since without a full header the length of the value is
        // unknown.
        if (r->hasError()) return;
        const char* name = nameStr.c_str();
        // Only properties for every platform apply here; the others are read and skipped.
        bool apply = platform == kCCBPlatformAll;

        // Each case reads its whole value before checking the error and the platform, which keeps
        // the stream aligned on the next property even when this one is skipped.
        switch (type) {
        case kCCBPropTypePosition: {
            float x = r->readFloat(), y = r->readFloat();
            int t = (int)r->readUInt();
            if (r->hasError() || !apply) break;
            // The base value keeps the raw file coordinates and their unit type, not the absolute
            // position that goes to the hook.
            keepBase(r, pNode, nameStr, CCBValue::createPair(x, y, t));
            onHandlePropTypePosition(pNode, pParent, name, r->getAbsolutePosition(CCPoint(x, y), t, container), r);
            break;
        }
        case kCCBPropTypeSize: {
            float w = r->readFloat(), h = r->readFloat();
            int t = (int)r->readUInt();
            if (r->hasError() || !apply) break;
            // Sizes are converted against the container, like positions, but no base value is
            // stored for them.
            onHandlePropTypeSize(pNode, pParent, name, r->getAbsoluteSize(CCSize(w, h), t, container), r);
            break;
        }
        case kCCBPropTypePoint:
        case kCCBPropTypePointLock: {
            float x = r->readFloat(), y = r->readFloat();
            if (r->hasError() || !apply) break;
            if (type == kCCBPropTypePoint)
                onHandlePropTypePoint(pNode, pParent, name, CCPoint(x, y), r);
            else
                onHandlePropTypePointLock(pNode, pParent, name, CCPoint(x, y), r);
            break;
        }
        case kCCBPropTypeScaleLock: {
            float xy[2];
            xy[0] = r->readFloat();
            xy[1] = r->readFloat();
            int t = (int)r->readUInt();
            if (r->hasError() || !apply) break;
            keepBase(r, pNode, nameStr, CCBValue::createPair(xy[0], xy[1], t));
            // The base value is stored before the resolution factor is applied; with a file scale
            // of 1 and a resolution scale of 2, the base value is 1 and the hook gets 2.
            if (t == kCCBScaleTypeMultiplyResolution) {
                xy[0] *= CCBReader::getResolutionScale();
                xy[1] *= CCBReader::getResolutionScale();
            }
            onHandlePropTypeScaleLock(pNode, pParent, name, xy, r);
            break;
        }
        case kCCBPropTypeDegrees:
        case kCCBPropTypeFloat: {
            float v = r->readFloat();
            if (r->hasError() || !apply) break;
            keepBase(r, pNode, nameStr, CCBValue::createFloat(v));
            if (type == kCCBPropTypeDegrees)
                onHandlePropTypeDegrees(pNode, pParent, name, v, r);
            else
                onHandlePropTypeFloat(pNode, pParent, name, v, r);
            break;
        }
        case kCCBPropTypeFloatScale: {
            float v = r->readFloat();
            int t = (int)r->readUInt();
            if (r->hasError() || !apply) break;
            // No base value is stored for this type, and only the value handed to the hook is
            // scaled.
            if (t == kCCBScaleTypeMultiplyResolution) v *= CCBReader::getResolutionScale();
            onHandlePropTypeFloatScale(pNode, pParent, name, v, r);
            break;
        }
        case kCCBPropTypeInteger:
        case kCCBPropTypeIntegerLabeled: {
            int v = r->readSInt();
            if (r->hasError() || !apply) break;
            if (type == kCCBPropTypeInteger)
                onHandlePropTypeInteger(pNode, pParent, name, v, r);
            else
                onHandlePropTypeIntegerLabeled(pNode, pParent, name, v, r);
            break;
        }
        case kCCBPropTypeFloatVar:
        case kCCBPropTypeFloatXY: {
            float v[2];
            v[0] = r->readFloat();
            v[1] = r->readFloat();
            if (r->hasError() || !apply) break;
            // Only the XY form is stored as a base value, with the default unit type 0.
            if (type == kCCBPropTypeFloatVar) {
                onHandlePropTypeFloatVar(pNode, pParent, name, v, r);
            } else {
                keepBase(r, pNode, nameStr, CCBValue::createPair(v[0], v[1]));
                onHandlePropTypeFloatXY(pNode, pParent, name, v, r);
            }
            break;
        }
        case kCCBPropTypeCheck: {
            bool v = r->readBool();
            if (r->hasError() || !apply) break;
            keepBase(r, pNode, nameStr, CCBValue::createBool(v));
            onHandlePropTypeCheck(pNode, pParent, name, v, r);
            break;
        }
        case kCCBPropTypeSpriteFrame: {
            std::string sheet = r->readCachedFileName();
            std::string frame = r->readCachedFileName();
            if (r->hasError() || !apply) break;
            CCSpriteFrame* sf = r->loadSpriteFrame(sheet, frame);
            // A frame that failed to load is not stored as a base value, but the hook is still
            // called with null.
            if (sf) keepBase(r, pNode, nameStr, sf);
            onHandlePropTypeSpriteFrame(pNode, pParent, name, sf, r);
            break;
        }
        case kCCBPropTypeAnimation: {
            std::string file = r->readCachedFileName();
            std::string anim = r->readCachedString();
            if (r->hasError() || !apply) break;
            // An empty name stays empty instead of turning into the bare root path.
            if (!file.empty()) file = r->getCCBRootPath() + file;
            onHandlePropTypeAnimation(pNode, pParent, name, file.c_str(), anim.c_str(), r);
            break;
        }
        case kCCBPropTypeTexture: {
            std::string file = r->readCachedFileName();
            if (r->hasError() || !apply) break;
            CCTexture2D* tex = nullptr;
            if (!file.empty()) {
                // The root path is added before the extension is swapped, so with root "ccb/" the
                // name "bg.png" loads "ccb/bg.rgba.jpg".
                std::string path = formatImageName(r->getCCBRootPath() + file);
                tex = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
                // After a failed load the hook still runs, with a null texture.
                if (!tex) CCLog("[CCNodeLoader::parseProperties]%s: cannot load texture %s", r->getFileName().c_str(), path.c_str());
            }
            onHandlePropTypeTexture(pNode, pParent, name, tex, r);
            break;
        }
        case kCCBPropTypeByte: {
            unsigned char v = r->readByte();
            if (r->hasError() || !apply) break;
            keepBase(r, pNode, nameStr, CCBValue::createByte(v));
            onHandlePropTypeByte(pNode, pParent, name, v, r);
            break;
        }
        case kCCBPropTypeColor3: {
            ccColor3B c;
            // The three channels are read in red, green, blue order.
            c.r = r->readByte();
            c.g = r->readByte();
            c.b = r->readByte();
            if (r->hasError() || !apply) break;
            keepBase(r, pNode, nameStr, CCBValue::createColor3(c));
            onHandlePropTypeColor3(pNode, pParent, name, c, r);
            break;
        }
        case kCCBPropTypeColor4FVar: {
            ccColor4F c[2];
            // Reads two colours of four floats each, in red, green, blue, alpha order.
            for (int k = 0; k < 2; ++k) {
                c[k].r = r->readFloat();
                c[k].g = r->readFloat();
                c[k].b = r->readFloat();
                c[k].a = r->readFloat();
            }
            if (r->hasError() || !apply) break;
            onHandlePropTypeColor4FVar(pNode, pParent, name, c, r);
            break;
        }
        case kCCBPropTypeFlip: {
            bool f[2];
            f[0] = r->readBool();
            f[1] = r->readBool();
            if (r->hasError() || !apply) break;
            onHandlePropTypeFlip(pNode, pParent, name, f, r);
            break;
        }
        case kCCBPropTypeBlendmode: {
            ccBlendFunc b;
            b.src = r->readUInt();
            b.dst = r->readUInt();
            if (r->hasError() || !apply) break;
            onHandlePropTypeBlendFunc(pNode, pParent, name, b, r);
            break;
        }
        case kCCBPropTypeFntFile: {
            std::string file = r->readCachedFileName();
            if (r->hasError() || !apply) break;
            if (!file.empty()) file = r->getCCBRootPath() + file;
            onHandlePropTypeFntFile(pNode, pParent, name, file.c_str(), r);
            break;
        }
        case kCCBPropTypeFontTTF: {
            std::string font = r->readCachedFileName();
            if (r->hasError() || !apply) break;
            // Font files (not system font names) sit under the root path.
            if (font.size() > 4 && font.compare(font.size() - 4, 4, ".ttf") == 0) font = r->getCCBRootPath() + font;
            onHandlePropTypeFontTTF(pNode, pParent, name, font.c_str(), r);
            break;
        }
        case kCCBPropTypeText:
        case kCCBPropTypeString: {
            std::string s = r->readCachedString();
            if (r->hasError() || !apply) break;
            if (type == kCCBPropTypeText)
                onHandlePropTypeText(pNode, pParent, name, s.c_str(), r);
            else
                onHandlePropTypeString(pNode, pParent, name, s.c_str(), r);
            break;
        }
        case kCCBPropTypeBlock: {
            std::string sel = r->readCachedString();
            int targetType = (int)r->readUInt();
            // Target type none means no handler, so the property is dropped without logging.
            if (r->hasError() || !apply || targetType == kCCBTargetTypeNone) break;
            CCObject* target = r->resolveTarget(targetType);
            // When the reader gives no target, the property is dropped without logging.
            if (!target) break;
            SEL_MenuHandler h = nullptr;
            // The target's own resolver is asked first, and the reader's resolver only when that
            // one returns null.
            if (CCBSelectorResolver* res = dynamic_cast<CCBSelectorResolver*>(target))
                h = res->onResolveCCBCCMenuItemSelector(target, sel.c_str());
            if (!h && r->getCCBSelectorResolver())
                h = r->getCCBSelectorResolver()->onResolveCCBCCMenuItemSelector(target, sel.c_str());
            if (!h) {
                CCLog("[CCNodeLoader::parseProperties]%s: skipping selector '%s': nothing resolves it",
                      r->getFileName().c_str(), sel.c_str());
                break;
            }
            // The data lives on this stack frame, so a hook that keeps it must copy the fields.
            BlockData data = {h, target};
            onHandlePropTypeBlock(pNode, pParent, name, &data, r);
            break;
        }
        case kCCBPropTypeBlockCCControl: {
            std::string sel = r->readCachedString();
            int targetType = (int)r->readUInt();
            // The event mask is read even when the property is skipped, so that the stream stays
            // aligned.
            int events = (int)r->readUInt();
            if (r->hasError() || !apply || targetType == kCCBTargetTypeNone) break;
            CCObject* target = r->resolveTarget(targetType);
            if (!target) break;
            SEL_CCControlHandler h = nullptr;
            // Same resolution order as for menu selectors: the target first, then the reader's
            // resolver.
            if (CCBSelectorResolver* res = dynamic_cast<CCBSelectorResolver*>(target))
                h = res->onResolveCCBCCControlSelector(target, sel.c_str());
            if (!h && r->getCCBSelectorResolver())
                h = r->getCCBSelectorResolver()->onResolveCCBCCControlSelector(target, sel.c_str());
            if (!h) {
                CCLog("[CCNodeLoader::parseProperties]%s: skipping selector '%s': nothing resolves it",
                      r->getFileName().c_str(), sel.c_str());
                break;
            }
            // As above, the data is only valid during the hook call.
            BlockCCControlData data = {h, target, events};
            onHandlePropTypeBlockCCControl(pNode, pParent, name, &data, r);
            break;
        }
        case kCCBPropTypeCCBFile: {
            std::string file = r->readCachedFileName();
            if (r->hasError() || !apply) break;
            CCNode* nested = nullptr;
            if (!file.empty()) {
                // A child reader built from this one reads the nested file with the same owner and
                // this node's container size, and is released once the graph has been read.
                CCBReader* sub = new CCBReader(r);
                nested = sub->readNodeGraphFromFile((r->getCCBRootPath() + file).c_str(), r->getOwner(),
                                                    r->getContainerSize(pParent));
                sub->release();
            }
            // The hook receives null for an empty file name or a failed read.
            onHandlePropTypeCCBFile(pNode, pParent, name, nested, r);
            break;
        }
        default:
            // The length of an unknown type's value is unknown, so the rest of the stream cannot
            // be parsed; the reader is failed and parsing stops.
            r->fail("unknown property type");
            return;
        }
    }
}

// ---- the base node's properties

void CCNodeLoader::onHandlePropTypePosition(CCNode* pNode, CCNode*, const char* n, CCPoint p, CCBReader* r)
{
    // Receives the absolute position already worked out from the unit type and the container.
    if (strcmp(n, "position") == 0) pNode->setPosition(p);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypePoint(CCNode* pNode, CCNode*, const char* n, CCPoint p, CCBReader* r)
{
    if (strcmp(n, "anchorPoint") == 0) pNode->setAnchorPoint(p);
    else unexpectedProperty(n, r);
}

// The base node has no point-lock property, so every name is logged.
void CCNodeLoader::onHandlePropTypePointLock(CCNode*, CCNode*, const char* n, CCPoint, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeSize(CCNode* pNode, CCNode*, const char* n, CCSize s, CCBReader* r)
{
    // The size has already been converted according to its unit type.
    if (strcmp(n, "contentSize") == 0) pNode->setContentSize(s);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeScaleLock(CCNode* pNode, CCNode*, const char* n, float* v, CCBReader* r)
{
    if (strcmp(n, "scale") == 0) {
        // Both scale factors have already been multiplied by the resolution scale when the file
        // asked for it.
        pNode->setScaleX(v[0]);
        pNode->setScaleY(v[1]);
    } else {
        unexpectedProperty(n, r);
    }
}

void CCNodeLoader::onHandlePropTypeFloat(CCNode*, CCNode*, const char* n, float, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeDegrees(CCNode* pNode, CCNode*, const char* n, float v, CCBReader* r)
{
    // Any other degree property is logged as unexpected.
    if (strcmp(n, "rotation") == 0) pNode->setRotation(v);
    else if (strcmp(n, "rotationX") == 0) pNode->setRotationX(v);
    else if (strcmp(n, "rotationY") == 0) pNode->setRotationY(v);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFloatScale(CCNode*, CCNode*, const char* n, float, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeInteger(CCNode* pNode, CCNode*, const char* n, int v, CCBReader* r)
{
    // Integers other than "tag" are logged as unexpected.
    if (strcmp(n, "tag") == 0) pNode->setTag(v);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeIntegerLabeled(CCNode*, CCNode*, const char* n, int, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFloatVar(CCNode*, CCNode*, const char* n, float*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFloatXY(CCNode* pNode, CCNode*, const char* n, float* v, CCBReader* r)
{
    // The two values are the X and Y skew, in that order.
    if (strcmp(n, "skew") == 0) {
        pNode->setSkewX(v[0]);
        pNode->setSkewY(v[1]);
    } else {
        unexpectedProperty(n, r);
    }
}

void CCNodeLoader::onHandlePropTypeCheck(CCNode* pNode, CCNode*, const char* n, bool v, CCBReader* r)
{
    // Any other boolean name is logged as unexpected.
    if (strcmp(n, "visible") == 0) pNode->setVisible(v);
    else if (strcmp(n, "ignoreAnchorPointForPosition") == 0) pNode->ignoreAnchorPointForPosition(v);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeSpriteFrame(CCNode*, CCNode*, const char* n, CCSpriteFrame*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeAnimation(CCNode*, CCNode*, const char* n, const char*, const char*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeTexture(CCNode*, CCNode*, const char* n, CCTexture2D*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeByte(CCNode* pNode, CCNode*, const char* n, unsigned char v, CCBReader* r)
{
    // A node without CCRGBAProtocol has "opacity" logged as unexpected as well.
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pNode);
    if (rgba && strcmp(n, "opacity") == 0) rgba->setOpacity(v);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeColor3(CCNode* pNode, CCNode*, const char* n, ccColor3B c, CCBReader* r)
{
    // As with opacity, "color" is applied only to nodes that implement CCRGBAProtocol.
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(pNode);
    if (rgba && strcmp(n, "color") == 0) rgba->setColor(c);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeColor4FVar(CCNode*, CCNode*, const char* n, ccColor4F*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFlip(CCNode*, CCNode*, const char* n, bool*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode*, const char* n, ccBlendFunc b, CCBReader* r)
{
    // "blendFunc" is applied only to nodes that implement CCBlendProtocol; on other nodes it is
    // logged.
    CCBlendProtocol* blend = dynamic_cast<CCBlendProtocol*>(pNode);
    if (blend && strcmp(n, "blendFunc") == 0) blend->setBlendFunc(b);
    else unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFntFile(CCNode*, CCNode*, const char* n, const char*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeString(CCNode*, CCNode*, const char* n, const char*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeText(CCNode*, CCNode*, const char* n, const char*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeFontTTF(CCNode*, CCNode*, const char* n, const char*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeBlock(CCNode*, CCNode*, const char* n, BlockData*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeBlockCCControl(CCNode*, CCNode*, const char* n, BlockCCControlData*, CCBReader* r)
{
    unexpectedProperty(n, r);
}

void CCNodeLoader::onHandlePropTypeCCBFile(CCNode*, CCNode*, const char* n, CCNode*, CCBReader* r)
{
    // The base loader does not use the nested node; it only logs the name.
    unexpectedProperty(n, r);
}

NS_CC_EXT_END
