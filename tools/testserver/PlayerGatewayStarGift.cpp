// The loopback gateway's star gifts, meals and list events: a star gift claim (10098, answered by
// 10099 with the claimed id) taken strictly in order when the stages' stars reach the gift.
#include "PlayerGateway.h"

#include "FubenCmd.h"

namespace kavtest {

namespace {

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
        {
            std::lock_guard<std::mutex> lock(m_lock);
            kavfixture::Campaign* campaign = m_player.mutable_campaign();
            const uint32_t id = claim.giftid;
            if (id != 0 && id == campaign->star_gift_state() + 1 && int(id) <= campaign->star_gift_stars_size() &&
                campaignStars(*campaign) >= campaign->star_gift_stars(int(id) - 1)) {
                campaign->set_star_gift_state(id);
                result = 1;
            }
        }
        pushStarGift(conn, claim.giftid, result);
    });
}

} // namespace kavtest
