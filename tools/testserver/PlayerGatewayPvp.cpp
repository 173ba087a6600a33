// The gateway's answers to plunder, the camp war and the arena, from the
// sample player's PvP sections.
#include "DialogCmd.h"
#include "PlayerCmd.h"
#include "PlayerGateway.h"
#include "PvpCmd.h"

#include <string>

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

// Copies, in their order, only the rows whose campid equals camp.
msg::camp_info_user_list playersOf(const msg::camp_info_user_list& all, uint32_t camp)
{
    msg::camp_info_user_list out;
    for (const msg::camp_info_user& p : all.user_list())
        if (p.campid() == camp)
            *out.add_user_list() = p;
    return out;
}

// The player's own row in its camp's lists: in the camp lists (10143) its diamonds of the week;
// in the member list (10148) its level, and its lead hero's id for the portrait.
msg::camp_info_user ownRow(const kavfixture::SamplePlayer& p, bool member)
{
    msg::camp_info_user me;
    me.set_playername(p.name());
    me.set_campid(p.camp_id());
    if (!member) {
        me.set_charid(uint32_t(p.charid()));
        me.set_value(p.camp_war().diamonds());
        return me;
    }
    me.set_value(p.level());
    // The lead is the line-up's first id, or 0 with an empty line-up. When no card's qwthisid
    // matches, charid stays unset; if several match, the last card's base id wins.
    const uint64_t lead = p.line_up_size() > 0 ? p.line_up(0) : 0;
    for (const msg::heroinfo& h : p.heroes().card())
        if (h.qwthisid() == lead)
            me.set_charid(h.dwbaseid());
    return me;
}

// The fixture's other players of the camps with the player's own row added in its camp.
msg::camp_info_user_list withOwnRow(const kavfixture::SamplePlayer& p, const msg::camp_info_user_list& others,
                                    bool member)
{
    msg::camp_info_user_list all = others;
    // A player without a camp (camp_id 0) adds no row, so the list holds only the fixture's
    // players.
    if (p.camp_id() != 0)
        *all.add_user_list() = ownRow(p, member);
    return all;
}

} // namespace

void PlayerGateway::onPlunderOpponents(int conn, const Bytes& cmd)
{
    Cmd::stReqPvpMatchUser req;
    if (!readCmd(cmd, req))
        return;
    msg::pack_pvp_match_user opponents;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Copied under the lock and sent after it is released.
        opponents.mutable_user_list()->CopyFrom(m_player.plunder().opponents());
    }
    send(conn, messageCmd<Cmd::stReturnPvpMatchUser>(opponents));
}

void PlayerGateway::onPlunderInfo(int conn, const Bytes&)
{
    Cmd::stReturnPvpInfo info = Cmd::makeCmd<Cmd::stReturnPvpInfo>();
    // Values missing from the fixture's info list stay 0, and entries past the sixth are ignored.
    // The order is wins, gold, today's rank, yesterday's rank, hide-refresh, refresh count.
    uint32_t values[6] = {0, 0, 0, 0, 0, 0};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto& given = m_player.plunder().info();
        for (int i = 0; i < 6 && i < given.size(); ++i)
            values[i] = given.Get(i);
    }
    // The command is packed: its fields are assigned, never written through pointers.
    info.winsToday = values[0];
    info.goldToday = values[1];
    info.rankToday = values[2];
    info.rankYesterday = values[3];
    info.hideRefresh = values[4];
    info.refreshCount = int32_t(values[5]);
    send(conn, info);
}

void PlayerGateway::onPlunderRanking(int conn, const Bytes&)
{
    send(conn, messageCmd<Cmd::stReturnRankList>(player().plunder().ranking()));
}

void PlayerGateway::onPlunderBegin(int conn, const Bytes& cmd)
{
    Cmd::stReqPvpBegin req;
    if (!readCmd(cmd, req))
        return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Each opponent whose charid matches gets one more fight today. An unknown id changes
        // nothing but is still answered.
        for (msg::pvp_match_user& u : *m_player.mutable_plunder()->mutable_opponents())
            if (u.charid() == req.userId)
                u.set_today_pvp_time(u.today_pvp_time() + 1);
    }
    Cmd::stRetPvpBegin ret = Cmd::makeCmd<Cmd::stRetPvpBegin>();
    ret.userId = req.userId;
    send(conn, ret);
}

