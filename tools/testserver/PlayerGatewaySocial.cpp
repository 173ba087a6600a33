// The events', guilds', friends' and chat's side of the sample player's
// gateway: what the game entry brings, the event requests answered under
// their ids, the guild (joining is accepted at once) and event messages in
// command 10001, the friend requests, chat echoed, and what is sent on request.
#include "PlayerGateway.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>

#include "ActivityCmd.h"
#include "ChatCmd.h"
#include "DialogCmd.h"
#include "MailCmd.h"
#include "OtherCmd.h"
#include "PlayerCmd.h"
#include "RelationCmd.h"

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

// Copies exactly the first sizeof(T) bytes of a fixed command. A shorter buffer is rejected; bytes
// beyond the struct are ignored.
template <class T>
bool readCmd(const Bytes& cmd, T& out)
{
    if (cmd.size() < sizeof(T))
        return false;
    std::memcpy(&out, cmd.data(), sizeof(T));
    return true;
}

// A fixed head without its trailing byte count.
template <class T>
Bytes headOf(const T& cmd)
{
    // Drops the final four bytes so that withMessage can append a serialized message after the
    // fixed head.
    Bytes b = PlayerGateway::bytesOf(cmd);
    b.resize(b.size() - 4);
    return b;
}

// An index past the end reads as 0, so fixtures may list fewer values than a command has slots.
uint32_t valueAt(const google::protobuf::RepeatedField<uint32_t>& values, int i)
{
    return i < values.size() ? values.Get(i) : 0;
}

// Reads wall time directly; the injected m_clock is not consulted here.
uint32_t now()
{
    return uint32_t(time(nullptr));
}

// A protobuf request of type Req, parsed, to its handler.
template <class Req>
void routeRequest(Gateway& gateway, std::function<void(int conn, const Req& req)> handler)
{
    // Requests are matched by the message's full protobuf type name. A body that fails to parse is
    // dropped without any answer.
    gateway.routeProto(Req::descriptor()->full_name(), [handler](int conn, const std::string& body) {
        Req req;
        if (req.ParseFromString(body))
            handler(conn, req);
    });
}

// The player as a guild member record.
corps::CorpsUserInfo memberOf(const kavfixture::SamplePlayer& p, uint32_t position)
{
    corps::CorpsUserInfo u;
    // Character ids are narrowed to 32 bits, the same width the member records and houses compare
    // against.
    u.set_charid(uint32_t(p.charid()));
    u.set_playername(p.name());
    u.set_level(p.level());
    u.set_fightpower(p.fight_power());
    u.set_position(position);
    return u;
}

// The player's place on the home map, or -1.
int ownPlace(const kavfixture::SamplePlayer& p)
{
    // Returns the index of the first house holding the player's id. A house with charid 0 is an
    // empty place.
    const auto& houses = p.guild().houses();
    for (int i = 0; i < houses.size(); ++i) {
        if (houses.Get(i).charid() == uint32_t(p.charid()))
            return i;
    }
    return -1;
}

// A guild's member count follows its members coming and going.
void countMember(kavfixture::Guild& g, uint64_t guildId, int by)
{
    // Every guild record with the id is adjusted, and the count is clamped at 0, so removing from
    // 0 stays 0.
    for (corps::CorpsInfo& info : *g.mutable_guilds()) {
        if (info.id() == guildId)
            info.set_joined_num(uint32_t(std::max<int64_t>(0, int64_t(info.joined_num()) + by)));
    }
}

// Takes the player into a guild; the player then chooses a house on the home map.
void enter(kavfixture::SamplePlayer& p, uint64_t guildId, uint32_t position)
{
    // Joins the player and records them as a member, but assigns no house; that is left to the
    // choose-house request.
    kavfixture::Guild* g = p.mutable_guild();
    g->set_joined(guildId);
    *g->add_members() = memberOf(p, position);
    countMember(*g, guildId, 1);
}

// A new guild's home map: 25 empty places.
void emptyHome(kavfixture::Guild& g)
{
    // Places are default records with charid 0, which the house requests treat as empty.
    g.clear_houses();
    for (int i = 0; i < 25; ++i)
        g.add_houses();
}

void leave(kavfixture::SamplePlayer& p)
{
    kavfixture::Guild* g = p.mutable_guild();
    // The count is lowered before joined is cleared, because countMember looks the guild up by the
    // joined id.
    countMember(*g, g->joined(), -1);
    g->set_joined(0);
    const int place = ownPlace(p);
    if (place >= 0)
        g->mutable_houses(place)->Clear();
    auto* members = g->mutable_members();
    members->erase(std::remove_if(members->begin(), members->end(),
                                  [&p](const corps::CorpsUserInfo& u) { return u.charid() == uint32_t(p.charid()); }),
                   members->end());
}

} // namespace

// Builds an 8-byte head around a serialized message: the id in bytes 0–1, zeros in 2–5, and the
// body length in bytes 6–7. For example, a 10-byte body gives an 18-byte command.
Bytes PlayerGateway::withShortCount(uint16_t id, const google::protobuf::MessageLite& message)
{
    const std::string body = message.SerializeAsString();
    // A body longer than 65535 bytes is cut to that length, so the stored size always matches the
    // bytes copied.
    const uint16_t size = uint16_t(std::min<size_t>(body.size(), 0xFFFF));
    Bytes b(8 + size, 0);
    std::memcpy(b.data(), &id, 2);
    std::memcpy(b.data() + 6, &size, 2);
    std::copy(body.begin(), body.begin() + size, b.begin() + 8);
    return b;
}

Bytes PlayerGateway::chatLine(uint32_t channel, uint64_t charid, const std::string& name, const std::string& text)
{
    // The channel, sender and texts come from the caller, and value1 and value2 are fixed at 1.
    // copyText fills the fixed name and text buffers.
    Cmd::stChannelChatUserCmd c = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    c.channel = channel;
    c.value1 = 1;
    c.value2 = 1;
    c.charid = charid;
    Cmd::copyText(c.name, name.c_str());
    Cmd::copyText(c.text, text.c_str());
    return bytesOf(c);
}

