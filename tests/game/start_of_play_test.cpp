// The start of play on the test scenario: whose phase begins, who watches, which music.
#include <gtest/gtest.h>

#include "ai/ai_thread.h"
#include "core/settings.h"
#include "tests/game/testland_game.h"
#include "tests/test_support.h"

using namespace testland;

namespace {

// A screen whose music has only the playlists it is given.
class cPlaylistScreen : public cRequestRecorder
{
public:
    // Records every number asked for. Only -1 and the number in existing succeed, and only a
    // success changes selected.
    bool SelectPlaylist(int number) override
    {
        tried.push_back(number);
        const bool exists = number == -1 || number == existing;
        if (exists)
            selected = number;
        return exists;
    }
    bool HasScreen() const override { return true; }
    int existing = 0;
    int selected = 0;
    std::vector<int> tried;
};

class StartOfPlay : public TestlandGame
{
protected:
    StartOfPlay()
    {
        // Music requests go to this recorder from construction until the destructor hands the base
        // its screen back.
        SetPresentation(&music);
        Country(kAlbion).HumanControlled = false;  // Testland's one person
    }
    // The base's teardown still talks to a screen.
    ~StartOfPlay() override { SetPresentation(&screen); }
    cPlaylistScreen music;
};

} // namespace

TEST_F(StartOfPlay, AGameWithoutAPersonStartsInTheComputerPhaseWatchedByNobody)
{
    game->StartGame();
    EXPECT_EQ(game->GetGameState(), kStateComputer);
    EXPECT_EQ(Play().GetViewCountry(), nullptr);
    EXPECT_EQ(Play().GetActiveCountry(), &Country(kBorussia));
    EXPECT_TRUE(testing_support::LogHasInOrder(
        {L"============== Starting game ==============", L"Initializing music", L"Closing menu",
         L"Setting callbacks", L"============== Enjoy your game :)", L"---- Game state = 9"}));
    EXPECT_FALSE(testing_support::LogContains(L"---- Game state = 12")) << "the glide is a person's: its points show";
}

TEST_F(StartOfPlay, APersonWhoseCountryMovesFirstBeginsTheGame)
{
    Country(kBorussia).HumanControlled = true;
    game->StartGame();
    EXPECT_EQ(game->GetGameState(), kStateScroll) << "the turn opens in the glide to the capital";
    EXPECT_EQ(Play().GetViewCountry(), &Country(kBorussia));
}

TEST_F(StartOfPlay, APersonWhoseCountryMovesLaterWatchesTheComputerFirst)
{
    Country(kRuthenia).HumanControlled = true;
    game->StartGame();
    EXPECT_EQ(game->GetGameState(), kStateComputer);
    EXPECT_EQ(Play().GetViewCountry(), &Country(kRuthenia));
}

// Albion and Ruthenia are human. Playlist 1 is tried first and does not exist, so the next one, 3,
// is taken and the search stops there.
TEST_F(StartOfPlay, MusicIsTheFirstHumanCountrysPlaylistThatExists)
{
    Country(kAlbion).HumanControlled = true;
    Country(kRuthenia).HumanControlled = true;
    music.existing = 3;
    EXPECT_TRUE(game->StartMusic());
    EXPECT_EQ(music.selected, 3);
    EXPECT_EQ(music.tried, (std::vector<int>{1, 3}));

    // With no listed playlist existing, the search falls through to -1 and still reports success.
    music.existing = 0;
    EXPECT_TRUE(game->StartMusic());
    EXPECT_EQ(music.selected, -1);
}

TEST_F(StartOfPlay, SightingsAreLookedAtAnewUnlessASaveUnderFogOfWarKeptThem)
{
    Country(kBorussia).HumanControlled = true;
    struct Case { bool fromSave; int fog; bool lookedAnew; };
    // A new game looks again, as does a save with fog off. Only a save with fog on keeps the
    // stored m_Spotted, which the loop has just cleared.
    for (const Case& c : {Case{false, 1, true}, Case{true, 0, true}, Case{true, 1, false}})
    {
        game->m_LoadedFromSave = c.fromSave ? 1 : 0;
        if (c.fromSave)
            game->m_SavedIds = sNextIds{};
        g_UserSettings.fogOfWar = c.fog;
        for (cJednostkaLadowa* unit : game->m_LandUnits)
            unit->m_Spotted = false;  // as a save under fog may hold them
        game->StartGame();
        EXPECT_EQ(Land(4).m_Spotted, c.lookedAnew) << "Borussia sees its own Panzers; from a save " << c.fromSave
                                                   << ", fog " << c.fog;
    }
}

TEST_F(StartOfPlay, OnlyAPlayByEmailGameChecksItsEventsWhenTheTurnEndCountryOpensPlay)
{
    constexpr int kTurnEnd = 6;
    struct Case { int active; bool pbem; bool checks; };
    // The flag is set only when the turn-end country opens a game by e-mail. The same country
    // outside e-mail play, or Borussia in e-mail play, does not set it.
    for (const Case& c : {Case{kTurnEnd, true, true}, Case{kTurnEnd, false, false}, Case{kBorussia, true, false}})
    {
        // The flag is a global atomic, so it is cleared before each case.
        g_EventCheckRequested = false;
        game->m_IsPbem = c.pbem;
        Activate(c.active);
        game->StartGame();
        EXPECT_EQ(g_EventCheckRequested.load(), c.checks) << "country " << c.active << ", by e-mail " << c.pbem;
    }
    // The globals are put back so later tests do not inherit them.
    g_EventCheckRequested = false;
    game->m_IsPbem = false;
}
