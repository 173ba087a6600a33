// Engine core costs per frame: visiting a large node tree and stepping many actions.
#include <benchmark/benchmark.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

// 100 branches of 99 leaves plus the branches: 10,000 nodes under one root.
CCNode* buildTree()
{
    // Only the root is retained here. Each branch and leaf is kept alive by its parent once the
    // pool is drained.
    CCNode* root = CCNode::create();
    root->retain();
    for (int b = 0; b < 100; ++b) {
        CCNode* branch = CCNode::create();
        branch->setPosition(ccp(b * 3.0f, b * 2.0f));
        branch->setAnchorPoint(ccp(0.5f, 0.5f));
        branch->setContentSize(CCSizeMake(30, 30));
        // Branches get z orders 0 to 6 (b % 7) and leaves 0 to 4 (l % 5), so sibling order differs
        // from insertion order.
        root->addChild(branch, b % 7);
        for (int l = 0; l < 99; ++l) {
            CCNode* leaf = CCNode::create();
            leaf->setPosition(ccp(l, -l));
            leaf->setRotation((float)l);
            leaf->setScale(1.0f + l * 0.01f);
            branch->addChild(leaf, l % 5);
        }
    }
    // Drains the autorelease pool outside the timed loop, so the 10,000 creates are not pending
    // releases during timing.
    CCPoolManager::sharedPoolManager()->pop();
    return root;
}

void BM_TreeTransformAndVisit(benchmark::State& state)
{
    CCNode* root = buildTree();
    float angle = 0;
    for (auto _ : state) {
        // Dirty every branch so its transform is rebuilt, as moving sprites do.
        angle += 1.0f;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(root->getChildren(), o) static_cast<CCNode*>(o)->setRotation(angle);
        root->visit();
    }
    // 10,000 items per iteration: 100 branches plus 100 × 99 leaves.
    state.SetItemsProcessed(state.iterations() * 10000);
    root->release();
}
BENCHMARK(BM_TreeTransformAndVisit);

void BM_WorldTransformOfLeaves(benchmark::State& state)
{
    CCNode* root = buildTree();
    // The 9,900 leaf pointers are gathered once, before timing, so the loop measures only the
    // conversions.
    std::vector<CCNode*> leaves;
    CCObject* b = nullptr;
    CCARRAY_FOREACH(root->getChildren(), b)
    {
        CCObject* l = nullptr;
        CCARRAY_FOREACH(static_cast<CCNode*>(b)->getChildren(), l) leaves.push_back(static_cast<CCNode*>(l));
    }
    for (auto _ : state) {
        float sum = 0;
        // Each leaf's world position depends on its branch's transform. Only the x values are
        // summed, and the sum is kept alive so the calls are not dropped.
        for (CCNode* n : leaves) sum += n->convertToWorldSpace(CCPointZero).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)leaves.size());
    root->release();
}
BENCHMARK(BM_WorldTransformOfLeaves);

void BM_ThousandRunningActions(benchmark::State& state)
{
    CCNode* root = CCNode::create();
    root->retain();
    // The root enters first so that each child added after it is entered too and can run its
    // action.
    root->onEnter();
    for (int i = 0; i < 1000; ++i) {
        CCNodeRGBA* n = CCNodeRGBA::create();
        root->addChild(n);
        // Durations step from 1.0 s to 1.9 s by i % 10, so the nodes are out of phase.
        CCActionInterval* move = CCMoveBy::create(1.0f + (i % 10) * 0.1f, ccp(50, 20));
        // Eased move, reversed move, then a fade to opacity i % 255, repeated forever so no action
        // ends during the run.
        n->runAction(CCRepeatForever::create(CCSequence::create(
            CCEaseSineOut::create(move), move->reverse(), CCFadeTo::create(0.3f, (GLubyte)(i % 255)), nullptr)));
    }
    CCPoolManager::sharedPoolManager()->pop();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // Each iteration advances every scheduled action by one 60 Hz frame.
    for (auto _ : state) scheduler->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
    root->onExit();
    root->cleanup();
    root->release();
    // Drains whatever the pool gathered while the actions ran and were torn down.
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_ThousandRunningActions);

}
