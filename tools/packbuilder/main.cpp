// kav_packbuilder: builds kav_base_data.kavdata from tab-separated table
// files (three header lines each), one file per table, named "<table>.txt".
//
//   kav_packbuilder -o <out.kavdata> <table.txt>...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../Classes/templates/TableDefs.h"
#include "KavPackWriter.h"

namespace {

// Binary mode keeps every byte, carriage returns included, in the packed text.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Splits on '/' only; the result names the pack entry and is the key for the duplicate and
// known-table checks.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The loader takes the first three non-empty lines as headers.
int headerLines(const std::string& text) {
    // Counts non-empty lines, stopping at three: a, blank, b, c gives 3; a line holding only a
    // carriage return counts.
    int count = 0;
    size_t start = 0;
    while (start < text.size() && count < 3) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        if (nl > start)
            ++count;
        start = nl + 1;
    }
    return count;
}

// Column types of the known tables: 'i' int, 's' text.
struct KnownTable {
    const char* name;
    // One letter per column, in column order, 'i' or 's'.
    const char* types;
};
#define KAV_TYPE_I(n) "i"
#define KAV_TYPE_S(n) "s"
// For each table KAV_TABLES lists, the entry name is the table name with .txt added, and the
// column macro supplies one letter per column.
#define KAV_KNOWN(name, get, list, custom) {#name ".txt", KAV_COLS_##name(KAV_TYPE_I, KAV_TYPE_S)},
const KnownTable kKnown[] = {KAV_TABLES(KAV_KNOWN)};
#undef KAV_KNOWN
#undef KAV_TYPE_I
#undef KAV_TYPE_S

// Optional sign, then digits only: "-12" passes, "1.5" and a lone "+" fail, and an empty cell
// passes.
bool isWholeNumber(const std::string& cell) {
    size_t i = 0;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+'))
        ++i;
    if (i == cell.size())
        return cell.empty();
    for (; i < cell.size(); ++i) {
        if (cell[i] < '0' || cell[i] > '9')
            return false;
    }
    return true;
}

// Warns about data lines that the loader would read with defaults.
void lintTable(const std::string& name, const std::string& text) {
    const KnownTable* known = nullptr;
    for (const KnownTable& k : kKnown) {
        if (name == k.name)
            known = &k;
    }
    // Unknown tables are still packed; only the lint is skipped.
    if (!known) {
        std::fprintf(stderr, "kav_packbuilder: warning: %s is not a known table\n", name.c_str());
        return;
    }
    const size_t columns = std::strlen(known->types);
    std::istringstream in(text);
    std::string line;
    // lineNo counts every line for messages; counted counts non-empty ones, so the first three,
    // the headers, are skipped.
    int lineNo = 0, counted = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || ++counted <= 3)
            continue;
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::vector<std::string> cells;
        size_t start = 0;
        // n tabs give n+1 cells, a trailing tab adding an empty last one.
        for (;;) {
            const size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // Only warnings: a wrong count is reported and the leading cells both sides share are
        // still type-checked.
        if (cells.size() != columns)
            std::fprintf(stderr, "kav_packbuilder: warning: %s:%d: %zu cells, the table has %zu columns\n",
                         name.c_str(), lineNo, cells.size(), columns);
        for (size_t c = 0; c < cells.size() && c < columns; ++c) {
            if (known->types[c] == 'i' && !isWholeNumber(cells[c]))
                std::fprintf(stderr, "kav_packbuilder: warning: %s:%d: column %zu '%s' is not a number\n",
                             name.c_str(), lineNo, c + 1, cells[c].c_str());
        }
    }
}

// Unlike the lint, these failures stop the build; a name must be longer than .txt itself.
bool checkTable(const std::string& name, const std::string& text) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".txt") != 0) {
        std::fprintf(stderr, "kav_packbuilder: %s: table files end in .txt\n", name.c_str());
        return false;
    }
    // Either separator inside a table would split the joined pack text in the wrong place.
    if (text.find(kavpack::dateSeparator()) != std::string::npos ||
        text.find(kavpack::nameSeparator()) != std::string::npos) {
        std::fprintf(stderr, "kav_packbuilder: %s: holds a pack separator\n", name.c_str());
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        std::fprintf(stderr, "kav_packbuilder: %s: holds a zero byte\n", name.c_str());
        return false;
    }
    if (headerLines(text) < 3) {
        std::fprintf(stderr, "kav_packbuilder: %s: needs three header lines\n", name.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string outPath;
    std::vector<std::string> inputs;
    // -o takes the next argument, the last -o winning; a trailing -o is taken as an input.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            outPath = argv[++i];
        else
            inputs.push_back(argv[i]);
    }
    // Both an output and at least one table are required; exit 2 marks bad usage, 1 any later
    // failure.
    if (outPath.empty() || inputs.empty()) {
        std::fprintf(stderr, "usage: kav_packbuilder -o <out.kavdata> <table.txt>...\n");
        return 2;
    }

    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& path : inputs) {
        std::string text;
        if (!readFile(path, text)) {
            std::fprintf(stderr, "kav_packbuilder: cannot read %s\n", path.c_str());
            return 1;
        }
        const std::string name = baseName(path);
        if (!checkTable(name, text))
            return 1;
        lintTable(name, text);
        // Duplicates are by base name, so dir/a.txt and other/a.txt collide.
        for (const auto& e : entries) {
            if (e.first == name) {
                std::fprintf(stderr, "kav_packbuilder: %s given twice\n", name.c_str());
                return 1;
            }
        }
        // Tables go into the pack in command-line order.
        entries.emplace_back(name, std::move(text));
    }

    std::vector<unsigned char> pack;
    // The pack is built whole in memory before anything is written.
    if (!kavpack::compressPack(kavpack::joinEntries(entries), pack)) {
        std::fprintf(stderr, "kav_packbuilder: compression failed\n");
        return 1;
    }
    // write beside the target, then rename, so a reader never sees half a pack
    const std::string tmp = outPath + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kav_packbuilder: cannot write %s\n", tmp.c_str());
        return 1;
    }
    const bool ok = std::fwrite(pack.data(), 1, pack.size(), f) == pack.size();
    // fclose is checked because buffered write errors can appear only there; on any failure the
    // temporary file is removed and the target is left untouched.
    if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "kav_packbuilder: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("kav_packbuilder: %zu tables -> %s (%zu bytes)\n", entries.size(), outPath.c_str(),
                pack.size());
    return 0;
}
