/*
 * Reads a binary CocosBuilder document in a fixed order: a header, a table of strings, the
 * animation sequences, then the node graph, depth first, with each node's keyframes read before
 * the node exists. All reads share one cursor (m_nOffset, plus m_nBit inside bit-coded integers)
 * and an error flag that, once set, stays set; later reads then return zero, so callers may check
 * it once after a run of reads. Node loaders call the public primitives back while parsing
 * properties. The animation manager collects sequences, keyframes, the root and the resolved
 * callbacks; on success it is attached to the root and the auto-play sequence starts.
 */
#include "CCBReader.h"

#include "CCBAnimationManager.h"
#include "CCBSequence.h"
#include "CCBValue.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCLog.h"
#include "CCNodeLoader.h"
#include "CCNodeLoaderLibrary.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCStandardNodeLoaders.h"
#include "CCTextureCache.h"

#include <algorithm>
#include <cstring>

NS_CC_EXT_BEGIN

namespace {
// Deeper graphs or nesting than this are taken as malformed (they would only exhaust the stack).
const int kMaxGraphDepth = 256;
const int kMaxNestedFiles = 8;
// Keyframe times and numbers beyond this are no animation anyone made: they would only overflow
// where the timeline turns them into whole numbers (an opacity, a frame count).
const float kMaxKeyframeMagnitude = 1e7f;

bool keyframeNumberOk(float v)
{
    // Both comparisons are false for NaN, so a NaN keyframe number is rejected like an
    // out-of-range one.
    return v >= -kMaxKeyframeMagnitude && v <= kMaxKeyframeMagnitude; // false for NaN too
}
} // namespace

CCBReader::CCBReader(CCNodeLoaderLibrary* lib, CCBMemberVariableAssigner* assigner, CCBSelectorResolver* resolver,
                     CCNodeLoaderListener* listener)
    : m_pData(nullptr), m_nSize(0), m_nOffset(0), m_nBit(0), m_bError(false), m_pLoaderLibrary(lib),
      m_pMemberVariableAssigner(assigner), m_pSelectorResolver(resolver), m_pNodeLoaderListener(listener),
      m_pAnimationManager(new CCBAnimationManager()), m_pOwner(nullptr), m_bJSControlled(false), m_nDepth(0), m_bUsed(false)
{
    // The library is shared with nested readers, which hold their own reference through the
    // delegating constructor below.
    if (m_pLoaderLibrary) m_pLoaderLibrary->retain();
}

// Delegates to the main constructor, so the child reader has its own animation manager and is
// usable for one document only.
CCBReader::CCBReader(CCBReader* parent)
    : CCBReader(parent->m_pLoaderLibrary, parent->m_pMemberVariableAssigner, parent->m_pSelectorResolver,
                parent->m_pNodeLoaderListener)
{
    m_strRootPath = parent->m_strRootPath;
    m_nDepth = parent->m_nDepth + 1;
    // A copy, so documents opened by the child do not show up in the parent's list; only its
    // ancestors are seen as cycles.
    m_openDocuments = parent->m_openDocuments;
}

CCBReader::~CCBReader()
{
    if (m_pAnimationManager) m_pAnimationManager->release();
    if (m_pLoaderLibrary) m_pLoaderLibrary->release();
}

CCNode* CCBReader::readNodeGraphFromFile(const char* file)
{
    return readNodeGraphFromFile(file, nullptr);
}

CCNode* CCBReader::readNodeGraphFromFile(const char* file, CCObject* owner)
{
    return readNodeGraphFromFile(file, owner, CCDirector::sharedDirector()->getWinSize());
}

