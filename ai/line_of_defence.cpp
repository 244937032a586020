// The line of defence: a chain of hexes between the country's front nodes that face the
// enemy, chosen for rivers, rough ground and own cities, then thinned of spurs and kinks.
#include <algorithm>

#include "ai/ai.h"
#include "ai/ai_presentation.h"
#include "core/lock.h"
#include "core/log.h"
#include "game/game.h"
#include "units/land_unit.h"
#include "world/city.h"
#include "world/country.h"
#include "world/map.h"
#include "world/relations.h"
#include "world/world.h"

namespace {

// Passed to SetFrontNodeDistance; the nodes it returns form the lattice that the line joins.
constexpr int kLatticeSpacing = 4;

// A lattice node that faces an enemy node: the directions in which it does.
struct sLineNode
{
    int x = 0;
    int y = 0;
    // Indexed by the direction given to FindFrontNode: true where the node in that direction
    // belongs to a country at war with this node's holder.
    bool enemySide[6] = {};
};

// Null when there is no game; the functions that dereference it without a check expect a map to
// exist.
cMapa* DefenceMap()
{
    return g_Gra ? g_Gra->m_Mapa : nullptr;
}

} // namespace

// Counts the in-map neighbours marked 3, which are line hexes. last ends as the one found in the
// highest direction and is left untouched when there is none.
int CountMarkedNeighbours(int x, int y, std::pair<int, int>& last)
{
    cMapa* map = DefenceMap();
    if (!map)
        return 0;
    int count = 0;
    for (int d = 0; d < 6; ++d)
    {
        int nx = x, ny = y;
        GetNeighbourCoordsOut(x, y, d, nx, ny);
        if (map->IsInside(nx, ny) && map->GetAiMark(nx, ny) == 3)
        {
            ++count;
            last = {nx, ny};
        }
    }
    return count;
}

// A spur hangs off a junction: its only marked neighbour has three or more marked neighbours. The
// end of a plain chain, whose neighbour has two, is kept.
bool IsLineSpur(int x, int y)
{
    std::pair<int, int> only;
    if (CountMarkedNeighbours(x, y, only) != 1)
        return false;
    std::pair<int, int> ignored;
    return CountMarkedNeighbours(only.first, only.second, ignored) > 2;
}

// Exactly two marked neighbours in consecutive directions, such as 2 and 3, make a kink; the
// directions are stored in increasing order.
bool IsLineKink(int x, int y)
{
    cMapa* map = DefenceMap();
    if (!map)
        return false;
    int directions[6];
    int count = 0;
    for (int d = 0; d < 6; ++d)
    {
        int nx = x, ny = y;
        GetNeighbourCoordsOut(x, y, d, nx, ny);
        if (map->IsInside(nx, ny) && map->GetAiMark(nx, ny) == 3)
            directions[count++] = d;
    }
    return count == 2 && directions[1] == directions[0] + 1;
}

// True while some front has state 1 or 2; with no fronts it is false.
bool cAI::NeedsLineOfDefence() const
{
    for (const sFront& front : m_Fronts)
        if (front.m_State == 1 || front.m_State == 2)
            return true;
    return false;
}

