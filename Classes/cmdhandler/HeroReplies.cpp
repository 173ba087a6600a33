// The connection's own replies about heroes: the line-up and its leader,
// equipment worn, quality upgrade, soul-up and develop, the heroes ever got,
// star-up and runes.
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "EquipOptionComponent.h"
#include "HeroSoulupComponent.h"
#include "HeroStarComponent.h"
#include "HeroUpgradeComponent.h"
#include "MainCharacter.h"
#include "OthersManager.h"
#include "PlayerInfoComponent.h"
#include "ReplySupport.h"
#include "propertymanager.h"

using namespace replies;

namespace {

// Only a shown player-info bar is refreshed. The line-up and equipment replies below end with this
// call, so the bar's fight value follows each change.
void updateFightValue()
{
    if (PlayerInfoComponent* bar = ui()->shown<PlayerInfoComponent>("ui_playerInfo"))
        bar->updateFightValue();
}

// The line-up size used when all members are returned: six slots, each holding the id 0.
enum { EMPTY_LINE_UP = 6 };

} // namespace

// The command's body is not read. The line-up always becomes EMPTY_LINE_UP zero ids, and then the
// fight value is refreshed.
bool CmdHandler::on_stReturnAllMemberUserCmd(const Cmd::stReturnAllMemberUserCmd*, unsigned int)
{
    MainCharacter::instance()->set_battlecards(std::vector<uint64_t>(EMPTY_LINE_UP, 0));
    updateFightValue();
    return true;
}

bool CmdHandler::on_stReturnSettingResultUserCmd(const Cmd::stReturnSettingResultUserCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint64_t leader = r.u64();
    // When the command is too short to hold the leader id, the handler returns false and the
    // character keeps its old leader.
    if (!r.logFailure("[CmdHandler::on_stReturnSettingResultUserCmd]"))
        return false;
    MainCharacter::instance()->set_leadercard(leader);
    return true;
}

bool CmdHandler::on_stSettingMemberCardUserCmd(const Cmd::stSettingMemberCardUserCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t count = r.u8();
    // The count is a single byte, so at most 255 ids are read. The loop also stops once the reader
    // fails, and logFailure then rejects that partial list before it is stored.
    r.expect(count, sizeof(uint64_t));
    std::vector<uint64_t> lineUp;
    for (unsigned i = 0; i < count && r.ok(); ++i)
        lineUp.push_back(r.u64());
    if (!r.logFailure("[CmdHandler::on_stSettingMemberCardUserCmd]"))
        return false;
    MainCharacter::instance()->set_battlecards(lineUp);
    // The selection screen is swapped for the hero screen only while it is shown.
    if (ui()->shown<UICompoment>("ui_select")) {
        ui()->hide("ui_select");
        ui()->show("ui_hero", 0, nullptr, true);
    }
    updateFightValue();
    post("onFreshEquipTaskRedPoint");
    return true;
}

bool CmdHandler::on_stRetHeroTakeItem(const Cmd::stRetHeroTakeItem* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t result = r.u8();
    const uint64_t heroId = r.u64();
    const uint64_t itemId = r.u64();
    const uint64_t formerHero = r.u64();
    const uint16_t level = r.u16();
    if (!r.logFailure("[CmdHandler::on_stRetHeroTakeItem]"))
        return false;

    propertymanager* stats = propertymanager::instance();
    // Attack and defence are read before and after the change, so only a gain is reported. For
    // example, attack 120 to 150 with defence 80 to 80 shows gains of 30 and 0. A fall in one stat
    // counts as 0.
    const uint32_t attackBefore = stats->getAttByThisid(heroId);
    const uint32_t defenceBefore = stats->getDefByThisid(heroId);
    // Only result 1 moves the item. Any other result still refreshes the option screen and posts
    // the updates below.
    if (result == 1) {
        MainCharacter* me = MainCharacter::instance();
        // The item leaves its former wearer, so it is worn by one hero only.
        if (formerHero != 0)
            me->romove_item_from_hero(formerHero, itemId);
        me->set_item_to_hero(heroId, itemId, level);
    }
    const uint32_t attack = stats->getAttByThisid(heroId);
    const uint32_t defence = stats->getDefByThisid(heroId);
    if (attack > attackBefore || defence > defenceBefore) {
        const uint32_t attackUp = attack > attackBefore ? attack - attackBefore : 0;
        const uint32_t defenceUp = defence > defenceBefore ? defence - defenceBefore : 0;
        ConnectionHooks::text("攻击+" + std::to_string(attackUp) + " 防御+" + std::to_string(defenceUp));
    }
    // The option screen resubmits only while it is the current screen, and only when it exists.
    if (ui()->getCurrentComponentName() == "ui_equip_option") {
        if (EquipOptionComponent* option = ui()->existing<EquipOptionComponent>("ui_equip_option"))
            option->onSubmitAction();
    }
    updateFightValue();
    post("onUpdateHeroComponent");
    post("onFreshEquipTaskRedPoint");
    return true;
}

