/*
 * Draws a node tree into the shared GL view with a projection the size of the view's frame, and
 * can read the pixels back or write an RGBA buffer as a PNG through CCImage. renderFrame reads the
 * frame only after drawFrame succeeds, so a missing view or node stops before any read.
 */
#include "UILayoutRender.h"

#include <algorithm>

#include "CCEGLView.h"
#include "CCImage.h"
#include "kmGL.h"

using namespace cocos2d;

namespace uigen {

bool renderFrame(CCNode* node, std::vector<unsigned char>& rgba, int& width, int& height)
{
    return drawFrame(node) && CCEGLView::sharedOpenGLView()->readFramePixels(rgba, width, height);
}

bool drawFrame(CCNode* node)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (!view || !node)
        return false;
    const CCSize frame = view->getFrameSize();
    // The viewport and the orthographic box both span the frame size, so one design point lands on
    // one pixel with the origin at the bottom left.
    glViewport(0, 0, (GLsizei)frame.width, (GLsizei)frame.height);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, frame.width, 0, frame.height, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    // Areas no node draws over read back as opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    node->visit();
    return true;
}

bool savePNG(const std::vector<unsigned char>& rgba, int width, int height, const std::string& path)
{
    // A 640 x 960 frame needs 2,457,600 bytes; a shorter buffer returns false before anything is
    // copied.
    if (width <= 0 || height <= 0 || rgba.size() < (size_t)width * height * 4)
        return false;
    CCImage image;
    unsigned char* copy = new unsigned char[(size_t)width * height * 4];
    std::copy(rgba.begin(), rgba.begin() + (size_t)width * height * 4, copy);
    if (!image.initWithRGBAPixels(copy, width, height, false))
        return false;
    return image.saveToFile(path.c_str(), true);
}

} // namespace uigen
