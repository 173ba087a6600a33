#ifndef LOGIN_NOTICEPAGELOADER_H
#define LOGIN_NOTICEPAGELOADER_H

// The web notice's page, fetched and read into rich text on a thread of its own, so that the
// frame never waits for the network. The screen asks each frame whether it is done. Dropping
// the loader makes a running transfer give up; the thread then ends by itself.

#include <memory>
#include <string>

#include "HtmlMediaText.h"

class NoticePageLoader {
public:
    struct Result {
        bool ok = false;
        HtmlMediaText::Page page;
        std::string error; // why the fetch failed
    };

    // A page is a few kilobytes of text; anything far larger is not a notice.
    static const size_t kMaxPageBytes = 512 * 1024;

    // Starts fetching url on a new thread; null when no thread could be started.
    static std::unique_ptr<NoticePageLoader> start(const std::string& url, const HtmlMediaText::Style& style);
    ~NoticePageLoader();

    const std::string& getURL() const { return m_url; }
    bool isDone() const;
    // The result, once isDone() is true.
    const Result& getResult() const;

    struct State;

private:
    NoticePageLoader(const std::string& url, std::shared_ptr<State> state);

    std::string m_url;
    std::shared_ptr<State> m_state;
};

#endif
