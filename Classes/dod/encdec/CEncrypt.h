#ifndef DOD_ENCDEC_CENCRYPT_H
#define DOD_ENCDEC_CENCRYPT_H

#include <atomic>
#include <cstdint>
#include <mutex>

#include "MyDes.h"

// Stream cipher of the game connection: the stream is cut into 8-byte
// blocks and each block is enciphered or left plain according to a 32-bit
// mask per direction that rotates one bit per block.
//
// The send thread uses the encipher mask, the receive thread the decipher
// mask; the key schedule is shared. A lock covers each call, so a key or mask
// switch from another thread never lands in the middle of a batch.
class CEncrypt {
public:
    // A fixed type: a method number read from elsewhere may lie outside the list.
    enum encMethod : int { ENCDEC_NONE = 0, ENCDEC_DES = 1, ENCDEC_RC5 = 2 };

    struct RC5_32_KEY {
        int rounds;
        uint32_t data[34];
    };

    CEncrypt();

    void setEncMethod(encMethod method);
    encMethod getEncMethod() const { return static_cast<encMethod>(m_method.load()); }

    // Builds the DES key schedule from 8 bytes; always true.
    bool set_key_des(const unsigned char* key);
    // Key and both masks in one step (used for the session key switch).
    void set_key_des_masks(const unsigned char* key, uint32_t encMask, uint32_t decMask);
    bool hasDesKey() const { return m_haveDES; }

    void setEncMask(uint32_t mask);
    void setDecMask(uint32_t mask);
    uint32_t getEncMask() const;
    uint32_t getDecMask() const;

    // encipher true: sending direction. Returns the bytes after the last whole
    // block, -1 with method none / no key / null data, -2 for an unknown method.
    int encdec(void* data, unsigned int length, bool encipher);

    static void RC5_32_encrypt(uint32_t* block, const RC5_32_KEY* key);
    static void RC5_32_decrypt(uint32_t* block, const RC5_32_KEY* key);

private:
    mutable std::mutex m_lock;
    Dod::DES_ks m_desKey;
    RC5_32_KEY m_rc5Key;
    bool m_haveDES = false;
    bool m_haveRC5 = false; // no RC5 key schedule exists, so it stays false
    std::atomic<int> m_method{ENCDEC_NONE};
    uint32_t m_encMask = 0;
    uint32_t m_decMask = 0;
};

#endif
