#ifndef DOD_ENCDEC_MYDES_H
#define DOD_ENCDEC_MYDES_H

#include <cstdint>

// DES with the S-P table as an argument. The connection passes MyDES_SPtrans,
// a reshuffled table, so the cipher is DES in structure but not in values.
// Kept in namespace Dod so that it never collides with OpenSSL's DES symbols.
namespace Dod {

// 16 round keys, each the two pre-rotated words the round function XORs in.
struct DES_ks {
    uint32_t ks[16][2];
};

typedef uint32_t DES_SPTable[8][64];

// Standard DES S-P table (S-boxes passed through P, in the bit layout of the
// block function), built from the published S-boxes and P.
extern const DES_SPTable& StdDES_SPtrans;
// The connection's table: rows and groups of four entries moved around.
extern const DES_SPTable& MyDES_SPtrans;

// Key schedule from 8 key bytes; parity bits ignored, no weak-key check.
void DES_set_key(const unsigned char (*key)[8], DES_ks* schedule);
// Enciphers (enc != 0) or deciphers the two little-endian words at data.
void DES_encrypt1(uint32_t* data, const DES_ks* schedule, const DES_SPTable* sp, int enc);

} // namespace Dod

#endif
