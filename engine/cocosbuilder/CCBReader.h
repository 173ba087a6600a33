#ifndef KAV_CCBREADER_H
#define KAV_CCBREADER_H

#include <set>
#include <string>
#include <vector>

#include "CCNode.h"
#include "CCObject.h"
#include "CCBMemberVariableAssigner.h"
#include "CCBSelectorResolver.h"
#include "CCNodeLoaderListener.h"

NS_CC_BEGIN
class CCSpriteFrame;
NS_CC_END

NS_CC_EXT_BEGIN

class CCBAnimationManager;
class CCNodeLoader;
class CCNodeLoaderLibrary;
class CCBSequence;

enum { kCCBVersion = 5 };

// Reads a binary CocosBuilder document (.ccbi, version 5) into a node graph. One reader
// reads one document; its animation manager holds the document's timelines and travels
// with the root node (the root's user object). Any malformed input gives a null root and
// one log line naming the file.
class CCBReader : public CCObject
{
public:
    CCBReader(CCNodeLoaderLibrary* pCCNodeLoaderLibrary, CCBMemberVariableAssigner* pCCBMemberVariableAssigner = nullptr,
              CCBSelectorResolver* pCCBSelectorResolver = nullptr, CCNodeLoaderListener* pCCNodeLoaderListener = nullptr);
    // A reader for a nested document: same library, listeners and root path.
    explicit CCBReader(CCBReader* pCCBReader);
    virtual ~CCBReader();

    CCNode* readNodeGraphFromFile(const char* pCCBFileName);
    CCNode* readNodeGraphFromFile(const char* pCCBFileName, CCObject* pOwner);
    // pParentSize: the container of the root node (the window size by default).
    CCNode* readNodeGraphFromFile(const char* pCCBFileName, CCObject* pOwner, const CCSize& pParentSize);
    // pName only names the document in log lines.
    CCNode* readNodeGraphFromData(const unsigned char* pData, size_t nSize, CCObject* pOwner, const CCSize& pParentSize,
                                  const char* pName = "<data>");

    CCBAnimationManager* getAnimationManager() { return m_pAnimationManager; }

    // Prefixed to the image, font and nested document names the file holds.
    void setCCBRootPath(const char* pRootPath) { m_strRootPath = pRootPath ? pRootPath : ""; }
    const std::string& getCCBRootPath() const { return m_strRootPath; }

    CCBMemberVariableAssigner* getCCBMemberVariableAssigner() { return m_pMemberVariableAssigner; }
    CCBSelectorResolver* getCCBSelectorResolver() { return m_pSelectorResolver; }
    CCNodeLoaderListener* getCCNodeLoaderListener() { return m_pNodeLoaderListener; }
    CCNodeLoaderLibrary* getCCNodeLoaderLibrary() { return m_pLoaderLibrary; }
    CCObject* getOwner() { return m_pOwner; }
    bool isJSControlled() const { return m_bJSControlled; }
    const std::string& getFileName() const { return m_strFileName; }
    // Positions and sizes of type "multiply by resolution" use it.
    static float getResolutionScale() { return 1.0f; }

    // ---- reading primitives for loaders; each fails (see hasError) past the end of the data
    unsigned int readUInt();
    int readSInt();
    unsigned char readByte();
    bool readBool();
    float readFloat();
    std::string readCachedString();
    // A string naming a file; empty (and a log line) when it holds a zero
    // byte, which would cut the name short and open another file.
    std::string readCachedFileName();
    bool hasError() const { return m_bError; }
    // Marks the document invalid; the first reason is the one logged.
    void fail(const char* pReason);
    size_t remainingBytes() const { return m_pData ? m_nSize - m_nOffset : 0; }
    // A count of items; more than the bytes left fails as "<what> count past the end of the data".
    unsigned int readCount(const char* pWhat);

    // Helpers for loaders.
    static CCPoint getAbsolutePosition(const CCPoint& pt, int type, const CCSize& containerSize);
    static CCSize getAbsoluteSize(const CCSize& sz, int type, const CCSize& containerSize);
    CCSize getContainerSize(CCNode* pParent) const;
    // Properties of the node being read that some sequence animates.
    bool isAnimatedProperty(const char* name) const { return m_animatedProps.count(name) != 0; }
    // A sprite frame from a sheet (plist) or, with an empty sheet, an image file.
    CCSpriteFrame* loadSpriteFrame(const std::string& sheet, const std::string& frame);
    CCObject* resolveTarget(int targetType);

private:
    bool readHeader();
    bool readStringCache();
    bool readSequences();
    CCNode* readNodeGraph(CCNode* pParent);
    void resolveCallbacks();
    int readBit();
    void alignBits();

    const unsigned char* m_pData;
    size_t m_nSize;
    size_t m_nOffset;
    int m_nBit;
    bool m_bError;
    std::string m_strError;

    std::vector<std::string> m_stringCache;
    std::set<std::string> m_animatedProps;

    CCNodeLoaderLibrary* m_pLoaderLibrary;
    CCBMemberVariableAssigner* m_pMemberVariableAssigner;
    CCBSelectorResolver* m_pSelectorResolver;
    CCNodeLoaderListener* m_pNodeLoaderListener;
    CCBAnimationManager* m_pAnimationManager;
    CCObject* m_pOwner;
    bool m_bJSControlled;
    std::string m_strRootPath;
    std::string m_strFileName;
    int m_nDepth;
    bool m_bUsed;
    // Full paths of this document and the documents nesting it: one met again is a cycle.
    std::vector<std::string> m_openDocuments;
};

NS_CC_EXT_END

#endif
