/*
 * Standalone helpers: packed colours, string splitting and formatting, GBK length counting, sprite
 * frames from XML, point distance and recursive folder removal. Both splitStr overloads share the
 * separator scan in splitPieces and differ only in how a piece is stored. The XML
 * createSpriteFrame reads the attributes and passes them to the numeric overload, which converts
 * the offset to the engine's convention.
 */
#include "ToolsFun.h"

#include "CCLog.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "SystemUtil.h"

#include <dirent.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml2.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <class Emit>
void splitPieces(const std::string& text, const char* separator, Emit emit)
{
    if (text.empty())
        return;
    if (!separator || !*separator) {
        // No separator can be matched: the whole text is one piece.
        emit(text);
        return;
    }
    const size_t sepLength = strlen(separator);
    size_t start = 0;
    for (;;) {
        // Pieces come from each match in order, so "a,,b" split on "," gives "a", "", "b", and a
        // trailing separator adds a final empty piece.
        size_t pos = text.find(separator, start, sepLength);
        if (pos == std::string::npos) {
            emit(text.substr(start));
            return;
        }
        emit(text.substr(start, pos - start));
        start = pos + sepLength;
    }
}

} // namespace

cocos2d::ccColor3B ccc3BInt(unsigned int c)
{
    cocos2d::ccColor3B color;
    // 0x12345678 gives r 0x34, g 0x56 and b 0x78; ccc4BInt also takes a = 0x12 from the top byte.
    color.r = static_cast<GLubyte>((c >> 16) & 0xFF);
    color.g = static_cast<GLubyte>((c >> 8) & 0xFF);
    color.b = static_cast<GLubyte>(c & 0xFF);
    return color;
}

cocos2d::ccColor4B ccc4BInt(unsigned int c)
{
    cocos2d::ccColor4B color;
    color.r = static_cast<GLubyte>((c >> 16) & 0xFF);
    color.g = static_cast<GLubyte>((c >> 8) & 0xFF);
    color.b = static_cast<GLubyte>(c & 0xFF);
    color.a = static_cast<GLubyte>((c >> 24) & 0xFF);
    return color;
}

void splitStr(const std::string& text, const char* separator, std::vector<std::string>& out)
{
    splitPieces(text, separator, [&out](std::string piece) { out.push_back(std::move(piece)); });
}

void splitStr(const std::string& text, const char* separator, std::vector<int>& out)
{
    // atoi makes an empty or non-numeric piece 0, so "1,,x" gives 1, 0, 0.
    splitPieces(text, separator, [&out](const std::string& piece) { out.push_back(atoi(piece.c_str())); });
}

void replaceAllStr(std::string& text, const std::string& from, const std::string& to)
{
    Dod::SystemUtil::replace_all(text, from, to);
}

std::string intToString(int value)
{
    char buffer[32];
    snprintf(buffer, sizeof(buffer), "%d", value);
    return buffer;
}

std::string int64ToString(unsigned long long value)
{
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "%llu", value);
    return buffer;
}

size_t gbkByteLength(const std::string& utf8)
{
    if (utf8.empty())
        return 0;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1)) {
        cocos2d::CCLog("[gbkByteLength]no UTF-8 to GBK conversion: the text counts as empty");
        return 0;
    }
    // GBK never takes more bytes than UTF-8 for the same text.
    std::vector<char> in(utf8.begin(), utf8.end());
    // With this room one iconv call converts the whole text; for example "中a" is 4 bytes in UTF-8
    // and 3 in GBK.
    std::vector<char> out(utf8.size() + 4);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // iconv_close has already run, so the descriptor is released on every path; an invalid or
    // unconvertible sequence or leftover input gives 0.
    if (done == size_t(-1) || srcLeft != 0)
        return 0;
    return out.size() - dstLeft;
}

void lowerCaseStr(std::string& text)
{
    for (char& c : text) {
        // Casting to unsigned char keeps tolower's argument valid; bytes of 0x80 and up, all of a
        // UTF-8 multibyte character, stay as they are.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            c = static_cast<char>(tolower(byte));
    }
}

namespace {

float floatAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    float value = 0.0f;
    if (element->QueryFloatAttribute(name, &value) != tinyxml2::XML_SUCCESS)
        return 0.0f;
    return value;
}

} // namespace

cocos2d::CCSpriteFrame* createSpriteFrame(cocos2d::CCTexture2D* texture, tinyxml2::XMLElement* frame)
{
    if (!texture)
        return nullptr;
    float values[8] = {0};
    int rotation = 0;
    if (frame) {
        static const char* const names[8] = {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
                                             "originalHeight"};
        for (int i = 0; i < 8; ++i)
            values[i] = floatAttribute(frame, names[i]);
        // Only rotation exactly 1 marks the frame rotated; a null frame element gives an all-zero
        // frame.
        if (frame->QueryIntAttribute("rotation", &rotation) != tinyxml2::XML_SUCCESS)
            rotation = 0;
    }
    return createSpriteFrame(texture, values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                             values[7], rotation == 1);
}

cocos2d::CCSpriteFrame* createSpriteFrame(cocos2d::CCTexture2D* texture, float x, float y, float width,
                                          float height, float offsetX, float offsetY, float originalWidth,
                                          float originalHeight, bool rotated)
{
    if (!texture)
        return nullptr;
    const cocos2d::CCRect rect(x, y, width, height);
    // Original 100x80 and trim 60x40 at (10, 5) give x = 10 - 20 = -10 and y = 20 - 5 = 15: the
    // trim's centre shift, with y flipped.
    const cocos2d::CCPoint offset(offsetX - (originalWidth - width) * 0.5f, (originalHeight - height) * 0.5f - offsetY);
    const cocos2d::CCSize original(originalWidth, originalHeight);
    return cocos2d::CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

float getTowPointDistance(cocos2d::CCPoint a, cocos2d::CCPoint b)
{
    return a.getDistance(b);
}

bool removeDirTree(std::string path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    bool ok = true;
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // Skipping . and .. keeps the walk from recursing into the folder itself or its parent.
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        std::string child = path + "/" + name;
        struct stat info;
        // lstat reports a link itself, so S_ISDIR is false for it and the unlink branch removes
        // it.
        if (lstat(child.c_str(), &info) != 0) {
            ok = false;
            break;
        }
        if (S_ISDIR(info.st_mode)) {
            if (!removeDirTree(child)) {
                ok = false;
                break;
            }
        } else if (unlink(child.c_str()) != 0) {
            ok = false;
            break;
        }
    }
    closedir(dir);
    // rmdir runs only when every entry was removed, since && stops after a failed walk; the folder
    // handle is closed first on every path after opendir.
    return ok && rmdir(path.c_str()) == 0;
}
