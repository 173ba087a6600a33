#ifndef __ASTAR_PATH_FINDER_H__
#define __ASTAR_PATH_FINDER_H__

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d { class CCObject; }

// A cell by column (x) and row (y).
struct ASPoint
{
    int x;
    int y;
    ASPoint() : x(0), y(0) {}
    ASPoint(int column, int row) : x(column), y(row) {}
    bool operator==(const ASPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const ASPoint& o) const { return !(*this == o); }
};

// One node of a search: g the cost from the start, h the estimate to the end.
struct ASNode
{
    ASNode* parent;
    int x;
    int y;
    double f;
    double g;
    double h;
    ASNode() : parent(nullptr), x(0), y(0), f(0), g(0), h(0) {}
};

// Nodes ordered by f, smallest first; of nodes with equal f the one pushed
// last comes first. Owns its nodes.
class ASList
{
public:
    ASList();
    virtual ~ASList();

    void Push(ASNode* node);
    // Re-inserts the node of that cell after its f changed.
    void Resort(int column, int row);
    // Takes the first node out of the list; the caller owns it. Null when empty.
    ASNode* PopFront();
    ASNode* Find(int column, int row) const;
    bool Empty() const { return m_byCell.size() == 0; }
    size_t Size() const { return m_byCell.size(); }
    void Clear();

private:
    // A binary heap with lazy removal: a re-sorted or taken node leaves its
    // old entry behind, which is skipped when it surfaces (its seq no longer
    // matches the cell's).
    struct HeapEntry
    {
        double f;
        unsigned long long seq;
        long long cell;
    };
    struct Live
    {
        ASNode* node;
        unsigned long long seq;
    };
    // True when a is taken after b: larger f, or equal f and pushed earlier.
    struct TakenAfter
    {
        bool operator()(const HeapEntry& a, const HeapEntry& b) const
        {
            if (a.f != b.f)
                return a.f > b.f;
            return a.seq < b.seq;
        }
    };
    static long long cellIndex(int column, int row)
    {
        return static_cast<long long>((static_cast<unsigned long long>(static_cast<unsigned int>(column)) << 32) | static_cast<unsigned int>(row));
    }
    // Cell to live node: open addressing with linear probing, so a search
    // allocates no table node per cell.
    class CellTable
    {
    public:
        CellTable() : m_count(0), m_shift(64) {}
        Live* find(long long cell) const;
        // The cell's entry, added as {null, 0} when missing.
        Live& get(long long cell);
        void erase(long long cell);
        size_t size() const { return m_count; }
        void clear();
        template <typename F> void forEach(F f)
        {
            for (Slot& slot : m_slots)
                if (slot.used)
                    f(slot.live);
        }

    private:
        struct Slot
        {
            long long cell;
            Live live;
            bool used;
        };
        size_t home(long long cell) const;
        void grow();

        std::vector<Slot> m_slots;
        size_t m_count;
        int m_shift; // 64 - log2 of the slot count

    };

    void pushEntry(long long cell, Live& live);

    std::vector<HeapEntry> m_heap;
    size_t m_ordered; // leading entries of m_heap already in heap order
    CellTable m_byCell;
    unsigned long long m_nextSeq;
};

typedef bool (cocos2d::CCObject::*SEL_GridBlockHandler)(int column, int row);
#define gridblock_selector(_SEL) (SEL_GridBlockHandler)(&_SEL)

// A* over orthogonally adjacent cells, every step costing 1. One finder
// serves one search.
class AStarPathFinder
{
public:
    AStarPathFinder();
    ~AStarPathFinder();

    // The block test: true means blocked. It must block cells beyond the
    // grid's upper bounds; the search itself rejects only negative ones.
    // With no handler the search stays inside the grid manager's grid.
    void setBlockHandler(cocos2d::CCObject* target, SEL_GridBlockHandler handler);
    void addBlackGridKey(const std::string& key);
    void addNotBlackGridKey(const std::string& key);

    bool find(int startColumn, int startRow, int endColumn, int endRow);
    // Moves the found path (start ... end) into out, emptying it first.
    void getPathList(std::vector<ASPoint>& out);
    void ClearPath();

    bool isBlock(int column, int row);

private:
    struct Workspace;

    bool FindPath(int startColumn, int startRow, int endColumn, int endRow);
    bool search(Workspace& ws);
    void CheckChild(Workspace& ws, int column, int row, int parent);
    double estimate(int column, int row) const;

    cocos2d::CCObject* m_target;
    SEL_GridBlockHandler m_handler;
    int m_startX;
    int m_startY;
    int m_endX;
    int m_endY;
    int m_limitColumns; // cells at or past these are never entered
    int m_limitRows;
    std::unordered_set<std::string> m_blackKeys;
    std::unordered_set<std::string> m_notBlackKeys;
    std::vector<ASPoint> m_path; // start ... end
};

#endif
