/*
 * Keeps string settings in a key → value map loaded once from an XML file and rewrites the whole
 * file after every change. Getters copy a value out under the instance's recursive mutex and parse
 * it; setters format the value as text, store it and call flushLocked while still holding the
 * lock. flushLocked writes the document through SettingsPrinter to a user-only temporary file and
 * renames it over the settings file.
 */
#include "CCUserDefault.h"
#include "CCFileUtils.h"
#include "CCLog.h"

#include <tinyxml2.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NS_CC_BEGIN

static const char* kRootName = "userDefaultRoot";
// Each setting is one <item key="..."> element whose text is the value, under a single root
// element.
static const char* kItemName = "item";
static CCUserDefault* s_pUserDefault = nullptr;

namespace {

// Writes item texts so that they read back byte for byte: a carriage return
// as a character reference (a parser turns a raw "\r\n" into "\n"), and a
// leading white-space character too (a text of white space alone would be
// taken for layout and dropped).
class SettingsPrinter : public tinyxml2::XMLPrinter
{
public:
    explicit SettingsPrinter(FILE* file) : tinyxml2::XMLPrinter(file) {}

    bool Visit(const tinyxml2::XMLText& text) override
    {
        PushText(""); // closes the start tag and keeps the end tag on this line
        std::string out;
        const char* v = text.Value();
        for (const char* p = v; *p; ++p) {
            const char c = *p;
            // Only the first character gets the white-space treatment: " a" becomes "&#32;a", and
            // "x\r\ny" becomes "x&#13;\ny".
            if (c == '\r' || (p == v && (c == ' ' || c == '\t' || c == '\n')))
                out += "&#" + std::to_string((int)c) + ";";
            else if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
        Write(out.c_str(), out.size());
        return true;
    }
};

} // namespace
// Guards creating and deleting the shared instance; m_mutex guards its values.
static std::mutex s_instanceMutex;
std::string CCUserDefault::m_sFilePath;

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_pUserDefault) {
        s_pUserDefault = new CCUserDefault();
        // Loaded under the instance lock, so another thread never receives a half-loaded instance.
        s_pUserDefault->load();
    }
    return s_pUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    CC_SAFE_DELETE(s_pUserDefault);
}

CCUserDefault::CCUserDefault() {}
CCUserDefault::~CCUserDefault() {}

const std::string& CCUserDefault::getXMLFilePath()
{
    // Rebuilt on every call, so a changed writable path is followed; the returned reference is to
    // this shared static.
    m_sFilePath = CCFileUtils::sharedFileUtils()->getWritablePath() + "UserDefault.xml";
    return m_sFilePath;
}

bool CCUserDefault::isXMLFileExist()
{
    struct stat st;
    return stat(getXMLFilePath().c_str(), &st) == 0;
}

void CCUserDefault::load()
{
    m_values.clear();
    const std::string& path = getXMLFilePath();
    // A missing file means no settings, not an error.
    if (!isXMLFileExist()) return;
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLError err = doc.LoadFile(path.c_str());
    tinyxml2::XMLElement* root = err == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
    if (!root || strcmp(root->Name(), kRootName) != 0) {
        CCLog("[CCUserDefault::load] %s is broken (%s); starting afresh", path.c_str(),
              err == tinyxml2::XML_SUCCESS ? "no settings root" : doc.ErrorName());
        // The unreadable file is kept aside as ".bad"; if that rename fails, the next write
        // replaces it.
        std::string bad = path + ".bad";
        if (rename(path.c_str(), bad.c_str()) != 0)
            CCLog("[CCUserDefault::load] cannot move %s aside", path.c_str());
        return;
    }
    for (tinyxml2::XMLElement* e = root->FirstChildElement(kItemName); e; e = e->NextSiblingElement(kItemName)) {
        const char* key = e->Attribute("key");
        // Items without a key are skipped; for a repeated key the later item wins, and an empty
        // item reads as the empty string.
        if (!key) continue;
        const char* text = e->GetText();
        m_values[key] = text ? text : "";
    }
}

bool CCUserDefault::lookup(const char* pKey, std::string& out)
{
    if (!pKey) return false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_values.find(pKey);
    if (it == m_values.end()) return false;
    // Copied while locked, so the caller parses a value no writer can change underneath.
    out = it->second;
    return true;
}

