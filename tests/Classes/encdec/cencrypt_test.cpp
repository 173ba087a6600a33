/*
 * Exercises CEncrypt's block transform with DES. It checks a full-mask round trip between two
 * instances that share a key, and the session mask that picks which 8-byte blocks of a 32-block
 * cycle get transformed. It also checks that each direction rotates only its own mask, that short
 * tails stay untouched, the refusal codes, and that the RC5 block functions undo each other. The
 * helpers pattern and changedBlocks build the input and report which whole blocks a call altered.
 * useDes sets the method before the key, and every test does the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CEncrypt.h"

namespace {

// The sender and receiver only need to agree on a key, so the tests use one fixed 8-byte key.
const unsigned char kKey[8] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};

// Byte i is (7i+1) mod 256. For example, byte 40 is 281 mod 256 = 25. Because 7 is odd, no byte
// repeats within 256 bytes, so a transformed block always shows up as a change.
std::vector<unsigned char> pattern(size_t n)
{
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(i * 7 + 1);
    return v;
}

// Which 8-byte blocks an encdec call changed.
std::vector<bool> changedBlocks(const std::vector<unsigned char>& before,
                                const std::vector<unsigned char>& after)
{
    std::vector<bool> changed;
    // Only whole blocks are compared, so a trailing partial block is never reported. The after
    // buffer must be at least as long as the before buffer.
    for (size_t off = 0; off + 8 <= before.size(); off += 8)
        changed.push_back(memcmp(&before[off], &after[off], 8) != 0);
    return changed;
}

void useDes(CEncrypt& c)
{
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(kKey);
}

} // namespace

TEST(CEncryptTest, FullMaskTransformsEveryBlockAndRoundTrips)
{
    CEncrypt sender;
    sender.setEncMethod(CEncrypt::ENCDEC_DES);
    sender.set_key_des(kKey);
    CEncrypt receiver;
    receiver.setEncMethod(CEncrypt::ENCDEC_DES);
    receiver.set_key_des(kKey);

    const auto plain = pattern(16);
    auto data = plain;
    EXPECT_EQ(0, sender.encdec(data.data(), 16, true));
    // With the default mask, both blocks are transformed.
    EXPECT_EQ(changedBlocks(plain, data), std::vector<bool>({true, true}));
    EXPECT_EQ(0, receiver.encdec(data.data(), 16, false));
    EXPECT_EQ(data, plain);
}

TEST(CEncryptTest, SessionMaskSelectsBlocksOfTheThirtyTwoBlockCycle)
{
    struct Case {
        uint32_t mask;
        std::vector<int> transformed; // block numbers within a 32-block cycle
    };
    const Case cases[] = {
        {0x80, {24}},
        {0x01, {31}},
        {0x00, {}},
        {0xA5, {24, 26, 29, 31}},
    };
    // Each case gets a fresh instance, so its mask starts at the case's value and not at a
    // rotation left over from the previous case.
    for (const Case& c : cases) {
        CEncrypt cipher;
        cipher.setEncMethod(CEncrypt::ENCDEC_DES);
        cipher.set_key_des(kKey);
        cipher.setEncMask(c.mask);
        // Two cycles, fed in uneven whole-block pieces.
        const auto plain = pattern(64 * 8);
        auto data = plain;
        size_t off = 0;
        // The pieces add up to 8+24+200+280 = 512 bytes, which is 64 blocks. The expected pattern
        // only holds if the mask position carries over from one call to the next.
        for (size_t piece : {8u, 24u, 200u, 280u}) {
            EXPECT_EQ(0, cipher.encdec(data.data() + off, static_cast<unsigned>(piece), true));
            off += piece;
        }
        ASSERT_EQ(off, data.size());
        auto changed = changedBlocks(plain, data);
        for (int block = 0; block < 64; ++block) {
            bool expected = false;
            for (int t : c.transformed)
                expected = expected || block % 32 == t;
            EXPECT_EQ(changed[block], expected) << "mask " << c.mask << " block " << block;
        }
        // Each block rotates the 32-bit mask by one, so 64 blocks make two full turns.
        EXPECT_EQ(cipher.getEncMask(), c.mask); // 64 rotations bring it back
    }
}

TEST(CEncryptTest, EachDirectionRotatesOnlyItsOwnMask)
{
    CEncrypt cipher;
    useDes(cipher);
    cipher.setEncMask(0x80000001u);
    cipher.setDecMask(0x12345678u);
    auto data = pattern(8);
    cipher.encdec(data.data(), 8, true);
    cipher.encdec(data.data(), 8, true);
    // Each block rotates the encrypt mask left by one: 0x80000001 becomes 0x00000003 after the
    // first block and 0x00000006 after the second.
    EXPECT_EQ(cipher.getEncMask(), 0x00000006u);
    EXPECT_EQ(cipher.getDecMask(), 0x12345678u);
}

TEST(CEncryptTest, TailShorterThanABlockIsLeftAlone)
{
    CEncrypt cipher;
    useDes(cipher);
    const auto plain = pattern(20);
    auto data = plain;
    // The return value is the count of leftover bytes: 20 - 16 = 4.
    EXPECT_EQ(4, cipher.encdec(data.data(), 20, true));
    EXPECT_EQ(0, memcmp(&data[16], &plain[16], 4));
    EXPECT_NE(0, memcmp(&data[0], &plain[0], 16));
    // The default mask is all ones, so rotating it leaves it unchanged.
    EXPECT_EQ(cipher.getEncMask(), 0xFFFFFFFFu);
}

TEST(CEncryptTest, RefusesWithoutMethodKeyOrData)
{
    const auto plain = pattern(16);
    auto data = plain;

    CEncrypt none;
    none.set_key_des(kKey);
    // Without a method the call returns -1 even though a key is set.
    EXPECT_EQ(-1, none.encdec(data.data(), 16, true));

    CEncrypt noKey;
    noKey.setEncMethod(CEncrypt::ENCDEC_DES);
    EXPECT_EQ(-1, noKey.encdec(data.data(), 16, true));

    CEncrypt rc5; // no RC5 key can be set
    rc5.setEncMethod(CEncrypt::ENCDEC_RC5);
    EXPECT_EQ(-1, rc5.encdec(data.data(), 16, true));

    CEncrypt unknown;
    unknown.setEncMethod(static_cast<CEncrypt::encMethod>(7));
    // An out-of-range method value returns -2 instead of -1.
    EXPECT_EQ(-2, unknown.encdec(data.data(), 16, true));

    CEncrypt des;
    useDes(des);
    EXPECT_EQ(-1, des.encdec(nullptr, 16, true));
    EXPECT_EQ(-1, des.encdec(data.data(), 0, true));
    // None of the refused calls altered the buffer.
    EXPECT_EQ(data, plain);
}

TEST(CEncryptTest, Rc5BlockFunctionsAreInverse)
{
    CEncrypt::RC5_32_KEY key;
    // The schedule is filled with arbitrary words and no key setup is run, because the test only
    // checks that decrypt undoes encrypt.
    key.rounds = 12;
    for (int i = 0; i < 34; ++i)
        key.data[i] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
    uint32_t block[2] = {0x01234567u, 0x89ABCDEFu};
    CEncrypt::RC5_32_encrypt(block, &key);
    EXPECT_FALSE(block[0] == 0x01234567u && block[1] == 0x89ABCDEFu);
    CEncrypt::RC5_32_decrypt(block, &key);
    EXPECT_EQ(block[0], 0x01234567u);
    EXPECT_EQ(block[1], 0x89ABCDEFu);
}
