// The campaign's side of the sample player's gateway: chapter and stage data,
// stage entry (accepted, swept or refused on request) and end, attempts,
// discoveries, the old tower's challenges (at entry and after each of its fights),
// the towers' and star gifts' commands on request, and the world boss's protobuf
// replies.
#include "PlayerGateway.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "FubenCmd.h"
#include "PlayerCmd.h"
#include "boss.pb.h"

namespace kavtest {

namespace {

typedef std::vector<unsigned char> Bytes;

// A fixed head without its trailing byte count.
template <class T>
Bytes headOf(const T& cmd)
{
    // Drops the packed struct's last four bytes so the message appended by withMessage follows the
    // rest of the head. T must be at least four bytes.
    Bytes b = PlayerGateway::bytesOf(cmd);
    b.resize(b.size() - 4);
    return b;
}

// An old-tower floor's status once cleared (the client's tower screen counts 20 and above).
const uint32_t kTowerCleared = 20;

// A six-byte head: the id in the first two bytes, in host byte order, and zeros after it.
Bytes bareHead(uint16_t id)
{
    Bytes b(6, 0);
    std::memcpy(b.data(), &id, 2);
    return b;
}

} // namespace

// Each id maps to a member handler taking the connection and the raw command bytes.
void PlayerGateway::routeCampaign()
{
    on(Cmd::stReqSectionResult::cmd_id, &PlayerGateway::onSections);
    on(Cmd::stReqFubenResult::cmd_id, &PlayerGateway::onStages);
    on(Cmd::stReqEnterFuben::cmd_id, &PlayerGateway::onEnterStage);
    on(Cmd::stSendFubenResult::cmd_id, &PlayerGateway::onStageEnd);
    on(Cmd::stReqBuyFubenTime::cmd_id, &PlayerGateway::onBuyAttempts);
    on(Cmd::stReqOpenDiscovery::cmd_id, &PlayerGateway::onOpenDiscovery);
    on(Cmd::stReqDiscoveryReward::cmd_id, &PlayerGateway::onDiscoveryReward);
    on(Cmd::stReqPveFinishReward::cmd_id, &PlayerGateway::onTowerReward);
    on(Cmd::stReqPveRankList::cmd_id, &PlayerGateway::onTowerRankList);
}

// While set, onEnterStage answers result 0 for every stage, before any world-boss or tower check
// runs.
void PlayerGateway::setEntryRefusal(bool refused)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_entryRefused = refused;
}

// The packed head is followed by the serialized stages. The size field keeps only the low 16 bits,
// so a 300-byte body records 300, but 70000 bytes would wrap.
Bytes PlayerGateway::stageEnd(uint32_t stage, const google::protobuf::MessageLite& stages)
{
    const std::string body = stages.SerializeAsString();
    Cmd::stRetFubenFinish head = Cmd::makeCmd<Cmd::stRetFubenFinish>();
    head.fubenid = stage;
    head.size = uint16_t(body.size());
    Bytes b(sizeof(head) + body.size());
    std::memcpy(b.data(), &head, sizeof(head));
    std::copy(body.begin(), body.end(), b.begin() + long(sizeof(head)));
    return b;
}

// Finds the chapter or appends a new one with only its id set. Callers hold m_lock.
msg::sectionInfo& PlayerGateway::sectionOf(uint32_t id)
{
    kavfixture::Campaign* c = m_player.mutable_campaign();
    for (msg::sectionInfo& s : *c->mutable_sections()) {
        if (s.sectionid() == id)
            return s;
    }
    msg::sectionInfo* s = c->add_sections();
    s->set_sectionid(id);
    return *s;
}

void PlayerGateway::onSections(int conn, const Bytes&)
{
    msg::section_data data;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const msg::sectionInfo& s : m_player.campaign().sections())
            *data.add_section_list() = s;
    }
    send(conn, withMessage(bareHead(Cmd::stReturnSectionResult::cmd_id), data));
}

// The lock scope must close before onSections runs, because onSections takes m_lock itself and
// std::mutex is not recursive.
void PlayerGateway::pushDiscoveryReady(int conn, uint32_t section)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        sectionOf(section).set_discovery_open_time(1);
    }
    onSections(conn, Bytes());
}

void PlayerGateway::onStages(int conn, const Bytes&)
{
    msg::fuben_data data;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const msg::fubenInfo& f : m_player.campaign().stages())
            *data.add_fuben_list() = f;
    }
    send(conn, withMessage(bareHead(Cmd::stReturnFubenResult::cmd_id), data));
}

