/*
 * Creates hero warriors, either from a player's card whose stats come from the property manager or
 * from raw stats, and records each hero's attack-target id and animation file name. A hero is
 * built only when its hero id has a row in the hero table. Lookups resolve ids through
 * Warrior::getWarriorByAttackTargetID and skip ids that no longer resolve. removeAllWarrior only
 * forgets the ids, while removeAllWarriorAssets releases the cached animation files.
 */
#include "WarriorManager.h"
#include "Cards.h"
#include "INS_AnimationAssets.h"
#include "Table_Manager.h"
#include "ToolsFun.h"
#include "Warrior.h"
#include "propertymanager.h"

#include <algorithm>
#include <climits>

USING_NS_CC;

WarriorManager* WarriorManager::sharedDirector()
{
    static WarriorManager* s_instance = new WarriorManager();
    return s_instance;
}

Warrior* WarriorManager::createWarrior(const HeroCard* card, BattleType type, CarmpType camp, bool showQualityCircle)
{
    if (card == nullptr)
        return nullptr;
    const msg::heroinfo& info = card->info;
    const unsigned long long cardId = info.qwthisid();
    propertymanager* props = propertymanager::instance();
    // Clamps unsigned stats to INT_MAX so that large values don't wrap to negative ints:
    // 3000000000 becomes 2147483647.
    auto toInt = [](unsigned int v) { return static_cast<int>(std::min<unsigned int>(v, INT_MAX)); };
    // Arguments follow the raw-stat overload: speed goes in as attackInterval, followed by range,
    // attack, defence, move area and the card's base id as hero id.
    Warrior* hero = createWarrior(toInt(props->getWarriorSpeed(cardId)), toInt(props->getWarriorRange(cardId)),
                                  toInt(props->getAttByThisid(cardId)), toInt(props->getDefByThisid(cardId)),
                                  toInt(props->getWarriorMoveArea(cardId)), toInt(info.dwbaseid()), type, camp,
                                  showQualityCircle);
    if (hero != nullptr)
        hero->setHeroCardThisID(cardId);
    return hero;
}

Warrior* WarriorManager::createWarrior(int attackInterval, int range, int attack, int defence, int moveArea,
                                       int heroId, BattleType type, CarmpType camp, bool showQualityCircle)
{
    if (Table_Manager::sharedDirector()->getTable_heroInfo(heroId) == nullptr)
    {
        CCLog("[WarriorManager::createWarrior]hero %d has no row, not created", heroId);
        return nullptr;
    }
    Warrior* hero = Warrior::createWarrior(attackInterval, range, attack, defence, moveArea, heroId, type, camp,
                                           showQualityCircle);
    // Type 1 marks heroes as front objects in the scene depth sort.
    hero->setObjectType(1);
    // The file name comes from the hero's asset id, not from its hero id.
    const std::string name = "warrior_" + std::to_string(hero->getAssetsID()) + ".xml";
    zuz1000::INS_AnimationAssetsMap* map =
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->createAnimationAssetsMap("warriors", name);
    // A name is recorded for every hero, so a name shared by several heroes is recorded several
    // times.
    m_assetsNames.push_back(name);
    hero->createAnimation(map);
    hero->playAnimation("stand_b", 0);
    hero->setAssetsName(name);
    m_warriorIds.push_back(hero->getAttackTargetID());
    return hero;
}

unsigned long long WarriorManager::getInRangeNearestHostileWarriorID(CarmpType camp, CCPoint point, int range,
                                                                     bool excludeRepulsion) const
{
    // Starts at 100000, so only a hero closer than that and within range can be chosen.
    float best = 100000.0f;
    unsigned long long answer = 0;
    const float limit = static_cast<float>(range);
    for (unsigned long long id : m_warriorIds)
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        // Skips dead heroes, heroes of the given camp and, when asked, heroes with repulsion.
        if (hero == nullptr || hero->isDead() || hero->getCarmpType() == camp ||
            (excludeRepulsion && hero->hasRepulsion()))
            continue;
        const float d = getTowPointDistance(point, hero->getPositionPoint());
        // Strict < keeps the earlier hero on a tie; 0 is returned when no hero qualifies.
        if (d < best && d <= limit)
        {
            best = d;
            answer = id;
        }
    }
    return answer;
}

void WarriorManager::removeWarrior(unsigned long long id)
{
    auto it = std::find(m_warriorIds.begin(), m_warriorIds.end(), id);
    if (it != m_warriorIds.end())
        m_warriorIds.erase(it);
    if (Warrior* hero = Warrior::getWarriorByAttackTargetID(id))
        hero->removeFromParent();
}

unsigned long long WarriorManager::findWarriorIDByGrid(Grid* grid) const
{
    if (grid == nullptr)
        return 0;
    for (unsigned long long id : m_warriorIds)
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero != nullptr && hero->getCurrentGrid() == grid)
            return id;
    }
    return 0;
}

unsigned long long WarriorManager::getKillMostWarriorID() const
{
    if (m_warriorIds.empty())
        return 0;
    // Starts from the first id with a count of 0, so the first id is returned when no hero has a
    // kill, and a tie goes to the earlier hero.
    unsigned long long best = m_warriorIds.front();
    int most = 0;
    for (unsigned long long id : m_warriorIds)
    {
        Warrior* hero = Warrior::getWarriorByAttackTargetID(id);
        if (hero != nullptr && hero->getKillNum() > most)
        {
            most = hero->getKillNum();
            best = id;
        }
    }
    return best;
}

Warrior* WarriorManager::getFirstBattleWarrior() const
{
    // Null when the list is empty or when the first id no longer resolves.
    return m_warriorIds.empty() ? nullptr : Warrior::getWarriorByAttackTargetID(m_warriorIds.front());
}

void WarriorManager::removeAllWarrior()
{
    // Only the id list is cleared; heroes stay in their parents and their asset names stay
    // recorded.
    m_warriorIds.clear();
}

void WarriorManager::removeAllWarriorAssets()
{
    for (const std::string& name : m_assetsNames)
        zuz1000::INS_AnimationAssetsCache::sharedDirector()->removeAssets(name);
    m_assetsNames.clear();
}
