#ifndef NETWORK_MSGQUEUE_H
#define NETWORK_MSGQUEUE_H

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>

namespace Dod {

// Hands heap copies of messages from one producer thread to one consumer
// thread without a lock: a ring of N slots, with an overflow queue (touched
// by the producer only) for messages that find the ring full. A slot's used
// flag passes ownership: the producer fills size and pointer before setting
// it (release), the consumer frees the copy before clearing it.
template <unsigned N>
class MsgQueue {
    static_assert(N > 0 && (N & (N - 1)) == 0, "ring size is a power of two");

public:
    MsgQueue() = default;
    MsgQueue(const MsgQueue&) = delete;
    MsgQueue& operator=(const MsgQueue&) = delete;
    virtual ~MsgQueue() { clear(); }

    // Producer: queues a copy. False (message lost) when no copy can be made.
    bool put(const void* data, unsigned int size)
    {
        unsigned char* copy = allocate(size);
        if (!copy)
            return false;
        if (size)
            std::memcpy(copy, data, size);
        if (putQueueToArray() || m_slots[m_write].used.load(std::memory_order_acquire)) {
            m_overflow.push_back(Entry{size, copy});
            return true;
        }
        store(size, copy);
        return true;
    }

    // Producer: moves overflow entries into free slots, oldest first. True
    // when the ring is full and entries remain.
    bool putQueueToArray()
    {
        while (!m_overflow.empty()) {
            if (m_slots[m_write].used.load(std::memory_order_acquire))
                return true;
            Entry e = m_overflow.front();
            m_overflow.pop_front();
            store(e.size, e.data);
        }
        return false;
    }

    // Consumer: calls f(bytes, size) for every message in the ring in order,
    // then frees it. Returns how many were handed on.
    template <class F>
    unsigned int consume(F&& f)
    {
        unsigned int count = 0;
        for (;;) {
            Slot& slot = m_slots[m_read];
            if (!slot.used.load(std::memory_order_acquire))
                break;
            f(slot.data, slot.size);
            delete[] slot.data;
            slot.data = nullptr;
            slot.size = 0;
            m_read = (m_read + 1) & (N - 1);
            slot.used.store(0, std::memory_order_release);
            ++count;
        }
        return count;
    }

    // Frees every queued copy. Only when neither side uses the queue.
    void clear()
    {
        for (;;) {
            putQueueToArray();
            if (consume([](const unsigned char*, unsigned int) {}) == 0 && m_overflow.empty())
                break;
        }
    }

    // With both sides on one thread: calls f(bytes, size) for every message, oldest first,
    // leaving them queued.
    template <class F>
    void forEach(F&& f) const
    {
        for (unsigned int n = 0; n < N; ++n) {
            const Slot& slot = m_slots[(m_read + n) & (N - 1)];
            if (!slot.used.load(std::memory_order_acquire))
                break;
            f(slot.data, slot.size);
        }
        for (const Entry& e : m_overflow)
            f(e.data, e.size);
    }

    // Producer side only.
    size_t overflowSize() const { return m_overflow.size(); }
    // Consumer side only: messages ready in the ring.
    unsigned int readyCount() const
    {
        unsigned int n = 0;
        while (n < N && m_slots[(m_read + n) & (N - 1)].used.load(std::memory_order_acquire))
            ++n;
        return n;
    }

protected:
    virtual unsigned char* allocate(unsigned int size)
    {
        return new (std::nothrow) unsigned char[size ? size : 1];
    }

private:
    struct Slot {
        std::atomic<uint8_t> used{0};
        unsigned int size = 0;
        unsigned char* data = nullptr;
    };
    struct Entry {
        unsigned int size;
        unsigned char* data;
    };

    void store(unsigned int size, unsigned char* data)
    {
        Slot& slot = m_slots[m_write];
        slot.size = size;
        slot.data = data;
        slot.used.store(1, std::memory_order_release);
        m_write = (m_write + 1) & (N - 1);
    }

    Slot m_slots[N];
    std::deque<Entry> m_overflow;
    unsigned int m_read = 0;  // consumer only
    unsigned int m_write = 0; // producer only
};

} // namespace Dod

#endif
