#ifndef ZUZ1000_INS_UINODE_H
#define ZUZ1000_INS_UINODE_H

// The layout root lives beside the layout object it derives from.
#include "INS_UIObject.h"

#endif
