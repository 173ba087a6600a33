// Every command the player-state handlers take, cut at every length and with
// its counts raised past its end: dropped with one line, nothing changed,
// nothing read past what arrived (the receive copy is exactly that long, so
// AddressSanitizer builds catch a stray read).
#include "CampaignFixture.h"
#include "ChatCmd.h"
#include "PlayerCmd.h"
#include "ScrollDownNotifyManager.h"

using namespace handlertest;
using playertest::hero;
using playertest::item;

namespace {

// Where a command keeps a count of what follows, and its width.
struct CountField {
    size_t offset;
    size_t width;
};

struct Sample {
    const char* what;
    Bytes cmd;
    std::vector<CountField> counts;
};

template <class T>
Bytes filled(T cmd)
{
    return bytesOf(cmd);
}


std::vector<Sample> samples()
{
    msg::pack_hero heroes;
    *heroes.add_card() = hero(50, 1001, 3);
    *heroes.add_card() = hero(51, 1021, 4);
    msg::pack_item items;
    *items.add_item() = item(60, 2001, 2);
    msg::pack_item props;
    *props.add_item() = item(3001, 3001, 0, 9);

    Cmd::stReturnUserInfoUserCmd info = Cmd::makeCmd<Cmd::stReturnUserInfoUserCmd>();
    info.charid = 99;
    Cmd::copyText(info.name, "截断");
    info.level = 30;
    Cmd::stCreateNewRoleFailedUserCmd refused = Cmd::makeCmd<Cmd::stCreateNewRoleFailedUserCmd>();
    refused.reason = 1;
    Cmd::stReturnBattleMemberUserCmd lineUp = Cmd::makeCmd<Cmd::stReturnBattleMemberUserCmd>();
    lineUp.ids[0] = 51;
    Cmd::stRemoveHeroCardCmd removeHero = Cmd::makeCmd<Cmd::stRemoveHeroCardCmd>();
    removeHero.thisid = 1;
    Cmd::stRefreshMoneyNumCmd money = Cmd::makeCmd<Cmd::stRefreshMoneyNumCmd>();
    money.total = 7;
    money.gain = 1;
    Cmd::stRefreshGoldNumCmd gold = Cmd::makeCmd<Cmd::stRefreshGoldNumCmd>();
    gold.total = 7;
    Cmd::stRefreshExploitNumCmd exploit = Cmd::makeCmd<Cmd::stRefreshExploitNumCmd>();
    exploit.total = 7;
    Cmd::stRefreshStrNumCmd str = Cmd::makeCmd<Cmd::stRefreshStrNumCmd>();
    str.total = 7;
    Cmd::stRefreshExpLevelNumCmd exp = Cmd::makeCmd<Cmd::stRefreshExpLevelNumCmd>();
    exp.exp = 7;
    exp.level = 40;
    Cmd::stRefreshEnergyNumCmd energy = Cmd::makeCmd<Cmd::stRefreshEnergyNumCmd>();
    energy.total = 7;

    const Bytes remove = PlayerGateway::removed(1, Cmd::OBJECT_HERO, {1, 2});
    auto added = PlayerGateway::gained;

    // The campaign's replies.
    typedef CampaignFixture C;
    msg::section_data sections;
    sections.add_section_list()->set_sectionid(1);
    sections.mutable_section_list(0)->set_discovery_open_time(9);
    const msg::fuben_data stages = C::stageData({{101, 2}});
    msg::reward_data reward;
    reward.add_material_list()->set_baseid(3001);
    Cmd::stRetStarGift gift = Cmd::makeCmd<Cmd::stRetStarGift>();
    gift.giftid = 1;
    gift.state = 5;
    Cmd::stRetTowerPveChallengeTime challenges = Cmd::makeCmd<Cmd::stRetTowerPveChallengeTime>();
    challenges.allowed = 3;
    Cmd::stRetAttrAddInfo attr = Cmd::makeCmd<Cmd::stRetAttrAddInfo>();
    attr.value = 4;
    msg::pve_rank_list pve;
    pve.set_score(3);
    msg::new_fuwen_data tower;
    tower.set_curlevel(2);
    msg::pack_pvp_exchange exchange;
    exchange.add_data_list()->set_baseid(1);
    exchange.mutable_data_list(0)->set_time(6);
    msg::tower_rank_list ranks;
    ranks.set_todayrank(2);
    msg::pack_reward rounds;
    rounds.add_list()->set_gold(1);
    Bytes rankHead = C::head(10160, 2);
    rankHead[6] = 1;

    // Tasks, visits, notices and chat.
    Cmd::stChannelChatUserCmd chat = Cmd::makeCmd<Cmd::stChannelChatUserCmd>();
    chat.channel = Cmd::CHAT_CHANNEL_WORLD;
    Cmd::copyText(chat.name, "甲");
    Cmd::copyText(chat.text, "你好");
    Bytes everyone = C::head(10202, 2);
    for (char ch : std::string("维护"))
        everyone.push_back(uint8_t(ch));
    everyone.push_back(0);

    return {
        {"10085", PlayerGateway::withMessage(C::head(10085), sections), {{6, 4}}},
        {"10087", PlayerGateway::withMessage(C::head(10087), stages), {{6, 4}}},
        {"10089", C::enterReply(101, false, 1, 1, reward), {{53, 4}}},
        {"10091", C::finishReply(101, {{101, 3}}), {{10, 2}}},
        {"10093", C::head(10093), {}},
        {"10095", C::openReply(1, 5, 1), {}},
        {"10097", C::rewardReply(1, 5, 1, 2, reward), {{21, 4}}},
        {"10099", filled(gift), {}},
        {"10134", filled(challenges), {}},
        {"10139", PlayerGateway::withMessage(C::head(10139), pve), {{6, 4}}},
        {"10156", PlayerGateway::withMessage(C::head(10156), tower), {{6, 4}}},
        {"10158", filled(attr), {}},
        {"10160", PlayerGateway::withMessage(rankHead, ranks), {{8, 4}}},
        {"10203", PlayerGateway::withMessage(C::head(10203, 4), rounds), {{10, 4}}},
        {"10204", PlayerGateway::withMessage(C::head(10204), exchange), {{6, 4}}},
        {"10008", filled(refused), {}},
        {"10009", filled(info), {}},
        {"10036", PlayerGateway::bagList(10036, 0, heroes), {{8, 4}}},
        {"10051", PlayerGateway::bagList(10051, 0, items), {{8, 4}}},
        {"10053", PlayerGateway::bagList(10053, 0, props), {{8, 4}}},
        {"10038", filled(lineUp), {}},
        {"10039 heroes", added(0, 1, heroes), {{11, 4}}},
        {"10039 items", added(2, 3, items), {{11, 4}}},
        {"10039 props", added(1, 4, props), {{11, 4}}},
        {"10039 other kind", added(1, 2, props), {{11, 4}}},
        {"10043", filled(removeHero), {}},
        {"10044", remove, {{11, 2}}},
        {"10045", filled(money), {}},
        {"10046", filled(gold), {}},
        {"10047", filled(exploit), {}},
        {"10048", filled(str), {}},
        {"10049", filled(exp), {}},
        {"10054", filled(energy), {}},
        {"10198", PlayerGateway::withMessage(C::head(10198), heroes), {{6, 4}}},
        {"10202", everyone, {}},
        {"10180", filled(chat), {}},
    };
}

class Truncation : public CampaignFixture {
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        fb()->_curSectionInfo = fb()->getSectionInfo(1);
        // Something in every part of the mirror a command could change.
        me()->modifyPlayerBaseInfo(1, 10, 5, 100, 200, 0, 50, 120, 0, 20, 60, 0, 0, 30, 1, "原样");
        me()->add_card(hero(1, 1001));
        me()->add_card(hero(2, 1011));
        me()->add_item(item(3, 2001));
        me()->add_prop(item(3001, 3001, 0, 2));
        me()->set_battlecards({1, 2});
        GameState::instance()->setState(GameState::STATE_GAME);
    }

