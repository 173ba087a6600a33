#ifndef KAV_TESTSERVER_GATEWAYCONTROL_H
#define KAV_TESTSERVER_GATEWAYCONTROL_H

#include <atomic>
#include <string>
#include <thread>

namespace kavtest {

class Gateway;
class PlayerGateway;

// Commands the gateway sends on request to every logged-in client, one line
// each, read from a named pipe while the stand-alone server runs:
//   notice KIND TEXT     a server notice (10067) for the banner; a TEXT not
//                        starting with '<' is sent as one markup text element
//   newmail [FLAG]       the new-mail notice (10055), flag 1 unless given
//   mail TYPE TEXT       one new mail of that type (10058)
//   leader HEROID        a new leader (10031)
//   exp N                the player's experience becomes N (10049, with the level)
//   stage ID STATUS      a campaign stage's status becomes STATUS, 0-3 (10087, the stage)
//   announcement | logindays | pvpreward | pvpexchange   (10069, 10013, 10114, 10128)
// and from the sample player's sections:
//   chat                 other players' lines (10180)
//   longchat             a line at the field limits: 255 bytes of text, a 32-byte name without NUL
//   scroll               the scrolling notice (10202)
//   visit | sunshine | award   (10198, msg.RetSuShineHighTime, 10172)
//   herorecord           the heroes ever owned (10187), as the hero list's request answers
//   card-on | card-off   the card drawing switched (10167)
//   bun-end              the bun shop's activity (14) ends now (10171)
//   discovery-ready N    chapter N's exploration opened long ago, its reward due (10085)
// and, for the next requests only:
//   critical-on | critical-off   develops (10150) answered as critical (10151 kind 3) or not
//   pvpranks N           the plunder ranking (10118) answered with N rows (0-50)
//   camp N               the player's camp (0 none, 1, 2) as the camp war (10143) answers it
//   events-end N         the consumption, general activity, worship, angel, magic box and
//                        lucky wheel events end N seconds from now (their lengths kept)
class GatewayControl {
public:
    GatewayControl(Gateway& gateway, PlayerGateway& player);
    ~GatewayControl();

    // Creates the pipe (owner only) unless it exists, and reads it until
    // destroyed. False with a reason when the path is not a pipe.
    bool open(const std::string& path, std::string* error);

    // One line; false with a reason when it is not understood.
    static bool apply(Gateway& gateway, PlayerGateway& player, const std::string& line, std::string* error);

private:
    void run(int fd);

    Gateway& m_gateway;
    PlayerGateway& m_player;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace kavtest

#endif
