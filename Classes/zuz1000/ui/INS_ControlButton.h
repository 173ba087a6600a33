#ifndef ZUZ1000_INS_CONTROLBUTTON_H
#define ZUZ1000_INS_CONTROLBUTTON_H

#include "INS_UIContainer.h"

namespace zuz1000 {

// An invisible touch area ("mc_touch"): the screen's touch dispatch counts a
// touch inside it as a touch on the element. Draws nothing.
class INS_ControlButton : public INS_UIContainer {
public:
    static INS_ControlButton* createWithSize(float width, float height);
};

} // namespace zuz1000

#endif
