// The lock-free ring that hands received commands to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "MsgQueue.h"

namespace {

template <unsigned N>
class FailingQueue : public Dod::MsgQueue<N> {
public:
    int failNext = 0; // allocations to refuse
protected:
    unsigned char* allocate(unsigned int size) override
    {
        if (failNext > 0) {
            --failNext;
            return nullptr;
        }
        return Dod::MsgQueue<N>::allocate(size);
    }
};

void putNumber(Dod::MsgQueue<1024>& q, uint32_t v)
{
    ASSERT_TRUE(q.put(&v, sizeof(v)));
}

template <class Q>
std::vector<uint32_t> takeAll(Q& q)
{
    std::vector<uint32_t> out;
    q.consume([&out](const unsigned char* bytes, unsigned int size) {
        uint32_t v = 0;
        EXPECT_EQ(size, sizeof(v));
        memcpy(&v, bytes, sizeof(v));
        out.push_back(v);
    });
    return out;
}

std::vector<uint32_t> range(uint32_t from, uint32_t to)
{
    std::vector<uint32_t> v;
    for (uint32_t i = from; i < to; ++i)
        v.push_back(i);
    return v;
}

} // namespace

TEST(MsgQueueTest, FullRingSpillsIntoOverflowInArrivalOrder)
{
    Dod::MsgQueue<1024> q;
    for (uint32_t i = 0; i < 1025; ++i)
        putNumber(q, i);
    EXPECT_EQ(q.overflowSize(), 1u);
    // All 1,024 slots are used at once; the 1,025th waits.
    EXPECT_EQ(takeAll(q), range(0, 1024));
    EXPECT_TRUE(takeAll(q).empty());
    // The next put moves the waiting one in first, then takes its own slot.
    putNumber(q, 1025);
    EXPECT_EQ(q.overflowSize(), 0u);
    EXPECT_EQ(takeAll(q), range(1024, 1026));
}

TEST(MsgQueueTest, IdleFlushMovesTheOverflowWithoutANewMessage)
{
    Dod::MsgQueue<1024> q;
    for (uint32_t i = 0; i < 1030; ++i)
        putNumber(q, i);
    EXPECT_EQ(takeAll(q), range(0, 1024));
    EXPECT_FALSE(q.putQueueToArray());
    EXPECT_EQ(takeAll(q), range(1024, 1030));
}

TEST(MsgQueueTest, WrapsAroundManyTimes)
{
    Dod::MsgQueue<1024> q;
    uint32_t next = 0;
    std::vector<uint32_t> got;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 700; ++i)
            putNumber(q, next++);
        auto part = takeAll(q);
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, range(0, next));
}

TEST(MsgQueueTest, MessageWithoutMemoryIsDroppedOthersKeepOrder)
{
    FailingQueue<1024> q;
    uint32_t v = 1;
    ASSERT_TRUE(q.put(&v, 4));
    q.failNext = 1;
    v = 2;
    EXPECT_FALSE(q.put(&v, 4));
    v = 3;
    ASSERT_TRUE(q.put(&v, 4));
    EXPECT_EQ(takeAll(q), std::vector<uint32_t>({1, 3}));
}

TEST(MsgQueueTest, ProducerAndConsumerThreadsKeepEveryMessageInOrder)
{
    // Small ring so that the overflow is used a lot.
    Dod::MsgQueue<16> q;
    const uint32_t total = 200000;
    std::atomic<bool> producerDone{false};
    std::thread producer([&] {
        for (uint32_t i = 0; i < total; ++i) {
            ASSERT_TRUE(q.put(&i, sizeof(i)));
        }
        // What is left in the overflow moves in as slots free up.
        while (q.putQueueToArray())
            std::this_thread::yield();
        producerDone.store(true);
    });
    std::vector<uint32_t> got;
    got.reserve(total);
    bool ordered = true;
    while (got.size() < total) {
        const bool done = producerDone.load();
        const unsigned n = q.consume([&](const unsigned char* bytes, unsigned int size) {
            uint32_t v;
            memcpy(&v, bytes, sizeof(v));
            ordered = ordered && size == sizeof(v) && v == got.size();
            got.push_back(v);
        });
        if (n == 0 && done)
            break; // nothing more can arrive
        if (n == 0)
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(got.size(), total);
}

TEST(MsgQueueTest, DestructionFreesRingAndOverflow)
{
    // Run under the leak checker: nothing may stay allocated.
    auto* q = new Dod::MsgQueue<1024>();
    for (uint32_t i = 0; i < 3000; ++i)
        putNumber(*q, i);
    delete q;
}
