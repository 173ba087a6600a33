/*
 * Runs HTTP transfers with libcurl on one worker thread. post queues a job under the mutex and
 * starts the thread on first use. run takes jobs in order, performs each outside the lock, and
 * appends the result for take to hand back on the caller's thread. The destructor sets m_quit,
 * which wakes the worker, aborts a running transfer through curl's progress callback and discards
 * its result. perform builds one easy handle per job, caps body and header sizes, and reports
 * failures as error text in the result.
 */
#include "HttpTransport.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace cocos2d {
namespace extension {

namespace {

// curl_global_init runs once per process, however many transports are created.
std::once_flag s_curlInit;

struct Sink {
    std::vector<char>* buf;
    bool overflow;
};

size_t writeInto(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    Sink* sink = static_cast<Sink*>(userdata);
    size_t n = size * nmemb;
    // The cap applies separately to the body and to the headers, since each has its own Sink; a
    // chunk that takes the body past 64 MiB fails the whole transfer.
    if (sink->buf->size() + n > HttpTransport::kMaxBodyBytes) {
        sink->overflow = true;
        return 0; // makes curl stop with a write error
    }
    sink->buf->insert(sink->buf->end(), ptr, ptr + n);
    return n;
}

// curl calls this during the transfer; returning nonzero aborts it with an error.
int abortCheck(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const std::atomic<bool>* flag = static_cast<const std::atomic<bool>*>(clientp);
    return (flag && flag->load()) ? 1 : 0;
}

} // namespace

HttpTransport::HttpTransport()
{
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransport::~HttpTransport()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the worker cannot miss it between testing the predicate and
        // waiting.
        m_quit = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void HttpTransport::post(HttpJob job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // The worker thread starts on the first post.
    if (!m_thread.joinable()) m_thread = std::thread(&HttpTransport::run, this);
    m_cv.notify_one();
}

bool HttpTransport::take(HttpResult& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_results.empty()) return false;
    out = std::move(m_results.front());
    m_results.pop_front();
    return true;
}

size_t HttpTransport::readyCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_results.size();
}

void HttpTransport::run()
{
    for (;;) {
        HttpJob job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate covers spurious wakeups and jobs posted before the wait began.
            m_cv.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
            // Quitting takes priority over queued jobs, which are dropped.
            if (m_quit) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so post and take are not blocked during a transfer.
        HttpResult r = perform(job, &m_quit);
        std::lock_guard<std::mutex> lock(m_mutex);
        // A transfer that finishes after quit has its result discarded.
        if (m_quit) return;
        m_results.push_back(std::move(r));
    }
}

HttpResult HttpTransport::perform(const HttpJob& job, const std::atomic<bool>* abortFlag)
{
    HttpResult r;
    r.seq = job.seq;
    // An empty URL fails without a handle, and the code stays 0.
    if (job.url.empty()) {
        r.error = "empty URL";
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot create a transfer";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE];
    errbuf[0] = '\0';
    Sink body{&r.data, false};
    Sink head{&r.header, false};
    struct curl_slist* headers = nullptr;
    for (const std::string& h : job.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for timeouts, as it must when running on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Only http and https are allowed, both for the first request and for up to 5 redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Non-positive timeouts fall back to 30 seconds for connecting and 60 seconds for the whole
    // transfer.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout > 0 ? job.connectTimeout : 30));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout > 0 ? job.readTimeout : 60));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeInto);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, writeInto);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &head);
    // Enables progress callbacks so abortCheck can see m_quit.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abortFlag));
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    switch (job.method) {
    case HttpJob::kGet:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    case HttpJob::kPost:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
        // Passes an empty string rather than null, since with null curl would read the body from
        // its read callback.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
        break;
    case HttpJob::kPut:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
        break;
    case HttpJob::kDelete:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    CURLcode rc = curl_easy_perform(curl);
    long code = 0;
    // Read even on failure; it stays 0 when no status line arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    r.code = code;
    if (rc != CURLE_OK) {
        // Overflow is tested first, so a size refusal is reported as "response too large" rather
        // than as curl's write error.
        if (body.overflow || head.overflow) r.error = "response too large";
        else r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (code < 200 || code > 299) {
        // A finished transfer with a non-2xx status still fails; for example, 404 gives "HTTP
        // status 404".
        r.error = "HTTP status " + std::to_string(code);
    } else {
        r.succeed = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

} // namespace extension
} // namespace cocos2d
