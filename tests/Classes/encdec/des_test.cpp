/*
 * Checks the Dod DES code in three ways. Its key schedule and block function are compared against
 * published vectors and OpenSSL, and the schedule is checked to ignore parity bits. The
 * connection's reshuffled SP table, MyDES_SPtrans, is checked to be standard rows placed in a new
 * order with whole groups of four entries moved. The reshuffled table must still round-trip, yet
 * produce output different from DES. The helpers turn hex and bytes into the little-endian word
 * pairs that DES_encrypt1 takes.
 */
#include <gtest/gtest.h>
#include <openssl/des.h>

#include <cstring>
#include <random>
#include <set>

#include "MyDes.h"

namespace {

// Key has the same shape as OpenSSL's 8-byte key block, so &key can be passed to both libraries.
typedef unsigned char Key[8];

// Reads 16 hex digits into 8 bytes. A pair that fails to parse leaves v at 0, so that byte becomes
// 0.
void hexTo(const char* hex, unsigned char* out)
{
    for (int i = 0; i < 8; ++i) {
        unsigned v = 0;
        sscanf(hex + 2 * i, "%2x", &v);
        out[i] = static_cast<unsigned char>(v);
    }
}

// Bytes of a block as little-endian words, as the connection loads them.
void toWords(const unsigned char* b, uint32_t* w)
{
    // For example, the bytes 01 23 45 67 load as the word 0x67452301.
    for (int i = 0; i < 2; ++i)
        w[i] = uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 |
               uint32_t(b[4 * i + 3]) << 24;
}

void fromWords(const uint32_t* w, unsigned char* b)
{
    // Byte i comes from bits 8*(i%4) of word i/4, which is the inverse of toWords.
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(w[i / 4] >> (8 * (i % 4)));
}

std::string encipherStd(const char* keyHex, const char* plainHex)
{
    Key key;
    unsigned char block[8];
    hexTo(keyHex, key);
    hexTo(plainHex, block);
    Dod::DES_ks ks;
    Dod::DES_set_key(&key, &ks);
    uint32_t w[2];
    toWords(block, w);
    // A last argument of 1 means encrypt. Passing the standard table makes the result comparable
    // to ordinary DES.
    Dod::DES_encrypt1(w, &ks, &Dod::StdDES_SPtrans, 1);
    fromWords(w, block);
    // The buffer holds 16 hex digits plus a terminator. Each snprintf writes two digits and a NUL,
    // and the next write overwrites that NUL.
    char hex[17];
    for (int i = 0; i < 8; ++i)
        snprintf(hex + 2 * i, 3, "%02X", block[i]);
    return hex;
}

} // namespace

TEST(MyDesTest, StandardTableReproducesPublishedVectors)
{
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encipherStd(c.key, c.plain), c.cipher) << c.key << " " << c.plain;
}

TEST(MyDesTest, MatchesOpenSslScheduleAndBlockFunction)
{
    // A fixed seed makes every run use the same keys and blocks.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        Key key;
        for (auto& b : key)
            b = static_cast<unsigned char>(rng());
        DES_key_schedule ossl;
        // The unchecked variant skips parity and weak-key checks, so random keys are accepted.
        DES_set_key_unchecked(&key, &ossl);
        Dod::DES_ks mine;
        Dod::DES_set_key(&key, &mine);
        for (int i = 0; i < 16; ++i) {
            // All 16 round keys must match word for word, not just the final cipher text.
            ASSERT_EQ(mine.ks[i][0], ossl.ks[i].deslong[0]) << "round key " << i;
            ASSERT_EQ(mine.ks[i][1], ossl.ks[i].deslong[1]) << "round key " << i;
        }
        // enc 0 tests decryption and enc 1 tests encryption.
        for (int enc = 0; enc < 2; ++enc) {
            DES_LONG theirs[2] = {static_cast<DES_LONG>(rng()), static_cast<DES_LONG>(rng())};
            // mt19937 yields 32-bit values, so narrowing them to uint32_t keeps both sides equal.
            uint32_t ours[2] = {static_cast<uint32_t>(theirs[0]), static_cast<uint32_t>(theirs[1])};
            DES_encrypt1(theirs, &ossl, enc);
            Dod::DES_encrypt1(ours, &mine, &Dod::StdDES_SPtrans, enc);
            ASSERT_EQ(ours[0], theirs[0]);
            ASSERT_EQ(ours[1], theirs[1]);
        }
    }
}

