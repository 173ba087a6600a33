/*
 * Loads the game's static tables from one packed data file and answers lookups into them. loadTxt
 * reads the pack from a folder, and loadPackBytes unpacks it and cuts the text at the first zero
 * byte. parsePackText then splits that text into one entry per file, and parseTableText turns each
 * data line into a row through addLine, which picks the record type by table index. Each table's
 * rows go into a TemplateDataList that is created on its first row and owned by the manager; the
 * generated getters then read rows by key or as a whole list. m_loaded turns away any pack after
 * the first one accepted.
 */
#include "Table_Manager.h"

#include <algorithm>
#include <cstring>

#include "SystemUtil.h"
#include "TableDeps.h"

namespace {

const char kDateSeparator[] = "<txtDateSeparator>";
const char kNameSeparator[] = "<txtNameSeparator>";
const char kPackFileName[] = "kav_base_data.kavdata";

#define KAV_TABLE_NAME(name, get, list, custom) #name,
// Built from the same KAV_TABLES list as the TableIndex enum, so a table's index is also its
// position here.
const char* const kTableNames[] = {KAV_TABLES(KAV_TABLE_NAME)};
#undef KAV_TABLE_NAME

template <class Rec>
Rec* lookupIn(const TemplateDataList* list, int64_t key) {
    // A table that never received a row has no list; lookups on it give null.
    if (!list)
        return nullptr;
    return static_cast<Rec*>(list->findByKey(key));
}

template <class Rec>
std::vector<Rec*> listOf(const TemplateDataList* list) {
    // The pointers still belong to the list, so they stay valid only while the manager keeps it.
    std::vector<Rec*> out;
    if (!list)
        return out;
    out.reserve(list->size());
    for (Table_Template* row : list->rows())
        out.push_back(static_cast<Rec*>(row));
    return out;
}

} // namespace

Table_Manager* Table_Manager::sharedDirector() {
    // Created on first call and never deleted.
    static Table_Manager* instance = new Table_Manager();
    return instance;
}

Table_Manager::Table_Manager() {
    for (auto& list : m_lists)
        list = nullptr;
}

Table_Manager::~Table_Manager() {
    for (auto& list : m_lists) {
        delete list;
        list = nullptr;
    }
}

const char* Table_Manager::tableName(TableIndex table) {
    // An out-of-range index gives an empty name, so tableIndexOfFile can never match it.
    if (table < 0 || table >= kTableCount)
        return "";
    return kTableNames[table];
}

int Table_Manager::tableIndexOfFile(const std::string& fileName) {
    // "<name>.txt", compared byte for byte
    if (fileName.size() < 5 || fileName.compare(fileName.size() - 4, 4, ".txt") != 0)
        return -1;
    // Example: "skillData.txt" gives nameLen 9, and only a name of exactly 9 bytes equal to
    // "skillData" matches, so "skillData2.txt" does not.
    const size_t nameLen = fileName.size() - 4;
    for (int i = 0; i < kTableCount; ++i) {
        const char* name = kTableNames[i];
        if (std::strlen(name) == nameLen && fileName.compare(0, nameLen, name) == 0)
            return i;
    }
    return -1;
}

TemplateDataList* Table_Manager::getTemplateDataList(const std::string& registryKey) const {
    // Example: "Table_skillData" becomes "skillData.txt". A key shorter than six bytes compares
    // unequal and gives null.
    if (registryKey.compare(0, 6, "Table_") != 0)
        return nullptr;
    int idx = tableIndexOfFile(registryKey.substr(6) + ".txt");
    return idx < 0 ? nullptr : m_lists[idx];
}

void Table_Manager::loadTxt(std::string folder) {
    if (m_loaded) {
        kavtables::tableLog("[Table_Manager.loadTxt]had loaded");
        return;
    }
    m_folder = folder;
    loadPakData(folder);
}

void Table_Manager::loadPakData(const std::string& folder) {
    const std::string path = folder + "/" + kPackFileName;
    std::vector<unsigned char> data;
    if (!kavtables::readResourceFile(path, data)) {
        kavtables::tableLog("[Table_Manager::loadPakData]cannot read %s", path.c_str());
        return;
    }
    loadPackBytes(data.data(), data.size());
}

bool Table_Manager::loadPackBytes(const unsigned char* data, size_t size) {
    if (m_loaded) {
        kavtables::tableLog("[Table_Manager.loadTxt]had loaded");
        return false;
    }
    std::vector<unsigned char> bytes;
    // A refused pack leaves m_loaded false, so a later call may still load one.
    if (!kavtables::unpackFile(data, size, bytes) || bytes.empty()) {
        kavtables::tableLog("[Table_Manager::loadPakData]refused pack of %lu bytes", (unsigned long)size);
        return false;
    }
    // the text ends at the first zero byte
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    parsePackText(std::string_view(reinterpret_cast<const char*>(bytes.data()), size_t(end - bytes.begin())));
    // Set once the pack unpacks, even if no entry named a known table.
    m_loaded = true;
    return true;
}

