/*
 * Maps each country's alliance number to a turn group and derives from it who moves.
 * DetermineCurrentCountryIndex picks the strongest country still to move in the first group that
 * has one. TurnOrderIndices lists the active countries group by group, and PickNextCountryIndex
 * searches that list for a human-controlled country. All of them return indices into the vector
 * they were given, so callers must map those indices back through the same vector.
 */
#include "game/turn_order.h"

#include <algorithm>

#include "core/log.h"

// Two alliance numbers share each of the three sides; 0 is neutral, and any other number leaves
// the country out of every order.
eTurnGroup TurnGroupOfAlliance(int alliance)
{
    switch (alliance) {
    case 2:
    case 5:
        return eTurnGroup::Axis;
    case 1:
    case 4:
        return eTurnGroup::Allies;
    case 3:
    case 6:
        return eTurnGroup::Comintern;
    case 0:
        return eTurnGroup::Neutral;
    default:
        return eTurnGroup::None;
    }
}

bool CompareCountriesForTurnOrder(const sTurnOrderCountry& a, const sTurnOrderCountry& b)
{
    return a.politicalStrength > b.politicalStrength;
}

int DetermineCurrentCountryIndex(const std::vector<sTurnOrderCountry>& countries)
{
    LogLine(L"Wyznaczam aktualne panstwo...");
    if (countries.empty())
        return -1;
    // One candidate per group, indexed by eTurnGroup. Strengths start at -5, so only a country
    // stronger than that is taken. The strict comparison keeps the earliest of equally strong
    // countries.
    int best[4] = {-1, -1, -1, -1};
    int bestStrength[4] = {-5, -5, -5, -5};
    for (size_t i = 0; i < countries.size(); ++i) {
        const sTurnOrderCountry& c = countries[i];
        if (!c.active || c.finishedTurn)
            continue;
        const eTurnGroup group = TurnGroupOfAlliance(c.alliance);
        if (group == eTurnGroup::None)
            continue;
        const int g = int(group);
        if (c.politicalStrength > bestStrength[g]) {
            best[g] = int(i);
            bestStrength[g] = c.politicalStrength;
        }
    }
    // One log pattern per group, in eTurnGroup order.
    static const wchar_t* const kPatterns[4] = {
        L"Oďż˝. Aktualne panstwo = %s", L"Alianci. Aktualne panstwo = %s",
        L"Komintern. Aktualne panstwo = %s", L"Neutralni. Aktualne panstwo = %s"};
    // Groups are tried in order, so any Axis country still to move comes before every Allied one,
    // whatever their strengths.
    for (int g = 0; g < 4; ++g)
        if (best[g] >= 0) {
            LogLine(kPatterns[g], countries[size_t(best[g])].name);
            return best[g];
        }
    LogLine(L"--=== KONIEC IMPULSU ===--");
    return -1;
}

std::vector<int> TurnOrderIndices(const std::vector<sTurnOrderCountry>& countries)
{
    std::vector<int> groups[4];
    for (size_t i = 0; i < countries.size(); ++i) {
        const eTurnGroup group = TurnGroupOfAlliance(countries[i].alliance);
        if (countries[i].active && group != eTurnGroup::None)
            groups[int(group)].push_back(int(i));
    }
    std::vector<int> fullOrder;
    for (auto& list : groups) {
        // A stable sort keeps country order among equal strengths, as DetermineCurrentCountryIndex
        // does.
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            return CompareCountriesForTurnOrder(countries[size_t(a)], countries[size_t(b)]);
        });
        fullOrder.insert(fullOrder.end(), list.begin(), list.end());
    }
    return fullOrder;
}

int PickNextCountryIndex(const std::vector<sTurnOrderCountry>& countries, int activeIndex)
{
    const std::vector<int> fullOrder = TurnOrderIndices(countries);
    // A person who has not yet moved in this impulse comes first.
    for (int i : fullOrder)
        if (!countries[size_t(i)].finishedTurn && countries[size_t(i)].human)
            return i;
    // Otherwise, take the first person after the active country in turn order, else the first one
    // before it; the active country itself is skipped. Example: with order 3, 0, 5 and persons 3
    // and 5 both finished, active 0 gives 5 and active 5 gives 3. With activeIndex -1 the active
    // country is never passed, so the first person in the order is returned.
    int before = -1, after = -1;
    bool passedActive = false;
    for (int i : fullOrder) {
        if (i == activeIndex) {
            passedActive = true;
            continue;
        }
        if (!countries[size_t(i)].human)
            continue;
        if (!passedActive && before < 0)
            before = i;
        if (passedActive && after < 0)
            after = i;
    }
    return after >= 0 ? after : before;
}
