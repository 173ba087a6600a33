// Loading the data pack, scaled up to 50,000 rows, against a baseline that
// only inflates the pack and cuts it into cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "../tools/packbuilder/KavPackWriter.h"
#include "Table_Manager.h"
#include "ToolsFun.h"

// ---- allocation accounting (live and peak bytes) ----
namespace {
// g_live holds the bytes currently allocated through these operators. g_peak holds the highest
// g_live seen since it was last set.
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// Adds n to the live total, then raises the peak with a compare-and-swap loop. A failed swap
// reloads peak, and the loop stops once peak ≥ live. For example, peak 100 and live 150 swaps in
// 150. A thread that then sees live 120 reads 150 and stops.
void noteAlloc(size_t n) {
    long long live = g_live += (long long)n;
    long long peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}
} // namespace

// The size sits in a 16-byte prefix of each block; the compiler cannot see
// that operator new and operator delete agree on it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
// Allocates 16 extra bytes, stores the requested size at the start and returns the address after
// it. Delete subtracts this recorded size, and the 16-byte offset keeps malloc's alignment up to
// 16.
void* operator new(size_t n) {
    void* p = std::malloc(n + 16);
    if (!p)
        throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    noteAlloc(n);
    return static_cast<char*>(p) + 16;
}
// Null is ignored. Otherwise the recorded size is taken off g_live, and the peak is left as it
// was.
void operator delete(void* p) noexcept {
    if (!p)
        return;
    char* base = static_cast<char*>(p) - 16;
    g_live -= (long long)*reinterpret_cast<size_t*>(base);
    std::free(base);
}
// The sized and array forms go through the two above, so every block carries the same prefix.
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void* operator new[](size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// The minimum number of data rows the scaled pack must hold.
const size_t kTargetRows = 50000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The sample tables with their data lines repeated (new keys) until the pack
// holds at least kTargetRows rows.
struct ScaledPack {
    std::string text;
    std::vector<unsigned char> bytes;
    size_t rows = 0;

    ScaledPack() {
        // The folder is found from this source file's own path, two directories up, then
        // tools/packbuilder/tables.
        const std::string folder =
            (std::filesystem::path(__FILE__).parent_path().parent_path() / "tools/packbuilder/tables").string();
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Sorted because directory iteration order is unspecified, which keeps the pack the same
        // from run to run.
        std::sort(names.begin(), names.end());
        std::vector<std::pair<std::string, std::vector<std::string>>> tables;
        size_t sampleRows = 0;
        for (const auto& n : names) {
            std::istringstream in(readFile(folder + "/" + n));
            std::vector<std::string> lines;
            for (std::string l; std::getline(in, l);)
                lines.push_back(l);
            // The first three lines of each table are headers. Only later lines count as data
            // rows, so a table of three or fewer lines adds none.
            sampleRows += lines.size() > 3 ? lines.size() - 3 : 0;
            tables.emplace_back(n, std::move(lines));
        }
        // Ceiling division. For example, 120 sample rows gives (50,000 + 119) / 120 = 417 copies
        // and 50,040 rows. max(…, 1) prevents dividing by zero when no table has data rows.
        const size_t copies = (kTargetRows + sampleRows - 1) / std::max<size_t>(sampleRows, 1);
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& t : tables) {
            std::string body;
            for (size_t i = 0; i < t.second.size() && i < 3; ++i)
                body += t.second[i] + "\n";
            for (size_t c = 0; c < copies; ++c) {
                for (size_t i = 3; i < t.second.size(); ++i) {
                    // later copies get other keys (a digit in front of the key)
                    body += (c ? std::to_string(c) : std::string()) + t.second[i] + "\n";
                    ++rows;
                }
            }
            entries.emplace_back(t.first, body);
        }
        text = kavpack::joinEntries(entries);
        // text is the uncompressed joined pack, and bytes is its compressed form, which both
        // benchmarks read.
        kavpack::compressPack(text, bytes);
    }
};

// Built on first call, before any timed loop, and shared by both benchmarks.
const ScaledPack& pack() {
    static ScaledPack p;
    return p;
}

void BM_InflateAndSplitBaseline(benchmark::State& state) {
    const ScaledPack& p = pack();
    for (auto _ : state) {
        // The first four bytes hold the inflated length, little-endian. The string gets one extra
        // byte so &text[0] is valid even when n is 0, and len is then trimmed to what uncompress
        // wrote.
        const uint32_t n = uint32_t(p.bytes[0]) | (uint32_t(p.bytes[1]) << 8) | (uint32_t(p.bytes[2]) << 16) |
                           (uint32_t(p.bytes[3]) << 24);
        std::string text(size_t(n) + 1, '\0');
        uLongf len = n;
        uncompress(reinterpret_cast<Bytef*>(&text[0]), &len, p.bytes.data() + 4, uLong(p.bytes.size() - 4));
        text.resize(len);
        size_t cells = 0;
        std::vector<std::string> entries;
        // Cuts the text the same way at each level: entries, then name and body, then lines, then
        // tab-separated cells. Entries without a body part are skipped, and the cell count is kept
        // so the splitting is not optimised away.
        splitStr(text, "<txtDateSeparator>", entries);
        for (const auto& entry : entries) {
            std::vector<std::string> parts;
            splitStr(entry, "<txtNameSeparator>", parts);
            if (parts.size() < 2)
                continue;
            std::vector<std::string> lines;
            splitStr(parts[1], "\n", lines);
            for (const auto& line : lines) {
                std::vector<std::string> cellsOfLine;
                splitStr(line, "\t", cellsOfLine);
                cells += cellsOfLine.size();
            }
        }
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = double(p.rows);
}
BENCHMARK(BM_InflateAndSplitBaseline)->Unit(benchmark::kMillisecond);

void BM_LoadTables(benchmark::State& state) {
    const ScaledPack& p = pack();
    long long retained = 0;
    long long peak = 0;
    for (auto _ : state) {
        const long long before = g_live.load();
        // The peak is reset to the current live total so this load's high-water mark is measured
        // from its own start.
        g_peak = before;
        Table_Manager* m = new Table_Manager();
        m->loadPackBytes(p.bytes.data(), p.bytes.size());
        // Both figures come from the last iteration. retained is what the manager still holds
        // after loading, and peak is the most it held at once during the load.
        retained = g_live.load() - before;
        peak = g_peak.load() - before;
        // Destruction is not timed, but its frees still lower g_live before the next iteration's
        // baseline is taken.
        state.PauseTiming();
        delete m;
        state.ResumeTiming();
    }
    state.counters["rows"] = double(p.rows);
    state.counters["text_bytes"] = double(p.text.size());
    // Ratios to the uncompressed text size. For example, 30 MB retained over 10 MB of text reports
    // 3.0.
    state.counters["retained_x_text"] = double(retained) / double(p.text.size());
    state.counters["peak_x_text"] = double(peak) / double(p.text.size());
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

} // namespace
