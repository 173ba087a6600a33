// Command dispatch: registration, the entry point's routing, command 10001,
// the time command and the count of awaited replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "corps.pb.h"

namespace {

using namespace nettest;

#pragma pack(push, 1)
// Packed, this is the 6-byte head plus a 4-byte value, 10 bytes in all, under id 10089.
struct stTestReply : Cmd::CmdHead<10089> {
    uint32_t value;
};
#pragma pack(pop)

// Builds a command 10001 whose claim at byte 39 always states the full body size, while cutBody
// trailing body bytes are left out. The result is a command that claims more bytes than it
// carries. The name bytes after typeName stay zero from header.
Bytes protoCmd(const std::string& typeName, const std::string& body, int cutBody = 0)
{
    Bytes cmd = header(10001, 43 + body.size() - cutBody);
    std::memcpy(cmd.data() + 6, typeName.data(), typeName.size());
    const uint32_t n = static_cast<uint32_t>(body.size());
    std::memcpy(cmd.data() + 39, &n, 4);
    std::copy(body.begin(), body.end() - cutBody, cmd.begin() + 43);
    return cmd;
}

// A handler class of a later issue, enrolled by the start-up.
struct GuildHandlers : SubCmdHandler {
    // Points to a list shared by several handler objects, in which each records its name when
    // initialised.
    std::vector<std::string>* order = nullptr;
    std::string name;
    int lists = 0;
    std::string lastGuild;

    void init() override
    {
        order->push_back(name);
        CmdHandler::instance()->msg_dispatcher().func_reg(this, &GuildHandlers::on_RetCorpsList);
    }
    void on_RetCorpsList(const corps::RetCorpsList& msg)
    {
        ++lists;
        // An empty list records "", so the test can tell that no guild name arrived.
        lastGuild = msg.list_size() ? msg.list(0).name() : "";
    }
};

class Dispatch : public NetFixture {
};

TEST_F(Dispatch, HandlerClassesInitInEnrolmentOrderThenTheOwnRegistrations)
{
    std::vector<std::string> order;
    GuildHandlers a, b;
    a.order = b.order = &order;
    a.name = "fuben";
    b.name = "social";
    CmdHandlerMgr::instance()->add(&a);
    CmdHandlerMgr::instance()->add(&b);
    // Adding the same handler again adds no second entry, since "fuben" appears once in the order.
    CmdHandlerMgr::instance()->add(&a); // listed once
    // The registrar runs after every enrolled class's init and after the three built-in commands
    // are registered.
    CmdHandler::setReplyRegistrar([&order](CmdHandler& h) {
        // The own registrations of the library above come after 10001/10010/10002.
        EXPECT_TRUE(h.cmd_dispatcher().hasHandler(10001));
        EXPECT_TRUE(h.cmd_dispatcher().hasHandler(10010));
        EXPECT_TRUE(h.cmd_dispatcher().hasHandler(10002));
        order.push_back("own");
    });
    createHandler();
    EXPECT_EQ(order, (std::vector<std::string>{"fuben", "social", "own"}));
    EXPECT_EQ(handler->cmd_dispatcher().name(), "cmd_handler");
    EXPECT_EQ(handler->msg_dispatcher().name(), "protomsg_handler");
    // The count is only the three built-in commands, since GuildHandlers registers with the
    // message dispatcher, not the command dispatcher.
    EXPECT_EQ(handler->cmd_dispatcher().size(), 3u);
}

TEST_F(Dispatch, ProtobufCommandsReachTheHandlerOfTheirType)
{
    std::vector<std::string> order;
    GuildHandlers guild;
    guild.order = &order;
    CmdHandlerMgr::instance()->add(&guild);
    createHandler();
    // In the game phase, commands go to the game dispatcher rather than to the login-server
    // parser.
    setPhase(GameState::STATE_GAME);

    corps::RetCorpsList list;
    list.add_list()->set_name("铁血");
    const std::string body = list.SerializeAsString();

    EXPECT_TRUE(parse(protoCmd("corps.RetCorpsList", body)));
    EXPECT_EQ(guild.lists, 1);
    EXPECT_EQ(guild.lastGuild, "铁血");

    struct Case {
        const char* what;
        Bytes cmd;
    } refused[] = {
        {"body cut short", protoCmd("corps.RetCorpsList", body, 3)},
        {"type without a handler", protoCmd("corps.ReqCorpsInfo", "")},
        {"type unknown to the pool", protoCmd("corps.NoSuchMessage", "")},
        {"bytes that do not parse", protoCmd("corps.RetCorpsList", "\xFF\xFF")},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(parse(c.cmd)) << c.what;
        EXPECT_EQ(guild.lists, 1) << c.what;
    }
    // The count claims more than arrived: dropped before any parse.
    Bytes lying = protoCmd("corps.RetCorpsList", body);
    // Claims about 4 GB against a body of a few bytes.
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(lying.data() + 39, &huge, 4);
    EXPECT_FALSE(parse(lying));
    // A name that fills its field without a terminator.
    Bytes unterminated = protoCmd("corps.RetCorpsList", body);
    std::memset(unterminated.data() + 6, 'x', 33);
    EXPECT_FALSE(parse(unterminated));
    EXPECT_EQ(guild.lists, 1);
    // Each refusal is logged with the text checked here.
    EXPECT_TRUE(logHas("can not find msgParese"));
}

TEST_F(Dispatch, ALaterRegistrationReplacesTheEarlierOne)
{
    setPhase(GameState::STATE_GAME);
    int first = 0, second = 0;
    handler->cmd_dispatcher().func_reg<stTestReply>([&first](const stTestReply*, unsigned) {
        ++first;
        return true;
    });
    // Both registrations key on id 10089 taken from the struct, so the second replaces the first.
    handler->cmd_dispatcher().func_reg<stTestReply>([&second](const stTestReply* cmd, unsigned) {
        second += static_cast<int>(cmd->value);
        return true;
    });
    stTestReply reply = Cmd::makeCmd<stTestReply>();
    reply.value = 7;
    EXPECT_TRUE(parse(bytesOf(reply)));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 7);
    // The success log names the id and its catalogue name.
    EXPECT_TRUE(logHas("end msgParese: : server message: 10089,stReturnEnterFuben"));

