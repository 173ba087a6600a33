/*
 * Turns the server's commands about the player's possessions into changes to the MainCharacter
 * record and to whichever screens exist or are on show. Each handler reads its command through a
 * CmdReader bounded by the length. When a read fails, the handler logs, returns false and changes
 * nothing, so a short command leaves all state as it was. The anonymous-namespace helpers share
 * the screen lookups, the notification posts and the gain text. stAddCardUserCmd fans out by
 * object kind to gainedEquipment, gainedProps or gainedHeroes, which share one
 * showCardComponentPara that ends up either with the new-item screen or released.
 */
#include "PropertyCmdHandler.h"

#include <algorithm>

#include "ArmyMaterialComponent.h"
#include "CCLog.h"
#include "CCNotificationCenter.h"
#include "CmdHandler.h"
#include "CmdReader.h"
#include "ConnectionHooks.h"
#include "EquipNewComponent.h"
#include "EquipOptionComponent.h"
#include "FubenEndUIManager.h"
#include "FubenManager.h"
#include "GuideManager.h"
#include "HeroComponent.h"
#include "HeroSoulupComponent.h"
#include "HeroUpgradeComponent.h"
#include "ItemManager.h"
#include "MainCharacter.h"
#include "PVPComponent.h"
#include "PlayerInfoComponent.h"
#include "Table_Manager.h"
#include "MainComponent.h"
#include "OthersManager.h"
#include "TaskComponent.h"
#include "TaskManager.h"
#include "UIManager.h"
#include "VisitComponent.h"
#include "heromanager.h"
#include "showCardComponentPara.h"

