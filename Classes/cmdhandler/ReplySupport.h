// What the reply handlers share: the screen manager, notifications and the
// reading of a command's message within its length.
#ifndef KAV_REPLYSUPPORT_H
#define KAV_REPLYSUPPORT_H

#include <cstdint>
#include <string>

#include "CCNotificationCenter.h"
#include "CmdReader.h"
#include "NullCmd.h"
#include "UIManager.h"

namespace replies {

inline UIManager* ui()
{
    return UIManager::sharedDirector();
}

inline void post(const char* name)
{
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// update() of the screen when it is on show.
inline void updateIfShown(const char* name)
{
    if (UICompoment* screen = ui()->shown<UICompoment>(name))
        screen->update();
}

// The bytes between the header and the 32-bit byte count of a command that
// ends in one message (the count is its last field).
template <class Command>
constexpr size_t countSkip()
{
    return sizeof(Command) - sizeof(Cmd::NullCmd) - sizeof(uint32_t);
}

// The message behind a byte count of countWidth bytes, `skip` bytes after
// the header, read within the command; false (one log line) when the
// command was cut short or the message does not parse.
template <class Msg>
bool readMessage(const void* cmd, unsigned int length, size_t skip, unsigned countWidth, Msg& out,
                 const char* where)
{
    CmdReader r(cmd, length);
    r.skip(skip);
    r.message(out, countWidth);
    return r.logFailure(where);
}

} // namespace replies

#endif
