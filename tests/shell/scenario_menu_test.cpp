// The scenario list over folders of every kind: rows, details, tabs, Start and Back.
#include <gtest/gtest.h>
#include <SDL.h>

#include "gui/controls.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "shell/menus/loading_menu.h"
#include "shell/menus/main_menu.h"
#include "shell/menus/scenario_menu.h"
#include "shell/menus/scenario_settings_menu.h"
#include "shell/textures.h"
#include "tests/shell/program_driver.h"
#include "tests/test_support.h"
#include "world/country.h"

namespace {

using namespace testing_support;
using D = cProgramDriver;

enum
{
    IDC_TABS = 178,
    IDC_LIST = 179,
    IDC_SAVE_DATE = 188,
    IDC_SAVE_TURN = 190,
    IDC_START = 200,
};

cScenarioMenu* Menu() { return dynamic_cast<cScenarioMenu*>(g_CurrentMenu); }
const cPanstwo* Chosen() { return dynamic_cast<cScenarioSettingsMenu*>(g_CurrentMenu)->GetSelectedCountry(); }
// A tap in the middle of a control's layout row: where the control is, or will be.
void TapRow(int row)
{
    // The layout row is read instead of the control, so the point can be tapped before the
    // settings menu exists; a row at x 100, width 40, y 200, height 20 is tapped at (120, 210).
    const sLayoutRect& r = g_GuiLayout[size_t(row)];
    D::Tap(r.x + r.width / 2, r.y + r.height / 2);
}
CDXUTListBox* List() { return dynamic_cast<CDXUTListBox*>(D::FindControl(IDC_LIST)); }

std::vector<std::wstring> Rows()
{
    std::vector<std::wstring> rows;
    // Each row's cells are joined with "|" only between cells, so cells "Percent", "1", "30x20"
    // give "Percent|1|30x20". The list is looked up again on every call, so a rebuilt list is
    // still read.
    for (int i = 0; i < List()->GetSize(); ++i) {
        std::wstring row;
        for (const std::wstring& cell : List()->GetItem(i)->cells)
            row += (row.empty() ? L"" : L"|") + cell;
        rows.push_back(row);
    }
    return rows;
}

// The cast is unchecked: id must name an edit box.
std::wstring EditText(int id) { return dynamic_cast<CDXUTEditBox*>(D::FindControl(id))->GetText(); }

// The next step waits on GetSelectedTab before it reads the list, so the rows checked are the new
// tab's rows.
void SelectTab(int tab) { dynamic_cast<CDXUTTabFrame*>(D::FindControl(IDC_TABS))->SelectTab(tab, true); }

// Scenario, save and play-by-e-mail folders of every kind the list meets.
void MakeFolders()
{
    std::filesystem::create_directories("data/scenarios");
    // Testland reaches the list through a directory symlink into the fixture, so the listing has
    // to follow links to folders.
    std::filesystem::create_directory_symlink(FixtureDir() / "testland" / "data" / "scenarios" / "Testland",
                                              "data/scenarios/Testland");
    // A folder without Info.ini is still listed, as "Unknown name|0|0x0".
    std::filesystem::create_directories("data/scenarios/No Info");
    // A folder whose name starts with a dot is not among the expected rows.
    std::filesystem::create_directories("data/scenarios/.hidden");
    // Not listed: with the game's separator the name leads out of the folder.
    WriteFile("data/scenarios/up\\..\\..\\x/Info.ini", "[General_ENG]\r\nName=Escaped\r\n");
    // A plain file in the scenarios folder gives no row.
    WriteFile("data/scenarios/readme.txt", "not a folder");
    // Listed: dots between other characters lead nowhere.
    // A copy of another scenario, whose Info.ini still names it.
    WriteFile("data/scenarios/Wait..and see/Info.ini", "[General_ENG]\r\nName=Phoney War\r\n[Save]\r\nScenarioName=X\r\n");
    // An empty Name is shown as "-".
    WriteFile("data/scenarios/Blank/Info.ini", "[General_ENG]\r\nName=\r\n");
    // Turns=1 and a map of 30 by 20 give the row "Percent|1|30x20" and the details text "turns:
    // 1".
    WriteFile("data/scenarios/100% War/Info.ini", "[General_ENG]\r\nName=Percent\r\n[Duration]\r\nTurns=1\r\n"
                                                  "[Map]\r\nSizeX=30\r\nSizeY=20\r\n");
    // The stored Date 24.05.31 is shown as 31.05.24. The ScenarioName leads out of the folder, so
    // no preview is loaded.
    WriteFile("data/save/first save/Info.ini",
              "[General_ENG]\r\nName=Testland\r\n[Save]\r\nDate=24.05.31 10:15\r\nTurn=7\r\nGameDayDisplayed=15\r\n"
              "GameMonthDisplayed=10\r\nGameYearDisplayed=1939\r\nScenarioName=..\\..\\elsewhere\r\n");
    // The ';' and '|' in these names are shown as spaces in the cells: "the third  day" and
    // "Testland   Borussia".
    WriteFile("data/save/the third; day/Info.ini", "[General_ENG]\r\nName=Testland | Borussia\r\n");
    // An older save of the same scenario, its name in capitals: listed by its letters, not lit.
    WriteFile("data/save/Zed/Info.ini", "[General_ENG]\r\nName=Testland\r\n[Save]\r\nDate=23.01.01 09:00\r\n");
    // A turn another program is handing over now: no game of its own.
    std::filesystem::create_directories("data/pbem/late%saving");
}

TEST(ScenarioList, ListsEachKindOfFolderAndShowsTheDetailsOfTheChosenRow)
{
    cProgramDriver driver({}, {"scenarios", "save", "pbem"});
    MakeFolders();
    // The lock is held until the test ends, so late%saving stays a turn being handed over while
    // the third tab is read.
    const cFileLock handingOver("data/pbem/late%lock");
    driver.StartWith(OpenScenarioMenu)
        .Then("new games", [] { return Menu() != nullptr; },
              [] {
                  // There is one row per listed folder, in folder-name order: "100% War", "Blank",
                  // "No Info", "Testland", "Wait..and see". A folder with missing details shows 0
                  // turns and 0x0.
                  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Percent|1|30x20", L"-|0|0x0", L"Unknown name|0|0x0",
                                                               L"Testland|83|20x16", L"Phoney War|0|0x0"}));
                  EXPECT_TRUE(D::FindControl(IDC_START)->GetEnabled());
                  // The save-date box is hidden on the new-games tab and shown on the saved-games
                  // tab.
                  EXPECT_FALSE(D::FindControl(IDC_SAVE_DATE)->GetVisible());
              })
        .Then("pick Percent", [] { return D::ShowListRow(IDC_LIST, L"Percent"); })
        .Then("click Percent", D::AfterFrames(2), [] { D::ClickListRow(IDC_LIST, L"Percent"); })
        .Then("one turn", [] { return true; },
              [] { EXPECT_EQ(EditText(186), L"--.--.-- --:-- to --.--.-- --:--, turns: 1"); })
        .Then("pick Testland", [] { return D::ShowListRow(IDC_LIST, L"Testland"); })
        .Then("click Testland", D::AfterFrames(2), [] { D::ClickListRow(IDC_LIST, L"Testland"); })
        .Then("details", [] { return true; },
              [] {
                  EXPECT_EQ(EditText(186), L"1.9.1939 to 31.12.1941, turns: 83");
                  EXPECT_EQ(EditText(198), L"20x16");
                  EXPECT_EQ(EditText(182), L"Velmorant developers");
                  EXPECT_EQ(g_SelectedEntryName, L"Testland");
              })
        .Then("pick Phoney War", [] { return D::ShowListRow(IDC_LIST, L"Phoney War"); })
        .Then("click Phoney War", D::AfterFrames(2), [] { D::ClickListRow(IDC_LIST, L"Phoney War"); })
        .Then("a copy's own picture", [] { return true; },
              [] {
                  // The copy's preview comes from its own folder, even though its Info.ini names
                  // scenario X.
                  EXPECT_EQ(g_Textures[TEX_PREVIEW_MINIMAP].Path(), L"data\\scenarios\\Wait..and see\\image.png");
                  SelectTab(1);
              })
        .Then("saved games", [] { return Menu()->GetSelectedTab() == 1; },
              [] {
                  // Info.ini keeps year.month.day; the player reads day.month.year, as the game's dates.
                  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"first save|Testland|31.05.24 10:15",
                                                               L"the third  day|Testland   Borussia|--.--.-- --:--",
                                                               L"Zed|Testland|01.01.23 09:00"}));
                  // On saved games the third column holds the save date instead of the map size.
                  EXPECT_EQ(List()->GetColumns()[2].title, L"Saved on");
                  EXPECT_TRUE(D::FindControl(IDC_SAVE_DATE)->GetVisible());
                  EXPECT_EQ(EditText(IDC_SAVE_DATE), L"31.05.24 10:15");
                  // Turn=7 and the displayed day, month and year 15, 10, 1939 combine to
                  // "15.10.1939, turn 7".
                  EXPECT_EQ(EditText(IDC_SAVE_TURN), L"15.10.1939, turn 7");
                  // A scenario name that leaves the scenarios folder shows no picture.
                  EXPECT_EQ(g_Textures[TEX_PREVIEW_MINIMAP].Get(), nullptr);
              })
        .Then("settled", D::AfterFrames(20))
        .Screenshot("scenario_list_saved_games")
        .Then("play by e-mail", [] { return true; }, [] { SelectTab(2); })
        .Then("empty list", [] { return Menu()->GetSelectedTab() == 2; },
              [] {
                  EXPECT_EQ(List()->GetSize(), 0);
                  // With no row to choose, Start is disabled.
                  EXPECT_FALSE(D::FindControl(IDC_START)->GetEnabled());
                  // Escape leaves the list for the main menu, and the last step waits for that
                  // menu.
                  D::PressKey(VK_ESCAPE);
              })
        .Then("main menu", [] { return dynamic_cast<cMainMenu*>(g_CurrentMenu) != nullptr; });
    EXPECT_EQ(driver.Run(), 0);
}

