// The battle scene's drops: coins and treasure boxes spread over the kills
// of the reward the server fixed, collected to the counters of the display.
#include "BattleScene.h"
#include "BGMManager.h"
#include "BattleUI.h"
#include "CCBExtLoaders.h"
#include "FubenManager.h"
#include "INS_TableView.h"
#include "Monster.h"
#include "PVPUserManager.h"
#include "SceneSpriteManager.h"
#include "Warrior.h"
#include "message.pb.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

USING_NS_CC;
USING_NS_CC_EXT;

namespace
{
// These values double as sprite and node tags, which is how pickupReward, addEffectBall and
// removeReward tell a coin from a treasure box; createNpcDeathReward refuses any other kind.
const int kDropGold = 100;
const int kDropItem = 200;
// The starting capacity handed to each lazily created batch node, one node per drop kind.
const int kBatchCapacity = 29;

// Any kind other than kDropItem, including an unknown one, maps to the gold image.
const char* dropImage(int kind)
{
    return kind == kDropItem ? "sceneAssets/img_drop_item.rgba.jpg" : "sceneAssets/img_drop_gold.rgba.jpg";
}
}

// Must run before any kill drops anything, because it zeroes the dropGold and dropItem counters
// that goodSpater advances towards these totals. Battles against a server opponent only ever get
// gold, so totalItem stays 0 and no box can drop in them.
void BattleScene::initRewardData()
{
    totalGold = 0;
    totalItem = 0;
    if (BattleKind::hasServerOpponent(battleType))
    {
        if (BaseUser* opponent = PVPUserManager::instance()->getUser(pkUserID))
        {
            // A twentieth of the opponent's gold, at most 100000.
            const float share = static_cast<float>(opponent->gold) * 0.05f;
            // The float is capped before the cast because converting a float above the unsigned
            // range is undefined; for example, opponent gold 3000000 gives a share of 150000,
            // which the next line cuts to 100000.
            const unsigned int gold = share >= 4294967295.0f ? 4294967295u : static_cast<unsigned int>(share);
            totalGold = static_cast<int>(std::min<unsigned int>(100000u, gold));
        }
    }
    else
    {
        FubenManager* campaign = FubenManager::instance();
        // totalGold is an int, so a reward above INT_MAX is held at INT_MAX rather than turning
        // negative.
        totalGold = static_cast<int>(std::min<uint32_t>(campaign->getRewardGold(), INT_MAX));
        const msg::reward_data& reward = campaign->getRewardData();
        // Each hero, material and equipment entry of the reward counts as one treasure box.
        totalItem = reward.hero_list_size() + reward.material_list_size() + reward.equip_list_size();
    }
    dropGold = 0;
    dropItem = 0;
}

// Nothing drops once the counters reach their totals. Gold drops on 80 of 100 rolls (0 to 79) and
// a box on 20 (0 to 19), both at the same jittered point.
void BattleScene::goodSpater(unsigned long long victimID)
{
    SceneObject* victim = nullptr;
    if (BattleKind::isHeroAgainstHero(battleType))
        victim = Warrior::getWarriorByAttackTargetID(victimID);
    else
        victim = Monster::getMonsterByAttackTargetID(victimID);
    // An unknown or already removed victim drops nothing and leaves the counters unchanged.
    if (victim == nullptr)
        return;
    const CCPoint point = getRandomPosition(victim->getCenterPoint(true));
    if (dropGold < totalGold && rand() % 100 <= 79)
    {
        createNpcDeathReward(point, kDropGold);
        // The counter moves by a fixed share of the total, not by the coin's own worth. In PK
        // kinds, five coins reach the total, for example 1000 gold counts 200, 400 and so on up to
        // 1000; other kinds need twenty coins.
        const double share = battleType == BattleType_PK || battleType == BattleType_SectionPK ? 0.2 : 0.05;
        const double dropped = static_cast<double>(dropGold) + static_cast<double>(totalGold) * share;
        // The sum is taken in double so that a total near INT_MAX cannot overflow. It is then held
        // at totalGold, so the last coin never shows more than the reward.
        dropGold = std::min(totalGold, static_cast<int>(std::min(dropped, static_cast<double>(INT_MAX))));
    }
    if (dropItem < totalItem && rand() % 100 <= 19)
    {
        createNpcDeathReward(point, kDropItem);
        dropItem = std::min(totalItem, dropItem + 1);
    }
}

// Each axis moves by 0 to 59 units. A roll of 0 to 50 (51 of 100) picks the negative side, so the
// result stays within a 119-by-119 square around the centre.
CCPoint BattleScene::getRandomPosition(CCPoint centre)
{
    const int dx = rand() % 60;
    const int sx = rand() % 100 <= 50 ? -1 : 1;
    const int dy = rand() % 60;
    const int sy = rand() % 100 <= 50 ? -1 : 1;
    return CCPoint(centre.x + static_cast<float>(sx * dx), centre.y + static_cast<float>(sy * dy));
}

void BattleScene::createNpcDeathReward(CCPoint point, int kind)
{
    if (kind != kDropGold && kind != kDropItem)
        return;
    // This is a reference to the member, so a batch created below is stored on the scene and
    // reused by every later drop of the same kind.
    CCSpriteBatchNode*& batch = kind == kDropGold ? goldBatchNode : itemBatchNode;
    if (batch == nullptr)
    {
        batch = CCSpriteBatchNode::create(dropImage(kind), kBatchCapacity);
        if (batch == nullptr)
        {
            CCLog("[BattleScene::createNpcDeathReward]no image %s; nothing drops", dropImage(kind));
            return;
        }
        // The batch is placed under the scene objects once, when it is created; every later drop
        // only adds a sprite to it.
        SceneSpriteManager::sharedDirector()->addUnderObject(batch);
    }
    CCSprite* drop = CCSprite::createWithTexture(batch->getTexture());
    if (drop == nullptr)
        return;
    batch->addChild(drop);
    // The drop appears 120 units above its landing point and falls onto it in 0.3 seconds with an
    // ease-in.
    drop->setPosition(CCPoint(point.x, point.y + 120.0f));
    drop->setTag(kind);
    drop->runAction(CCEaseSineIn::create(CCMoveTo::create(0.3f, point)));
}

