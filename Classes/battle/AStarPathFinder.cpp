#include "AStarPathFinder.h"
#include "Grid.h"
#include "cocos2d.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- ASList

ASList::ASList() : m_ordered(0), m_nextSeq(0)
{
}

ASList::~ASList()
{
    Clear();
}

void ASList::pushEntry(long long cell, Live& live)
{
    live.seq = ++m_nextSeq;
    // Ordered when the list is next taken from: a list that is never taken
    // from (the closed list) pays no ordering.
    m_heap.push_back(HeapEntry{live.node->f, live.seq, cell});
}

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

void ASList::Resort(int column, int row)
{
    long long cell = cellIndex(column, row);
    Live* live = m_byCell.find(cell);
    if (live != nullptr)
        pushEntry(cell, *live);
}

ASNode* ASList::PopFront()
{
    while (m_ordered < m_heap.size())
        std::push_heap(m_heap.begin(), m_heap.begin() + static_cast<std::ptrdiff_t>(++m_ordered), TakenAfter());
    while (!m_heap.empty())
    {
        std::pop_heap(m_heap.begin(), m_heap.end(), TakenAfter());
        HeapEntry top = m_heap.back();
        m_heap.pop_back();
        m_ordered = m_heap.size();
        Live* live = m_byCell.find(top.cell);
        if (live == nullptr || live->seq != top.seq)
            continue;
        ASNode* node = live->node;
        m_byCell.erase(top.cell);
        return node;
    }
    return nullptr;
}

ASNode* ASList::Find(int column, int row) const
{
    Live* live = m_byCell.find(cellIndex(column, row));
    return live == nullptr ? nullptr : live->node;
}

void ASList::Clear()
{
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
    if (m_count == 0)
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = home(cell);; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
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
    const size_t mask = m_slots.size() - 1;
    size_t i = home(cell);
    while (m_slots[i].used && m_slots[i].cell != cell)
        i = (i + 1) & mask;
    Slot& slot = m_slots[i];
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
    size_t hole = home(cell);
    while (m_slots[hole].used && m_slots[hole].cell != cell)
        hole = (hole + 1) & mask;
    if (!m_slots[hole].used)
        return;
    // Shift later members of the probe run back so no lookup meets a gap
    // before reaching them.
    for (size_t j = (hole + 1) & mask; m_slots[j].used; j = (j + 1) & mask)
    {
        size_t want = home(m_slots[j].cell);
        // Distance from the wanted slot to j versus from the hole to j.
        if (((j - want) & mask) >= ((j - hole) & mask))
        {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole].used = false;
    --m_count;
}

void ASList::CellTable::clear()
{
    for (Slot& slot : m_slots)
        slot.used = false;
    m_count = 0;
}

void ASList::CellTable::grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, Live{nullptr, 0}, false});
    m_shift = 64;
    for (size_t n = m_slots.size(); n > 1; n >>= 1)
        --m_shift;
    m_count = 0;
    for (const Slot& slot : old)
        if (slot.used)
            get(slot.cell) = slot.live;
}

// ------------------------------------------------------- AStarPathFinder

AStarPathFinder::AStarPathFinder()
    : m_target(nullptr), m_handler(nullptr),
      m_startX(0), m_startY(0), m_endX(0), m_endY(0)
{
}

AStarPathFinder::~AStarPathFinder()
{
    ClearPath();
}

void AStarPathFinder::setBlockHandler(cocos2d::CCObject* target, SEL_GridBlockHandler handler)
{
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
    out.clear();
    out.reserve(m_path.size());
    // The path is held end ... start.
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it)
        out.push_back(*it);
    m_path.clear();
}

void AStarPathFinder::ClearPath()
{
    m_path.clear();
    m_open.Clear();
    m_closed.Clear();
}

bool AStarPathFinder::isBlock(int column, int row)
{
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
    float dx = fabsf(static_cast<float>(m_endX - column));
    float dy = fabsf(static_cast<float>(m_endY - row));
    return static_cast<double>(dx) + static_cast<double>(dy);
}

bool AStarPathFinder::FindPath(int startColumn, int startRow, int endColumn, int endRow)
{
    m_open.Clear();
    m_closed.Clear();
    if ((startColumn == endColumn && startRow == endRow) || isBlock(endColumn, endRow))
        return false;

    m_path.clear();
    m_startX = startColumn;
    m_startY = startRow;
    m_endX = endColumn;
    m_endY = endRow;

    ASNode* start = new ASNode();
    start->x = startColumn;
    start->y = startRow;
    start->g = 0;
    start->h = estimate(startColumn, startRow);
    start->f = start->h;
    m_open.Push(start);

    while (!m_open.Empty())
    {
        ASNode* node = m_open.PopFront();
        m_closed.Push(node);
        if (node->x == m_endX && node->y == m_endY)
        {
            for (ASNode* n = node; n != nullptr; n = n->parent)
                m_path.push_back(ASPoint(n->x, n->y));
            return true;
        }
        // Below, right, above, left on the screen.
        CheckChild(node->x, node->y - 1, node);
        CheckChild(node->x + 1, node->y, node);
        CheckChild(node->x, node->y + 1, node);
        CheckChild(node->x - 1, node->y, node);
    }
    ClearPath();
    return false;
}

void AStarPathFinder::CheckChild(int column, int row, ASNode* parent)
{
    if (column < 0 || row < 0 || isBlock(column, row))
        return;
    double g = parent->g + 1;
    if (m_closed.Find(column, row) != nullptr)
        return;
    ASNode* open = m_open.Find(column, row);
    if (open != nullptr)
    {
        if (g < open->g)
        {
            open->parent = parent;
            open->g = g;
            open->f = g + open->h;
            m_open.Resort(column, row);
        }
        return;
    }
    ASNode* node = new ASNode();
    node->parent = parent;
    node->x = column;
    node->y = row;
    node->g = g;
    node->h = estimate(column, row);
    node->f = g + node->h;
    m_open.Push(node);
}
