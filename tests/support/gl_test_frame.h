#ifndef KAV_TESTS_GL_TEST_FRAME_H
#define KAV_TESTS_GL_TEST_FRAME_H

// Frame set-up and read-back shared by the tests that draw with the offscreen GL view.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CCEGLView.h"
#include "CCImage.h"
#include "cocos2d.h"
#include "kmGL.h"

namespace kavtest {

// A width × height viewport with design points mapped 1:1 to pixels (origin bottom left),
// an identity model-view, cleared to opaque black.
inline void resetGLFrame(int width, int height)
{
    glViewport(0, 0, width, height);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, (float)width, 0, (float)height, -1024, 1024);
    kmGLMultMatrix(&ortho);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads the frame drawn so far (queued sprites included), top row first, and checks its size.
inline void grabFrame(cocos2d::CCEGLView* view, std::vector<unsigned char>& frame, int width, int height)
{
    int w = 0, h = 0;
    ASSERT_TRUE(view->readFramePixels(frame, w, h));
    ASSERT_EQ(width, w);
    ASSERT_EQ(height, h);
}

// Keeps a frame read with grabFrame as a PNG (a screenshot to look at); false when it
// cannot be written or is not a whole width x height frame.
inline bool saveFrame(const std::vector<unsigned char>& frame, int width, int height, const char* path)
{
    // A frame that was not read whole (a failed grabFrame leaves it as it was) is not kept.
    if (width <= 0 || height <= 0 || frame.size() != size_t(width) * size_t(height) * 4)
        return false;
    unsigned char* pixels = new unsigned char[frame.size()];
    std::copy(frame.begin(), frame.end(), pixels);
    cocos2d::CCImage* image = new cocos2d::CCImage();
    bool ok = image->initWithRGBAPixels(pixels, width, height, true) && image->saveToFile(path, false);
    image->release();
    return ok;
}

// Draws a node (the running scene) into a fresh width × height frame and reads it back.
inline void drawFrame(cocos2d::CCEGLView* view, cocos2d::CCNode* scene, std::vector<unsigned char>& frame, int width,
                      int height)
{
    resetGLFrame(width, height);
    scene->visit();
    grabFrame(view, frame, width, height);
}

// The pixel at window point (x, y) of a frame read by grabFrame (origin bottom left); a point
// outside reads the nearest edge.
inline const unsigned char* framePixel(const std::vector<unsigned char>& frame, int width, int height, int x, int y)
{
    x = std::min(width - 1, std::max(0, x));
    y = std::min(height - 1, std::max(0, y));
    return &frame[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
}

// The middle of a node, in window points.
inline cocos2d::CCPoint middleInWindow(cocos2d::CCNode* node)
{
    const cocos2d::CCSize s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::CCPoint(s.width / 2, s.height / 2));
}

} // namespace kavtest

#endif
