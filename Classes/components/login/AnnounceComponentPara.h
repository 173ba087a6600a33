#ifndef LOGIN_ANNOUNCECOMPONENTPARA_H
#define LOGIN_ANNOUNCECOMPONENTPARA_H

#include "UIComponentPara.h"
#include "message.pb.h"

// The show parameter of "ui_announcement": the announcements to list.
class AnnounceComponentPara : public UIComponentPara
{
public:
    msg::announcement_data data;
};

#endif
