/*
 * Serves a player's state to the client over the gateway's TestServer, from a
 * kavfixture::SamplePlayer held in m_player. The constructor binds command ids to member handlers
 * and hooks the gateway's login and placement-cost observers. A login therefore brings the user
 * info kept by refreshUserInfo and then sendEntry's data. Handlers read the request with readCmd
 * and change or read m_player under m_lock. They mostly send once the lock is left, because
 * helpers such as sendMoney, player() and sendEntry take the lock themselves and the mutex is not
 * recursive. Fixtures come in through readFixture's base chain and setFixture, which also routes
 * canned replies.
 */
#include "PlayerGateway.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <google/protobuf/text_format.h>

#include "DialogCmd.h"
#include "FixtureClock.h"
#include "HeroCmd.h"
#include "MailCmd.h"
#include "NoticeCmd.h"
#include "PlayerCmd.h"
#include "PvpCmd.h"
#include "ShopCmd.h"
#include "SystemUtil.h"

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

// Mail operations name a mail by the low 32 bits of its id.
uint64_t highestMailId(const kavfixture::SamplePlayer& player)
{
    uint64_t highest = 0;
    // Only the low 32 bits of each id are compared, so an id of 0x100000005 counts as 5; the
    // result is 0 when there is no mail.
    for (const kavfixture::MailBox& box : player.mails())
        for (const msg::mail_info& m : box.mails().mail_list())
            highest = std::max<uint64_t>(highest, uint32_t(m.id()));
    return highest;
}

// The ids behind a request's fixed head, as many as its count says and the
// command holds.
std::vector<uint64_t> idsAfter(const Bytes& cmd, size_t head, size_t count)
{
    std::vector<uint64_t> ids;
    // Stops at count or at the first id that would run past the end: head 8, count 3 and a 28-byte
    // command give two ids, since the third needs bytes 24 to 31. Ids are read in host byte order.
    for (size_t i = 0; i < count && head + (i + 1) * 8 <= cmd.size(); ++i) {
        uint64_t id;
        std::memcpy(&id, cmd.data() + head + i * 8, 8);
        ids.push_back(id);
    }
    return ids;
}

// The client's checksum of a bag: 0 for an empty one.
uint32_t bagCrc(const google::protobuf::MessageLite& pack)
{
    const std::string bytes = pack.SerializeAsString();
    // answerCrc compares this with the request's crc, so a client reporting 0 for an empty bag
    // gets no list.
    if (bytes.empty())
        return 0;
    return Dod::SystemUtil::GeneratorCRC32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

} // namespace

// Appends the body's length as 4 host-order bytes, then the body: an 8-byte head and a 5-byte
// message give 17 bytes. The head is taken by value, so the caller's vector is left as it was.
Bytes PlayerGateway::withMessage(Bytes head, const google::protobuf::MessageLite& message)
{
    const std::string body = message.SerializeAsString();
    const uint32_t size = uint32_t(body.size());
    const unsigned char* s = reinterpret_cast<const unsigned char*>(&size);
    head.insert(head.end(), s, s + sizeof(size));
    head.insert(head.end(), body.begin(), body.end());
    return head;
}

Bytes PlayerGateway::bagList(uint16_t id, uint16_t page, const google::protobuf::MessageLite& pack)
{
    // Layout: id in bytes 0-1, bytes 2-5 zero, page in bytes 6-7, then the counted message.
    Bytes head(8, 0);
    std::memcpy(head.data(), &id, 2);
    std::memcpy(head.data() + 6, &page, 2);
    return withMessage(head, pack);
}

Bytes PlayerGateway::gained(uint8_t reason, uint32_t kind, const google::protobuf::MessageLite& pack)
{
    // Layout: the command id in bytes 0-1, zeros up to byte 5, reason at byte 6, kind in bytes
    // 7-10, then the counted message.
    Bytes head(11, 0);
    const uint16_t id = Cmd::stAddCardUserCmd::cmd_id;
    std::memcpy(head.data(), &id, 2);
    head[6] = reason;
    std::memcpy(head.data() + 7, &kind, 4);
    return withMessage(head, pack);
}