void PlayerGateway::onEnterStage(int conn, const Bytes& cmd)
{
    Cmd::stReqEnterFuben req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stReturnEnterFuben reply = Cmd::makeCmd<Cmd::stReturnEnterFuben>();
    reply.fubenid = req.fubenid;
    reply.saodang = req.saodang;
    msg::reward_data reward;
    bool runeBonus = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Checks short-circuit left to right: a refusal skips both entry checks, and a failed
        // world-boss check skips the tower check.
        reply.result = m_entryRefused || !worldBossEntry(req.fubenid) || !towerEntry(req.fubenid) ? 0 : 1;
        if (reply.result != 0) {
            runeBonus = runeTowerEntry(req.fubenid);
            const kavfixture::Campaign& c = m_player.campaign();
            // A race runs only on a normal entry of the race stage, never on a sweep, and a
            // race_stage of 0 means there is none.
            const bool race = c.race_stage() != 0 && c.race_stage() == req.fubenid && req.saodang == 0;
            if (race)
                std::strncpy(reply.raceTime, c.race_rival().c_str(), sizeof(reply.raceTime) - 1);
            // A race without its own reward falls back to the normal stage reward.
            reward = race && c.has_race_reward() ? c.race_reward() : c.stage_reward();
            reply.gold = reward.gold();
            reply.exp = reward.exp();
        }
    }
    // A refused entry is still answered, with result 0 and an empty reward.
    send(conn, withMessage(headOf(reply), reward));
    if (runeBonus)
        pushRuneTower(conn);
    // Only an accepted sweep goes on to send rounds.
    if (reply.result == 0 || req.saodang == 0)
        return;
    // A sweep: one reward record per round.
    msg::pack_reward rounds;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const msg::reward_data& round : m_player.campaign().sweep_rounds())
            *rounds.add_list() = round;
    }
    // When the fixture has no sweep rounds, the entry reward is repeated once per requested round,
    // up to 100. A count of 3 gives three copies.
    for (uint32_t i = 0; rounds.list_size() == 0 && i < std::min<uint32_t>(uint32_t(req.count), 100); ++i)
        *rounds.add_list() = reward;
    // Fixture rounds are trimmed to the same cap. Five rounds with a count of 2 send two, but
    // three rounds with a count of 5 are not padded.
    while (rounds.list_size() > int(std::min<uint32_t>(uint32_t(req.count), 100)))
        rounds.mutable_list()->RemoveLast();
    Cmd::stRetFubenSaoDangData sweep = Cmd::makeCmd<Cmd::stRetFubenSaoDangData>();
    send(conn, withMessage(headOf(sweep), rounds));
}

// Callers hold m_lock.
bool PlayerGateway::isTowerFloor(uint32_t stage) const
{
    const auto& floors = m_player.campaign().tower_floors();
    return std::find(floors.begin(), floors.end(), stage) != floors.end();
}

// Stages that are not tower floors always pass. A floor with 3 used of 3 allowed is refused.
bool PlayerGateway::towerEntry(uint32_t stage) const
{
    const kavfixture::Campaign& c = m_player.campaign();
    return !isTowerFloor(stage) || c.tower_used() < c.tower_allowed();
}

// Sets only the experience and reports the current level. No level-up happens here.
uint32_t PlayerGateway::setExperience(uint32_t exp)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_player.set_exp(exp);
    return m_player.level();
}

// Returns a copy taken under the lock, ready for pushStage.
msg::fubenInfo PlayerGateway::setStageStatus(uint32_t stage, uint32_t status)
{
    std::lock_guard<std::mutex> lock(m_lock);
    msg::fubenInfo& f = stageOf(stage);
    f.set_status(status);
    return f;
}

// The stage's new state, as a purchase of attempts sends it.
void PlayerGateway::pushStage(int conn, const msg::fubenInfo& stage)
{
    msg::fuben_data changed;
    *changed.add_fuben_list() = stage;
    send(conn, withMessage(bareHead(Cmd::stReturnFubenResult::cmd_id), changed));
}

