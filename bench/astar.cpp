// A* on the battle grid: our AStarPathFinder over GridManager's cells against
// Boost Graph's astar_search on the same cells (4-neighbourhood, every step
// costing 1, Manhattan estimate), on a 5x9 battle grid and on a 200x200 grid
// with 30 % blocked cells. Setup checks that both find paths of one length.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/property_map/property_map.hpp>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "AStarPathFinder.h"
#include "Grid.h"
#include "GridManager.h"
#include "cocos2d.h"

namespace {

struct Layout
{
    int columns = 0;
    int rows = 0;
    std::vector<char> blocked; // row by row from row 0
    ASPoint start;
    ASPoint goal;

    int index(int column, int row) const { return row * columns + column; }
    bool free(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < columns && row < rows && !blocked[index(column, row)];
    }
};

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_astar: %s\n", what);
    std::abort();
}

// The battle's default grid with heroes standing on a few cells; the road
// runs from the top row to the bottom row around them.
const Layout& battleLayout()
{
    static const Layout layout = [] {
        Layout l;
        l.columns = 5;
        l.rows = 9;
        l.blocked.assign(45, 0);
        const int heroes[][2] = {{2, 4}, {1, 6}, {3, 6}, {1, 2}, {2, 2}, {4, 4}};
        for (const auto& h : heroes)
            l.blocked[l.index(h[0], h[1])] = 1;
        l.start = ASPoint(2, 8);
        l.goal = ASPoint(2, 0);
        return l;
    }();
    return layout;
}

// 200x200 with 30 % blocks from a fixed seed. Start and goal are the cells
// nearest the bottom-left and the top-right corners within the open area
// around the centre, so a path always exists.
const Layout& largeLayout()
{
    static const Layout layout = [] {
        Layout l;
        l.columns = 200;
        l.rows = 200;
        l.blocked.assign(200 * 200, 0);
        std::mt19937 rng(20261212u);
        for (char& cell : l.blocked)
            cell = (rng() % 100u) < 30u ? 1 : 0;
        const ASPoint centre(100, 100);
        l.blocked[l.index(centre.x, centre.y)] = 0;

        std::vector<char> seen(l.blocked.size(), 0);
        std::deque<ASPoint> queue{centre};
        seen[l.index(centre.x, centre.y)] = 1;
        l.start = l.goal = centre;
        const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        while (!queue.empty())
        {
            ASPoint p = queue.front();
            queue.pop_front();
            if (p.x + p.y < l.start.x + l.start.y)
                l.start = p;
            if (p.x + p.y > l.goal.x + l.goal.y)
                l.goal = p;
            for (const auto& s : steps)
            {
                int c = p.x + s[0];
                int r = p.y + s[1];
                if (l.free(c, r) && !seen[l.index(c, r)])
                {
                    seen[l.index(c, r)] = 1;
                    queue.push_back(ASPoint(c, r));
                }
            }
        }
        if (l.goal.x + l.goal.y - l.start.x - l.start.y < l.columns + l.rows - 20)
            fail("the seeded 200x200 grid leaves the centre in a small pocket; choose another seed");
        return l;
    }();
    return layout;
}

// Blocks the way the battle does: a cell beyond the grid or one a hero stands on.
class GridBlocks : public cocos2d::CCObject
{
public:
    bool isBlocked(int column, int row)
    {
        Grid* grid = GridManager::sharedDirector()->getGridAt(column, row);
        return grid == nullptr || grid->getWarriorID() != 0;
    }
};

void loadGridManager(const Layout& l)
{
    GridManager* grids = GridManager::sharedDirector();
    grids->init(l.columns, l.rows);
    if (grids->getColNum() != l.columns || grids->getRowNum() != l.rows)
        fail("GridManager refused the grid size");
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            grids->getGridAt(c, r)->setWarriorID(l.blocked[l.index(c, r)] ? 1 : 0);
}

// Steps of the path found by our finder; -1 when none.
long ourSearch(const Layout& l, GridBlocks& blocks, std::vector<ASPoint>& path)
{
    AStarPathFinder finder;
    finder.setBlockHandler(&blocks, gridblock_selector(GridBlocks::isBlocked));
    if (!finder.find(l.start.x, l.start.y, l.goal.x, l.goal.y))
        return -1;
    finder.getPathList(path);
    return static_cast<long>(path.size()) - 1;
}

// ---------------------------------------------------------------- Boost

typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                              boost::property<boost::edge_weight_t, double>>
    BoostGrid;
typedef boost::graph_traits<BoostGrid>::vertex_descriptor Vertex;

struct BoostSearch
{
    const Layout* layout = nullptr;
    BoostGrid graph;
    std::vector<Vertex> predecessors;
    std::vector<double> distances;
    std::vector<double> costs;
    std::vector<boost::default_color_type> colours;

