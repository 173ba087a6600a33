/*
 * Captures and calls a parameter record's OK callback, and splits box texts at "_" and rejoins
 * their tail.
 */
#include "DialogSupport.h"

#include "ToolsFun.h"
#include "UIComponentPara.h"

namespace dialog {

OkHandler OkHandler::of(const UIComponentPara* para)
{
    OkHandler ok;
    // A null record yields an empty handler, so run does nothing.
    if (para != nullptr) {
        ok.listener = para->getListener();
        ok.handler = para->getClickHandler();
    }
    return ok;
}

void OkHandler::run() const
{
    if (listener != nullptr && handler != nullptr)
        (listener->*handler)();
}

std::vector<std::string> textPieces(const std::string& text)
{
    std::vector<std::string> pieces;
    splitStr(text, "_", pieces);
    return pieces;
}

std::string joinFrom(const std::vector<std::string>& pieces, size_t first)
{
    std::string text;
    // Pieces {"a","b","c"} from 1 give "b_c"; a first at or past the end gives an empty string.
    for (size_t i = first; i < pieces.size(); ++i)
        text += (i > first ? "_" : "") + pieces[i];
    return text;
}

} // namespace dialog