CCNode* CCBReader::readNodeGraphFromFile(const char* file, CCObject* owner, const CCSize& parentSize)
{
    if (!file || !*file) {
        CCLog("[CCBReader::readNodeGraphFromFile]no file name");
        return nullptr;
    }
    std::string name = file;
    // Appends the extension when the name does not already end with it: "menu" becomes
    // "menu.ccbi", while "menu.ccbi" stays as it is.
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".ccbi") != 0) name += ".ccbi";
    if (m_nDepth > kMaxNestedFiles) {
        CCLog("[CCBReader::readNodeGraphFromFile]%s: documents nested too deep", name.c_str());
        return nullptr;
    }
    std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    // Without this a document holding itself several times would be read exponentially often.
    if (std::find(m_openDocuments.begin(), m_openDocuments.end(), path) != m_openDocuments.end()) {
        CCLog("[CCBReader::readNodeGraphFromFile]%s: the document includes itself", name.c_str());
        return nullptr;
    }
    // The path stays in the list even when the read below fails, so a later attempt by this reader
    // on the same path is reported as a cycle.
    m_openDocuments.push_back(path);
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!data) {
        CCLog("[CCBReader::readNodeGraphFromFile]%s: cannot read the file", name.c_str());
        return nullptr;
    }
    CCNode* node = readNodeGraphFromData(data, size, owner, parentSize, name.c_str());
    // The buffer from getFileData is freed here; readNodeGraphFromData clears its pointer to it
    // before returning.
    delete[] data;
    return node;
}

CCNode* CCBReader::readNodeGraphFromData(const unsigned char* data, size_t size, CCObject* owner,
                                         const CCSize& parentSize, const char* name)
{
    m_strFileName = name ? name : "";
    if (m_bUsed) {
        CCLog("[CCBReader::readNodeGraphFromData]%s: a reader reads one document", m_strFileName.c_str());
        return nullptr;
    }
    // Set before the library check, so even a rejected call uses up the reader.
    m_bUsed = true;
    if (!m_pLoaderLibrary) {
        CCLog("[CCBReader::readNodeGraphFromData]%s: no loader library", m_strFileName.c_str());
        return nullptr;
    }
    m_pData = data;
    // With null data the size is taken as 0, so readHeader fails with the bad-magic reason instead
    // of reading through the pointer.
    m_nSize = data ? size : 0;
    m_nOffset = 0;
    m_nBit = 0;
    m_bError = false;
    m_pOwner = owner;
    // Set before the graph is read, so getContainerSize(nullptr) gives the loaders of the root
    // node this size.
    m_pAnimationManager->setRootContainerSize(parentSize);

    CCNode* root = nullptr;
    // Each step runs only when the one before succeeded; the graph is read last because it needs
    // the string table and sequence ids.
    if (readHeader() && readStringCache() && readSequences()) root = readNodeGraph(nullptr);
    // Bytes after the graph are tolerated and only logged.
    if (root && !m_bError && m_nOffset < m_nSize)
        CCLog("[CCBReader::readNodeGraphFromData]%s: %u bytes after the node graph ignored", m_strFileName.c_str(),
              (unsigned)(m_nSize - m_nOffset));
    // From here on remainingBytes reports 0, since the buffer may be freed by the caller.
    m_pData = nullptr;
    if (!root || m_bError) {
        CCLog("[CCBReader::readNodeGraphFromData]%s: %s", m_strFileName.c_str(),
              m_strError.empty() ? "no node graph" : m_strError.c_str());
        // Drops the partly built root so the manager does not point at nodes of a failed document.
        m_pAnimationManager->setRootNode(nullptr);
        return nullptr;
    }

    // Runs after the whole graph so the document root is known when callback targets are resolved.
    resolveCallbacks();
    // The manager lives as long as the root node.
    root->setUserObject(m_pAnimationManager);
    int autoPlay = m_pAnimationManager->getAutoPlaySequenceId();
    // Callbacks are registered above, so the first auto-played run can already fire them; -1 means
    // no auto-play.
    if (autoPlay != -1) m_pAnimationManager->runAnimationsForSequenceIdTweenDuration(autoPlay, 0);
    return root;
}

void CCBReader::fail(const char* reason)
{
    // Only the first reason is kept, so the logged message names the earliest failure.
    if (!m_bError) m_strError = reason ? reason : "invalid";
    m_bError = true;
}

// ---- primitives

void CCBReader::alignBits()
{
    // Moves past a partly read byte; a byte-aligned cursor is left as it is.
    if (m_nBit) {
        m_nBit = 0;
        ++m_nOffset;
    }
}

unsigned char CCBReader::readByte()
{
    // Aligns first, so a byte read after a bit-coded integer starts on a fresh byte.
    alignBits();
    // After any failure every primitive returns zero without moving the cursor.
    if (m_bError) return 0;
    if (m_nOffset >= m_nSize) {
        fail("truncated data");
        return 0;
    }
    return m_pData[m_nOffset++];
}

bool CCBReader::readBool()
{
    return readByte() != 0;
}

