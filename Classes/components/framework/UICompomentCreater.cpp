/*
 * Maps a screen name to a new controller and effect script through two parallel arrays. The first
 * is a fixed table of rows, each giving a name, the controller class name, the expected base and
 * an optional effect factory. The second holds controller creators at the same indices and stays
 * empty until setCreator or registerScreen fills it. rowIndex turns a name into that shared index,
 * with the table size meaning not found. setCreator checks the name and base against the table
 * before storing, and create builds the controller from the stored creator and, only for rows with
 * a factory, the effect script.
 */
#include "UICompomentCreater.h"

#include "ComponentEffects.h"

#include <iterator>

using namespace cocos2d;

namespace
{

// One factory per effect class, whose address goes into the table. A row holding null instead gets
// no effect script from create.
template <class T>
UIEffectScript* makeEffect()
{
    // A plain new, so the script starts with the single reference of a fresh cocos2d object and is
    // not autoreleased; create's caller takes that reference over.
    return new T();
}

// Every screen name, exactly as callers write it (one ends in a blank), with the controller
// class that serves it, that class's base and the screen's effect script.
const UICompomentCreater::Row kScreens[] = {
    {"ui_login", "LoginCompoment", kScreenPlain, &makeEffect<LoginComponentEffect>},
    {"ui_hero", "HeroComponent", kScreenPlain, &makeEffect<HeroComponentEffect>},
    {"ui_mainbutton", "MainButtonComponent", kScreenPlain, nullptr},
    {"ui_select", "HeroSelectComponent", kScreenList, nullptr},
    {"ui_upgrade", "HeroUpgradeComponent", kScreenPlain, &makeEffect<UpgradeComponentEffect>},
    {"ui_mainUI", "MainComponent", kScreenPlain, nullptr},
    {"ui_fuben_normal", "FubenNormalComponent", kScreenPlain, &makeEffect<FuBenComponentEffect>},
    {"ui_battleResult", "BattleResultComponent", kScreenPlain, nullptr},
    {"ui_loading", "LoadingComponent", kScreenPlain, nullptr},
    {"ui_playerInfo", "PlayerInfoComponent", kScreenPlain, nullptr},
    {"ui_randomfuben", "TreasureFubenComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_fuben_reward_detail", "FubenRewardDetailComponent", kScreenPlain, nullptr},
    {"ui_equip_option", "EquipOptionComponent", kScreenList, nullptr},
    {"ui_bag", "BagComponent", kScreenList, nullptr},
    {"ui_shop_random", "ShopComponent", kScreenPlain, &makeEffect<ShopComponentEffect>},
    {"ui_newitem", "NewItemComponent", kScreenPlain, nullptr},
    {"ui_messagebox", "MessageBoxComponent", kScreenPlain, nullptr},
    {"ui_messagebox2", "MessageBox2Component", kScreenPlain, nullptr},
    {"ui_hero_detail", "HeroDetailComponent", kScreenPlain, nullptr},
    {"ui_3to1", "CreateUserComponent", kScreenPlain, nullptr},
    {"ui_newPlayerGuide", "NewPlayerGuideComponent", kScreenPlain, nullptr},
    {"ui_vip", "VipComponent", kScreenList, nullptr},
    {"ui_dailysignin", "DailySigninComponent", kScreenList, nullptr},
    {"ui_choisebox", "ChoiceBoxComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_manyitem", "ManyItemComponent", kScreenPlain, nullptr},
    {"ui_discovery_open", "DiscoveryBeginComponent", kScreenPlain, nullptr},
    {"ui_saodang_result", "SaodangRewardComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_newitem_shine", "NewItemShineComponent", kScreenPlain, nullptr},
    {"ui_role_levelup", "RoleLevelupComponent", kScreenPlain, &makeEffect<RoleLevelupComponentEffect>},
    {"ui_otherslist", "OtherComponent", kScreenPlain, &makeEffect<OthersComponentEffect>},
    {"ui_levelupgift", "LevelupGiftComponet", kScreenPlain, nullptr},
    {"ui_firstEnterGame", "FirstEnterGameComponent", kScreenPlain, nullptr},
    {"ui_firstExitBattle", "FirstExitBattleComponent", kScreenPlain, nullptr},
    {"ui_needalter", "NeedAlterComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_mail", "MailComponent", kScreenList, &makeEffect<MailComponentEffect>},
    {"ui_mail_secondcommond", "MailSecondComponent", kScreenPlain, nullptr},
    {"ui_cardactive", "CardActive", kScreenList, &makeEffect<CommonSmallComponentEffect>},
    {"ui_mail_sendmail", "PrivateMsgComponent", kScreenPlain, nullptr},
    {"ui_pvp", "PVPComponent", kScreenPlain, nullptr},
    {"ui_pvpWhole", "PVPWholeComponent", kScreenPlain, &makeEffect<ShopComponentEffect>},
    {"ui_pvpAllianceBattle", "PVPAllianceBattleComponent", kScreenPlain, nullptr},
    {"ui_pvpAllianceCheck", "PVPAllIanceCheckComponent", kScreenList, nullptr},
    {"ui_friend", "FriendComponent", kScreenPlain, &makeEffect<SocialComponentEffect>},
    {"ui_logingift", "LoginGiftComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_stargift", "StarGiftComponent", kScreenPlain, &makeEffect<StarGiftComponentEffect>},
    {"ui_stargift_button", "StarGiftButtonComponent", kScreenPlain, nullptr},
    {"ui_sunshine", "SunShineComponent", kScreenPlain, nullptr},
    {"ui_rewardbox", "RewardBoxComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_announcement", "AnnounceComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_battleDialog", "BattleDialogComponent", kScreenPlain, nullptr},
    {"ui_serveropen", "ServerOpenComponent", kScreenList, nullptr},
    {"ui_login_login", "MainLoginComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_login_enroll", "MainRegisterComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_failhandle", "FailHandleComponent", kScreenPlain, nullptr},
    {"ui_commonactive", "RewardComponent", kScreenList, nullptr},
    {"ui_login_server", "MainServerListComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_charge", "ChargeComponent", kScreenPlain, nullptr},
    {"ui_tower", "TowerComponent", kScreenPlain, nullptr},
    {"ui_tower_rank", "TowerRankComponent", kScreenPlain, nullptr},
    {"ui_battle_firstguide", "BattleBeginGuideComponent", kScreenPlain, nullptr},
    {"ui_itemtips", "InfoTipComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_battle_round", "BattleRoundComponent", kScreenPlain, nullptr},
    {"ui_equip_new", "EquipNewComponent", kScreenPlain, nullptr},
    {"ui_superstone", "SuperStoneComponent", kScreenList, nullptr},
    {"ui_soulup", "HeroSoulupComponent", kScreenPlain, nullptr},
    {"ui_charge_month", "ChargeMonthComponent", kScreenPlain, nullptr},
    {"ui_rewardbox_big", "RewardBoxBigComponent", kScreenPlain, nullptr},
    {"ui_minutes", "FubenMinutesComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_description", "DescriptionComponent", kScreenPlain, nullptr},
    {"ui_lunch", "LunchComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_newTower", "NewTowerComponent", kScreenPlain, nullptr},
    {"ui_newTowerSection", "NewTowerSectionComponent", kScreenPlain, nullptr},
    {"ui_towerStatuBonus", "TowerStateBonusComponent", kScreenPlain, nullptr},
    {"ui_newtowerexchange", "NewTowerExchangeComponent", kScreenList, nullptr},
    {"ui_newtowerrank", "NewTowerRankComponent", kScreenList, nullptr},
    {"ui_task", "TaskComponent", kScreenList, nullptr},
    {"ui_starinfo", "StarInfoComponent", kScreenPlain, &makeEffect<StarInfoComponentEffect>},
    {"ui_athletics", "AthleticsComponent", kScreenPlain, nullptr},
    {"ui_athleticReward", "AthleticRewardComponent", kScreenList, nullptr},
    {"ui_itemTenthReward", "ItemTenthRewardComponent", kScreenPlain, nullptr},
    {"ui_heroList", "HeroListComponent", kScreenList, nullptr},
    {"ui_giftexchange", "GiftCardExchangeComponent", kScreenPlain, nullptr},
    {"ui_heroStar", "HeroStarComponent", kScreenPlain, nullptr},
    {"ui_fuwen", "FuWenComponent", kScreenPlain, nullptr},
    {"ui_fuwenEquipSelect", "FuWenSelectComponent", kScreenList, nullptr},
    {"ui_fuwenstarup", "FuWenStarUp", kScreenList, nullptr},
    {"ui_fuwenStarSucess", "FuWenStarSuccessComponent", kScreenPlain, nullptr},
    {"ui_moveback", "MoveBackComponent", kScreenPlain, nullptr},
    {"ui_heroStarDetail", "HeroStarDetailComponent", kScreenPlain, nullptr},
    {"ui_announcement_net_version", "NoticeComponentIOS", kScreenPlain, nullptr},
    {"ui_charge_othermoney", "ChargeOtherMoneyComponent", kScreenPlain, nullptr},
    {"ui_chat", "ChatComponent", kScreenPlain, &makeEffect<CommunicationComponentEffect>},
    {"ui_chargebenifht", "ChargeBenifitComponent", kScreenPlain, &makeEffect<ChargeBenifitComponentEffect>},
    {"ui_guide_newfunction", "GuideNewFunctionComponent", kScreenPlain, nullptr},
    {"ui_otherlist2", "DailyTaskComponent", kScreenPlain, &makeEffect<ShopComponentEffect>},
    {"ui_batch_shop", "BatchShopComponent", kScreenPlain, nullptr},
    {"ui_visit", "VisitComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_fuben_info", "SaoDangComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_fuwen_sao", "FubenSaoRewardComponent", kScreenList, &makeEffect<CommonEaseComponentEffect>},
    {"ui_gang_join", "JoinArmyComponent", kScreenList, &makeEffect<ShopComponentEffect>},
    {"ui_gang_create", "CreateArmyComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_gang_home", "ArmyHomeComponent", kScreenPlain, nullptr},
    {"ui_gang_hall", "ArmyHallComponent", kScreenPlain, nullptr},
    {"ui_gang_work", "ArmyWorkComponet", kScreenPlain, nullptr},
    {"ui_gang_information", "ArmyHouseDetailComponent", kScreenPlain, nullptr},
    {"ui_equip_new_gang", "ArmyMaterialComponent", kScreenPlain, nullptr},
    {"ui_gang_exchange ", "ArmyExchangeComponent", kScreenList, &makeEffect<ShopComponentEffect>},
    {"ui_scoialwhole", "SocialWholeComponent", kScreenPlain, &makeEffect<ShopComponentEffect>},
    {"ui_settings", "SettingComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_active_fox", "RecoverComponent", kScreenList, nullptr},
    {"ui_active_angel", "AngleActiveComponent", kScreenPlain, &makeEffect<ShopComponentEffect>},
    {"ui_active_angel_get", "AngelActiveGetComponent", kScreenPlain, &makeEffect<CommonEaseComponentEffect>},
    {"ui_sunshine_begin", "HighSunShineComponent", kScreenPlain, nullptr},
    {"ui_trun_plate", "TrunplateComponent", kScreenPlain, nullptr},
    {"ui_corporate_boss", "CorporateBossComponent", kScreenPlain, nullptr},
    {"ui_active_expend", "ExpendComponent", kScreenList, &makeEffect<CommonSmallComponentEffect>},
    {"ui_active_magicbox", "MagicActiveComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_active_god", "GodActiveComponent", kScreenPlain, &makeEffect<CommonSmallComponentEffect>},
    {"ui_fuben_new", "FubenComponent", kScreenPlain, nullptr},
};

// Entry count of the table. It bounds every loop and doubles as the not-found value of rowIndex.
const size_t kScreenCount = std::size(kScreens);

// The creator for row i is s_creators[i]. All are null at start, so no screen can be created
// before registration. Sizing the array from the table keeps the indices matched when rows are
// added or removed.
UICompomentCreater::ScreenCreator s_creators[kScreenCount] = {};

// Linear search over all rows in table order, by exact and case-sensitive string equality; the
// first matching row wins.
size_t rowIndex(const std::string& name)
{
    for (size_t i = 0; i < kScreenCount; ++i)
    {
        // The trailing blank of one table name takes part in the match. Looking up
        // "ui_gang_exchange" without the blank reaches the end and returns kScreenCount.
        if (name == kScreens[i].name)
            return i;
    }
    // One past the last valid index, so callers compare against it before indexing either array.
    return kScreenCount;
}

} // namespace