    // Shorter than the structure: never reaches the handler.
    Bytes cut = bytesOf(reply);
    // 8 bytes are two short of the 10-byte struct, so the size check refuses the command.
    cut.resize(8);
    EXPECT_FALSE(parse(cut));
    EXPECT_EQ(second, 7);

    // An id nobody registered.
    EXPECT_FALSE(parse(header(10150, 6)));
    EXPECT_TRUE(logHas("can not find msgParese: : server message: 10150,stReqHeroDevelopCmd"));
}

TEST_F(Dispatch, EveryCommandOutsideTheLoginServerPhaseCountsAsAnAnswer)
{
    struct Case {
        GameState::State phase;
        int before;
        Bytes cmd;
        bool result;
        int after;
    } cases[] = {
        {GameState::STATE_GAME, 2, header(10150, 6), false, 1},
        {GameState::STATE_GAME, 0, header(10150, 6), false, 0},
        {GameState::STATE_GATEWAY, 1, header(10002, 6), true, 0},
        // The second time command: accepted, nothing but the count changes.
        {GameState::STATE_GAME, 3, header(0x0202, 6), true, 2},
        // In phase 1 a game command goes to the login-server parser, which
        // does not know it; the count stays.
        {GameState::STATE_FLSERVER, 2, header(10009, 6), false, 2},
    };
    for (const Case& c : cases) {
        setPhase(c.phase);
        handler->setCmdCounter(c.before);
        EXPECT_EQ(parse(c.cmd), c.result) << c.phase;
        EXPECT_EQ(handler->getCmdCounter(), c.after) << c.phase;
    }
}

