// What a drawn layout must not show: the sample layouts' look, checked on the built
// widget tree (the layout viewer and the tests run it over every layout at both
// window sizes).
#ifndef UIGEN_UILAYOUTCHECK_H
#define UIGEN_UILAYOUTCHECK_H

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
// - a drawn marker square (anchor points of 12 x 12 or less are not drawn).
// One line per fault, naming the elements by their path.
std::vector<std::string> checkLayout(cocos2d::CCNode* root, const cocos2d::CCSize& size);

} // namespace uigen

#endif
