/*
 * Gives the machine a stable device id in UUID text form. UDID returns the id held in the key
 * store file; failing that, it derives one with HMAC-SHA256 keyed by the system machine id, or
 * else draws one from random bytes, and then tries to store it. getUDIDFromKeyChain reads the
 * store and settUDIDToKeyChain writes it; both log their failures rather than returning them. A
 * path set through setMachineIdPath is kept in a function-local static that readMachineId checks
 * on every call.
 */
#include "DeviceIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "CCFileUtils.h"
#include "CCLog.h"

USING_NS_CC;

namespace {

// Empty means the two system paths are tried.
std::string& machineIdOverride()
{
    static std::string path;
    return path;
}

// A UUID text or a MAC text: hexadecimal digits with '-' or ':', 17 to 36 characters.
bool plausibleId(const std::string& id)
{
    // 17 is the length of a MAC text, six hex pairs joined by ':'. 36 is that of a UUID with its
    // four dashes. Any other length in the store is rejected.
    if (id.size() < 17 || id.size() > 36) return false;
    for (char c : id)
        if (!std::isxdigit((unsigned char)c) && c != '-' && c != ':') return false;
    return true;
}

std::string readMachineId()
{
    std::vector<std::string> candidates;
    // An override replaces the system paths entirely, so an override file that does not hold a
    // machine id leaves the result empty with no fallback.
    if (!machineIdOverride().empty()) candidates.push_back(machineIdOverride());
    else candidates = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    for (const std::string& path : candidates) {
        std::ifstream in(path);
        std::string line;
        if (!in || !std::getline(in, line)) continue;
        while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
        bool hex = line.size() == 32;
        for (char c : line) hex = hex && std::isxdigit((unsigned char)c);
        if (hex) return line;
        CCLog("[SvUDIDTools] %s does not hold a machine id", path.c_str());
    }
    return std::string();
}

} // namespace

namespace core {
std::string ios_uuid()
{
    return SvUDIDTools::UDID();
}
} // namespace core

void SvUDIDTools::setMachineIdPath(const std::string& path)
{
    machineIdOverride() = path;
}

std::string SvUDIDTools::keyStorePath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "keystore/uuid";
}

std::string SvUDIDTools::formatUUID(const unsigned char b[16])
{
    // 32 hex digits plus 4 dashes plus the terminating NUL.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string SvUDIDTools::machineUDID()
{
    std::string machine = readMachineId();
    if (machine.empty()) return std::string();
    // The machine id is the HMAC key and this label is the message; sizeof minus 1 leaves out the
    // NUL.
    static const char kApp[] = "kavclient device id";
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // SHA-256 yields 32 bytes and only the first 16 are used, so a length below 16 counts as
    // failure.
    if (!HMAC(EVP_sha256(), machine.data(), (int)machine.size(), (const unsigned char*)kApp, sizeof kApp - 1, mac,
              &len) ||
        len < 16)
        return std::string();
    // Shaped as a version 4 UUID.
    mac[6] = (unsigned char)((mac[6] & 0x0F) | 0x40);
    // Byte 6 keeps its low nibble under version 4, so 0xA7 becomes 0x47. Byte 8 gets variant bits
    // 10, so 0xF3 becomes 0x33 | 0x80 = 0xB3.
    mac[8] = (unsigned char)((mac[8] & 0x3F) | 0x80);
    return formatUUID(mac);
}

std::string SvUDIDTools::randomUDID()
{
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) return std::string();
    // These are the same version and variant bits as in machineUDID, so random and derived ids
    // have the same shape.
    b[6] = (unsigned char)((b[6] & 0x0F) | 0x40);
    b[8] = (unsigned char)((b[8] & 0x3F) | 0x80);
    return formatUUID(b);
}

std::string SvUDIDTools::getUDIDFromKeyChain()
{
    std::ifstream in(keyStorePath());
    if (!in) {
        CCLog("KeyChain Item: UUID not found!!!");
        return std::string();
    }
    std::string id;
    std::getline(in, id);
    // Only the first line is read. A file holding anything else yields empty, and UDID then makes
    // a new id and overwrites the file.
    if (!plausibleId(id)) {
        CCLog("KeyChain Item query Error!!! the stored id is not one");
        return std::string();
    }
    return id;
}

bool SvUDIDTools::settUDIDToKeyChain(const std::string& id)
{
    const std::string path = keyStorePath();
    // Only the last folder level is created, so the writable path above it must already exist.
    // EEXIST is accepted so that later writes succeed.
    const std::string folder = path.substr(0, path.rfind('/'));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        CCLog("Add KeyChain Item Error!!! Error Code:%d (%s)", errno, std::strerror(errno));
        return false;
    }
    // Written aside and renamed, so a crash never leaves half an id.
    const std::string tmp = path + ".tmp";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        CCLog("Add KeyChain Item Error!!! Error Code:%d (%s)", errno, std::strerror(errno));
        return false;
    }
    const std::string text = id + "\n";
    bool ok = write(fd, text.data(), text.size()) == (ssize_t)text.size();
    // Each step runs even after an earlier one failed, so close is still called. fsync comes
    // before rename so the renamed file holds the whole id.
    ok = (fsync(fd) == 0) && ok;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        CCLog("Add KeyChain Item Error!!! Error Code:%d (%s)", errno, std::strerror(errno));
        // Removes the partial temporary file; any previously stored id is left as it was.
        unlink(tmp.c_str());
        return false;
    }
    CCLog("Add KeyChain Item Success!!!");
    return true;
}

bool SvUDIDTools::removeUDIDFromKeyChain()
{
    // Also fails, with errno logged, when no id was stored.
    if (unlink(keyStorePath().c_str()) != 0) {
        CCLog("delete UUID from KeyChain Error!!! Error code:%d", errno);
        return false;
    }
    CCLog("delete success!!!");
    return true;
}

std::string SvUDIDTools::UDID()
{
    std::string id = getUDIDFromKeyChain();
    if (!id.empty()) return id;
    // The machine-derived id is tried first, so a lost store file yields the same id again on this
    // machine; the id is random only when there is no machine id.
    id = machineUDID();
    if (id.empty()) id = randomUDID();
    if (id.empty()) {
        CCLog("[SvUDIDTools::UDID] no device id can be made");
        return id;
    }
    // A failed store is only logged. The id is still returned and will be made again at the next
    // call.
    settUDIDToKeyChain(id);
    return id;
}
