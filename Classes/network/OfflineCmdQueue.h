#ifndef NETWORK_OFFLINECMDQUEUE_H
#define NETWORK_OFFLINECMDQUEUE_H

#include <cstddef>
#include <deque>
#include <vector>

// Copies of the requests sent while the connection was down, oldest first,
// waiting for the next gateway login. Bounded: a full queue refuses a copy
// instead of dropping an older one. Main thread only.
class OfflineCmdQueue {
public:
    typedef std::vector<unsigned char> Command;

    explicit OfflineCmdQueue(size_t capacity = 1024) : m_capacity(capacity) {}

    // False (nothing kept) when the queue is full.
    bool push(const void* command, size_t length)
    {
        if (m_commands.size() >= m_capacity)
            return false;
        const unsigned char* bytes = static_cast<const unsigned char*>(command);
        m_commands.emplace_back(bytes, bytes + length);
        return true;
    }
    // Takes every copy out, oldest first, leaving the queue empty.
    std::deque<Command> takeAll()
    {
        std::deque<Command> all;
        all.swap(m_commands);
        return all;
    }
    void clear() { m_commands.clear(); }

    size_t size() const { return m_commands.size(); }
    bool empty() const { return m_commands.empty(); }
    size_t capacity() const { return m_capacity; }
    const std::deque<Command>& commands() const { return m_commands; }

private:
    size_t m_capacity;
    std::deque<Command> m_commands;
};

#endif