Bytes PlayerGateway::removed(uint8_t flag, uint32_t kind, const std::vector<uint64_t>& ids)
{
    // The fixed head carries flag, kind and the id count; the 8-byte ids follow in order, so an
    // empty list sends the head alone.
    Cmd::stBatchRemoveCardCmd head = Cmd::makeCmd<Cmd::stBatchRemoveCardCmd>();
    head.flag = flag;
    head.kind = kind;
    head.count = uint16_t(ids.size());
    Bytes b = bytesOf(head);
    for (uint64_t id : ids) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&id);
        b.insert(b.end(), p, p + 8);
    }
    return b;
}

// Each on() binds one command id to a member handler, and the route calls bind further groups. The
// observers let the gateway send the entry data after a login and pass placement costs to
// onPlacementCost.
PlayerGateway::PlayerGateway(Gateway& gateway) : m_gateway(gateway)
{
    on(Cmd::stCreateNewRoleUserCmd::cmd_id, &PlayerGateway::onCreate);
    on(Cmd::stReqHeroInfoUserCmd::cmd_id, &PlayerGateway::onHeroCrc);
    on(Cmd::stReqItemInfoUserCmd::cmd_id, &PlayerGateway::onItemCrc);
    on(Cmd::stReqPropInfoUserCmd::cmd_id, &PlayerGateway::onPropCrc);
    on(Cmd::stReqBattleMemberUserCmd::cmd_id, &PlayerGateway::onLineUpRequest);
    on(Cmd::stSettingMemberCardUserCmd::cmd_id, &PlayerGateway::onLineUpChange);
    on(Cmd::stReqHeroUpgrade::cmd_id, &PlayerGateway::onHeroUpgrade);
    on(Cmd::stReqItemUpgrade::cmd_id, &PlayerGateway::onItemUpgrade);
    on(Cmd::stUsePropCard::cmd_id, &PlayerGateway::onUseProp);
    routeCampaign();
    routeWorldBoss();
    routeRuneTower();
    routeBattle();
    routeSocial();
    routeGrowth();
    routeTasks();
    routeStarGiftEvents();
    on(Cmd::stSettingLeaderCardUserCmd::cmd_id, &PlayerGateway::onLeaderConfirmed);
    on(Cmd::stReqHeroTakeItem::cmd_id, &PlayerGateway::onTakeItem);
    on(Cmd::stReqHeroUpgradeQuality::cmd_id, &PlayerGateway::onUpgradeQuality);
    on(Cmd::stReqHeroSoulupCmd::cmd_id, &PlayerGateway::onSoulup);
    on(Cmd::stReqHeroDevelopCmd::cmd_id, &PlayerGateway::onDevelop);
    on(Cmd::stReqHeroRecordInfo::cmd_id, &PlayerGateway::onHeroRecord);
    on(Cmd::stReqHeroUpgradeStar::cmd_id, &PlayerGateway::onUpgradeStar);
    on(Cmd::stHeroTakeFuwenStone::cmd_id, &PlayerGateway::onRuneChange);
    on(Cmd::stUpgradeFuwenStar::cmd_id, &PlayerGateway::onRuneStarUp);
    routeEquip();
    on(Cmd::stReqRandomBuyHero::cmd_id, &PlayerGateway::onDraw);
    on(Cmd::stReqRandomBuyCard::cmd_id, &PlayerGateway::onShopBuy);
    on(Cmd::stReqOpenSunShine::cmd_id, &PlayerGateway::onSunshine);
    on(Cmd::stReqBuySunShineItem::cmd_id, &PlayerGateway::onSunshineBuy);
    on(Cmd::stReqCharge::cmd_id, &PlayerGateway::onMeal);
    on(Cmd::stGetLoginGiftInfo::cmd_id, &PlayerGateway::onLoginGift);
    on(Cmd::stReqBattleFailCmd::cmd_id, &PlayerGateway::onBattleFail);
    on(Cmd::stReqMailOperationCmd::cmd_id, &PlayerGateway::onMailOperation);
    on(Cmd::stReqPvpMatchUser::cmd_id, &PlayerGateway::onPlunderOpponents);
    on(Cmd::stReqPvpInfo::cmd_id, &PlayerGateway::onPlunderInfo);
    on(Cmd::stReqRankList::cmd_id, &PlayerGateway::onPlunderRanking);
    on(Cmd::stReqPvpBegin::cmd_id, &PlayerGateway::onPlunderBegin);
    on(Cmd::stReqWarChooseCamp::cmd_id, &PlayerGateway::onChooseCamp);
    on(Cmd::stReqWarCampInfo::cmd_id, &PlayerGateway::onCampInfo);
    on(Cmd::stReqWarMatchUser::cmd_id, &PlayerGateway::onCampMatch);
    on(Cmd::stReqWarCampUser::cmd_id, &PlayerGateway::onCampMembers);
    on(Cmd::stClickTotalCompete::cmd_id, &PlayerGateway::onArenaList);
    on(Cmd::stCompeteOnePlayer::cmd_id, &PlayerGateway::onArenaChallenge);
    on(Cmd::stClickExchange::cmd_id, &PlayerGateway::onArenaExchange);
    on(Cmd::stReqPvpExchange::cmd_id, &PlayerGateway::onPlunderExchange);
    on(Cmd::stReqGetChargeReward::cmd_id, &PlayerGateway::onVipGift);
    m_gateway.setLoginObserver([this](int conn) { sendEntry(conn); });
    m_gateway.setPlacementCostObserver(
        [this](int conn, uint8_t kind, uint16_t amount) { onPlacementCost(conn, kind, amount); });
}

