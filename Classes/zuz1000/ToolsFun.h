#ifndef ZUZ1000_TOOLSFUN_H
#define ZUZ1000_TOOLSFUN_H

#include <string>
#include <vector>

// Appends to out every piece of text between occurrences of separator (matched
// as a whole), empty pieces included; an empty text appends nothing. out is
// not cleared first.
void splitStr(const std::string& text, const char* separator, std::vector<std::string>& out);
// The same, each piece converted with atoi.
void splitStr(const std::string& text, const char* separator, std::vector<int>& out);

// Replaces every occurrence of from by to, also occurrences that a replacement
// creates; occurrences inside inserted text are not searched again when to
// itself contains from (that would never end).
void replaceAllStr(std::string& text, const std::string& from, const std::string& to);

std::string intToString(int value);
std::string int64ToString(unsigned long long value);
void lowerCaseStr(std::string& text);

// Removes a folder and everything below it; links are removed, not followed.
bool removeDirTree(std::string path);

#endif