void PlayerGateway::routeSocial()
{
    on(Cmd::stCheckAnnounceShowCmd::cmd_id, &PlayerGateway::onNoticeCheck);
    routeEvents();
    routeGuild();

    // Friends: a search by name, an add (accepted at once), an answer, a
    // deletion and the whole list.
    m_gateway.server().route(Cmd::stFindFriend::cmd_id & 0xFF, Cmd::stFindFriend::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 // Each friend command is registered under its id split into a low
                                 // byte and a high byte.
                                 Cmd::stFindFriend find;
                                 if (!readCmd(cmd, find))
                                     return;
                                 // The name is bounded by its buffer, so an unterminated name
                                 // cannot read past it.
                                 const std::string name(find.name, strnlen(find.name, sizeof(find.name)));
                                 msg::relation_data_cell found;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     // The last candidate with the exact name wins. With no match,
                                     // an empty cell is sent.
                                     for (const msg::relation_data_cell& p : m_player.relations().players()) {
                                         if (p.friendname() == name)
                                             found = p;
                                     }
                                 }
                                 send(conn, withShortCount(Cmd::stReturnFriendInfo::cmd_id, found));
                             });
    m_gateway.server().route(Cmd::stReqAddFriend::cmd_id & 0xFF, Cmd::stReqAddFriend::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 Cmd::stReqAddFriend add;
                                 if (!readCmd(cmd, add))
                                     return;
                                 msg::relation_data_cell added;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     kavfixture::Relations* r = m_player.mutable_relations();
                                     // Oneself or a player already in a list: refused, nothing filed.
                                     const bool known = std::any_of(
                                         r->relations().begin(), r->relations().end(),
                                         [&add](const msg::relation_data_cell& c) { return c.friendid() == add.friendid; });
                                     // The refusal is sent while the lock is still held; the
                                     // return releases it through the lock_guard.
                                     if (add.friendid == uint32_t(m_player.charid()) || known) {
                                         Cmd::stReturnAddResult refused = Cmd::makeCmd<Cmd::stReturnAddResult>();
                                         refused.userid = add.friendid;
                                         refused.result = 0;
                                         refused.side = 1;
                                         send(conn, refused);
                                         return;
                                     }
                                     // The friend is filed with state 2 from the candidate list.
                                     // An id not among the candidates files nothing, and an empty
                                     // cell is answered.
                                     for (const msg::relation_data_cell& p : r->players()) {
                                         if (p.friendid() == add.friendid) {
                                             added = p;
                                             added.set_state(2);
                                             *r->add_relations() = added;
                                         }
                                     }
                                 }
                                 send(conn, withShortCount(Cmd::stReturnAddFriend::cmd_id, added));
                             });
    m_gateway.server().route(Cmd::stAddFriendResult::cmd_id & 0xFF, Cmd::stAddFriendResult::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 Cmd::stAddFriendResult answer;
                                 if (!readCmd(cmd, answer))
                                     return;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     for (msg::relation_data_cell& r : *m_player.mutable_relations()->mutable_relations()) {
                                         // Only an acceptance (answer 1) changes the stored state.
                                         // Every other answer leaves the relation untouched but
                                         // still reports result 2.
                                         if (r.friendid() == answer.friendid && answer.answer == 1)
                                             r.set_state(2);
                                     }
                                 }
                                 Cmd::stReturnAddResult result = Cmd::makeCmd<Cmd::stReturnAddResult>();
                                 result.userid = answer.friendid;
                                 result.result = answer.answer == 1 ? 1 : 2;
                                 result.side = 2;
                                 send(conn, result);
                                 // The success command follows the result whatever the answer was.
                                 send(conn, Cmd::makeCmd<Cmd::stReturnAddSucceed>());
                             });
    m_gateway.server().route(Cmd::stDelFriend::cmd_id & 0xFF, Cmd::stDelFriend::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 Cmd::stDelFriend del;
                                 if (!readCmd(cmd, del))
                                     return;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     auto* list = m_player.mutable_relations()->mutable_relations();
                                     // A relation is removed only when both its id and its state
                                     // match the request.
                                     list->erase(std::remove_if(list->begin(), list->end(),
                                                                [&del](const msg::relation_data_cell& r) {
                                                                    return r.friendid() == del.userid &&
                                                                           r.state() == del.state;
                                                                }),
                                                 list->end());
                                 }
                                 send(conn, del); // confirmed under its own id
                             });
    m_gateway.server().route(Cmd::stReqFriendInfo::cmd_id & 0xFF, Cmd::stReqFriendInfo::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes&) {
                                 msg::relation_data all;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     // Only the filed relations are listed; the search candidates
                                     // are not included.
                                     for (const msg::relation_data_cell& r : m_player.relations().relations())
                                         *all.add_relation_list() = r;
                                 }
                                 send(conn, withShortCount(Cmd::stLoadFriend::cmd_id, all));
                             });

    // A private mail (10064) is answered by a bare 10064; one to the player's own id comes
    // back as a new private mail (10058), one to receiver 0 goes to the feedback log.
    m_gateway.server().route(Cmd::stSendMail::cmd_id & 0xFF, Cmd::stSendMail::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 Cmd::stSendMail mail;
                                 if (!readCmd(cmd, mail))
                                     return;
                                 const std::string name(mail.name, strnlen(mail.name, sizeof mail.name));
                                 const std::string text(mail.text, strnlen(mail.text, sizeof mail.text));
                                 msg::mail_info back;
                                 bool toSelf = false;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     // The receiver is compared against the player's full 64-bit
                                     // id. Mail to any other receiver is neither stored nor
                                     // returned.
                                     if (mail.receiver == 0) {
                                         m_feedback.push_back(name + ": " + text);
                                     } else if (mail.receiver == m_player.charid()) {
                                         toSelf = true;
                                         back.set_fromid(m_player.charid());
                                         back.set_fromname(m_player.name());
                                         back.set_type(Cmd::MAIL_PRIVATE);
                                         back.set_createtime(now());
                                         back.set_text(text);
                                     }
                                 }
                                 // The answer is a zeroed command of NullCmd's size carrying only
                                 // the mail id in its first two bytes.
                                 Bytes answer(sizeof(Cmd::NullCmd), 0);
                                 const uint16_t id = Cmd::stSendMail::cmd_id;
                                 std::memcpy(answer.data(), &id, sizeof id);
                                 send(conn, answer);
                                 // The new mail is pushed after the bare answer.
                                 if (toSelf)
                                     pushMail(conn, Cmd::MAIL_PRIVATE, back);
                             });

    // Chat: the player's line comes back on the world channel, named.
    m_gateway.server().route(Cmd::stChannelChatUserCmd::cmd_id & 0xFF, Cmd::stChannelChatUserCmd::cmd_id >> 8,
                             [this](TestServer&, int conn, const Bytes& cmd) {
                                 Cmd::stChannelChatUserCmd line;
                                 if (!readCmd(cmd, line))
                                     return;
                                 std::string name;
                                 {
                                     std::lock_guard<std::mutex> lock(m_lock);
                                     name = m_player.name();
                                 }
                                 // The client's text and charid are kept; only the channel and the
                                 // sender's name are replaced.
                                 line.channel = Cmd::CHAT_CHANNEL_WORLD;
                                 Cmd::copyText(line.name, name.c_str());
                                 send(conn, line);
                             });
}

