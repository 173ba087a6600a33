/*
 * Routes the table loader's logging, file reading, unpacking and text splitting to the engine and
 * base-library calls that do the work.
 */
#include "TableDeps.h"

#include <cstdarg>
#include <cstdio>

#include "CCFileUtils.h"
#include "CCLog.h"
#include "FileVersion.h"
#include "ToolsFun.h"

namespace kavtables {

void tableLog(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Messages longer than the buffer are cut to 1023 characters.
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    cocos2d::CCLog("%s", buf);
}

bool readResourceFile(const std::string& path, std::vector<unsigned char>& out) {
    unsigned long size = 0;
    unsigned char* data = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    if (!data)
        return false;
    // The bytes are copied out before the engine's buffer is freed, so out owns its own copy.
    out.assign(data, data + size);
    delete[] data;
    return true;
}

bool unpackFile(const unsigned char* data, size_t size, std::vector<unsigned char>& out) {
    return Dod::FilePack::unpack(data, size, out);
}

void splitText(const std::string& text, const char* sep, std::vector<std::string>& out) {
    splitStr(text, sep, out);
}

} // namespace kavtables
