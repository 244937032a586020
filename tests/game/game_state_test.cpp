/*
 * Tests the game object cGra: the game state, which every set logs and which animation lowers, and
 * what its constructor, destructor and helpers leave behind. Each test builds a cGra, which makes
 * itself g_Gra and points g_World at its members. Results are read back through the log captured
 * by testing_support, a recording presentation or the object's public fields. The log is cleared
 * after setup, so only the steps under test are compared.
 */
#include <gtest/gtest.h>

#include <thread>

#include "events/events.h"
#include "game/game.h"
#include "game/presentation.h"
#include "world/world.h"
#include "tests/test_support.h"

namespace {

// Records each input hand-over together with the game state at that moment, read through g_Gra.
// This lets the test check whether the state changed before or after the hand-over.
class cRecordingPresentation : public cNullPresentation
{
public:
    void UseMenuInput() override { calls.push_back(L"menu input at state " + std::to_wstring(g_Gra->GetGameState())); }
    void UseGameInput() override { calls.push_back(L"game input at state " + std::to_wstring(g_Gra->GetGameState())); }
    std::vector<std::wstring> calls;
};

TEST(GameState, EveryChangeIsLoggedAndMenusHandInputInOrder)
{
    // A scenario request with 0 as the second argument. The constructor alone sets g_Gra and
    // leaves the state at kStateConstructed.
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    EXPECT_EQ(g_Gra, &game);
    EXPECT_EQ(game.GetGameState(), kStateConstructed);
    cRecordingPresentation screen;
    SetPresentation(&screen);
    // Cleared after the presentation is installed, so the expected log holds only the four state
    // changes that follow.
    testing_support::ClearLog();

    game.SetGameState(kStateComputer);
    game.SetGameState(kStateComputer); // the same value is logged again
    game.EnterMenuState();
    game.ReturnToMap(); // always 7, whatever came before the menu
    EXPECT_EQ(game.GetGameState(), kStateHuman);
    EXPECT_EQ(testing_support::LogLines(),
              (std::vector<std::wstring>{L"---- Game state = 9", L"---- Game state = 9", L"---- Game state = 2",
                                         L"---- Game state = 7"}));
    // The menu state is set before the menu takes the input; the map takes it before 7.
    EXPECT_EQ(screen.calls, (std::vector<std::wstring>{L"menu input at state 2", L"game input at state 2"}));
    // Removed before the recorder goes out of scope, so nothing calls into it once it is gone.
    SetPresentation(nullptr);
}

TEST(GameState, AnimationLowersOnlyItsOwnStatesWithoutALogLine)
{
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    game.SetGameState(kStateHumanMove);
    game.SetGameState(kStateComputerMove);
    testing_support::ClearLog();
    // Lowering turns kStateComputerMove into kStateComputer and kStateHumanMove into kStateHuman,
    // returning true. On any other state, here kStateTeardown, it returns false and leaves the
    // state alone.
    EXPECT_TRUE(game.LowerAnimatedState());
    EXPECT_EQ(game.GetGameState(), kStateComputer);
    game.SetGameState(kStateHumanMove);
    EXPECT_TRUE(game.LowerAnimatedState());
    EXPECT_EQ(game.GetGameState(), kStateHuman);
    game.SetGameState(kStateTeardown);
    EXPECT_FALSE(game.LowerAnimatedState());
    EXPECT_EQ(game.GetGameState(), kStateTeardown);
    // Only the two sets made after the log was cleared appear, kStateHumanMove as 8 and
    // kStateTeardown as 15. Neither lowering wrote a line.
    EXPECT_EQ(testing_support::LogLines(),
              (std::vector<std::wstring>{L"---- Game state = 8", L"---- Game state = 15"}));
}

TEST(GameState, TheOtherThreadSeesEveryStoreWhole)
{
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    game.SetGameState(kStateComputer);
    // The AI thread raises the state to kStateComputerMove 200 times and each time waits until the
    // main thread has lowered it. The test itself takes no lock, so each hand-over depends on
    // every store being seen whole by the other thread.
    std::thread ai([&] {
        for (int i = 0; i < 200; ++i) {
            game.SetGameState(kStateComputerMove);
            while (game.GetGameState() == kStateComputerMove)
                std::this_thread::yield();
        }
    });
    int lowered = 0;
    // A false return means the AI thread has not yet raised the state again, so the loop simply
    // tries again.
    while (lowered < 200)
        if (game.LowerAnimatedState())
            ++lowered;
    ai.join();
    EXPECT_EQ(game.GetGameState(), kStateComputer);
}

TEST(GameObject, StartsEmptyAndClearsTheGlobalWhenDestroyed)
{
    {
        cGra game(sGameLoadRequest::ForSave(L"Save 1"), 1);
        // A save request with 1 sets m_LoadedFromSave. A fresh object starts on the date 1, 9,
        // 1939, with m_MulberryMonth at -666 and fleet ids counting from 1.
        EXPECT_EQ(game.m_LoadedFromSave, 1);
        EXPECT_EQ(game.m_Date[0], 1);
        EXPECT_EQ(game.m_Date[1], 9);
        EXPECT_EQ(game.m_Date[2], 1939);
        EXPECT_EQ(game.m_MulberryMonth, -666);
        // FolderPath joins data\save, the folder name and the file name with backslashes.
        EXPECT_EQ(game.FolderPath(L"Info.ini"), L"data\\save\\Save 1\\Info.ini");
        // Folder names are joined, never formatted.
        cGra odd(sGameLoadRequest::ForPbem(L"100%s %i done"), 1);
        EXPECT_EQ(odd.FolderPath(L"flags.txt"), L"data\\pbem\\100%s %i done\\flags.txt");
        EXPECT_EQ(game.m_NextIds.fleet, 1);
        ASSERT_NE(game.m_Reports, nullptr);
        ASSERT_NE(game.m_AutoEvents, nullptr);
    }
    // Both objects are destroyed at the end of the block, and afterwards g_Gra is null.
    EXPECT_EQ(g_Gra, nullptr);
}

TEST(GameObject, CameraBookmarksClampTheirIndex)
{
    // Indexes are clamped to 0 to 9 on both Set and Get. Set(12, ...) stores in slot 9 and returns
    // 9, and Set(-3, ...) stores in slot 0. Get(40) reads slot 9 and Get(-1) reads slot 0. A slot
    // that was never set reads (-1, -1).
    sCameraBookmarks b;
    EXPECT_EQ(b.Set(12, 4, 5), 9);
    EXPECT_EQ(b.Get(9), std::make_pair(4, 5));
    EXPECT_EQ(b.Get(40), std::make_pair(4, 5));
    EXPECT_EQ(b.Set(-3, 1, 2), 0);
    EXPECT_EQ(b.Get(-1), std::make_pair(1, 2));
    EXPECT_EQ(b.Get(5), std::make_pair(-1, -1));
}

TEST(GameObject, CommandersAreFoundByIdOrLogged)
{
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    game.m_Commanders.push_back(new sDowodca{7, L"Rommel", 2, 0, 5, 1, 2});
    testing_support::ClearLog();
    EXPECT_EQ(game.FindCommander(7)->Name, L"Rommel");
    // A negative id gives null without a log line. An unknown positive id gives null and is
    // logged.
    EXPECT_EQ(game.FindCommander(-1), nullptr);
    EXPECT_EQ(game.FindCommander(8), nullptr);
    EXPECT_EQ(testing_support::LogLines(), (std::vector<std::wstring>{L"Commander with ID=8 not found"}));
}

TEST(GameObject, AutoEventsTakeTheLikeliestOptionOfEachEvent)
{
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    game.m_Events = new cZdarzenia;
    // Builds one event from (optionID, chanceAI) pairs and appends it to m_Events.
    auto event = [&](int id, std::vector<std::pair<int, int>> options) {
        cZdarzenie e;
        e.eventID = id;
        for (auto [option, chance] : options) {
            cEventOption o;
            o.optionID = option;
            o.chanceAI = chance;
            e.options.push_back(o);
        }
        game.m_Events->events.push_back(e);
    };
    event(10, {{1, 20}, {2, 50}, {3, 50}}); // a tie keeps the first
    event(11, {});                          // no options: the previous event's option
    event(12, {{4, 0}});
    event(10, {{2, 1}});                    // the same pair again is not added twice
    game.InitAutoEvents();
    // Event 10 takes option 2, since 50 beats 20 and the tie with option 3 keeps the first. Event
    // 11 has no options and repeats 2. Event 12 takes its only option although its chance is 0.
    // The second event 10 would give (10, 2) again and is dropped.
    EXPECT_EQ(game.m_AutoEvents->GetPairs(),
              (std::list<sAutoEvent>{{10, 2}, {11, 2}, {12, 4}}));
}

TEST(GameObject, ReportsAreStampedWithTheGameDate)
{
    cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
    // With three impulses in every month, impulse 2 of month 5, 1941 is stamped as day 11. The
    // report's own year of 1900 is overwritten, the impulse field takes the turn 17, and extra
    // becomes 1.
    game.m_Consts.ImpulsesPerMonth.fill(3);
    game.m_Date[0] = 2;
    game.m_Date[1] = 5;
    game.m_Date[2] = 1941;
    game.m_Turn = 17;
    sRaport r;
    r.kind = 22;
    r.countryKey = 3;
    r.year = 1900;
    r.text = L"Production";
    game.m_Reports->AddReport(r);
    // Adding the same report twice keeps both copies.
    game.m_Reports->AddReport(r);
    ASSERT_EQ(game.m_Reports->GetReports().size(), 2u);
    const sRaport& added = game.m_Reports->GetReports().front();
    EXPECT_EQ(added.year, 1941);
    EXPECT_EQ(added.month, 5);
    EXPECT_EQ(added.day, 11);
    EXPECT_EQ(added.impulse, 17);
    EXPECT_EQ(added.extra, 1);
    // The first turn's panel shows the day the scenario starts on: so does its report.
    game.m_Turn = 1;
    // On turn 1 the stamped day comes from m_DisplayedDate[0], not from the impulse.
    game.m_DisplayedDate[0] = 1;
    game.m_Reports->AddReport(r);
    EXPECT_EQ(game.m_Reports->GetReports().back().day, 1);
}

} // namespace

