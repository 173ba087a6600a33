/*
 * Implements the per-direction block cipher. The setters change the method, DES key and masks
 * under m_lock. encdec() walks a buffer in 8-byte blocks and enciphers a block in place only when
 * the top bit of that direction's mask is set, rotating the mask one bit per block. The mask is a
 * member and keeps advancing across calls, so the two sides stay in step only if they see the same
 * blocks in the same order. DES blocks go through MyDes with the shuffled S-P table; RC5 blocks go
 * through the static routines here.
 */
#include "CEncrypt.h"

#include <cstring>

#include "LittleEndian.h"

namespace {

inline uint32_t rotl(uint32_t v, uint32_t n)
{
    // Masking with 31 keeps the count in range, and the zero test avoids shifting by 32. RC5
    // passes whole data words as rotation counts.
    n &= 31;
    return n ? (v << n) | (v >> (32 - n)) : v;
}

inline uint32_t rotr(uint32_t v, uint32_t n)
{
    n &= 31;
    return n ? (v >> n) | (v << (32 - n)) : v;
}

} // namespace

CEncrypt::CEncrypt()
{
    std::memset(&m_desKey, 0, sizeof(m_desKey));
    std::memset(&m_rc5Key, 0, sizeof(m_rc5Key));
}

void CEncrypt::setEncMethod(encMethod method)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_method.store(method);
    // A method switch resets both masks to all ones, so every block is processed until a mask is
    // set again.
    m_encMask = 0xFFFFFFFFu;
    m_decMask = 0xFFFFFFFFu;
}

bool CEncrypt::set_key_des(const unsigned char* key)
{
    unsigned char k[8];
    // key must point to at least 8 bytes; they are copied before the lock is taken.
    std::memcpy(k, key, 8);
    std::lock_guard<std::mutex> guard(m_lock);
    Dod::DES_set_key(&k, &m_desKey);
    m_haveDES = true;
    return true;
}

void CEncrypt::set_key_des_masks(const unsigned char* key, uint32_t encMask, uint32_t decMask)
{
    unsigned char k[8];
    std::memcpy(k, key, 8);
    std::lock_guard<std::mutex> guard(m_lock);
    Dod::DES_set_key(&k, &m_desKey);
    m_haveDES = true;
    m_encMask = encMask;
    m_decMask = decMask;
}

void CEncrypt::setEncMask(uint32_t mask)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_encMask = mask;
}

void CEncrypt::setDecMask(uint32_t mask)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_decMask = mask;
}

uint32_t CEncrypt::getEncMask() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_encMask;
}

uint32_t CEncrypt::getDecMask() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_decMask;
}

int CEncrypt::encdec(void* data, unsigned int length, bool encipher)
{
    const int method = m_method.load();
    if (method == ENCDEC_NONE)
        return -1;
    if (method != ENCDEC_DES && method != ENCDEC_RC5)
        return -2;
    const bool des = method == ENCDEC_DES;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!data || length == 0 || !(des ? m_haveDES : m_haveRC5))
        return -1;
    unsigned char* bytes = static_cast<unsigned char*>(data);
    uint32_t& mask = encipher ? m_encMask : m_decMask;
    unsigned int off = 0;
    // The test is written as length - off so the unsigned arithmetic cannot overflow. Length 20,
    // for example, processes the blocks at 0 and 8 and returns 4, leaving the last 4 bytes
    // untouched.
    for (; length - off >= 8; off += 8) {
        // Bit 31 selects the block. Because the mask rotates left after each block, bit 30 decides
        // the next one, and 0xFFFFFFFF processes every block.
        if (mask & 0x80000000u) {
            // Blocks are read and written as two little-endian words whatever the host byte order.
            uint32_t block[2] = {Dod::load_le32(bytes + off), Dod::load_le32(bytes + off + 4)};
            if (des)
                Dod::DES_encrypt1(block, &m_desKey, &Dod::MyDES_SPtrans, encipher ? 1 : 0);
            else if (encipher)
                RC5_32_encrypt(block, &m_rc5Key);
            else
                RC5_32_decrypt(block, &m_rc5Key);
            Dod::store_le32(bytes + off, block[0]);
            Dod::store_le32(bytes + off + 4, block[1]);
        }
        // The mask rotates for skipped blocks too, so its position depends only on how many whole
        // blocks this direction has seen.
        mask = rotl(mask, 1);
    }
    return static_cast<int>(length - off);
}

static int rc5Rounds(const CEncrypt::RC5_32_KEY* key)
{
    // Any other round count falls back to 8. The 34 data words are enough for 16 rounds: 2 + 2 ×
    // 16.
    return (key->rounds == 12 || key->rounds == 16) ? key->rounds : 8;
}

void CEncrypt::RC5_32_encrypt(uint32_t* block, const RC5_32_KEY* key)
{
    const uint32_t* s = key->data;
    uint32_t a = block[0] + s[0];
    uint32_t b = block[1] + s[1];
    const int r = rc5Rounds(key);
    for (int i = 1; i <= r; ++i) {
        a = rotl(a ^ b, b) + s[2 * i];
        b = rotl(b ^ a, a) + s[2 * i + 1];
    }
    block[0] = a;
    block[1] = b;
}

void CEncrypt::RC5_32_decrypt(uint32_t* block, const RC5_32_KEY* key)
{
    const uint32_t* s = key->data;
    uint32_t a = block[0];
    uint32_t b = block[1];
    for (int i = rc5Rounds(key); i >= 1; --i) {
        // Each step undoes an encrypt round in reverse: subtract the subkey, rotate right by the
        // other word, then xor.
        b = rotr(b - s[2 * i + 1], a) ^ a;
        a = rotr(a - s[2 * i], b) ^ b;
    }
    block[0] = a - s[0];
    block[1] = b - s[1];
}
