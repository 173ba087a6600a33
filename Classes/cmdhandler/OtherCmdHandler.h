// The daily and limited-time events: card drawing, gift codes, sign-in, the
// general activity, the activity switches, the server-opening event, the bun
// shop, the web-notice check and the event messages. State goes to the
// events state and the general activity's record; the event screens are
// refreshed when they exist. Every command is read within its length.
#ifndef KAV_OTHERCMDHANDLER_H
#define KAV_OTHERCMDHANDLER_H

#include "ActivityCmd.h"
#include "DialogCmd.h"
#include "OtherCmd.h"
#include "PlayerCmd.h"
#include "SubCmdHandler.h"
#include "massive.pb.h"
#include "message.pb.h"

class OtherCmdHandler : public SubCmdHandler {
public:
    // Registers the eighteen commands, then the seven messages, in the order below.
    void init() override;

    bool on_stCardDrawingStart(const Cmd::stCardDrawingStart* cmd, unsigned int length);
    bool on_stClickCardDrawing(const Cmd::stClickCardDrawing* cmd, unsigned int length);
    bool on_stClickQuestionMark(const Cmd::stClickQuestionMark* cmd, unsigned int length);
    bool on_stFreeCardDrawing(const Cmd::stFreeCardDrawing* cmd, unsigned int length);
    bool on_stRetItemCardUserCmd(const Cmd::stRetItemCardUserCmd* cmd, unsigned int length);
    bool on_stNotifySignAward(const Cmd::stNotifySignAward* cmd, unsigned int length);
    bool on_stClickSignAwardButton(const Cmd::stClickSignAwardButton* cmd, unsigned int length);
    bool on_stGainSignAward(const Cmd::stGainSignAward* cmd, unsigned int length);
    bool on_stNotifyAwardCanGain(const Cmd::stNotifyAwardCanGain* cmd, unsigned int length);
    bool on_stClickActivityButton(const Cmd::stClickActivityButton* cmd, unsigned int length);
    bool on_stGainActivityAward(const Cmd::stGainActivityAward* cmd, unsigned int length);
    bool on_stGeneralActivityOnOff(const Cmd::stGeneralActivityOnOff* cmd, unsigned int length);
    bool on_stNotifyServerOpen(const Cmd::stNotifyServerOpen* cmd, unsigned int length);
    bool on_stClickServerOpen(const Cmd::stClickServerOpen* cmd, unsigned int length);
    bool on_stReqBaoZiPuOpen(const Cmd::stReqBaoZiPuOpen* cmd, unsigned int length);
    bool on_stRetBaoZiPuData(const Cmd::stRetBaoZiPuData* cmd, unsigned int length);
    bool on_stReqBaoZiPuExchange(const Cmd::stReqBaoZiPuExchange* cmd, unsigned int length);
    bool on_stCheckAnnounceShowCmd(const Cmd::stCheckAnnounceShowCmd* cmd, unsigned int length);

    void on_RetAngelDiamondInfo(const massive::RetAngelDiamondInfo& message);
    void on_ReqSummonAngel(const massive::ReqSummonAngel& message);
    void on_RetChargeLuckyDialInfo(const massive::RetChargeLuckyDialInfo& message);
    void on_RetDiamondConsumeInfo(const massive::RetDiamondConsumeInfo& message);
    void on_RetMagicBoxInfo(const massive::RetMagicBoxInfo& message);
    void on_RetNiubilityInfo(const massive::RetNiubilityInfo& message);
    void on_RetSuShineHighTime(const msg::RetSuShineHighTime& message);
};

#endif