// Nothing is written on failure, so a caller can only detect failure by presetting screen to null
// and finding it still null afterwards.
void UICompomentCreater::create(std::string name, UICompoment*& screen, UIEffectScript*& effect)
{
    size_t index = rowIndex(name);
    // Both a listed name and an installed creator are needed. A listed screen that was never
    // registered yields nothing, just like an unknown name.
    if (index == kScreenCount || s_creators[index] == nullptr)
        return;
    // The controller is built first, and the effect script only after it, so no script is made for
    // a screen that cannot be created.
    screen = s_creators[index]();
    // A row whose effect is null leaves the effect argument as it was passed in.
    if (kScreens[index].effect != nullptr)
        effect = kScreens[index].effect();
}

// The row's base must equal the one given; registerScreen derives it from whether T derives from
// UITableViewComponent. For example, registering a table-view controller under "ui_login", which
// is listed as kScreenPlain, logs that it is a plain screen and returns false without storing
// anything.
bool UICompomentCreater::setCreator(const std::string& name, ScreenBase base, ScreenCreator creator)
{
    size_t index = rowIndex(name);
    if (index == kScreenCount)
    {
        // An unlisted name is logged and refused, and nothing is stored.
        CCLog("[UICompomentCreater::setCreator]%s is not a screen name.", name.c_str());
        return false;
    }
    if (kScreens[index].base != base)
    {
        // The log line names the controller class the table expects and the base it has, so a
        // mismatch can be traced from the log alone.
        CCLog("[UICompomentCreater::setCreator]%s: %s is a %s screen.", name.c_str(), kScreens[index].controller,
              kScreens[index].base == kScreenList ? "list" : "plain");
        return false;
    }
    // A later registration of the same name replaces the earlier one. Passing a null creator here
    // uninstalls the screen, and create then makes nothing for it.
    s_creators[index] = creator;
    return true;
}

// Only the creators are reset; the row table is constant.
void UICompomentCreater::clearCreators()
{
    for (size_t i = 0; i < kScreenCount; ++i)
        s_creators[i] = nullptr;
}

const UICompomentCreater::Row* UICompomentCreater::findRow(const std::string& name)
{
    size_t index = rowIndex(name);
    // The returned pointer points into the static table and stays valid for the whole run of the
    // program.
    return index == kScreenCount ? nullptr : &kScreens[index];
}

const UICompomentCreater::Row* UICompomentCreater::rows()
{
    // Points to the first of rowCount() rows, in table order, for walking every screen.
    return kScreens;
}

size_t UICompomentCreater::rowCount()
{
    return kScreenCount;
}