void PlayerGateway::onNoticeCheck(int conn, const Bytes&)
{
    send(conn, Cmd::makeCmd<Cmd::stCheckAnnounceShowCmd>());
}

void PlayerGateway::pushEntry(int conn)
{
    // Every entry command is built under the lock and sent after it is released, in this order,
    // followed by the login days.
    std::vector<Bytes> cmds;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const kavfixture::Events& e = m_player.events();
        cmds.push_back(withMessage(headOf(Cmd::makeCmd<Cmd::stRetTaskInfo>()), e.tasks()));
        cmds.push_back(withMessage(headOf(Cmd::makeCmd<Cmd::stRetDailyTaskInfo>()), e.daily_tasks()));
        for (const kavfixture::ActivitySwitch& s : e.switches()) {
            Cmd::stGeneralActivityOnOff c = Cmd::makeCmd<Cmd::stGeneralActivityOnOff>();
            c.activityId = uint16_t(s.id());
            c.state = uint8_t(s.open());
            // Each switch carries four values, and values the fixture omits are sent as 0.
            for (int i = 0; i < 4; ++i)
                c.values[i] = valueAt(s.values(), i);
            cmds.push_back(bytesOf(c));
        }
        // The sign restriction is sent only when the fixture sets it, while the server-open flag
        // is always sent.
        if (e.has_sign_restriction()) {
            Cmd::stNotifySignAward c = Cmd::makeCmd<Cmd::stNotifySignAward>();
            c.restriction = uint8_t(e.sign_restriction());
            cmds.push_back(bytesOf(c));
        }
        Cmd::stNotifyServerOpen open = Cmd::makeCmd<Cmd::stNotifyServerOpen>();
        open.open = uint8_t(e.server_open());
        cmds.push_back(bytesOf(open));
    }
    for (const Bytes& cmd : cmds)
        send(conn, cmd);
    pushLoginDays(conn);
}

template <class Head, class Get>
void PlayerGateway::answerWithEvents(int conn, Head head, Get get)
{
    // The message returned by get is a reference into m_player. It is serialized before the lock
    // is released, so the send works on bytes only.
    Bytes cmd;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // get fills the head's fields: it runs before the head is taken (the order in
        // which a call's arguments are evaluated is not fixed).
        const auto& message = get(m_player.events(), head);
        cmd = withMessage(headOf(head), message);
    }
    send(conn, cmd);
}

