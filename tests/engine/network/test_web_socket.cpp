// Web socket against an echo server on 127.0.0.1; callbacks come only from
// the scheduler. Waits are bounded polls, never timed assertions.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cocos2d.h"
#include "LocalHttpServer.h"
#include "LocalWebSocketServer.h"
#include "WebSocket.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Delegate that logs each callback in order; message payloads are kept in texts or binaries.
struct Recorder : public WebSocket::Delegate {
    std::vector<std::string> events;
    std::vector<std::string> texts;
    std::vector<std::vector<unsigned char>> binaries;
    bool deleteOnClose = false;

    void onOpen(WebSocket*) override { events.push_back("open"); }
    void onMessage(WebSocket*, const WebSocket::Data& d) override
    {
        events.push_back(d.isBinary ? "binary" : "text");
        // Text is built from pointer and length, so non-ASCII bytes are kept exactly as received.
        if (d.isBinary) binaries.emplace_back(d.bytes, d.bytes + d.len);
        else texts.emplace_back(d.bytes, static_cast<size_t>(d.len));
    }
    void onClose(WebSocket* ws) override
    {
        events.push_back("close");
        // Deleting the socket from inside its own callback is what the deletion test exercises.
        if (deleteOnClose) delete ws;
    }
    void onError(WebSocket*, const WebSocket::ErrorCode& e) override
    {
        // The error code is logged as its integer value, for example "error:1".
        events.push_back("error:" + std::to_string(static_cast<int>(e)));
    }
};

// Ticks the scheduler until pred holds (bounded).
template <class Pred>
bool tickUntil(Pred pred)
{
    for (int i = 0; i < 2000; ++i) {
        // Ticks before checking, so pred sees what that tick delivered. 2000 rounds of 5 ms bound
        // the wait at about 10 s.
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(WebSocket, EchoesTextAndBinaryThenCloses)
{
    LocalWebSocketServer server;
    Recorder r;
    WebSocket ws;
    // init only starts the connection; its result says whether the URL was accepted.
    ASSERT_TRUE(ws.init(r, server.url()));
    // The worker may have opened it already; the open event waits for a tick.
    EXPECT_TRUE(ws.getReadyState() == WebSocket::kStateConnecting || ws.getReadyState() == WebSocket::kStateOpen);
    EXPECT_TRUE(r.events.empty());
    ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
    ASSERT_EQ("open", r.events[0]);
    EXPECT_EQ(WebSocket::kStateOpen, ws.getReadyState());

    // The non-ASCII bytes must survive the echo unchanged.
    ws.send("hello \xE4\xBD\xA0");
    const unsigned char bin[] = {0, 1, 2, 255};
    ws.send(bin, sizeof bin);
    std::string big(70000, 'x'); // over one 16-bit frame length
    ws.send(big);
    // The 70000-byte text needs the 64-bit length form in both directions.
    ASSERT_TRUE(tickUntil([&] { return r.texts.size() == 2 && r.binaries.size() == 1; }));
    EXPECT_EQ("hello \xE4\xBD\xA0", r.texts[0]);
    EXPECT_EQ(big.size(), r.texts[1].size());
    // EXPECT_TRUE keeps a mismatch from printing both 70000-character strings.
    EXPECT_TRUE(big == r.texts[1]);
    EXPECT_EQ(std::vector<unsigned char>(bin, bin + sizeof bin), r.binaries[0]);

    ws.close();
    ASSERT_TRUE(tickUntil([&] { return r.events.back() == "close"; }));
    EXPECT_EQ(WebSocket::kStateClosed, ws.getReadyState());
    // The client may be done before the server's thread has read the closing frame.
    EXPECT_TRUE(tickUntil([&] { return server.closesReceived.load() == 1; }));
    EXPECT_EQ(1, server.closesReceived.load());
}

TEST(WebSocket, CallbacksWaitForTheScheduler)
{
    LocalWebSocketServer server;
    Recorder r;
    WebSocket ws;
    ASSERT_TRUE(ws.init(r, server.url()));
    // Sleeps without ticking for up to 2 s, so the state can become open while no callback has
    // been delivered.
    for (int i = 0; i < 400 && ws.getReadyState() != WebSocket::kStateOpen; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(WebSocket::kStateOpen, ws.getReadyState());
    EXPECT_TRUE(r.events.empty()) << "nothing is delivered off the main thread";
    ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
    EXPECT_EQ("open", r.events[0]);
}

TEST(WebSocket, FailuresReachOnError)
{
    {
        Recorder r;
        WebSocket ws;
        // Nothing listens on the closed port, so the connect fails; the failure is reported as
        // error code 1 on a tick.
        ASSERT_TRUE(ws.init(r, "ws://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/"));
        ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
        EXPECT_EQ("error:1", r.events[0]);
        EXPECT_EQ(WebSocket::kStateClosed, ws.getReadyState());
    }
    {
        LocalWebSocketServer server;
        // The server reads the request but answers 404, which also surfaces as error code 1.
        server.refuseHandshake = true;
        Recorder r;
        WebSocket ws;
        ASSERT_TRUE(ws.init(r, server.url()));
        ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
        EXPECT_EQ("error:1", r.events[0]);
    }
    Recorder r;
    WebSocket ws;
    // init itself rejects these URLs: the wrong scheme, a port above 65535, and no host.
    EXPECT_FALSE(ws.init(r, "http://127.0.0.1/"));
    EXPECT_FALSE(ws.init(r, "ws://127.0.0.1:99999/"));
    EXPECT_FALSE(ws.init(r, "ws:///path"));
}

TEST(WebSocket, DeletingInsideACallbackIsSafe)
{
    LocalWebSocketServer server;
    Recorder r;
    // onClose deletes ws, so the test never touches ws after the close event.
    r.deleteOnClose = true;
    WebSocket* ws = new WebSocket();
    ASSERT_TRUE(ws->init(r, server.url()));
    ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
    ws->close();
    ASSERT_TRUE(tickUntil([&] { return r.events.back() == "close"; }));
    // More ticks must not touch the deleted socket.
    for (int i = 0; i < 5; ++i) CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
}

TEST(WebSocket, DestroyWhileOpenGivesNoCallback)
{
    LocalWebSocketServer server;
    Recorder r;
    {
        // Destroyed at the end of this block while still open.
        WebSocket ws;
        ASSERT_TRUE(ws.init(r, server.url()));
        ASSERT_TRUE(tickUntil([&] { return !r.events.empty(); }));
    }
    // Ticks after destruction must deliver nothing, so the log holds only the open event.
    for (int i = 0; i < 5; ++i) CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(std::vector<std::string>{"open"}, r.events);
}

} // namespace