PlayerGateway::~PlayerGateway()
{
    // The routes call into this object: the server stops before it goes, or a
    // frame still queued from a closing client runs on a dead player.
    m_gateway.stop();
    // Cleared after the stop, so the gateway keeps no callback into this object once it is gone.
    m_gateway.setLoginObserver(nullptr);
    m_gateway.setPlacementCostObserver(nullptr);
}

void PlayerGateway::setClock(std::function<time_t()> clock)
{
    // The time command at entry follows the same clock (the war screen's weekday).
    m_gateway.setClock(clock);
    // The gateway's clock is set outside m_lock. Under the lock, the held player's moments are
    // moved to the new clock's now, or to the system time when the clock is empty.
    std::lock_guard<std::mutex> lock(m_lock);
    m_clock = std::move(clock);
    moveMomentsTo(m_player, m_clock ? m_clock() : time(nullptr));
}

void PlayerGateway::on(uint16_t id, void (PlayerGateway::*handler)(int conn, const Bytes& cmd))
{
    // The 16-bit id splits into its low byte and high byte as the route's two keys: 0x0A1B routes
    // under 0x1B, then 0x0A. The lambda calls the handler through the member pointer on this
    // object.
    m_gateway.server().route(uint8_t(id & 0xFF), uint8_t(id >> 8),
                             [this, handler](TestServer&, int conn, const Bytes& cmd) { (this->*handler)(conn, cmd); });
}

void PlayerGateway::send(int conn, const Bytes& cmd)
{
    m_gateway.server().sendCommand(conn, cmd.data(), cmd.size());
}