void PlayerGateway::routeEvents()
{
    typedef const kavfixture::Events& E;
    const auto route = [this](uint16_t id, std::function<void(int, const Bytes&)> handler) {
        // The 16-bit id is split into low and high bytes for the server's routing table.
        m_gateway.server().route(uint8_t(id & 0xFF), uint8_t(id >> 8),
                                 [handler](TestServer&, int conn, const Bytes& cmd) { handler(conn, cmd); });
    };
    route(Cmd::stClickCardDrawing::cmd_id, [this](int conn, const Bytes&) {
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stClickCardDrawing>(),
                         [](E e, auto&) -> const msg::retCardDrawing& { return e.card_drawing(); });
    });
    route(Cmd::stClickQuestionMark::cmd_id, [this](int conn, const Bytes&) {
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stClickQuestionMark>(),
                         [](E e, auto&) -> const msg::retClickQuestionMark& { return e.card_rules(); });
    });
    route(Cmd::stFreeCardDrawing::cmd_id, [this](int conn, const Bytes&) {
        Cmd::stFreeCardDrawing c = Cmd::makeCmd<Cmd::stFreeCardDrawing>();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // The fixture's fixed time is used unless free_draw_after is set. For example, with
            // after = 600 and a clock at 5000, freeTime is 5600.
            c.freeTime = m_player.events().next_free_draw();
            // A draw taken: the next one opens that many seconds on.
            if (m_player.events().free_draw_after() != 0)
                c.freeTime = uint32_t(m_clock ? m_clock() : time(nullptr)) + m_player.events().free_draw_after();
        }
        send(conn, c);
    });
    route(Cmd::stClickActivityButton::cmd_id, [this](int conn, const Bytes&) {
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stClickActivityButton>(),
                         [](E e, Cmd::stClickActivityButton& head) -> const msg::generalActivityGiftList& {
                             head.timelast = e.activity_length();
                             head.starttime = e.activity_start();
                             head.chargenum = e.activity_charged();
                             head.logindays = e.activity_login_days();
                             return e.activity_gifts();
                         });
    });
    // A claim: the tier marked taken, result 1.
    route(Cmd::stGainActivityAward::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stGainActivityAward claim;
        if (!readCmd(cmd, claim))
            return;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Every gift with the claimed type and condition is marked. The answer is result 1
            // even when none matched.
            for (msg::generalActivityGift& g : *m_player.mutable_events()->mutable_activity_gifts()->mutable_itemlist()) {
                if (g.type() == claim.type && g.condition() == claim.condition)
                    g.set_isget(true);
            }
        }
        claim.result = 1;
        send(conn, claim);
    });
    route(Cmd::stClickSignAwardButton::cmd_id, [this](int conn, const Bytes&) {
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stClickSignAwardButton>(),
                         [](E e, Cmd::stClickSignAwardButton& head) -> const msg::sign_award_data_list& {
                             head.signedDays = e.signed_days();
                             head.today = e.sign_today();
                             return e.sign_awards();
                         });
    });
    // Signing today: one more day signed, the claim answered as sent.
    route(Cmd::stGainSignAward::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stGainSignAward claim;
        if (!readCmd(cmd, claim))
            return;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Events* e = m_player.mutable_events();
            // Signing counts only when the claim is for today and today is not yet signed. For
            // example, with sign_today 5 and signed_days 4, a claim for day 5 sets 5; a claim for
            // day 4 leaves it at 4.
            if (claim.day == e->sign_today() && e->signed_days() < e->sign_today())
                e->set_signed_days(e->sign_today());
            // The month the next 10176 sends shows what was taken.
            for (msg::sign_award_data& d : *e->mutable_sign_awards()->mutable_itemlist()) {
                if (d.day() != claim.day)
                    continue;
                // flags[2] takes the general award and flags[1] the VIP award; each one that is
                // taken can no longer be claimed.
                if (claim.flags[2]) {
                    d.set_isget_general(true);
                    d.set_canget_general(false);
                }
                if (claim.flags[1]) {
                    d.set_isget_vip(true);
                    d.set_canget_vip(false);
                }
            }
        }
        send(conn, claim);
    });
    route(Cmd::stClickServerOpen::cmd_id, [this](int conn, const Bytes&) {
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stClickServerOpen>(),
                         [](E e, Cmd::stClickServerOpen& head) -> const msg::server_open_charge& {
                             // The five head fields are read from the fixture's list by position
                             // 0–4, with missing positions as 0.
                             head.starttime = valueAt(e.server_open_values(), 0);
                             head.timelast = valueAt(e.server_open_values(), 1);
                             head.gold = valueAt(e.server_open_values(), 2);
                             head.charged = valueAt(e.server_open_values(), 3);
                             head.day = valueAt(e.server_open_values(), 4);
                             return e.server_open_charges();
                         });
    });
    // The bun shop's opening is answered under its id, then its data.
    route(Cmd::stReqBaoZiPuOpen::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stReqBaoZiPuOpen open;
        if (!readCmd(cmd, open))
            return;
        send(conn, open);
        // An opening with refresh must succeed at refreshBunShop. If it does not, only the echo
        // goes out and the shop data is withheld.
        if (open.open == 1 && !refreshBunShop(conn, open.refresh))
            return;
        answerWithEvents(conn, Cmd::makeCmd<Cmd::stRetBaoZiPuData>(),
                         [](E e, Cmd::stRetBaoZiPuData& head) -> const msg::pack_baozipu& {
                             for (int i = 0; i < 4; ++i)
                                 head.values[i] = valueAt(e.bun_shop_values(), i);
                             return e.bun_shop();
                         });
    });
    route(Cmd::stReqBaoZiPuExchange::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stReqBaoZiPuExchange exchange;
        if (!readCmd(cmd, exchange))
            return;
        send(conn, exchange);
        exchangeAtBunShop(conn, exchange);
    });
    route(Cmd::stItemCardUseCmd::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stItemCardUseCmd use;
        if (!readCmd(cmd, use))
            return;
        const std::string code(use.code, strnlen(use.code, sizeof(use.code)));
        Cmd::stRetItemCardUserCmd result = Cmd::makeCmd<Cmd::stRetItemCardUserCmd>();
        // -1 is the answer for a code the fixture does not list. When a code is listed more than
        // once, the last listing's result wins.
        result.result = -1;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (const kavfixture::GiftCode& g : m_player.events().gift_codes()) {
                if (g.code() == code)
                    result.result = g.result();
            }
        }
        send(conn, result);
    });

    // The massive package: each request answered from its record, a claim
    // marking its step.
    const auto answer = [this](int conn, const google::protobuf::Message& reply) {
        // Massive package replies go out as protobuf messages named by their type.
        m_gateway.sendProto(conn, reply);
    };
    // Runs the optional edit under the lock and returns a copy of the events, so that each reply
    // is sent after the lock is released. The edit may also change m_player, since it runs under
    // the same lock.
    const auto events = [this](std::function<void(kavfixture::Events&)> edit) {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Events* e = m_player.mutable_events();
        if (edit)
            edit(*e);
        return *e;
    };
    routeRequest<massive::ReqAngelDiamondInfo>(m_gateway, [=](int conn, const auto&) {
        answer(conn, events(nullptr).angel());
    });
    routeRequest<massive::ReqSummonAngel>(m_gateway, [=](int conn, const massive::ReqSummonAngel& req) {
        // The price is paid, the player joins the winners with what the angel gives, and the
        // next summon gives back what this one cost. Refused (no change) when out of summons or
        // diamonds.
        bool paid = false;
        uint32_t diamonds = 0;
        const kavfixture::Events e = events([&](kavfixture::Events& e) {
            massive::RetAngelDiamondInfo* a = e.mutable_angel();
            // The price of a summon is curstep. For example, with curstep 10 and gold 50, gold
            // becomes 40, leftnum drops by one and curstep becomes 11.
            if (a->leftnum() == 0 || m_player.gold() < a->curstep())
                return;
            m_player.set_gold(m_player.gold() - a->curstep());
            diamonds = m_player.gold();
            paid = true;
            massive::angel_reward_user* winner = a->add_userlist();
            winner->set_username(m_player.name());
            // The winner's return is taken from getgold before getgold is replaced by the
            // request's needgold.
            winner->set_retnum(a->getgold());
            a->set_leftnum(a->leftnum() - 1);
            a->set_curstep(a->curstep() + 1);
            a->set_getgold(req.needgold());
        });
        // The request is echoed first, then the new gold if anything was paid, then the angel
        // state.
        answer(conn, req);
        if (paid)
            pushGold(conn, diamonds, 0);
        answer(conn, e.angel());
    });
    routeRequest<massive::ReqChargeLuckyDialInfo>(m_gateway, [=](int conn, const auto&) {
        answer(conn, events(nullptr).lucky_dial());
    });
    routeRequest<massive::ReqEndLuckyChouJiang>(m_gateway, [=](int conn, const massive::ReqEndLuckyChouJiang& req) {
        answer(conn, events([&req](kavfixture::Events& e) {
                         // Every reward whose step matches is flagged.
                         for (massive::lucky_dial_info& step : *e.mutable_lucky_dial()->mutable_rewards()) {
                             if (step.step() == req.step())
                                 step.set_getflag(1);
                         }
                     }).lucky_dial());
    });
    routeRequest<massive::ReqDayChargeReward>(m_gateway, [=](int conn, const auto&) {
        // The daily charge reward is only flagged; no currency changes.
        answer(conn, events([](kavfixture::Events& e) { e.mutable_lucky_dial()->set_getdayreward(1); }).lucky_dial());
    });
    routeRequest<massive::ReqDiamondConsumeInfo>(m_gateway, [=](int conn, const auto&) {
        answer(conn, events(nullptr).diamond_consume());
    });
    routeRequest<massive::ReqGetConsumeReward>(m_gateway, [=](int conn, const massive::ReqGetConsumeReward& req) {
        answer(conn, events([&req](kavfixture::Events& e) {
                         // The step is named by the total that unlocks it, once reached.
                         massive::RetDiamondConsumeInfo* info = e.mutable_diamond_consume();
                         // A step is flagged only once consumption has reached it. For example,
                         // with consumenum 500, step 300 is flagged and step 800 is not.
                         for (massive::diamond_consume_cell& step : *info->mutable_rewardlist())
                             if (step.num() == req.step() && info->consumenum() >= step.num())
                                 step.set_getflag(1);
                     }).diamond_consume());
    });
    routeRequest<massive::ReqMagicBoxInfo>(m_gateway, [=](int conn, const auto&) {
        answer(conn, events(nullptr).magic_box());
    });
    routeRequest<massive::ReqGetMagicBoxReward>(m_gateway, [=](int conn, const massive::ReqGetMagicBoxReward& req) {
        // A free draw clears the flag, a paid one takes its price and one of the day's draws;
        // the box's next prize is the next of the fixture's sequence.
        uint32_t paidIn = 0, total = 0;
        const kavfixture::Events e = events([&](kavfixture::Events& e) {
            for (massive::magic_box_cell& box : *e.mutable_magic_box()->mutable_boxlist()) {
                // Only the first box whose id equals the request's step is handled.
                if (box.id() != req.step())
                    continue;
                // A free draw clears the flag without any payment and without using one of the
                // day's draws.
                if (box.freeflag() != 0) {
                    box.set_freeflag(0);
                } else {
                    const bool coins = box.type() == 1;
                    const uint32_t held = coins ? m_player.money() : m_player.gold();
                    // A refusal leaves the box, the player and the prize list unchanged.
                    if (box.leftnum() == 0 || held < box.neednum())
                        break;
                    if (coins)
                        m_player.set_money(held - box.neednum());
                    else
                        m_player.set_gold(held - box.neednum());
                    box.set_leftnum(box.leftnum() - 1);
                    // paidIn holds the box type, so the balance push below matches the currency
                    // taken.
                    paidIn = box.type();
                    total = held - box.neednum();
                }
                // Prizes are consumed from the front of the fixture's list. Once the list is
                // empty, the box keeps its previous reward.
                if (e.magic_box_prizes_size() > 0) {
                    *box.mutable_reward() = e.magic_box_prizes(0);
                    e.mutable_magic_box_prizes()->DeleteSubrange(0, 1);
                }
                break;
            }
        });
        if (paidIn == 1)
            pushMoney(conn, total, 0);
        else if (paidIn == 2)
            pushGold(conn, total, 0);
        answer(conn, e.magic_box());
    });
    routeRequest<massive::ReqMobaiNiubility>(m_gateway, [=](int conn, const massive::ReqMobaiNiubility& req) {
        answer(conn, events([&req](kavfixture::Events& e) {
                         // A worship counts a day worshipped too.
                         if (req.mobai()) {
                             // Both the day count and the total rise by one for each worship; a
                             // request without worship only reads the state.
                             e.mutable_worship()->set_daymobai(e.worship().daymobai() + 1);
                             e.mutable_worship()->set_totaldays(e.worship().totaldays() + 1);
                         }
                     }).worship());
    });
    routeRequest<massive::ReqMobaiStepReward>(m_gateway, [=](int conn, const massive::ReqMobaiStepReward& req) {
        answer(conn, events([&req](kavfixture::Events& e) {
                         for (massive::mobai_reward_step& step : *e.mutable_worship()->mutable_stepinfo()) {
                             if (step.daynum() == req.step())
                                 step.set_getflag(1);
                         }
                     }).worship());
    });
}

