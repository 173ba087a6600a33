// ccbwriter: JSON descriptions -> .ccbi documents.
//   kav_ccbwriter <in.json> <out.ccbi> [<in.json> <out.ccbi> ...]
#include <cstdio>
#include <fstream>
#include <sstream>

#include "CcbWriter.h"

int main(int argc, char** argv)
{
    // Arguments must come in pairs, at least one.
    if (argc < 3 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: %s <in.json> <out.ccbi> [<in.json> <out.ccbi> ...]\n", argv[0]);
        return 2;
    }
    // Pairs are converted in order, and the first failure stops the run; outputs already written
    // stay.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::ifstream in(argv[i]);
        if (!in) {
            std::fprintf(stderr, "%s: cannot open\n", argv[i]);
            return 1;
        }
        // Parse errors are reported through is_discarded rather than thrown, and comments in the
        // input are allowed.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
        if (doc.is_discarded()) {
            std::fprintf(stderr, "%s: not valid JSON\n", argv[i]);
            return 1;
        }
        std::vector<uint8_t> bytes;
        std::string error;
        if (!ccbwriter::writeDocument(doc, bytes, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        // The output file is opened only after conversion succeeded, so a bad input leaves any
        // existing output unchanged.
        std::ofstream out(argv[i + 1], std::ios::binary | std::ios::trunc);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
