// Every widget of the toolkit, for code that uses many of them.
#ifndef ZUZ1000_INS_UIWIDGETS_H
#define ZUZ1000_INS_UIWIDGETS_H

#include "INS_Button.h"
#include "INS_ControlButton.h"
#include "INS_Image.h"
#include "INS_Label.h"
#include "INS_TableView.h"
#include "INS_TextInput.h"
#include "INS_UIAssetsCache.h"
#include "INS_UIContainer.h"
#include "INS_UILoader.h"
#include "INS_UIObject.h"

#endif
