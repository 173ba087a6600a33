// Generated row bases TableRow_<name>: one field per column, in column order.
// Table_<name> derives from it (TableRecords.h).
#ifndef KAV_TABLEROWS_H
#define KAV_TABLEROWS_H

#include <string>
#include <string_view>

#include "TableDefs.h"
#include "Table_Template.h"

// Int columns default to 0 and string columns to empty, so a field no line filled reads as 0 or
// empty.
#define KAV_FIELD_I(n) int n = 0;
#define KAV_FIELD_S(n) std::string n;

// For each table, forward-declares Table_<name> and declares the row base with its fields in
// column order. parse forwards to parseLine with no stats collector.
#define KAV_DECLARE_ROW(name, get, list, custom)                                 \
    class Table_##name;                                                         \
    class TableRow_##name : public Table_Template {                              \
    public:                                                                      \
        KAV_COLS_##name(KAV_FIELD_I, KAV_FIELD_S)                                \
        void parse(std::string line) override { parseLine(line, nullptr); }     \
        std::string getKeyword() override;                                       \
        int64_t keyValue() const override;                                       \
        void parseLine(std::string_view line, kavtables::ParseStats* stats);     \
        static const char* tableName() { return #name; }                         \
        static size_t columnCount();                                             \
    };

// Declares a row base for every table listed in KAV_TABLES.
KAV_TABLES(KAV_DECLARE_ROW)

#undef KAV_DECLARE_ROW
#undef KAV_FIELD_I
#undef KAV_FIELD_S

// Plain record classes (tables without derived values).
#define KAV_PLAIN_RECORD_0(name) \
    class Table_##name : public TableRow_##name {};
#define KAV_PLAIN_RECORD_1(name)
#define KAV_PLAIN_RECORD(name, get, list, custom) KAV_PLAIN_RECORD_##custom(name)

KAV_TABLES(KAV_PLAIN_RECORD)

#undef KAV_PLAIN_RECORD
#undef KAV_PLAIN_RECORD_0
#undef KAV_PLAIN_RECORD_1

#endif
