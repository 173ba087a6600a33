// libFuzzer target: the two animation file readers. First byte even: an animation file (frame
// and bone animations), parsed, then every animation played for a few logic updates; odd: an
// action animation file, played likewise. Images are read from a scratch folder that holds one
// small image, "sheet.png"; inputs naming a path with ".." are skipped so that nothing outside
// it is read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "CCAutoreleasePool.h"
#include "FuzzSupport.h"
#include "INS_ActionAnimation.h"
#include "INS_Animation.h"
#include "INS_AnimationAssets.h"
#include "INS_TimerManager.h"

using namespace zuz1000;

namespace {

// A 2 x 2 opaque PNG.
const uint8_t kSheet[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
    0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00,
    0x47, 0xca, 0x07, 0xf9, 0x1a, 0xb6, 0xf1, 0xa9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

const std::string& folder()
{
    static const std::string dir = [] {
        kavfuzz::writeScratch("sheet.png", kSheet, sizeof kSheet);
        INS_TimerManager::initTimer(60);
        return kavfuzz::scratchDir();
    }();
    return dir;
}

void playAnimationFile(const std::string& dir, const std::string& text)
{
    INS_AnimationAssetsMap* map = INS_AnimationAssetsMap::createWithData(dir, "fuzz.xml", text.data(), text.size());
    for (const std::string& name : map->getAssetsNames()) {
        INS_Animation* player = INS_Animation::createWithAssets(map->getAssets(name));
        if (!player) continue;
        player->setLoop(2);
        player->play();
        player->getPointByName("mc_gravityPoint");
        player->getBound();
    }
}

// The player reads its file by name: the input goes to the scratch folder first.
void playActionFile(const std::string& text)
{
    kavfuzz::writeScratch("action.xml", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    INS_ActionAnimation* animation = INS_ActionAnimation::createWithAssetsUrl(kavfuzz::scratchDir(), "action.xml");
    animation->setLoop(1);
    animation->play();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (text.find("..") != std::string::npos)
        return 0;
    const std::string& dir = folder();
    cocos2d::CCPoolManager::sharedPoolManager()->push();
    if (data[0] % 2 == 0)
        playAnimationFile(dir, text);
    else
        playActionFile(text);
    for (int i = 0; i < 40; ++i)
        INS_TimerManager::getInstance()->update();
    INS_TimerManager::removeTimers(1);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