// The next bit, least significant first within a byte; -1 (and the document fails) past the end.
int CCBReader::readBit()
{
    if (m_nOffset >= m_nSize) {
        fail("truncated data");
        return -1;
    }
    // Bits come least significant first: the byte 0x06 gives 0, 1, 1, 0, 0, 0, 0, 0.
    int bit = (m_pData[m_nOffset] >> m_nBit) & 1;
    if (++m_nBit == 8) {
        m_nBit = 0;
        ++m_nOffset;
    }
    return bit;
}

// Elias gamma code of value + 1, bits taken from the least significant end of each byte.
unsigned int CCBReader::readUInt()
{
    // Reading starts at a byte boundary and ends on one, so the code never shares a byte with
    // other values.
    alignBits();
    if (m_bError) return 0;
    int zeros = 0;
    for (;;) {
        int bit = readBit();
        if (bit < 0) return 0;
        if (bit) break;
        // More than 32 leading zeros could not fit the 32-bit result; the 64-bit accumulator below
        // holds up to 33 bits.
        if (++zeros > 32) {
            fail("integer too long");
            return 0;
        }
    }
    unsigned long long num = 1;
    for (int i = 0; i < zeros; ++i) {
        int bit = readBit();
        if (bit < 0) return 0;
        // Example on byte 0x06: one zero, then the stop bit, then one bit of 1, so num is binary
        // 11 = 3 and the result is 2.
        num = (num << 1) | (unsigned)bit;
    }
    alignBits();
    // With 32 zeros num can reach 2^33 - 1; anything above 2^32 fails rather than being truncated.
    if (num - 1 > 0xFFFFFFFFull) {
        fail("integer too large");
        return 0;
    }
    return (unsigned int)(num - 1);
}

int CCBReader::readSInt()
{
    // Same code, on m >= 1: odd m is m / 2, even m is -(m / 2).
    unsigned long long m = (unsigned long long)readUInt() + 1;
    if (m_bError) return 0;
    // Tracing: 0 reads as 0, 1 as -1, 2 as 1, 3 as -2, so small magnitudes of either sign take few
    // bits.
    long long v = (m & 1) ? (long long)(m / 2) : -(long long)(m / 2);
    if (v > 0x7FFFFFFFll || v < -0x7FFFFFFFll - 1) {
        fail("integer too large");
        return 0;
    }
    return (int)v;
}

float CCBReader::readFloat()
{
    unsigned char type = readByte();
    if (m_bError) return 0;
    // Types 0 to 3 stand for fixed values with no further bytes; 4 is a signed integer in the bit
    // code; any other type byte is followed by four raw bytes.
    switch (type) {
    case 0: return 0.0f;
    case 1: return 1.0f;
    case 2: return -1.0f;
    case 3: return 0.5f;
    case 4: return (float)readSInt();
    default: {
        // readByte above ensured the offset is at most the size, so this subtraction does not
        // wrap.
        if (m_nSize - m_nOffset < 4) {
            fail("truncated data");
            return 0;
        }
        // The four bytes are assembled least significant first and copied bit for bit into the
        // float, which keeps the result independent of the host's byte order.
        uint32_t bits = (uint32_t)m_pData[m_nOffset] | ((uint32_t)m_pData[m_nOffset + 1] << 8) |
                        ((uint32_t)m_pData[m_nOffset + 2] << 16) | ((uint32_t)m_pData[m_nOffset + 3] << 24);
        m_nOffset += 4;
        float f;
        memcpy(&f, &bits, 4);
        return f;
    }
    }
}

std::string CCBReader::readCachedString()
{
    unsigned int index = readUInt();
    if (m_bError) return std::string();
    if (index >= m_stringCache.size()) {
        fail("string index out of range");
        return std::string();
    }
    // Returns a copy, so later changes to the table do not touch it.
    return m_stringCache[index];
}

std::string CCBReader::readCachedFileName()
{
    std::string name = readCachedString();
    // Table strings are built with an explicit length and may hold zero bytes, so a file name is
    // checked before it reaches path functions that stop at the first zero.
    if (name.find('\0') == std::string::npos)
        return name;
    CCLog("[CCBReader]%s: file name holding a zero byte ignored: %s", m_strFileName.c_str(), name.c_str());
    return std::string();
}