void PlayerGateway::onChooseCamp(int conn, const Bytes& cmd)
{
    Cmd::stReqWarChooseCamp req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetWarChooseCamp ret = Cmd::makeCmd<Cmd::stRetWarChooseCamp>();
    ret.camp = req.camp;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const kavfixture::CampWar& war = m_player.camp_war();
        // The count includes the player's own row when the player is already in the requested
        // camp.
        const int members = playersOf(withOwnRow(m_player, war.players(), false), req.camp).user_list_size();
        // A capacity of 0 means no limit. A full camp refuses only players not already in it, so
        // choosing one's own full camp succeeds. For example, with capacity 3 and three fixture
        // players in camp 1, a player in camp 2 gets CAMP_FULL.
        if (war.capacity() != 0 && uint32_t(members) >= war.capacity() && m_player.camp_id() != req.camp) {
            ret.result = Cmd::CAMP_FULL;
        } else {
            // The camps' lists show the player in its camp from now on.
            ret.result = Cmd::CAMP_CHOSEN;
            m_player.set_camp_id(req.camp);
            refreshUserInfo();
        }
    }
    send(conn, ret);
}

void PlayerGateway::onCampInfo(int conn, const Bytes&)
{
    sendCampInfo(conn);
}

// Sets the camp directly, with no capacity check.
void PlayerGateway::setCampId(uint32_t camp)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_player.set_camp_id(camp);
    refreshUserInfo();
}

void PlayerGateway::sendCampInfo(int conn)
{
    Cmd::stRetWarCampInfo head = Cmd::makeCmd<Cmd::stRetWarCampInfo>();
    msg::camp_info_user_list players;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const kavfixture::CampWar& war = m_player.camp_war();
        head.phase = uint8_t(war.phase());
        head.scoreOne = war.score_one();
        head.scoreTwo = war.score_two();
        head.diamonds = war.diamonds();
        head.challengesLeft = war.challenges_left();
        head.campId = m_player.camp_id();
        head.rank = war.rank();
        // The same merge onChooseCamp counts, with the player's weekly diamonds in its row.
        players = withOwnRow(m_player, war.players(), false);
    }
    send(conn, messageCmd(head, players));
}

void PlayerGateway::onCampMatch(int conn, const Bytes&)
{
    msg::camp_match_user_list opponents;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::CampWar* war = m_player.mutable_camp_war();
        // Each match request spends one challenge. With none left, the list is sent empty and the
        // count stays at 0.
        if (war->challenges_left() > 0) {
            war->set_challenges_left(war->challenges_left() - 1);
            opponents.mutable_user_list()->CopyFrom(war->opponents());
        }
    }
    send(conn, messageCmd<Cmd::stRetWarMatchUser>(opponents));
}

void PlayerGateway::onCampMembers(int conn, const Bytes& cmd)
{
    Cmd::stReqWarCampUser req;
    if (!readCmd(cmd, req))
        return;
    // A local copy, so the member list below is built without holding m_lock.
    const kavfixture::SamplePlayer p = player();
    // Member rows carry level and lead hero instead of diamonds. Only the requested camp's rows
    // are kept, and memberCount is their number.
    const msg::camp_info_user_list members = playersOf(withOwnRow(p, p.camp_war().members(), true), req.camp);
    Cmd::stRetWarCampUser head = Cmd::makeCmd<Cmd::stRetWarCampUser>();
    head.memberCount = uint32_t(members.user_list_size());
    send(conn, messageCmd(head, members));
}

void PlayerGateway::onArenaList(int conn, const Bytes& cmd)
{
    Cmd::stClickTotalCompete req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stClickTotalCompete head = Cmd::makeCmd<Cmd::stClickTotalCompete>();
    head.kind = req.kind;
    msg::CompeterPlayerInfo list;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const kavfixture::Arena& arena = m_player.arena();
        head.rank = arena.rank();
        // Any other kind sends the rank with an empty list.
        if (req.kind == Cmd::ARENA_RANKING)
            list = arena.ranking();
        else if (req.kind == Cmd::ARENA_OPPONENTS || req.kind == Cmd::ARENA_OPPONENTS_AGAIN)
            list = arena.opponents();
    }
    send(conn, messageCmd(head, list));
}

