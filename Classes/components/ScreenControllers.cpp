#include "ScreenControllers.h"

#include "AnnounceComponent.h"
#include "BattleBeginGuideComponent.h"
#include "BattleDialogComponent.h"
#include "BattleResultComponent.h"
#include "BattleRoundComponent.h"
#include "ChatComponent.h"
#include "ChoiceBoxComponent.h"
#include "CreateUserComponent.h"
#include "DiscoveryBeginComponent.h"
#include "DescriptionComponent.h"
#include "EquipOptionComponent.h"
#include "FailHandleComponent.h"
#include "FirstExitBattleComponent.h"
#include "FirstEnterGameComponent.h"
#include "FubenNormalComponent.h"
#include "FubenSaoRewardComponent.h"
#include "GuideNewFunctionComponent.h"
#include "HeroComponent.h"
#include "HeroDetailComponent.h"
#include "HeroListComponent.h"
#include "HeroSelectComponent.h"
#include "HeroSoulupComponent.h"
#include "HeroStarComponent.h"
#include "HeroStarDetailComponent.h"
#include "InfoTipComponent.h"
#include "LoadingComponent.h"
#include "LoginCompoment.h"
#include "MainButtonComponent.h"
#include "MainComponent.h"
#include "MainLoginComponent.h"
#include "MainRegisterComponent.h"
#include "MainServerListComponent.h"
#include "MessageBox2Component.h"
#include "MessageBoxComponent.h"
#include "MoveBackComponent.h"
#include "NewPlayerGuideComponent.h"
#include "NoticeComponentIOS.h"
#include "OtherComponent.h"
#include "PlayerInfoComponent.h"
#include "RoleLevelupComponent.h"
#include "SettingComponent.h"
#include "TowerComponent.h"
#include "TowerRankComponent.h"
#include "UICompomentCreater.h"
// Equipment and rune screens.
#include "EquipNewComponent.h"
#include "FuWenComponent.h"
#include "FuWenSelectComponent.h"
#include "FuWenStarUp.h"
// Shop screens.
#include "BatchShopComponent.h"
#include "ChargeMonthComponent.h"
#include "NeedAlterComponent.h"
#include "ShopComponent.h"
// Bag, choose-one gift, VIP and the reward screens.
#include "BagComponent.h"
#include "ItemTenthRewardComponent.h"
#include "ManyItemComponent.h"
#include "RewardBoxComponent.h"
#include "SuperStoneComponent.h"
#include "VipComponent.h"
// Mail, friends and the social hub.
#include "FriendComponent.h"
#include "MailComponent.h"
#include "MailSecondComponent.h"
#include "PrivateMsgComponent.h"
#include "SocialWholeComponent.h"
// The campaign's popups and chapter map.
#include "FubenComponent.h"
#include "FubenMinutesComponent.h"
#include "FubenRewardDetailComponent.h"
#include "SaoDangComponent.h"
#include "SaodangRewardComponent.h"
#include "TreasureFubenComponent.h"
// PvP screens.
#include "AthleticRewardComponent.h"
#include "AthleticsComponent.h"
#include "PVPAllIanceCheckComponent.h"
#include "PVPAllianceBattleComponent.h"
#include "PVPComponent.h"
#include "PVPWholeComponent.h"
// The daily task hub, bounty tasks, sign-in, login, level-up and gift card screens.
#include "DailySigninComponent.h"
#include "DailyTaskComponent.h"
#include "GiftCardExchangeComponent.h"
#include "LevelupGiftComponet.h"
#include "LoginGiftComponent.h"
#include "TaskComponent.h"
// The hero quality upgrade and the rune star-up result.
#include "FuWenStarSuccessComponent.h"
#include "HeroUpgradeComponent.h"
// The new tower.
#include "NewTowerComponent.h"
#include "NewTowerExchangeComponent.h"
#include "NewTowerRankComponent.h"
#include "NewTowerSectionComponent.h"
#include "TowerStateBonusComponent.h"
// Recharge offers, the next-VIP popup and the draw results.
#include "ChargeBenifitComponent.h"
#include "ChargeComponent.h"
#include "ChargeOtherMoneyComponent.h"
#include "NewItemComponent.h"
#include "NewItemShineComponent.h"
// The exchange shops: sunshine shop, its high-tier notice and the bun shop.
#include "HighSunShineComponent.h"
#include "RecoverComponent.h"
#include "SunShineComponent.h"
// The guild: list, creation, home, house detail, hall and member management.
#include "ArmyHallComponent.h"
#include "ArmyHomeComponent.h"
#include "ArmyHouseDetailComponent.h"
#include "ArmyWorkComponet.h"
#include "CreateArmyComponent.h"
#include "JoinArmyComponent.h"
// Star gifts, meals and the list events.
#include "ExpendComponent.h"
#include "GodActiveComponent.h"
#include "LunchComponent.h"
#include "RewardComponent.h"
#include "ServerOpenComponent.h"
#include "StarGiftButtonComponent.h"
#include "StarGiftComponent.h"
#include "StarInfoComponent.h"
// The spinning draws and diamond events.
#include "AngleActiveComponent.h"
#include "CardActive.h"
#include "MagicActiveComponent.h"
#include "TrunplateComponent.h"
// The guild exchange, equipment synthesis, guild boss and the visit screen.
#include "ArmyExchangeComponent.h"
#include "ArmyMaterialComponent.h"
#include "CorporateBossComponent.h"
#include "VisitComponent.h"

