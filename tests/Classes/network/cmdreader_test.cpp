// The bounded reader every reply handler reads its command with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CmdReader.h"
#include "corps.pb.h"

namespace {

typedef std::vector<unsigned char> Bytes;

// Bytes 0x11, 0x27 are id 10001 in little-endian order, followed by four zeroed head bytes and
// then the payload.
Bytes withHeader(const Bytes& payload)
{
    Bytes b(6 + payload.size(), 0);
    b[0] = 0x11;
    b[1] = 0x27;
    std::copy(payload.begin(), payload.end(), b.begin() + 6);
    return b;
}

TEST(CmdReader, ReadsLittleEndianFieldsAfterTheHeader)
{
    // 6 head bytes plus 11 payload bytes give 17 bytes, of which the reads below consume 7.
    const Bytes cmd = withHeader({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF, 0xFF, 0xFF, 0xFF});
    CmdReader r(cmd.data(), cmd.size());
    EXPECT_EQ(r.cmdId(), 10001);
    // Reading starts right after the 6-byte head.
    EXPECT_EQ(r.offset(), 6u);
    EXPECT_EQ(r.u8(), 0x01);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_EQ(r.u32(), 0x07060504u);
    // 17 - 6 - 1 - 2 - 4 leaves the four 0xFF bytes.
    EXPECT_EQ(r.remaining(), 4u);
    EXPECT_TRUE(r.ok());
}

TEST(CmdReader, AReadPastTheEndFailsAndStaysFailed)
{
    const Bytes cmd = withHeader({1, 2, 3});
    CmdReader r(cmd.data(), cmd.size());
    // Only 3 bytes follow the head, so a 4-byte read fails and yields 0 instead of partial data.
    EXPECT_EQ(r.u32(), 0u);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("past the end"), std::string::npos);
    // Later reads that would fit on their own still yield nothing.
    EXPECT_EQ(r.u8(), 0);
    // Once failed, the reader reports nothing remaining even though 3 bytes are physically there.
    EXPECT_EQ(r.remaining(), 0u);
    // logFailure returns the reader's ok state, which is false here.
    EXPECT_FALSE(r.logFailure("[test]"));

    // Three bytes are shorter than the 6-byte head, so the reader is failed from construction. A
    // null pointer fails even with a claimed length of 40.
    const Bytes shortCmd = {0x11, 0x27, 0};
    CmdReader h(shortCmd.data(), shortCmd.size());
    EXPECT_FALSE(h.ok());
    CmdReader none(nullptr, 40);
    EXPECT_FALSE(none.ok());
}

TEST(CmdReader, TextsStayInsideTheirFieldAndTheCommand)
{
    struct Case {
        const char* what;
        Bytes payload;
        // text reads a fixed-width field and stops at its first zero. terminatedText requires the
        // zero inside the field, and cstring reads up to a zero anywhere before the end.
        int kind; // 0 text(4), 1 terminatedText(4), 2 cstring
        bool ok;
        std::string text;
    } cases[] = {
        {"padded field", {'a', 'b', 0, 0}, 0, true, "ab"},
        {"full field without terminator", {'a', 'b', 'c', 'd'}, 0, true, "abcd"},
        {"field cut by the end", {'a', 'b'}, 0, false, ""},
        {"terminated field", {'a', 0, 'x', 'y'}, 1, true, "a"},
        {"unterminated field", {'a', 'b', 'c', 'd', 0}, 1, false, ""},
        {"zero-terminated text", {'h', 'i', 0, 'z'}, 2, true, "hi"},
        {"text running to the end", {'h', 'i'}, 2, false, ""},
    };
    for (const Case& c : cases) {
        const Bytes cmd = withHeader(c.payload);
        CmdReader r(cmd.data(), cmd.size());
        // The output is preset so the cases can show that a failed read clears it to "" rather
        // than leaving it untouched.
        std::string out = "unchanged";
        if (c.kind == 0)
            r.text(4, out);
        else if (c.kind == 1)
            r.terminatedText(4, out);
        else
            r.cstring(out);
        EXPECT_EQ(r.ok(), c.ok) << c.what;
        EXPECT_EQ(out, c.text) << c.what;
    }
}

