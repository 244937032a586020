/*
 * Runs the index-based turn orders over the game's country objects. Each call copies the countries
 * into sTurnOrderCountry views, in the same order and at the same positions, so that an index
 * found among the views picks the matching pointer from the original vector. A result of -1
 * becomes null.
 */
#include "game/turn_order.h"
#include "game/play_state.h"
#include "world/country.h"

namespace {
std::vector<sTurnOrderCountry> Views(const std::vector<cPanstwo*>& countries)
{
    std::vector<sTurnOrderCountry> views;
    views.reserve(countries.size());
    // Every pointer is dereferenced, so the vector must hold no null.
    for (const cPanstwo* c : countries)
        views.push_back(TurnOrderView(*c));
    return views;
}
} // namespace

sTurnOrderCountry TurnOrderView(const cPanstwo& country)
{
    sTurnOrderCountry v;
    v.active = country.IsActive;
    v.finishedTurn = country.FinishedTurn;
    v.human = country.HumanControlled;
    v.alliance = country.Alliance;
    v.politicalStrength = country.PoliticalStrength;
    v.name = country.Name;
    return v;
}

cPanstwo* DetermineCurrentCountry(const std::vector<cPanstwo*>& countries)
{
    const int index = DetermineCurrentCountryIndex(Views(countries));
    return index < 0 ? nullptr : countries[size_t(index)];
}

cPanstwo* PickNextCountry(const std::vector<cPanstwo*>& countries, const cPanstwo* active)
{
    // The active country is found by pointer; a null or absent active country gives -1, which
    // makes PickNextCountryIndex start from the first person in the order.
    int activeIndex = -1;
    for (size_t i = 0; i < countries.size(); ++i)
        if (countries[i] == active)
            activeIndex = int(i);
    const int index = PickNextCountryIndex(Views(countries), activeIndex);
    return index < 0 ? nullptr : countries[size_t(index)];
}

cPanstwo* LastPersonToHaveMoved(const std::vector<cPanstwo*>& countries)
{
    cPanstwo* last = nullptr;
    // Walking the whole turn order and keeping the last match gives the finished person latest in
    // the order. Countries whose SpecialFlags equal 1 are skipped.
    for (int i : TurnOrderIndices(Views(countries))) {
        cPanstwo* c = countries[size_t(i)];
        if (c->HumanControlled && c->FinishedTurn && c->SpecialFlags != 1)
            last = c;
    }
    return last;
}

cPanstwo* cPlayState::PickNextCountry(const std::vector<cPanstwo*>& countries) const
{
    return ::PickNextCountry(countries, m_ActiveCountry);
}
