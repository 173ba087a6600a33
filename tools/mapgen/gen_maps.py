# Usage: python3 tools/mapgen/gen_maps.py Resources/mapDatas
# Generates the sample .mt maps from ASCII layouts (file frame: row 0 on top).
# Legend: . free, X obstacle, S birth cell, E base, h default hero stand cell,
# m/e player / enemy PK stand cells (in reading order). Stand cells lie beside the
# roads that remain with heroes on them, within a ranged hero's reach; a map with
# stand cells and birth cells has at least one stand cell next to a road.
import os, sys

ROWS, COLS = 9, 5
CELL = 106

MAPS = {
 "map_1_1": dict(layout="""
....E
.XXX.
.hhX.
XX...
S..XX
hXhh.
...X.
.X...
.....""", images=["rock_1.png", "tree_1.png"]),
 "map_1_2": dict(layout="""
h...E
.XX..
..X.h
hXX..
S...X
.X.X.
.X.h.
hX...
S..X.""", images=["tree_1.png", "tree_2.png"]),
 "map_1_3": dict(layout="""
....E
.X.X.
.Xh..
.XX.X
S...h
hXX..
..h.X
X.X..
S...h""", images=["rock_1.png", "rock_2.png"]),
 "map_1_4": dict(layout="""
h..XE
.X...
.XXX.
.....
SX.Xh
.X...
h..XX
XX.h.
S....""", images=["lava_1.png", "rock_2.png"]),
 "map_1_5": dict(layout="""
.X..E
.h.hX
.X.X.
.h.h.
S..X.
.X...
...X.
.XX..
.....""", images=["gold_1.png", "rock_1.png"]),
 "map_1_6": dict(layout="""
...hE
.XX..
h..X.
.X...
S..XX
.X.X.
hX.h.
.X.Xh
S....""", images=["bone_1.png", "rock_2.png"]),
 "map_2_1": dict(layout="""
h...E
..Xh.
.XX..
...X.
S.X..
.Xh..
h..X.
.XX..
S...h""", images=["ice_1.png", "rock_1.png"]),
 "map_2_2": dict(layout="""
.h..E
.X.X.
h..X.
.XX..
S..X.
.X...
h..XX
hX.h.
S....""", images=["ice_2.png", "bone_1.png"]),
 "map_1_pk": dict(layout="""
..S..
eeeee
.....
.X.X.
.....
.X.X.
.....
mmmmm
..E..""", images=["rock_1.png"]),
 "map_pvp": dict(layout="""
..S..
eeeee
.....
..X..
.....
..X..
.....
mmmmm
..E..""", images=["rock_2.png"]),
}

def key(c, r): return "%d_%d" % (c, r)

def astar(blocked, start, end):
    # Same rules as the battle's finder, in the grid frame (row 0 at the bottom).
    import itertools
    if start == end or blocked(*end): return []
    seq = itertools.count()
    h = lambda c, r: abs(end[0]-c) + abs(end[1]-r)
    open_ = {start: (h(*start), 0, next(seq), None)}
    closed = {}
    while open_:
        node = min(open_, key=lambda k: (open_[k][0], -open_[k][2]))
        f, g, s, parent = open_.pop(node)
        closed[node] = parent
        if node == end:
            path = [node]
            while closed[path[-1]] is not None: path.append(closed[path[-1]])
            return path[::-1]
        c, r = node
        for nc, nr in ((c, r-1), (c+1, r), (c, r+1), (c-1, r)):
            if nc < 0 or nr < 0 or blocked(nc, nr): continue
            ng = g + 1
            if (nc, nr) in closed: continue
            if (nc, nr) in open_:
                if ng < open_[(nc, nr)][1]:
                    open_[(nc, nr)] = (ng + h(nc, nr), ng, next(seq), node)
                continue
            open_[(nc, nr)] = (ng + h(nc, nr), ng, next(seq), node)
    return []

def build(name, desc, out):
    rows = [l for l in desc["layout"].strip("\n").split("\n")]
    assert len(rows) == ROWS and all(len(l) == COLS for l in rows), name
    types, stands, births, mine, enemy, rocks = {}, [], [], [], [], []
    end = None
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            k = key(c, r)
            if ch == "X": types[k] = 1; rocks.append((c, r))
            elif ch == "S": types[k] = 2; births.append((c, r))
            elif ch == "E": types[k] = 3; end = (c, r)
            elif ch == "h": stands.append(k)
            elif ch == "m": mine.append(k)
            elif ch == "e": enemy.append(k)
    g = lambda c, r: (c, ROWS - 1 - r)           # file frame <-> grid frame
    obstacles = {g(c, r) for (c, r) in rocks}
    standing = {g(*map(int, k.split("_"))) for k in stands}
    def free(extra):
        return lambda c, r: c >= COLS or r >= ROWS or (c, r) in obstacles or (c, r) in extra
    roads = []
    beside = 0
    for b in births:
        path = astar(free(set()), g(*b), g(*end))
        assert path, (name, b)
        # Heroes on every default cell must still leave a road.
        walked = astar(free(standing), g(*b), g(*end))
        assert walked, (name, "stand cells cut", b)
        beside += sum(1 for s in standing if any(abs(s[0] - c) + abs(s[1] - r) == 1 for (c, r) in walked))
        file_keys = [key(c, ROWS - 1 - r) for (c, r) in path]
        roads.append("%s=%s" % (key(*b), ",".join(reversed(file_keys))))
    # A stage on this map is a fight: some hero stands next to a road the monsters walk,
    # within the shortest range a hero has (120 points; the next cell's centre is 106 away).
    assert not stands or not births or beside, (name, "no stand cell beside a road")
    blocks = []
    for i, (c, r) in enumerate(rocks):
        blocks.append("b%d=%d,%d,%s" % (i + 1, c * CELL, r * CELL, desc["images"][i % len(desc["images"])]))
    chapter = name.split("_")[1]
    bg = "map_%s_bg_top.png,map_%s_bg_mid.png,map_%s_bg_bottom.png" % (chapter, chapter, chapter)
    xml = ['<?xml version="1.0" encoding="UTF-8"?>', "<mapData>",
           "<gridNum>%d,%d</gridNum>" % (COLS, ROWS),
           "<gridSize>%d,%d</gridSize>" % (CELL, CELL),
           "<GridType>%s</GridType>" % ":".join("%s=%d" % (k, t) for k, t in types.items()),
           "<sceneObject>%s</sceneObject>" % ":".join("%s=1" % k for k in stands),
           "<roadPath>%s</roadPath>" % ":".join(roads),
           "<gridBlock>%s</gridBlock>" % ":".join(blocks),
           "<backgroundImg>%s</backgroundImg>" % bg]
    if mine: xml.append("<pkMyHero>%s</pkMyHero>" % ":".join(mine))
    if enemy: xml.append("<pkEnemyHero>%s</pkEnemyHero>" % ":".join(enemy))
    xml.append("</mapData>")
    with open(os.path.join(out, name + ".mt"), "w") as f:
        f.write("\n".join(xml) + "\n")
    print(name, [r.split("=")[0] for r in roads], [len(r.split(",")) for r in roads])

for n, s in MAPS.items():
    build(n, s, sys.argv[1])