void PlayerGateway::routeGuild()
{
    // Every guild answer is built under the lock from the fixture's guild
    // section, then sent.
    const auto guild = [this](std::function<void(kavfixture::SamplePlayer&, kavfixture::Guild&)> edit) {
        // Each edit sees the player and its guild section under one lock; replies are sent after
        // it is released.
        std::lock_guard<std::mutex> lock(m_lock);
        edit(m_player, *m_player.mutable_guild());
    };
    const auto answer = [this](int conn, const google::protobuf::Message& reply) {
        m_gateway.sendProto(conn, reply);
    };
    routeRequest<corps::ReqCorpsInfo>(m_gateway, [=](int conn, const auto&) {
        corps::RetCorpsList list;
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) {
            for (const corps::CorpsInfo& info : g.guilds()) {
                // A player with no guild sees every guild. A member sees only their own guild,
                // marked as joined.
                if (g.joined() == 0 || info.id() == g.joined()) {
                    corps::CorpsInfo* entry = list.add_list();
                    *entry = info;
                    if (g.joined() != 0)
                        entry->set_join_status(corps::Join_IN);
                }
            }
        });
        answer(conn, list);
    });
    routeRequest<corps::ReqJoinCorps>(m_gateway, [=](int conn, const corps::ReqJoinCorps& req) {
        corps::RetJoinCorps reply;
        reply.set_id(req.id());
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            const bool known = std::any_of(g.guilds().begin(), g.guilds().end(),
                                           [&req](const corps::CorpsInfo& i) { return i.id() == req.id(); });
            // Refused (the status stays none) beyond three guilds applied to or joined.
            if (known && req.type() == 1 && mayApply(g)) {
                enter(p, req.id(), corps::POSITION_NONE);
                reply.set_join_status(corps::Join_IN);
            }
            for (corps::CorpsInfo& info : *g.mutable_guilds()) {
                // A type-2 request withdraws a pending application by setting its status back to
                // none.
                if (req.type() == 2 && info.id() == req.id() && info.join_status() == corps::Join_ING)
                    info.set_join_status(corps::Join_NONE);
            }
        });
        answer(conn, reply);
    });
    // A taken name, a name of no or too many GBK bytes, too few coins or a guild already joined:
    // all refused with the one refusal the reply has.
    routeRequest<corps::ReqCreateCorps>(m_gateway, [=](int conn, const corps::ReqCreateCorps& req) {
        corps::RetCreateCorps reply;
        GuildPayment paid;
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            // The new guild's id is one past the highest existing id. For example, ids 3 and 7
            // give 8.
            uint64_t last = 0;
            for (const corps::CorpsInfo& info : g.guilds()) {
                last = std::max(last, info.id());
                if (info.name() == req.name())
                    reply.set_status(corps::CREATE_REPEAT);
            }
            // A taken name and a failed payCreation both answer CREATE_REPEAT, and no guild is
            // created.
            if (reply.status() == corps::CREATE_REPEAT || !payCreation(req.name(), paid)) {
                reply.set_status(corps::CREATE_REPEAT);
                return;
            }
            corps::CorpsInfo* info = g.add_guilds();
            info->set_id(last + 1);
            info->set_name(req.name());
            info->set_level(1);
            info->set_master_charid(uint32_t(p.charid()));
            info->set_master_name(p.name());
            info->set_joined_num(0); // the founder's entry counts it
            info->set_join_status(corps::Join_IN);
            // A new guild replaces the home map and the member list, so the founder starts with 25
            // empty places and no other members.
            emptyHome(g);
            g.clear_members();
            enter(p, info->id(), corps::POSITION_MASTER);
            *reply.mutable_info() = *info;
        });
        // The payment is reported before the reply, whichever way the creation went.
        sendGuildPayment(conn, paid);
        answer(conn, reply);
    });
    routeRequest<corps::ReqCorpsMembers>(m_gateway, [=](int conn, const corps::ReqCorpsMembers& req) {
        corps::RetCorpsMembers reply;
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) {
            // Places are listed only for the guild the player has joined; any other id gets an
            // empty list.
            if (req.id() == g.joined())
                *reply.mutable_list() = g.houses();
        });
        answer(conn, reply);
    });
    routeRequest<corps::ReqCorpsMemberDetail>(m_gateway, [=](int conn, const corps::ReqCorpsMemberDetail& req) {
        corps::RetCorpsMemberDetail reply;
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            for (const corps::CorpsMember& house : g.houses()) {
                // Empty places (charid 0) never match. The upgrade finish time is filled in only
                // for the player's own house.
                if (house.charid() != 0 && house.charid() == req.charid()) {
                    corps::CorpsMemberDetail* d = reply.mutable_detail();
                    d->set_charid(house.charid());
                    d->set_playername(house.playername());
                    d->set_house_level(house.house_level());
                    d->set_now_gain_time(house.now_gain_time());
                    d->set_total_tribute(g.tribute());
                    if (house.charid() == uint32_t(p.charid()))
                        d->set_upgrade_finish_time(g.upgrade_finish());
                    d->set_remian_speedpup_count(g.speedups_left());
                    d->set_remian_gain_count(g.assists_left());
                    d->set_remian_help_speedpup_count(g.help_speedups_left());
                    // Each log line becomes "<now - ago>_<text>", so the client sees it as a past
                    // time stamp.
                    for (const kavfixture::HouseLog& entry : g.house_logs()) {
                        if (entry.charid() == house.charid())
                            d->add_recent_message(std::to_string(now() - entry.ago()) + "_" + entry.text());
                    }
                }
            }
        });
        answer(conn, reply);
    });
    // Choosing (or moving to) an empty place of the own guild only; a new house's first
    // tribute is ready at once.
    routeRequest<corps::ReqChooseHouse>(m_gateway, [=](int conn, const corps::ReqChooseHouse& req) {
        corps::RetChooseHouse reply;
        reply.set_corpsid(req.corpsid());
        reply.set_pos(req.pos());
        // 0 is the refusal the client shows ("操作失败"); a house taken answers 1.
        reply.set_result(0);
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            const int from = ownPlace(p);
            const int to = int(req.pos());
            // Refused outside the own guild, past the last place, or onto an occupied place.
            if (g.joined() == 0 || req.corpsid() != g.joined() || to >= g.houses_size() || g.houses(to).charid() != 0)
                return;
            if (from >= 0) {
                // A player who already has a house swaps it with the empty place. For example, a
                // house at 3 moved to 10 leaves 3 empty and keeps its level and tribute time.
                g.mutable_houses()->SwapElements(from, to);
            } else {
                corps::CorpsMember* place = g.mutable_houses(to);
                place->set_charid(uint32_t(p.charid()));
                place->set_playername(p.name());
                place->set_house_level(1);
                place->set_now_gain_time(now() - 60);
            }
            reply.set_result(1);
        });
        answer(conn, reply);
    });
    // One upgrade at a time, paid and timed by the house level's row.
    routeRequest<corps::ReqHouseUpgrade>(m_gateway, [=](int conn, const auto&) {
        corps::RetHouseUpgrade reply;
        GuildPayment paid;
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            const int place = ownPlace(p);
            // Requires a house of the player's own and no recorded upgrade finish time.
            if (place < 0 || g.upgrade_finish() != 0)
                return;
            const uint32_t level = g.houses(place).house_level();
            // A level with no upgrade time (0) is refused, as is a failed payment.
            const uint32_t seconds = houseUpgradeSeconds(g, level);
            if (seconds == 0 || !payHouseUpgrade(level, paid))
                return;
            // The level rises at once; only the finish time records that the upgrade is running.
            g.mutable_houses(place)->set_house_level(level + 1);
            g.set_upgrade_finish(now() + seconds);
            reply.set_result(1);
            reply.set_finish_time(g.upgrade_finish());
        });
        sendGuildPayment(conn, paid);
        answer(conn, reply);
    });
    routeRequest<corps::ReqHouseSpeedup>(m_gateway, [=](int conn, const corps::ReqHouseSpeedup& req) {
        corps::RetHouseSpeedup reply;
        reply.set_charid(req.charid());
        reply.set_type(req.type());
        // The own running upgrade, ten minutes less per paid speed-up while speed-ups are left
        // today; another's house while assisted speed-ups are left today.
        GuildPayment paid;
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            const uint32_t t = now();
            if (req.charid() == uint32_t(p.charid())) {
                // The player's own speed-up needs an upgrade still running, a speed-up left today
                // and a successful payment.
                if (g.upgrade_finish() <= t || g.speedups_left() == 0 || !paySpeedup(req.type(), paid))
                    return;
                g.set_speedups_left(g.speedups_left() - 1);
                // Ten minutes off, but never earlier than now. For example, finish t+1000 becomes
                // t+400, and finish t+300 becomes t.
                g.set_upgrade_finish(g.upgrade_finish() > t + 600 ? g.upgrade_finish() - 600 : t);
                reply.set_finish_time(g.upgrade_finish());
            } else {
                // Helping another house only uses up a help count and reports the current time; no
                // other house state is kept.
                if (g.help_speedups_left() == 0)
                    return;
                g.set_help_speedups_left(g.help_speedups_left() - 1);
                reply.set_finish_time(t);
            }
            reply.set_result(1);
        });
        sendGuildPayment(conn, paid);
        answer(conn, reply);
    });
    routeRequest<corps::ReqHouseHarry>(m_gateway, [=](int conn, const corps::ReqHouseHarry& req) {
        corps::RetHouseHarry reply;
        reply.set_charid(req.charid());
        // While assists are left today.
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) {
            if (g.assists_left() == 0)
                return;
            g.set_assists_left(g.assists_left() - 1);
            // Each assist adds a fixed 5 tribute to the guild total.
            g.set_tribute(g.tribute() + 5);
            reply.set_result(1);
            reply.set_get_tribute(5);
        });
        answer(conn, reply);
    });
    // Tribute of the own house once it has matured; the next one matures 8 hours later.
    routeRequest<corps::ReqGetTribute>(m_gateway, [=](int conn, const auto&) {
        corps::RetGetTribute reply;
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            const int place = ownPlace(p);
            const uint32_t t = now();
            // A time of 0 counts as never ready. A house whose gain time is still ahead is
            // refused.
            if (place < 0 || g.houses(place).now_gain_time() == 0 || g.houses(place).now_gain_time() > t)
                return;
            // Each collection adds 10 tribute and moves the next one to 28800 seconds after now.
            g.mutable_houses(place)->set_now_gain_time(t + 8 * 3600);
            g.set_tribute(g.tribute() + 10);
            reply.set_result(1);
            reply.set_get_tribute(10);
        });
        answer(conn, reply);
    });
    routeGuildShop();
    routeRequest<corps::ReqOpMemberList>(m_gateway, [=](int conn, const corps::ReqOpMemberList& req) {
        corps::RetOpMemberList reply;
        reply.set_corpsid(req.corpsid());
        reply.set_offset(req.offset());
        reply.set_limit(req.limit());
        // The whole member list is returned; the request's offset and limit are only echoed.
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) { *reply.mutable_user_list() = g.members(); });
        answer(conn, reply);
    });
    routeRequest<corps::ReqJoinCheckList>(m_gateway, [=](int conn, const corps::ReqJoinCheckList& req) {
        corps::RetJoinCheckList reply;
        reply.set_id(req.id());
        reply.set_offset(req.offset());
        reply.set_limit(req.limit());
        // The whole applicant list is returned; the request's offset and limit are only echoed.
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) { *reply.mutable_user_list() = g.applicants(); });
        answer(conn, reply);
    });
    // An applicant approved (1) becomes a member, or refused (2); answered 3
    // when done (no reminder), 0 when the applicant is not waiting.
    routeRequest<corps::ReqOpJoiningUser>(m_gateway, [=](int conn, const corps::ReqOpJoiningUser& req) {
        corps::RetOpJoiningUser reply;
        reply.set_id(req.id());
        reply.set_charid(req.charid());
        guild([&](kavfixture::SamplePlayer&, kavfixture::Guild& g) {
            auto* waiting = g.mutable_applicants();
            // Only the first applicant with the id is handled. An id not waiting leaves op_result
            // at its default.
            for (int i = 0; i < waiting->size(); ++i) {
                if (waiting->Get(i).charid() != req.charid())
                    continue;
                // Approval copies the applicant into the members without changing the guild's
                // member count.
                if (req.op_type() == 1)
                    *g.add_members() = waiting->Get(i);
                // Both approval and refusal remove the applicant.
                waiting->DeleteSubrange(i, 1);
                reply.set_op_result(3);
                return;
            }
        });
        answer(conn, reply);
    });
    routeRequest<corps::ReqOpMember>(m_gateway, [=](int conn, const corps::ReqOpMember& req) {
        corps::RetOpMember reply;
        reply.set_corpsid(req.corpsid());
        reply.set_charid(req.charid());
        reply.set_op_type(req.op_type());
        guild([&](kavfixture::SamplePlayer& p, kavfixture::Guild& g) {
            // Quitting needs a joined guild, and it ignores the request's charid.
            if (req.op_type() == corps::CORPS_OP_QUIT) {
                if (g.joined() != 0) {
                    leave(p);
                    reply.set_op_result(1);
                }
                return;
            }
            auto* members = g.mutable_members();
            for (int i = 0; i < members->size(); ++i) {
                if (members->Get(i).charid() != req.charid())
                    continue;
                // Dismissal removes the first matching member and lowers the joined guild's count.
                if (req.op_type() == corps::CORPS_OP_DISMISS) {
                    members->DeleteSubrange(i, 1);
                    countMember(g, g.joined(), -1);
                } else
                    members->Mutable(i)->set_position(
                        req.op_type() == corps::CORPS_OP_APPOINT ? corps::POSITION_DEPUTY_MASTER : corps::POSITION_NONE);
                // The answer is 1 only when the member was found; otherwise op_result is left
                // unset.
                reply.set_op_result(1);
                return;
            }
        });
        answer(conn, reply);
    });
}

