// tools/accountservice run on a free loopback port for one test, with its fault and request
// controls, and a pump that turns the main run loop and the director as the client's loop does.
#ifndef KAV_TESTS_ACCOUNT_SERVICE_H
#define KAV_TESTS_ACCOUNT_SERVICE_H

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "CCApplication.h"
#include "CCDirector.h"
#include "CCHttpClient.h"
#include "QKHttp.h"
#include "python_service.h"

namespace kavtest {

class AccountService {
public:
    // folder: a private folder of the test (the port file goes there).
    explicit AccountService(const std::string& folder)
        : m_process("tools/accountservice/account_service.py", folder), port(m_process.port)
    {
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // A GET answered at once (the test's own requests, not the client's).
    std::string get(const std::string& target) const
    {
        std::string body;
        CURL* curl = curl_easy_init();
        std::string url = base() + target;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return body;
    }
    // mode: code:N, status:N, empty, garbage, json:TEXT, none.
    void fault(const std::string& path, const std::string& mode) const
    {
        get("/_control/fault?path=" + QKHttp::escape(path) + "&mode=" + QKHttp::escape(mode));
    }
    // The request targets received so far ("/path?query").
    std::vector<std::string> requests() const
    {
        nlohmann::json reply = nlohmann::json::parse(get("/_control/requests"), nullptr, false);
        std::vector<std::string> out;
        if (reply.is_object() && reply["requests"].is_array())
            for (const auto& r : reply["requests"]) out.push_back(r.get<std::string>());
        return out;
    }
    // The received targets whose path is path.
    std::vector<std::string> requestsTo(const std::string& path) const
    {
        std::vector<std::string> out;
        for (const std::string& r : requests())
            if (r.compare(0, path.size() + 1, path + "?") == 0 || r == path) out.push_back(r);
        return out;
    }

private:
    PythonService m_process;

public:
    const int port;

private:
    static size_t write(char* data, size_t size, size_t n, void* out)
    {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    }
};

// One turn of the client's loop: the run-loop sources, then the director's tick (nothing
// while its display link is stopped).
inline void loopTurn()
{
    cocos2d::CCApplication::runRunLoopSources();
    cocos2d::CCDirector::sharedDirector()->mainLoop();
}

// Turns the loop until done() or the time runs out; returns done().
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        loopTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Turns the loop for a while (to see that something does not happen).
inline void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

} // namespace kavtest

#endif