bool CmdHandler::on_stRetHeroUpgradeQuality(const Cmd::stRetHeroUpgradeQuality* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint64_t heroId = r.u64();
    if (!r.logFailure("[CmdHandler::on_stRetHeroUpgradeQuality]"))
        return false;
    if (HeroUpgradeComponent* upgrade = ui()->existing<HeroUpgradeComponent>("ui_upgrade"))
        upgrade->updateRetInfo(heroId);
    post("onFreshEquipTaskRedPoint");
    return true;
}

bool CmdHandler::on_stRetHeroSoulOrDevelopCmd(const Cmd::stRetHeroSoulOrDevelopCmd* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t kind = r.u8();
    if (!r.logFailure("[CmdHandler::on_stRetHeroSoulOrDevelopCmd]"))
        return false;
    if (HeroSoulupComponent* soulup = ui()->shown<HeroSoulupComponent>("ui_soulup")) {
        soulup->update();
        soulup->addEffectByType(kind);
    }
    return true;
}

bool CmdHandler::on_stRetHeroRecordInfo(const Cmd::stRetHeroRecordInfo* cmd, unsigned int length)
{
    msg::comm_dword_vec got;
    if (!readMessage(cmd, length, 0, 2, got,
                     "[CmdHandler::on_stRetHeroRecordInfo]"))
        return false;
    // Swap puts the newly read list of heroes got into OthersManager in place of the old list.
    OthersManager::instance()->getHeroGotVec().Swap(&got);
    if (UICompoment* list = ui()->existing<UICompoment>("ui_heroList"))
        list->updateComponent();
    return true;
}

bool CmdHandler::on_stRetHeroUpgradeStarResult(const Cmd::stRetHeroUpgradeStarResult* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint8_t result = r.u8();
    // Any nonzero result also returns false, so the star-up effect plays only for result 0.
    if (!r.logFailure("[CmdHandler::on_stRetHeroUpgradeStarResult]") || result != 0)
        return false;
    if (HeroStarComponent* star = ui()->existing<HeroStarComponent>("ui_heroStar")) {
        star->addStarUpEffect();
        star->updateComponent();
    }
    return true;
}

bool CmdHandler::on_stRetOperationFuwen(const Cmd::stRetOperationFuwen* cmd, unsigned int length)
{
    CmdReader r(cmd, length);
    const uint16_t operation = r.u16();
    if (!r.logFailure("[CmdHandler::on_stRetOperationFuwen]"))
        return false;
    // FUWEN_CHANGED only redraws the hero screen. FUWEN_STAR_UP shows the hero screen and then the
    // success screen with runeStarUpId from OthersManager. Every other operation returns false.
    if (operation == Cmd::FUWEN_CHANGED) {
        ui()->updateComponent("ui_hero");
        return true;
    }
    if (operation != Cmd::FUWEN_STAR_UP)
        return false;
    UIComponentPara* para = new UIComponentPara();
    para->setUInt64Param(OthersManager::instance()->runeStarUpId);
    ui()->show("ui_hero", 0, nullptr, true);
    ui()->show("ui_fuwenStarSucess", 10000, para, true);
    return true;
}
