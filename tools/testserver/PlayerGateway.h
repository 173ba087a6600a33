#ifndef KAV_TESTSERVER_PLAYERGATEWAY_H
#define KAV_TESTSERVER_PLAYERGATEWAY_H

#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Gateway.h"
#include "NullCmd.h"
#include "player_fixture.pb.h"

namespace Cmd {
struct stReqBaoZiPuExchange;
}

// The gateway's side of the player's state, answered from a sample player
// (kavfixture.SamplePlayer, protobuf text format): the user info at login and
// what follows it at entry (draw counters, purchase limits, month bag,
// recharge total), a full bag for a differing bag checksum, the line-up, the
// upgrades and prop uses, equipping and the other hero requests, draws, the
// sunshine shop and meals, plunder, the camp war and the arena, canned
// replies, and commands sent on request. The gateway it serves must outlive
// it.
namespace kavtest {

class PlayerGateway {
public:
    explicit PlayerGateway(Gateway& gateway);
    ~PlayerGateway();

    // A fixture naming a base is laid over it (SamplePlayer.base). A fixture read with a clock
    // has its moments moved to the gateway's (SamplePlayer.clock). setFixture takes a player as
    // it stands, as player() gives it, its moments unmoved.
    bool loadFixture(const std::string& path, std::string* error);
    void setFixture(const kavfixture::SamplePlayer& player);
    kavfixture::SamplePlayer player();

    // The next logins get an empty name (no character yet); a creation
    // request (10007) then names the character and is answered with the user
    // info and then the entry's data (held back until then), unless refused:
    // reason 2 for an empty name, 1 for a name taken (the fixture's, one
    // created before, or one added here), or the reason set here for every
    // creation.
    void setNoCharacter(bool none);
    void setCreationRefusal(uint32_t reason) { m_refusal = reason; }
    void addTakenName(const std::string& name);

    // Commands sent on request to one logged-in connection.
    void pushMoney(int conn, uint32_t total, uint32_t gain);
    void pushGold(int conn, uint32_t total, uint32_t gain);
    void pushExploit(int conn, uint32_t total);
    void pushStrength(int conn, uint32_t total, uint16_t gain);
    void pushEnergy(int conn, uint32_t total, uint16_t gain);
    void pushExpLevel(int conn, uint64_t exp, uint32_t level);
    void pushNewLeader(int conn, uint64_t heroId);                     // 10031
    void pushNotice(int conn, int32_t kind, const std::string& text); // 10067
    void pushAnnouncement(int conn);                                   // 10069
    void pushLoginDays(int conn);                                      // 10013
    void pushPvpReward(int conn);                                      // 10114
    void pushPvpExchange(int conn);                                    // 10128
    void pushNewMail(int conn, uint16_t flag);                         // 10055
    // One new mail of a type (10058), also kept in the fixture.
    void pushMail(int conn, uint8_t type, const msg::mail_info& mail);
    // Kept in the fixture only (the next entry brings it), under a new id
    // when it has none; returns it as kept.
    msg::mail_info addMail(uint8_t type, msg::mail_info mail);
    void sendMail(int conn, uint8_t type, const msg::mail_info& mail); // 10058, one mail
    // One past the highest mail id held: mail operations name a mail by the
    // low 32 bits of its id.
    uint64_t newMailId();

    // ---- the shop (PlayerGatewayShop.cpp) ----
    // A recharge the desktop store completed (the account service's loopback call): the
    // charge offer of that product credits its diamonds (10046) and its price to the
    // recharge total (10132), a month card starts (10131); false for an unknown product.
    bool creditCharge(const std::string& productId);

    // Where the meal hours and the shop's free draws are read from (this clock). A fixture with
    // a clock of its own has its moments moved to stand as far from this clock's now.
    void setClock(std::function<time_t()> clock);

    // ---- PvP on request (PlayerGatewayPvp.cpp) ----
    // The plunder ranking (10118 answers) becomes that many rows, made from the fixture's
    // rows in turn under ids of their own; false for a count outside 0-50.
    bool setPlunderRankRows(int rows);