TEST_F(Dispatch, TheTimeCommandSetsTheClockAndAnswersWithoutRaisingTheCount)
{
    setPhase(GameState::STATE_GAME);
    // Starting at 3 and at 0 shows that the count drops by one and does not go below zero.
    for (int before : {3, 0}) {
        handler->getCmdQueue().clear();
        handler->setCmdCounter(before);
        Cmd::stGameTimeTimerUserCmd time;
        std::memset(&time, 0, sizeof(time));
        // 0x0102 is stored as bytes 2,1, the first time command, the one that is answered.
        time.cmdid = 0x0102;
        time.qwGameTime = 1400000000u;
        EXPECT_TRUE(parse(bytesOf(time)));
        EXPECT_EQ(GameTime::instance()->getServerTime(), 1400000000u);
        EXPECT_EQ(GameTime::instance()->getTimestamp(), 1400000000u);
        // One answer of 22 bytes went to the send operation (kept here,
        // since no link is up).
        ASSERT_EQ(handler->getCmdQueue().size(), 1u);
        const Bytes answer = handler->getCmdQueue().commands().front();
        ASSERT_EQ(answer.size(), 22u);
        EXPECT_EQ(answer[0], 2);
        EXPECT_EQ(answer[1], 1);
        uint32_t estimate;
        // The answer carries the server-time estimate in the 4 bytes from offset 14.
        std::memcpy(&estimate, answer.data() + 14, 4);
        EXPECT_EQ(estimate, 1400000000u);
        // The time command lowers the count like any answer, and sending the reply does not raise
        // it again.
        EXPECT_EQ(handler->getCmdCounter(), before > 0 ? before - 1 : 0);
    }
}

TEST_F(Dispatch, TheGatewayRefusalFloatsItsReasonAndLeavesThePhase)
{
    setPhase(GameState::STATE_GATEWAY);
    // Reason 9 has its own text, and 200 falls back to the generic text.
    for (unsigned reason : {9u, 200u}) {
        Cmd::stServerReturnLoginFailedCmd refusal = Cmd::makeCmd<Cmd::stServerReturnLoginFailedCmd>();
        refusal.reason = static_cast<uint8_t>(reason);
        EXPECT_TRUE(parse(bytesOf(refusal)));
    }
    EXPECT_EQ(world.texts, (std::vector<std::string>{"用户满", "未知错误"}));
    EXPECT_EQ(phase(), GameState::STATE_GATEWAY);
    // Only the 6-byte head arrives, so the reason byte after it is missing and the command is
    // refused.
    EXPECT_FALSE(parse(header(10010, 6))); // no reason byte
}

TEST_F(Dispatch, SendProtomsgWrapsTheMessageInCommand10001)
{
    corps::RetCorpsList list;
    list.add_list()->set_name("guild");
    // With no link the send returns false and the command stays in the queue for inspection.
    EXPECT_FALSE(handler->send_protomsg(list)); // link down: kept
    ASSERT_EQ(handler->getCmdQueue().size(), 1u);
    const Bytes cmd = handler->getCmdQueue().commands().front();
    const std::string listBody = list.SerializeAsString();
    ASSERT_EQ(cmd.size(), 43 + listBody.size());
    // The id is read little-endian from bytes 0 and 1.
    EXPECT_EQ(cmd[0] | cmd[1] << 8, 10001);
    // EXPECT_STREQ works because the name field is zero-padded after the type name.
    EXPECT_STREQ(reinterpret_cast<const char*>(cmd.data() + 6), "corps.RetCorpsList");
    uint32_t n;
    std::memcpy(&n, cmd.data() + 39, 4);
    EXPECT_EQ(n, listBody.size());
    EXPECT_EQ(std::string(cmd.begin() + 43, cmd.end()), listBody);
}

} // namespace