namespace {

// Clears the field a dotted path of field names reaches in the player (through singular
// messages); false when the path names no such field.
bool clearPath(google::protobuf::Message& player, const std::string& path)
{
    // Walks one name at a time. Each name before the last must be a singular message field, which
    // MutableMessage creates in place when unset, and the last name is the field cleared, of any
    // type. "heroes.card" clears card inside heroes. An empty path names no field and gives false.
    google::protobuf::Message* m = &player;
    std::stringstream names(path);
    std::string name;
    const google::protobuf::FieldDescriptor* field = nullptr;
    while (std::getline(names, name, '.')) {
        if (field != nullptr) {
            if (field->is_repeated() || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
                return false;
            m = m->GetReflection()->MutableMessage(m, field);
        }
        field = m->GetDescriptor()->FindFieldByName(name);
        if (field == nullptr)
            return false;
    }
    if (field == nullptr)
        return false;
    m->GetReflection()->ClearField(m, field);
    return true;
}

// A fixture, with the ones it is laid over read first; a chain deeper than a few is taken for
// a loop.
bool readFixture(const std::string& path, kavfixture::SamplePlayer& out, int depth, std::string* error)
{
    // Depths 0 to 4 are read, so a chain of at most five files; a sixth fails the whole load.
    if (depth > 4) {
        if (error)
            *error = path + ": its bases go more than 4 deep (a loop?)";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    kavfixture::SamplePlayer own;
    if (!google::protobuf::TextFormat::ParseFromString(text.str(), &own)) {
        if (error)
            *error = path + " is not a sample player";
        return false;
    }
    if (own.has_base()) {
        // A base is found relative to the directory of the file naming it and is read into out
        // first, so the lower layers are in place before this one.
        const std::string base = (std::filesystem::path(path).parent_path() / own.base()).string();
        if (!readFixture(base, out, depth + 1, error))
            return false;
        own.clear_base();
    }
    // Paths are cleared in what the bases built because MergeFrom appends to repeated fields;
    // without the clear, a layer would extend the base's lists instead of replacing them. An
    // unknown path fails the whole load.
    for (const std::string& replaced : own.replaces())
        if (!clearPath(out, replaced)) {
            if (error)
                *error = path + ": \"" + replaced + "\" names no field of a sample player to replace";
            return false;
        }
    // Base and replaces are cleared so they do not merge into the result.
    own.clear_replaces();
    out.MergeFrom(own);
    return true;
}

} // namespace

bool PlayerGateway::loadFixture(const std::string& path, std::string* error)
{
    kavfixture::SamplePlayer player;
    if (!readFixture(path, player, 0, error))
        return false;
    {
        // Moments are moved in a scope of their own because setFixture locks m_lock itself.
        std::lock_guard<std::mutex> lock(m_lock);
        moveMomentsTo(player, m_clock ? m_clock() : time(nullptr));
    }
    setFixture(player);
    return true;
}

void PlayerGateway::setFixture(const kavfixture::SamplePlayer& player)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The held player is replaced wholly; its name joins the taken names, which keep earlier names
    // too.
    m_player = player;
    if (!player.name().empty())
        m_takenNames.insert(player.name());
    // The canned replies are answered under their request's id.
    for (const kavfixture::CannedReply& reply : player.replies()) {
        const uint16_t id = uint16_t(reply.request());
        // onCanned looks the replies up in m_player when the request arrives, so it answers from
        // the player held at that time.
        m_gateway.server().route(uint8_t(id & 0xFF), uint8_t(id >> 8),
                                 [this](TestServer&, int conn, const Bytes& cmd) { onCanned(conn, cmd); });
    }
    // Called with m_lock held, which refreshUserInfo needs because it reads m_player.
    refreshUserInfo();
}

kavfixture::SamplePlayer PlayerGateway::player()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_player;
}

void PlayerGateway::setNoCharacter(bool none)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_noCharacter = none;
    refreshUserInfo();
}

void PlayerGateway::refreshUserInfo()
{
    // Callers hold m_lock. The gateway keeps these bytes for the next logins, and with no
    // character the name goes out empty.
    m_gateway.setUserInfo(userInfoOf(m_player, !m_noCharacter));
}

std::vector<unsigned char> PlayerGateway::userInfoOf(const kavfixture::SamplePlayer& p, bool named)
{
    Cmd::stReturnUserInfoUserCmd c = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
    c.charid = p.charid();
    // An unnamed player goes out with an empty name, which marks no character yet.
    Cmd::copyText(c.name, named ? p.name().c_str() : "");
    c.level = p.level();
    c.exp = p.exp();
    c.money = p.money();
    c.gold = p.gold();
    c.unknown32 = p.unknown32();
    c.strength = p.strength();
    c.maxStrength = p.max_strength();
    c.energy = p.energy();
    c.maxEnergy = p.max_energy();
    c.strengthElapse = p.strength_elapse();
    c.energyElapse = p.energy_elapse();
    // unknown8 and camp_id are cut to one byte.
    c.unknown8 = uint8_t(p.unknown8());
    c.exploit = p.exploit();
    c.campID = uint8_t(p.camp_id());
    c.mealTime = p.meal_time();
    return bytesOf(c);
}

void PlayerGateway::addTakenName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_takenNames.insert(name);
}

void PlayerGateway::onCreate(int conn, const Bytes& cmd)
{
    Cmd::stCreateNewRoleUserCmd create;
    if (!readCmd(cmd, create))
        return;
    // The name runs to the first NUL or the whole field, so a full field without one still reads.
    const std::string name(create.name, strnlen(create.name, sizeof(create.name)));
    Bytes info;
    // A set refusal wins over the checks below; after it, an empty name gives 2 and a taken one
    // gives 1.
    uint32_t reason = m_refusal;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (reason == 0 && name.empty())
            reason = 2;
        else if (reason == 0 && m_takenNames.count(name))
            reason = 1;
        if (reason == 0) {
            // The new name is taken at once, so a second creation with it is refused with 1.
            m_takenNames.insert(name);
            m_player.set_name(name);
            m_noCharacter = false;
            refreshUserInfo();
            // The info is built under the lock and sent after it, because sendEntry takes m_lock
            // itself.
            info = userInfoOf(m_player, true);
        }
    }
    if (reason != 0) {
        Cmd::stCreateNewRoleFailedUserCmd refused = Cmd::makeCmd<Cmd::stCreateNewRoleFailedUserCmd>();
        refused.reason = reason;
        send(conn, refused);
        return;
    }
    // The user info goes before the entry data, which sendEntry held back while there was no
    // character.
    send(conn, info);
    sendEntry(conn);
}

