// Frames of the game connection: building, padding, enciphering, cutting.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "ByteBuffer.h"
#include "CEncrypt.h"
#include "SocketFrame.h"

namespace {

// Sender and receiver ciphers take the same eight-byte DES key so that they agree.
const unsigned char kKey[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};

// Without random, bytes follow i % 13 + seed, a short repeating pattern that compresses well. With
// random they come from mt19937 seeded by seed: repeatable across runs but practically
// incompressible.
std::vector<unsigned char> command(size_t n, unsigned seed = 1, bool random = false)
{
    std::vector<unsigned char> v(n);
    std::mt19937 rng(seed);
    for (size_t i = 0; i < n; ++i)
        v[i] = random ? static_cast<unsigned char>(rng()) : static_cast<unsigned char>(i % 13 + seed);
    return v;
}

// Both ends of every ciphered test are set up through here, so their method and key always match.
void useDes(CEncrypt& c)
{
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(kKey);
}

// Everything a reader hands out, as (length, bytes) pairs.
std::vector<std::vector<unsigned char>> drain(Dod::FrameReader& reader)
{
    std::vector<std::vector<unsigned char>> out;
    // One static buffer of the largest command size is reused across calls; each result is copied
    // out before the next call overwrites it.
    static unsigned char buf[Dod::CMD_BUFFER_SIZE];
    while (reader.hasFrame()) {
        int n = reader.next(buf);
        // Expects no negative result such as BAD_FRAME here; a zero-length result is skipped.
        EXPECT_GE(n, 0);
        if (n > 0)
            out.emplace_back(buf, buf + n);
    }
    return out;
}

} // namespace

TEST(NetByteBufferTest, GrowsCompactsAndRefusesBadOffsets)
{
    Dod::t_BufferCmdQueue q;
    // A fresh growable queue starts at 64 KB.
    EXPECT_EQ(q.capacity(), 65536u);
    auto big = command(70000);
    ASSERT_TRUE(q.put(big.data(), 70000));
    // Grown by 70,008 rounded up to 64 KB, room kept for the padding.
    EXPECT_EQ(q.capacity(), 65536u + 131072u);
    // After the put at least 8 bytes of write room remain, enough for the cipher padding.
    EXPECT_GE(q.wr_size(), 8u);

    // 70,000 bytes written, 40,000 read: the 30,000 left are fewer than the 40,000 offset, so they
    // move to the front.
    ASSERT_TRUE(q.rd_flip(40000)); // read offset past the unread rest: compacted
    EXPECT_EQ(q.rd_pos(), 0u);
    EXPECT_EQ(q.rd_size(), 30000u);
    EXPECT_EQ(0, memcmp(q.rd_buf(), big.data() + 40000, 30000));
    // Now 10,000 read leaves 20,000 unread, more than the offset, so nothing moves.
    ASSERT_TRUE(q.rd_flip(10000)); // read offset below the rest: left in place
    EXPECT_EQ(q.rd_pos(), 10000u);
    // Only 20,000 bytes are unread, so consuming 20,001 is refused, as is writing past the free
    // room.
    EXPECT_FALSE(q.rd_flip(20001));
    EXPECT_FALSE(q.wr_flip(q.wr_size() + 1));
    // Consuming everything resets both read and write positions to 0.
    ASSERT_TRUE(q.rd_flip(20000));
    EXPECT_EQ(q.rd_pos(), 0u);
    EXPECT_EQ(q.wr_pos(), 0u);
    EXPECT_EQ(q.capacity(), 65536u + 131072u); // never shrinks

    auto staged = command(78667);
    Dod::t_StackCmdQueue fixed;
    // The fixed queue accepts at most 78,666 bytes in total: that exact amount fits, and then not
    // even one more byte does.
    EXPECT_FALSE(fixed.put(staged.data(), 78667));
    EXPECT_TRUE(fixed.put(staged.data(), 78666));
    EXPECT_FALSE(fixed.put(staged.data(), 1));
}

