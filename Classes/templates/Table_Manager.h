// The static game data: the 56 tables of the data pack and their lookups.
#ifndef KAV_TABLE_MANAGER_H
#define KAV_TABLE_MANAGER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TableDefs.h"
#include "TableRecords.h"
#include "Table_Template.h"

class Table_Manager {
public:
#define KAV_TABLE_ENUM(name, get, list, custom) kTable_##name,
    enum TableIndex { KAV_TABLES(KAV_TABLE_ENUM) kTableCount };
#undef KAV_TABLE_ENUM

    static Table_Manager* sharedDirector();

    // The game uses the shared instance; separate instances serve tools and tests.
    Table_Manager();
    ~Table_Manager();
    Table_Manager(const Table_Manager&) = delete;
    Table_Manager& operator=(const Table_Manager&) = delete;

    // Loads "<folder>/kav_base_data.kavdata" the first time it succeeds.
    void loadTxt(std::string folder);
    bool isLoaded() const { return m_loaded; }
    // Loads a pack held in memory (the file's bytes); false when refused.
    bool loadPackBytes(const unsigned char* data, size_t size);

    // ---- getters ----
#define KAV_GET_DECL_NONE(name)
#define KAV_GET_DECL_ID(name) Table_##name* getTable_##name(int id) const;
#define KAV_GET_DECL_GUIDE(name) Table_##name* getTable_##name(int id, int variant) const;
#define KAV_LIST_DECL_0(name)
#define KAV_LIST_DECL_1(name) std::vector<Table_##name*> getTable_##name##List() const;
#define KAV_GETTERS_DECL(name, get, list, custom) \
    KAV_GET_DECL_##get(name) KAV_LIST_DECL_##list(name)
    KAV_TABLES(KAV_GETTERS_DECL)
#undef KAV_GETTERS_DECL
#undef KAV_GET_DECL_NONE
#undef KAV_GET_DECL_ID
#undef KAV_GET_DECL_GUIDE
#undef KAV_LIST_DECL_0
#undef KAV_LIST_DECL_1

    // Rows of a table by registry key ("Table_skillData"); null when the
    // table received no row.
    TemplateDataList* getTemplateDataList(const std::string& registryKey) const;
    TemplateDataList* getTemplateDataList(TableIndex table) const { return m_lists[table]; }
    // Known table names in pack order ("skillData", without ".txt").
    static const char* tableName(TableIndex table);
    static int tableIndexOfFile(const std::string& fileName); // -1 when unknown

    // ---- loader steps ----
    void loadPakData(const std::string& folder);
    void parseTXTData(const std::string& fileName, const std::string& text);
    // True when the line holds something besides blanks and line ends.
    static bool checkLine(std::string_view line);
    static void replaceAllString(std::string& text, const std::string& from, const std::string& to);
    void parseDataLine(std::string fileName, std::string& line);
#define KAV_PARSE_DECL(name, get, list, custom) void parseTable_##name(std::string& line);
    KAV_TABLES(KAV_PARSE_DECL)
#undef KAV_PARSE_DECL

private:
    template <class Rec>
    void addRow(TableIndex table, std::string_view line, kavtables::ParseStats* stats);
    void addLine(int table, std::string_view line, kavtables::ParseStats* stats);
    void parseTableText(const std::string& fileName, std::string_view text);
    bool parsePackText(std::string_view text);

    TemplateDataList* m_lists[kTableCount];
    std::string m_folder;
    bool m_loaded = false;
};

#endif