// One line per screen, in the factory's table order.
void registerScreenControllers()
{
    UICompomentCreater::registerScreen<LoginCompoment>("ui_login");
    UICompomentCreater::registerScreen<MainButtonComponent>("ui_mainbutton");
    UICompomentCreater::registerScreen<MainComponent>("ui_mainUI");
    UICompomentCreater::registerScreen<BattleResultComponent>("ui_battleResult");
    UICompomentCreater::registerScreen<LoadingComponent>("ui_loading");
    UICompomentCreater::registerScreen<PlayerInfoComponent>("ui_playerInfo");
    UICompomentCreater::registerScreen<MessageBoxComponent>("ui_messagebox");
    UICompomentCreater::registerScreen<MessageBox2Component>("ui_messagebox2");
    UICompomentCreater::registerScreen<CreateUserComponent>("ui_3to1");
    UICompomentCreater::registerScreen<NewPlayerGuideComponent>("ui_newPlayerGuide");
    UICompomentCreater::registerScreen<ChoiceBoxComponent>("ui_choisebox");
    UICompomentCreater::registerScreen<RoleLevelupComponent>("ui_role_levelup");
    UICompomentCreater::registerScreen<OtherComponent>("ui_otherslist");
    UICompomentCreater::registerScreen<FirstEnterGameComponent>("ui_firstEnterGame");
    UICompomentCreater::registerScreen<FirstExitBattleComponent>("ui_firstExitBattle");
    UICompomentCreater::registerScreen<AnnounceComponent>("ui_announcement");
    UICompomentCreater::registerScreen<BattleDialogComponent>("ui_battleDialog");
    UICompomentCreater::registerScreen<MainLoginComponent>("ui_login_login");
    UICompomentCreater::registerScreen<MainRegisterComponent>("ui_login_enroll");
    UICompomentCreater::registerScreen<FailHandleComponent>("ui_failhandle");
    UICompomentCreater::registerScreen<MainServerListComponent>("ui_login_server");
    UICompomentCreater::registerScreen<BattleBeginGuideComponent>("ui_battle_firstguide");
    UICompomentCreater::registerScreen<InfoTipComponent>("ui_itemtips");
    UICompomentCreater::registerScreen<BattleRoundComponent>("ui_battle_round");
    UICompomentCreater::registerScreen<DescriptionComponent>("ui_description");
    UICompomentCreater::registerScreen<MoveBackComponent>("ui_moveback");
    UICompomentCreater::registerScreen<NoticeComponentIOS>("ui_announcement_net_version");
    UICompomentCreater::registerScreen<ChatComponent>("ui_chat");
    UICompomentCreater::registerScreen<GuideNewFunctionComponent>("ui_guide_newfunction");
    UICompomentCreater::registerScreen<SettingComponent>("ui_settings");
    // The hero screen and the hero picker.
    UICompomentCreater::registerScreen<HeroComponent>("ui_hero");
    UICompomentCreater::registerScreen<HeroSelectComponent>("ui_select");
    // The growth screens: the card-consuming list, star-up, soul-up and develop.
    UICompomentCreater::registerScreen<EquipOptionComponent>("ui_equip_option");
    UICompomentCreater::registerScreen<HeroStarComponent>("ui_heroStar");
    UICompomentCreater::registerScreen<HeroSoulupComponent>("ui_soulup");
    // The hero detail screens and the hero list.
    UICompomentCreater::registerScreen<HeroDetailComponent>("ui_hero_detail");
    UICompomentCreater::registerScreen<HeroStarDetailComponent>("ui_heroStarDetail");
    UICompomentCreater::registerScreen<HeroListComponent>("ui_heroList");
    // Shop screens.
    UICompomentCreater::registerScreen<NeedAlterComponent>("ui_needalter");
    UICompomentCreater::registerScreen<ShopComponent>("ui_shop_random");
    UICompomentCreater::registerScreen<BatchShopComponent>("ui_batch_shop");
    UICompomentCreater::registerScreen<ChargeMonthComponent>("ui_charge_month");
    // Bag, choose-one gift, VIP and the reward screens.
    UICompomentCreater::registerScreen<BagComponent>("ui_bag");
    UICompomentCreater::registerScreen<SuperStoneComponent>("ui_superstone");
    UICompomentCreater::registerScreen<VipComponent>("ui_vip");
    UICompomentCreater::registerScreen<RewardBoxComponent>("ui_rewardbox");
    UICompomentCreater::registerScreen<RewardBoxBigComponent>("ui_rewardbox_big");
    UICompomentCreater::registerScreen<ManyItemComponent>("ui_manyitem");
    UICompomentCreater::registerScreen<ItemTenthRewardComponent>("ui_itemTenthReward");
    // Mail, friends and the social hub.
    UICompomentCreater::registerScreen<MailComponent>("ui_mail");
    UICompomentCreater::registerScreen<MailSecondComponent>("ui_mail_secondcommond");
    UICompomentCreater::registerScreen<PrivateMsgComponent>("ui_mail_sendmail");
    UICompomentCreater::registerScreen<FriendComponent>("ui_friend");
    UICompomentCreater::registerScreen<SocialWholeComponent>("ui_scoialwhole");
    // The campaign's stage list, old tower, its ranking, exploration notice and sweep results.
    UICompomentCreater::registerScreen<FubenNormalComponent>("ui_fuben_normal");
    UICompomentCreater::registerScreen<TowerComponent>("ui_tower");
    UICompomentCreater::registerScreen<TowerRankComponent>("ui_tower_rank");
    UICompomentCreater::registerScreen<DiscoveryBeginComponent>("ui_discovery_open");
    UICompomentCreater::registerScreen<FubenSaoRewardComponent>("ui_fuwen_sao");
    // The campaign's popups and chapter map.
    UICompomentCreater::registerScreen<SaoDangComponent>("ui_fuben_info");
    UICompomentCreater::registerScreen<FubenMinutesComponent>("ui_minutes");
    UICompomentCreater::registerScreen<TreasureFubenComponent>("ui_randomfuben");
    UICompomentCreater::registerScreen<SaodangRewardComponent>("ui_saodang_result");
    UICompomentCreater::registerScreen<FubenComponent>("ui_fuben_new");
    UICompomentCreater::registerScreen<FubenRewardDetailComponent>("ui_fuben_reward_detail");
    // Equipment detail and compose, the rune slot, rune picker and rune star-up.
    UICompomentCreater::registerScreen<EquipNewComponent>("ui_equip_new");
    UICompomentCreater::registerScreen<FuWenComponent>("ui_fuwen");
    UICompomentCreater::registerScreen<FuWenSelectComponent>("ui_fuwenEquipSelect");
    UICompomentCreater::registerScreen<FuWenStarUp>("ui_fuwenstarup");
    // PvP screens.
    UICompomentCreater::registerScreen<PVPComponent>("ui_pvp");
    UICompomentCreater::registerScreen<PVPWholeComponent>("ui_pvpWhole");
    UICompomentCreater::registerScreen<PVPAllianceBattleComponent>("ui_pvpAllianceBattle");
    UICompomentCreater::registerScreen<AthleticsComponent>("ui_athletics");
    UICompomentCreater::registerScreen<AthleticRewardComponent>("ui_athleticReward");
    UICompomentCreater::registerScreen<PVPAllIanceCheckComponent>("ui_pvpAllianceCheck");
    // The daily task hub, bounty tasks, sign-in, login, level-up and gift card screens.
    UICompomentCreater::registerScreen<DailyTaskComponent>("ui_otherlist2");
    UICompomentCreater::registerScreen<TaskComponent>("ui_task");
    UICompomentCreater::registerScreen<DailySigninComponent>("ui_dailysignin");
    UICompomentCreater::registerScreen<LoginGiftComponent>("ui_logingift");
    UICompomentCreater::registerScreen<LevelupGiftComponet>("ui_levelupgift");
    UICompomentCreater::registerScreen<GiftCardExchangeComponent>("ui_giftexchange");
    // The hero quality upgrade and the rune star-up result.
    UICompomentCreater::registerScreen<HeroUpgradeComponent>("ui_upgrade");
    UICompomentCreater::registerScreen<FuWenStarSuccessComponent>("ui_fuwenStarSucess");
    // The new tower: entry, floor map, state bonuses, exchange shop and ranking.
    UICompomentCreater::registerScreen<NewTowerComponent>("ui_newTower");
    UICompomentCreater::registerScreen<NewTowerSectionComponent>("ui_newTowerSection");
    UICompomentCreater::registerScreen<TowerStateBonusComponent>("ui_towerStatuBonus");
    UICompomentCreater::registerScreen<NewTowerExchangeComponent>("ui_newtowerexchange");
    UICompomentCreater::registerScreen<NewTowerRankComponent>("ui_newtowerrank");
    // Recharge offers, the free-amount dialog, the next-VIP popup, the draw result and the shine.
    UICompomentCreater::registerScreen<ChargeComponent>("ui_charge");
    UICompomentCreater::registerScreen<ChargeOtherMoneyComponent>("ui_charge_othermoney");
    UICompomentCreater::registerScreen<ChargeBenifitComponent>("ui_chargebenifht");
    UICompomentCreater::registerScreen<NewItemComponent>("ui_newitem");
    UICompomentCreater::registerScreen<NewItemShineComponent>("ui_newitem_shine");
    // The exchange shops: sunshine shop, its high-tier notice and the bun shop.
    UICompomentCreater::registerScreen<SunShineComponent>("ui_sunshine");
    UICompomentCreater::registerScreen<HighSunShineComponent>("ui_sunshine_begin");
    UICompomentCreater::registerScreen<RecoverComponent>("ui_active_fox");
    // The guild: list, creation, home, house detail, hall and member management.
    UICompomentCreater::registerScreen<JoinArmyComponent>("ui_gang_join");
    UICompomentCreater::registerScreen<CreateArmyComponent>("ui_gang_create");
    UICompomentCreater::registerScreen<ArmyHomeComponent>("ui_gang_home");
    UICompomentCreater::registerScreen<ArmyHouseDetailComponent>("ui_gang_information");
    UICompomentCreater::registerScreen<ArmyHallComponent>("ui_gang_hall");
    UICompomentCreater::registerScreen<ArmyWorkComponet>("ui_gang_work");
    // Star gifts, meals and the list events.
    UICompomentCreater::registerScreen<StarGiftComponent>("ui_stargift");
    UICompomentCreater::registerScreen<StarGiftButtonComponent>("ui_stargift_button");
    UICompomentCreater::registerScreen<StarInfoComponent>("ui_starinfo");
    UICompomentCreater::registerScreen<LunchComponent>("ui_lunch");
    UICompomentCreater::registerScreen<ServerOpenComponent>("ui_serveropen");
    UICompomentCreater::registerScreen<RewardComponent>("ui_commonactive");
    UICompomentCreater::registerScreen<ExpendComponent>("ui_active_expend");
    UICompomentCreater::registerScreen<GodActiveComponent>("ui_active_god");
    // The spinning draws and diamond events.
    UICompomentCreater::registerScreen<TrunplateComponent>("ui_trun_plate");
    UICompomentCreater::registerScreen<MagicActiveComponent>("ui_active_magicbox");
    UICompomentCreater::registerScreen<AngleActiveComponent>("ui_active_angel");
    UICompomentCreater::registerScreen<AngelActiveGetComponent>("ui_active_angel_get");
    UICompomentCreater::registerScreen<CardActive>("ui_cardactive");
    // The guild exchange, equipment synthesis, guild boss and the visit screen.
    UICompomentCreater::registerScreen<ArmyExchangeComponent>("ui_gang_exchange ");
    UICompomentCreater::registerScreen<ArmyMaterialComponent>("ui_equip_new_gang");
    UICompomentCreater::registerScreen<CorporateBossComponent>("ui_corporate_boss");
    UICompomentCreater::registerScreen<VisitComponent>("ui_visit");
}
