// What the chapter map and the stage list draw and answer alike: the star bar, the row and node
// animations, the single reward's icon, the exploration's state and claim, and the answers to a
// tap. Where the two screens differ, the difference is an argument of the call.
#ifndef KAV_STAGESCREENKIT_H
#define KAV_STAGESCREENKIT_H

#include <functional>

#include "cocos2d.h"

struct FubenInfo;
struct SectionInfo;
namespace zuz1000 {
class INS_Animation;
class INS_Label;
class INS_UIContainer;
class INS_UILoader;
}

namespace stagekit {

// Shows the bar and lights the first `stars` of its groups "mc_stargroup_0" to "_2" (4 lights three).
void showStars(zuz1000::INS_UIContainer* bar, unsigned stars);

// Removes the animation a slot holds and forgets it.
void drop(zuz1000::INS_Animation*& slot);
// Drops the slot's animation and makes a new one of "sceneObject"/file/name; null (logged) when
// the file or the animation is missing.
zuz1000::INS_Animation* replace(zuz1000::INS_Animation*& slot, const char* file, const char* name);
// The hand on the stage a wanted equipment piece drops from, at the node's gravity point.
// Without a node nothing changes.
void putHand(zuz1000::INS_Animation*& slot, cocos2d::CCNode* node, cocos2d::CCNode* gravityPoint);

// The stage's single reward ("kind:id" of its reward column) into an icon and a frame loader,
// as iconPrefix + icon number and framePrefix + quality. A list of rewards, another kind or a
// missing row leaves the loaders as they were; who names the screen in the log.
void loadRewardIcon(const FubenInfo& stage, zuz1000::INS_UILoader* icon, zuz1000::INS_UILoader* frame,
                    const char* iconPrefix, const char* framePrefix, const char* who);

// An exploration that has started and whose time limit has passed by the server clock.
bool discoveryFinished(FubenInfo* stage, SectionInfo* section);
// The exploration part of a stage: no timer before it starts, "已完成" once finished (a running
// one keeps the text it has), the three hero places hidden.
void drawDiscovery(zuz1000::INS_UIContainer* discovery, cocos2d::CCNode* timer, zuz1000::INS_Label* timerText,
                   FubenInfo* stage, SectionInfo* section);
// The two screens answer a tap alike but for an exploration and a stage without attempts left.
struct EntryAnswers {
    std::function<void()> discovery;
    std::function<void()> noAttempts;
};
// Runs the entry checks of a tap on a playable stage and gives the answer that decides.
void answerEntry(FubenInfo& stage, SectionInfo& section, int targetStageId, const EntryAnswers& answers);

} // namespace stagekit

#endif