// Map marks carry the stages: 1 for a lattice node, 2 for a node facing the enemy, 3 for a line
// hex. MoveUnitsToLineOfDefence reads mark 3, so this must run first.
void cAI::CalculateLineOfDefence()
{
    cMapa* map = DefenceMap();
    if (!map || !m_Country)
        return;
    map->ClearAiMarks();
    const std::list<std::pair<int, int>>& lattice = map->SetFrontNodeDistance(kLatticeSpacing);
    for (const auto& [x, y] : lattice)
        map->SetAiMark(x, y, 1);

    std::vector<sLineNode> nodes;
    // Holds an index into nodes for each hex at y * width + x, or -1 for none, so a node facing
    // several enemy nodes is added only once.
    std::vector<int> nodeAt(size_t(map->GetWidth()) * size_t(map->GetHeight()), -1);
    const cRelationsMatrix* relations = WorldRelations();
    for (const auto& [x, y] : lattice)
    {
        const int holder = map->GetHex(x, y)->controller;
        if (!IsFriend(holder))
            continue;
        for (int d = 0; d < 6; ++d)
        {
            int mx = -1, my = -1;
            if (!map->FindFrontNode(mx, my, x, y, d) || !map->IsInside(mx, my) || map->GetAiMark(mx, my) == 0)
                continue;
            const int other = map->GetHex(mx, my)->controller;
            // Without a relations matrix, no node faces the enemy.
            if (other == 0 || !relations || !relations->IsAtWar(holder, other) ||
                !map->AreHexesInSameRegion(x, y, mx, my))
                continue;
            int& index = nodeAt[size_t(y) * size_t(map->GetWidth()) + size_t(x)];
            if (index < 0)
            {
                map->SetAiMark(x, y, 2);
                index = int(nodes.size());
                nodes.push_back(sLineNode{x, y, {}});
            }
            nodes[size_t(index)].enemySide[d] = true;
        }
    }

    m_LineOfDefence.clear();
    // Only directions 0 to 2 are tried. Each segment holds both of its end nodes, so a node joined
    // twice appears twice in m_LineOfDefence.
    for (const sLineNode& node : nodes)
        for (int d = 0; d < 3; ++d)
        {
            int mx = -1, my = -1;
            if (!map->FindFrontNode(mx, my, node.x, node.y, d) || !map->IsInside(mx, my) ||
                map->GetAiMark(mx, my) != 2)
                continue;
            const int other = nodeAt[size_t(my) * size_t(map->GetWidth()) + size_t(mx)];
            if (other < 0)
                continue;
            // Rivers count on the sides where either end faces the enemy.
            bool flags[6];
            for (int k = 0; k < 6; ++k)
                flags[k] = node.enemySide[k] || nodes[size_t(other)].enemySide[k];
            for (const auto& hex : FindBestLinePath(node.x, node.y, mx, my, flags))
                m_LineOfDefence.push_back(hex);
        }

    for (const auto& [x, y] : m_LineOfDefence)
        map->SetAiMark(x, y, 3);
    // Each thinning looks at the marks as they stand before it removes anything.
    auto removeWhere = [this](bool (*predicate)(int, int)) {
        std::vector<bool> remove(m_LineOfDefence.size());
        for (size_t i = 0; i < m_LineOfDefence.size(); ++i)
            remove[i] = predicate(m_LineOfDefence[i].first, m_LineOfDefence[i].second);
        size_t kept = 0;
        for (size_t i = 0; i < m_LineOfDefence.size(); ++i)
            if (!remove[i])
                m_LineOfDefence[kept++] = m_LineOfDefence[i];
        m_LineOfDefence.resize(kept);
    };
    removeWhere(IsLineSpur);
    // Removing a kink can turn a neighbour into one, so kink passes repeat, with the marks rebuilt
    // after each, until a pass removes nothing. Every other pass shrinks the line, so the loop
    // ends.
    for (;;)
    {
        const size_t before = m_LineOfDefence.size();
        removeWhere(IsLineKink);
        // Clearing drops marks 1 and 2 as well, so only line hexes stay marked.
        map->ClearAiMarks();
        for (const auto& [x, y] : m_LineOfDefence)
            map->SetAiMark(x, y, 3);
        if (m_LineOfDefence.size() == before)
            break;
    }
}

// Returns the best path with both ends included, or an empty one. Nodes 4 apart give maxLength 6;
// nodes 1 apart give 0, which the start already fails, so their path is empty.
std::vector<std::pair<int, int>> cAI::FindBestLinePath(int x1, int y1, int x2, int y2, const bool flags[6]) const
{
    std::vector<std::pair<int, int>> best;
    std::vector<std::pair<int, int>> path;
    int bestScore = 0;
    const int maxLength = 2 * HexDistance(x1, y1, x2, y2) - 2;
    EnumerateLinePaths(x1, y1, x2, y2, path, maxLength, flags, best, bestScore);
    return best;
}

// Depth-first search: path is pushed on entry and popped before return, so each caller sees it
// unchanged.
void cAI::EnumerateLinePaths(int x, int y, int x2, int y2, std::vector<std::pair<int, int>>& path, int maxLength,
                             const bool flags[6], std::vector<std::pair<int, int>>& best, int& bestScore) const
{
    // The length test spares the target, so a path may reach it with maxLength + 1 hexes.
    const bool atTarget = x == x2 && y == y2;
    // The search grows fast with the distance: a thread asked to stop leaves it at once.
    if ((int(path.size()) >= maxLength && !atTarget) || !ThreadMayRun())
        return;
    path.push_back({x, y});
    if (atTarget)
    {
        // Only the best path so far is kept, not every path found (a long segment has thousands):
        // a later one must score strictly higher, so the first of equal scores wins.
        const int score = ScoreLinePath(path, maxLength, flags);
        if (best.empty() || score > bestScore)
        {
            best = path;
            bestScore = score;
        }
        path.pop_back();
        return;
    }
    cMapa& map = *DefenceMap();
    const int here = HexDistance(x, y, x2, y2);
    for (int d = 0; d < 6; ++d)
    {
        sHex* next = map.GetNeighbour(x, y, d);
        // Steps stay on friendly or enemy land and never move away from the target; sideways steps
        // are allowed.
        if (!next || !next->IsFriendlyOrEnemyLand(CountryId()) || HexDistance(next->x, next->y, x2, y2) > here)
            continue;
        if (path.size() >= 2)
        {
            const auto& before = path[path.size() - 2];
            // No step lands on or next to the hex two back, so the path never doubles back or
            // forms a triangle.
            if (HexDistance(before.first, before.second, next->x, next->y) < 2)
                continue;
        }
        EnumerateLinePaths(next->x, next->y, x2, y2, path, maxLength, flags, best, bestScore);
    }
    path.pop_back();
}