namespace {

TEST(GameObject, TheWorldSeesTheGameItBelongsTo)
{
    {
        cGra game(sGameLoadRequest::ForScenario(L"Test"), 0);
        // Construction points g_World's countries, cities and fleet-id counter at the game's own
        // members.
        EXPECT_EQ(g_World.countries, &game.m_Countries);
        EXPECT_EQ(g_World.cities, &game.m_Cities);
        EXPECT_EQ(g_World.nextFleetId, &game.m_NextIds.fleet);
        game.m_Consts.MaxSupply = 30;
        game.m_Consts.RangeTechFactor[0] = 1.0f;
        game.m_Consts.RangeTechFactor[4] = 1.4f;
        game.m_Consts.PortCapacityToEnter[5] = 2;
        // ShareWithWorld copies the constants into g_World.consts. RangeTechFactor index i lands
        // at aircraftRangeFactor index i + 1, so 0 goes to 1 and 4 goes to 5. Port capacities keep
        // their index.
        game.ShareWithWorld();
        EXPECT_EQ(g_World.consts.maxSupply, 30);
        EXPECT_FLOAT_EQ(g_World.consts.aircraftRangeFactor[1], 1.0f);
        EXPECT_FLOAT_EQ(g_World.consts.aircraftRangeFactor[5], 1.4f);
        EXPECT_EQ(g_World.consts.portRequirement[5], 2);
        testing_support::ClearLog();
        // The world hook goes through SetGameState, so it logs the change as any set does.
        g_World.hooks.setGameState(kStateScroll);
        EXPECT_EQ(g_World.hooks.gameState(), kStateScroll);
        EXPECT_TRUE(testing_support::LogContains(L"---- Game state = 12"));
    }
    EXPECT_EQ(g_World.countries, nullptr);
}

} // namespace