namespace {

UIManager* ui()
{
    return UIManager::sharedDirector();
}

// The screen of that name when it was ever created (shown or hidden).
template <class T = UICompoment>
T* existing(const char* name)
{
    // dynamic_cast gives nullptr both when no screen has that name and when the screen is not a T,
    // so every caller tests the result before use.
    return dynamic_cast<T*>(ui()->getUICompomentPtrByName(name));
}

// The screen when it is on show.
template <class T = UICompoment>
T* shown(const char* name)
{
    // isShow is asked first, so a screen that exists but is hidden yields nullptr and is not
    // touched.
    return ui()->isShow(name) ? existing<T>(name) : nullptr;
}

void post(const char* name)
{
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// "获得 <name> <count>个"
void showGain(const std::string& name, uint64_t count)
{
    ConnectionHooks::text("获得 " + name + " " + std::to_string(count) + "个");
}

void updateIfShown(const char* name)
{
    // Only a screen on show is updated; a hidden or never-created one is skipped.
    if (UICompoment* screen = shown(name))
        screen->update();
}

// A full bag: its page value and pack, stored by the setter, then the
// notification (if any); a pack that does not parse leaves the bag as it was.
template <class Cmd, class Pack>
bool takeBag(const Cmd* cmd, unsigned int length, const char* where,
             void (MainCharacter::*store)(const Pack&, uint16_t), const char* notification)
{
    CmdReader r(cmd, length);
    // The page comes before the serialized pack in the command, and the reads must keep that
    // order.
    const uint16_t page = r.u16();
    Pack pack;
    r.message(pack);
    // A failure here covers both a command too short for the page and a pack that does not parse;
    // in either case the setter is never called.
    if (!r.logFailure(where))
        return false;
    (MainCharacter::instance()->*store)(pack, page);
    // The hero bag passes nullptr here and posts nothing.
    if (notification)
        post(notification);
    return true;
}

showCardInfo cardOf(uint32_t kind, uint64_t thisid, uint32_t baseid)
{
    showCardInfo card;
    card.kind = int(kind);
    card.thisid = thisid;
    card.id = baseid;
    return card;
}

// The upgrade result on the equipment-option screen (reason 2 for an item,
// 0 for a hero), then the new-item screen.
void showUpgradeResult(showCardComponentPara* para, uint32_t levelAfter, bool& handedOver)
{
    para->mode = 1;
    if (UICompoment* hero = existing("ui_hero"))
        hero->update();
    if (EquipOptionComponent* option = existing<EquipOptionComponent>("ui_equip_option")) {
        // Before and after levels are filled only when exactly one card was gathered; with two or
        // more, the cards go to the screen without them.
        if (para->getCards().size() == 1) {
            // Taken from the option screen before onSubmitAction is called on it.
            para->getCards()[0].levelBefore = option->getLevelBeforeUpgrade();
            para->getCards()[0].levelAfter = levelAfter;
        }
        option->onSubmitAction();
    }
    ui()->show("ui_newitem", 100, para, true);
    // Once show has been given para, this flag stops on_stAddCardUserCmd from releasing it.
    handedOver = true;
}

void gainedEquipment(const msg::pack_item& pack, uint8_t reason, showCardComponentPara* para, bool& handedOver)
{
    MainCharacter* me = MainCharacter::instance();
    for (const msg::iteminfo& item : pack.item()) {
        // Every item in the pack is added, whatever the reason; the cards and texts below are
        // extras.
        me->add_item(item, 0);
        if (reason == 2)
            para->addCard(cardOf(Cmd::OBJECT_EQUIP, item.qwthisid(), item.dwbaseid()));
    }
    post("onFreshEquipTaskRedPoint");
    if (reason == 2)
        showUpgradeResult(para, pack.item_size() ? pack.item(0).level() : 0, handedOver);
    // One text covers the whole pack and uses the first item's name. Three items whose first is
    // named X give "获得 X 3个", even when the other two differ.
    if ((reason == 6 || reason == 9) && pack.item_size() > 0) {
        if (const Table_item* row = ItemManager::getbase(pack.item(0).dwbaseid()))
            showGain(row->name, uint64_t(pack.item_size()));
    }
    // Reason 12 tells each compose screen that is on show that its compose returned.
    if (reason == 12) {
        if (EquipNewComponent* s = shown<EquipNewComponent>("ui_equip_new"))
            s->retEquipCompose();
        if (ArmyMaterialComponent* s = shown<ArmyMaterialComponent>("ui_equip_new_gang"))
            s->retEquipCompose();
    }
}

void gainedProps(const msg::pack_item& pack, uint8_t reason)
{
    MainCharacter* me = MainCharacter::instance();
    // Only a pack holding exactly one prop, with reason 1, 6 or 7, gets a gain text.
    if ((reason == 1 || reason == 6 || reason == 7) && pack.item_size() == 1) {
        const msg::iteminfo& prop = pack.item(0);
        if (const Table_item* row = ItemManager::getbase(prop.dwbaseid())) {
            // held is read before the add_prop loop below, so the difference is the newly gained
            // amount. With held 4 and num 10 the text shows 6. When num is not above held (num 3,
            // held 4), num itself, here 3, is shown.
            const uint32_t held = me->get_prop_num(prop.dwbaseid());
            showGain(row->name, prop.num() > held ? prop.num() - held : prop.num());
        }
    }
    if (reason == 7) {
        if (PVPComponent* pvp = existing<PVPComponent>("ui_pvp"))
            pvp->setExchangeTip();
    }
    for (const msg::iteminfo& prop : pack.item())
        me->add_prop(prop, 0);
    // Only reasons 3, 4 and 5 refresh the bag screen, and only when it was ever created.
    if (reason == 3 || reason == 4 || reason == 5) {
        if (UICompoment* bag = existing("ui_bag"))
            bag->update();
    }
    // Reason 5 is the only one that skips both red-point notifications.
    if (reason != 5) {
        post("onFreshFragmentRedPoint");
        post("onFreshEquipTaskRedPoint");
    }
    updateIfShown("ui_needalter");
}

void gainedHeroes(const msg::pack_hero& pack, uint8_t reason, showCardComponentPara* para, bool& handedOver)
{
    MainCharacter* me = MainCharacter::instance();
    for (const msg::heroinfo& hero : pack.card()) {
        // The reason is passed on to add_card unchanged.
        me->add_card(hero, reason);
        // With reason 11, the guide is triggered once for each hero in the pack.
        if (reason == 11)
            GuideManager::instance()->triggerHeroCardUpgrade(hero);
        if (reason == 0)
            para->addCard(cardOf(Cmd::OBJECT_HERO, hero.qwthisid(), hero.dwbaseid()));
    }
    if (reason == 0)
        showUpgradeResult(para, pack.card_size() ? pack.card(0).level() : 0, handedOver);
    // The name is the first hero's and the count is the number of cards, so two heroes whose first
    // is Y give "获得 Y 2个".
    if ((reason == 6 || reason == 9) && pack.card_size() > 0) {
        if (const Table_heroInfo* row = heromanager::instance()->getdata(pack.card(0).dwbaseid()))
            showGain(row->name, uint64_t(pack.card_size()));
    }
}

void refreshFightValue()
{
    if (PlayerInfoComponent* bar = shown<PlayerInfoComponent>("ui_playerInfo"))
        bar->updateFightValue();
}

// Store, then the gain text, then the screens that show a cost.
template <class Cmd, class Store>
bool refreshTotal(const Cmd* cmd, unsigned int length, const char* where, Store store, const char* gainText)
{
    CmdReader r(cmd, length);
    // The total comes first. The gain takes the type of the command's own gain field through
    // decltype, so the read width follows each command's struct.
    const uint32_t total = r.u32();
    decltype(cmd->gain) gain = 0;
    r.read(gain);
    // On failure the total is not stored and no text or screen update happens.
    if (!r.logFailure(where))
        return false;
    (MainCharacter::instance()->*store)(total);
    // A zero gain stores the total silently. A gain of 50 with "金币 +" shows "金币 +50". The energy
    // text carries a trailing space, giving "精力 + 50".
    if (gain != 0)
        ConnectionHooks::text(gainText + std::to_string(gain));
    updateIfShown("ui_needalter");
    return true;
}

} // namespace

void PropertyCmdHandler::init()
{
    // All handlers go onto the shared command dispatcher; they are reached only through these
    // registrations.
    Dod::Dispatcher<>& d = CmdHandler::instance()->cmd_dispatcher();
    d.func_reg(this, &PropertyCmdHandler::on_stRetuenHeroInfoUserCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stReturnItemInfoUserCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stReturnPropInfoUserCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stReturnBattleMemberUserCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stAddCardUserCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRemoveHeroCardCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stBatchRemoveCardCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshMoneyNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshGoldNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshExploitNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshStrNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshExpLevelNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRefreshEnergyNumCmd);
    d.func_reg(this, &PropertyCmdHandler::on_stRetTaskInfo);
    d.func_reg(this, &PropertyCmdHandler::on_stRetDailyTaskInfo);
    d.func_reg(this, &PropertyCmdHandler::on_stRetObserveOtherUserInfo);
    d.func_reg(this, &PropertyCmdHandler::on_stCommScrollNotify);
}

bool PropertyCmdHandler::on_stRetuenHeroInfoUserCmd(const Cmd::stRetuenHeroInfoUserCmd* cmd, unsigned int length)
{
    // The hero bag is the only one stored without a notification.
    return takeBag(cmd, length, "[PropertyCmdHandler::on_stRetuenHeroInfoUserCmd]", &MainCharacter::set_bagcards,
                   nullptr);
}

bool PropertyCmdHandler::on_stReturnItemInfoUserCmd(const Cmd::stReturnItemInfoUserCmd* cmd, unsigned int length)
{
    return takeBag(cmd, length, "[PropertyCmdHandler::on_stReturnItemInfoUserCmd]", &MainCharacter::set_bag_items,
                   "onFreshEquipTaskRedPoint");
}

bool PropertyCmdHandler::on_stReturnPropInfoUserCmd(const Cmd::stReturnPropInfoUserCmd* cmd, unsigned int length)
{
    return takeBag(cmd, length, "[PropertyCmdHandler::on_stReturnPropInfoUserCmd]", &MainCharacter::set_bag_props,
                   "onFreshFragmentRedPoint");
}

bool PropertyCmdHandler::on_stReturnBattleMemberUserCmd(const Cmd::stReturnBattleMemberUserCmd* cmd,
                                                        unsigned int length)
{
    CmdReader r(cmd, length);
    // Exactly six ids are read in slot order. A command too short for six 64-bit values fails, and
    // the line-up is untouched.
    std::vector<uint64_t> ids(6);
    for (uint64_t& id : ids)
        id = r.u64();
    if (!r.logFailure("[PropertyCmdHandler::on_stReturnBattleMemberUserCmd]"))
        return false;
    MainCharacter* me = MainCharacter::instance();
    // The six ids are stored first; the check below then looks at the battle cards heromanager
    // holds afterwards.
    me->set_battlecards(ids);
    cocos2d::CCLog("[PropertyCmdHandler::on_stReturnBattleMemberUserCmd]line-up %llu,%llu,%llu,%llu,%llu,%llu",
                   (unsigned long long)ids[0], (unsigned long long)ids[1], (unsigned long long)ids[2],
                   (unsigned long long)ids[3], (unsigned long long)ids[4], (unsigned long long)ids[5]);
    const auto& slots = heromanager::instance()->get_battle_cards();
    // Counts a slot only when its key lies in FIRST_SLOT through FIRST_SLOT+5, the six line-up
    // positions.
    const bool anyHeld = std::any_of(slots.begin(), slots.end(), [](const auto& slot) {
        return slot.first >= heromanager::FIRST_SLOT && slot.first < heromanager::FIRST_SLOT + 6;
    });
    if (!anyHeld) {
        // The server named no hero the player owns: the first six of the bag.
        std::vector<uint64_t> first;
        // Takes bag entries in the bag's own iteration order. A bag of four heroes gives all four,
        // and a bag of ten gives its first six.
        for (const auto& entry : me->bagcards()) {
            if (first.size() == 6)
                break;
            first.push_back(entry.first);
        }
        // With an empty bag the line-up is left as stored.
        if (!first.empty())
            me->change_battlemembers(first);
    }
    refreshFightValue();
    post("onFreshEquipTaskRedPoint");
    return true;
}

bool PropertyCmdHandler::on_stAddCardUserCmd(const Cmd::stAddCardUserCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // The order is reason, then kind, then the payload, which is parsed as heroes or as items
    // according to the kind.
    const uint8_t reason = r.u8();
    const uint32_t kind = r.u32();
    msg::pack_hero heroes;
    msg::pack_item items;
    if (kind == Cmd::OBJECT_HERO) {
        r.message(heroes);
    } else if (kind == Cmd::OBJECT_EQUIP || kind == Cmd::OBJECT_PROP) {
        r.message(items);
    } else {
        // Any other kind has its payload skipped, so the command still reads successfully and only
        // the common refreshes below run.
        r.skipCounted();
    }
    if (!r.logFailure("[PropertyCmdHandler::on_stAddCardUserCmd]"))
        return false;

    // para is created for every kind. It is freed at the end unless showUpgradeResult gave it to
    // the new-item screen.
    showCardComponentPara* para = new showCardComponentPara();
    bool handedOver = false;
    if (kind == Cmd::OBJECT_EQUIP)
        gainedEquipment(items, reason, para, handedOver);
    else if (kind == Cmd::OBJECT_PROP)
        gainedProps(items, reason);
    else if (kind == Cmd::OBJECT_HERO)
        gainedHeroes(heroes, reason, para, handedOver);

    // Runs only for equipment or props with reason 14, and only while FubenManager says a return
    // to the hero screen is due.
    if ((kind == Cmd::OBJECT_EQUIP || kind == Cmd::OBJECT_PROP) && reason == 14 &&
        FubenManager::instance()->isRetHeroComponent()) {
        // Back to the equipment screens the player left for the stage.
        FubenManager* fuben = FubenManager::instance();
        if (fuben->guildMaterialFlag) {
            // The flag is cleared so the next return takes the hero-screen path unless it is set
            // again.
            fuben->guildMaterialFlag = 0;
            ui()->show("ui_gang_home", 0, nullptr, true);
            ui()->show("ui_gang_information", 0, nullptr, true);
            ui()->show("ui_equip_new_gang", 0, nullptr, true);
        } else {
            UIComponentPara* back = new UIComponentPara();
            // The true flag is the only parameter handed to ui_hero on this path.
            back->setBoolParam(true);
            ui()->show("ui_hero", 0, back, true);
            ui()->show("ui_equip_new", 0, nullptr, true);
        }
    }
    // Fight value and hero tips are refreshed for every kind, including skipped ones.
    refreshFightValue();
    if (HeroComponent* hero = existing<HeroComponent>("ui_hero"))
        hero->refreshTips();
    // Releasing after a hand-over would free what the new-item screen now holds; without it, para
    // would never be freed.
    if (!handedOver)
        para->release();
    return true;
}

bool PropertyCmdHandler::on_stRemoveHeroCardCmd(const Cmd::stRemoveHeroCardCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint64_t id = r.u64();
    if (!r.logFailure("[PropertyCmdHandler::on_stRemoveHeroCardCmd]"))
        return false;
    // The single-card form passes true as remove_card's second argument, where the batch form
    // passes the command's flag.
    MainCharacter::instance()->remove_card(id, true);
    return true;
}

bool PropertyCmdHandler::on_stBatchRemoveCardCmd(const Cmd::stBatchRemoveCardCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t flag = r.u8();
    const uint32_t kind = r.u32();
    const uint16_t count = r.u16();
    // Given the count and each id's size before any id is read.
    r.expect(count, sizeof(uint64_t));
    std::vector<uint64_t> ids;
    // The loop also stops as soon as the reader fails, so an overstated count cannot read past the
    // length.
    for (uint16_t i = 0; r.ok() && i < count; ++i)
        ids.push_back(r.u64());
    if (!r.logFailure("[PropertyCmdHandler::on_stBatchRemoveCardCmd]"))
        return false;
    MainCharacter* me = MainCharacter::instance();
    // An unknown kind is read but changes nothing and still returns true.
    if (kind == Cmd::OBJECT_PROP) {
        me->remove_prop(ids, flag);
        if (UICompoment* bag = existing("ui_bag"))
            bag->update();
        post("onFreshFragmentRedPoint");
    } else if (kind == Cmd::OBJECT_EQUIP) {
        me->remove_item(ids, flag);
    } else if (kind == Cmd::OBJECT_HERO) {
        me->remove_card(ids, flag);
        // For heroes only, flag 1 also hides the equipment-option screen and opens ui_sunshine.
        if (flag == 1) {
            ui()->hide("ui_equip_option");
            ui()->show("ui_sunshine", 359, nullptr, true);
        }
    }
    return true;
}

bool PropertyCmdHandler::on_stRefreshMoneyNumCmd(const Cmd::stRefreshMoneyNumCmd* cmd, unsigned int length)
{
    // On a failed read the upgrade and soul-up screens are not refreshed either.
    if (!refreshTotal(cmd, length, "[PropertyCmdHandler::on_stRefreshMoneyNumCmd]", &MainCharacter::set_money,
                      "金币 +"))
        return false;
    if (HeroUpgradeComponent* upgrade = shown<HeroUpgradeComponent>("ui_upgrade"))
        upgrade->refreshHeroUpgradeMoney();
    if (HeroSoulupComponent* soulup = shown<HeroSoulupComponent>("ui_soulup"))
        soulup->updateSoulupMoney();
    return true;
}

bool PropertyCmdHandler::on_stRefreshGoldNumCmd(const Cmd::stRefreshGoldNumCmd* cmd, unsigned int length)
{
    return refreshTotal(cmd, length, "[PropertyCmdHandler::on_stRefreshGoldNumCmd]", &MainCharacter::set_gold,
                        "钻石 +");
}

bool PropertyCmdHandler::on_stRefreshExploitNumCmd(const Cmd::stRefreshExploitNumCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint32_t total = r.u32();
    if (!r.logFailure("[PropertyCmdHandler::on_stRefreshExploitNumCmd]"))
        return false;
    // Exploit stores its total only, with no gain text and no screen refresh.
    MainCharacter::instance()->set_exploit(total);
    return true;
}

bool PropertyCmdHandler::on_stRefreshStrNumCmd(const Cmd::stRefreshStrNumCmd* cmd, unsigned int length)
{
    return refreshTotal(cmd, length, "[PropertyCmdHandler::on_stRefreshStrNumCmd]", &MainCharacter::set_str,
                        "体力 +");
}

bool PropertyCmdHandler::on_stRefreshExpLevelNumCmd(const Cmd::stRefreshExpLevelNumCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint64_t exp = r.u64();
    const uint32_t level = r.u32();
    if (!r.logFailure("[PropertyCmdHandler::on_stRefreshExpLevelNumCmd]"))
        return false;
    // Experience first, so the level's handling sees it; the player's record
    // keeps 32 bits of it, as the game entry sends.
    MainCharacter::instance()->set_exp(uint32_t(exp));
    MainCharacter::instance()->set_level(level);
    return true;
}

bool PropertyCmdHandler::on_stRefreshEnergyNumCmd(const Cmd::stRefreshEnergyNumCmd* cmd, unsigned int length)
{
    return refreshTotal(cmd, length, "[PropertyCmdHandler::on_stRefreshEnergyNumCmd]", &MainCharacter::set_energy,
                        "精力 + ");
}

bool PropertyCmdHandler::on_stRetTaskInfo(const Cmd::stRetTaskInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    // Any nonzero value opens the task screen after the update.
    const uint8_t openScreen = r.u8();
    msg::user_task_info_list tasks;
    r.message(tasks);
    if (!r.logFailure("[PropertyCmdHandler::on_stRetTaskInfo]"))
        return false;
    TaskManager::instance()->setTaskInfo(tasks);
    // The task screen and the post-stage screen queue are touched only while the task screen is
    // shown.
    if (ui()->isShow("ui_task")) {
        if (TaskComponent* screen = existing<TaskComponent>("ui_task"))
            screen->updateTaskInfo();
        // The next screen due after a stage may show now.
        FubenEndUIManager::instance()->showComponentInfo();
    }
    // The main screen's animation is scheduled whenever that screen exists, shown or not.
    if (MainComponent* main = existing<MainComponent>("ui_mainUI"))
        main->delayPlayCommTaskAnimation();
    if (openScreen)
        ui()->show("ui_task", 0, nullptr, true);
    return true;
}

bool PropertyCmdHandler::on_stRetDailyTaskInfo(const Cmd::stRetDailyTaskInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    msg::daily_task_info_list tasks;
    r.message(tasks);
    if (!r.logFailure("[PropertyCmdHandler::on_stRetDailyTaskInfo]"))
        return false;
    OthersManager::instance()->setDailyTaskData(tasks);
    return true;
}

bool PropertyCmdHandler::on_stRetObserveOtherUserInfo(const Cmd::stRetObserveOtherUserInfo* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    msg::pack_hero heroes;
    r.message(heroes);
    if (!r.logFailure("[PropertyCmdHandler::on_stRetObserveOtherUserInfo]"))
        return false;
    // The visit opens even for an empty team.
    ui()->show("ui_visit", 90, nullptr, true);
    if (VisitComponent* visit = existing<VisitComponent>("ui_visit")) {
        // Swap moves the parsed list into the screen's list without copying it; the local heroes
        // then holds the screen's old list and is destroyed with it.
        visit->getVisitHeroList()->Swap(&heroes);
        visit->initEnvironment();
    }
    return true;
}

bool PropertyCmdHandler::on_stCommScrollNotify(const Cmd::stCommScrollNotify* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    std::string text;
    // The unused field is skipped by its size, then the rest is read as a terminated string.
    r.skip(sizeof(cmd->unused)).cstring(text);
    if (!r.logFailure("[PropertyCmdHandler::on_stCommScrollNotify]"))
        return false;
    ConnectionHooks::text(text);
    return true;
}