void PlayerGateway::onArenaChallenge(int conn, const Bytes& cmd)
{
    Cmd::stCompeteOnePlayer req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetCompeteOnePlayer head = Cmd::makeCmd<Cmd::stRetCompeteOnePlayer>();
    msg::CompeterHeroInfo opponent;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Remembered for answerPvpEnd, even when no hero entry matches the charid.
        m_arenaTargetRank = req.rank;
        // status becomes 1 only when some entry has the requested charid. With duplicates, the
        // last match is sent.
        for (const msg::CompeterHeroInfo& h : m_player.arena().heroes()) {
            if (h.charid() == req.charid) {
                opponent = h;
                head.status = 1;
            }
        }
    }
    send(conn, messageCmd(head, opponent));
}

void PlayerGateway::onArenaExchange(int conn, const Bytes& cmd)
{
    Cmd::stClickExchange req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stClickExchange ret = Cmd::makeCmd<Cmd::stClickExchange>();
    ret.entry = req.entry;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Arena* arena = m_player.mutable_arena();
        // Entry 0 (the tab opened) only asks for the crystals held.
        if (req.entry != 0 && arena->rune_crystals() >= arena->exchange_cost()) {
            // Takes exchange_cost crystals and sets flag 1. With too few crystals nothing is taken
            // and flag is not set to 1.
            arena->set_rune_crystals(arena->rune_crystals() - arena->exchange_cost());
            ret.flag = 1;
        }
        // value reports the crystals held after any payment, including for entry 0.
        ret.value = arena->rune_crystals();
    }
    send(conn, ret);
}

// An exploit exchange: an offer of the fixture, under its limit and paid for; refused
// (10108) otherwise. Granted as exploit left (10047), the props (10039, reason 7) and the
// exchanged counts by item (10128).
void PlayerGateway::onPlunderExchange(int conn, const Bytes& cmd)
{
    Cmd::stReqPvpExchange req;
    if (!readCmd(cmd, req))
        return;
    enum : uint8_t { REASON_EXCHANGE = 7 };
    bool granted = false;
    msg::iteminfo stack;
    uint32_t exploit = 0;
    msg::pack_pvp_exchange counts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kavfixture::Plunder* plunder = m_player.mutable_plunder();
        // Only the first offer with the requested id is tried; every path through it leaves the
        // loop.
        for (const kavfixture::ShopOffer& offer : plunder->offers()) {
            if (offer.id() != req.entry)
                continue;
            // Counts are kept per item base id, not per offer, so two offers of one item share a
            // count; the last matching entry is used.
            msg::pvp_exchange* done = nullptr;
            for (msg::pvp_exchange& e : *plunder->mutable_exchange()->mutable_data_list())
                if (e.baseid() == offer.item())
                    done = &e;
            const uint32_t times = done ? done->time() : 0;
            // For example, a limit of 2 with 2 already done, or exploit below the price, refuses
            // and leaves everything as it was.
            if (times >= offer.limit() || m_player.exploit() < offer.price())
                break;
            // The first exchange of an item adds its entry, whose count becomes 1 just below.
            if (!done) {
                done = plunder->mutable_exchange()->add_data_list();
                done->set_baseid(offer.item());
            }
            done->set_time(times + 1);
            m_player.set_exploit(m_player.exploit() - offer.price());
            stack = addProp(m_player, offer.item(), offer.count());
            granted = true;
            break;
        }
        // Copied under the lock. The replies then go out in order: exploit, props, counts.
        exploit = m_player.exploit();
        counts = plunder->exchange();
    }
    if (!granted) {
        send(conn, Cmd::makeCmd<Cmd::stCommOperationFail>());
        return;
    }
    Cmd::stRefreshExploitNumCmd left = Cmd::makeCmd<Cmd::stRefreshExploitNumCmd>();
    left.total = exploit;
    send(conn, left);
    sendPropStack(conn, stack, REASON_EXCHANGE);
    send(conn, messageCmd<Cmd::stReturnPvpExhangeInfo>(counts));
}

