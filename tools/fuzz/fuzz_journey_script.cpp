// libFuzzer target: a journey script (tools/journey) read into its steps; whatever it reads,
// every kept step names what it acts on and describes itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JourneyScript.h"

namespace {

// Steps that act on a named element, screen, reply or control line; the others carry numbers,
// fields or a point on a screen.
bool namesTarget(journey::Step::Kind kind)
{
    switch (kind) {
    case journey::Step::Tap:
    case journey::Step::Drag:
    case journey::Step::WaitScreen:
    case journey::Step::Screenshot:
    case journey::Step::Control:
    case journey::Step::Close:
    case journey::Step::Fight:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    journey::Script script;
    std::string error;
    if (journey::readScript(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
        for (const journey::Step& step : script.steps) {
            if (namesTarget(step.kind) && step.target.empty())
                __builtin_trap();
            if ((step.kind == journey::Step::TapAt || step.kind == journey::Step::TapGuide) && step.screen.empty())
                __builtin_trap();
            (void)step.describe().size();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
