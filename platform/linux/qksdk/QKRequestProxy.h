// The account SDK's web requests that the game reaches: the conversion of the channel's
// session into a maker account, and the creation of a payment order. Each builds its URL
// (every value percent-encoded), sends a GET and reads the JSON reply on the main thread:
// on success it stores what it learned and calls the block; on any failure it shows an alert
// and does not call the block (the conversion then calls its failure block, so that the login
// that waits on it ends).
#ifndef KAV_QKREQUESTPROXY_H
#define KAV_QKREQUESTPROXY_H

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "QKDict.h"

class QKRequestProxy {
public:
    // Gets the reply's "extra" (its plain members), or null when there is none.
    typedef std::function<void(const QKDict* extra)> ConvertBlock;
    typedef std::function<void()> OrderBlock;
    // After the alert of a failed conversion.
    typedef std::function<void()> FailBlock;

    static void requestConvertWithUID(const std::string& account, const std::string& sessionId, ConvertBlock block,
                                      FailBlock failed = nullptr);
    static void requestMakeOrderWithBlock(OrderBlock block);

    // The URLs, from the SDK's state.
    static std::string convertURL(const std::string& account, const std::string& sessionId);
    static std::string makeOrderURL();

    // Alert texts.
    static const char* const kNetworkError; // no answer
    static const char* const kUnknownError; // not JSON, or a reply missing what it must hold
    static const char* const kServerBusy;   // a status other than 200, or an empty body

    // Reads a reply: true with the JSON object when it says code 0; otherwise shows the
    // alert and logs under the request's name (tokens never).
    static bool readReply(const char* name, int status, const std::string& body, nlohmann::json& out);
    // The replies' handling (status 0: no answer came).
    static void onConvertReply(int status, const std::string& body, const ConvertBlock& block,
                               const FailBlock& failed = nullptr);
    static void onOrderReply(int status, const std::string& body, const OrderBlock& block);
    static void alert(const std::string& message);
};

#endif