TEST(ScenarioList, StartLoadsTheChosenScenarioBehindTheLoadingScreen)
{
    cProgramDriver driver({}, {"scenarios", "save", "pbem"});
    MakeFolders();
    driver.StartWith(OpenScenarioMenu)
        .Then("pick Testland", [] { return Menu() && D::ShowListRow(IDC_LIST, L"Testland"); })
        .Then("click Testland", D::AfterFrames(2), [] { D::ClickListRow(IDC_LIST, L"Testland"); })
        .Then("start", [] { return true; }, [] { D::ClickControl(IDC_START); })
        .ScreenshotWhen("loading", D::LogHas(L" Progress = 50%"))
        // While it loads, a person clicks where the settings' Easy, Start the war and Back will
        // be, and presses Escape: none of it reaches the settings, drawn or not.
        .Grab([](const std::vector<uint32_t>&, int) {
            // Rows 232, 245 and 246 are the layout rows of the settings' Easy, Start the war and
            // Back, taps made while the loading screen is up.
            for (int row : {232, 245, 246})
                TapRow(row);
            // The key goes straight into the SDL queue, next to the taps, so it waits there during
            // loading as a real key press would.
            SDL_Event key{SDL_KEYDOWN};
            key.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&key);
        })
        .Then("loaded", D::LogHas(L"Creating next menu"))
        .Then("shown as loaded", D::AfterFrames(2),
              [] {
                  // The assert ends this step here, so Chosen() is never cast on a menu other than
                  // the settings.
                  ASSERT_TRUE(InScenarioSettings()) << "the war neither started nor dropped";
                  // 2 is Normal; a tap on Easy that got through during loading would already have
                  // made it 3.
                  EXPECT_EQ(Chosen()->DifficultyLevel, 2) << "the chosen country not made easy";
                  // The same tap, now that the settings are shown, must reach Easy.
                  TapRow(232);
              })
        .Then("a click once shown is taken", [] { return InScenarioSettings() && Chosen()->DifficultyLevel == 3; }, {}, 9);
    EXPECT_EQ(driver.Run(), 0);
    // The loading steps must appear in this order, with the next menu created only after the
    // scenario is loaded.
    EXPECT_TRUE(LogHasInOrder({L"----- Loading -----", L" Progress = 5%", L" Progress = 100%",
                               L"-- Loading new scenario done!", L"Creating next menu"}));
}

} // namespace
