// libFuzzer target: the list cells of the tables ("2:3003", "4_5_6", "1:zz"), read as the
// screens read them: split on one separator, empty pieces kept, each piece read as by atoi.
// Invariants: the pieces joined back with the separator give the text again; the numbers
// are as many as the pieces; the ids are those numbers without the 0s.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TableUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* sep : {":", "_"}) {
        const std::vector<std::string> pieces = kavtables::splitTexts(text, sep);
        if (text.empty() != pieces.empty())
            std::abort();
        std::string again;
        for (size_t i = 0; i < pieces.size(); ++i)
            again += (i ? std::string(sep) : std::string()) + pieces[i];
        if (again != text)
            std::abort();
        const std::vector<int> numbers = kavtables::splitInts(text, sep);
        if (numbers.size() != pieces.size())
            std::abort();
        std::vector<int> nonZero;
        for (int n : numbers)
            if (n != 0)
                nonZero.push_back(n);
        if (kavtables::splitIds(text, sep) != nonZero)
            std::abort();
    }
    return 0;
}
