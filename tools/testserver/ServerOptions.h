#ifndef KAV_TESTSERVER_SERVEROPTIONS_H
#define KAV_TESTSERVER_SERVEROPTIONS_H

#include "TestServer.h"

namespace kavtest {

// The underlying server's options from those of a server built on it
// (LoginServer, Gateway): name, connect key, kept commands, log.
template <class O>
TestServer::Options serverOptions(const O& o)
{
    TestServer::Options s;
    s.name = o.name;
    s.connectKey = o.connectKey;
    s.keepReceived = o.keepReceived;
    s.log = o.log;
    return s;
}

} // namespace kavtest

#endif
