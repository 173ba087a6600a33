#include "ScreenControllers.h"

#include "ChoiceBoxComponent.h"
#include "DescriptionComponent.h"
#include "GuideNewFunctionComponent.h"
#include "InfoTipComponent.h"
#include "MessageBox2Component.h"
#include "MessageBoxComponent.h"
#include "NewPlayerGuideComponent.h"
#include "UICompomentCreater.h"

// One line per screen, in the factory's table order:
//   UICompomentCreater::registerScreen<LoginCompoment>("ui_login");
void registerScreenControllers()
{
    UICompomentCreater::registerScreen<MessageBoxComponent>("ui_messagebox");
    UICompomentCreater::registerScreen<MessageBox2Component>("ui_messagebox2");
    UICompomentCreater::registerScreen<NewPlayerGuideComponent>("ui_newPlayerGuide");
    UICompomentCreater::registerScreen<ChoiceBoxComponent>("ui_choisebox");
    UICompomentCreater::registerScreen<InfoTipComponent>("ui_itemtips");
    UICompomentCreater::registerScreen<DescriptionComponent>("ui_description");
    UICompomentCreater::registerScreen<GuideNewFunctionComponent>("ui_guide_newfunction");
}
