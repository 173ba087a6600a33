// Helpers for the list cells of the tables.
#ifndef KAV_TABLEUTIL_H
#define KAV_TABLEUTIL_H

#include <string>
#include <vector>

namespace kavtables {

// A reward or material item: type, id and count. Type 1 is a hero
// (Table_heroInfo key), any other type an item (Table_item key).
struct RewardItem {
    int type = 0;
    int id = 0;
    int count = 0;
    bool isHero() const { return type == 1; }
};

// A reward entry of the stage table: type and id.
struct RewardEntry {
    int type = 0;
    int id = 0;
};

// Splits text on sep; every piece (empty ones too) read as by atoi.
// An empty text gives no piece.
std::vector<int> splitInts(const std::string& text, const char* sep);
// The same without the pieces that read 0.
std::vector<int> splitIds(const std::string& text, const char* sep);
// Splits text on sep, keeping empty pieces; an empty text gives none.
std::vector<std::string> splitTexts(const std::string& text, const char* sep);

// One item "type_id_count"; false unless it holds exactly three numbers.
bool parseRewardItem(const std::string& text, RewardItem& out);
// Items "type_id_count" joined by ":"; items that do not hold exactly three
// numbers are skipped.
std::vector<RewardItem> parseRewardItems(const std::string& text);
// Two numbers joined by sep; false unless the text holds exactly two pieces.
bool parsePair(const std::string& text, const char* sep, int& a, int& b);

} // namespace kavtables

#endif
