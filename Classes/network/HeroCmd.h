#ifndef NETWORK_HEROCMD_H
#define NETWORK_HEROCMD_H

// The hero commands: leader and line-up answers, equipping, quality
// upgrade, soul-up and develop, the heroes ever got, star-up and runes.
// Shared by the client and the loopback test server.

#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// ---- requests ----

struct stReqHeroUpgradeQuality : CmdHead<10110> {
    uint64_t heroId;
    uint64_t materials[4]; // 0 where none
    uint64_t reserved;
};
static_assert(sizeof(stReqHeroUpgradeQuality) == 54, "quality upgrade is 54 bytes");

struct stReqHeroSoulupCmd : CmdHead<10149> {
    uint64_t heroId;
};
static_assert(sizeof(stReqHeroSoulupCmd) == 14, "soul-up is 14 bytes");

struct stReqHeroDevelopCmd : CmdHead<10150> {
    uint64_t heroId;
    uint8_t kind; // 1: paid with coins
};
static_assert(sizeof(stReqHeroDevelopCmd) == 15, "develop is 15 bytes");

struct stReqHeroRecordInfo : CmdHead<10186> {
};

struct stReqHeroUpgradeStar : CmdHead<10188> {
    uint64_t heroId;
    uint64_t materials[6]; // ascending, 0 where none
};
static_assert(sizeof(stReqHeroUpgradeStar) == 62, "star-up is 62 bytes");

struct stHeroTakeFuwenStone : CmdHead<10192> {
    uint64_t heroId;
    uint64_t runeId; // 0: the slot is emptied
    uint16_t slot;
};
static_assert(sizeof(stHeroTakeFuwenStone) == 24, "rune change is 24 bytes");

struct stUpgradeFuwenStar : CmdHead<10193> {
    uint64_t runeId;
    uint16_t count;
    uint64_t materials[0];
};
static_assert(sizeof(stUpgradeFuwenStar) == 16, "rune star-up head is 16 bytes");

// ---- replies ----

// A new leader the server chose.
struct stReturnSettingResultUserCmd : CmdHead<10031> {
    uint64_t thisid;
};
static_assert(sizeof(stReturnSettingResultUserCmd) == 14, "new leader is 14 bytes");

// The line-up was cleared.
struct stReturnAllMemberUserCmd : CmdHead<10034> {
};

struct stRetHeroTakeItem : CmdHead<10101> {
    uint8_t result; // 1: the item is worn now
    uint64_t heroId;
    uint64_t itemId;
    uint64_t formerHeroId; // who wore it before, 0: nobody
    uint16_t level;        // the slot it is worn in
};
static_assert(sizeof(stRetHeroTakeItem) == 33, "equipping answer is 33 bytes");

struct stRetHeroUpgradeQuality : CmdHead<10111> {
    uint64_t heroId;
};
static_assert(sizeof(stRetHeroUpgradeQuality) == 14, "quality answer is 14 bytes");

enum : uint8_t { SOUL_UP = 1, DEVELOP = 2, DEVELOP_CRITICAL = 3 };

struct stRetHeroSoulOrDevelopCmd : CmdHead<10151> {
    uint8_t kind; // SOUL_UP, DEVELOP or DEVELOP_CRITICAL
};
static_assert(sizeof(stRetHeroSoulOrDevelopCmd) == 7, "soul-up answer is 7 bytes");

// msg::comm_dword_vec behind a 16-bit byte count.
struct stRetHeroRecordInfo : CmdHead<10187> {
    uint16_t size;
    unsigned char data[0];
};
static_assert(sizeof(stRetHeroRecordInfo) == 8, "hero record head is 8 bytes");

struct stRetHeroUpgradeStarResult : CmdHead<10189> {
    uint8_t result; // 0: success
};
static_assert(sizeof(stRetHeroUpgradeStarResult) == 7, "star-up answer is 7 bytes");

enum : uint16_t { FUWEN_STAR_UP = 0, FUWEN_CHANGED = 1 };

struct stRetOperationFuwen : CmdHead<10194> {
    uint16_t operation; // FUWEN_STAR_UP or FUWEN_CHANGED
};
static_assert(sizeof(stRetOperationFuwen) == 8, "rune answer is 8 bytes");

#pragma pack(pop)

} // namespace Cmd

#endif
