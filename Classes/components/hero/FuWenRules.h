// The rules of the rune screens that need no screen: the attribute text, the experience a
// rune holds, the star it reaches and what raising it costs.
#ifndef KAV_COMPONENTS_HERO_FUWENRULES_H
#define KAV_COMPONENTS_HERO_FUWENRULES_H

#include <cstdint>
#include <string>

class Table_item;

namespace fuwenrules {

enum { kMaxStar = 10, kRuneType = 110 };
// The star-up request's buffer of 65,531 bytes holds a 16-byte head and 8,189 ids.
enum { kMaxMaterials = 8189 };

// The slot screen's bonuses of a row at a star: attack, defence, base attack and base
// defence (per mille), each times 1 + 0.2 star, the base ones as percent, each closed by a
// blank; empty when all four are 0.
std::string attributeText(const Table_item& row, int star);

// The experience from a fresh rune of quality q up to star s: 2^(q-1) x 60 x (2^s - 1).
int64_t starThreshold(int quality, int star);
// The highest star (0-10) whose threshold the total experience reaches.
int starByExp(int64_t total, int quality);
// What one material gives: 60 x 2^(q-1) x 2^s plus the low 32 bits of its experience.
int64_t materialExp(int quality, int star, uint64_t exp);
// The coins a star-up with that experience costs.
int64_t starUpCost(int64_t exp);
// a + b, held at the ends of the 64-bit range: a rune of very many stars gives more than
// any total can say.
int64_t addHeld(int64_t a, int64_t b);

} // namespace fuwenrules

#endif