// Every counted item takes at least one byte: a count past the end of the data marks the
// document invalid (and reads as 0) before anything is allocated for it.
unsigned int CCBReader::readCount(const char* what)
{
    unsigned int n = readUInt();
    if (m_bError) return 0;
    // Assumes each item needs at least one byte, so a count of 1000 with 200 bytes left fails
    // before any loop or allocation runs.
    if (n > remainingBytes()) {
        // Sets the error directly rather than through fail; only reached while no error is set, so
        // the first-reason rule still holds.
        m_strError = std::string(what) + " count past the end of the data";
        m_bError = true;
        return 0;
    }
    return n;
}

// ---- document parts

bool CCBReader::readHeader()
{
    // The first four bytes must match the magic exactly; the offset is then set past them
    // explicitly, since no primitive read them.
    if (m_nSize < 4 || memcmp(m_pData, "ibcc", 4) != 0) {
        fail("not a CocosBuilder file (bad magic)");
        return false;
    }
    m_nOffset = 4;
    unsigned int version = readUInt();
    if (m_bError) return false;
    if (version != kCCBVersion) {
        m_strError = "unsupported version " + std::to_string(version);
        m_bError = true;
        return false;
    }
    // When set, each node record carries an extra string that readNodeGraph reads and discards.
    m_bJSControlled = readBool();
    return !m_bError;
}

bool CCBReader::readStringCache()
{
    unsigned int count = readUInt();
    if (m_bError) return false;
    // Each string needs at least its two length bytes, so more strings than half the remaining
    // bytes cannot fit.
    if ((size_t)count > remainingBytes() / 2) {
        fail("string count past the end of the data");
        return false;
    }
    m_stringCache.clear();
    m_stringCache.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        unsigned int hi = readByte();
        unsigned int lo = readByte();
        if (m_bError) return false;
        // The length is big-endian, unlike the bit code: hi 0x01 and lo 0x02 give 258.
        size_t len = (hi << 8) | lo;
        if (len > remainingBytes()) {
            fail("string length past the end of the data");
            return false;
        }
        // Copies exactly len bytes into its own string, zero bytes included.
        m_stringCache.emplace_back((const char*)m_pData + m_nOffset, len);
        m_nOffset += len;
    }
    return true;
}

bool CCBReader::readSequences()
{
    unsigned int count = readCount("sequence");
    if (m_bError) return false;
    for (unsigned int i = 0; i < count; ++i) {
        CCBSequence* seq = CCBSequence::create();
        seq->setDuration(readFloat());
        seq->setName(readCachedString().c_str());
        // The id is stored as read, not the position in the file; getSequence and the keyframes of
        // nodes refer to sequences by it.
        seq->setSequenceId((int)readUInt());
        seq->setChainedSequenceId(readSInt());
        unsigned int callbacks = readCount("callback");
        if (m_bError) return false;
        // The loop stops at the first failure; the check after the sound channel then rejects the
        // whole document, so a half-read sequence is never added.
        for (unsigned int k = 0; k < callbacks && !m_bError; ++k) {
            CCBCallbackKeyframe cb;
            cb.time = readFloat();
            cb.name = readCachedString();
            cb.targetType = (int)readUInt();
            seq->getCallbackChannel().push_back(cb);
        }
        unsigned int sounds = readCount("sound");
        if (m_bError) return false;
        for (unsigned int k = 0; k < sounds && !m_bError; ++k) {
            CCBSoundKeyframe s;
            s.time = readFloat();
            s.file = readCachedFileName();
            s.pitch = readFloat();
            s.pan = readFloat();
            s.gain = readFloat();
            seq->getSoundChannel().push_back(s);
        }
        if (m_bError) return false;
        m_pAnimationManager->addSequence(seq);
    }
    // Read after all sequences, and applied only if the document loads; readNodeGraphFromData
    // starts it.
    m_pAnimationManager->setAutoPlaySequenceId(readSInt());
    return !m_bError;
}