TEST(NetFrameTest, ShortCommandsTravelPlainLongerOnesCompressed)
{
    // Sizes straddle 32: commands up to 32 bytes travel plain, longer ones compressed even when
    // compression makes them larger.
    for (unsigned n : {1u, 10u, 32u, 33u, 200u}) {
        auto cmd = command(n, 3, /*random=*/true); // 33 random bytes grow when compressed
        Dod::t_StackCmdQueue staging;
        const unsigned frame = Dod::packet_pack_zip(cmd.data(), n, staging, true);
        ASSERT_GT(frame, 4u);
        const uint32_t header = Dod::load_le32(staging.rd_buf());
        // The low 16 bits of the little-endian header hold the body length, so the frame is that
        // length plus the 4-byte header. Apart from these, only the zip flag bit may be set.
        EXPECT_EQ(frame, (header & 0xFFFF) + 4);
        EXPECT_EQ((header & ~0x4000FFFFu), 0u) << "unused header bits are 0";
        if (n <= 32) {
            EXPECT_EQ(header, n);
            EXPECT_EQ(0, memcmp(staging.rd_buf() + 4, cmd.data(), n));
        } else {
            // For plain frames the header equals n, so the zip flag is clear there.
            EXPECT_TRUE(header & Dod::FRAME_ZIP_FLAG) << n;
        }
        unsigned char out[Dod::CMD_BUFFER_SIZE];
        // packet_unpack gives back exactly n bytes, whichever form the frame took.
        ASSERT_EQ(Dod::packet_unpack(staging.rd_buf(), frame, out), static_cast<int>(n));
        EXPECT_EQ(0, memcmp(out, cmd.data(), n));
    }
}

TEST(NetFrameTest, CommandsAreCutOrRefusedAtTheFrameLimit)
{
    // 70,000 compressible bytes: cut to 65,531.
    auto cmd = command(70000);
    Dod::t_StackCmdQueue staging;
    // packet_pack_zip keeps only the first 65,531 bytes of a longer command.
    const unsigned frame = Dod::packet_pack_zip(cmd.data(), 70000, staging, true);
    ASSERT_GT(frame, 0u);
    unsigned char out[Dod::CMD_BUFFER_SIZE];
    ASSERT_EQ(Dod::packet_unpack(staging.rd_buf(), frame, out), 65531);
    EXPECT_EQ(0, memcmp(out, cmd.data(), 65531));

    // 65,531 random bytes compress to more than the 16-bit length can hold
    // with padding: refused rather than sent with a corrupt header.
    auto noise = command(65531, 5, true);
    Dod::t_StackCmdQueue staging2;
    // A refused command returns 0 and leaves nothing staged.
    EXPECT_EQ(Dod::packet_pack_zip(noise.data(), 65531, staging2, true), 0u);
    EXPECT_EQ(staging2.rd_size(), 0u);
}

TEST(NetFrameTest, BatchIsPaddedThroughItsLastFrameAndEnciphered)
{
    // Separate instances with the same key, so each side keeps its own cipher state.
    CEncrypt sender, receiver;
    useDes(sender);
    useDes(receiver);

    // Frames of 14 + 7 = 21 bytes in one batch: 3 padding bytes.
    auto a = command(10, 1), b = command(3, 2);
    Dod::t_BufferCmdQueue wire;
    Dod::t_StackCmdQueue sa, sb;
    const unsigned fa = Dod::packet_pack_zip(a.data(), 10, sa, true);
    const unsigned fb = Dod::packet_pack_zip(b.data(), 3, sb, true);
    ASSERT_TRUE(wire.put(sa.rd_buf(), fa));
    ASSERT_TRUE(wire.put(sb.rd_buf(), fb));
    // Passing the size of the last frame lets packet_pack_enc extend that frame's length field to
    // cover the padding.
    ASSERT_TRUE(Dod::packet_pack_enc(wire, fb, 0, sender));
    ASSERT_EQ(wire.rd_size(), 24u);

    Dod::FrameReader reader;
    ASSERT_TRUE(reader.feed(wire.rd_buf(), wire.rd_size(), &receiver));
    auto cmds = drain(reader);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0], a);
    // The 3 padding bytes now count in the last frame's body.
    ASSERT_EQ(cmds[1].size(), 6u); // 3 bytes of command, 3 of padding
    EXPECT_EQ(0, memcmp(cmds[1].data(), b.data(), 3));

    // A lone 10-byte command arrives as 12 bytes.
    Dod::t_BufferCmdQueue single;
    // 10 + 4 = 14 bytes are padded to 16, so the body the reader returns grows from 10 to 12.
    ASSERT_TRUE(Dod::frame_command(single, a.data(), 10, &sender));
    EXPECT_EQ(single.rd_size(), 16u);
    ASSERT_TRUE(reader.feed(single.rd_buf(), single.rd_size(), &receiver));
    cmds = drain(reader);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].size(), 12u);
    EXPECT_EQ(0, memcmp(cmds[0].data(), a.data(), 10));
}

