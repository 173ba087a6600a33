/*
 * Performs one blocking HTTP GET on a libcurl easy handle owned for the object's lifetime. get()
 * resets the handle, points the write callback at a Sink that appends into the caller's string up
 * to maxBytes, and points the progress callback at the caller's abort flag. It then runs the
 * transfer and reads the status code. Result is filled from the Sink, the status and libcurl's
 * error text.
 */
#include "HttpGet.h"

#include <curl/curl.h>

#include <algorithm>

namespace Dod {

namespace {

// Write target shared with onData for one transfer; tooLong records that the bound stopped it.
struct Sink {
    std::string* body;
    size_t limit;
    bool tooLong;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    Sink* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Room left is limit minus what is stored, floored at 0. For limit 100, body 90, chunk 20: 20
    // > 10, so it is refused; returning 0 makes libcurl end the transfer with a write error.
    if (n > sink->limit - std::min(sink->limit, sink->body->size())) {
        sink->tooLong = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

int onProgress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return aborts the transfer; a null flag never aborts.
    return abort != nullptr && static_cast<const std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

} // namespace

HttpGet::HttpGet() : m_handle(curl_easy_init())
{
}

HttpGet::~HttpGet()
{
    if (m_handle != nullptr)
        curl_easy_cleanup(static_cast<CURL*>(m_handle));
}

HttpGet::Result HttpGet::get(const std::string& url, std::string& body, size_t maxBytes, long timeoutSeconds,
                             const std::atomic<bool>* abort)
{
    Result result;
    body.clear();
    CURL* h = static_cast<CURL*>(m_handle);
    if (h == nullptr) {
        result.error = "no HTTP handle";
        return result;
    }
    Sink sink{&body, maxBytes, false};
    // Clears the options of the previous call, so each request starts from libcurl's defaults.
    curl_easy_reset(h);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Certificates are checked for every request; nothing but the web's two schemes.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which a worker thread must not receive.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
    const CURLcode rc = curl_easy_perform(h);
    result.tooLong = sink.tooLong;
    // The status is known once the headers came, also of a transfer that failed after them.
    if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.code) != CURLE_OK)
        result.code = 0;
    if (rc != CURLE_OK) {
        result.error = curl_easy_strerror(rc);
        return result;
    }
    // Any other status, such as 404, gives ok false with the code set and error empty.
    result.ok = result.code == 200;
    return result;
}

} // namespace Dod