CCNode* CCBReader::readNodeGraph(CCNode* pParent)
{
    // One counter for all calls of this function; the guard undoes its increment on every return,
    // so a failed subtree leaves it where it was.
    static int depth = 0;
    struct DepthGuard {
        DepthGuard() { ++depth; }
        ~DepthGuard() { --depth; }
    } guard;
    if (depth > kMaxGraphDepth) {
        fail("node graph nested too deep");
        return nullptr;
    }

    std::string className = readCachedString();
    // The string is consumed only to keep the cursor in step with the data.
    if (m_bJSControlled) readCachedString(); // the JS controller's name: no scripts here
    int memberType = (int)readUInt();
    std::string memberName;
    // The member name is present only when a target type is given.
    if (memberType != kCCBTargetTypeNone) memberName = readCachedString();
    if (m_bError) return nullptr;

    // Keyframes come before the node exists; keep them until it does.
    struct PendingProp {
        int seqId;
        CCBSequenceProperty* prop;
    };
    std::vector<PendingProp> pending;
    // Filled below with the names of this node's animated properties; loaders ask
    // isAnimatedProperty while parsing properties, and the set is cleared again after that.
    m_animatedProps.clear();
    unsigned int numSeqs = readCount("sequence");
    for (unsigned int i = 0; i < numSeqs && !m_bError; ++i) {
        int seqId = (int)readUInt();
        unsigned int numProps = readCount("property");
        for (unsigned int p = 0; p < numProps && !m_bError; ++p) {
            std::string propName = readCachedString();
            int propType = (int)readUInt();
            unsigned int numKeyframes = readCount("keyframe");
            if (m_bError) break;
            CCBSequenceProperty* prop = CCBSequenceProperty::create(propName.c_str(), propType);
            for (unsigned int k = 0; k < numKeyframes && !m_bError; ++k) {
                CCBKeyframe* kf = CCBKeyframe::create();
                kf->setTime(readFloat());
                bool inRange = keyframeNumberOk(kf->getTime());
                int easing = (int)readUInt();
                kf->setEasingType(easing);
                // Only easing types in this range carry an extra float option.
                if (easing >= kCCBKeyframeEasingCubicIn && easing <= kCCBKeyframeEasingElasticInOut) {
                    kf->setEasingOpt(readFloat());
                    inRange = inRange && keyframeNumberOk(kf->getEasingOpt());
                }
                CCObject* value = nullptr;
                switch (propType) {
                case kCCBPropTypeCheck: value = CCBValue::createBool(readBool()); break;
                case kCCBPropTypeByte: value = CCBValue::createByte(readByte()); break;
                case kCCBPropTypeColor3: {
                    ccColor3B c;
                    c.r = readByte();
                    c.g = readByte();
                    c.b = readByte();
                    value = CCBValue::createColor3(c);
                    break;
                }
                case kCCBPropTypeDegrees: {
                    float v = readFloat();
                    inRange = inRange && keyframeNumberOk(v);
                    value = CCBValue::createFloat(v);
                    break;
                }
                case kCCBPropTypeScaleLock:
                case kCCBPropTypePosition:
                case kCCBPropTypeFloatXY: {
                    float x = readFloat();
                    float y = readFloat();
                    inRange = inRange && keyframeNumberOk(x) && keyframeNumberOk(y);
                    value = CCBValue::createPair(x, y);
                    break;
                }
                case kCCBPropTypeSpriteFrame: {
                    std::string sheet = readCachedFileName();
                    std::string frame = readCachedFileName();
                    if (!m_bError) value = loadSpriteFrame(sheet, frame);
                    break;
                }
                default:
                    fail("keyframes of a property type that cannot be animated");
                    break;
                }
                // Leaves the keyframe unadded; a failure here rejects the whole document anyway.
                if (m_bError) break;
                // An out-of-range keyframe has had all its bytes read, so it is only dropped and
                // reading goes on in step.
                if (!inRange) {
                    CCLog("[CCBReader]%s: keyframe %u of %s out of range, ignored", m_strFileName.c_str(), k,
                          propName.c_str());
                    continue;
                }
                kf->setValue(value);
                prop->addKeyframe(kf);
            }
            if (m_bError) break;
            m_animatedProps.insert(propName);
            pending.push_back({seqId, prop});
            // The retain is taken only for properties put in pending, so the guard below releases
            // exactly those.
            prop->retain();
        }
    }
    struct ReleasePending {
        std::vector<PendingProp>& v;
        ~ReleasePending()
        {
            for (auto& p : v) p.prop->release();
        }
    } releasePending{pending};
    if (m_bError) return nullptr;

    // An unknown class name fails the document, since its properties cannot be skipped without the
    // loader that knows their layout.
    CCNodeLoader* loader = m_pLoaderLibrary->getCCNodeLoader(className.c_str());
    if (!loader) {
        m_strError = "no loader for class '" + className + "'";
        m_bError = true;
        return nullptr;
    }
    CCNode* node = loader->loadCCNode(pParent, this);
    if (!node) {
        m_strError = "the loader of class '" + className + "' made no node";
        m_bError = true;
        return nullptr;
    }
    // Only the first node loaded, the top of the graph, becomes the root; children see it already
    // set.
    if (!m_pAnimationManager->getRootNode()) m_pAnimationManager->setRootNode(node);
    // Attached before parseProperties, so base values the loader records refer to a node that
    // already has its keyframes.
    for (auto& p : pending) m_pAnimationManager->addNodeSequenceProperty(node, p.seqId, p.prop);

    loader->parseProperties(node, pParent, this);
    // Cleared before the children are read, so their loaders never see this node's animated names.
    m_animatedProps.clear();
    if (m_bError) return nullptr;

    // A nested document takes its holder's place.
    if (CCBFile* holder = dynamic_cast<CCBFile*>(node)) {
        if (CCNode* embedded = holder->getCCBFileNode()) {
            // The embedded root takes over the holder's place in the parent: position, rotation,
            // scale, tag, visibility and anchor handling.
            embedded->setPosition(holder->getPosition());
            embedded->setRotation(holder->getRotation());
            embedded->setScaleX(holder->getScaleX());
            embedded->setScaleY(holder->getScaleY());
            embedded->setTag(holder->getTag());
            embedded->setVisible(holder->isVisible());
            embedded->ignoreAnchorPointForPosition(holder->isIgnoreAnchorPointForPosition());
            // When the holder is the document root, the manager's root follows it to the embedded
            // node.
            if (m_pAnimationManager->getRootNode() == holder) m_pAnimationManager->setRootNode(embedded);
            m_pAnimationManager->moveAnimationsFromNode(holder, embedded);
            // Retained before setCCBFileNode(nullptr) and autoreleased after, so the embedded node
            // stays alive across the holder dropping it and is returned without an extra
            // reference.
            embedded->retain();
            holder->setCCBFileNode(nullptr);
            embedded->autorelease();
            node = embedded;
        }
    }

    if (memberType != kCCBTargetTypeNone && !memberName.empty()) {
        CCObject* target = resolveTarget(memberType);
        if (target) {
            bool assigned = false;
            if (CCBMemberVariableAssigner* a = dynamic_cast<CCBMemberVariableAssigner*>(target))
                assigned = a->onAssignCCBMemberVariable(target, memberName.c_str(), node);
            // The reader's assigner is asked only when the target itself did not take the name.
            if (!assigned && m_pMemberVariableAssigner)
                m_pMemberVariableAssigner->onAssignCCBMemberVariable(target, memberName.c_str(), node);
        }
    }

    unsigned int numChildren = readCount("child");
    if (m_bError) return nullptr;
    for (unsigned int i = 0; i < numChildren; ++i) {
        CCNode* child = readNodeGraph(node);
        // A failed child fails the whole graph; the error is already set, so nothing more is read.
        if (!child) return nullptr;
        node->addChild(child);
    }

    // A node that listens to itself takes priority over the reader's listener; only one of them is
    // told.
    if (CCNodeLoaderListener* l = dynamic_cast<CCNodeLoaderListener*>(node))
        l->onNodeLoaded(node, loader);
    else if (m_pNodeLoaderListener)
        m_pNodeLoaderListener->onNodeLoaded(node, loader);
    return node;
}

