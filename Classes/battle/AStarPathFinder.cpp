/*
 * Finds shortest paths on a grid by A*, each step moving one cell up, down, left or right at cost
 * 1, with the Manhattan distance as the estimate. find() calls FindPath, which sets the bounds and
 * hands a reusable Workspace to search(). search closes the open node of smallest f through pop()
 * and expands its four neighbours through CheckChild; on reaching the end it walks parents into
 * m_path for getPathList. Workspace keeps nodes by index, maps cells to them through
 * generation-stamped marks or a hash map, and orders open nodes in whole-number buckets, falling
 * back to a binary heap. ASList is a separate owning priority list of ASNode pointers.
 */
#include "AStarPathFinder.h"
#include "Grid.h"
#include "GridManager.h"
#include "cocos2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

// ---------------------------------------------------------------- ASList

ASList::ASList() : m_ordered(0), m_nextSeq(0)
{
}

ASList::~ASList()
{
    Clear();
}

// Each push gets a fresh seq and stores it in the cell's Live, so any older heap entry for that
// cell becomes stale and PopFront skips it.
void ASList::pushEntry(long long cell, Live& live)
{
    live.seq = ++m_nextSeq;
    // Ordered when the list is next taken from: a list that is never taken
    // from (the closed list) pays no ordering.
    m_heap.push_back(HeapEntry{live.node->f, live.seq, cell});
}

// Null is ignored. A different node already at that cell is deleted and replaced; pushing the same
// node again only re-queues it, as Resort does.
void ASList::Push(ASNode* node)
{
    if (node == nullptr)
        return;
    long long cell = cellIndex(node->x, node->y);
    Live& live = m_byCell.get(cell);
    if (live.node != node)
        delete live.node;
    live.node = node;
    pushEntry(cell, live);
}

// A cell not in the list is ignored.
void ASList::Resort(int column, int row)
{
    long long cell = cellIndex(column, row);
    Live* live = m_byCell.find(cell);
    if (live != nullptr)
        pushEntry(cell, *live);
}

ASNode* ASList::PopFront()
{
    // First heap-orders the tail added since the last take, one entry at a time, so pushes cost
    // nothing until a take. Example: with A (f 5, seq 1) and B (f 5, seq 2), TakenAfter(A, B)
    // holds, so B comes out first.
    while (m_ordered < m_heap.size())
        std::push_heap(m_heap.begin(), m_heap.begin() + static_cast<std::ptrdiff_t>(++m_ordered), TakenAfter());
    while (!m_heap.empty())
    {
        std::pop_heap(m_heap.begin(), m_heap.end(), TakenAfter());
        HeapEntry top = m_heap.back();
        m_heap.pop_back();
        m_ordered = m_heap.size();
        Live* live = m_byCell.find(top.cell);
        // Skipped when the cell was already taken (no Live) or was pushed again later (the seq
        // differs).
        if (live == nullptr || live->seq != top.seq)
            continue;
        ASNode* node = live->node;
        m_byCell.erase(top.cell);
        return node;
    }
    // Only stale entries were left, or none at all.
    return nullptr;
}

ASNode* ASList::Find(int column, int row) const
{
    Live* live = m_byCell.find(cellIndex(column, row));
    return live == nullptr ? nullptr : live->node;
}

void ASList::Clear()
{
    // Only nodes still in the table are deleted; taken nodes belong to their callers, and stale
    // heap entries hold cells, not nodes.
    m_byCell.forEach([](Live& live) { delete live.node; });
    m_byCell.clear();
    m_heap.clear();
    m_ordered = 0;
}

// ------------------------------------------------------ ASList::CellTable