TEST(NetFrameTest, SplitAndJoinedReceivesGiveTheSameCommands)
{
    CEncrypt sender;
    useDes(sender);
    // The mask sets which blocks are enciphered; sender and receiver must use the same mask.
    sender.setEncMask(0x0F0F00F1u); // some blocks plain, some enciphered
    std::vector<std::vector<unsigned char>> sent;
    Dod::t_BufferCmdQueue wire;
    for (unsigned n : {6u, 33u, 1000u, 7u, 65531u, 40u}) {
        sent.push_back(command(n, n));
        ASSERT_TRUE(Dod::frame_command(wire, sent.back().data(), n, &sender));
    }
    const std::vector<unsigned char> stream(wire.rd_buf(), wire.rd_buf() + wire.rd_size());

    // Piece sizes of 1, 3 and 13 cut through headers and blocks; 8 follows block edges; the last
    // feeds the stream in one go.
    for (size_t piece : {size_t(1), size_t(3), size_t(8), size_t(13), size_t(4096), stream.size()}) {
        // A fresh cipher and reader for every piece size, so no state carries over from an earlier
        // run.
        CEncrypt receiver;
        useDes(receiver);
        receiver.setDecMask(0x0F0F00F1u);
        Dod::FrameReader reader;
        std::vector<std::vector<unsigned char>> got;
        for (size_t off = 0; off < stream.size(); off += piece) {
            const size_t n = std::min(piece, stream.size() - off);
            ASSERT_TRUE(reader.feed(stream.data() + off, static_cast<unsigned>(n), &receiver));
            // Only whole blocks are ever deciphered.
            EXPECT_EQ(reader.deciphered() % 8, 0u);
            for (auto& c : drain(reader))
                got.push_back(c);
        }
        ASSERT_EQ(got.size(), sent.size()) << "piece " << piece;
        for (size_t i = 0; i < sent.size(); ++i) {
            ASSERT_GE(got[i].size(), sent[i].size());
            EXPECT_EQ(0, memcmp(got[i].data(), sent[i].data(), sent[i].size())) << i;
            // Each command is returned with its own bytes first, followed by fewer than 8 bytes of
            // padding.
            EXPECT_LT(got[i].size() - sent[i].size(), 8u) << "only padding is added";
        }
        // After the whole stream the reader holds no leftover bytes.
        EXPECT_EQ(reader.buffer().rd_size(), 0u);
    }
}

TEST(NetFrameTest, UnusableBodiesAreRefused)
{
    unsigned char out[Dod::CMD_BUFFER_SIZE];
    Dod::FrameReader reader;

    // A zlib frame whose body is garbage.
    unsigned char garbage[4 + 16];
    // The zip flag with 16 bytes that are not a zlib stream: the frame is whole but cannot be
    // inflated.
    Dod::store_le32(garbage, Dod::FRAME_ZIP_FLAG | 16);
    for (int i = 0; i < 16; ++i)
        garbage[4 + i] = static_cast<unsigned char>(0xA5 ^ i);
    ASSERT_TRUE(reader.feed(garbage, sizeof(garbage), nullptr));
    EXPECT_EQ(reader.next(out), Dod::FrameReader::BAD_FRAME);

    // A zlib frame that would inflate past the largest command.
    std::vector<unsigned char> huge(70000, 'x');
    uLongf zlen = compressBound(huge.size());
    std::vector<unsigned char> frame(4 + zlen);
    ASSERT_EQ(compress(frame.data() + 4, &zlen, huge.data(), huge.size()), Z_OK);
    // The header carries the true compressed length, so only the 70,000-byte inflated size is at
    // fault.
    Dod::store_le32(frame.data(), Dod::FRAME_ZIP_FLAG | static_cast<uint32_t>(zlen));
    ASSERT_TRUE(reader.feed(frame.data(), static_cast<unsigned>(4 + zlen), nullptr));
    EXPECT_EQ(reader.next(out), Dod::FrameReader::BAD_FRAME);

    // A zlib stream cut short by its length field.
    auto cmd = command(500);
    Dod::t_StackCmdQueue staging;
    const unsigned f = Dod::packet_pack_zip(cmd.data(), 500, staging, true);
    // The length field is lowered by 5 and only that much is fed, so the frame is complete but its
    // zlib stream is cut short.
    Dod::store_le32(staging.rd_buf(), Dod::FRAME_ZIP_FLAG | (f - 4 - 5));
    ASSERT_TRUE(reader.feed(staging.rd_buf(), f - 5, nullptr));
    EXPECT_EQ(reader.next(out), Dod::FrameReader::BAD_FRAME);

    // The largest plain length waits for its body and fits the command buffer.
    unsigned char header[4];
    // 0xFFFF without the zip flag announces a plain body of 65,535 bytes; with only the header
    // fed, no frame is ready.
    Dod::store_le32(header, 0xFFFF);
    ASSERT_TRUE(reader.feed(header, 4, nullptr));
    EXPECT_FALSE(reader.hasFrame());
    std::vector<unsigned char> body(0xFFFF, 0x5A);
    ASSERT_TRUE(reader.feed(body.data(), 0xFFFF, nullptr));
    EXPECT_EQ(reader.next(out), 0xFFFF);

    // Reader state is intact after all of it.
    EXPECT_EQ(reader.buffer().rd_size(), 0u);
    EXPECT_EQ(reader.deciphered(), 0u);
}

