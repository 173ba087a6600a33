/*
 * Implements DES over two 32-bit words using precomputed S-box-plus-permutation (S-P) tables.
 * buildStandard() derives the standard table at compile time from the S-boxes and P.
 * buildShuffled() rearranges that table's rows and its groups of four entries into the table the
 * connection uses, and both tables are exported by reference. DES_set_key() turns 8 key bytes into
 * 16 round subkeys laid out for the block function. DES_encrypt1() runs the initial permutation,
 * sixteen rounds with the chosen table, and the final permutation. The subkey bit layout and the
 * tables' bit numbering have to agree for the rounds to be correct.
 */
#include "MyDes.h"

#include <cstring>

namespace Dod {
namespace {

// Published DES tables (bit positions numbered from 1 at the most
// significant end, as in the standard).
constexpr uint8_t kSBox[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

// P as 1-based source positions: output bit i + 1 takes input bit kP[i].
constexpr uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
                            2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};

// PC-1 picks 56 of the 64 key bits and leaves out every eighth one. The first 28 entries feed C
// and the rest feed D.
constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
                              10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
                              63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
                              14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};

constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10,
                              23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
                              41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                              44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Left rotations of C and D before each of the 16 rounds. They sum to 28, so both halves end where
// they started.
constexpr uint8_t kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// In the block function's words, standard bit position p of a half block
// (1 = most significant) lives at bit (p + 2) mod 32; the 6-bit index of a
// row holds the S-box's input bits b1..b6 from its least significant bit up.
constexpr unsigned wordBit(unsigned pos) { return (pos + 2) % 32; }

struct SPTable {
    // One row per S-box and one entry per 6-bit input. Each entry is that S-box's output already
    // moved through P into word bit positions, so a round needs only lookups and xors.
    uint32_t v[8][64];
};

constexpr SPTable buildStandard()
{
    SPTable t{};
    // pInverse is the inverse of P: for standard bit q before P, pInverse[q] is the position it
    // moves to, so S-box output bits can be placed directly.
    uint8_t pInverse[33] = {};
    for (unsigned i = 0; i < 32; ++i)
        pInverse[kP[i]] = static_cast<uint8_t>(i + 1);
    for (unsigned k = 0; k < 8; ++k) {
        for (unsigned x = 0; x < 64; ++x) {
            unsigned b[7] = {};
            // b[1]..b[6] are taken from x's least significant bit upward, matching the index
            // layout described above.
            for (unsigned i = 0; i < 6; ++i)
                b[i + 1] = (x >> i) & 1u;
            // Standard S-box addressing: the outer bits b1 and b6 pick the row and the inner four
            // pick the column. For example, x = 1 gives b1 = 1, so row 2 and column 0.
            unsigned row = b[1] * 2 + b[6];
            unsigned col = b[2] * 8 + b[3] * 4 + b[4] * 2 + b[5];
            unsigned s = kSBox[k][row][col];
            uint32_t word = 0;
            // Output bit j of S-box k (j = 1 is the most significant) is standard position 4k + j
            // before P.
            for (unsigned j = 1; j <= 4; ++j) {
                if (s & (8u >> (j - 1)))
                    word |= 1u << wordBit(pInverse[4 * k + j]);
            }
            t.v[k][x] = word;
        }
    }
    return t;
}

// Which standard row each row of the connection's table takes, and which
// group of four entries of that row lands in each group.
constexpr uint8_t kRowFrom[8] = {0, 4, 1, 6, 5, 2, 3, 7};
constexpr uint8_t kGroupFrom[8][16] = {
    {0, 1, 2, 3, 4, 8, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15},
    {0, 2, 3, 4, 13, 5, 6, 7, 14, 8, 9, 10, 11, 1, 12, 15},
    {0, 1, 2, 3, 4, 8, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 11, 2, 3, 4, 5, 10, 13, 14, 6, 7, 8, 9, 12, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 10, 11, 12, 14, 15},
    {0, 1, 2, 7, 3, 4, 5, 10, 6, 8, 9, 11, 13, 12, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 8, 6, 4, 5, 7, 11, 9, 10, 12, 13, 14, 15},
};

// Row r copies standard row kRowFrom[r], taking its group g of four consecutive entries from group
// kGroupFrom[r][g]. For example, entries 4..7 of row 1 are entries 8..11 of standard row 4.
constexpr SPTable buildShuffled(const SPTable& std)
{
    SPTable t{};
    for (unsigned r = 0; r < 8; ++r)
        for (unsigned g = 0; g < 16; ++g)
            for (unsigned e = 0; e < 4; ++e)
                t.v[r][4 * g + e] = std.v[kRowFrom[r]][4 * kGroupFrom[r][g] + e];
    return t;
}

constexpr SPTable kStd = buildStandard();
constexpr SPTable kMine = buildShuffled(kStd);

// These compile-time checks pin a few entries of both tables, so any change to the tables or to
// the building code breaks the build.
static_assert(kStd.v[0][0] == 0x02080800u && kStd.v[0][1] == 0x00080000u &&
                  kStd.v[0][2] == 0x02000002u && kStd.v[0][3] == 0x02080802u,
              "standard S-P row 0");
static_assert(kMine.v[1][0] == 0x08000000u && kMine.v[1][3] == 0x08010420u &&
                  kMine.v[1][16] == 0x08010020u && kMine.v[1][19] == 0x00010000u,
              "shuffled row 1");
static_assert(kMine.v[6][0] == 0x00401008u && kMine.v[6][3] == 0x10401008u, "row 6");
static_assert(kMine.v[7][16] == 0x00800000u && kMine.v[7][18] == 0x20000080u &&
                  kMine.v[7][19] == 0x20820080u,
              "shuffled row 7");

// Only called with 3 and 29 here.
inline uint32_t rotr(uint32_t v, unsigned n) { return (v >> n) | (v << (32 - n)); }

// Swaps the bits of b selected by m with the bits of a that sit n places higher. This is the
// building step of both the initial and the final permutation.
inline void permOp(uint32_t& a, uint32_t& b, unsigned n, uint32_t m)
{
    uint32_t t = ((a >> n) ^ b) & m;
    b ^= t;
    a ^= t << n;
}

} // namespace