TEST(CmdReader, CountsAreBoundedByTheReceivedLength)
{
    // A 32-bit count of 3 with 3 bytes behind it, then one too many.
    Bytes cmd = withHeader({3, 0, 0, 0, 'x', 'y', 'z'});
    CmdReader r(cmd.data(), cmd.size());
    const unsigned char* data = nullptr;
    uint32_t n = 0;
    r.counted(data, n);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::memcmp(data, "xyz", 3), 0);

    // The count becomes 4 with only 'x','y','z' behind it.
    cmd[6] = 4;
    CmdReader over(cmd.data(), cmd.size());
    over.counted(data, n);
    EXPECT_FALSE(over.ok());
    // A failed counted read resets both outputs, so callers never hold a pointer into a short
    // buffer.
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(data, nullptr);

    // A huge record count cannot wrap the size check.
    CmdReader records(cmd.data(), cmd.size());
    // 0x4000000000000001 records of 4 bytes would be 0x10000000000000004 bytes. That wraps to 4 in
    // 64 bits, which would seem to fit the 7 bytes left, yet the check still fails.
    records.expect(0x4000000000000001ull, 4);
    EXPECT_FALSE(records.ok());
    CmdReader fits(cmd.data(), cmd.size());
    // expect(7, 1) asks for exactly the 7 bytes after the head. expect(0, 1000) asks for zero
    // bytes, and expect returns the reader so calls chain.
    fits.expect(7, 1).expect(0, 1000);
    EXPECT_TRUE(fits.ok());
}

TEST(CmdReader, MessagesParseFromTheirCountedBytes)
{
    corps::RetCorpsList list;
    list.add_list()->set_name("guild");
    std::string body = list.SerializeAsString();
    // A single low count byte suffices because the serialized body is shorter than 256 bytes.
    Bytes payload = {static_cast<unsigned char>(body.size()), 0, 0, 0};
    payload.insert(payload.end(), body.begin(), body.end());
    Bytes cmd = withHeader(payload);

    corps::RetCorpsList out;
    CmdReader r(cmd.data(), cmd.size());
    r.message(out);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(out.list_size(), 1);
    EXPECT_EQ(out.list(0).name(), "guild");

    // Cut by one byte: the count runs past the end.
    Bytes cut(cmd.begin(), cmd.end() - 1);
    CmdReader c(cut.data(), cut.size());
    c.message(out);
    EXPECT_FALSE(c.ok());
    // The failed read clears the message, dropping the entry parsed into it above.
    EXPECT_EQ(out.list_size(), 0);

    // In bounds but not a message: fails as well.
    Bytes garbage = withHeader({2, 0, 0, 0, 0xFF, 0xFF});
    CmdReader g(garbage.data(), garbage.size());
    g.message(out);
    EXPECT_FALSE(g.ok());
    EXPECT_NE(g.error().find("does not parse"), std::string::npos);

    // A 16-bit count.
    Bytes small = withHeader({0, 0});
    CmdReader s(small.data(), small.size());
    // The second argument selects a 16-bit count. A count of 0 parses as an empty message.
    s.message(out, 2);
    EXPECT_TRUE(s.ok());
}

TEST(CmdReader, SeekAndSkipStayInside)
{
    const Bytes cmd = withHeader({1, 2, 3, 4});
    CmdReader r(cmd.data(), cmd.size());
    // seek takes an offset from the start of the command, head included, so 9 is the last payload
    // byte and 10 is the end itself.
    r.seek(9);
    EXPECT_EQ(r.u8(), 4);
    r.seek(10);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
    r.seek(11);
    EXPECT_FALSE(r.ok());

    CmdReader s(cmd.data(), cmd.size());
    // skip moves relative to the current offset: 4 from offset 6 reaches the end, and one more
    // byte fails.
    s.skip(4);
    EXPECT_TRUE(s.ok());
    s.skip(1);
    EXPECT_FALSE(s.ok());
}

} // namespace
