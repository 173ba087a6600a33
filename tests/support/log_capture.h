/*
 * Routes the engine log through a hook for as long as a LogCapture lives and keeps each line in
 * one static vector. Construction clears that vector, and destruction removes the hook but leaves
 * the lines, so they can still be counted afterwards.
 */
#ifndef KAV_TESTS_LOG_CAPTURE_H
#define KAV_TESTS_LOG_CAPTURE_H

// Collects the engine log lines written while it lives.

#include <algorithm>
#include <string>
#include <vector>

#include "CCLog.h"

namespace kavtest {

class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        cocos2d::CCLogSetHook(&capture);
    }
    ~LogCapture() { cocos2d::CCLogSetHook(nullptr); }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> l;
        return l;
    }
    // Lines equal to text (a trailing newline ignored).
    static int count(const std::string& text)
    {
        return static_cast<int>(std::count(lines().begin(), lines().end(), text));
    }
    // Lines containing text.
    static int countContaining(const std::string& text)
    {
        return static_cast<int>(std::count_if(lines().begin(), lines().end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

private:
    static void capture(const char* line)
    {
        std::string s = line ? line : "";
        // Every trailing CR and LF is stripped, so "done\r\n" is stored as "done" and count
        // matches the exact text.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        lines().push_back(s);
    }
};

} // namespace kavtest

#endif
