#include "NoticePageLoader.h"

#include <libxml/parser.h>

#include <atomic>
#include <cstdio>

#include "HttpGet.h"
#include "Thread.h"

// Shared by the loader and its thread: whichever lets go last frees it.
struct NoticePageLoader::State {
    std::atomic<bool> abort{false};
    std::atomic<bool> done{false};
    Result result; // written by the thread before done, read by the main thread after
};

namespace {

class FetchThread : public Dod::Thread {
public:
    FetchThread(const std::string& url, const HtmlMediaText::Style& style,
                std::shared_ptr<NoticePageLoader::State> state)
        : Dod::Thread("NoticePageThread", false), m_url(url), m_style(style), m_state(std::move(state))
    {
    }

    // One step: the fetch and the reading, then the thread ends (and frees this object).
    void run() override
    {
        stop();
        NoticePageLoader::Result& result = m_state->result;
        std::string body;
        const Dod::HttpGet::Result got =
            m_http.get(m_url, body, NoticePageLoader::kMaxPageBytes, 30, &m_state->abort);
        if (!got.error.empty()) {
            result.error = got.error + (got.tooLong ? " (page too long)" : "");
        } else if (!got.ok) {
            char text[48];
            std::snprintf(text, sizeof text, "answered %ld", got.code);
            result.error = text;
        } else {
            result.page = HtmlMediaText::read(body.data(), body.size(), m_url, m_style);
            result.ok = true;
        }
        m_state->done.store(true, std::memory_order_release);
    }

private:
    std::string m_url;
    HtmlMediaText::Style m_style;
    std::shared_ptr<NoticePageLoader::State> m_state;
    Dod::HttpGet m_http; // made here, on the main thread
};

} // namespace

std::unique_ptr<NoticePageLoader> NoticePageLoader::start(const std::string& url, const HtmlMediaText::Style& style)
{
    // libxml2 sets up its globals on first use: not first on the fetch thread.
    xmlInitParser();
    std::shared_ptr<State> state = std::make_shared<State>();
    FetchThread* thread = new FetchThread(url, style, state);
    if (!thread->start()) {
        delete thread;
        return nullptr;
    }
    return std::unique_ptr<NoticePageLoader>(new NoticePageLoader(url, state));
}

NoticePageLoader::NoticePageLoader(const std::string& url, std::shared_ptr<State> state)
    : m_url(url), m_state(std::move(state))
{
}

NoticePageLoader::~NoticePageLoader()
{
    m_state->abort.store(true);
}

bool NoticePageLoader::isDone() const
{
    return m_state->done.load(std::memory_order_acquire);
}

const NoticePageLoader::Result& NoticePageLoader::getResult() const
{
    return m_state->result;
}
