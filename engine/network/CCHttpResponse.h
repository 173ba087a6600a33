// The answer to one CCHttpRequest; failures are reported here, never thrown.
#ifndef KAV_CC_HTTP_RESPONSE_H
#define KAV_CC_HTTP_RESPONSE_H

#include <string>
#include <vector>

#include "CCHttpRequest.h"

namespace cocos2d {
namespace extension {

class CCHttpResponse : public CCObject {
public:
    explicit CCHttpResponse(CCHttpRequest* request); // retains the request
    virtual ~CCHttpResponse();

    CCHttpRequest* getHttpRequest() const { return m_request; }
    // True for a finished transfer with a 2xx status.
    bool isSucceed() const { return m_succeed; }
    std::vector<char>* getResponseData() { return &m_data; }
    std::vector<char>* getResponseHeader() { return &m_header; }
    // The HTTP status; 0 when no answer came.
    int getResponseCode() const { return m_code; }
    // Empty on success.
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setSucceed(bool v) { m_succeed = v; }
    void setResponseData(std::vector<char>& data) { m_data.swap(data); }
    void setResponseHeader(std::vector<char>& data) { m_header.swap(data); }
    void setResponseCode(int code) { m_code = code; }
    void setErrorBuffer(const char* text) { m_error = text ? text : ""; }

private:
    CCHttpRequest* m_request;
    bool m_succeed = false;
    std::vector<char> m_data;
    std::vector<char> m_header;
    int m_code = 0;
    std::string m_error;
};

} // namespace extension
} // namespace cocos2d

#endif
