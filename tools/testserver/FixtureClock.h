// The moments of a sample player (server seconds: a mail's date, an event's start, a shop's
// refresh) and their moving to the gateway's clock, so that a fixture written once shows
// believable dates and countdowns whenever it is served.
#ifndef KAV_TESTSERVER_FIXTURECLOCK_H
#define KAV_TESTSERVER_FIXTURECLOCK_H

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "player_fixture.pb.h"

namespace kavtest {

// Calls visit with each moment the player holds (also those of the players nested in it),
// 0 and 0xFFFFFFFF (none, for ever) left out. visit may change the value it is given.
void forEachMoment(kavfixture::SamplePlayer& player, const std::function<void(uint64_t& moment)>& visit);

// A player whose moments are written as seen at its clock has them moved to stand as far
// from now, and now becomes its clock; a player without a clock is left as it is.
void moveMomentsTo(kavfixture::SamplePlayer& player, time_t now);

// What a field of the fixture's messages (full name, "msg.mail_info.createtime") whose name
// speaks of a time holds: moments, which move with the clock; other seconds or counts
// (durations, times relative to a request, numbers of times), which do not; or neither, for a
// field this reader does not know yet.
enum class TimeField { Moment, NotAMoment, Unknown };
TimeField timeFieldKind(const std::string& fullName);

} // namespace kavtest

#endif
