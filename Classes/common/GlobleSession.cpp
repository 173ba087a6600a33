/*
 * Returns the one function-local record, built on the first call.
 */
#include "GlobleSession.h"

GlobleSession* GlobleSession::instance()
{
    static GlobleSession s_session;
    return &s_session;
}
