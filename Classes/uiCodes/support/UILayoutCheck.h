// What a drawn layout must not show: the sample layouts' look, checked on the built
// widget tree (the layout viewer and the tests run it over every layout at both
// window sizes).
#ifndef UIGEN_UILAYOUTCHECK_H
#define UIGEN_UILAYOUTCHECK_H

#include <functional>
#include <string>
#include <vector>

#include "CCGeometry.h"
#include "CCNode.h"
#include "UILayoutTable.h"

namespace uigen {

// Hides the elements a root's layout shows only instead of others (pages, states, the
// red variant of a number), so that a drawing shows one of each.
void hideAlternates(const RootInfo& root, cocos2d::CCNode* node);

// The faults of a built layout whose own box is size (its layout file's width and height):
// - an element drawn outside that box (the screen, or a cell's own area);
// - two captions over each other (a caption drawn twice, or two texts in one place);
// - a caption half on a button: a button's caption lies inside it;
// - a caption hidden by a solid picture drawn after it;
// - a caption longer than its label's box (cut off);
// - a drawn marker square (anchor points of 12 x 12 or less are not drawn);
// - a label of the layout tool's default name showing its layout's figure with nothing beside it
//   that says what it counts (no screen can set it: a sample left from design time);
// - in a layout taller than the 640 x 960 window, a backdrop or tap area of that window's whole
//   size (its top shows or takes nothing).
// One line per fault, naming the elements by their path.
std::vector<std::string> checkLayout(cocos2d::CCNode* root, const cocos2d::CCSize& size);

// ---- the live scene: the running scene with every screen shown at once

// A screen of the live scene: its name, its node, and whether it is the one in front (the one
// the player uses now, whose touch elements are tapped).
struct LiveScreen {
    std::string name;
    cocos2d::CCNode* node = nullptr;
    bool front = false;
    // A bar that stands around the other screens (the player bar, the main button bar): another
    // screen that draws over part of it, short of a page over the whole window, hides it.
    bool around = false;
};

// What a touch put down at a point of the window reaches, in the order the touch walk reaches
// it: the node (a widget or a list) and the name of the screen whose walk reached it.
struct TapTaker {
    std::string screen;
    cocos2d::CCNode* node = nullptr;
};
typedef std::function<std::vector<TapTaker>(const cocos2d::CCPoint& at)> TapProbe;

// The faults of what the window shows (scene: the running scene, window: its size in points):
// - a visible, enabled touch element of a front screen (a button, a touch area, a text input, a
//   list row in its list's view, a touchable container a screen can tell by its name: not a
//   layout tool's default name nor an anchor point) that a touch at the middle of its visible
//   part does not reach: the probe reaches another screen's element first, or nothing (what its
//   own screen takes instead, a tap area over its decorations, is the screen's own business);
// - two captions over each other (within a screen or across screens), a caption half on a
//   button of its screen, a caption longer than its label's box, a text input's text wider
//   than its box;
// - a caption hidden by a solid picture drawn after it: of its own screen, of a bar that stands
//   around the screens (nothing may lie under the bars), or of another screen over such a bar
//   (short of a page or a band across the window);
// - a shown caption that is still a layout's placeholder: a label's own name (the text a
//   layout gives a label that has none), a tool's default name, or "标题", "内容", "名称"; or a
//   default-named label's design figure as checkLayout tells it;
// - a dim layer (a black see-through colour image, or a picture of a black piece of the
//   decoration library, "mc_img_black…") across the window's width that is less high than the
//   window: the screens beneath show through above and below it.
// Captions are taken where they are drawn: inside the window and their lists' views, and not
// covered by a screen drawn after theirs (a page over the whole window, solid or dimming to an
// eighth of the light or less, or a solid band across the window's width covers every screen
// beneath; a popup's solid parts cover the screen it opens on, not the bars; under a lighter dim
// the captions beneath still read). One line per fault, naming the screen and the element's path
// in it.
std::vector<std::string> checkLiveScene(cocos2d::CCNode* scene, const cocos2d::CCSize& window,
                                        const std::vector<LiveScreen>& screens, const TapProbe& probe);

// Whether a caption is a layout's placeholder as above (name: the label's own).
bool isPlaceholderText(const std::string& text, const std::string& name);

} // namespace uigen

#endif
