/*
 * Decides whether a list of 64-bit ids fits in one command, and logs a refusal.
 */
#include "PlayerCmd.h"

#include "CCLog.h"

namespace Cmd {

bool idListFits(uint16_t cmdid, size_t headSize, size_t countMax, size_t n)
{
    // Both the count limit and the total byte size must hold.
    if (n <= countMax && headSize + n * sizeof(uint64_t) <= MAX_CMD_SIZE)
        return true;
    cocos2d::CCLog("[Cmd::buildIdListCmd]command %u refused: %zu ids do not fit", cmdid, n);
    return false;
}

} // namespace Cmd