void PlayerGateway::pushCardDrawingSwitch(int conn, bool open)
{
    Cmd::stCardDrawingStart c = Cmd::makeCmd<Cmd::stCardDrawingStart>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Only the kind is read under the lock; the open flag comes from the caller.
        c.kind = uint16_t(m_player.events().card_kind());
    }
    c.open = open ? 1 : 0;
    send(conn, c);
}

void PlayerGateway::pushAwardCanGain(int conn)
{
    send(conn, Cmd::makeCmd<Cmd::stNotifyAwardCanGain>());
}

void PlayerGateway::pushVisit(int conn, uint64_t charid)
{
    Bytes cmd;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The fixture's default team is used unless a listed team matches a nonzero id; with
        // several matches, the last one wins.
        const msg::pack_hero* team = &m_player.events().visited_heroes();
        for (const kavfixture::VisitedTeam& t : m_player.events().visited_teams())
            if (charid != 0 && t.charid() == charid)
                team = &t.heroes();
        cmd = withMessage(headOf(Cmd::makeCmd<Cmd::stRetObserveOtherUserInfo>()), *team);
    }
    send(conn, cmd);
}

void PlayerGateway::pushScrollNotice(int conn)
{
    // The notice text follows the fixed command's bytes directly, and a closing NUL ends it.
    Bytes cmd = bytesOf(Cmd::makeCmd<Cmd::stCommScrollNotify>());
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const std::string& text = m_player.events().notice();
        cmd.insert(cmd.end(), text.begin(), text.end());
    }
    cmd.push_back(0);
    send(conn, cmd);
}