    // ---- battle ends (PlayerGatewayBattle.cpp) ----
    // The mode a lost stage's report (10124 step 1) is answered with (10125).
    void setFailMode(uint8_t mode);
    // The player's experience from now on; returns the level it goes with.
    uint32_t setExperience(uint32_t exp);
    // A campaign stage's status (0 not cleared, 1 to 3 stars) set as the server would after a
    // fight elsewhere; the stage as it now stands.
    msg::fubenInfo setStageStatus(uint32_t stage, uint32_t status);
    void pushStage(int conn, const msg::fubenInfo& stage);
    // One line for a battle end report (10090, 10115, 10124, 10146, 10165),
    // its fields decoded; empty for another command or a short one.
    static std::string describeEndReport(const std::vector<unsigned char>& cmd);
    // Every end report logged since the start, oldest first.
    std::vector<std::string> endReports();

    // ---- the campaign (PlayerGatewayCampaign.cpp) ----
    // Stage entries (10088) are refused while set.
    void setEntryRefusal(bool refused);
    // Server-sent campaign commands, from the fixture's campaign section.
    void pushStarGift(int conn, uint32_t giftId, uint32_t result);  // 10099
    // The chapter's exploration opened long ago (its reward due), sent with the chapter list.
    void pushDiscoveryReady(int conn, uint32_t section);
    void pushTowerChallenges(int conn);                              // 10134, also at entry
    void pushTowerRanking(int conn);                                 // 10139
    void pushRuneTower(int conn);                                    // 10156
    void pushAttrAdd(int conn, uint32_t value);                      // 10158
    void pushRuneRanking(int conn, uint16_t start);                  // 10160
    void pushRuneExchange(int conn);                                 // 10204
    // The stage-end answer (10091): a stage id and the statuses behind their
    // 16-bit byte count.
    static std::vector<unsigned char> stageEnd(uint32_t stage, const google::protobuf::MessageLite& stages);

    // ---- events, guilds, friends and chat (PlayerGatewaySocial.cpp) ----
    // The game entry also brings the task lists and the event switches; these
    // are sent on request.
    void pushCardDrawingSwitch(int conn, bool open); // 10167
    void pushAwardCanGain(int conn);                 // 10172
    void pushVisit(int conn, uint64_t charid = 0);   // 10198: that player's team, else the default
    void pushHeroRecord(int conn);                   // 10187 (PlayerGatewayHeroes.cpp)
    void pushScrollNotice(int conn);                 // 10202
    void pushSunshine(int conn);                     // msg.RetSuShineHighTime
    void pushBunShopEnd(int conn);                   // 10171: activity 14 ends now
    // The diamond consumption, general activity (10173) and worship events end that many
    // seconds from now (their lengths kept) in the answers that follow (PlayerGatewayStarGift.cpp).
    void setEventEnds(int64_t secondsAhead);
    // The player's camp (0: none) in the answers that follow: the camp war's (10143) and the entry's.
    void setCampId(uint32_t camp);
    void pushChat(int conn);                         // the other players' lines, 10180
    // A header and a message behind its 16-bit byte count (the friend commands).
    static std::vector<unsigned char> withShortCount(uint16_t id, const google::protobuf::MessageLite& message);
    // A chat line (10180) as the server relays it.
    static std::vector<unsigned char> chatLine(uint32_t channel, uint64_t charid, const std::string& name,
                                               const std::string& text);
    // Mail, chat and friends at their limits: a line whose text fills its 255 bytes and
    // whose sender's name fills all 32 bytes without a NUL (10180).
    void pushLongChat(int conn);
    // The private mails sent to receiver 0 (the feedback box), oldest first, as
    // "name: text".
    std::vector<std::string> feedback();

    // ---- the growth screens (PlayerGatewayGrowth.cpp) ----
    // Develops (10150) answer a critical result (10151 kind 3) while set, else kind 2.
    void setDevelopCritical(bool critical);
    // The player with its growth-screens section in place of its own, as heroScreenPlayer does,
    // coins included.
    static kavfixture::SamplePlayer growthPlayer(const kavfixture::SamplePlayer& player);

    // ---- the hero screens (PlayerGatewayHeroScreen.cpp) ----
    // The player with its hero-screen section's level, bags and line-up in place of its own
    // (what the section leaves out stays); the player itself without such a section.
    static kavfixture::SamplePlayer heroScreenPlayer(const kavfixture::SamplePlayer& player);

    // ---- the equipment and rune screens (PlayerGatewayEquip.cpp) ----
    // The player with its equipment-screen section's level, bags and line-up in place of its
    // own, as heroScreenPlayer.
    static kavfixture::SamplePlayer equipScreenPlayer(const kavfixture::SamplePlayer& player);
    // A campaign battle's reward of one item of a base id (10039, reason 14), kept in the bag.
    void pushCampaignReward(int conn, uint32_t baseid);