bool Table_Manager::parsePackText(std::string_view all) {
    if (all.empty())
        return false; // no entry at all
    // Step past a date separator to the start of the next entry.
    const size_t sepLen = sizeof(kDateSeparator) - 1;
    size_t start = 0;
    for (;;) {
        // Example: "a.txt<name>A<date>b.txt<name>B" gives two entries. The last entry runs to the
        // end of the text.
        const size_t sep = all.find(kDateSeparator, start);
        const std::string_view entry =
            all.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        // file name, name separator, table text (up to a further name separator)
        std::string_view name = entry;
        std::string_view body;
        const size_t nameSep = entry.find(kNameSeparator);
        // With no name separator the whole entry is taken as the name, and parseTableText then
        // logs it for having no text.
        if (nameSep != std::string_view::npos) {
            name = entry.substr(0, nameSep);
            body = entry.substr(nameSep + sizeof(kNameSeparator) - 1);
            // Anything after a second name separator in the same entry is dropped.
            const size_t more = body.find(kNameSeparator);
            if (more != std::string_view::npos)
                body = body.substr(0, more);
        }
        parseTableText(std::string(name), body);
        if (sep == std::string_view::npos)
            break;
        start = sep + sepLen;
    }
    return true;
}

void Table_Manager::parseTXTData(const std::string& fileName, const std::string& text) {
    parseTableText(fileName, text);
}

void Table_Manager::parseTableText(const std::string& fileName, std::string_view text) {
    if (fileName.empty() || text.empty()) {
        kavtables::tableLog("[Table_Manager::parseTXTData]have no txt data");
        return;
    }
    const int table = tableIndexOfFile(fileName);
    if (table < 0)
        return; // not one of ours
    kavtables::ParseStats stats;
    int counted = 0;
    // Reused for lines holding '\r'. line then views this buffer, which stays unchanged until the
    // next such line.
    std::string cleaned;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Empty lines do not count toward the header. Lines of blanks count but add no row.
        if (!line.empty()) {
            if (line.find('\r') != std::string_view::npos) {
                cleaned.assign(line.data(), line.size());
                replaceAllString(cleaned, "\r", "");
                line = cleaned;
            }
            // The first three counted lines are headers. Example: "h1\nh2\n\nh3\nrow" adds only
            // "row".
            if (counted >= 3 && checkLine(line))
                addLine(table, line, &stats);
            ++counted;
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    // No list exists when no line became a row, so finish runs only on tables that got one.
    if (m_lists[table])
        m_lists[table]->finish();
    // These counters are filled only by the rows of this call, so each table logs at most one
    // line.
    if (stats.shortRows || stats.badIntCells) {
        kavtables::tableLog("[Table_Manager::parseTXTData]%s: %u short rows, %u non-numeric int cells read as 0",
                       fileName.c_str(), stats.shortRows, stats.badIntCells);
    }
}

bool Table_Manager::checkLine(std::string_view line) {
    for (char c : line) {
        if (c != '\r' && c != ' ' && c != '\n' && c != '\t')
            return true;
    }
    return false;
}

void Table_Manager::replaceAllString(std::string& text, const std::string& from, const std::string& to) {
    Dod::SystemUtil::replace_all(text, from, to);
}

// Adds one row to the table named by the file, without stats. An unknown file is ignored.
void Table_Manager::parseDataLine(std::string fileName, std::string& line) {
    const int table = tableIndexOfFile(fileName);
    if (table >= 0)
        addLine(table, line, nullptr);
}

template <class Rec>
void Table_Manager::addRow(TableIndex table, std::string_view line, kavtables::ParseStats* stats) {
    // The list is created on the first row, so getTemplateDataList stays null for a table with no
    // rows.
    if (line.empty())
        return;
    Rec* row = new Rec();
    // stats may be null; rows added through parseDataLine and parseTable_ count nothing.
    row->parseLine(line, stats);
    if (!m_lists[table])
        m_lists[table] = new TemplateDataList();
    m_lists[table]->push(row);
}

void Table_Manager::addLine(int table, std::string_view line, kavtables::ParseStats* stats) {
    // Maps the runtime index to the record type of that table. An unknown index falls to default
    // and adds nothing.
    switch (table) {
#define KAV_ADD_CASE(name, get, list, custom)                          \
    case kTable_##name:                                                \
        addRow<Table_##name>(kTable_##name, line, stats);              \
        break;
        KAV_TABLES(KAV_ADD_CASE)
#undef KAV_ADD_CASE
    default:
        break;
    }
}

// ---- generated row steps and getters ----

#define KAV_PARSE_DEF(name, get, list, custom)                   \
    void Table_Manager::parseTable_##name(std::string& line) {    \
        addRow<Table_##name>(kTable_##name, line, nullptr);       \
    }
// One parseTable_<name> per table, each adding a single row of that table's record type.
KAV_TABLES(KAV_PARSE_DEF)
#undef KAV_PARSE_DEF

#define KAV_GET_DEF_NONE(name)
#define KAV_GET_DEF_ID(name)                                                 \
    Table_##name* Table_Manager::getTable_##name(int id) const {              \
        return lookupIn<Table_##name>(m_lists[kTable_##name], id);            \
    }
#define KAV_GET_DEF_GUIDE(name)                                              \
    Table_##name* Table_Manager::getTable_##name(int id, int variant) const { \
        return lookupIn<Table_##name>(m_lists[kTable_##name],                 \
                                      TemplateDataList::pairKey(id, variant)); \
    }
#define KAV_LIST_DEF_0(name)
#define KAV_LIST_DEF_1(name)                                                    \
    std::vector<Table_##name*> Table_Manager::getTable_##name##List() const {    \
        return listOf<Table_##name>(m_lists[kTable_##name]);                     \
    }
#define KAV_GETTERS_DEF(name, get, list, custom) KAV_GET_DEF_##get(name) KAV_LIST_DEF_##list(name)
KAV_TABLES(KAV_GETTERS_DEF)
#undef KAV_GETTERS_DEF
