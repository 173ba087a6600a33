// Builds data packs for the table tests.
#ifndef KAV_TEST_TABLEPACKHELPERS_H
#define KAV_TEST_TABLEPACKHELPERS_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../../tools/packbuilder/KavPackWriter.h"

namespace tabletest {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Compresses the text as given, with no check of the entry layout, so tests can build malformed
// packs.
inline std::vector<unsigned char> packOfText(const std::string& text) {
    std::vector<unsigned char> pack;
    kavpack::compressPack(text, pack);
    return pack;
}

// Joins the name and text pairs with the pack separators, then compresses the result.
inline std::vector<unsigned char> packOf(const Entries& entries) {
    return packOfText(kavpack::joinEntries(entries));
}

// Reads in binary mode, so \r characters reach the loader unchanged.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every "<table>.txt" of a folder, sorted by name.
inline Entries entriesOfFolder(const std::string& folder) {
    // Sorting makes the entry order independent of directory iteration order.
    Entries entries;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() == ".txt")
            names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names)
        entries.emplace_back(n, readFile(folder + "/" + n));
    return entries;
}

// Three header lines, then the given data lines.
inline std::string tableText(const std::vector<std::string>& dataLines) {
    // Three header lines, which the loader skips.
    std::string text = "id\tname\nint\tstring\ncomment\n";
    for (const auto& l : dataLines)
        text += l + "\n";
    return text;
}

} // namespace tabletest

#endif