void PlayerGateway::pushSunshine(int conn)
{
    msg::RetSuShineHighTime high;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        high = m_player.events().sunshine();
    }
    m_gateway.sendProto(conn, high);
}

void PlayerGateway::pushChat(int conn)
{
    std::vector<Bytes> lines;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The lines are built under the lock and sent after it is released, in fixture order.
        for (const kavfixture::ChatLine& line : m_player.chat())
            lines.push_back(chatLine(line.channel(), line.charid(), line.name(), line.text()));
    }
    for (const Bytes& line : lines)
        send(conn, line);
}

void PlayerGateway::pushLongChat(int conn)
{
    Cmd::stChannelChatUserCmd c = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    c.channel = Cmd::CHAT_CHANNEL_WORLD;
    c.value1 = 1;
    c.value2 = 1;
    c.charid = 20099;
    // "长" is 3 bytes: 32 bytes of name are ten of them and two ASCII letters, no NUL.
    std::string name;
    for (int i = 0; i < 10; ++i)
        name += "长";
    name += "ab";
    // The built name must be at least as long as the buffer, since exactly sizeof c.name bytes are
    // copied from it.
    std::memcpy(c.name, name.data(), sizeof c.name);
    std::string text;
    for (int i = 0; i < 85; ++i)
        text += "字";
    std::memcpy(c.text, text.data(), text.size()); // 255 bytes and the NUL
    send(conn, c);
}

std::vector<std::string> PlayerGateway::feedback()
{
    // Returns a copy, so callers can read the log without holding the lock.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_feedback;
}

} // namespace kavtest