template <class Request, class Pack>
void PlayerGateway::answerCrc(int conn, const Bytes& cmd, const Pack& (kavfixture::SamplePlayer::*bag)() const,
                              uint16_t listId)
{
    Request req;
    if (!readCmd(cmd, req))
        return;
    // The lock stays held while the list is sent, so the bag cannot change between checksum and
    // list. Nothing is sent when the checksums match; a differing one gets page 0 holding the
    // whole bag.
    std::lock_guard<std::mutex> lock(m_lock);
    const Pack& pack = (m_player.*bag)();
    if (req.crc != bagCrc(pack))
        send(conn, bagList(listId, 0, pack));
}

void PlayerGateway::onHeroCrc(int conn, const Bytes& cmd)
{
    answerCrc<Cmd::stReqHeroInfoUserCmd>(conn, cmd, &kavfixture::SamplePlayer::heroes,
                                         Cmd::stRetuenHeroInfoUserCmd::cmd_id);
}

void PlayerGateway::onItemCrc(int conn, const Bytes& cmd)
{
    answerCrc<Cmd::stReqItemInfoUserCmd>(conn, cmd, &kavfixture::SamplePlayer::items,
                                         Cmd::stReturnItemInfoUserCmd::cmd_id);
}

void PlayerGateway::onPropCrc(int conn, const Bytes& cmd)
{
    answerCrc<Cmd::stReqPropInfoUserCmd>(conn, cmd, &kavfixture::SamplePlayer::props,
                                         Cmd::stReturnPropInfoUserCmd::cmd_id);
}

void PlayerGateway::onLineUpRequest(int conn, const Bytes&)
{
    Cmd::stReturnBattleMemberUserCmd lineUp = Cmd::makeCmd<Cmd::stReturnBattleMemberUserCmd>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // At most 6 ids are copied; slots past the line-up keep makeCmd's values.
        for (int i = 0; i < 6 && i < m_player.line_up_size(); ++i)
            lineUp.ids[i] = m_player.line_up(i);
    }
    send(conn, lineUp);
}

void PlayerGateway::onLineUpChange(int conn, const Bytes& cmd)
{
    Cmd::stSettingMemberCardUserCmd head;
    if (!readCmd(cmd, head))
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The line-up is replaced by the ids behind the head; a count larger than the bytes sent
        // is cut to the ids present.
        m_player.clear_line_up();
        for (uint64_t id : idsAfter(cmd, sizeof(head), head.count))
            m_player.add_line_up(id);
    }
    // Confirmed under its own id.
    send(conn, cmd);
}

void PlayerGateway::onHeroUpgrade(int conn, const Bytes& cmd)
{
    Cmd::stReqHeroUpgrade head;
    if (readCmd(cmd, head))
        answerUpgrade(conn, Cmd::OBJECT_HERO, head.heroId, idsAfter(cmd, sizeof(head), head.count));
}

void PlayerGateway::onItemUpgrade(int conn, const Bytes& cmd)
{
    Cmd::stReqItemUpgrade head;
    if (readCmd(cmd, head))
        answerUpgrade(conn, Cmd::OBJECT_EQUIP, head.itemId, idsAfter(cmd, sizeof(head), head.count));
}

