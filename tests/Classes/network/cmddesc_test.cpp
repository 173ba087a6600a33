// Command header and catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CmdDesc.h"

namespace {

// Lays out a command 10001 of 43 + payload zeroed bytes. The id goes in bytes 0-1, the type name
// in the 33 bytes from 6, and the claimed body size in the 4 bytes from 39. For example, size 3
// with payload 3 gives 46 bytes, whose claim matches what is there.
std::vector<unsigned char> protoCommand(const char* name, uint32_t size, size_t payload)
{
    std::vector<unsigned char> bytes(43 + payload, 0);
    const uint16_t id = 10001;
    memcpy(bytes.data(), &id, 2);
    // strncpy zero-pads the rest of the 33-byte field, but a name of 33 or more characters is left
    // without a terminator.
    strncpy(reinterpret_cast<char*>(bytes.data() + 6), name, 33);
    memcpy(bytes.data() + 39, &size, 4);
    return bytes;
}

// The whole vector length is passed as the received length, so a size claim past its end can be
// detected.
std::string info(const std::vector<unsigned char>& bytes)
{
    return Cmd::getCmdInfo(reinterpret_cast<const Cmd::NullCmd*>(bytes.data()),
                           static_cast<unsigned>(bytes.size()));
}

// The default of 6 bytes is just the head (2-byte id plus 4 zeroed bytes), the smallest command
// most ids accept.
std::vector<unsigned char> header(uint16_t id, size_t length = 6)
{
    std::vector<unsigned char> bytes(length, 0);
    memcpy(bytes.data(), &id, 2);
    return bytes;
}

} // namespace

TEST(CmdDescTest, CatalogueNamesByIdAndUnknownIds)
{
    struct Case {
        uint16_t id;
        const char* name;
    };
    const Case cases[] = {
        {10001, "stProtoMessage"},   {10002, "stProtoMessage_Lua"},
        {10009, "stReturnUserInfoUserCmd"}, {10085, "stReturnSectionResult"},
        {10088, "stReqEnterFuben"},  {10108, "stCommOperationFail"},
        {10113, "stReturnPvpMatchUser"}, {10206, "stRoleForbidLogin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info(header(c.id)), c.name) << c.id;
    // 10000 and 10207 sit just outside the named ids, 0x0102 is the time command and 0 is no id,
    // so all four fall to the fallback text.
    for (uint16_t id : {uint16_t(10000), uint16_t(10207), uint16_t(0x0102), uint16_t(0)})
        EXPECT_EQ(info(header(id)), "no found message.") << id;
    // Every catalogue id: low byte 17..222, high byte 39, so never a time command.
    for (unsigned id = Cmd::ID::FIRST; id <= Cmd::ID::LAST; ++id) {
        EXPECT_EQ(id >> 8, 39u);
        // The name lookup must succeed for every id in the range, so the catalogue has no gaps.
        EXPECT_NE(Cmd::getCmdName(static_cast<uint16_t>(id)), nullptr);
    }
}

TEST(CmdDescTest, WrapperIsNamedByItsMessageTypeWhenWellFormed)
{
    EXPECT_EQ(info(protoCommand("corps.RetCorpsList", 3, 3)), "corps.RetCorpsList");
    // A byte count past the end, or a name without its terminator, is not
    // believed: the catalogue name is used.
    EXPECT_EQ(info(protoCommand("boss.RetUserInfo", 4, 3)), "stProtoMessage");
    // With no payload and a zero claim, the only defect left is the name field that memset fills
    // with 33 'a' bytes.
    auto unterminated = protoCommand("", 0, 0);
    memset(unterminated.data() + 6, 'a', 33);
    EXPECT_EQ(info(unterminated), "stProtoMessage");
}

TEST(CmdDescTest, SizeChecksByFamilyAndRegisteredSize)
{
    struct Case {
        std::vector<unsigned char> bytes;
        bool valid;
    };
    std::vector<unsigned char> time21 = {2, 1, 0, 0, 0, 0, 1, 2, 3, 4};
    std::vector<unsigned char> time22 = {2, 2};
    // The registered size raises 10088 from the 6-byte default to 15. The registration is set back
    // to 0 at the end of the test.
    Cmd::setMinCmdSize(10088, 15);
    const Case cases[] = {
        {{}, false},
        {{7}, false},
        {time21, true},
        {std::vector<unsigned char>(time21.begin(), time21.begin() + 9), false},
        {time22, true},
        {header(10045, 5), false},
        {header(10045, 6), true},
        {header(10088, 14), false},
        {header(10088, 15), true},
        {protoCommand("msg.Something", 3, 3), true},
        {protoCommand("msg.Something", 4, 3), false},
        {header(10001, 42), false},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Cmd::isCmdSizeValid(c.bytes.empty() ? nullptr : c.bytes.data(),
                                      static_cast<unsigned>(c.bytes.size())),
                  c.valid)
            << "case " << i;
    }
    Cmd::setMinCmdSize(10088, 0);
}

TEST(CmdDescTest, RequestsStartZeroedWithTheirIdAndTextsAreCut)
{
#pragma pack(push, 1)
    // Packed, the struct is the 6-byte head, 8 name bytes and a 4-byte value, which gives the 18
    // checked at the end.
    struct stTest : Cmd::CmdHead<10007> {
        char name[8];
        uint32_t value;
    };
#pragma pack(pop)
    // makeCmd zeroes every byte and then stores the template id.
    stTest cmd = Cmd::makeCmd<stTest>();
    EXPECT_EQ(cmd.cmdid, 10007);
    // Read by value: the assertion binds references, and packed fields are unaligned.
    EXPECT_EQ(uint32_t(cmd.timestamp), 0u);
    EXPECT_EQ(uint32_t(cmd.value), 0u);
    // Only the 8 bytes that fit are copied from the 11 characters.
    Cmd::copyText(cmd.name, "abcdefghijk");
    EXPECT_EQ(0, memcmp(cmd.name, "abcdefgh", 8)); // no terminator when full
    Cmd::copyText(cmd.name, "ab");
    // A shorter text zero-fills the rest of the field, clearing the "cdefgh" left by the previous
    // copy.
    EXPECT_EQ(0, memcmp(cmd.name, "ab\0\0\0\0\0\0", 8));
    EXPECT_EQ(sizeof(stTest), 18u);
}
