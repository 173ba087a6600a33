// The guild replies (package corps, in command 10001): they fill the guild
// mirror, send the follow-up requests and open or refresh the guild screens.
#ifndef KAV_SOCIALCMDHANDLER_H
#define KAV_SOCIALCMDHANDLER_H

#include "SubCmdHandler.h"
#include "corps.pb.h"

class SocialCmdHandler : public SubCmdHandler {
public:
    // Registers the sixteen replies, in the order below.
    void init() override;

    void on_RetCorpsList(const corps::RetCorpsList& reply);
    void on_RetJoinCorps(const corps::RetJoinCorps& reply);
    void on_RetCreateCorps(const corps::RetCreateCorps& reply);
    void on_RetCorpsMembers(const corps::RetCorpsMembers& reply);
    void on_RetCorpsMemberDetail(const corps::RetCorpsMemberDetail& reply);
    void on_RetChooseHouse(const corps::RetChooseHouse& reply);
    void on_RetHouseUpgrade(const corps::RetHouseUpgrade& reply);
    void on_RetHouseSpeedup(const corps::RetHouseSpeedup& reply);
    void on_RetHouseHarry(const corps::RetHouseHarry& reply);
    void on_RetGetTribute(const corps::RetGetTribute& reply);
    void on_RetCorpsGoodList(const corps::RetCorpsGoodList& reply);
    void on_RetGetCorpsGood(const corps::RetGetCorpsGood& reply);
    void on_RetOpMemberList(const corps::RetOpMemberList& reply);
    void on_RetJoinCheckList(const corps::RetJoinCheckList& reply);
    void on_RetOpJoiningUser(const corps::RetOpJoiningUser& reply);
    void on_RetOpMember(const corps::RetOpMember& reply);

    // The exchange screen is registered under this name, trailing blank and all.
    static const char* const kExchangeScreen;
};

#endif
