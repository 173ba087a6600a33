#ifndef __SKILL_REGISTRY_H__
#define __SKILL_REGISTRY_H__

// Which script class plays a hero's skill: keys are the hero's assets id,
// "_" and the skill slot. Each key occurs once; every other key plays as
// WarriorNormalAttackSkill. The skill manager reads this list once.
#define KAV_SKILL_SCRIPT_REGISTRY(X)                                                                              \
    X(WarriorNormalAttackSkill,                                                                                   \
      "10005_0 10009_0 10010_0 10011_0 10012_0 10012_2 10012_3 10013_0 10015_0 10017_0 10019_0 10021_0 "          \
      "10022_0 10024_0 10028_0 10029_0 10031_0 10033_0 10034_0 10036_0 10041_0 10045_0 10047_0 10048_0 "          \
      "10050_0 10054_0 10055_0 10056_0 10058_0 10061_0")                                                          \
    X(WarriorNormalBulletSkill,                                                                                   \
      "10001_0 10003_0 10004_0 10006_0 10006_2 10007_0 10008_0 10014_0 10016_0 10018_0 10020_0 10023_0 "          \
      "10025_0 10026_0 10027_0 10030_0 10030_1 10032_0 10035_0 10037_0 10040_0 10040_1 10040_2 10040_3 "          \
      "10042_0 10043_0 10044_0 10044_3 10046_0 10049_0 10051_0 10051_2 10052_0 10053_0 10057_0 10059_0 "          \
      "10060_0")                                                                                                  \
    X(WarriorSkill_10001_2, "10001_1 10008_1 10023_1 10058_1 10059_1")                                            \
    X(WarriorSkill_10002_2, "10009_1 10011_1 10048_1")                                                            \
    X(WarriorSkill_10003_2, "10003_1 10018_1 10019_1 10019_2 10020_1 10032_1 10043_1")                            \
    X(WarriorSkill_10004_2, "10004_1 10016_1 10055_1")                                                            \
    X(WarriorSkill_10005_2, "10005_1")                                                                            \
    X(WarriorSkill_10006_2, "10006_1")                                                                            \
    X(WarriorSkill_10007_2, "10007_1 10012_1 10035_1 10041_1 10044_1 10045_1 10053_1")                            \
    X(WarriorSkill_10010_2, "10010_1")                                                                            \
    X(WarriorSkill_10015_2,                                                                                       \
      "10013_1 10014_1 10015_1 10015_10 10021_1 10022_1 10028_1 10031_1 10038_1 10047_1 10049_1 10050_1 "         \
      "10051_1 10052_1 10060_1 10061_1")                                                                          \
    X(WarriorSkill_10017_1, "10017_1 10029_1")                                                                    \
    X(WarriorSkill_10027_2, "10027_1 10037_1")                                                                    \
    X(WarriorSkill_10029_2, "10029_2 10056_2")                                                                    \
    X(WarriorSkill_10033_1, "10033_1 10034_1")                                                                    \
    X(WarriorSkill_10036_1, "10036_1")                                                                            \
    X(WarriorSkill_10038_0, "10038_0")                                                                            \
    X(WarriorSkill_10042_1, "10042_1")                                                                            \
    X(WarriorSkill_10046_1, "10046_1 10046_10")                                                                   \
    X(WarriorSkill_10046_2, "10044_2 10046_2 10054_1")                                                            \
    X(WarriorSkill_10056_1, "10056_1")

#endif
