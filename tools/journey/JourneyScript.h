// The journey's script: a JSON object with a default wait bound (in frames) and a list of
// steps, each one of a few kinds, read into a plain list before anything runs, so a bad
// script fails at once with the step and the reason.
#ifndef KAV_JOURNEY_SCRIPT_H
#define KAV_JOURNEY_SCRIPT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace journey {

struct Step {
    enum Kind { Tap, WaitScreen, WaitReply, Screenshot, Control, Drag, Close, Frames, Fight, Seed };
    Kind kind = Frames;
    std::string target;   // element (tap, drag), screen (wait_screen, close, fight), name, control line
    std::string screen;   // the screen the element is on (tap, drag)
    std::string button;   // close: the screen's close button
    unsigned reply = 0;   // wait_reply: command id
    float dx = 0, dy = 0; // drag: how far, in points (y up)
    int wait = 0;         // frames before a waiting step gives up (the script's default when absent)
    int frames = 0;       // frames: how many; screenshot: frames to settle first; seed: the seed
    size_t index = 0;     // 1-based position in the script, or in its part
    std::string part;     // the part the step comes from (empty: the script's own steps)
    // One line naming the step, for reports.
    std::string describe() const;
};

// A script's own steps may name a part, {"part": "NAME"}: the steps of "parts/NAME.json" beside
// it (an object with "steps", and a "comment"), which run in its place. Each part begins and
// ends on the main screen, so a run may take the script's own steps and one part alone.
struct Script {
    int defaultWait = 600;
    std::string player; // the gateway's player fixture, beside the script (empty: the sample player)
    std::vector<Step> steps;
    std::vector<std::string> parts; // in the order the script names them
};

// Reads a part's JSON text by its name; false with the reason otherwise.
using PartReader = std::function<bool(const std::string& name, std::string& text, std::string& error)>;

// Reads a script from JSON text; false with the reason (and the step's number) otherwise.
// Without a part reader a step naming a part is refused.
bool readScript(const std::string& text, Script& out, std::string& error, const PartReader& parts = {});
bool readScriptFile(const std::string& path, Script& out, std::string& error);
// Keeps the script's own steps and those of the named parts; false, naming it, for a part
// the script does not have.
bool keepParts(Script& script, const std::vector<std::string>& names, std::string& error);

// A line of the client's log that fails a run: a screen name the screen factory does not
// know, a layout file or an image (texture, atlas, font page, effect file) that cannot be read.
bool isFailingLogLine(const std::string& line);

// Share (0..1) of the pixels of the most common colour in an RGBA image (alpha ignored);
// 1 for an empty image.
double commonestColourShare(const unsigned char* rgba, int width, int height);
// A screenshot that is one colour over 95 % of its pixels shows nothing.
inline bool isFlat(const unsigned char* rgba, int width, int height)
{
    return commonestColourShare(rgba, width, height) > 0.95;
}

} // namespace journey

#endif
