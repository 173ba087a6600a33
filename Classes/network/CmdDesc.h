#ifndef NETWORK_CMDDESC_H
#define NETWORK_CMDDESC_H

#include <cstdint>
#include <string>

#include "NullCmd.h"

namespace Cmd {

namespace ID {
enum : uint16_t { FIRST = 10001, LAST = 10206, COUNT = LAST - FIRST + 1 };
// Structure names of the game commands: entry k names id 10001 + k.
extern const char* const cmd_desc[COUNT];
} // namespace ID

// Catalogue name of an id in 10001..10206, else null.
const char* getCmdName(uint16_t id);

// Log name of a received command: the wrapped type name for 10001, the
// catalogue name for 10001..10206, else "no found message.".
std::string getCmdInfo(const NullCmd* cmd, unsigned int length);

// The wrapped message of a command 10001, when its type name is terminated
// inside its field and its byte count stays inside the command.
bool getProtoMessage(const NullCmd* cmd, unsigned int length, std::string& typeName,
                     const unsigned char** data, unsigned int* size);

// Smallest acceptable length of a command with this id (the header alone
// unless a fixed size was registered for it).
void setMinCmdSize(uint16_t id, unsigned int size);
unsigned int getMinCmdSize(uint16_t id);

// Whether a received command is long enough for what its family or id
// carries; logs the reason when not.
bool isCmdSizeValid(const void* cmd, unsigned int length);

} // namespace Cmd

#endif
