// What the client asks of the server about heroes, equipment and props.
#include "MainCharacter.h"

#include "CCUserDefault.h"
#include "CmdHandler.h"
#include "ConnectionHooks.h"
#include "GlobalFunc.h"
#include "ItemManager.h"
#include "PlayerCmd.h"
#include "SimpleAudioEngine.h"
#include "SystemUtil.h"
#include "Table_Manager.h"
#include "UIDataManager.h"
#include "UIManager.h"

namespace {

// Sends the object's bytes as they sit in memory, sizeof(cmd) long, so it only fits fixed-layout
// command structs that have no pointers or variable-length parts.
template <class T>
void send(const T& cmd)
{
    CmdHandler::instance()->sendcmd(&cmd, int(sizeof(cmd)));
}

// Overload for variable-length commands built by buildIdListCmd; sends exactly the vector's size
// in bytes.
void send(const std::vector<unsigned char>& cmd)
{
    CmdHandler::instance()->sendcmd(cmd.data(), int(cmd.size()));
}

// CRC-32 of the bag's records, in this-id order, as one pack.
template <class Pack, class Bag, class Add>
uint32_t bagCrc(const Bag& bag, Add add)
{
    // An empty bag returns 0 at once, without building or serializing a pack.
    if (bag.empty())
        return 0;
    Pack pack;
    // add is a pointer to the pack's repeated-field adder, such as add_card. Each call appends an
    // empty record and returns it, and the entry's info is copied over it. A change in map order
    // or in any field changes the checksum.
    for (const auto& entry : bag)
        *(pack.*add)() = entry.second.info;
    const std::string bytes = pack.SerializeAsString();
    // The checksum covers the serialized bytes, not the in-memory records.
    return Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A request of a fixed head and a counted list of ids; refused (logged) when
// the list does not fit.
template <class Head, class Count>
void sendIdList(const Head& head, Count Head::*count, const std::vector<uint64_t>& ids)
{
    std::vector<unsigned char> cmd;
    // buildIdListCmd gives false when the ids do not fit, and then nothing is sent.
    if (Cmd::buildIdListCmd(head, count, ids, cmd))
        send(cmd);
}

// The command id is a template argument, so the three bag checks share one struct template and
// differ only in their id.
template <uint16_t ID>
void sendCrc(uint32_t crc)
{
    Cmd::stBagCrcCmd<ID> cmd = Cmd::makeCmd<Cmd::stBagCrcCmd<ID>>();
    cmd.crc = crc;
    send(cmd);
}

MainCharacter::BattleStarter& battleStarter()
{
    // Built on first use and shared by setBattleStarter and firstEnterBattle; it stays empty until
    // a starter is set.
    static MainCharacter::BattleStarter starter;
    return starter;
}

// A request no reply answers: sent, then taken off the awaited count.
void sendUnanswered()
{
    send(Cmd::makeCmd<Cmd::stCommOperationFail>());
    CmdHandler::instance()->takeCmdCounter();
}

} // namespace

uint32_t MainCharacter::heroBagCrc() const
{
    return bagCrc<msg::pack_hero>(m_heroBag, &msg::pack_hero::add_card);
}

uint32_t MainCharacter::itemBagCrc() const
{
    return bagCrc<msg::pack_item>(m_itemBag, &msg::pack_item::add_item);
}

// Props are packed with the item pack type, the same as the item bag.
uint32_t MainCharacter::propBagCrc() const
{
    return bagCrc<msg::pack_item>(m_propBag, &msg::pack_item::add_item);
}

void MainCharacter::check_heroinfo_crc()
{
    // The hero bag's current checksum goes out under the id of the hero info request; an empty bag
    // sends 0.
    sendCrc<Cmd::stReqHeroInfoUserCmd::cmd_id>(heroBagCrc());
}

void MainCharacter::check_iteminfo_crc()
{
    sendCrc<Cmd::stReqItemInfoUserCmd::cmd_id>(itemBagCrc());
}

void MainCharacter::check_propinfo_crc()
{
    sendCrc<Cmd::stReqPropInfoUserCmd::cmd_id>(propBagCrc());
}

// The leader is slot 0 of the line-up. For example, [5,7,9] with id 3 becomes [3,7,9], and an
// empty line-up becomes [3]. The local line-up changes before the request is sent, without waiting
// for any reply.
void MainCharacter::set_leadercard(uint64_t id)
{
    std::vector<uint64_t> lineUp = m_battlecards;
    if (lineUp.empty())
        lineUp.push_back(id);
    else
        lineUp[0] = id;
    set_battlecards(lineUp);
    Cmd::stSettingLeaderCardUserCmd cmd = Cmd::makeCmd<Cmd::stSettingLeaderCardUserCmd>();
    cmd.thisid = id;
    send(cmd);
}

void MainCharacter::change_battlemembers(const std::vector<uint64_t>& ids)
{
    // A list the request cannot carry changes nothing here either.
    std::vector<unsigned char> cmd;
    // The command is built first, so the local line-up only changes when the request can actually
    // be sent.
    if (!Cmd::buildIdListCmd(Cmd::makeCmd<Cmd::stSettingMemberCardUserCmd>(), &Cmd::stSettingMemberCardUserCmd::count,
                             ids, cmd))
        return;
    set_battlecards(ids);
    send(cmd);
}

void MainCharacter::levelup_card(uint64_t heroId, const std::vector<uint64_t>& materials)
{
    // A hero id of 0 sends nothing.
    if (heroId == 0)
        return;
    Cmd::stReqHeroUpgrade head = Cmd::makeCmd<Cmd::stReqHeroUpgrade>();
    head.heroId = heroId;
    // The member pointer tells the builder which head field takes the number of material ids.
    sendIdList(head, &Cmd::stReqHeroUpgrade::count, materials);
}

void MainCharacter::send_change_item(uint64_t heroId, uint64_t itemId)
{
    Cmd::stReqHeroTakeItem cmd = Cmd::makeCmd<Cmd::stReqHeroTakeItem>();
    cmd.heroId = heroId;
    cmd.itemId = itemId;
    send(cmd);
}

void MainCharacter::send_item_levelup(uint64_t itemId, const std::vector<uint64_t>& materials)
{
    if (itemId == 0)
        return;
    // Sums each material's feed cost at its own level. A negative table cost counts as 0. For
    // example, costs of 300 and 500 give 800, which is refused when money is 700.
    uint64_t cost = 0;
    for (uint64_t id : materials) {
        const msg::iteminfo& material = get_item(id);
        if (const Table_item* row = ItemManager::getbase(material.dwbaseid()))
            cost += uint64_t(std::max(row->getFeedCostAtLevel(int(material.level())), int64_t(0)));
        else
            cocos2d::CCLog("[MainCharacter::send_item_levelup]material %llu has no item row, costs nothing",
                           (unsigned long long)id);
    }
    // An empty material list skips the money check and is sent as is.
    if (!materials.empty() && cost > m_baseInfo.money) {
        UIDataManager::instance()->showNeedAlter(2);
        return;
    }
    Cmd::stReqItemUpgrade head = Cmd::makeCmd<Cmd::stReqItemUpgrade>();
    head.itemId = itemId;
    sendIdList(head, &Cmd::stReqItemUpgrade::count, materials);
}

void MainCharacter::use_prop(uint32_t baseid, uint16_t count)
{
    const Table_item* row = ItemManager::getbase(baseid);
    // An unknown or unusable base id sends nothing.
    if (!row || !row->isUsable())
        return;
    Cmd::stUsePropCard cmd = Cmd::makeCmd<Cmd::stUsePropCard>();
    cmd.baseid = baseid;
    cmd.count = count;
    // For fragments, the caller's count is replaced by the row's primaryValue. For example, with a
    // value of 10, holding 7 shows the reminder and sends nothing, while holding 12 sends a count
    // of 10.
    if (row->isFragment()) {
        // Fragments are used in the fixed number of their row.
        if (get_prop(baseid).num() < uint32_t(std::max(row->primaryValue, 0))) {
            ConnectionHooks::reminder(87);
            return;
        }
        cmd.count = uint16_t(row->primaryValue);
    }
    // Rows of kind 16 play sound row 15 from the sound/ folder when sound is on, before the
    // request is sent. A missing sound row still sends.
    if (row->kind == 16 && isSoundOn()) {
        const Table_sound* sound = Table_Manager::sharedDirector()->getTable_sound(15);
        if (sound)
            CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(("sound/" + sound->fileName).c_str(), false);
    }
    send(cmd);
}

// Kind 0 checks a hero and kinds 1 or 2 check an item. The answer is true only when that level is
// below the player's. For example, a hero at 20 with a player at 20 shows reminder 41 and gives
// false. Any other kind gives false with no reminder.
bool MainCharacter::checkHeroOrEquipLevel(uint64_t id, int kind) const
{
    uint32_t level = 0;
    int reminder = 0;
    if (kind == 0) {
        level = get_card(id).level();
        reminder = 41;
    } else if (kind == 1 || kind == 2) {
        level = get_item(id).level();
        reminder = 39;
    } else {
        return false;
    }
    if (level >= getlevel()) {
        ConnectionHooks::reminder(reminder);
        return false;
    }
    return true;
}

// ---- the tutorial battle ----

void MainCharacter::setBattleStarter(BattleStarter starter)
{
    battleStarter() = std::move(starter);
}

// The borrowed level-1 hero goes into the bag and becomes the whole line-up before the starter is
// called, so anything the starter reads already sees it. With no starter set, this only logs.
void MainCharacter::firstEnterBattle()
{
    sendUnanswered();
    msg::heroinfo borrowed;
    borrowed.set_qwthisid(TUTORIAL_HERO);
    borrowed.set_dwbaseid(TUTORIAL_HERO_BASE);
    borrowed.set_level(1);
    add_card(borrowed);
    set_battlecards(std::vector<uint64_t>{TUTORIAL_HERO});
    if (battleStarter())
        battleStarter()(TUTORIAL_BATTLE);
    else
        cocos2d::CCLog("[MainCharacter::firstEnterBattle]no battle to start");
}

void MainCharacter::firstExitBattle()
{
    sendUnanswered();
    // The borrowed hero is removed and the line-up is left empty rather than restored, then the
    // exit screen is shown.
    m_heroBag.erase(TUTORIAL_HERO);
    set_battlecards(std::vector<uint64_t>());
    UIManager::sharedDirector()->show("ui_firstExitBattle", 0, nullptr, true);
}