void PlayerGateway::answerUpgrade(int conn, uint32_t kind, uint64_t target, const std::vector<uint64_t>& materials)
{
    std::vector<uint64_t> gone;
    msg::pack_hero heroes;
    msg::pack_item items;
    uint32_t cost = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* heroList = m_player.mutable_heroes()->mutable_card();
        auto* itemList = m_player.mutable_items()->mutable_item();
        // Materials of the same kind as the target leave the bag.
        for (uint64_t id : materials) {
            if (kind == Cmd::OBJECT_HERO) {
                auto it = std::find_if(heroList->begin(), heroList->end(),
                                       [id](const msg::heroinfo& h) { return h.qwthisid() == id; });
                // A material not in the bag is skipped and left out of the removal list.
                if (it == heroList->end())
                    continue;
                heroList->erase(it);
            } else {
                auto it = std::find_if(itemList->begin(), itemList->end(),
                                       [id](const msg::iteminfo& i) { return i.qwthisid() == id; });
                if (it == itemList->end())
                    continue;
                itemList->erase(it);
            }
            gone.push_back(id);
        }
        // The target gains one level only in the bag of its kind. A target that is not found
        // leaves the gained list empty, and that list is still sent.
        for (msg::heroinfo& h : *heroList) {
            if (kind == Cmd::OBJECT_HERO && h.qwthisid() == target) {
                h.set_level(h.level() + 1);
                *heroes.add_card() = h;
            }
        }
        for (msg::iteminfo& i : *itemList) {
            if (kind == Cmd::OBJECT_EQUIP && i.qwthisid() == target) {
                i.set_level(i.level() + 1);
                *items.add_item() = i;
            }
        }
        // The price counts the requested materials, found or not, and at least one: upgrade_cost
        // 100 with 3 materials is 300. Money below the price drops to 0 instead of wrapping, so
        // 250 becomes 0.
        cost = m_player.upgrade_cost() * uint32_t(std::max<size_t>(materials.size(), 1));
        m_player.set_money(m_player.money() > cost ? m_player.money() - cost : 0);
        refreshUserInfo();
    }
    send(conn, removed(0, kind, gone));
    if (kind == Cmd::OBJECT_HERO)
        send(conn, gained(0, Cmd::OBJECT_HERO, heroes));
    else
        send(conn, gained(2, Cmd::OBJECT_EQUIP, items));
    sendMoney(conn, 0);
}

void PlayerGateway::onUseProp(int conn, const Bytes& cmd)
{
    Cmd::stUsePropCard use;
    if (!readCmd(cmd, use))
        return;
    // Fragments and choose-one gifts are handled there and end this request.
    if (useBagItem(conn, use.baseid, use.count))
        return;
    std::vector<uint64_t> gone;
    msg::pack_item left;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto* props = m_player.mutable_props()->mutable_item();
        auto it = std::find_if(props->begin(), props->end(),
                               [&use](const msg::iteminfo& p) { return p.qwthisid() == use.baseid; });
        if (it != props->end()) {
            // A stack larger than the use keeps the rest, so 5 used by 2 leaves 3. A use of 2 or
            // more on a stack of 2 removes it.
            if (it->num() > use.count) {
                it->set_num(it->num() - use.count);
                *left.add_item() = *it;
            } else {
                gone.push_back(it->qwthisid());
                props->erase(it);
            }
        }
    }
    // Both lists go out even when empty; a stack that is not found sends two empty lists and
    // restores nothing.
    send(conn, removed(0, Cmd::OBJECT_PROP, gone));
    send(conn, gained(5, Cmd::OBJECT_PROP, left));
    if (!gone.empty() || left.item_size() != 0)
        useRestoringProp(conn, use.baseid);
    sendMoney(conn, 0);
    // What the prop grants besides.
    kavfixture::RewardReply grant;
    bool grants = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // When several grants name the prop, the last one in the fixture is sent.
        for (const kavfixture::PropGrant& g : m_player.prop_grants()) {
            if (g.prop() == use.baseid) {
                grant = g.reply();
                grants = true;
            }
        }
    }
    if (grants)
        sendReward(conn, grant);
}

