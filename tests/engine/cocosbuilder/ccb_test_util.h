// Shared helpers of the CocosBuilder tests: documents written with the project's writer,
// read back with the engine's reader, and a fixed-step scheduler.
#ifndef KAV_CCB_TEST_UTIL_H
#define KAV_CCB_TEST_UTIL_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CcbWriter.h"
#include "cocos2d.h"
#include "cocos-ext.h"
#include "CocosBuilder.h"

namespace ccbtest {

using nlohmann::json;
using namespace cocos2d;
using namespace cocos2d::extension;

inline std::vector<std::string>& logLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLog(const char* line)
{
    logLines().push_back(line);
}

inline bool logHas(const std::string& a, const std::string& b = std::string())
{
    for (const std::string& l : logLines())
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

inline std::vector<uint8_t> writeDoc(const json& doc)
{
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok = ccbwriter::writeDocument(doc, bytes, error);
    EXPECT_TRUE(ok) << error << " in " << doc.dump();
    return bytes;
}

// A document with one root node and the given sequences.
inline json docWith(const json& root, const json& sequences = json::array(), const json& autoPlay = -1)
{
    // A braced single sequence arrives as an object: wrap it.
    json seqs = sequences.is_object() ? json::array({sequences}) : sequences;
    return json{{"sequences", seqs}, {"autoPlay", autoPlay}, {"root", root}};
}

inline void step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) CCDirector::sharedDirector()->getScheduler()->update(dt);
}

// An 8 x 4 colour image ("dot.png" in the documents reads dot.rgba.jpg).
inline std::string imageDir()
{
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/ccbtestXXXXXX";
        dir = std::string(mkdtemp(tmpl)) + "/";
        unsigned char* px = new unsigned char[8 * 4 * 4];
        for (int i = 0; i < 8 * 4; ++i) {
            px[i * 4] = 255;
            px[i * 4 + 1] = px[i * 4 + 2] = 0;
            px[i * 4 + 3] = 255;
        }
        CCImage* img = new CCImage();
        img->initWithRGBAPixels(px, 8, 4, false);
        img->saveToFile((dir + "dot.rgba.jpg").c_str());
        img->release();
    }
    return dir;
}

class CcbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logLines().clear();
        CCLogSetHook(&captureLog);
        m_lib = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        m_lib->retain();
    }

    void TearDown() override
    {
        for (CCNode* n : m_entered) {
            n->onExit();
            n->cleanup();
            n->release();
        }
        m_entered.clear();
        m_lib->release();
        CCLogSetHook(nullptr);
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Reads the document; the reader is released, the root (if any) is autoreleased.
    CCNode* load(const json& doc, CCObject* owner = nullptr, const CCSize& container = CCSize(480, 320),
                 CCBMemberVariableAssigner* assigner = nullptr, CCBSelectorResolver* resolver = nullptr,
                 CCNodeLoaderListener* listener = nullptr, const std::string& rootPath = std::string())
    {
        std::vector<uint8_t> bytes = writeDoc(doc);
        return loadBytes(bytes, owner, container, assigner, resolver, listener, rootPath);
    }

    CCNode* loadBytes(const std::vector<uint8_t>& bytes, CCObject* owner = nullptr,
                      const CCSize& container = CCSize(480, 320), CCBMemberVariableAssigner* assigner = nullptr,
                      CCBSelectorResolver* resolver = nullptr, CCNodeLoaderListener* listener = nullptr,
                      const std::string& rootPath = std::string())
    {
        CCBReader* reader = new CCBReader(m_lib, assigner, resolver, listener);
        reader->setCCBRootPath(rootPath.c_str());
        CCNode* root = reader->readNodeGraphFromData(bytes.data(), bytes.size(), owner, container, "test.ccbi");
        m_manager = reader->getAnimationManager();
        reader->release();
        return root;
    }

    // Puts the node "on stage" so that its actions run; undone in TearDown.
    void enter(CCNode* n)
    {
        n->retain();
        n->onEnter();
        m_entered.push_back(n);
    }

    CCNodeLoaderLibrary* m_lib = nullptr;
    CCBAnimationManager* m_manager = nullptr; // valid while the root lives
    std::vector<CCNode*> m_entered;
};

} // namespace ccbtest

#endif
