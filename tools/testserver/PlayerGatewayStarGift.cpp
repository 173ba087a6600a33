// The loopback gateway's star gifts, meals and list events: a star gift claim (10098, answered by
// 10099 with the claimed id, then the gift's reward 10109 when the fixture gives one) taken
// strictly in order when the stages' stars reach the gift, and the list events moved to end a
// given time from now.
#include "PlayerGateway.h"

#include "FubenCmd.h"

namespace kavtest {

namespace {

enum : uint8_t { REASON_GIFT = 0 };

// The campaign's stars: a stage's 1-3 stars, 4 (a perfect clear) as 3; other statuses (the
// discovery's and the towers') give none. The gateway knows no stage kinds, so it may count a
// few stars more than the client, which gates the claim first.
uint32_t campaignStars(const kavfixture::Campaign& campaign)
{
    uint32_t total = 0;
    for (const msg::fubenInfo& stage : campaign.stages())
        if (stage.status() >= 1 && stage.status() <= 4)
            total += stage.status() == 4 ? 3 : stage.status();
    return total;
}

} // namespace

void PlayerGateway::routeStarGiftEvents()
{
    const auto route = [this](uint16_t id, std::function<void(int, const Bytes&)> handler) {
        m_gateway.server().route(uint8_t(id & 0xFF), uint8_t(id >> 8),
                                 [handler](TestServer&, int conn, const Bytes& cmd) { handler(conn, cmd); });
    };
    route(Cmd::stReqStarGift::cmd_id, [this](int conn, const Bytes& cmd) {
        Cmd::stReqStarGift claim;
        if (!readCmd(cmd, claim))
            return;
        uint32_t result = 2;
        bool rewarded = false;
        kavfixture::RewardReply reward;
        std::vector<msg::iteminfo> stacks;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Campaign* campaign = m_player.mutable_campaign();
            const uint32_t id = claim.giftid;
            if (id != 0 && id == campaign->star_gift_state() + 1 && int(id) <= campaign->star_gift_stars_size() &&
                campaignStars(*campaign) >= campaign->star_gift_stars(int(id) - 1)) {
                campaign->set_star_gift_state(id);
                result = 1;
                if (int(id) <= m_player.star_gift_rewards_size()) {
                    rewarded = true;
                    reward = m_player.star_gift_rewards(int(id) - 1);
                    for (const msg::reward_material& m : reward.reward().material_list())
                        stacks.push_back(addProp(m_player, m.baseid(), m.num()));
                }
            }
        }
        pushStarGift(conn, claim.giftid, result);
        // The gift's goods after the claim's answer, so the reward box opens over the redrawn list.
        for (const msg::iteminfo& stack : stacks)
            sendPropStack(conn, stack, REASON_GIFT);
        if (rewarded)
            sendReward(conn, reward);
    });
}

void PlayerGateway::setEventEnds(int64_t secondsAhead)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int64_t end = int64_t(m_clock ? m_clock() : time(nullptr)) + secondsAhead;
    // A start before 1970 cannot be sent: the event is then made shorter instead.
    const auto place = [end](uint32_t length, const std::function<void(uint32_t, uint32_t)>& set) {
        const int64_t start = end - int64_t(length);
        if (start >= 0)
            set(uint32_t(start), length);
        else
            set(0, uint32_t(end < 0 ? 0 : end));
    };
    kavfixture::Events* e = m_player.mutable_events();
    place(e->diamond_consume().timelast(), [e](uint32_t start, uint32_t length) {
        e->mutable_diamond_consume()->set_starttime(start);
        e->mutable_diamond_consume()->set_timelast(length);
    });
    place(e->activity_length(), [e](uint32_t start, uint32_t length) {
        e->set_activity_start(start);
        e->set_activity_length(length);
    });
    place(e->worship().timelast(), [e](uint32_t start, uint32_t length) {
        e->mutable_worship()->set_starttime(start);
        e->mutable_worship()->set_timelast(length);
    });
    place(e->angel().timelast(), [e](uint32_t start, uint32_t length) {
        e->mutable_angel()->set_starttime(start);
        e->mutable_angel()->set_timelast(length);
    });
    place(e->magic_box().timelast(), [e](uint32_t start, uint32_t length) {
        e->mutable_magic_box()->set_starttime(start);
        e->mutable_magic_box()->set_timelast(length);
    });
    // The wheel keeps its end itself.
    const uint32_t dialLength = e->lucky_dial().endtime() > e->lucky_dial().starttime()
                                    ? e->lucky_dial().endtime() - e->lucky_dial().starttime()
                                    : 0;
    place(dialLength, [e](uint32_t start, uint32_t length) {
        e->mutable_lucky_dial()->set_starttime(start);
        e->mutable_lucky_dial()->set_endtime(start + length);
    });
}

} // namespace kavtest
