#ifndef KAV_TESTSERVER_PLAYERGATEWAY_H
#define KAV_TESTSERVER_PLAYERGATEWAY_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Gateway.h"
#include "player_fixture.pb.h"

// The gateway's side of the player's state, answered from a sample player
// (kavfixture.SamplePlayer, protobuf text format): the user info at login, a
// full bag for a differing bag checksum, the line-up, the upgrades and prop
// uses, the replies whose handlers come later, and currency and stamina
// commands on request. The gateway it serves must outlive it.
namespace kavtest {

class PlayerGateway {
public:
    explicit PlayerGateway(Gateway& gateway);

    bool loadFixture(const std::string& path, std::string* error);
    void setFixture(const kavfixture::SamplePlayer& player);
    kavfixture::SamplePlayer player();

    // The next logins get an empty name (no character yet); a creation
    // request (10007) then names the character and is answered with the user
    // info, unless refused with a reason.
    void setNoCharacter(bool none);
    void setCreationRefusal(uint32_t reason) { m_refusal = reason; }

    // Commands sent on request to one logged-in connection.
    void pushMoney(int conn, uint32_t total, uint32_t gain);
    void pushGold(int conn, uint32_t total, uint32_t gain);
    void pushExploit(int conn, uint32_t total);
    void pushStrength(int conn, uint32_t total, uint16_t gain);
    void pushEnergy(int conn, uint32_t total, uint16_t gain);
    void pushExpLevel(int conn, uint64_t exp, uint32_t level);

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
    // The bytes of a command structure.
    template <class T>
    static std::vector<unsigned char> bytesOf(const T& cmd)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&cmd);
        return std::vector<unsigned char>(p, p + sizeof(cmd));
    }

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
    uint32_t m_refusal = 0;
};

} // namespace kavtest

#endif
