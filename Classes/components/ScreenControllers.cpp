#include "ScreenControllers.h"

#include "UICompomentCreater.h"

// One line per screen, in the factory's table order:
//   UICompomentCreater::registerScreen<LoginCompoment>("ui_login");
void registerScreenControllers()
{
}