size_t ASList::CellTable::home(long long cell) const
{
    // Fibonacci hashing: the top bits of the product mix column and row.
    return static_cast<size_t>((static_cast<unsigned long long>(cell) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

ASList::Live* ASList::CellTable::find(long long cell) const
{
    // The empty check also covers a table that never grew and so has no slots to probe.
    if (m_count == 0)
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = home(cell);; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        // A free slot ends the run, meaning the cell is absent. Since get keeps at least half the
        // slots free, every probe reaches one.
        if (!slot.used)
            return nullptr;
        if (slot.cell == cell)
            return const_cast<Live*>(&slot.live);
    }
}

ASList::Live& ASList::CellTable::get(long long cell)
{
    // At most half full, so probes stay short and always end at a free slot.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    // Example: with 64 slots, the 33rd cell makes (32 + 1) * 2 = 66 > 64 and first grows the table
    // to 128. An empty table grows to 64 on its first get.
    const size_t mask = m_slots.size() - 1;
    size_t i = home(cell);
    while (m_slots[i].used && m_slots[i].cell != cell)
        i = (i + 1) & mask;
    Slot& slot = m_slots[i];
    // A new cell starts as {null, 0}, which Push then fills in.
    if (!slot.used)
    {
        slot.used = true;
        slot.cell = cell;
        slot.live = Live{nullptr, 0};
        ++m_count;
    }
    return slot.live;
}

void ASList::CellTable::erase(long long cell)
{
    if (m_count == 0)
        return;
    const size_t mask = m_slots.size() - 1;
    // Finds the cell's slot; reaching a free slot means the cell is not there.
    size_t hole = home(cell);
    while (m_slots[hole].used && m_slots[hole].cell != cell)
        hole = (hole + 1) & mask;
    if (!m_slots[hole].used)
        return;
    // Shift later members of the probe run back so no lookup meets a gap
    // before reaching them.
    for (size_t j = (hole + 1) & mask; m_slots[j].used; j = (j + 1) & mask)
    {
        // Example with 64 slots (mask 63), hole 10 and j 12: a cell wanting 11 gives 1 against 2
        // and stays, since at 10 it would sit before its home. A cell wanting 9 gives 3 against 2
        // and moves into the hole, and the hole moves to 12.
        size_t want = home(m_slots[j].cell);
        // Distance from the wanted slot to j versus from the hole to j.
        if (((j - want) & mask) >= ((j - hole) & mask))
        {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    // The last slot moved from becomes the free one.
    m_slots[hole].used = false;
    --m_count;
}

void ASList::CellTable::clear()
{
    // Slots are kept for reuse; nodes are not deleted here, since ASList::Clear deletes them
    // first.
    for (Slot& slot : m_slots)
        slot.used = false;
    m_count = 0;
}

void ASList::CellTable::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    // Sizes stay powers of two, starting at 64, so (i + 1) & mask wraps the probes.
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, Live{nullptr, 0}, false});
    // m_shift becomes 64 minus log2 of the size: 64 slots give 58, so home() keeps the product's
    // top 6 bits, an index from 0 to 63.
    m_shift = 64;
    for (size_t n = m_slots.size(); n > 1; n >>= 1)
        --m_shift;
    // The count restarts and get() rebuilds it while re-inserting each used slot; the doubled
    // table never grows again during this.
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.used)
            get(slot.cell) = slot.live;
}

// ------------------------------------------------------- AStarPathFinder

// Search state kept between searches (a finder usually lives for one
// search), so a search allocates nothing once the buffers have grown.
// Cells of the flat area are marked with the search's generation, which
// clears them all at once; cells outside it go to a hash map.
struct AStarPathFinder::Workspace
{
    struct Node
    {
        int x;
        int y;
        // Index of the parent node, -1 for the start.
        int parent;
        bool closed;
        // seq of the node's latest push; entries carrying any other seq are stale.
        unsigned int seq;
        double g;
        double h;
        double f;
    };
    struct Mark
    {
        // A mark counts only when its gen equals the workspace's gen, so marks from old searches
        // read as empty without being cleared.
        unsigned int gen;
        int node;
    };
    // Smallest f first; of equal f the latest pushed or re-sorted.
    struct Entry
    {
        double f;
        unsigned int seq;
        int node;
    };
    struct TakenAfter
    {
        bool operator()(const Entry& a, const Entry& b) const
        {
            if (a.f != b.f)
                return a.f > b.f;
            // Ties go to the larger seq, the later push, which matches taking from the back of a
            // bucket.
            return a.seq < b.seq;
        }
    };

    // The flat mark area is at most 1024 by 1024 cells; negative cells and cells past it go to
    // far.
    static constexpr int kMaxSide = 1024;
    // f may lie at most this far above base and still get a bucket.
    static constexpr size_t kMaxBuckets = 1 << 16;