CCObject* CCBReader::resolveTarget(int targetType)
{
    // Types other than document root and owner resolve to null, so member names and callbacks with
    // them are skipped.
    if (targetType == kCCBTargetTypeDocumentRoot) return m_pAnimationManager->getRootNode();
    if (targetType == kCCBTargetTypeOwner) return m_pOwner;
    return nullptr;
}

void CCBReader::resolveCallbacks()
{
    for (CCBSequence* seq : m_pAnimationManager->getSequences()) {
        for (const CCBCallbackKeyframe& cb : seq->getCallbackChannel()) {
            CCObject* target = resolveTarget(cb.targetType);
            // A callback whose target cannot be resolved, such as an owner of null, is skipped
            // without a log line.
            if (!target) continue;
            SEL_CallFuncN sel = nullptr;
            if (CCBSelectorResolver* r = dynamic_cast<CCBSelectorResolver*>(target))
                sel = r->onResolveCCBCCCallFuncSelector(target, cb.name.c_str());
            // Same order as member assignment: the target's own resolver first, then the reader's.
            if (!sel && m_pSelectorResolver) sel = m_pSelectorResolver->onResolveCCBCCCallFuncSelector(target, cb.name.c_str());
            if (!sel) {
                CCLog("[CCBReader::readNodeGraphFromData]%s: timeline callback '%s' not resolved", m_strFileName.c_str(),
                      cb.name.c_str());
                continue;
            }
            // The key joins the type number and the name with a colon: type 2 and name "done" give
            // "2:done".
            m_pAnimationManager->setCallFunc(std::to_string(cb.targetType) + ":" + cb.name, target, sel);
        }
    }
}

