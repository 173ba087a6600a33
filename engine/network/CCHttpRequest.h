// One HTTP request: what to send and whom to call with the response.
#ifndef KAV_CC_HTTP_REQUEST_H
#define KAV_CC_HTTP_REQUEST_H

#include <string>
#include <vector>

#include "CCObject.h"

namespace cocos2d {
namespace extension {

class CCHttpResponse;

class CCHttpRequest : public CCObject {
public:
    enum HttpRequestType { kHttpGet, kHttpPost, kHttpPut, kHttpDelete, kHttpUnkown };

    CCHttpRequest();
    virtual ~CCHttpRequest();

    void setRequestType(HttpRequestType type) { m_type = type; }
    HttpRequestType getRequestType() const { return m_type; }
    void setUrl(const char* url) { m_url = url ? url : ""; }
    const char* getUrl() const { return m_url.c_str(); }
    void setRequestData(const char* data, unsigned int len);
    char* getRequestData() { return m_data.empty() ? nullptr : m_data.data(); }
    int getRequestDataSize() const { return static_cast<int>(m_data.size()); }
    void setTag(const char* tag) { m_tag = tag ? tag : ""; }
    const char* getTag() const { return m_tag.c_str(); }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

    // The callback gets (NULL, CCHttpResponse*) on the main thread. The request
    // keeps the target alive until it is freed.
    void setResponseCallback(CCObject* target, SEL_CallFuncND selector);
    CCObject* getTarget() const { return m_target; }
    SEL_CallFuncND getSelector() const { return m_selector; }

private:
    HttpRequestType m_type = kHttpUnkown;
    std::string m_url;
    std::vector<char> m_data;
    std::string m_tag;
    void* m_userData = nullptr;
    std::vector<std::string> m_headers;
    CCObject* m_target = nullptr;
    SEL_CallFuncND m_selector = nullptr;
};

} // namespace extension
} // namespace cocos2d

#endif