TEST(MyDesTest, ParityBitsDoNotChangeTheSchedule)
{
    Key a = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    Key b;
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<unsigned char>(a[i] ^ 0x01);
    Dod::DES_ks ka, kb;
    Dod::DES_set_key(&a, &ka);
    Dod::DES_set_key(&b, &kb);
    EXPECT_EQ(0, memcmp(&ka, &kb, sizeof(ka)));
}

TEST(MyDesTest, ConnectionTableFollowsTheRowAndGroupRule)
{
    const auto& my = Dod::MyDES_SPtrans;
    const auto& std_ = Dod::StdDES_SPtrans;
    // Check values of the reshuffled table.
    const uint32_t row0[] = {0x02080800, 0x00080000, 0x02000002, 0x02080802};
    const uint32_t row1[] = {0x08000000, 0x00010000, 0x00000400, 0x08010420};
    const uint32_t row1g4[] = {0x08010020, 0x08010400, 0x00000420, 0x00010000};
    const uint32_t row6[] = {0x00401008, 0x10001000, 0x00000008, 0x10401008};
    const uint32_t row7g4[] = {0x00800000, 0x00020000, 0x20000080, 0x20820080};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(my[0][i], row0[i]);
        EXPECT_EQ(my[1][i], row1[i]);
        EXPECT_EQ(my[1][16 + i], row1g4[i]);
        EXPECT_EQ(my[6][i], row6[i]);
        EXPECT_EQ(my[7][16 + i], row7g4[i]);
    }
    // Row r is standard row p(r) with its groups of four moved.
    const int p[8] = {0, 4, 1, 6, 5, 2, 3, 7};
    // Row r must hold the same 64 values as standard row p[r], counted with repeats.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(std::multiset<uint32_t>(my[r], my[r] + 64),
                  std::multiset<uint32_t>(std_[p[r]], std_[p[r]] + 64))
            << "row " << r;
        for (int g = 0; g < 16; ++g) {
            // Each group is a whole group of the source row, in its order.
            bool found = false;
            // The search stops at the first source group whose four entries match in order.
            for (int s = 0; s < 16 && !found; ++s)
                found = memcmp(&my[r][4 * g], &std_[p[r]][4 * s], 16) == 0;
            EXPECT_TRUE(found) << "row " << r << " group " << g;
        }
    }
    // With p[6] = 3, row 6 is standard row 3 with no group moved at all.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(my[6][i], std_[3][i]);
}

TEST(MyDesTest, ConnectionTableRoundTripsAndDiffersFromDes)
{
    std::mt19937 rng(11);
    int differ = 0;
    for (int round = 0; round < 100; ++round) {
        Key key;
        for (auto& b : key)
            b = static_cast<unsigned char>(rng());
        Dod::DES_ks ks;
        Dod::DES_set_key(&key, &ks);
        const uint32_t plain[2] = {static_cast<uint32_t>(rng()), static_cast<uint32_t>(rng())};
        uint32_t mine[2] = {plain[0], plain[1]};
        uint32_t stdw[2] = {plain[0], plain[1]};
        Dod::DES_encrypt1(mine, &ks, &Dod::MyDES_SPtrans, 1);
        Dod::DES_encrypt1(stdw, &ks, &Dod::StdDES_SPtrans, 1);
        // Counts the pairs where the reshuffled table gives a different result from standard DES.
        differ += (mine[0] != stdw[0] || mine[1] != stdw[1]);
        // A last argument of 0 decrypts with the same table, which must restore the plaintext.
        Dod::DES_encrypt1(mine, &ks, &Dod::MyDES_SPtrans, 0);
        ASSERT_EQ(mine[0], plain[0]);
        ASSERT_EQ(mine[1], plain[1]);
    }
    // Every one of the 100 random key and block pairs must differ from standard DES.
    EXPECT_EQ(differ, 100);
}
