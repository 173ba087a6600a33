// Drawing a layout offscreen, for the layout viewer and the pixel tests.
#ifndef UIGEN_UILAYOUTRENDER_H
#define UIGEN_UILAYOUTRENDER_H

#include <string>
#include <vector>

#include "CCNode.h"

namespace uigen {

// Draws the node's tree into the shared GL view (design points 1:1 to pixels,
// origin bottom left, black behind) and reads the frame back as RGBA, top row
// first. False when there is no GL view.
bool renderFrame(cocos2d::CCNode* node, std::vector<unsigned char>& rgba, int& width, int& height);
// Draws the node over a cleared frame of the shared view, without reading it back.
bool drawFrame(cocos2d::CCNode* node);
// Writes an RGBA frame (top row first) as an RGB PNG.
bool savePNG(const std::vector<unsigned char>& rgba, int width, int height, const std::string& path);

} // namespace uigen

#endif
