// The libcurl side of the HTTP client: a worker thread that runs queued
// transfers one at a time and keeps their results for the main thread.
// Holds no engine objects, so nothing reference-counted crosses threads.
#ifndef KAV_HTTP_TRANSPORT_H
#define KAV_HTTP_TRANSPORT_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cocos2d {
namespace extension {

struct HttpJob {
    enum Method { kGet, kPost, kPut, kDelete };
    uint64_t seq = 0;
    Method method = kGet;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    int connectTimeout = 30; // seconds
    int readTimeout = 60;    // seconds, whole transfer
};

struct HttpResult {
    uint64_t seq = 0;
    bool succeed = false;
    long code = 0;                 // HTTP status, 0 when none came
    std::vector<char> data;        // body
    std::vector<char> header;      // raw header lines
    std::string error;             // empty on success
};

class HttpTransport {
public:
    // Bodies above this are refused, so a runaway server cannot exhaust memory.
    static const size_t kMaxBodyBytes = 64u * 1024u * 1024u;

    HttpTransport();
    ~HttpTransport(); // aborts the running transfer and joins the thread

    void post(HttpJob job);
    // Takes one finished result; false when none is ready.
    bool take(HttpResult& out);
    size_t readyCount();

    // Runs one transfer on the calling thread (the worker uses it).
    static HttpResult perform(const HttpJob& job, const std::atomic<bool>* abortFlag);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<HttpJob> m_jobs;
    std::deque<HttpResult> m_results;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

} // namespace extension
} // namespace cocos2d

#endif
