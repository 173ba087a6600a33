// Command 10001 carries a full type name and the message bytes; the receiver
// resolves the name in the generated pool and builds the message through the
// generated factory. This program includes no generated header on purpose.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <set>
#include <string>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;

// Every type that travels alone in command 10001, in both directions.
const char* const kWrapped[] = {
    "corps.ReqCreateCorps",       "corps.RetCreateCorps",
    "corps.ReqCorpsInfo",         "corps.RetCorpsList",
    "corps.ReqJoinCorps",         "corps.RetJoinCorps",
    "corps.ReqJoinCheckList",     "corps.RetJoinCheckList",
    "corps.ReqOpJoiningUser",     "corps.RetOpJoiningUser",
    "corps.ReqCorpsMembers",      "corps.RetCorpsMembers",
    "corps.ReqCorpsMemberDetail", "corps.RetCorpsMemberDetail",
    "corps.ReqChooseHouse",       "corps.RetChooseHouse",
    "corps.ReqHouseUpgrade",      "corps.RetHouseUpgrade",
    "corps.ReqHouseSpeedup",      "corps.RetHouseSpeedup",
    "corps.ReqHouseHarry",        "corps.RetHouseHarry",
    "corps.ReqGetTribute",        "corps.RetGetTribute",
    "corps.ReqCorpsGoodList",     "corps.RetCorpsGoodList",
    "corps.ReqGetCorpsGood",      "corps.RetGetCorpsGood",
    "corps.ReqOpMemberList",      "corps.RetOpMemberList",
    "corps.ReqOpMember",          "corps.RetOpMember",
    "massive.ReqEndLuckyChouJiang",   "massive.ReqChargeLuckyDialInfo",
    "massive.RetChargeLuckyDialInfo", "massive.ReqDayChargeReward",
    "massive.ReqAngelDiamondInfo",    "massive.RetAngelDiamondInfo",
    "massive.ReqSummonAngel",         "massive.ReqDiamondConsumeInfo",
    "massive.RetDiamondConsumeInfo",  "massive.ReqGetConsumeReward",
    "massive.ReqMagicBoxInfo",        "massive.RetMagicBoxInfo",
    "massive.ReqGetMagicBoxReward",   "massive.ReqMobaiNiubility",
    "massive.RetNiubilityInfo",       "massive.ReqMobaiStepReward",
    "boss.ReqWorldBossInfo",  "boss.RetWorldBossInfo", "boss.ReqWorldBossBegin",
    "boss.ReqSpeedUpOrBuy",   "boss.RetUserInfo",
    "msg.RetSuShineHighTime",
};

// The name field of command 10001 holds at most 32 characters.
constexpr size_t kNameField = 32;

// Sets every singular scalar of a message to a non-default value, so a parse
// back through the factory shows the bytes landed in the right type.
void fillScalars(Message* m) {
  const Descriptor* d = m->GetDescriptor();
  const auto* r = m->GetReflection();
  // Walks the fields by index. Repeated fields, and any type other than uint32, uint64, string or
  // enum, are left unset.
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->is_repeated()) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(m, f, 100 + i); break;
      // Each value mixes in the field index so two fields of one type differ. << binds before |,
      // so 1ull << 40 | i keeps a bit above 32 that a 32-bit cut would lose.
      case FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(m, f, 1ull << 40 | i); break;
      case FieldDescriptor::CPPTYPE_STRING: r->SetString(m, f, "名字" + std::to_string(i)); break;
      case FieldDescriptor::CPPTYPE_ENUM: r->SetEnumValue(m, f, 2); break;
      default: break;
    }
  }
}

TEST(ProtoLookup, EveryWrappedTypeResolvesAndParsesThroughTheFactory) {
  const DescriptorPool* pool = DescriptorPool::generated_pool();
  MessageFactory* factory = MessageFactory::generated_factory();
  for (const char* name : kWrapped) {
    SCOPED_TRACE(name);
    // Each name must fit the 32-character name field of command 10001.
    EXPECT_LE(std::string(name).size(), kNameField);
    const Descriptor* d = pool->FindMessageTypeByName(name);
    ASSERT_NE(d, nullptr);
    const Message* proto = factory->GetPrototype(d);
    ASSERT_NE(proto, nullptr);
    std::unique_ptr<Message> sent(proto->New());
    fillScalars(sent.get());
    EXPECT_EQ(sent->GetTypeName(), name);
    std::string bytes;
    ASSERT_TRUE(sent->SerializeToString(&bytes));

    // Mirrors the receiver: the type is found again from the name the message reports, not reused
    // from d.
    std::unique_ptr<Message> got(factory->GetPrototype(pool->FindMessageTypeByName(sent->GetTypeName()))->New());
    ASSERT_TRUE(got->ParseFromString(bytes));
    EXPECT_EQ(got->SerializeAsString(), bytes);
    // Equal reserialised bytes and debug text show the bytes parsed into the same type. A wrong
    // type would leave mismatched or unknown fields.
    EXPECT_EQ(got->DebugString(), sent->DebugString());
  }
}

TEST(ProtoLookup, WrappedListCoversEveryRequestAndReplyOfTheWrappedPackages) {
  // A request or reply added to a wrapped package must be listed above.
  std::set<std::string> listed(std::begin(kWrapped), std::end(kWrapped));
  const DescriptorPool* pool = DescriptorPool::generated_pool();
  // Only top-level messages of the three files are checked. Every top-level name must fit 32
  // characters, and each one starting with Req or Ret must appear in kWrapped exactly once.
  for (const char* file : {"corps.proto", "massive.proto", "boss.proto"}) {
    const FileDescriptor* fd = pool->FindFileByName(file);
    ASSERT_NE(fd, nullptr) << file;
    for (int i = 0; i < fd->message_type_count(); ++i) {
      const std::string& full = fd->message_type(i)->full_name();
      EXPECT_LE(full.size(), kNameField) << full;
      const std::string& shortName = fd->message_type(i)->name();
      // rfind starting at position 0 can only match at the start, so this is a prefix test.
      if (shortName.rfind("Req", 0) == 0 || shortName.rfind("Ret", 0) == 0) {
        EXPECT_EQ(listed.count(full), 1u) << full << " is not in the wrapped list";
      }
    }
  }
}

TEST(ProtoLookup, UnknownNamesFindNothing) {
  const DescriptorPool* pool = DescriptorPool::generated_pool();
  // Lookup is exact. An empty name, a bare package, a name without its package, wrong case, a
  // trailing space and a trailing control byte all find nothing.
  for (const char* name : {"", "corps", "RetCorpsList", "corps.retcorpslist",
                           "corps.RetCorpsList ", "boss.ReqWorldBossInfo\x01"}) {
    EXPECT_EQ(pool->FindMessageTypeByName(name), nullptr) << name;
  }
}

}  // namespace
