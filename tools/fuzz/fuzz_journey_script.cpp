// libFuzzer target: a journey script (tools/journey) read into its steps; whatever it reads,
// every kept step names what it acts on and describes itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JourneyScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    journey::Script script;
    std::string error;
    if (journey::readScript(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
        for (const journey::Step& step : script.steps) {
            if (step.kind != journey::Step::Frames && step.kind != journey::Step::WaitReply && step.target.empty())
                __builtin_trap();
            (void)step.describe().size();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
