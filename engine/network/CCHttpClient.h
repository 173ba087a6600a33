// Sends CCHttpRequests on a worker thread and calls their targets back on the
// main thread, from the director's scheduler.
#ifndef KAV_CC_HTTP_CLIENT_H
#define KAV_CC_HTTP_CLIENT_H

#include <cstdint>
#include <map>

#include "CCHttpRequest.h"
#include "CCHttpResponse.h"

namespace cocos2d {
namespace extension {

class HttpTransport;

class CCHttpClient : public CCObject {
public:
    static CCHttpClient* getInstance();
    // Stops the worker; pending requests are dropped without callbacks.
    static void destroyInstance();

    // Retains the request until its callback has run.
    void send(CCHttpRequest* request);

    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }

    // Requests sent whose callback has not run yet.
    size_t pendingCount() const { return m_pending.size(); }
    // Responses finished on the worker and waiting for the scheduler.
    size_t readyCount() const;

    // Scheduler callback: delivers every finished response (from the
    // scheduler's second tick after a send on, as timers start counting then).
    void dispatchResponseCallbacks(float dt);

private:
    CCHttpClient();
    virtual ~CCHttpClient();
    void shutdown();

    HttpTransport* m_transport;
    std::map<uint64_t, CCHttpRequest*> m_pending;
    uint64_t m_nextSeq = 1;
    bool m_scheduled = false;
    int m_connectTimeout = 30;
    int m_readTimeout = 60;
};

} // namespace extension
} // namespace cocos2d

#endif
