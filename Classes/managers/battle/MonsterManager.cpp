/*
 * Creates monsters from table rows or raw stats, attaches their animations, and records each
 * monster's attack-target id and asset file name in two parallel lists. Queries resolve ids
 * through Monster::getMonsterByAttackTargetID and skip ids that no longer resolve. removeMonster
 * detaches one monster. removeAllMonster only forgets the ids, and removeAllMonsterAssets
 * separately releases the cached animation files for every recorded name.
 */
#include "MonsterManager.h"
#include "INS_AnimationAssets.h"
#include "Monster.h"
#include "Table_Manager.h"
#include "ToolsFun.h"

#include <algorithm>

USING_NS_CC;

MonsterManager* MonsterManager::sharedDirector()
{
    static MonsterManager* s_instance = new MonsterManager();
    return s_instance;
}

Monster* MonsterManager::createMonster(Table_monsterInfo* row)
{
    if (row == nullptr)
        return nullptr;
    // A negative HP in the table gives a monster without hit points to lose.
    const unsigned long long hp = row->hp > 0 ? static_cast<unsigned long long>(row->hp) : 0ULL;
    // The asset file name comes from the row's asset id, e.g. assetId 7 gives warrior_7.xml.
    return createMonster(hp, row->moveSpeed, row->lifeDamage, "warrior_" + std::to_string(row->assetId) + ".xml",
                         row->isBoss());
}

Monster* MonsterManager::createMonster(unsigned long long hp, int speed, int lifeDamage, const std::string& assetsName,
                                       bool boss)
{
    Monster* monster = Monster::createMonster(hp, speed, lifeDamage, boss);
    // Type 2 places monsters among the front types 1 to 4 in the scene depth sort.
    monster->setObjectType(2);
    monster->setAssetsName(assetsName);
    zuz1000::INS_AnimationAssetsMap* map =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap("warriors", assetsName);
    monster->createAnimation(map);
    monster->playAnimation("move_b", 0);
    m_monsterIds.push_back(monster->getAttackTargetID());
    // One name is recorded per monster, so a name shared by several monsters appears several
    // times.
    m_assetsNames.push_back(assetsName);
    return monster;
}

std::vector<unsigned long long> MonsterManager::getMonsterIDListInRange(CCPoint point, int range,
                                                                        bool excludeRepulsion) const
{
    std::vector<unsigned long long> ids;
    const float limit = static_cast<float>(range);
    for (unsigned long long id : m_monsterIds)
    {
        Monster* monster = Monster::getMonsterByAttackTargetID(id);
        if (monster == nullptr || (excludeRepulsion && monster->hasRepulsion()))
            continue;
        // Distance is measured to the monster's gravity point, and a monster exactly range away
        // still counts.
        if (getTowPointDistance(point, monster->getGravityPoint(true)) <= limit)
            ids.push_back(id);
    }
    return ids;
}

bool MonsterManager::sortMonsterByRaodDistanceToEnd(unsigned long long a, unsigned long long b)
{
    Monster* ma = Monster::getMonsterByAttackTargetID(a);
    Monster* mb = Monster::getMonsterByAttackTargetID(b);
    // A smaller remaining road distance sorts first, so the monster closest to the end of its road
    // leads.
    return ma != nullptr && mb != nullptr && ma->getRoadDistanceFromEnd() < mb->getRoadDistanceFromEnd();
}

unsigned long long MonsterManager::getInRangeNearestMonsterID(CCPoint point, int range, bool excludeRepulsion) const
{
    std::vector<unsigned long long> ids = getMonsterIDListInRange(point, range, excludeRepulsion);
    // 0 means no monster is in range.
    if (ids.empty())
        return 0;
    // Equal distances keep the list order.
    std::stable_sort(ids.begin(), ids.end(), &MonsterManager::sortMonsterByRaodDistanceToEnd);
    return ids.front();
}

void MonsterManager::removeMonster(unsigned long long id)
{
    auto it = std::find(m_monsterIds.begin(), m_monsterIds.end(), id);
    if (it != m_monsterIds.end())
        m_monsterIds.erase(it);
    if (Monster* monster = Monster::getMonsterByAttackTargetID(id))
    {
        monster->stopMove();
        monster->removeFromParent();
    }
}

void MonsterManager::removeAllMonster()
{
    // Only the id list is cleared; monsters stay in the scene and their asset names stay recorded.
    m_monsterIds.clear();
}

void MonsterManager::removeAllMonsterAssets()
{
    for (const std::string& name : m_assetsNames)
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets(name);
    m_assetsNames.clear();
}
