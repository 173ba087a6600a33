#include "ScreenControllers.h"

#include "ChatComponent.h"
#include "ChoiceBoxComponent.h"
#include "DescriptionComponent.h"
#include "GuideNewFunctionComponent.h"
#include "InfoTipComponent.h"
#include "MainButtonComponent.h"
#include "MainComponent.h"
#include "MessageBox2Component.h"
#include "MessageBoxComponent.h"
#include "NewPlayerGuideComponent.h"
#include "OtherComponent.h"
#include "PlayerInfoComponent.h"
#include "RoleLevelupComponent.h"
#include "SettingComponent.h"
#include "UICompomentCreater.h"

// One line per screen, in the factory's table order:
//   UICompomentCreater::registerScreen<LoginCompoment>("ui_login");
void registerScreenControllers()
{
    UICompomentCreater::registerScreen<MainButtonComponent>("ui_mainbutton");
    UICompomentCreater::registerScreen<MainComponent>("ui_mainUI");
    UICompomentCreater::registerScreen<PlayerInfoComponent>("ui_playerInfo");
    UICompomentCreater::registerScreen<MessageBoxComponent>("ui_messagebox");
    UICompomentCreater::registerScreen<MessageBox2Component>("ui_messagebox2");
    UICompomentCreater::registerScreen<NewPlayerGuideComponent>("ui_newPlayerGuide");
    UICompomentCreater::registerScreen<ChoiceBoxComponent>("ui_choisebox");
    UICompomentCreater::registerScreen<RoleLevelupComponent>("ui_role_levelup");
    UICompomentCreater::registerScreen<OtherComponent>("ui_otherslist");
    UICompomentCreater::registerScreen<InfoTipComponent>("ui_itemtips");
    UICompomentCreater::registerScreen<DescriptionComponent>("ui_description");
    UICompomentCreater::registerScreen<ChatComponent>("ui_chat");
    UICompomentCreater::registerScreen<GuideNewFunctionComponent>("ui_guide_newfunction");
    UICompomentCreater::registerScreen<SettingComponent>("ui_settings");
}