    explicit BoostSearch(const Layout& l)
        : layout(&l), graph(l.blocked.size()), predecessors(l.blocked.size()), distances(l.blocked.size()),
          costs(l.blocked.size()), colours(l.blocked.size())
    {
        // Each free pair of neighbours once: right and above of every free cell.
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c)
            {
                if (!l.free(c, r))
                    continue;
                if (l.free(c + 1, r))
                    boost::add_edge(l.index(c, r), l.index(c + 1, r), 1.0, graph);
                if (l.free(c, r + 1))
                    boost::add_edge(l.index(c, r), l.index(c, r + 1), 1.0, graph);
            }
    }
};

class Manhattan : public boost::astar_heuristic<BoostGrid, double>
{
public:
    Manhattan(const Layout& l) : m_layout(&l) {}
    double operator()(Vertex v) const
    {
        int c = static_cast<int>(v) % m_layout->columns;
        int r = static_cast<int>(v) / m_layout->columns;
        return std::abs(m_layout->goal.x - c) + std::abs(m_layout->goal.y - r);
    }

private:
    const Layout* m_layout;
};

struct GoalReached
{
};

class StopAtGoal : public boost::default_astar_visitor
{
public:
    explicit StopAtGoal(Vertex goal) : m_goal(goal) {}
    void examine_vertex(Vertex v, const BoostGrid&)
    {
        // Boost's A* has no other way to end a search early.
        if (v == m_goal)
            throw GoalReached();
    }

private:
    Vertex m_goal;
};

// Steps of the path found by Boost; -1 when none.
long boostSearch(BoostSearch& s, std::vector<Vertex>& path)
{
    const Layout& l = *s.layout;
    Vertex start = l.index(l.start.x, l.start.y);
    Vertex goal = l.index(l.goal.x, l.goal.y);
    try
    {
        boost::astar_search(
            s.graph, start, Manhattan(l),
            boost::predecessor_map(boost::make_iterator_property_map(s.predecessors.begin(), get(boost::vertex_index, s.graph)))
                .distance_map(boost::make_iterator_property_map(s.distances.begin(), get(boost::vertex_index, s.graph)))
                .rank_map(boost::make_iterator_property_map(s.costs.begin(), get(boost::vertex_index, s.graph)))
                .color_map(boost::make_iterator_property_map(s.colours.begin(), get(boost::vertex_index, s.graph)))
                .visitor(StopAtGoal(goal)));
    }
    catch (const GoalReached&)
    {
        path.clear();
        for (Vertex v = goal; v != start; v = s.predecessors[v])
            path.push_back(v);
        path.push_back(start);
        return static_cast<long>(s.distances[goal]);
    }
    return -1;
}

// Runs both searches once and aborts unless both find paths of one length.
void checkSameLength(const Layout& l, const char* name)
{
    loadGridManager(l);
    GridBlocks blocks;
    std::vector<ASPoint> ours;
    long ourSteps = ourSearch(l, blocks, ours);
    BoostSearch s(l);
    std::vector<Vertex> theirs;
    long boostSteps = boostSearch(s, theirs);
    if (ourSteps < 0 || boostSteps < 0)
        fail("a search found no path");
    if (ourSteps != boostSteps || static_cast<long>(theirs.size()) - 1 != boostSteps)
    {
        std::fprintf(stderr, "bench_astar: %s: AStarPathFinder %ld steps, Boost %ld steps\n", name, ourSteps, boostSteps);
        std::abort();
    }
}

void runOurs(benchmark::State& state, const Layout& l, const char* name)
{
    checkSameLength(l, name);
    loadGridManager(l);
    GridBlocks blocks;
    std::vector<ASPoint> path;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ourSearch(l, blocks, path));
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["steps"] = static_cast<double>(path.size()) - 1;
}

void runBoost(benchmark::State& state, const Layout& l, const char* name)
{
    checkSameLength(l, name);
    BoostSearch s(l);
    std::vector<Vertex> path;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(boostSearch(s, path));
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["steps"] = static_cast<double>(path.size()) - 1;
}

void BM_AStarPathFinder_Battle5x9(benchmark::State& state) { runOurs(state, battleLayout(), "5x9"); }
void BM_BoostAStar_Battle5x9(benchmark::State& state) { runBoost(state, battleLayout(), "5x9"); }
void BM_AStarPathFinder_200x200(benchmark::State& state) { runOurs(state, largeLayout(), "200x200"); }
void BM_BoostAStar_200x200(benchmark::State& state) { runBoost(state, largeLayout(), "200x200"); }

} // namespace

BENCHMARK(BM_AStarPathFinder_Battle5x9);
BENCHMARK(BM_BoostAStar_Battle5x9);
BENCHMARK(BM_AStarPathFinder_200x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostAStar_200x200)->Unit(benchmark::kMicrosecond);
