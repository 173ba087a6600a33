/*
 * Creates the image and colour-rectangle elements, deleting the object and returning null when the
 * engine's init fails.
 */
#include "INS_Image.h"

#include "ToolsFun.h"

using namespace cocos2d;

namespace zuz1000 {

INS_Image* INS_Image::create()
{
    INS_Image* i = new INS_Image();
    if (!i->init()) {
        delete i;
        return nullptr;
    }
    i->autorelease();
    return i;
}

INS_ColorImage* INS_ColorImage::create(unsigned int& color, float& width, float& height)
{
    INS_ColorImage* c = new INS_ColorImage();
    // ccc4BInt turns the packed colour into the engine's four-byte colour.
    if (!c->initWithColor(ccc4BInt(color), width, height)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

} // namespace zuz1000
