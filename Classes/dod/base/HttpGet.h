#ifndef DOD_HTTPGET_H
#define DOD_HTTPGET_H

// Blocking HTTP GET over one libcurl handle, for the threads that fetch from the web (the
// resource update's download thread, the notice page's fetch). Only http and https, also
// after redirects; certificates are checked; the body is bounded. Make the object on the
// main thread and use it from one thread at a time.

#include <atomic>
#include <cstddef>
#include <string>

#include "Noncopyable.h"

namespace Dod {

class HttpGet : private Noncopyable {
public:
    struct Result {
        bool ok = false;     // a 200 answer, whole and within the bound
        bool tooLong = false; // the body passed maxBytes (ok is false)
        long code = 0;        // the HTTP status, 0 when none came (set also when the transfer failed)
        std::string error;    // libcurl's text when the transfer itself failed
    };

    HttpGet();
    ~HttpGet();
    bool valid() const { return m_handle != nullptr; }

    // Fetches url into body (emptied first). A set abort flag ends a running transfer soon.
    Result get(const std::string& url, std::string& body, size_t maxBytes, long timeoutSeconds = 30,
               const std::atomic<bool>* abort = nullptr);

private:
    void* m_handle;
};

} // namespace Dod

#endif
