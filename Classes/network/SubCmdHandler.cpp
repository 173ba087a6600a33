/*
 * Keeps the enrolment list of reply handlers: null and already listed handlers are refused, and
 * initAll() calls init() on each in the order they were added.
 */
#include "SubCmdHandler.h"

#include <algorithm>

#include "CCLog.h"

CmdHandlerMgr::~CmdHandlerMgr()
{
    m_handlers.clear();
}

void CmdHandlerMgr::add(SubCmdHandler* handler)
{
    if (!handler)
        return;
    if (std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end()) {
        cocos2d::CCLog("[CmdHandlerMgr::add]handler already enrolled");
        return;
    }
    m_handlers.push_back(handler);
}

void CmdHandlerMgr::initAll()
{
    for (SubCmdHandler* handler : m_handlers)
        handler->init();
}
