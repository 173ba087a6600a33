#include "TableDeps.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <zlib.h>

namespace kavtables {

void tableLog(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    fprintf(stderr, "%s\n", buf);
}

bool readResourceFile(const std::string& path, std::vector<unsigned char>& out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return true;
}

bool inflateInto(const unsigned char* src, unsigned long srcLength, unsigned char* dst,
                 unsigned long& produced) {
    uLongf len = produced;
    int rc = uncompress(dst, &len, src, srcLength);
    if (rc != Z_OK)
        return false;
    produced = len;
    return true;
}

void splitText(const std::string& text, const char* sep, std::vector<std::string>& out) {
    if (text.empty())
        return;
    const size_t sepLen = std::strlen(sep);
    size_t start = 0;
    for (;;) {
        size_t p = text.find(sep, start, sepLen);
        if (p == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, p - start));
        start = p + sepLen;
    }
}

} // namespace kavtables