    std::vector<Node> nodes;
    // Open entries by f in buckets, each a stack so the latest pushed comes
    // first. f is a whole number as long as the coordinates are; a search
    // with any other f moves to the heap.
    std::vector<std::vector<Entry>> buckets;
    // Buckets at or past this index are empty, so begin() and toHeap() touch only the prefix.
    size_t usedBuckets = 0;
    // No bucket below cursor holds entries.
    size_t cursor = 0;
    // The f of the search's first push (the start node), which maps to bucket 0.
    double base = 0;
    bool haveBase = false;
    bool heapMode = false;
    std::vector<Entry> heap;
    std::vector<Mark> marks;
    int width = 0;
    int height = 0;
    // gen starts at 0 and begin() raises it before use, so fresh marks with gen 0 never match.
    unsigned int gen = 0;
    unsigned int nextSeq = 0;
    // Nodes of cells outside the flat area, keyed the same way as ASList's cells.
    std::unordered_map<long long, int> far;
    // Set while a FindPath on this thread uses the shared workspace.
    bool busy = false;

    void begin(int maxColumn, int maxRow)
    {
        nodes.clear();
        heap.clear();
        // Only the used buckets are cleared; the vectors keep their capacity.
        for (size_t i = 0; i < usedBuckets; ++i)
            buckets[i].clear();
        usedBuckets = 0;
        cursor = 0;
        haveBase = false;
        heapMode = false;
        far.clear();
        nextSeq = 0;
        if (++gen == 0)
        {
            // Wrapped: old marks could pass for this search's.
            for (Mark& m : marks)
                m.gen = 0;
            gen = 1;
        }
        // Example: start (3, 5) and end (40, 2) call begin(41, 6). From an empty area the width
        // doubles 16, 32, 64 and the height stays 16, giving 64 by 16 marks.
        if (maxColumn >= width || maxRow >= height)
            resize(maxColumn, maxRow);
    }