    std::string snapshot()
    {
        MainCharacter* m = me();
        const PlayerBaseInfo* b = m->getBaseInfo();
        std::string s;
        for (const auto& e : m->bagcards())
            s += e.second.info.SerializeAsString();
        for (const auto& e : m->item_bag())
            s += e.second.info.SerializeAsString();
        for (const auto& e : m->prop_bag())
            s += e.second.info.SerializeAsString();
        for (uint64_t id : m->battlecards())
            s += std::to_string(id) + ",";
        s += b->getName() + "|" + std::to_string(b->getCharid()) + "|" + std::to_string(b->getLevel()) + "|" +
             std::to_string(b->getExp()) + "|" + std::to_string(b->getMoney()) + "|" + std::to_string(b->getGold()) +
             "|" + std::to_string(b->getStrength()) + "|" + std::to_string(b->getEnergy()) + "|" +
             std::to_string(b->getExploit()) + "|" + std::to_string(GameState::instance()->getState()) + "|" +
             std::to_string(m->roleNotCreated);
        s += "|" + std::to_string(ScrollDownNotifyManager::sharedDirector()->queueSize()) + "," +
             std::to_string(UIManager::sharedDirector()->getUICompomentPtrByName("ui_visit") != nullptr);
        return s + "|" + std::to_string(texts.size()) + "|" + std::to_string(reminders.size()) + "|" +
               std::to_string(net->sent.size()) + "|" + campaign();
    }

