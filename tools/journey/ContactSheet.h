// The journey's contact sheet: its screenshots scaled down and tiled, each with its name
// under it, written as one PNG.
#ifndef KAV_JOURNEY_CONTACT_SHEET_H
#define KAV_JOURNEY_CONTACT_SHEET_H

#include <string>
#include <vector>

namespace journey {

struct Shot {
    std::string name;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // top row first
};

// Tiles shots (columns per row, each scaled to thumbWidth) into path; false when it cannot
// be written or there is nothing to tile.
bool writeContactSheet(const std::vector<Shot>& shots, const std::string& path, int columns = 6,
                       int thumbWidth = 160);

} // namespace journey

#endif