// Nothing is collected until both kinds have dropped at least once, because both batch nodes must
// exist first.
void BattleScene::pickupReward(float)
{
    if (goldBatchNode == nullptr || itemBatchNode == nullptr)
        return;
    // The sprites are gathered first because removeFromParent below would shift the children
    // arrays while they were being walked.
    std::vector<CCSprite*> lying;
    for (CCSpriteBatchNode* batch : {goldBatchNode, itemBatchNode})
    {
        CCArray* children = batch->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            if (CCSprite* sprite = dynamic_cast<CCSprite*>(children->objectAtIndex(i)))
                lying.push_back(sprite);
        }
    }
    for (CCSprite* sprite : lying)
    {
        const int kind = sprite->getTag();
        // The counter's place on the screen, in the map's coordinates.
        CCPoint target;
        if (kind == kDropItem)
        {
            // Without a UI, the counter position falls back to the origin plus the offset.
            const CCPoint p = battleUI != nullptr ? battleUI->getRewardItemPosition() : CCPointZero;
            target = sceneToMap(CCPoint(p.x + 36.0f, p.y + 35.0f));
        }
        else
        {
            const CCPoint p = battleUI != nullptr ? battleUI->getRewardGoldPosition() : CCPointZero;
            target = sceneToMap(CCPoint(p.x + 34.0f, p.y + 28.0f));
        }
        // The effect ball starts where the drop lay and carries its kind as its tag. It flies to
        // the counter in 1 second and rests 0.5 seconds, and then removeReward updates that
        // counter and removes the ball.
        CCNode* ball = addEffectBall(sprite->getPosition(), kind);
        sprite->removeFromParent();
        if (ball != nullptr)
            ball->runAction(CCSequence::create(CCEaseSineIn::create(CCMoveTo::create(1.0f, target)),
                                               CCDelayTime::create(0.5f),
                                               CCCallFuncN::create(this, callfuncN_selector(BattleScene::removeReward)),
                                               nullptr));
    }
    // One sound plays per collection pass, however many drops were picked up.
    if (!lying.empty())
        BGMManager::playSoundOnce(11);
}

CCNode* BattleScene::addEffectBall(CCPoint point, int kind)
{
    // The two custom loaders must be registered before the read, so that the nodes of those
    // classes in the ccbi file can be built.
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    library->registerCCNodeLoader("CCSpriteExtend", CCSpriteExtendLoader::loader());
    // The library comes autoreleased; the reader holds it while it reads.
    CCBReader* reader = new CCBReader(library);
    CCNode* ball = reader->readNodeGraphFromFile("ccb/wujiaoxing_tails.ccbi", this);
    // The reader is autoreleased only after the read has finished, so it lives until the end of
    // the frame.
    reader->autorelease();
    if (ball == nullptr)
        return nullptr;
    ball->setAnchorPoint(CCPoint(0.5f, 0.5f));
    ball->setPosition(point);
    ball->setTag(kind);
    SceneSpriteManager::sharedDirector()->addAboveObject(ball);
    return ball;
}

// The counter is set to the running dropGold or dropItem value at the moment the ball lands, so
// several balls landing together all show the same latest figure.
void BattleScene::removeReward(CCNode* node)
{
    if (node == nullptr)
        return;
    if (battleUI != nullptr)
    {
        if (node->getTag() == kDropItem)
            battleUI->updatePickUpTreasureBox(dropItem);
        else if (node->getTag() == kDropGold)
            battleUI->updatePickUpGold(dropGold);
    }
    node->removeFromParent();
}

void BattleScene::setFinalRewardData(float)
{
    // Runs once: it unschedules itself first, then shows the full totals, whatever share of them
    // the kills actually dropped.
    unschedule(schedule_selector(BattleScene::setFinalRewardData));
    if (battleUI != nullptr)
    {
        battleUI->updatePickUpGold(totalGold);
        battleUI->updatePickUpTreasureBox(totalItem);
    }
}

// Hit-tests a scene point against every lying drop. Each box is centred on its sprite: a coin at
// (100,200) covers x 66 to 134 and y 172 to 228. Like pickupReward, it reports nothing until both
// batch nodes exist.
bool BattleScene::isIncludedBySprite(CCPoint point)
{
    if (goldBatchNode == nullptr || itemBatchNode == nullptr)
        return false;
    const CCPoint p = sceneToMap(point);
    struct Box
    {
        CCSpriteBatchNode* batch;
        float left, bottom, width, height;
    } boxes[] = {{goldBatchNode, 34.0f, 28.0f, 68.0f, 56.0f}, {itemBatchNode, 36.0f, 35.0f, 72.0f, 70.0f}};
    for (const Box& box : boxes)
    {
        CCArray* children = box.batch->getChildren();
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
        {
            // The cast takes each child to be a node.
            CCNode* sprite = static_cast<CCNode*>(children->objectAtIndex(i));
            const CCPoint s = sprite->getPosition();
            if (CCRect(s.x - box.left, s.y - box.bottom, box.width, box.height).containsPoint(p))
                return true;
        }
    }
    return false;
}
