#include "AStarPathFinder.h"
#include "Grid.h"
#include "cocos2d.h"

#include <cmath>

// ---------------------------------------------------------------- ASList

ASList::ASList() : m_nextSeq(0)
{
}

ASList::~ASList()
{
    Clear();
}

void ASList::Push(ASNode* node)
{
    if (node == nullptr)
        return;
    long long cell = cellIndex(node->x, node->y);
    auto old = m_byCell.find(cell);
    if (old != m_byCell.end())
    {
        if (old->second.node != node)
            delete old->second.node;
        m_order.erase(old->second);
        m_byCell.erase(old);
    }
    Entry entry{node->f, ++m_nextSeq, node};
    m_order.insert(entry);
    m_byCell[cell] = entry;
}

void ASList::Resort(int column, int row)
{
    auto it = m_byCell.find(cellIndex(column, row));
    if (it == m_byCell.end())
        return;
    ASNode* node = it->second.node;
    m_order.erase(it->second);
    m_byCell.erase(it);
    Push(node);
}

ASNode* ASList::PopFront()
{
    if (m_order.empty())
        return nullptr;
    auto first = m_order.begin();
    ASNode* node = first->node;
    m_byCell.erase(cellIndex(node->x, node->y));
    m_order.erase(first);
    return node;
}

ASNode* ASList::Find(int column, int row) const
{
    auto it = m_byCell.find(cellIndex(column, row));
    return it == m_byCell.end() ? nullptr : it->second.node;
}

void ASList::Clear()
{
    for (const Entry& entry : m_order)
        delete entry.node;
    m_order.clear();
    m_byCell.clear();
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
