#ifndef DOD_BYTEBUFFER_H
#define DOD_BYTEBUFFER_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "DodTrace.h"

namespace Dod {

// Growable storage: a byte vector, 64 KB at once.
struct ByteVectorStorage {
    static constexpr bool growable = true;
    static constexpr unsigned initialCapacity = 65536;
    std::vector<unsigned char> bytes;
    ByteVectorStorage() : bytes(initialCapacity) {}
    unsigned char* data() { return bytes.data(); }
    const unsigned char* data() const { return bytes.data(); }
    void resize(unsigned n) { bytes.resize(n); }
};

// Fixed storage: an array that lives wherever the buffer lives (the stack).
template <unsigned N>
struct ByteArrayStorage {
    static constexpr bool growable = false;
    static constexpr unsigned initialCapacity = N;
    unsigned char bytes[N];
    unsigned char* data() { return bytes; }
    const unsigned char* data() const { return bytes; }
    void resize(unsigned) {}
};

// Byte queue with a read offset and a write offset. Every operation checks
// its offsets; a failed check is traced and the operation refused.
template <typename Storage>
class ByteBuffer {
public:
    ByteBuffer() : m_capacity(Storage::initialCapacity) {}

    unsigned capacity() const { return m_capacity; }
    unsigned rd_pos() const { return m_rd; }
    unsigned wr_pos() const { return m_wr; }

    // Unread bytes.
    unsigned char* rd_buf() { return m_store.data() + m_rd; }
    const unsigned char* rd_buf() const { return m_store.data() + m_rd; }
    unsigned rd_size() const { return m_wr - m_rd; }
    bool rd_ready() const { return m_wr > m_rd; }

    // Free space behind the write offset.
    unsigned char* wr_buf() { return m_store.data() + m_wr; }
    unsigned wr_size() const { return m_capacity - m_wr; }

    unsigned char* data() { return m_store.data(); }

    // Appends bytes, keeping 8 spare bytes behind them for cipher padding.
    bool put(const void* bytes, unsigned length)
    {
        if (length > kMaxCapacity) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, m_wr, length);
            return false;
        }
        if (Storage::growable && !wr_reserve(length + 8u))
            return false;
        if (wr_size() < length) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, m_wr, length);
            return false;
        }
        if (length)
            std::memcpy(wr_buf(), bytes, length);
        m_wr += length;
        return true;
    }

    // Makes sure at least n bytes are free behind the write offset, growing
    // by n rounded up to 64 KB when the storage can grow.
    bool wr_reserve(unsigned n)
    {
        if (wr_size() >= n)
            return true;
        if (!Storage::growable) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, m_wr, n);
            return false;
        }
        const uint64_t step = (uint64_t(n) + 65535u) / 65536u * 65536u;
        return grow(step);
    }

    // Adds bytes of capacity (growable storage only).
    bool grow(uint64_t extra)
    {
        const uint64_t wanted = uint64_t(m_capacity) + extra;
        if (!Storage::growable || wanted > kMaxCapacity) {
            TRACE("[缓冲区异常] %s, %u, %u, %u, %u", __FILE__, __LINE__, m_capacity,
                  static_cast<unsigned>(extra), m_wr);
            return false;
        }
        m_store.resize(static_cast<unsigned>(wanted));
        m_capacity = static_cast<unsigned>(wanted);
        return true;
    }

    // Marks n bytes written in place at the write offset.
    bool wr_flip(unsigned n)
    {
        if (n > wr_size()) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, m_wr, n);
            return false;
        }
        m_wr += n;
        return true;
    }

    // Consumes n bytes; compacts when the unread rest fits before the read
    // offset. Buffers never shrink.
    bool rd_flip(unsigned n)
    {
        if (n > rd_size()) {
            TRACE("[缓冲区异常] %s, %u, %u, %u", __FILE__, __LINE__, m_rd, n);
            return false;
        }
        m_rd += n;
        if (m_rd == m_wr) {
            m_rd = m_wr = 0;
        } else if (m_rd >= m_wr - m_rd) {
            const unsigned rest = m_wr - m_rd;
            std::memmove(m_store.data(), m_store.data() + m_rd, rest);
            m_rd = 0;
            m_wr = rest;
        }
        return true;
    }

    void reset() { m_rd = m_wr = 0; }

private:
    static constexpr uint64_t kMaxCapacity = 0x40000000u; // 1 GB: far past any sane queue

    Storage m_store;
    unsigned m_capacity;
    unsigned m_rd = 0;
    unsigned m_wr = 0;
};

typedef ByteBuffer<ByteVectorStorage> t_BufferCmdQueue;
// Staging buffer of one outgoing frame: the largest command compressed.
typedef ByteBuffer<ByteArrayStorage<78666> > t_StackCmdQueue;

} // namespace Dod

#endif
