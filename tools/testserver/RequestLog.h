#ifndef KAV_TESTSERVER_REQUESTLOG_H
#define KAV_TESTSERVER_REQUESTLOG_H

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kavtest {

class Gateway;

// Records the requests a player makes in the confirmation box, on the world map, in the
// events hub, on the hero picker and in mail, friends and chat, on the stage list and the old tower, on the equipment and rune screens, on the growth screens and the hero list, on the hero quality upgrade, whether or not a feature of the gateway answers them: the packed commands by id,
// the protobuf requests by type name. Each is kept for the test, logged, and written to a file
// when one is given.
class RequestLog {
public:
    struct Entry {
        uint16_t id = 0;
        std::string type; // protobuf requests: their type name
        std::vector<unsigned char> bytes;
    };

    explicit RequestLog(Gateway& gateway);
    ~RequestLog();

    // One line per request: "<id or type> <hex of the bytes>".
    bool writeTo(const std::string& path);

    // The first recorded request of that id (packed) or type (protobuf) not taken yet;
    // false after timeoutMs.
    bool take(uint16_t id, Entry& out, int timeoutMs);
    bool take(const std::string& type, Entry& out, int timeoutMs);
    size_t size();

    static const std::vector<uint16_t>& commandIds();
    static const std::vector<std::string>& messageTypes();

private:
    void record(Entry entry);
    bool takeIf(const std::function<bool(const Entry&)>& match, Entry& out, int timeoutMs);

    std::mutex m_lock;
    std::condition_variable m_cond;
    std::vector<Entry> m_entries;
    FILE* m_file = nullptr;
    Gateway& m_gateway;
};

} // namespace kavtest

#endif