// A connection keeps one zlib stream per direction and resets it for each command: the bytes
// on the wire are those of the one-shot calls, command after command, also after a failure.
TEST(NetFrameTest, TheConnectionsKeptStreamsGiveTheOneShotBytesCommandAfterCommand)
{
    // These kept streams are reused across all the commands and rounds below.
    Dod::FrameDeflater deflater;
    Dod::FrameInflater inflater;
    const struct {
        size_t size;
        bool random;
    } cmds[] = {{33, false}, {150, true}, {2000, false}, {20000, true}, {40, true}, {65531, false}, {150, true}};
    unsigned seed = 1;
    // A second round runs after the failed calls, which shows the streams still give the one-shot
    // bytes.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cmds) {
            SCOPED_TRACE(c.size);
            auto cmd = command(c.size, seed++, c.random);
            Dod::t_StackCmdQueue kept, oneShot;
            // The frame built with the kept deflater must match the one-shot frame byte for byte.
            const unsigned a = Dod::packet_pack_zip(cmd.data(), (unsigned)cmd.size(), kept, true, &deflater);
            const unsigned b = Dod::packet_pack_zip(cmd.data(), (unsigned)cmd.size(), oneShot, true);
            ASSERT_GT(a, 0u);
            ASSERT_EQ(a, b);
            EXPECT_EQ(0, memcmp(kept.rd_buf(), oneShot.rd_buf(), a));
            unsigned char out[Dod::CMD_BUFFER_SIZE];
            ASSERT_EQ((int)cmd.size(), Dod::packet_unpack(kept.rd_buf(), a, out, &inflater));
            EXPECT_EQ(0, memcmp(out, cmd.data(), cmd.size()));
        }
        // Failures leave the streams fit for the next command.
        auto cmd = command(3000, 9, true);
        std::vector<unsigned char> z(compressBound(cmd.size()));
        unsigned long zl = 10;
        // A 10-byte output cannot hold 3,000 compressed random bytes.
        EXPECT_EQ(Z_BUF_ERROR, deflater.compress(z.data(), &zl, cmd.data(), cmd.size()));
        zl = z.size();
        ASSERT_EQ(Z_OK, deflater.compress(z.data(), &zl, cmd.data(), cmd.size()));
        std::vector<unsigned char> back(cmd.size());
        // An output one byte short of the command fails with Z_BUF_ERROR.
        unsigned long bl = back.size() - 1;
        EXPECT_EQ(Z_BUF_ERROR, inflater.uncompress(back.data(), &bl, z.data(), zl));
        bl = back.size();
        // Half the stream ends early: Z_DATA_ERROR.
        EXPECT_EQ(Z_DATA_ERROR, inflater.uncompress(back.data(), &bl, z.data(), zl / 2));
        std::vector<unsigned char> broken(z.begin(), z.begin() + zl);
        broken[zl / 2] ^= 0xFF;
        bl = back.size();
        // A flipped byte in the middle gives some error; only the fact that it fails is fixed.
        EXPECT_NE(Z_OK, inflater.uncompress(back.data(), &bl, broken.data(), zl));
        bl = back.size();
        // After every failure the same inflater still restores the whole command.
        ASSERT_EQ(Z_OK, inflater.uncompress(back.data(), &bl, z.data(), zl));
        EXPECT_EQ(back, cmd);
    }
}