int cAI::ScoreLinePath(const std::vector<std::pair<int, int>>& path, int maxLength, const bool flags[6]) const
{
    cMapa& map = *DefenceMap();
    // Each hex beyond the shortest costs 10. At distance 4 with maxLength 6, a 5-hex path starts
    // at 0 and a 7-hex one at -20; the longer path needs more than 20 bonus points to win, since a
    // tie keeps the earlier path.
    int score = (maxLength - int(path.size()) - 1) * 10;
    for (const auto& [x, y] : path)
    {
        const sHex& hex = *map.GetHex(x, y);
        if (hex.terrain >= 2 && hex.terrain <= 6)
            score += 4;
        // Adds 6 for each river side in a direction where the segment's ends face the enemy.
        for (int d = 0; d < 6; ++d)
            if (flags[d] && hex.HasRiver(d))
                score += 6;
        // A friendly city's 15 outweighs a river side and the terrain bonus together (6 + 4).
        if (hex.city && IsFriend(hex.city->GetControllerId()))
            score += 15;
    }
    return score;
}

// Finds the unoccupied line hex nearest to (x, y); on equal distance, the earlier hex in line
// order wins.
std::pair<int, int> cAI::FindNearestFreeLineHex(int x, int y) const
{
    cMapa& map = *DefenceMap();
    std::pair<int, int> best{-1, -1};
    int bestDistance = 0;
    for (const auto& hex : m_LineOfDefence)
    {
        if (map.GetHex(hex.first, hex.second)->unit)
            continue;
        const int distance = HexDistance(x, y, hex.first, hex.second);
        if (best.first < 0 || distance < bestDistance)
        {
            best = hex;
            bestDistance = distance;
        }
    }
    // With every line hex taken the unit keeps going toward its target, not toward no hex.
    return best.first < 0 ? std::make_pair(x, y) : best;
}

// Looks only at the steps in unit.m_Path, read right after ComputeMoveRange; returns {-1, -1} when
// no step is free and marked 3.
std::pair<int, int> FindNearestFreeMarkedHexInRange(const cJednostkaLadowa& unit, int x, int y)
{
    cMapa& map = *DefenceMap();
    std::pair<int, int> best{-1, -1};
    int bestDistance = 0;
    for (const sPathStep& step : unit.m_Path)
    {
        if (map.GetHex(step.x, step.y)->unit || map.GetAiMark(step.x, step.y) != 3)
            continue;
        const int distance = HexDistance(x, y, step.x, step.y);
        if (best.first < 0 || distance < bestDistance)
        {
            best = {step.x, step.y};
            bestDistance = distance;
        }
    }
    return best;
}

void cAI::MoveUnitsToLineOfDefence()
{
    cMapa* map = DefenceMap();
    if (!map || !m_Country)
        return;
    const int fortLevel = m_Country->AIParameters.FortLevelToHoldAtAllCost;
    // A pass counts as moving only when some unit's hex changed; every move spends action
    // points, so the passes come to an end.
    for (bool moved = true; moved && ThreadMayRun();)
    {
        moved = false;
        for (cJednostkaLadowa* unit : m_OwnLandUnits)
        {
            // Only units with order 5 that are still short of their target move.
            if (unit->m_AiOrder != 5 || (unit->m_X == unit->m_AiTargetX && unit->m_Y == unit->m_AiTargetY))
                continue;
            if (map->GetHex(unit->m_X, unit->m_Y)->fortification > fortLevel)
            {
                unit->m_AiOrder = 9;
                continue;
            }
            const int fromX = unit->m_X, fromY = unit->m_Y;
            const int tx = unit->m_AiTargetX, ty = unit->m_AiTargetY;
            unit->ComputeMoveRange(true);
            // A reachable free line hex nearer the target comes first. Otherwise a unit off the
            // line heads for the free line hex nearest its target, and a unit already on the line
            // stays.
            const auto h = FindNearestFreeMarkedHexInRange(*unit, tx, ty);
            if (h.first >= 0 && HexDistance(h.first, h.second, tx, ty) < HexDistance(fromX, fromY, tx, ty))
                WithoutGlobalLock([&] { return unit->ExecuteMoveOrder(h.first, h.second); });
            else if (map->GetAiMark(fromX, fromY) != 3)
            {
                const auto g = FindNearestFreeLineHex(tx, ty);
                WithoutGlobalLock([&] { return unit->ExecuteMoveOrder(g.first, g.second); });
            }
            moved = moved || unit->m_X != fromX || unit->m_Y != fromY;
        }
    }
}
