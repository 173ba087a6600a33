#ifndef KAV_CCRENDERUTILS_H
#define KAV_CCRENDERUTILS_H

#include <string>

namespace cocos2d {
namespace renderutils {

std::string lowerCase(const std::string& s);
// Rows top first; 4 (RGBA) or 3 (RGB) bytes per pixel.
bool writePng(const char* path, const unsigned char* pixels, int width, int height, bool withAlpha);

// Tail of a create() factory: an object whose init succeeded goes to the autorelease pool,
// one whose init failed is deleted.
template <class T>
T* autoreleasedIf(T* object, bool initialised)
{
    if (initialised) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Points slot at next: next is retained, what slot held is released.
template <class T>
void assignRetained(T*& slot, T* next)
{
    if (slot == next)
        return;
    if (next)
        next->retain();
    if (slot)
        slot->release();
    slot = next;
}

} // namespace renderutils
} // namespace cocos2d

#endif
