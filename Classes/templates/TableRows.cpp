/*
 * Owns and indexes loaded table rows, reads numeric cells, and defines the row methods generated
 * from each table's column list. TemplateDataList takes ownership of pushed rows and deletes them
 * when it is destroyed. After finish it keeps m_order, the row indices sorted by key, so findByKey
 * can binary-search. Rows pushed after that make the sizes differ, and lookups fall back to a
 * linear scan. Each generated TableRow_<name> uses one function-local array of column descriptors
 * to parse a line, count its columns and derive its key. The newPlayerGuide key combines id and
 * screenVariant instead of reading the first column.
 */
#include "TableRecords.h"

#include <algorithm>
#include <climits>

// ---- TemplateDataList ----

TemplateDataList::~TemplateDataList() {
    // Pointers handed out by getTable and findByKey dangle once the list is destroyed.
    for (Table_Template* row : m_rows)
        delete row;
}

void TemplateDataList::push(Table_Template* row) {
    // A null row is dropped, so neither lookup ever dereferences one.
    if (row)
        m_rows.push_back(row);
}

void TemplateDataList::finish() {
    m_rows.shrink_to_fit();
    // Each key is paired with its load index, so sorting the pairs orders by key and then by
    // index. Keys [5, 3, 5] give (5,0), (3,1), (5,2), so the order is [1, 0, 2].
    std::vector<std::pair<int64_t, uint32_t>> keyed(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keyed[i] = {m_rows[i]->keyValue(), uint32_t(i)};
    // among equal keys the earlier row comes first
    std::sort(keyed.begin(), keyed.end());
    // m_order holds indices rather than pointers. findByKey treats its size matching m_rows as the
    // sign that the index is current.
    m_order.resize(keyed.size());
    m_order.shrink_to_fit();
    for (size_t i = 0; i < keyed.size(); ++i)
        m_order[i] = keyed[i].second;
}

// Compares the keyword text, which for newPlayerGuide is "id_variant". Returns the first match in
// load order.
Table_Template* TemplateDataList::getTable(std::string key) {
    for (Table_Template* row : m_rows) {
        if (row->getKeyword() == key)
            return row;
    }
    return nullptr;
}

Table_Template* TemplateDataList::findByKey(int64_t key) const {
    if (m_order.size() == m_rows.size()) {
        // Equal keys are ordered by load index, so lower_bound lands on the earliest-loaded row
        // with that key. This matches the linear path below.
        auto it = std::lower_bound(m_order.begin(), m_order.end(), key,
                                   [this](uint32_t idx, int64_t k) { return m_rows[idx]->keyValue() < k; });
        if (it != m_order.end() && m_rows[*it]->keyValue() == key)
            return m_rows[*it];
        return nullptr;
    }
    for (Table_Template* row : m_rows) {
        if (row->keyValue() == key)
            return row;
    }
    return nullptr;
}

// ---- cells ----

namespace kavtables {

// Skips surrounding whitespace, takes an optional sign and then digits, and clamps the result to
// the int range. " -7 " gives -7 with clean true. "12x" gives 12 with clean false. "-" or an
// all-space cell gives 0 with clean false.
int cellToInt(std::string_view cell, bool& clean) {
    size_t i = 0;
    const size_t n = cell.size();
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < n && isSpace(cell[i]))
        ++i;
    bool negative = false;
    if (i < n && (cell[i] == '+' || cell[i] == '-')) {
        negative = cell[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    long long value = 0;
    while (i < n && cell[i] >= '0' && cell[i] <= '9') {
        // Accumulation stops once the value passes INT_MAX + 1, which keeps long long from
        // overflowing, while later digits are still consumed. Allowing INT_MAX + 1 lets
        // "-2147483648" come out as INT_MIN exactly.
        if (value <= (long long)INT_MAX + 1)
            value = value * 10 + (cell[i] - '0');
        ++i;
    }
    const bool hasDigits = i > digitsStart;
    size_t rest = i;
    while (rest < n && isSpace(cell[rest]))
        ++rest;
    // an empty cell is a plain 0; anything else must be a whole number
    clean = (hasDigits && rest == n) || (n == 0);
    if (negative)
        value = -value;
    // "99999999999" clamps to INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

} // namespace kavtables

// ---- generated rows ----

namespace {

// The key of most tables is the integer first column, read through the member pointer in
// cols[0].i.
template <class Row>
int64_t keyValueOf(const Row& row, const kavtables::ColDesc<Row>* cols) {
    return row.*(cols[0].i);
}

// As an exact non-template match, this overload wins for newPlayerGuide.
int64_t keyValueOf(const TableRow_newPlayerGuide& row,
                   const kavtables::ColDesc<TableRow_newPlayerGuide>*) {
    return TemplateDataList::pairKey(row.id, row.screenVariant);
}

template <class Row>
std::string keyTextOf(const Row& row, const kavtables::ColDesc<Row>* cols) {
    return std::to_string(row.*(cols[0].i));
}

std::string keyTextOf(const TableRow_newPlayerGuide& row,
                      const kavtables::ColDesc<TableRow_newPlayerGuide>*) {
    return std::to_string(row.id) + "_" + std::to_string(row.screenVariant);
}

} // namespace

// A column descriptor holds exactly one member pointer: the first for int columns, the second for
// string columns. The other stays null.
#define KAV_DESC_I(n) {&Row::n, nullptr},
#define KAV_DESC_S(n) {nullptr, &Row::n},

// For one table, defines the out-of-line row methods around a single column array; get, list and
// custom are ignored here.
#define KAV_DEFINE_ROW(name, get, list, custom)                                          \
    namespace {                                                                          \
    const kavtables::ColDesc<TableRow_##name>* columnsOf_##name(size_t& n) {             \
        using Row = TableRow_##name;                                                     \
        static const kavtables::ColDesc<Row> cols[] = {KAV_COLS_##name(KAV_DESC_I, KAV_DESC_S)}; \
        n = sizeof(cols) / sizeof(cols[0]);                                              \
        return cols;                                                                     \
    }                                                                                    \
    }                                                                                    \
    void TableRow_##name::parseLine(std::string_view line, kavtables::ParseStats* stats) { \
        size_t n = 0;                                                                    \
        const auto* cols = columnsOf_##name(n);                                          \
        kavtables::parseColumns(*this, cols, n, line, stats);                            \
    }                                                                                    \
    size_t TableRow_##name::columnCount() {                                              \
        size_t n = 0;                                                                    \
        columnsOf_##name(n);                                                             \
        return n;                                                                        \
    }                                                                                    \
    int64_t TableRow_##name::keyValue() const {                                          \
        size_t n = 0;                                                                    \
        return keyValueOf(*this, columnsOf_##name(n));                                   \
    }                                                                                    \
    std::string TableRow_##name::getKeyword() {                                          \
        size_t n = 0;                                                                    \
        return keyTextOf(*this, columnsOf_##name(n));                                    \
    }

// Expands the definitions once for every table listed in KAV_TABLES.
KAV_TABLES(KAV_DEFINE_ROW)

#undef KAV_DEFINE_ROW
#undef KAV_DESC_I
#undef KAV_DESC_S
