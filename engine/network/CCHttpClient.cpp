/*
 * Links engine requests to the worker-thread transport. send copies a request's URL, body, headers
 * and timeouts into a job keyed by a sequence number. It retains the request in m_pending and
 * schedules dispatchResponseCallbacks on the director's scheduler. Each tick drains the finished
 * results on the main thread, matches them to pending requests by sequence number, wraps each in a
 * response and calls its target. The schedule is removed once nothing is pending, and shutdown
 * joins the worker before releasing whatever requests remain, without callbacks.
 */
#include "CCHttpClient.h"

#include "HttpTransport.h"

#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"

namespace cocos2d {
namespace extension {

namespace {
CCHttpClient* s_client = nullptr;
}

CCHttpRequest::CCHttpRequest() {}

CCHttpRequest::~CCHttpRequest()
{
    // Drops the reference taken on the target by setResponseCallback.
    if (m_target) m_target->release();
}

void CCHttpRequest::setRequestData(const char* data, unsigned int len)
{
    // A null pointer or zero length clears the body, so getRequestData then returns null.
    if (data && len) m_data.assign(data, data + len);
    else m_data.clear();
}

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_CallFuncND selector)
{
    ccSetRetained(m_target, target);
    m_selector = selector;
}

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_request(request)
{
    if (m_request) m_request->retain();
}

CCHttpResponse::~CCHttpResponse()
{
    if (m_request) m_request->release();
}

CCHttpClient* CCHttpClient::getInstance()
{
    if (!s_client) s_client = new CCHttpClient();
    return s_client;
}

void CCHttpClient::destroyInstance()
{
    if (!s_client) return;
    CCHttpClient* c = s_client;
    // Cleared before shutdown, so a getInstance call during teardown makes a new client instead of
    // returning this one.
    s_client = nullptr;
    c->shutdown();
    c->release();
}

CCHttpClient::CCHttpClient() : m_transport(new HttpTransport()) {}

CCHttpClient::~CCHttpClient()
{
    shutdown();
}

void CCHttpClient::shutdown()
{
    // The scheduler holds a reference while the dispatch is scheduled.
    if (m_scheduled) {
        m_scheduled = false;
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this);
    }
    delete m_transport; // joins the worker first, so nothing touches the requests below
    m_transport = nullptr;
    // Requests still pending are released here and get no callback.
    for (auto& kv : m_pending) kv.second->release();
    m_pending.clear();
}

size_t CCHttpClient::readyCount() const { return m_transport ? m_transport->readyCount() : 0; }

void CCHttpClient::send(CCHttpRequest* request)
{
    // A null request, or a client after shutdown, is ignored and the request is not retained.
    if (!request || !m_transport) return;
    HttpJob job;
    switch (request->getRequestType()) {
    case CCHttpRequest::kHttpGet: job.method = HttpJob::kGet; break;
    case CCHttpRequest::kHttpPost: job.method = HttpJob::kPost; break;
    case CCHttpRequest::kHttpPut: job.method = HttpJob::kPut; break;
    case CCHttpRequest::kHttpDelete: job.method = HttpJob::kDelete; break;
    // New requests default to kHttpUnkown, which is sent as GET with a log line.
    default:
        CCLog("[CCHttpClient::send] request type not set, sending GET: %s", request->getUrl());
        job.method = HttpJob::kGet;
        break;
    }
    // This retain is balanced by the release in dispatchResponseCallbacks or in shutdown.
    request->retain();
    // Sequence numbers start at 1 and only grow, so each result matches at most one pending
    // request.
    job.seq = m_nextSeq++;
    job.url = request->getUrl();
    if (request->getRequestDataSize() > 0)
        job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job.headers = request->getHeaders();
    job.connectTimeout = m_connectTimeout;
    job.readTimeout = m_readTimeout;
    m_pending[job.seq] = request;
    m_transport->post(std::move(job));
    // Scheduled once, with interval 0, so it runs every frame until unscheduled.
    if (!m_scheduled) {
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
        m_scheduled = true;
    }
}

void CCHttpClient::dispatchResponseCallbacks(float)
{
    // Keeps the client alive should a callback destroy the instance.
    retain();
    HttpResult r;
    while (m_transport && m_transport->take(r)) {
        auto it = m_pending.find(r.seq);
        // A result with no pending entry is skipped.
        if (it == m_pending.end()) continue;
        CCHttpRequest* request = it->second;
        // Erased before the callback, so a callback that sends again or reads pendingCount sees
        // the current set.
        m_pending.erase(it);
        CCHttpResponse* response = new CCHttpResponse(request);
        response->setSucceed(r.succeed);
        response->setResponseCode(static_cast<int>(r.code));
        // The setters swap vectors out of r, which the next take refills by move assignment.
        response->setResponseData(r.data);
        response->setResponseHeader(r.header);
        response->setErrorBuffer(r.error.c_str());
        if (!r.succeed) {
            // The query can carry session ids and tokens: only the address is logged.
            std::string where = request->getUrl();
            size_t query = where.find('?');
            if (query != std::string::npos) where.replace(query, std::string::npos, "?...");
            CCLog("[CCHttpClient] %s: %s", where.c_str(), r.error.c_str());
        }
        CCObject* target = request->getTarget();
        SEL_CallFuncND sel = request->getSelector();
        // Runs only when both target and selector are set; the first argument is always null.
        if (target && sel) (target->*sel)(nullptr, response);
        // The response is released after the callback, so a target that keeps it must retain it.
        response->release();
        request->release();
    }
    // Stays scheduled while requests are in flight, even in frames with no results.
    if (m_pending.empty() && m_scheduled) {
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this);
        m_scheduled = false;
    }
    // Balances the retain above; this can free the client if a callback called destroyInstance.
    release();
}

} // namespace extension
} // namespace cocos2d