    // The 10009 of a player, with or without its name.
    static std::vector<unsigned char> userInfoOf(const kavfixture::SamplePlayer& player, bool named);
    // Commands of the gateway, also for tests: a header followed by a
    // message behind its 32-bit byte count; a full bag list (10036, 10051,
    // 10053); objects gained (10039); a batch removal (10044).
    static std::vector<unsigned char> withMessage(std::vector<unsigned char> head,
                                                  const google::protobuf::MessageLite& message);
    static std::vector<unsigned char> bagList(uint16_t id, uint16_t page, const google::protobuf::MessageLite& pack);
    static std::vector<unsigned char> gained(uint8_t reason, uint32_t kind, const google::protobuf::MessageLite& pack);
    static std::vector<unsigned char> removed(uint8_t flag, uint32_t kind, const std::vector<uint64_t>& ids);
    // Adds count to a prop stack (a new stack when none); the stack as it now is.
    static msg::iteminfo addProp(kavfixture::SamplePlayer& p, uint32_t prop, int64_t count);
    static uint32_t propCount(const kavfixture::SamplePlayer& p, uint32_t prop);
    // A request's fixed structure; false when the command is shorter.
    template <class T>
    static bool readCmd(const std::vector<unsigned char>& cmd, T& out)
    {
        if (cmd.size() < sizeof(T))
            return false;
        std::memcpy(&out, cmd.data(), sizeof(T));
        return true;
    }
    // A command structure whose last field is the 32-bit byte count of the
    // message that follows, with that message.
    template <class T>
    static std::vector<unsigned char> messageCmd(const T& head, const google::protobuf::MessageLite& message)
    {
        std::vector<unsigned char> b = bytesOf(head);
        b.resize(b.size() - sizeof(uint32_t));
        return withMessage(b, message);
    }
    template <class T>
    static std::vector<unsigned char> messageCmd(const google::protobuf::MessageLite& message)
    {
        return messageCmd(Cmd::makeCmd<T>(), message);
    }
    // The bytes of a command structure.
    template <class T>
    static std::vector<unsigned char> bytesOf(const T& cmd)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&cmd);
        return std::vector<unsigned char>(p, p + sizeof(cmd));
    }

    // The diamonds of an energy refill after the refills bought today.
    static uint32_t bossRefillCost(uint32_t bought);