void PlayerGateway::sendEntry(int conn)
{
    // An account without a character has no state yet: what follows the user info comes once
    // the character is created.
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The flag is checked under the lock, which is released before player() locks again.
        // player() returns a copy, and the commands below are built from that copy.
        if (m_noCharacter)
            return;
    }
    kavfixture::SamplePlayer p = player();
    Cmd::stReturnCounterData counters = Cmd::makeCmd<Cmd::stReturnCounterData>();
    // At most 10 counters are copied; the rest keep makeCmd's values.
    for (int i = 0; i < 10 && i < p.draw_counters_size(); ++i)
        counters.words[i] = p.draw_counters(i);
    send(conn, counters);
    send(conn, messageCmd<Cmd::stRetShopBuyLimitInfo>(p.buy_limits()));
    Cmd::stRetMonthBagInfo month = Cmd::makeCmd<Cmd::stRetMonthBagInfo>();
    month.status = uint8_t(p.month_bag_status());
    send(conn, messageCmd(month, p.month_bag()));
    send(conn, messageCmd<Cmd::stRetChargeInfoCmd>(p.recharge()));
    pushTowerChallenges(conn);
    // One whole-list mail command goes out per box, in fixture order, and the task lists and
    // switches come last.
    for (const kavfixture::MailBox& box : p.mails()) {
        Cmd::stAddMail head = Cmd::makeCmd<Cmd::stAddMail>();
        head.mode = Cmd::MAIL_WHOLE_LIST;
        head.mailType = uint8_t(box.type());
        send(conn, messageCmd(head, box.mails()));
    }
    pushEntry(conn);
}

void PlayerGateway::onLeaderConfirmed(int, const Bytes& cmd)
{
    Cmd::stSettingLeaderCardUserCmd leader;
    if (!readCmd(cmd, leader))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    // The leader takes line-up slot 0, which is added when the line-up is empty; no reply is sent.
    if (m_player.line_up_size() == 0)
        m_player.add_line_up(leader.thisid);
    else
        m_player.set_line_up(0, leader.thisid);
}

void PlayerGateway::onCanned(int conn, const Bytes& cmd)
{
    // The request id is read little-endian from the first two bytes; a shorter command gives 0.
    const uint16_t request = cmd.size() >= 2 ? uint16_t(cmd[0] | cmd[1] << 8) : 0;
    std::vector<Bytes> replies;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const kavfixture::CannedReply& reply : m_player.replies()) {
            if (reply.request() != request)
                continue;
            // Each matching reply gets a 6-byte head with its id in bytes 0-1, then the fixture's
            // body as it stands, without a count. Replies are collected under the lock and sent
            // after it, in fixture order.
            Bytes b(6, 0);
            const uint16_t id = uint16_t(reply.reply());
            std::memcpy(b.data(), &id, 2);
            b.insert(b.end(), reply.body().begin(), reply.body().end());
            replies.push_back(b);
        }
    }
    for (const Bytes& b : replies)
        send(conn, b);
}

// gain goes out as given; only the total is read from the player.
void PlayerGateway::sendMoney(int conn, uint32_t gain)
{
    uint32_t total;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        total = m_player.money();
    }
    pushMoney(conn, total, gain);
}

// decltype(C::gain) takes the gain field's type, so each command keeps its own width:
// pushStrength's gain is 16 bits.
template <class C>
void PlayerGateway::pushTotal(int conn, uint32_t total, decltype(C::gain) gain)
{
    C c = Cmd::makeCmd<C>();
    c.total = total;
    c.gain = gain;
    send(conn, c);
}

void PlayerGateway::pushMoney(int conn, uint32_t total, uint32_t gain)
{
    pushTotal<Cmd::stRefreshMoneyNumCmd>(conn, total, gain);
}

void PlayerGateway::pushGold(int conn, uint32_t total, uint32_t gain)
{
    pushTotal<Cmd::stRefreshGoldNumCmd>(conn, total, gain);
}

void PlayerGateway::pushStrength(int conn, uint32_t total, uint16_t gain)
{
    pushTotal<Cmd::stRefreshStrNumCmd>(conn, total, gain);
}

void PlayerGateway::pushEnergy(int conn, uint32_t total, uint16_t gain)
{
    pushTotal<Cmd::stRefreshEnergyNumCmd>(conn, total, gain);
}

void PlayerGateway::pushExploit(int conn, uint32_t total)
{
    Cmd::stRefreshExploitNumCmd c = Cmd::makeCmd<Cmd::stRefreshExploitNumCmd>();
    c.total = total;
    send(conn, c);
}

void PlayerGateway::pushExpLevel(int conn, uint64_t exp, uint32_t level)
{
    Cmd::stRefreshExpLevelNumCmd c = Cmd::makeCmd<Cmd::stRefreshExpLevelNumCmd>();
    c.exp = exp;
    c.level = level;
    send(conn, c);
}

} // namespace kavtest

