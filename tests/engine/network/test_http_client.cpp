// HTTP client against a server of the test's own on 127.0.0.1. Waits poll the
// client's state with a generous bound; nothing asserts on elapsed time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "cocos2d.h"
#include "CCHttpClient.h"
#include "LocalHttpServer.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Target of every response callback. It keeps the last response's fields and counts deliveries.
class Receiver : public CCObject {
public:
    int calls = 0;
    bool succeed = false;
    int code = -1;
    std::string body;
    std::string error;
    // Starts as a non-null value, so expecting null afterwards shows that onDone ran and stored
    // the sender.
    CCNode* client = reinterpret_cast<CCNode*>(1);

    void onDone(CCNode* sender, void* data)
    {
        ++calls;
        client = sender;
        // The callback data is the response; its body bytes are copied so the test can read them
        // after delivery.
        CCHttpResponse* r = static_cast<CCHttpResponse*>(data);
        succeed = r->isSucceed();
        code = r->getResponseCode();
        body.assign(r->getResponseData()->begin(), r->getResponseData()->end());
        error = r->getErrorBuffer();
    }
};

// Sleeps until the worker has finished n responses (bounded, no timing checks).
bool waitReady(size_t n)
{
    // 2000 sleeps of 5 ms bound the wait at about 10 s. A false result fails the test instead of
    // hanging it.
    for (int i = 0; i < 2000; ++i) {
        if (CCHttpClient::getInstance()->readyCount() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Two ticks: a new timer only starts counting on its first tick.
void runScheduler()
{
    for (int i = 0; i < 2; ++i) CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
}

class HttpClientTest : public ::testing::Test {
protected:
    // The fixture holds the only reference, and TearDown releases it.
    void SetUp() override { receiver = new Receiver(); }
    void TearDown() override
    {
        // Destroying the client singleton first means the next test starts with a fresh client,
        // and no response is left for a released receiver.
        CCHttpClient::destroyInstance();
        receiver->release();
    }

    CCHttpRequest* request(const std::string& url, CCHttpRequest::HttpRequestType type = CCHttpRequest::kHttpGet)
    {
        CCHttpRequest* r = new CCHttpRequest();
        r->setRequestType(type);
        r->setUrl(url.c_str());
        // The request retains the target, as the retain-count check in the target test expects.
        r->setResponseCallback(receiver, callfuncND_selector(Receiver::onDone));
        return r;
    }

    // Sends, waits for the worker, then lets the scheduler deliver.
    void roundTrip(CCHttpRequest* r)
    {
        CCHttpClient::getInstance()->send(r);
        // The client keeps its own reference, so the caller can release right after send.
        r->release();
        // An ASSERT inside a helper only returns from the helper; the calling test goes on with
        // its checks.
        ASSERT_TRUE(waitReady(1));
        runScheduler();
    }

    LocalHttpServer server;
    Receiver* receiver = nullptr;
};

TEST_F(HttpClientTest, OkBodyArrivesOnlyWhenTheSchedulerRuns)
{
    CCHttpRequest* r = request(server.url("/ok"));
    CCHttpClient::getInstance()->send(r);
    r->release();
    ASSERT_TRUE(waitReady(1));
    // The worker has finished, but nothing is delivered until the scheduler runs, so the response
    // waits as pending.
    EXPECT_EQ(0, receiver->calls) << "no delivery from the worker thread";
    EXPECT_EQ(1u, CCHttpClient::getInstance()->pendingCount());
    runScheduler();
    EXPECT_EQ(1, receiver->calls);
    EXPECT_TRUE(receiver->succeed);
    EXPECT_EQ(200, receiver->code);
    EXPECT_EQ("hello", receiver->body);
    EXPECT_EQ("", receiver->error);
    EXPECT_EQ(nullptr, receiver->client);
    EXPECT_EQ(0u, CCHttpClient::getInstance()->pendingCount());
    runScheduler();
    EXPECT_EQ(1, receiver->calls) << "delivered once";
}

TEST_F(HttpClientTest, PostSendsTheBodyAsGiven)
{
    CCHttpRequest* r = request(server.url("/echo"), CCHttpRequest::kHttpPost);
    // sizeof minus 1 drops only the terminating NUL. All 16 bytes, the inner NUL included, must
    // reach the server and come back unchanged.
    const char body[] = "user=a b&pwd=x\0y";
    r->setRequestData(body, sizeof body - 1);
    roundTrip(r);
    EXPECT_TRUE(receiver->succeed);
    EXPECT_EQ(std::string(body, sizeof body - 1), receiver->body);
    // Position 0 means the head starts with the POST request line for /echo.
    EXPECT_EQ(0u, server.lastRequestHead().find("POST /echo "));
}

TEST_F(HttpClientTest, ChunkedBodyIsJoined)
{
    roundTrip(request(server.url("/chunked")));
    EXPECT_TRUE(receiver->succeed);
    EXPECT_EQ("abcdefg", receiver->body);
}

TEST_F(HttpClientTest, FailuresAreReportedInTheResponse)
{
    struct Case {
        std::string url;
        int code;
    };
    // Each case must fail with a non-empty error. The code is 404 where the server answered with a
    // status, and 0 where no HTTP status came back: refused port, non-HTTP reply, file scheme,
    // empty URL.
    const Case cases[] = {
        {server.url("/missing"), 404},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", 0},
        {server.url("/garbage"), 0},
        {"file:///etc/passwd", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Reset so that each case checks exactly one delivery.
        receiver->calls = 0;
        roundTrip(request(c.url));
        EXPECT_EQ(1, receiver->calls);
        EXPECT_FALSE(receiver->succeed);
        EXPECT_EQ(c.code, receiver->code);
        EXPECT_NE("", receiver->error);
    }
}

TEST_F(HttpClientTest, HangingServerTimesOut)
{
    // The /hang path never answers, so only this read timeout ends the transfer, within
    // waitReady's bound.
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    roundTrip(request(server.url("/hang")));
    EXPECT_EQ(1, receiver->calls);
    EXPECT_FALSE(receiver->succeed);
    EXPECT_NE("", receiver->error);
}

TEST_F(HttpClientTest, RequestKeepsItsTargetAlive)
{
    Receiver* target = new Receiver();
    CCHttpRequest* r = new CCHttpRequest();
    r->setRequestType(CCHttpRequest::kHttpGet);
    r->setUrl(server.url("/ok").c_str());
    r->setResponseCallback(target, callfuncND_selector(Receiver::onDone));
    // One reference comes from new and one is taken by setResponseCallback.
    EXPECT_EQ(2u, target->retainCount());
    CCHttpClient::getInstance()->send(r);
    r->release();
    target->release(); // the caller lets go; the request still holds it
    ASSERT_TRUE(waitReady(1));
    runScheduler(); // would crash on a freed target
    SUCCEED();
}

TEST_F(HttpClientTest, DestroyWithRequestsInFlightDropsThem)
{
    CCHttpRequest* r = request(server.url("/hang"));
    CCHttpClient::getInstance()->send(r);
    r->release();
    CCHttpClient::destroyInstance(); // aborts the hanging transfer
    runScheduler();
    // The dropped request never reaches the receiver, even after the scheduler runs.
    EXPECT_EQ(0, receiver->calls);
}

} // namespace
