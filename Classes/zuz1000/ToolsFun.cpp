/*
 * String and file helpers: splitting text at a separator string, replacing every occurrence of a
 * pattern, turning numbers into decimal text, lower-casing ASCII letters and deleting a folder
 * tree. Both splitStr overloads share splitPieces, which walks the text once and hands each piece
 * to a callback that either stores the piece or converts it with atoi.
 */
#include "ToolsFun.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Example: "a,,b" split at "," emits "a", "" and "b", and "a," emits "a" and then a final empty
// piece, because the last search fails at the end of the text.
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
        size_t pos = text.find(separator, start, sepLength);
        if (pos == std::string::npos) {
            emit(text.substr(start));
            return;
        }
        emit(text.substr(start, pos - start));
        // Searching resumes past the whole separator, so matches never overlap: "aaa" split at
        // "aa" gives "" and then "a".
        start = pos + sepLength;
    }
}

} // namespace

void splitStr(const std::string& text, const char* separator, std::vector<std::string>& out)
{
    splitPieces(text, separator, [&out](std::string piece) { out.push_back(std::move(piece)); });
}

void splitStr(const std::string& text, const char* separator, std::vector<int>& out)
{
    splitPieces(text, separator, [&out](const std::string& piece) { out.push_back(atoi(piece.c_str())); });
}

void replaceAllStr(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // When the replacement holds the pattern, restarting at the front would loop
    // forever: continue after the inserted text instead.
    const bool restartAtFront = to.find(from) == std::string::npos;
    size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Restarting at the front also catches occurrences that a replacement creates. Example:
        // "aab" with "ab" replaced by "b" becomes "ab" and then "b".
        pos = restartAtFront ? text.find(from) : text.find(from, pos + to.size());
    }
}

std::string intToString(int value)
{
    char buffer[32];
    // Thirty-two bytes hold the decimal text of any int, with its sign, so the text is never cut.
    snprintf(buffer, sizeof(buffer), "%d", value);
    return buffer;
}

std::string int64ToString(unsigned long long value)
{
    char buffer[64];
    // The largest unsigned long long has twenty digits, well within the buffer.
    snprintf(buffer, sizeof(buffer), "%llu", value);
    return buffer;
}

void lowerCaseStr(std::string& text)
{
    for (char& c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Only ASCII bytes go through tolower, so the bytes of multi-byte characters stay
        // unchanged and tolower never receives a negative value.
        if (byte < 0x80)
            c = static_cast<char>(tolower(byte));
    }
}

// Works depth first: each subfolder is emptied and removed before its parent. The first failure
// stops the walk and returns false, and the remaining entries are left in place.
bool removeDirTree(std::string path)
{
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    bool ok = true;
    while (struct dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        std::string child = path + "/" + name;
        struct stat info;
        // lstat describes a link itself rather than its target, so a link to a folder is unlinked
        // instead of being descended into.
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
    // rmdir runs only when every entry was removed, since a folder that still holds entries cannot
    // be removed.
    return ok && rmdir(path.c_str()) == 0;
}