namespace kavtest {

void PlayerGateway::pushNewLeader(int conn, uint64_t heroId)
{
    Cmd::stReturnSettingResultUserCmd c = Cmd::makeCmd<Cmd::stReturnSettingResultUserCmd>();
    c.thisid = heroId;
    send(conn, c);
}

void PlayerGateway::pushNotice(int conn, int32_t kind, const std::string& text)
{
    // kind is written over bytes 6-9 of the default command, and the text follows with one NUL.
    Bytes b = bytesOf(Cmd::makeCmd<Cmd::stMessNotify>());
    std::memcpy(b.data() + 6, &kind, sizeof kind);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    send(conn, b);
}

void PlayerGateway::pushAnnouncement(int conn)
{
    send(conn, Cmd::makeCmd<Cmd::stRetAnnouncementCmd>());
}


void PlayerGateway::pushPvpReward(int conn)
{
    send(conn, Cmd::makeCmd<Cmd::stReturnPvpReward>());
}

void PlayerGateway::pushPvpExchange(int conn)
{
    // player() returns a copy, so the lock is not held while sending.
    send(conn, messageCmd<Cmd::stReturnPvpExhangeInfo>(player().plunder().exchange()));
}

void PlayerGateway::pushNewMail(int conn, uint16_t flag)
{
    Cmd::stNotifyNewMail c = Cmd::makeCmd<Cmd::stNotifyNewMail>();
    c.flag = flag;
    send(conn, c);
}

void PlayerGateway::pushMail(int conn, uint8_t type, const msg::mail_info& mail)
{
    sendMail(conn, type, addMail(type, mail));
}

msg::mail_info PlayerGateway::addMail(uint8_t type, msg::mail_info mail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // An id of 0 gets one past the highest low-32-bit id: when the highest is 7, the mail becomes
    // 8.
    if (mail.id() == 0)
        mail.set_id(highestMailId(m_player) + 1);
    kavfixture::MailBox* box = nullptr;
    // The last box of the type takes the mail; a new box is appended when none has that type.
    for (kavfixture::MailBox& b : *m_player.mutable_mails())
        if (b.type() == type)
            box = &b;
    if (!box) {
        box = m_player.add_mails();
        box->set_type(type);
    }
    *box->mutable_mails()->add_mail_list() = mail;
    return mail;
}

void PlayerGateway::sendMail(int conn, uint8_t type, const msg::mail_info& mail)
{
    Cmd::stAddMail head = Cmd::makeCmd<Cmd::stAddMail>();
    head.mode = Cmd::MAIL_ONE;
    head.mailType = type;
    send(conn, messageCmd(head, mail));
}

uint64_t PlayerGateway::newMailId()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Nothing is kept, so two calls with no mail added between them give the same id.
    return highestMailId(m_player) + 1;
}

// Marks, empties or removes the mail and confirms; a taken attachment's
// coins are paid.
void PlayerGateway::onMailOperation(int conn, const Bytes& cmd)
{
    Cmd::stReqMailOperationCmd req;
    if (!readCmd(cmd, req))
        return;
    uint32_t paid = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (kavfixture::MailBox& box : *m_player.mutable_mails()) {
            if (box.type() != req.mailType)
                continue;
            auto* mails = box.mutable_mails()->mutable_mail_list();
            for (int i = 0; i < mails->size(); ++i) {
                msg::mail_info* m = mails->Mutable(i);
                // Mails match when the low 32 bits of their id equal the key, within boxes of the
                // request's type; the first match in a box ends that box's search.
                if (uint32_t(m->id()) != req.key)
                    continue;
                if (req.operation == Cmd::MAILOP_DELETE) {
                    mails->DeleteSubrange(i, 1);
                } else if (req.operation == Cmd::MAILOP_TAKE && m->state() == 0) {
                    paid = m->money();
                    m->set_state(1);
                } else if (req.operation == Cmd::MAILOP_OPEN) {
                    m->set_state(1);
                }
                break;
            }
        }
        if (paid) {
            m_player.set_money(m_player.money() + paid);
            refreshUserInfo();
        }
    }
    // The confirmation goes out even when no mail matched.
    Cmd::stReturnMailOperationCmd ret = Cmd::makeCmd<Cmd::stReturnMailOperationCmd>();
    ret.mailType = req.mailType;
    ret.operation = req.operation;
    ret.key = req.key;
    send(conn, ret);
    // The money push names the paid coins as its gain.
    if (paid)
        sendMoney(conn, paid);
}

} // namespace kavtest