bool CCUserDefault::getBoolForKey(const char* pKey) { return getBoolForKey(pKey, false); }
bool CCUserDefault::getBoolForKey(const char* pKey, bool defaultValue)
{
    std::string v;
    if (!lookup(pKey, v)) return defaultValue;
    // Only the exact text "true" is true; "1" or "TRUE" read as false, not as the default.
    return v == "true";
}

int CCUserDefault::getIntegerForKey(const char* pKey) { return getIntegerForKey(pKey, 0); }
int CCUserDefault::getIntegerForKey(const char* pKey, int defaultValue)
{
    std::string v;
    if (!lookup(pKey, v)) return defaultValue;
    // Text that is not a number gives 0 from atoi rather than the default.
    return atoi(v.c_str());
}

float CCUserDefault::getFloatForKey(const char* pKey) { return getFloatForKey(pKey, 0.f); }
float CCUserDefault::getFloatForKey(const char* pKey, float defaultValue)
{
    std::string v;
    if (!lookup(pKey, v)) return defaultValue;
    return (float)atof(v.c_str());
}

double CCUserDefault::getDoubleForKey(const char* pKey) { return getDoubleForKey(pKey, 0.0); }
double CCUserDefault::getDoubleForKey(const char* pKey, double defaultValue)
{
    std::string v;
    if (!lookup(pKey, v)) return defaultValue;
    return atof(v.c_str());
}

std::string CCUserDefault::getStringForKey(const char* pKey) { return getStringForKey(pKey, ""); }
std::string CCUserDefault::getStringForKey(const char* pKey, const std::string& defaultValue)
{
    std::string v;
    if (!lookup(pKey, v)) return defaultValue;
    return v;
}

void CCUserDefault::setValue(const char* pKey, const std::string& value)
{
    if (!pKey || !*pKey) {
        CCLog("[CCUserDefault::setValue] empty key ignored");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The map keeps the value even when the write below fails; the failure is only logged.
    m_values[pKey] = value;
    flushLocked();
}

void CCUserDefault::setBoolForKey(const char* pKey, bool value) { setValue(pKey, value ? "true" : "false"); }
void CCUserDefault::setIntegerForKey(const char* pKey, int value) { setValue(pKey, std::to_string(value)); }

void CCUserDefault::setFloatForKey(const char* pKey, float value)
{
    char buf[64];
    // Nine significant digits are enough for a float to read back unchanged; the double setter
    // uses seventeen.
    snprintf(buf, sizeof(buf), "%.9g", (double)value);
    setValue(pKey, buf);
}

void CCUserDefault::setDoubleForKey(const char* pKey, double value)
{
    char buf[64];
    snprintf(buf, sizeof(buf), "%.17g", value);
    setValue(pKey, buf);
}

void CCUserDefault::setStringForKey(const char* pKey, const std::string& value) { setValue(pKey, value); }

bool CCUserDefault::flush()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return flushLocked();
}

bool CCUserDefault::flushLocked()
{
    // The whole document is rebuilt from the map on each write, items in key order since std::map
    // is sorted.
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRootName);
    doc.InsertEndChild(root);
    for (const auto& kv : m_values) {
        tinyxml2::XMLElement* e = doc.NewElement(kItemName);
        e->SetAttribute("key", kv.first.c_str());
        e->SetText(kv.second.c_str());
        root->InsertEndChild(e);
    }
    const std::string& path = getXMLFilePath();
    std::string tmp = path + ".tmp";
    // The settings hold the account's token and password: readable by the user only.
    FILE* out = nullptr;
    // O_TRUNC empties a temporary file left over from an earlier failed write; the mode applies
    // only when the file is created, hence the fchmod for one that already exists.
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0 && fchmod(fd, 0600) == 0)
        out = fdopen(fd, "w");
    // fdopen or fchmod failed: the descriptor is still open and must be closed here.
    if (!out && fd >= 0)
        close(fd);
    bool saved = false;
    if (out) {
        SettingsPrinter printer(out);
        doc.Print(&printer);
        // fclose below flushes the buffered output, so a write error can still show up there.
        saved = !ferror(out);
    }
    if (out && fclose(out) != 0)
        saved = false;
    if (!saved) {
        CCLog("[CCUserDefault::flush] cannot write %s", tmp.c_str());
        remove(tmp.c_str());
        return false;
    }
    // The rename replaces the file in one step, so a reader sees either the old or the new
    // settings.
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        CCLog("[CCUserDefault::flush] cannot replace %s", path.c_str());
        remove(tmp.c_str());
        return false;
    }
    return true;
}

NS_CC_END