// Logs and keeps the report, then updates experience, the stage record and the tower count, then
// answers. The stage-end answer carries only the one changed stage.
void PlayerGateway::onStageEnd(int conn, const Bytes& cmd)
{
    onEndReport(conn, cmd);
    Cmd::stSendFubenResult req;
    if (!readCmd(cmd, req))
        return;
    msg::fuben_data changed;
    bool runeFloor = false;
    bool towerFloor = false;
    bool grown = false;
    uint64_t exp = 0;
    uint32_t level = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        runeFloor = runeTowerEnd(req.fubenid, req.star);
        kavfixture::Campaign* c = m_player.mutable_campaign();
        // A level_exp of 0 turns growth off. Example: 80 plus a reward of 50 against 100 gives
        // 130, which becomes 30 at the next level. At most one level is gained per win.
        if (req.win && m_player.level_exp() != 0) {
            exp = uint64_t(m_player.exp()) + c->stage_reward().exp();
            if (exp >= m_player.level_exp()) {
                exp -= m_player.level_exp();
                m_player.set_level(m_player.level() + 1);
            }
            // Clamped so that a huge sum cannot wrap the 32-bit field.
            m_player.set_exp(uint32_t(std::min<uint64_t>(exp, UINT32_MAX)));
            exp = m_player.exp();
            level = m_player.level();
            grown = true;
        }
        auto* stages = c->mutable_stages();
        auto it = std::find_if(stages->begin(), stages->end(),
                               [&req](const msg::fubenInfo& f) { return f.fubenid() == req.fubenid; });
        // A stage the fixture does not know yet is appended.
        msg::fubenInfo* stage = it != stages->end() ? &*it : c->add_stages();
        stage->set_fubenid(req.fubenid);
        towerFloor = isTowerFloor(req.fubenid);
        if (towerFloor) {
            // A fight on the old tower uses one of the day's challenges; a first win clears the
            // floor and leaves its reward to claim.
            c->set_tower_used(c->tower_used() + 1);
            if (req.win && stage->status() < kTowerCleared) {
                stage->set_status(kTowerCleared);
                stage->set_canenter(1);
            }
        } else if (req.win && req.star > stage->status()) {
            // A win keeps the best stars.
            stage->set_status(req.star);
        }
        *changed.add_fuben_list() = *stage;
    }
    // Experience is pushed first, then the challenge count, then the stage end, then the rune
    // tower.
    if (grown)
        pushExpLevel(conn, exp, level);
    // The count first: the stage-end answer refreshes the tower's challenge button.
    if (towerFloor)
        pushTowerChallenges(conn);
    send(conn, stageEnd(req.fubenid, changed));
    if (runeFloor)
        pushRuneTower(conn);
}

// Same find-or-append as sectionOf. Callers hold m_lock, and an unknown id gets a new stage with
// only its id set.
msg::fubenInfo& PlayerGateway::stageOf(uint32_t id)
{
    kavfixture::Campaign* c = m_player.mutable_campaign();
    for (msg::fubenInfo& f : *c->mutable_stages()) {
        if (f.fubenid() == id)
            return f;
    }
    msg::fubenInfo* f = c->add_stages();
    f->set_fubenid(id);
    return *f;
}

// The purchase's answer, then the stage with its new attempts (used by the chapter map too).
void PlayerGateway::onBuyAttempts(int conn, const Bytes& cmd)
{
    Cmd::stReqBuyFubenTime req;
    if (!readCmd(cmd, req))
        return;
    const uint32_t stageId = req.fubenid; // a copy: the packed field cannot be bound to a reference
    msg::fuben_data changed;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto& elite = m_player.campaign().elite_stages();
        const bool isElite = std::find(elite.begin(), elite.end(), stageId) != elite.end();
        msg::fubenInfo& stage = stageOf(stageId);
        // Elite stages gain 3 attempts and others gain 5, on top of what is left: an elite stage
        // at 0 becomes 3.
        stage.set_canenter(stage.canenter() + (isElite ? 3 : 5));
        *changed.add_fuben_list() = stage;
    }
    // The purchase answer is only a bare head. The new attempts travel in the stage command that
    // follows.
    send(conn, bareHead(Cmd::stRetBuyFubenTime::cmd_id));
    send(conn, withMessage(bareHead(Cmd::stReturnFubenResult::cmd_id), changed));
}

// A claimed floor has no attempts left. What the claim itself answers is the server's own
// business; the floor's new state is all the sample sends.
void PlayerGateway::onTowerReward(int conn, const Bytes& cmd)
{
    Cmd::stReqPveFinishReward req;
    if (!readCmd(cmd, req))
        return;
    msg::fuben_data changed;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        msg::fubenInfo& stage = stageOf(req.fubenid);
        // Set to 0 whether or not the floor was cleared.
        stage.set_canenter(0);
        *changed.add_fuben_list() = stage;
    }
    send(conn, withMessage(bareHead(Cmd::stReturnFubenResult::cmd_id), changed));
}

