#ifndef DIALOG_DIALOGSUPPORT_H
#define DIALOG_DIALOGSUPPORT_H

#include <string>
#include <vector>

#include "cocos2d.h"

class UIComponentPara;

namespace dialog {

// The OK handler of a show's parameter record, taken out before the box hides (a hide may
// bring a new show that frees the record).
struct OkHandler {
    cocos2d::CCObject* listener = nullptr;
    cocos2d::SEL_CallFunc handler = nullptr;

    static OkHandler of(const UIComponentPara* para);
    // Calls it when it names a listener and a function.
    void run() const;
};

// The pieces of a box text between every "_" (empty pieces kept).
std::vector<std::string> textPieces(const std::string& text);

// The pieces from first on, joined by "_" again.
std::string joinFrom(const std::vector<std::string>& pieces, size_t first);

} // namespace dialog

#endif
