// GET requests of the account SDK and the desktop channel over the engine's HTTP client,
// answered on the main thread (through the main run loop also while the display link is
// stopped).
#ifndef KAV_QKHTTP_H
#define KAV_QKHTTP_H

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class QKHttp {
public:
    struct Reply {
        int status = 0; // 0: no answer came (connection error)
        std::string body;
    };
    typedef std::function<void(const Reply&)> Handler;

    // Sends a GET of the URL; the handler gets the answer on the main thread.
    static void get(const std::string& url, Handler handler);

    // One query value percent-encoded as UTF-8 (letters, digits and "-._~" kept).
    static std::string escape(const std::string& value);

    // A JSON object from a reply body; a discarded value when the body is not one.
    static nlohmann::json parseObject(const std::string& body);
    // A reply for the log, secrets (tokens, session ids, passwords, auth codes) hidden.
    static std::string describe(const nlohmann::json& reply);
    // A whole number in the reply: a JSON integer, or a text of digits with an optional sign.
    // False when the key is missing or holds anything else.
    static bool readInt(const nlohmann::json& reply, const char* key, long long& out);
    // A text in the reply, or a whole number written in decimal. False otherwise.
    static bool readText(const nlohmann::json& reply, const char* key, std::string& out);
};

#endif