void PlayerGateway::onTowerRankList(int conn, const Bytes&)
{
    pushTowerRanking(conn);
}

void PlayerGateway::onOpenDiscovery(int conn, const Bytes& cmd)
{
    Cmd::stReqOpenDiscovery req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetOpenDiscovery reply = Cmd::makeCmd<Cmd::stRetOpenDiscovery>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        msg::sectionInfo& s = sectionOf(req.sectionid);
        // The open time is the current wall-clock second, and the collected count is echoed
        // unchanged.
        s.set_discovery_open_time(uint32_t(time(nullptr)));
        reply.sectionid = req.sectionid;
        reply.opentime = s.discovery_open_time();
        reply.times = uint16_t(s.times());
    }
    send(conn, reply);
}

void PlayerGateway::onDiscoveryReward(int conn, const Bytes& cmd)
{
    Cmd::stReqDiscoveryReward req;
    if (!readCmd(cmd, req))
        return;
    Cmd::stRetDiscoveryReward reply = Cmd::makeCmd<Cmd::stRetDiscoveryReward>();
    msg::reward_data reward;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        msg::sectionInfo& s = sectionOf(req.sectionid);
        // Collected: the next discovery waits for its own start.
        s.set_discovery_open_time(0);
        // Each collection adds one to the count, and the reply carries the new total with result
        // always 1.
        s.set_times(s.times() + 1);
        reply.sectionid = req.sectionid;
        reply.result = 1;
        reply.times = uint16_t(s.times());
        reward = m_player.campaign().discovery_reward();
    }
    send(conn, withMessage(headOf(reply), reward));
}

// get runs under the lock and returns a reference into the campaign, so the message is serialized
// before the lock drops and only the bytes are sent.
template <class Get>
void PlayerGateway::pushMessage(int conn, uint16_t id, Get get)
{
    Bytes cmd;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        cmd = withMessage(bareHead(id), get(m_player.campaign()));
    }
    send(conn, cmd);
}

void PlayerGateway::pushStarGift(int conn, uint32_t giftId, uint32_t result)
{
    Cmd::stRetStarGift c = Cmd::makeCmd<Cmd::stRetStarGift>();
    c.giftid = giftId;
    c.result = result;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Only the state comes from the fixture. The gift id and result are whatever the caller
        // passes.
        c.state = m_player.campaign().star_gift_state();
    }
    send(conn, c);
}

void PlayerGateway::pushTowerChallenges(int conn)
{
    Cmd::stRetTowerPveChallengeTime c = Cmd::makeCmd<Cmd::stRetTowerPveChallengeTime>();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        c.used = m_player.campaign().tower_used();
        c.allowed = m_player.campaign().tower_allowed();
    }
    send(conn, c);
}

void PlayerGateway::pushTowerRanking(int conn)
{
    pushMessage(conn, Cmd::stRetPveRankList::cmd_id,
                [](const kavfixture::Campaign& c) -> const msg::pve_rank_list& { return c.tower_ranking(); });
}

void PlayerGateway::pushRuneTower(int conn)
{
    pushMessage(conn, Cmd::stRetNewFuwenInfo::cmd_id,
                [](const kavfixture::Campaign& c) -> const msg::new_fuwen_data& { return c.rune_tower(); });
}

void PlayerGateway::pushRuneExchange(int conn)
{
    pushMessage(conn, Cmd::stRetNewFuwenExchangeInfo::cmd_id,
                [](const kavfixture::Campaign& c) -> const msg::pack_pvp_exchange& { return c.rune_exchange(); });
}

void PlayerGateway::pushAttrAdd(int conn, uint32_t value)
{
    Cmd::stRetAttrAddInfo c = Cmd::makeCmd<Cmd::stRetAttrAddInfo>();
    c.value = value;
    send(conn, c);
}

void PlayerGateway::pushRuneRanking(int conn, uint16_t start)
{
    Bytes head = bareHead(Cmd::stRetNewFuwenRankInfo::cmd_id);
    // The start index follows the six-byte head, low byte first: 300 becomes 0x2C then 0x01.
    head.push_back(uint8_t(start & 0xFF));
    head.push_back(uint8_t(start >> 8));
    Bytes cmd;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        cmd = withMessage(head, m_player.campaign().rune_ranking());
    }
    send(conn, cmd);
}

} // namespace kavtest