private:
    typedef std::vector<unsigned char> Bytes;
    void on(uint16_t id, void (PlayerGateway::*handler)(int conn, const Bytes& cmd));
    void send(int conn, const Bytes& cmd);
    template <class T>
    void send(int conn, const T& cmd)
    {
        m_gateway.server().sendCommand(conn, &cmd, sizeof(cmd));
    }

    void onCreate(int conn, const Bytes& cmd);
    void onHeroCrc(int conn, const Bytes& cmd);
    void onItemCrc(int conn, const Bytes& cmd);
    void onPropCrc(int conn, const Bytes& cmd);
    // The full bag when the client's checksum of it differs.
    template <class Request, class Pack>
    void answerCrc(int conn, const Bytes& cmd, const Pack& (kavfixture::SamplePlayer::*bag)() const,
                   uint16_t listId);
    void onLineUpRequest(int conn, const Bytes& cmd);
    void onLineUpChange(int conn, const Bytes& cmd);
    void onHeroUpgrade(int conn, const Bytes& cmd);
    void onItemUpgrade(int conn, const Bytes& cmd);
    void onUseProp(int conn, const Bytes& cmd);
    void onCanned(int conn, const Bytes& cmd);
    void sendEntry(int conn);
    void onLeaderConfirmed(int conn, const Bytes& cmd);

    // Heroes (PlayerGatewayHeroes.cpp).
    void onTakeItem(int conn, const Bytes& cmd);
    void onUpgradeQuality(int conn, const Bytes& cmd);
    void onSoulup(int conn, const Bytes& cmd);
    void onDevelop(int conn, const Bytes& cmd);
    void onHeroRecord(int conn, const Bytes& cmd);
    void onUpgradeStar(int conn, const Bytes& cmd);
    void onRuneChange(int conn, const Bytes& cmd);
    void onRuneStarUp(int conn, const Bytes& cmd);
    // Equipment compose and the base-id form of equipping (PlayerGatewayEquip.cpp).
    void routeEquip();
    void onCompose(int conn, const Bytes& cmd);
    // The item an equipping request names: a this-id of the bag, else an unworn item of the
    // base id in its low 32 bits (then the slot is the request's); null when none. Under m_lock.
    msg::iteminfo* itemToTake(uint64_t itemId, uint16_t requestSlot, uint16_t& slot);
    // Draws, shop purchases and restoring props (PlayerGatewayShop.cpp).
    void onDraw(int conn, const Bytes& cmd);
    void onShopBuy(int conn, const Bytes& cmd);
    // The stat a restoring prop adds, pushed (10048, 10045, 10046, 10054); false for others.
    bool useRestoringProp(int conn, uint32_t prop);
    // A prop stack as it now is: 10039 with the reason, or 10044 when none is left.
    void sendPropStack(int conn, const msg::iteminfo& stack, uint8_t reason);
    // Meals and the sunshine shop.
    void onSunshine(int conn, const Bytes& cmd);
    // The exchange shops (PlayerGatewayExchange.cpp). A refresh's price is taken first; false
    // when the player cannot pay it (then nothing changes).
    bool refreshSunshine(int conn, uint32_t tier);
    void onSunshineBuy(int conn, const Bytes& cmd);
    void sendSunshineList(int conn); // 10122
    bool refreshBunShop(int conn, uint8_t tabType);
    void exchangeAtBunShop(int conn, const Cmd::stReqBaoZiPuExchange& req);
    void onMeal(int conn, const Bytes& cmd);
    void onLoginGift(int conn, const Bytes& cmd);
    void onBattleFail(int conn, const Bytes& cmd);
    void onMailOperation(int conn, const Bytes& cmd);
    void sendReward(int conn, const kavfixture::RewardReply& reply);
    // The bag's fragments and choose-one gifts (10107), the VIP gifts (10129)
    // (PlayerGatewayBag.cpp). useBagItem: false for a prop that is neither.
    bool useBagItem(int conn, uint32_t prop, uint16_t count);
    void onVipGift(int conn, const Bytes& cmd);
    // PvP (PlayerGatewayPvp.cpp).
    void onPlunderOpponents(int conn, const Bytes& cmd);
    void onPlunderInfo(int conn, const Bytes& cmd);
    void onPlunderRanking(int conn, const Bytes& cmd);
    void onPlunderBegin(int conn, const Bytes& cmd);
    void onChooseCamp(int conn, const Bytes& cmd);
    void onCampInfo(int conn, const Bytes& cmd);
    void onCampMatch(int conn, const Bytes& cmd);
    void onCampMembers(int conn, const Bytes& cmd);
    void onArenaList(int conn, const Bytes& cmd);
    void onArenaChallenge(int conn, const Bytes& cmd);
    void onArenaExchange(int conn, const Bytes& cmd);
    void sendCampInfo(int conn);
    // The exploit exchange (10120) and the answers to the PvP end reports.
    void onPlunderExchange(int conn, const Bytes& cmd);
    void answerPvpEnd(int conn, const Bytes& cmd);

    // Decomposing heroes (PlayerGatewayGrowth.cpp).
    void routeGrowth();
    void onHeroSell(int conn, const Bytes& cmd);
    uint8_t developKind();

    void routeCampaign();
    // Battle end reports (PlayerGatewayBattle.cpp): logged decoded.
    void routeBattle();
    void onEndReport(int conn, const Bytes& cmd);
    // The automatic placement's cost (10152, which awaits no reply): the diamonds (kind 2) are
    // taken and their new total pushed (10046); a cost the player cannot pay takes nothing.
    void onPlacementCost(int conn, uint8_t kind, uint16_t amount);
    // The world boss's requests, answered from the fixture's boss and the player's boss state
    // (PlayerGatewayGuildBoss.cpp). worldBossEntry (under m_lock): false when a fight entry on the
    // boss's map comes before the wait has ended or without the energy; true for other stages.
    void routeWorldBoss();
    bool worldBossEntry(uint32_t stage);
    void onSections(int conn, const Bytes& cmd);
    void onStages(int conn, const Bytes& cmd);
    void onEnterStage(int conn, const Bytes& cmd);
    void onStageEnd(int conn, const Bytes& cmd);
    void onBuyAttempts(int conn, const Bytes& cmd);
    void onOpenDiscovery(int conn, const Bytes& cmd);
    void onDiscoveryReward(int conn, const Bytes& cmd);
    // The old tower's reward claim (10133, answered by 10087) and ranking (10138).
    void onTowerReward(int conn, const Bytes& cmd);
    void onTowerRankList(int conn, const Bytes& cmd);
    // The fixture's stage record of an id (added when absent); under m_lock.
    msg::fubenInfo& stageOf(uint32_t id);
    // Under m_lock: whether a stage is an old-tower floor, and whether an entry into it is
    // allowed (a floor needs a challenge left today; any other stage passes).
    bool isTowerFloor(uint32_t stage) const;
    bool towerEntry(uint32_t stage) const;
    // The fixture's section record of an id (added when absent).
    msg::sectionInfo& sectionOf(uint32_t id);
    // A campaign message of the fixture behind its 32-bit byte count.
    template <class Get>
    void pushMessage(int conn, uint16_t id, Get get);

    // The new tower's climb (PlayerGatewayRuneTower.cpp).
    void routeRuneTower();
    void onRuneTowerState(int conn, const Bytes& cmd);
    void onRuneBonusChoice(int conn, const Bytes& cmd);
    void onRuneRankList(int conn, const Bytes& cmd);
    void onRuneExchange(int conn, const Bytes& cmd);
    void onObserve(int conn, const Bytes& cmd);
    // Under m_lock, from the stage entry and end: true when the stage was a bonus stage whose
    // offers are now open, or a floor whose report moved the climb; the climb state follows.
    bool runeTowerEntry(uint32_t stage);
    bool runeTowerEnd(uint32_t stage, uint32_t stars);

    void routeSocial();
    void routeGuild();
    // The guild's rules that the client checks too (PlayerGatewayGuild.cpp). What a payment
    // took, told to the client once the lock is left.
    struct GuildPayment {
        bool money = false;
        bool gold = false;
        std::vector<msg::iteminfo> stacks;
        std::vector<uint64_t> heroes;
        std::vector<uint64_t> items;
    };
    // Under m_lock: takes the upgrade price of a house level (its coins and materials); false,
    // taking nothing, when anything is short or the level has no row.
    bool payHouseUpgrade(uint32_t level, GuildPayment& paid);
    // Under m_lock: takes a speed-up's price (type 1 coins, 2 and 3 diamonds); false when short.
    bool paySpeedup(uint32_t type, GuildPayment& paid);
    void sendGuildPayment(int conn, const GuildPayment& paid);
    // Whether one more application is allowed, and a guild of that name may be founded.
    static bool mayApply(const kavfixture::Guild& g);
    // Under m_lock: takes a new guild's coins; false when its name or the coins do not allow it.
    bool payCreation(const std::string& name, GuildPayment& paid);
    // The upgrade time of a house level in seconds; 0 when the level has no row.
    static uint32_t houseUpgradeSeconds(const kavfixture::Guild& g, uint32_t level);
    // The guild exchange's goods list and purchases (PlayerGatewayGuildShop.cpp).
    void routeGuildShop();
    void routeEvents();
    // The bounty and daily task claims (PlayerGatewayTasks.cpp).
    void routeTasks();
    // Star gifts, meals and the list events (PlayerGatewayStarGift.cpp).
    void routeStarGiftEvents();
    void onNoticeCheck(int conn, const Bytes& cmd);
    // The task lists, the event switches and the sign-in notice.
    void pushEntry(int conn);
    // Answers a request under its own id, with a message of the fixture's
    // events behind the head's 32-bit count.
    template <class Head, class Get>
    void answerWithEvents(int conn, Head head, Get get);

    // The upgraded card (kind 1 or 3) one level up, the materials gone, the
    // coins paid.
    void answerUpgrade(int conn, uint32_t kind, uint64_t target, const std::vector<uint64_t>& materials);
    void sendMoney(int conn, uint32_t gain);
    // A new total and its gain (10045, 10046, 10048, 10054).
    template <class C>
    void pushTotal(int conn, uint32_t total, decltype(C::gain) gain);
    void refreshUserInfo();

    Gateway& m_gateway;
    std::mutex m_lock; // the player and the flags
    kavfixture::SamplePlayer m_player;
    bool m_noCharacter = false;
    bool m_entryRefused = false;
    uint8_t m_failMode = 1;
    uint32_t m_arenaTargetRank = 0; // of the last arena challenge (10163)
    std::vector<std::string> m_endReports;
    std::vector<std::string> m_feedback; // private mails to receiver 0
    uint32_t m_refusal = 0;
    std::function<time_t()> m_clock;
    std::set<std::string> m_takenNames;
    bool m_developCritical = false;
};

} // namespace kavtest

#endif