    // Widens the flat area to hold (column, row) when that stays in bounds.
    void resize(int column, int row)
    {
        int w = std::max(width, 16);
        int h = std::max(height, 16);
        while (w <= column && w < kMaxSide)
            w *= 2;
        while (h <= row && h < kMaxSide)
            h *= 2;
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
        // Already as large as allowed, so the marks are kept.
        if (w == width && h == height)
            return;
        // New marks lose every cell this search has marked, so the loop below re-marks each node.
        // far is swapped out empty, so nodes that still lie outside the area are added to it
        // again.
        marks.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Mark{0, -1});
        width = w;
        height = h;
        // Re-mark this search's cells in the new layout.
        std::unordered_map<long long, int> oldFar;
        oldFar.swap(far);
        for (size_t i = 0; i < nodes.size(); ++i)
            setNode(nodes[i].x, nodes[i].y, static_cast<int>(i));
    }

    static long long farKey(int column, int row)
    {
        return static_cast<long long>((static_cast<unsigned long long>(static_cast<unsigned int>(column)) << 32) | static_cast<unsigned int>(row));
    }

    bool inFlat(int column, int row) const
    {
        // Casting to unsigned turns a negative coordinate into a huge value, so one compare per
        // axis also rejects it.
        return static_cast<unsigned int>(column) < static_cast<unsigned int>(width) &&
               static_cast<unsigned int>(row) < static_cast<unsigned int>(height);
    }

    // The node of the cell in this search; -1 when none.
    int nodeAt(int column, int row) const
    {
        if (inFlat(column, row))
        {
            const Mark& m = marks[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            return m.gen == gen ? m.node : -1;
        }
        auto it = far.find(farKey(column, row));
        return it == far.end() ? -1 : it->second;
    }

    void setNode(int column, int row, int node)
    {
        // A cell inside 0..1023 but past the area widens the area first; negatives and cells at
        // 1024 or more go to far.
        if (!inFlat(column, row) && column >= 0 && row >= 0 && (column < kMaxSide && row < kMaxSide))
            resize(column, row);
        if (inFlat(column, row))
            marks[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = Mark{gen, node};
        else
            far[farKey(column, row)] = node;
    }

    int addNode(int column, int row, int parent, double g, double h)
    {
        int index = static_cast<int>(nodes.size());
        // f = g + h. The node starts with closed false and seq 0 until push() below sets the seq.
        nodes.push_back(Node{column, row, parent, false, 0, g, h, g + h});
        setNode(column, row, index);
        push(index);
        return index;
    }

    void push(int index)
    {
        Node& n = nodes[static_cast<size_t>(index)];
        n.seq = ++nextSeq;
        Entry entry{n.f, n.seq, index};
        if (!heapMode)
        {
            // The first push fixes base. With integer coordinates every f is a whole number, so
            // offsets index buckets directly.
            if (!haveBase)
            {
                base = entry.f;
                haveBase = true;
            }
            // Example: start (0, 0) and end (3, 4) give base 7. A neighbour with g 1 and h 6 goes
            // to bucket 0, and one with g 1 and h 8 goes to bucket 2.
            double offset = entry.f - base;
            if (offset >= 0 && offset < static_cast<double>(kMaxBuckets) && offset == std::floor(offset))
            {
                size_t b = static_cast<size_t>(offset);
                if (b >= buckets.size())
                    buckets.resize(b + 1);
                buckets[b].push_back(entry);
                usedBuckets = std::max(usedBuckets, b + 1);
                // cursor moves back when an entry lands below it.
                cursor = std::min(cursor, b);
                return;
            }
            // An f below base, too far above it or with a fraction moves the whole open list to
            // the heap for the rest of this search.
            toHeap();
        }
        heap.push_back(entry);
        std::push_heap(heap.begin(), heap.end(), TakenAfter());
    }

    void toHeap()
    {
        for (size_t i = 0; i < usedBuckets; ++i)
        {
            // Stale entries move too; pop() still skips them.
            heap.insert(heap.end(), buckets[i].begin(), buckets[i].end());
            buckets[i].clear();
        }
        usedBuckets = 0;
        std::make_heap(heap.begin(), heap.end(), TakenAfter());
        heapMode = true;
    }

    bool take(Entry& top)
    {
        if (heapMode)
        {
            if (heap.empty())
                return false;
            std::pop_heap(heap.begin(), heap.end(), TakenAfter());
            top = heap.back();
            heap.pop_back();
            return true;
        }
        while (cursor < usedBuckets)
        {
            std::vector<Entry>& bucket = buckets[cursor];
            if (bucket.empty())
            {
                ++cursor;
                continue;
            }
            // The back of the bucket is the latest push, as TakenAfter's tie rule requires.
            top = bucket.back();
            bucket.pop_back();
            return true;
        }
        return false;
    }

    // Takes the first open node and closes it; -1 when none is left.
    int pop()
    {
        Entry top;
        while (take(top))
        {
            Node& n = nodes[static_cast<size_t>(top.node)];
            // A re-sorted node leaves its older entries behind.
            if (n.closed || n.seq != top.seq)
                continue;
            // Once closed, the node can no longer be improved by CheckChild.
            n.closed = true;
            return top.node;
        }
        return -1;
    }
};

AStarPathFinder::AStarPathFinder()
    : m_target(nullptr), m_handler(nullptr),
      m_startX(0), m_startY(0), m_endX(0), m_endY(0),
      m_limitColumns(0), m_limitRows(0)
{
}

AStarPathFinder::~AStarPathFinder()
{
}

void AStarPathFinder::setBlockHandler(cocos2d::CCObject* target, SEL_GridBlockHandler handler)
{
    // Both must be non-null for the handler to be used.
    m_target = target;
    m_handler = handler;
}

void AStarPathFinder::addBlackGridKey(const std::string& key)
{
    m_blackKeys.insert(key);
}

void AStarPathFinder::addNotBlackGridKey(const std::string& key)
{
    m_notBlackKeys.insert(key);
}

bool AStarPathFinder::find(int startColumn, int startRow, int endColumn, int endRow)
{
    return FindPath(startColumn, startRow, endColumn, endRow);
}

void AStarPathFinder::getPathList(std::vector<ASPoint>& out)
{
    // Clearing out before the swap leaves m_path empty, so a second call yields nothing.
    out.clear();
    out.swap(m_path);
}

void AStarPathFinder::ClearPath()
{
    m_path.clear();
}

bool AStarPathFinder::isBlock(int column, int row)
{
    // Key strings are built only when a key set is non-empty. A black key wins over a not-black
    // key, and either one overrides the handler; with no key match and no handler, nothing blocks.
    if (!m_blackKeys.empty() || !m_notBlackKeys.empty())
    {
        std::string key = Grid::makeGridKey(column, row);
        if (m_blackKeys.count(key) != 0)
            return true;
        if (m_notBlackKeys.count(key) != 0)
            return false;
    }
    if (m_target != nullptr && m_handler != nullptr)
        return (m_target->*m_handler)(column, row);
    return false;
}

double AStarPathFinder::estimate(int column, int row) const
{
    // Manhattan distance to the end; for example, from (1, 2) to (4, 6) it is 3 + 4 = 7.
    float dx = fabsf(static_cast<float>(m_endX - column));
    float dy = fabsf(static_cast<float>(m_endY - row));
    return static_cast<double>(dx) + static_cast<double>(dy);
}

bool AStarPathFinder::FindPath(int startColumn, int startRow, int endColumn, int endRow)
{
    // A start equal to the end, or a blocked end, returns false at once.
    if ((startColumn == endColumn && startRow == endRow) || isBlock(endColumn, endRow))
        return false;

    m_path.clear();
    m_startX = startColumn;
    m_startY = startRow;
    m_endX = endColumn;
    m_endY = endRow;
    // Without a handler nothing blocks the plane past the grid: the grid is the bound.
    m_limitColumns = std::numeric_limits<int>::max();
    m_limitRows = std::numeric_limits<int>::max();
    if (m_target == nullptr || m_handler == nullptr)
    {
        GridManager* grid = GridManager::sharedDirector();
        m_limitColumns = grid->getColNum();
        m_limitRows = grid->getRowNum();
    }

    // The shared workspace, unless a block handler searches from inside a search.
    static thread_local Workspace shared;
    // A block handler that calls FindPath on the same thread finds shared busy and gets a fresh
    // local workspace, so the outer search's state is untouched.
    if (shared.busy)
    {
        Workspace own;
        return search(own);
    }
    // Cleared after the search so the next call on this thread reuses the grown buffers.
    shared.busy = true;
    bool found = search(shared);
    shared.busy = false;
    return found;
}

bool AStarPathFinder::search(Workspace& ws)
{
    // Sizes the flat area to hold both ends; negative ends count as 0.
    ws.begin(std::max(std::max(m_startX, m_endX), 0) + 1, std::max(std::max(m_startY, m_endY), 0) + 1);
    ws.addNode(m_startX, m_startY, -1, 0, estimate(m_startX, m_startY));

    for (int index = ws.pop(); index >= 0; index = ws.pop())
    {
        // A copy, not a reference, because CheckChild can add nodes and so reallocate ws.nodes.
        const Workspace::Node node = ws.nodes[static_cast<size_t>(index)];
        if (node.x == m_endX && node.y == m_endY)
        {
            // Walks the parents twice, once to count and once to fill from the back, so m_path
            // runs from start to end. Example: end node 7 with parent 3, then 0, then -1 gives
            // length 3 and m_path from nodes 0, 3, 7.
            size_t length = 0;
            for (int n = index; n >= 0; n = ws.nodes[static_cast<size_t>(n)].parent)
                ++length;
            m_path.resize(length);
            for (int n = index; n >= 0; n = ws.nodes[static_cast<size_t>(n)].parent)
                m_path[--length] = ASPoint(ws.nodes[static_cast<size_t>(n)].x, ws.nodes[static_cast<size_t>(n)].y);
            return true;
        }
        // Below, right, above, left on the screen.
        CheckChild(ws, node.x, node.y - 1, index);
        CheckChild(ws, node.x + 1, node.y, index);
        CheckChild(ws, node.x, node.y + 1, index);
        CheckChild(ws, node.x - 1, node.y, index);
    }
    // The open list ran out without reaching the end: no path.
    ClearPath();
    return false;
}

void AStarPathFinder::CheckChild(Workspace& ws, int column, int row, int parent)
{
    // Cells outside the bounds or blocked are never entered.
    if (column < 0 || row < 0 || column >= m_limitColumns || row >= m_limitRows || isBlock(column, row))
        return;
    double g = ws.nodes[static_cast<size_t>(parent)].g + 1;
    // A closed cell is left alone. An open one reached with a smaller g takes the new parent and f
    // and is pushed again, leaving its old entry stale.
    int existing = ws.nodeAt(column, row);
    if (existing >= 0)
    {
        Workspace::Node& open = ws.nodes[static_cast<size_t>(existing)];
        if (!open.closed && g < open.g)
        {
            open.parent = parent;
            open.g = g;
            open.f = g + open.h;
            ws.push(existing);
        }
        return;
    }
    ws.addNode(column, row, parent, g, estimate(column, row));
}
