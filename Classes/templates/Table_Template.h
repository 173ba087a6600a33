// Row base class and the ordered row list of one table.
#ifndef KAV_TABLE_TEMPLATE_H
#define KAV_TABLE_TEMPLATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Table_Template {
public:
    virtual ~Table_Template() {}
    // Fills the fields from one data line (tab-separated cells).
    virtual void parse(std::string line) = 0;
    // Column 1 in decimal (the guide table: column 1, "_", column 11).
    virtual std::string getKeyword() = 0;
    // The same key as a number (the guide table: TemplateDataList::pairKey).
    virtual int64_t keyValue() const = 0;
};

// Rows of one table in load order. Rows are owned by the list.
class TemplateDataList {
public:
    TemplateDataList() {}
    ~TemplateDataList();
    TemplateDataList(const TemplateDataList&) = delete;
    TemplateDataList& operator=(const TemplateDataList&) = delete;

    // Appends a row (owned by the list from now on).
    void push(Table_Template* row);
    // First row whose getKeyword() equals key, or null.
    Table_Template* getTable(std::string key);
    // First row with that numeric key, or null.
    Table_Template* findByKey(int64_t key) const;
    // Called when a table's rows are all in: trims the lists and sorts the
    // key index (rows pushed later are still found, by a scan).
    void finish();

    const std::vector<Table_Template*>& rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }

    // Numeric key of a two-part key "a_b".
    static int64_t pairKey(int a, int b) {
        return int64_t((uint64_t(uint32_t(a)) << 32) | uint64_t(uint32_t(b)));
    }

private:
    std::vector<Table_Template*> m_rows;
    std::vector<uint32_t> m_order; // row indices sorted by key, then load order
};

namespace kavtables {

// Per-table counters of questionable cells, for one log line per table.
struct ParseStats {
    unsigned shortRows = 0;   // fewer cells than columns
    unsigned badIntCells = 0; // int cell that is not a plain decimal number
};

// Reads a cell as atoi does: leading white space, optional sign, digits up to
// the first other character; 0 when there are none. Values outside the 32-bit
// range saturate. clean is false when anything but white space follows the
// number, or when a non-empty cell holds no number at all.
int cellToInt(std::string_view cell, bool& clean);

template <class Row>
struct ColDesc {
    int Row::*i;
    std::string Row::*s;
};

// Cuts the line at every tab and assigns cell k to column k.
template <class Row>
void parseColumns(Row& row, const ColDesc<Row>* cols, size_t n, std::string_view line,
                  ParseStats* stats) {
    if (line.empty())
        return;
    size_t start = 0;
    size_t k = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        std::string_view cell =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (k < n) {
            if (cols[k].i) {
                bool clean = true;
                row.*(cols[k].i) = cellToInt(cell, clean);
                if (!clean && stats)
                    ++stats->badIntCells;
            } else {
                (row.*(cols[k].s)).assign(cell.data(), cell.size());
            }
        }
        ++k;
        if (tab == std::string_view::npos || k >= n)
            break;
        start = tab + 1;
    }
    if (k < n && stats)
        ++stats->shortRows;
}

} // namespace kavtables

#endif