// Both names refer to the constexpr arrays, so no table is built at run time.
const DES_SPTable& StdDES_SPtrans = kStd.v;
const DES_SPTable& MyDES_SPtrans = kMine.v;

void DES_set_key(const unsigned char (*key)[8], DES_ks* schedule)
{
    // A null key or schedule leaves the schedule untouched.
    if (!key || !schedule)
        return;
    const unsigned char* k = *key;
    auto keyBit = [k](unsigned pos) -> uint32_t { // pos 1..64
        // Position 1 is the most significant bit of the first byte, so position 9 is bit 7 of
        // k[1].
        return (k[(pos - 1) / 8] >> (7 - (pos - 1) % 8)) & 1u;
    };
    uint32_t c = 0, d = 0; // 28-bit halves, bit 27 = first position
    for (unsigned i = 0; i < 28; ++i) {
        // Shifting in most significant bit first puts PC-1's first entry at bit 27 of each half.
        c = (c << 1) | keyBit(kPC1[i]);
        d = (d << 1) | keyBit(kPC1[28 + i]);
    }
    for (unsigned round = 0; round < 16; ++round) {
        for (unsigned s = 0; s < kShifts[round]; ++s) {
            // A 28-bit left rotation; the mask drops the bit pushed past bit 27.
            c = ((c << 1) | (c >> 27)) & 0x0fffffffu;
            d = ((d << 1) | (d >> 27)) & 0x0fffffffu;
        }
        auto cdBit = [c, d](unsigned pos) -> uint32_t { // pos 1..56
            return pos <= 28 ? (c >> (28 - pos)) & 1u : (d >> (56 - pos)) & 1u;
        };
        uint32_t k0 = 0, k1 = 0;
        for (unsigned box = 0; box < 8; ++box) {
            for (unsigned i = 0; i < 6; ++i) {
                uint32_t bit = cdBit(kPC2[6 * box + i]);
                // Even S-boxes put their six bits into k0 at bits 2..7, 10..15, 18..23 and 26..31.
                // Odd ones go into k1 from bit 6, with box 7 wrapping to bits 30, 31 and 0..3.
                // After the round's right rotation by 4, the odd boxes' bits sit at the same
                // fields as the even ones.
                if (box % 2 == 0)
                    k0 |= bit << (8 * (box / 2) + 2 + i);
                else
                    k1 |= bit << ((8 * (box / 2) + 6 + i) % 32);
            }
        }
        schedule->ks[round][0] = k0;
        schedule->ks[round][1] = k1;
    }
}

void DES_encrypt1(uint32_t* data, const DES_ks* schedule, const DES_SPTable* table, int enc)
{
    const DES_SPTable& sp = *table;
    // Input word 0 becomes r and word 1 becomes l; the results are stored l first.
    uint32_t r = data[0];
    uint32_t l = data[1];

    // initial permutation
    permOp(l, r, 4, 0x0f0f0f0fu);
    permOp(r, l, 16, 0x0000ffffu);
    permOp(l, r, 2, 0x33333333u);
    permOp(r, l, 8, 0x00ff00ffu);
    permOp(l, r, 1, 0x55555555u);
    // Both halves are rotated left by 3 into the layout the S-P table and subkeys use. The right
    // rotations by 3 after the rounds undo this.
    r = rotr(r, 29);
    l = rotr(l, 29);

    auto round = [&sp](uint32_t& x, uint32_t y, const uint32_t* k) {
        // u feeds the even S-boxes and t the odd ones. Each 6-bit index is read at bits 2, 10, 18
        // and 26, the fields DES_set_key filled.
        uint32_t u = y ^ k[0];
        uint32_t t = rotr(y ^ k[1], 4);
        x ^= sp[0][(u >> 2) & 0x3f] ^ sp[2][(u >> 10) & 0x3f] ^ sp[4][(u >> 18) & 0x3f] ^
             sp[6][(u >> 26) & 0x3f] ^ sp[1][(t >> 2) & 0x3f] ^ sp[3][(t >> 10) & 0x3f] ^
             sp[5][(t >> 18) & 0x3f] ^ sp[7][(t >> 26) & 0x3f];
    };
    // Deciphering runs the same rounds with the subkeys in reverse order, 15 down to 0.
    if (enc) {
        for (int i = 0; i < 16; i += 2) {
            round(l, r, schedule->ks[i]);
            round(r, l, schedule->ks[i + 1]);
        }
    } else {
        for (int i = 15; i > 0; i -= 2) {
            round(l, r, schedule->ks[i]);
            round(r, l, schedule->ks[i - 1]);
        }
    }

    l = rotr(l, 3);
    r = rotr(r, 3);
    // final permutation
    permOp(r, l, 1, 0x55555555u);
    permOp(l, r, 8, 0x00ff00ffu);
    permOp(r, l, 2, 0x33333333u);
    permOp(l, r, 16, 0x0000ffffu);
    permOp(r, l, 4, 0x0f0f0f0fu);
    data[0] = l;
    data[1] = r;
}

} // namespace Dod