    // What the campaign's replies could change.
    std::string campaign()
    {
        FubenManager* f = fb();
        std::string s;
        for (int id : {101, 102, 2001})
            s += std::to_string(f->getFubenStatus(id)) + "," + std::to_string(f->getFubenInfo(id)->canEnter) + ",";
        const SectionInfo* one = f->getSectionInfo(1);
        s += std::to_string(one->discoveryOpenTime) + "," + std::to_string(one->times) + "," +
             std::to_string(one->discoveryHeroes.size()) + "," + one->discoveryReward.SerializeAsString() + ",";
        s += f->getRewardData().SerializeAsString() + f->getRankData().SerializeAsString() +
             f->getNewFuWenData().SerializeAsString() + f->getNewFuWenRankData().SerializeAsString() +
             f->getSaoDangRewardData().SerializeAsString() + ",";
        s += std::to_string(f->getAttrAddInfo()) + "," + std::to_string(f->getTowerChallengeLeft()) + "," +
             std::to_string(f->getNewFuWenRankStart()) + "," + std::to_string(f->isSectionDataReady()) +
             std::to_string(f->isFubenDataReady()) + "," + std::to_string(me()->starGiftState) + "," +
             std::to_string(me()->getUserStatus()) + "," + std::to_string(me()->getNewFuwenExchangeTime(1)) + "," +
             std::to_string(queue()->queued()) + "," + std::to_string(queue()->getState()) + "," +
             std::to_string(battles.size());
        return s;
    }

    // Received and dropped: one line that says so, and nothing changed.
    void expectDropped(const Bytes& cmd, const std::string& what)
    {
        const std::string before = snapshot();
        logs.lines().clear();
        EXPECT_FALSE(receive(cmd)) << what;
        EXPECT_EQ(logs.countContaining("dropped"), 1) << what;
        EXPECT_EQ(snapshot(), before) << what;
    }
};

TEST_F(Truncation, EveryCommandCutAtEveryLengthOrWithACountPastItsEnd)
{
    for (const Sample& sample : samples()) {
        for (size_t length = 1; length < sample.cmd.size(); ++length)
            expectDropped(Bytes(sample.cmd.begin(), sample.cmd.begin() + long(length)),
                          std::string(sample.what) + " cut at " + std::to_string(length));
        for (const CountField& field : sample.counts) {
            const size_t after = field.offset + field.width;
            const uint64_t remaining = (sample.cmd.size() - after) / (sample.what == std::string("10044") ? 8 : 1);
            for (uint64_t raised : {remaining + 1, uint64_t(field.width == 2 ? 0xFFFF : 0xFFFFFFFF)}) {
                Bytes cmd = sample.cmd;
                std::memcpy(cmd.data() + field.offset, &raised, field.width);
                expectDropped(cmd, std::string(sample.what) + " count " + std::to_string(raised));
            }
        }
    }
}

TEST_F(Truncation, WholeCommandsAreTaken)
{
    // The samples themselves are valid: each is handled.
    for (const Sample& sample : samples())
        EXPECT_TRUE(receive(sample.cmd)) << sample.what;
}

} // namespace
