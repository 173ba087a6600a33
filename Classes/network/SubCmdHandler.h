#ifndef NETWORK_SUBCMDHANDLER_H
#define NETWORK_SUBCMDHANDLER_H

#include <vector>

#include "Singleton.h"

// Base of the reply-handler classes: init() registers the class's handlers
// with CmdHandler's cmd_dispatcher() and msg_dispatcher().
class SubCmdHandler {
public:
    virtual ~SubCmdHandler() = default;
    virtual void init() = 0;
};

// The handler classes in the order the start-up enrols them. CmdHandler's
// construction calls init() of each, in this order, before registering its
// own handlers, so the start-up enrols every class before it first uses
// CmdHandler. The handlers are not owned.
class CmdHandlerMgr : public Dod::Singleton<CmdHandlerMgr> {
public:
    CmdHandlerMgr() = default;
    ~CmdHandlerMgr() override;

    // A handler already listed is not listed twice.
    void add(SubCmdHandler* handler);
    const std::vector<SubCmdHandler*>& getHandlers() const { return m_handlers; }
    void initAll();
    void clear() { m_handlers.clear(); }

private:
    std::vector<SubCmdHandler*> m_handlers;
};

#endif