// ---- helpers

CCSize CCBReader::getContainerSize(CCNode* pParent) const
{
    // Nodes below the root are placed in their parent's content size; the root in the size given
    // to readNodeGraphFromData.
    return pParent ? pParent->getContentSize() : m_pAnimationManager->getRootContainerSize();
}

CCPoint CCBReader::getAbsolutePosition(const CCPoint& pt, int type, const CCSize& c)
{
    switch (type) {
    // Measured from the top of the container: (10, 20) in 480 by 320 becomes (10, 300).
    case kCCBPositionTypeRelativeTopLeft: return CCPoint(pt.x, c.height - pt.y);
    case kCCBPositionTypeRelativeTopRight: return CCPoint(c.width - pt.x, c.height - pt.y);
    case kCCBPositionTypeRelativeBottomRight: return CCPoint(c.width - pt.x, pt.y);
    // Percent of the container: (50, 25) in 480 by 320 becomes (240, 80).
    case kCCBPositionTypePercent: return CCPoint(c.width * pt.x / 100.0f, c.height * pt.y / 100.0f);
    case kCCBPositionTypeMultiplyResolution:
        return CCPoint(pt.x * getResolutionScale(), pt.y * getResolutionScale());
    default: return pt;
    }
}

CCSize CCBReader::getAbsoluteSize(const CCSize& s, int type, const CCSize& c)
{
    switch (type) {
    case kCCBSizeTypePercent: return CCSize(c.width * s.width / 100.0f, c.height * s.height / 100.0f);
    // The size is what is left of the container: 20 by 10 in 480 by 320 becomes 460 by 310.
    case kCCBSizeTypeRelativeContainer: return CCSize(c.width - s.width, c.height - s.height);
    case kCCBSizeTypeHorizontalPercent: return CCSize(c.width * s.width / 100.0f, s.height);
    case kCCBSizeTypeVerticalPercent: return CCSize(s.width, c.height * s.height / 100.0f);
    case kCCBSizeTypeMultiplyResolution:
        return CCSize(s.width * getResolutionScale(), s.height * getResolutionScale());
    default: return s;
    }
}

CCSpriteFrame* CCBReader::loadSpriteFrame(const std::string& sheet, const std::string& frame)
{
    // A keyframe or property with no frame name gives null rather than a failure.
    if (frame.empty()) return nullptr;
    CCSpriteFrame* sf = nullptr;
    if (sheet.empty()) {
        std::string path = CCNodeLoader::formatImageName(m_strRootPath + frame);
        CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
        if (tex) {
            CCSize sz = tex->getContentSize();
            // The frame covers the whole image, from the origin to its content size.
            sf = CCSpriteFrame::createWithTexture(tex, CCRect(0, 0, sz.width, sz.height));
        }
        if (!sf) CCLog("[CCBReader::loadSpriteFrame]%s: cannot load image %s", m_strFileName.c_str(), path.c_str());
    } else {
        CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
        // The sheet is added to the shared cache before the lookup; the frame is then found by
        // name in that cache.
        cache->addSpriteFramesWithFile((m_strRootPath + sheet).c_str());
        sf = cache->spriteFrameByName(frame.c_str());
        if (!sf)
            CCLog("[CCBReader::loadSpriteFrame]%s: no frame %s in %s", m_strFileName.c_str(), frame.c_str(),
                  (m_strRootPath + sheet).c_str());
    }
    return sf;
}

NS_CC_EXT_END
