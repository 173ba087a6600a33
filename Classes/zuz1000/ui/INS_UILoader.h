#ifndef ZUZ1000_INS_UILOADER_H
#define ZUZ1000_INS_UILOADER_H

#include <string>

#include "CCSprite.h"
#include "INS_UISprite.h"

namespace zuz1000 {

// The image kind of a loader path: the suffix added to it.
enum UILoaderType { kLoaderJPG = 1, kLoaderWEBP = 2, kLoaderPNG = 3, kLoaderPVR = 4, kLoaderPVRCCZ = 5 };

// A box that shows one local image, scaled down to fit and centred.
class INS_UILoader : public INS_UISprite, public INS_UIBaseNodeRGBA {
public:
    static INS_UILoader* createWithSize(int width, int height);
    virtual ~INS_UILoader();

    // Synchronous; the same image again changes nothing.
    void loadImage(std::string path, UILoaderType type);
    void loadJPG(std::string path) { loadImage(std::move(path), kLoaderJPG); }
    void loadRGBAJPG(std::string path) { loadImage(std::move(path), kLoaderWEBP); }
    // Removes the image and drops its texture from the texture cache.
    void unLoad();
    cocos2d::CCSprite* getChildSprite();
    std::string getImagePath() const { return m_path; }
    virtual void setOpacity(GLubyte opacity);

    static const char* suffixOf(int type);

private:
    std::string m_path;
};

} // namespace zuz1000

#endif