// Every PvP end report is answered, so the client's count of awaited replies returns to 0:
// a won plunder or camp-war battle with the diamonds it brings (10046), an arena battle
// with the arena's opponents again and the rank (a win takes the challenged rank when it
// is better).
void PlayerGateway::answerPvpEnd(int conn, const Bytes& cmd)
{
    // The command id is the first two bytes, low byte first, or 0 for a shorter command. Ids other
    // than the three below get no reply.
    const unsigned id = cmd.size() >= 2 ? unsigned(cmd[0]) | unsigned(cmd[1]) << 8 : 0;
    uint32_t stars = 0;
    uint32_t won = 0;
    if (id == Cmd::stReqPvpEnd::cmd_id) {
        Cmd::stReqPvpEnd r;
        if (!readCmd(cmd, r))
            return;
        stars = r.starLevel;
        // The guard lasts only to the end of this branch, so the shared payout below can take the
        // lock again.
        std::lock_guard<std::mutex> lock(m_lock);
        won = m_player.plunder().diamonds_won();
    } else if (id == Cmd::stReqWarEnd::cmd_id) {
        Cmd::stReqWarEnd r;
        if (!readCmd(cmd, r))
            return;
        stars = r.starLevel;
        std::lock_guard<std::mutex> lock(m_lock);
        won = m_player.camp_war().diamonds_won();
    } else if (id == Cmd::stRetCompeteResult::cmd_id) {
        Cmd::stRetCompeteResult r;
        if (!readCmd(cmd, r))
            return;
        Cmd::stClickTotalCompete head = Cmd::makeCmd<Cmd::stClickTotalCompete>();
        head.kind = Cmd::ARENA_OPPONENTS_AGAIN;
        msg::CompeterPlayerInfo list;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Arena* arena = m_player.mutable_arena();
            // A win moves the player to the recorded rank only if it is a smaller number. From
            // rank 12, challenging 5 gives 5; challenging 20 stays 12.
            if (r.starLevel > 0 && m_arenaTargetRank != 0 && m_arenaTargetRank < arena->rank())
                arena->set_rank(m_arenaTargetRank);
            // Cleared after every arena end, won or lost.
            m_arenaTargetRank = 0;
            head.rank = arena->rank();
            list = arena->opponents();
        }
        send(conn, messageCmd(head, list));
        return;
    } else {
        return;
    }
    Cmd::stRefreshGoldNumCmd gold = Cmd::makeCmd<Cmd::stRefreshGoldNumCmd>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Only a battle with stars pays. On a loss the gain is 0, while total still reports the
        // gold held.
        if (stars > 0)
            m_player.set_gold(m_player.gold() + won);
        gold.total = m_player.gold();
        gold.gain = stars > 0 ? won : 0;
    }
    send(conn, gold);
    // The plunder's list again, today's fights counted: the client returns to its screen.
    if (id == Cmd::stReqPvpEnd::cmd_id) {
        msg::pack_pvp_match_user opponents;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            opponents.mutable_user_list()->CopyFrom(m_player.plunder().opponents());
        }
        send(conn, messageCmd<Cmd::stReturnPvpMatchUser>(opponents));
    }
}

bool PlayerGateway::setPlunderRankRows(int rows)
{
    // Outside 0 to 50, returns false and leaves the ranking unchanged.
    if (rows < 0 || rows > 50)
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    msg::pack_pvp_rank* ranking = m_player.mutable_plunder()->mutable_ranking();
    // Copied before the clear, since the cleared rows are the templates reused below.
    const msg::pack_pvp_rank given = *ranking;
    ranking->clear_rank_list();
    for (int i = 0; i < rows; ++i) {
        msg::pvp_user_info* row = ranking->add_rank_list();
        // Templates are reused in turn; for example, 2 given rows and rows 5 use rows 0, 1, 0, 1,
        // 0. With no given rows, each row starts blank.
        if (given.rank_list_size() > 0)
            *row = given.rank_list(i % given.rank_list_size());
        // Char ids are rewritten from 90001 up, so the rows differ whatever the templates held.
        row->set_charid(uint32_t(90001 + i));
        // A template's own name is kept; a row without one is named by its 1-based position.
        if (!row->has_playername())
            row->set_playername("对手" + std::to_string(i + 1));
        // Each row wins less than the one above it.
        row->set_wingold(uint32_t(1000 * (rows - i)));
    }
    return true;
}

} // namespace kavtest
