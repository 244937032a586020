/*
 * Builds the preferences window from layout rows and shows the current settings, then handles each
 * control's change as it happens. Most handlers write the value twice: into g_UserSettings, which
 * the running game reads, and into g_Settings, the Settings.ini store for later starts. The screen
 * size and full-screen mode are written only to g_Settings, so a note compares them with what is
 * in use. The constructor's order matters: resolutions are detected before the size list is
 * filled, every control exists before its text is refreshed, and AddTabs runs last. The OK handler
 * saves the zoom, closes the window and returns to the main menu, the pause menu or the map.
 */
#include "dialogs/preferences_dialog.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <system_error>

#include "core/log.h"
#include "core/settings.h"
#include "core/stringbase.h"
#include "core/text.h"
#include "dialogs/message_dialog.h"
#include "game/game.h"
#include "game/play_state.h"
#include "game/presentation.h"
#include "gui/controls.h"
#include "gui/layout.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "shell/dialog_builders.h"
#include "shell/dxut.h"
#include "shell/hint_display.h"
#include "shell/skin_atlas.h"
#include "shell/sound.h"
#include "world/country.h"

// Rebuilt by DetectResolutions each time the window is built. After sorting, each entry's index
// equals its position, and that index is the size list's item data.
std::vector<sResolutionOption> g_OfferedResolutions;

// Each entry pairs an ARGB value with the language key of its name. The order is the order of the
// border colour list, and the first entry is the one selected when the colour in use matches no
// entry.
const sBorderColour kBorderColours[kBorderColourCount] = {
    {0xFFF5A52Cu, "border_color_default"},
    {0xFFF0F8FFu, "border_color_aliceblue"},
    {0xFFFAEBD7u, "border_color_antiquewhite"},
    {0xFF00FFFFu, "border_color_aqua"},
    {0xFF7FFFD4u, "border_color_aquamarine"},
    {0xFFF0FFFFu, "border_color_azure"},
    {0xFFF5F5DCu, "border_color_beige"},
    {0xFFFFE4C4u, "border_color_bisque"},
    {0xFF000000u, "border_color_black"},
    {0xFFFFEBCDu, "border_color_blanchedalmond"},
    {0xFF0000FFu, "border_color_blue"},
    {0xFF8A2BE2u, "border_color_blueviolet"},
    {0xFFA52A2Au, "border_color_brown"},
    {0xFFDEB887u, "border_color_burlywood"},
    {0xFF5F9EA0u, "border_color_cadetblue"},
    {0xFF7FFF00u, "border_color_chartreuse"},
    {0xFFD2691Eu, "border_color_chocolate"},
    {0xFFFF7F50u, "border_color_coral"},
    {0xFF6495EDu, "border_color_cornflowerblue"},
    {0xFFFFF8DCu, "border_color_cornsilk"},
    {0xFFDC143Cu, "border_color_crimson"},
    {0xFF00FFFFu, "border_color_cyan"},
    {0xFF00008Bu, "border_color_darkblue"},
    {0xFF008B8Bu, "border_color_darkcyan"},
    {0xFFB8860Bu, "border_color_darkgoldenrod"},
    {0xFFA9A9A9u, "border_color_darkgray"},
    {0xFFA9A9A9u, "border_color_darkgrey"},
    {0xFF006400u, "border_color_darkgreen"},
    {0xFFBDB76Bu, "border_color_darkkhaki"},
    {0xFF8B008Bu, "border_color_darkmagenta"},
    {0xFF556B2Fu, "border_color_darkolivegreen"},
    {0xFFFF8C00u, "border_color_darkorange"},
    {0xFF9932CCu, "border_color_darkorchid"},
    {0xFF8B0000u, "border_color_darkred"},
    {0xFFE9967Au, "border_color_darksalmon"},
    {0xFF8FBC8Fu, "border_color_darkseagreen"},
    {0xFF483D8Bu, "border_color_darkslateblue"},
    {0xFF2F4F4Fu, "border_color_darkslategray"},
    {0xFF2F4F4Fu, "border_color_darkslategrey"},
    {0xFF00CED1u, "border_color_darkturquoise"},
    {0xFF9400D3u, "border_color_darkviolet"},
    {0xFFFF1493u, "border_color_deeppink"},
    {0xFF00BFFFu, "border_color_deepskyblue"},
    {0xFF696969u, "border_color_dimgray"},
    {0xFF696969u, "border_color_dimgrey"},
    {0xFF1E90FFu, "border_color_dodgerblue"},
    {0xFFB22222u, "border_color_firebrick"},
    {0xFFFFFAF0u, "border_color_floralwhite"},
    {0xFF228B22u, "border_color_forestgreen"},
    {0xFFFF00FFu, "border_color_fuchsia"},
    {0xFFDCDCDCu, "border_color_gainsboro"},
    {0xFFF8F8FFu, "border_color_ghostwhite"},
    {0xFFFFD700u, "border_color_gold"},
    {0xFFDAA520u, "border_color_goldenrod"},
    {0xFF808080u, "border_color_gray"},
    {0xFF808080u, "border_color_grey"},
    {0xFF008000u, "border_color_green"},
    {0xFFADFF2Fu, "border_color_greenyellow"},
    {0xFFF0FFF0u, "border_color_honeydew"},
    {0xFFFF69B4u, "border_color_hotpink"},
    {0xFFCD5C5Cu, "border_color_indianred"},
    {0xFF4B0082u, "border_color_indigo"},
    {0xFFFFFFF0u, "border_color_ivory"},
    {0xFFF0E68Cu, "border_color_khaki"},
    {0xFFE6E6FAu, "border_color_lavender"},
    {0xFFFFF0F5u, "border_color_lavenderblush"},
    {0xFF7CFC00u, "border_color_lawngreen"},
    {0xFFFFFACDu, "border_color_lemonchiffon"},
    {0xFFADD8E6u, "border_color_lightblue"},
    {0xFFF08080u, "border_color_lightcoral"},
    {0xFFE0FFFFu, "border_color_lightcyan"},
    {0xFFFAFAD2u, "border_color_lightgoldenrodyellow"},
    {0xFFD3D3D3u, "border_color_lightgray"},
    {0xFFD3D3D3u, "border_color_lightgrey"},
    {0xFF90EE90u, "border_color_lightgreen"},
    {0xFFFFB6C1u, "border_color_lightpink"},
    {0xFFFFA07Au, "border_color_lightsalmon"},
    {0xFF20B2AAu, "border_color_lightseagreen"},
    {0xFF87CEFAu, "border_color_lightskyblue"},
    {0xFF778899u, "border_color_lightslategray"},
    {0xFF778899u, "border_color_lightslategrey"},
    {0xFFB0C4DEu, "border_color_lightsteelblue"},
    {0xFFFFFFE0u, "border_color_lightyellow"},
    {0xFF00FF00u, "border_color_lime"},
    {0xFF32CD32u, "border_color_limegreen"},
    {0xFFFAF0E6u, "border_color_linen"},
    {0xFFFF00FFu, "border_color_magenta"},
    {0xFF800000u, "border_color_maroon"},
    {0xFF66CDAAu, "border_color_mediumaquamarine"},
    {0xFF0000CDu, "border_color_mediumblue"},
    {0xFFBA55D3u, "border_color_mediumorchid"},
    {0xFF9370DBu, "border_color_mediumpurple"},
    {0xFF3CB371u, "border_color_mediumseagreen"},
    {0xFF7B68EEu, "border_color_mediumslateblue"},
    {0xFF00FA9Au, "border_color_mediumspringgreen"},
    {0xFF48D1CCu, "border_color_mediumturquoise"},
    {0xFFC71585u, "border_color_mediumvioletred"},
    {0xFF191970u, "border_color_midnightblue"},
    {0xFFF5FFFAu, "border_color_mintcream"},
    {0xFFFFE4E1u, "border_color_mistyrose"},
    {0xFFFFE4B5u, "border_color_moccasin"},
    {0xFFFFDEADu, "border_color_navajowhite"},
    {0xFF000080u, "border_color_navy"},
    {0xFFFDF5E6u, "border_color_oldlace"},
    {0xFF808000u, "border_color_olive"},
    {0xFF6B8E23u, "border_color_olivedrab"},
    {0xFFFFA500u, "border_color_orange"},
    {0xFFFF4500u, "border_color_orangered"},
    {0xFFDA70D6u, "border_color_orchid"},
    {0xFFEEE8AAu, "border_color_palegoldenrod"},
    {0xFF98FB98u, "border_color_palegreen"},
    {0xFFAFEEEEu, "border_color_paleturquoise"},
    {0xFFDB7093u, "border_color_palevioletred"},
    {0xFFFFEFD5u, "border_color_papayawhip"},
    {0xFFFFDAB9u, "border_color_peachpuff"},
    {0xFFCD853Fu, "border_color_peru"},
    {0xFFFFC0CBu, "border_color_pink"},
    {0xFFDDA0DDu, "border_color_plum"},
    {0xFFB0E0E6u, "border_color_powderblue"},
    {0xFF800080u, "border_color_purple"},
    {0xFFFF0000u, "border_color_red"},
    {0xFFBC8F8Fu, "border_color_rosybrown"},
    {0xFF4169E1u, "border_color_royalblue"},
    {0xFF8B4513u, "border_color_saddlebrown"},
    {0xFFFA8072u, "border_color_salmon"},
    {0xFFF4A460u, "border_color_sandybrown"},
    {0xFF2E8B57u, "border_color_seagreen"},
    {0xFFFFF5EEu, "border_color_seashell"},
    {0xFFA0522Du, "border_color_sienna"},
    {0xFFC0C0C0u, "border_color_silver"},
    {0xFF87CEEBu, "border_color_skyblue"},
    {0xFF6A5ACDu, "border_color_slateblue"},
    {0xFF708090u, "border_color_slategray"},
    {0xFF708090u, "border_color_slategrey"},
    {0xFFFFFAFAu, "border_color_snow"},
    {0xFF00FF7Fu, "border_color_springgreen"},
    {0xFF4682B4u, "border_color_steelblue"},
    {0xFFD2B48Cu, "border_color_tan"},
    {0xFF008080u, "border_color_teal"},
    {0xFFD8BFD8u, "border_color_thistle"},
    {0xFFFF6347u, "border_color_tomato"},
    {0xFF40E0D0u, "border_color_turquoise"},
    {0xFFEE82EEu, "border_color_violet"},
    {0xFFF5DEB3u, "border_color_wheat"},
    {0xFFFFFFFFu, "border_color_white"},
    {0xFFF5F5F5u, "border_color_whitesmoke"},
    {0xFFFFFF00u, "border_color_yellow"},
    {0xFF9ACD32u, "border_color_yellowgreen"},
};

namespace {

// The six border samples take ids 105 to 110, inside the 96 to 110 range that AddTabs gives the
// map tab.
constexpr int kFirstSampleId = 105;
constexpr int kSampleCount = 6;
// Texture slot that ShowBorderSamples loads with the map skin's picture; every sample draws from
// it.
constexpr unsigned kSampleSlot = 5;
// Volume sliders run from 0 to 20, so one step is 5 percent: step 13 is volume 0.65 and 65 in
// Settings.ini.
constexpr int kSliderSteps = 20;
constexpr int kVolumePercentPerStep = 100 / kSliderSteps;

// Linear search of g_DelayTable for the row whose slider has this id. -1 means the id is not a
// delay slider, and OnGUIEvent then moves on to its switch.
int DelayRowOfSlider(int sliderId)
{
    for (int row = 0; row < kDelayCount; ++row)
        if (g_DelayTable[size_t(row)].controlId == sliderId)
            return row;
    return -1;
}

// A negative delay means waiting for a click. Zero has its own words only for the hint row and the
// two combat result rows; any other row at zero, and every positive delay, is shown in seconds, so
// 2500 ms becomes 2.5.
std::wstring DelayText(int row, float ms)
{
    if (ms < 0.0f)
        return LangText("pref_delay_wait_for_click");
    if (ms == 0.0f) {
        if (row == DELAY_CONTROL_HINT)
            return LangText("pref_delay_immediately");
        if (row == DELAY_AI_COMBAT_RESULT || row == DELAY_HUMAN_COMBAT_RESULT)
            return LangText("pref_delay_dont_show");
    }
    return LangFormat("pref_delay_%.1f", double(ms) / 1000.0);
}

// The volume is a fraction, shown as a whole percent: 0.65 gives "65%".
std::wstring VolumeText(float volume) { return FormatText(L"%.0f%%", double(volume) * 100.0); }

// The setting behind a check box of the units and map tabs and the gameplay tab.
struct sOption
{
    // Check box control id that this row answers.
    int id;
    // Settings.ini key written with the box's state.
    const char* iniKey;
    // Pointer to the bool member of sUserSettings, written through g_UserSettings.*value so one
    // handler serves every row.
    bool sUserSettings::*value;
};
// Every id listed here reaches OnDisplayOptionChanged before the switch in OnGUIEvent, so a new
// plain check box needs only a row. The end-turn question is not listed because its setting is
// stored inverted.
const sOption kOptions[] = {
    {kPreferencesDynamicUnitsId, "UnitsDisplay/DynamicAppearance", &sUserSettings::dynamicAppearance},
    {kPreferencesUnitNamesId, "UnitsDisplay/ShowName", &sUserSettings::showUnitName},
    {kPreferencesGridId, "MapDisplay/ShowGrid", &sUserSettings::showGrid},
    {kPreferencesWeatherId, "MapDisplay/ShowWeather", &sUserSettings::showWeather},
    {kPreferencesCityNamesId, "MapDisplay/ShowCityName", &sUserSettings::showCityName},
    {kPreferencesSeaZoneNamesId, "MapDisplay/ShowSeaZoneName", &sUserSettings::showSeaZoneName},
    {kPreferencesApLeftId, "MapDisplay/ShowAPLeft", &sUserSettings::showAPLeft},
    {kPreferencesAlliesActionsId, "Gameplay/ShowAlliesActions", &sUserSettings::showAlliesActions},
};

// Returns null for an id that is not in kOptions, which OnGUIEvent takes as "not a display
// option".
const sOption* OptionOf(int id)
{
    for (const sOption& option : kOptions)
        if (option.id == id)
            return &option;
    return nullptr;
}

// The folders under data\gfx whose names begin with the prefix, without it, sorted.
std::vector<std::wstring> SkinFolders(const std::wstring& prefix)
{
    // The error_code overloads keep a missing or unreadable folder from throwing. The directory
    // iterator then ends at once and the list comes back empty.
    std::vector<std::wstring> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath(L"data\\gfx"), error)) {
        // Read as the UTF-8 it is: the C library's own conversion throws at a letter beyond ASCII.
        const std::wstring name = Utf8ToWide(entry.path().filename().string());
        // A name must be longer than the prefix, so a folder named exactly the prefix never gives
        // an empty skin name.
        if (entry.is_directory(error) && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name.substr(prefix.size()));
    }
    // Sorted so the list's order does not depend on the file system. Positions in this vector are
    // the list items' data.
    std::sort(names.begin(), names.end());
    return names;
}

// Tab index of the audio tab, used both by AddTabs and by the test in ShowSoundOffNote.
constexpr int kAudioTab = 5;

// The size Settings.ini holds for the next start; the size in use where it holds none.
std::pair<int, int> SizeSet()
{
    // Takes the Settings.ini value when the key exists and parses as an integer, else the size in
    // use. With no Main/ResolutionX key the width is resolutionX.
    const auto set = [](const char* key, int inUse) {
        int value = 0;
        const std::optional<std::wstring> text = g_Settings.Find(key);
        return text && ParseInt(*text, value) ? value : inUse;
    };
    return {set("Main/ResolutionX", g_UserSettings.resolutionX), set("Main/ResolutionY", g_UserSettings.resolutionY)};
}

// GetControl is asked for the given type, so a control of another kind yields null rather than a
// wrong cast. Every caller checks for null.
template <class T>
T* Find(CDXUTDialog& dialog, int id, int type)
{
    return static_cast<T*>(dialog.GetControl(id, type));
}

} // namespace

// m_SizeAtOpen is read before any handler can write Settings.ini. It is how RefreshScreenNote and
// OnResolutionChosen tell a size chosen in this window from one set earlier.
cDialogUstawien::cDialogUstawien()
    : cDialog(kPreferencesDialogKind, LayoutRow(kPreferencesDialogKind)), m_SizeAtOpen(SizeSet())
{
    // Must precede AddGeneralTab, which fills the size list from g_OfferedResolutions.
    DetectResolutions();
    if (CDXUTControl* frame = GetControl(kPreferencesDialogKind, DXUT_CONTROL_FRAME))
        frame->m_bDraggable = g_Gra != nullptr;
    // Only the preferences screen behind it has a title, so over a game (F1, the pause menu)
    // the window would have none (a gap between the two): it carries the title itself.
    AddText(kPreferencesTitleId, LangText("pref_title"), true);
    // The tab frame is created first, but its tabs are registered only in AddTabs, after every
    // control they cover exists.
    AddTabFrame(kPreferencesTabsId);
    AddGeneralTab();
    AddAudioTab();
    AddSeaBattleRow();
    AddCheckBoxFromLayout(kPreferencesAlliesActionsId, LangText("pref_units_show_allies_actions").c_str(),
                          LangText("pref_units_show_allies_actions_hint").c_str(), g_UserSettings.showAlliesActions);
    AddUnitsTab();
    // Labeled sliders keep the label at id - 2 and the value text at id - 1. The Refresh functions
    // find the value text at id - 1. A fog setting outside 0..kMaxFogOfWarHexes is clamped only
    // for the slider's position.
    AddLabeledSlider(this, kPreferencesVisibilityId, 0, kMaxFogOfWarHexes,
                     std::clamp(g_UserSettings.fogOfWar, 0, kMaxFogOfWarHexes), kPreferencesVisibilityId - 2,
                     LangText("pref_visibility_range").c_str(), kPreferencesVisibilityId - 1, L"");
    AddDelayRows();
    AddCheckBoxFromLayout(kPreferencesEndTurnQuestionId, LangText("pref_show_end_turn_confirm").c_str(), nullptr,
                          !g_UserSettings.skipEndTurnConfirmation);
    AddMapTab();
    AddButtonFromLayout(kPreferencesOkId, LangText("pref_ok").c_str(), LangText("pref_ok_hint").c_str());

    // These run after all controls exist because each returns silently when its static is missing.
    RefreshVisibilityText();
    RefreshDelayTexts();
    RefreshSeaBattleText();
    RefreshVolumeTexts();
    AddTabs();
    // After AddTabs selects tab 0, this hides the sound-off note, which belongs to the audio tab.
    ShowSoundOffNote();
    SetVisible(true);
}

// Rebuilds the global list of sizes shown in the resolution list. Entries are added with index 0
// and numbered after sorting.
void cDialogUstawien::DetectResolutions()
{
    LogLine(L"Detecting resolutions...");
    g_OfferedResolutions.clear();
    // Skips a size already offered, so a size listed by two layout files appears once.
    auto offer = [](int width, int height) {
        for (const sResolutionOption& known : g_OfferedResolutions)
            if (known.width == width && known.height == height)
                return;
        g_OfferedResolutions.push_back({0, width, height});
    };
    // A size can be offered only when a layout file places the controls for it, and only when
    // the desktop holds it, as the screen's modes would. The modes themselves are not asked:
    // a window takes any size the desktop holds and full screen the desktop's own, and the
    // mode list of a desktop is often its own size alone.
    int desktopWidth = 0, desktopHeight = 0;
    // If the desktop size cannot be read, every size a layout file holds is offered.
    const bool desktopKnown = DesktopSize(desktopWidth, desktopHeight);
    // The size in use is offered whatever the desktop: the window shows the size the game runs at.
    for (const auto& [width, height] : LayoutFileSizes(HostPath(L"data")))
        if (!desktopKnown || (width <= desktopWidth && height <= desktopHeight) ||
            (width == g_UserSettings.resolutionX && height == g_UserSettings.resolutionY))
            offer(width, height);
    // Sorted by width, then height: 1024x768 comes before 1280x720, which comes before 1280x1024.
    std::sort(g_OfferedResolutions.begin(), g_OfferedResolutions.end(), [](const auto& a, const auto& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    for (size_t k = 0; k < g_OfferedResolutions.size(); ++k)
        g_OfferedResolutions[k].index = int(k);
}

// Builds the screen controls. Id 84 is both the resolution label and the first id of the general
// tab in AddTabs.
void cDialogUstawien::AddGeneralTab()
{
    AddText(84, LangText("pref_resolution"));
    AddComboBoxFromLayout(kPreferencesResolutionId, LangText("pref_resolution_hint").c_str());
    if (auto* combo = Find<CDXUTComboBox>(*this, kPreferencesResolutionId, DXUT_CONTROL_COMBOBOX)) {
        for (const sResolutionOption& option : g_OfferedResolutions) {
            // Item data is the entry's index into g_OfferedResolutions, not the size itself.
            combo->AddItem(FormatText(L"%ix%i", option.width, option.height).c_str(),
                           reinterpret_cast<void*>(intptr_t(option.index)));
            // The size in use is selected. If no offered size matches it, the list keeps its own
            // default selection.
            if (option.width == g_UserSettings.resolutionX && option.height == g_UserSettings.resolutionY)
                combo->SetSelectedByIndex(unsigned(option.index));
        }
    }
    // The box shows the mode in use, not the one Settings.ini holds for the next start.
    // RefreshScreenNote reports any difference.
    AddCheckBoxFromLayout(kPreferencesWindowedId, LangText("pref_windowed").c_str(),
                          LangText("pref_windowed_hint").c_str(), !g_UserSettings.fullscreen);
    AddStaticFromLayout(kPreferencesScreenNoteId, L"");
    if (auto* note = Find<CDXUTStatic>(*this, kPreferencesScreenNoteId, DXUT_CONTROL_STATIC))
        note->m_dwTextFormat = DT_WORDBREAK | DT_TOP | DT_LEFT;
    RefreshScreenNote();
    AddText(87, LangText("pref_fps_limit"));
    AddComboBoxFromLayout(kPreferencesFpsLimitId, LangText("pref_fps_limit_hint").c_str());
    if (auto* combo = Find<CDXUTComboBox>(*this, kPreferencesFpsLimitId, DXUT_CONTROL_COMBOBOX)) {
        // Item data is the limit in frames per second, 0 meaning no limit.
        const std::pair<const char*, int> limits[] = {{"fps_no_limit", 0}, {"fps_25", 25}, {"fps_30", 30}, {"fps_60", 60}};
        for (const auto& [key, limit] : limits)
            combo->AddItem(LangText(key).c_str(), reinterpret_cast<void*>(intptr_t(limit)));
        // The limit in force, so that the window never shows a setting that is not.
        combo->SetSelectedByData(reinterpret_cast<void*>(intptr_t(g_UserSettings.fpsLimit)));
    }
}

void cDialogUstawien::AddAudioTab()
{
    // Volume to slider steps, truncated and clamped: 0.66 gives 13.2, then 13; any volume above 1
    // gives 20.
    auto steps = [](float volume) { return std::clamp(int(volume * float(kSliderSteps)), 0, kSliderSteps); };
    AddLabeledSlider(this, kPreferencesSoundVolumeId, 0, kSliderSteps, steps(g_UserSettings.sfxVolume),
                     kPreferencesSoundVolumeId - 2, LangText("pref_sound_volume").c_str(),
                     kPreferencesSoundVolumeId - 1, L"");
    AddLabeledSlider(this, kPreferencesMusicVolumeId, 0, kSliderSteps, steps(g_UserSettings.musicVolume),
                     kPreferencesMusicVolumeId - 2, LangText("pref_music_volume").c_str(),
                     kPreferencesMusicVolumeId - 1, L"");
    // The volumes are kept for a start with sound; the player is told why nothing sounds.
    if (SoundOffReason().empty())
        return;
    // The reason text picks the language key, so each reason needs its own "pref_sound_off_"
    // entry.
    AddStaticFromLayout(kPreferencesSoundOffId, LangFormat("pref_sound_off_%s", SoundOffReason()).c_str());
    if (auto* note = Find<CDXUTStatic>(*this, kPreferencesSoundOffId, DXUT_CONTROL_STATIC))
        note->m_dwTextFormat = DT_WORDBREAK | DT_TOP | DT_LEFT;
}

// The timeout is clamped only for the slider's position; g_UserSettings keeps its value until the
// slider moves.
void cDialogUstawien::AddSeaBattleRow()
{
    AddLabeledSlider(this, kPreferencesSeaBattleId, 0, kMaxSeaBattleSeconds,
                     std::clamp(g_UserSettings.seaBattleTimeout, 0, kMaxSeaBattleSeconds), kPreferencesSeaBattleId - 2,
                     LangText("pref_seabattle_delay").c_str(), kPreferencesSeaBattleId - 1, L"");
}

void cDialogUstawien::AddUnitsTab()
{
    AddText(90, LangText("pref_units_skin"));
    AddListBoxFromLayout(kPreferencesUnitsSkinId, 0);
    // m_UnitsSkins receives the folder names, so the list item data (a position) can be turned
    // back into a name in OnUnitsSkinChosen.
    FillSkinList(kPreferencesUnitsSkinId, L"[UnitsSkin]", g_UserSettings.unitsSkin, m_UnitsSkins);
    AddCheckBoxFromLayout(kPreferencesDynamicUnitsId, LangText("pref_units_dynamic_display").c_str(), nullptr,
                          g_UserSettings.dynamicAppearance);
    AddCheckBoxFromLayout(kPreferencesUnitNamesId, LangText("pref_show_unit_name").c_str(), nullptr,
                          g_UserSettings.showUnitName);
}

// One labeled slider per g_DelayTable row. Each slider's user data holds its row.
void cDialogUstawien::AddDelayRows()
{
    for (int row = 0; row < kDelayCount; ++row) {
        const sDelaySetting& delay = g_DelayTable[size_t(row)];
        // Delays are kept in milliseconds and shown on sliders as whole seconds, truncated: 1500
        // ms starts the slider at 1. Moving it then writes a whole number of seconds.
        const int seconds = int(g_DelayValues[size_t(row)] / 1000.0f);
        AddLabeledSlider(this, delay.controlId, MinDelaySeconds(row), kMaxDelaySeconds,
                         std::clamp(seconds, MinDelaySeconds(row), kMaxDelaySeconds), delay.controlId - 2,
                         LangText(delay.languageKey).c_str(), delay.controlId - 1, L"");
        if (CDXUTControl* slider = GetControl(delay.controlId, DXUT_CONTROL_SLIDER))
            slider->SetUserData(reinterpret_cast<void*>(intptr_t(row)));
    }
}

// Builds the map tab: map skin list, border colour list, border samples and the map's check boxes.
void cDialogUstawien::AddMapTab()
{
    AddText(96, LangText("pref_map_skin"));
    AddListBoxFromLayout(kPreferencesMapSkinId, 0);
    FillSkinList(kPreferencesMapSkinId, L"[MapSkin]", g_UserSettings.mapSkin, m_MapSkins);
    AddCheckBoxFromLayout(kPreferencesGridId, LangText("pref_show_grid").c_str(), nullptr, g_UserSettings.showGrid);
    AddText(103, LangText("pref_border_color"));
    AddComboBoxFromLayout(kPreferencesBorderColourId, nullptr);
    if (auto* combo = Find<CDXUTComboBox>(*this, kPreferencesBorderColourId, DXUT_CONTROL_COMBOBOX)) {
        // 300 pixels, but never past the window's frame: at the smallest screens the list would
        // hang a few pixels out of its window, over the panels below it.
        int dropHeight = 300;
        // Example: frame bottom 700, list box bottom 500 and height 20 give 700 - 500 - 20 = 180,
        // so the drop height becomes 180 instead of 300.
        if (const CDXUTControl* frame = GetControl(kPreferencesDialogKind, DXUT_CONTROL_FRAME)) {
            const sRect box = combo->GetBoundingBox();
            dropHeight = std::min(dropHeight, frame->GetBoundingBox().bottom - box.bottom - box.Height());
        }
        combo->SetDropHeight(dropHeight);
        for (const sBorderColour& colour : kBorderColours)
            combo->AddItem(LangText(colour.nameKey).c_str(), reinterpret_cast<void*>(uintptr_t(colour.argb)));
        // A colour not in the list shows as the default one.
        if (combo->SetSelectedByData(reinterpret_cast<void*>(uintptr_t(g_UserSettings.borderColor))) != S_OK)
            combo->SetSelectedByIndex(0);
    }
    // The samples show the border as the map draws it: its piece along a hex's first side.
    const skin_atlas::tAtlasRect piece = skin_atlas::BorderCell(0);
    for (int k = 0; k < kSampleCount; ++k)
        AddImageFromLayout(kFirstSampleId + k, 0, piece.left, piece.top, piece.right, piece.bottom, nullptr);
    // Loads the sample texture and tints the samples with the colour in use.
    ShowBorderSamples();
    AddCheckBoxFromLayout(kPreferencesCityNamesId, LangText("pref_show_city_names").c_str(), nullptr,
                          g_UserSettings.showCityName);
    AddCheckBoxFromLayout(kPreferencesSeaZoneNamesId, LangText("pref_show_sea_zones_names").c_str(), nullptr,
                          g_UserSettings.showSeaZoneName);
    AddCheckBoxFromLayout(kPreferencesApLeftId, LangText("pref_show_ap_left").c_str(), nullptr,
                          g_UserSettings.showAPLeft);
    AddCheckBoxFromLayout(kPreferencesWeatherId, LangText("pref_show_weather").c_str(), nullptr,
                          g_UserSettings.showWeather);
}

// Each tab gets its index and the first and last control ids it shows and hides. The ids are the
// layout's, such as 84 for the general tab's first label.
void cDialogUstawien::AddTabs()
{
    auto* tabs = Find<CDXUTTabFrame>(*this, kPreferencesTabsId, DXUT_CONTROL_TABFRAME);
    if (!tabs)
        return;
    tabs->AddTab(LangText("pref_tab_general").c_str(), 0, 84, kPreferencesScreenNoteId);
    tabs->AddTab(LangText("pref_tab_gameplay").c_str(), 1, 111, 147);
    tabs->AddTab(LangText("pref_tab_units").c_str(), 2, 90, 95);
    tabs->AddTab(LangText("pref_tab_map").c_str(), 3, 96, 110);
    tabs->AddTab(LangText("pref_tab_interface").c_str(), 4, 154, 169);
    tabs->AddTab(LangText("pref_tab_audio").c_str(), kAudioTab, 148, 153);
    tabs->SelectTab(0, false);
}

// Replaces names with the folders for this prefix and lists them with their positions as item
// data. When the name in use is not among them the first folder is selected. An empty folder list
// leaves nothing selected, and the choose handlers then do nothing.
void cDialogUstawien::FillSkinList(int listId, const std::wstring& prefix, const std::wstring& current,
                                   std::vector<std::wstring>& names)
{
    auto* list = Find<CDXUTListBox>(*this, listId, DXUT_CONTROL_LISTBOX);
    if (!list)
        return;
    names = SkinFolders(prefix);
    for (size_t k = 0; k < names.size(); ++k)
        list->AddItem(ListCellText(names[k]), reinterpret_cast<void*>(k));
    const auto at = std::find(names.begin(), names.end(), current);
    if (!names.empty())
        list->SelectItem(at == names.end() ? 0 : int(at - names.begin()));
}

void cDialogUstawien::ShowBorderSamples()
{
    // The path is built from the map skin in use, so it must be called again after a map skin
    // change.
    SetTexture(kSampleSlot, FormatText(L"data\\gfx\\[MapSkin]%s\\others.png", g_UserSettings.mapSkin));
    for (int k = 0; k < kSampleCount; ++k)
        if (auto* sample = Find<CDXUTImage>(*this, kFirstSampleId + k, DXUT_CONTROL_IMAGE)) {
            sample->SetTextureIndex(int(kSampleSlot));
            // The border piece is modulated by the chosen ARGB colour, so the samples show the
            // border in that colour.
            sample->SetModulateColor(g_UserSettings.borderColor);
        }
}

// Writes the fog-of-war sight as text into the static at kPreferencesVisibilityId - 1.
void cDialogUstawien::RefreshVisibilityText()
{
    auto* value = Find<CDXUTStatic>(*this, kPreferencesVisibilityId - 1, DXUT_CONTROL_STATIC);
    if (!value)
        return;
    // A sight below 0, which only Settings.ini holds, is the thickest fog, not none.
    const int hexes = g_UserSettings.fogOfWar;
    // Three cases: below 0 is own units only, 0 is fog disabled, any other value is a count of
    // hexes.
    value->SetText(hexes < 0    ? LangText("pref_visibility_own_units_only")
                   : hexes == 0 ? LangText("pref_visibility_disabled")
                                : LangFormat("pref_visibility_%i_hexes", hexes));
}

void cDialogUstawien::RefreshDelayTexts()
{
    // The delay in force, to the hundredth of a second (the text of "pref_delay_%.1f"): the
    // shipped pauses lie between tenths (150 ms), which one decimal would show as another time.
    for (int row = 0; row < kDelayCount; ++row) {
        // Each delay row's value text sits one id below its slider.
        const int id = g_DelayTable[size_t(row)].controlId;
        if (auto* value = Find<CDXUTStatic>(*this, id - 1, DXUT_CONTROL_STATIC))
            value->SetText(DelayText(row, g_DelayValues[size_t(row)]));
    }
}

void cDialogUstawien::RefreshSeaBattleText()
{
    // The timeout is whole seconds shown with one decimal: 5 becomes 5.0.
    if (auto* value = Find<CDXUTStatic>(*this, kPreferencesSeaBattleId - 1, DXUT_CONTROL_STATIC))
        value->SetText(LangFormat("pref_seabattle_delay_%.1f", double(g_UserSettings.seaBattleTimeout)));
}

void cDialogUstawien::RefreshVolumeTexts()
{
    if (auto* value = Find<CDXUTStatic>(*this, kPreferencesSoundVolumeId - 1, DXUT_CONTROL_STATIC))
        value->SetText(VolumeText(g_UserSettings.sfxVolume));
    if (auto* value = Find<CDXUTStatic>(*this, kPreferencesMusicVolumeId - 1, DXUT_CONTROL_STATIC))
        value->SetText(VolumeText(g_UserSettings.musicVolume));
}

// The size and the mode take effect at the next start, and the size in use may not be the
// one set (fitted to this desktop for this run): the note under them says which holds.
void cDialogUstawien::RefreshScreenNote()
{
    auto* note = Find<CDXUTStatic>(*this, kPreferencesScreenNoteId, DXUT_CONTROL_STATIC);
    if (!note)
        return;
    // The note is built line by line, joined with newlines. An empty note means the size and mode
    // set are the ones in use.
    const sUserSettings& s = g_UserSettings;
    const std::pair<int, int> set = SizeSet();
    const std::wstring setSize = FormatText(L"%ix%i", set.first, set.second);
    const std::wstring inUse = FormatText(L"%ix%i", s.resolutionX, s.resolutionY);
    std::wstring text;
    const auto add = [&text](const std::wstring& line) { text += (text.empty() ? L"" : L"\n") + line; };
    // Three cases when the set size differs from the one in use. If it changed since the window
    // opened, it takes effect at the next start. Full screen runs at its own size. In a window the
    // set size was fitted to this desktop. Example: Settings.ini holds 1920x1080, 1600x900 is in
    // use, and nothing has changed in a window, giving the fitted line with both sizes.
    if (set != std::pair(s.resolutionX, s.resolutionY))
        add(set != m_SizeAtOpen  ? LangFormat("pref_size_next_start_%s", setSize)
            : s.fullscreen ? LangFormat("pref_size_full_screen_%s", inUse)
                           : LangFormat("pref_size_fitted_%s_%s", setSize, inUse));
    // No size fits the desktop: the picture is shown smaller, in a window that fits it.
    const cWindow* window = DXUTGetHWND();
    const cRenderer* device = DXUTGetD3DDevice();
    int width = 0, height = 0;
    if (window && device && DXUTIsWindowed()) {
        window->GetSize(width, height);
        // A window smaller than the back buffer means the picture is scaled down to fit it.
        if (width > 0 && height > 0 && (width < device->BackBufferWidth() || height < device->BackBufferHeight()))
            add(LangFormat("pref_size_scaled_%s_%s", inUse, FormatText(L"%ix%i", width, height)));
    }
    const std::optional<std::wstring> fullscreen = g_Settings.Find("Main/Fullscreen");
    // Only the exact text "true" counts as full screen. A value other than the mode in use adds
    // the next-start line for the other mode.
    if (fullscreen && (*fullscreen == L"true") != s.fullscreen)
        add(LangText(s.fullscreen ? "pref_window_next_start" : "pref_full_screen_next_start"));
    note->SetText(text.c_str());
}

// The note lies outside the audio tab's range of ids, so it follows the tab by hand.
void cDialogUstawien::ShowSoundOffNote()
{
    // GetControl with no type finds the note whatever its kind. It is absent when sound is on.
    auto* note = GetControl(kPreferencesSoundOffId);
    auto* tabs = Find<CDXUTTabFrame>(*this, kPreferencesTabsId, DXUT_CONTROL_TABFRAME);
    if (note && tabs)
        note->SetVisible(tabs->GetSelectedIndex() == kAudioTab);
}

void cDialogUstawien::OnGUIEvent(unsigned, int controlId, CDXUTControl*)
{
    // Option check boxes and delay sliders come from tables, so they are matched before the switch
    // over fixed ids.
    if (OptionOf(controlId)) {
        OnDisplayOptionChanged(controlId);
        return;
    }
    if (DelayRowOfSlider(controlId) >= 0) {
        OnDelayChanged(controlId);
        return;
    }
    switch (controlId) {
    case kPreferencesResolutionId: OnResolutionChosen(); break;
    case kPreferencesWindowedId: OnWindowedChanged(); break;
    case kPreferencesFpsLimitId: OnFpsLimitChosen(); break;
    case kPreferencesUnitsSkinId: OnUnitsSkinChosen(); break;
    case kPreferencesMapSkinId: OnMapSkinChosen(); break;
    case kPreferencesBorderColourId: OnBorderColourChosen(); break;
    case kPreferencesVisibilityId: OnVisibilityChanged(); break;
    case kPreferencesSeaBattleId: OnSeaBattleDelayChanged(); break;
    case kPreferencesSoundVolumeId:
    case kPreferencesMusicVolumeId: OnVolumeChanged(); break;
    case kPreferencesEndTurnQuestionId: OnEndTurnQuestionChanged(); break;
    case kPreferencesOkId: OnOkPressed(); break;
    case kPreferencesTabsId: ShowSoundOffNote(); break;
    default: break;
    }
}

void cDialogUstawien::OnResolutionChosen()
{
    auto* combo = Find<CDXUTComboBox>(*this, kPreferencesResolutionId, DXUT_CONTROL_COMBOBOX);
    if (!combo || combo->GetSelectedIndex() < 0)
        return;
    // Item data is an index into g_OfferedResolutions, checked against its size in case the list
    // was rebuilt.
    const size_t index = size_t(reinterpret_cast<intptr_t>(combo->GetSelectedData()));
    if (index >= g_OfferedResolutions.size())
        return;
    // Used at the next start. The size in use, fitted to this desktop, is not chosen by being
    // shown (a list opened and closed reports it again): Settings.ini keeps the size it had.
    const std::pair<int, int> size{g_OfferedResolutions[index].width, g_OfferedResolutions[index].height};
    // Picking the size in use writes back the Settings.ini size from when the window opened.
    // Example: Settings.ini holds 1920x1080 and 1600x900 is in use; picking 1600x900 writes
    // 1920x1080 again, while picking 1280x720 writes 1280x720.
    const auto [x, y] = size == std::pair(g_UserSettings.resolutionX, g_UserSettings.resolutionY) ? m_SizeAtOpen : size;
    g_Settings.SetInt("Main/ResolutionX", x);
    g_Settings.SetInt("Main/ResolutionY", y);
    RefreshScreenNote();
}

void cDialogUstawien::OnWindowedChanged()
{
    // Only Settings.ini changes. g_UserSettings.fullscreen stays the mode in use, and
    // RefreshScreenNote compares the two.
    if (auto* box = Find<CDXUTCheckBox>(*this, kPreferencesWindowedId, DXUT_CONTROL_CHECKBOX))
        g_Settings.SetBool("Main/Fullscreen", !box->GetChecked());
    RefreshScreenNote();
}

void cDialogUstawien::OnFpsLimitChosen()
{
    auto* combo = Find<CDXUTComboBox>(*this, kPreferencesFpsLimitId, DXUT_CONTROL_COMBOBOX);
    if (!combo || combo->GetSelectedIndex() < 0)
        return;
    // Item data is the limit itself, so 0 stores no limit. It takes effect at once and is also
    // saved.
    g_UserSettings.fpsLimit = int(reinterpret_cast<intptr_t>(combo->GetSelectedData()));
    g_Settings.SetInt("Main/FPSLimit", g_UserSettings.fpsLimit);
}

void cDialogUstawien::OnUnitsSkinChosen()
{
    auto* list = Find<CDXUTListBox>(*this, kPreferencesUnitsSkinId, DXUT_CONTROL_LISTBOX);
    // With no list or no selection, the index is set past the end, so the next test returns.
    const size_t index = list && list->GetSelectedIndex() >= 0 ? reinterpret_cast<size_t>(list->GetSelectedData())
                                                              : m_UnitsSkins.size();
    // Choosing the skin already in use returns before the reload.
    if (index >= m_UnitsSkins.size() || m_UnitsSkins[index] == g_UserSettings.unitsSkin)
        return;
    // The name is stored in g_UserSettings before LoadUnitsSkin is called, then saved.
    g_UserSettings.unitsSkin = m_UnitsSkins[index];
    Presentation().LoadUnitsSkin();
    g_Settings.SetString("UnitsDisplay/Skin", g_UserSettings.unitsSkin);
}

void cDialogUstawien::OnMapSkinChosen()
{
    // The opponent's thread may be reading the map's pictures.
    cWindowLock lock;
    // The lock is held for the whole handler, including the sample refresh.
    auto* list = Find<CDXUTListBox>(*this, kPreferencesMapSkinId, DXUT_CONTROL_LISTBOX);
    const size_t index = list && list->GetSelectedIndex() >= 0 ? reinterpret_cast<size_t>(list->GetSelectedData())
                                                              : m_MapSkins.size();
    if (index < m_MapSkins.size() && m_MapSkins[index] != g_UserSettings.mapSkin) {
        g_UserSettings.mapSkin = m_MapSkins[index];
        Presentation().LoadMapSkin();
        g_Settings.SetString("MapDisplay/Skin", g_UserSettings.mapSkin);
    }
    // Runs even when the skin did not change, which reloads the samples' texture from the skin in
    // use.
    ShowBorderSamples();
}

void cDialogUstawien::OnDisplayOptionChanged(int checkBoxId)
{
    const sOption* option = OptionOf(checkBoxId);
    auto* box = Find<CDXUTCheckBox>(*this, checkBoxId, DXUT_CONTROL_CHECKBOX);
    if (!option || !box)
        return;
    // Writes the bool through the row's member pointer, then saves the same state under the row's
    // key.
    g_UserSettings.*(option->value) = box->GetChecked();
    g_Settings.SetBool(option->iniKey, box->GetChecked());
}

void cDialogUstawien::OnBorderColourChosen()
{
    auto* combo = Find<CDXUTComboBox>(*this, kPreferencesBorderColourId, DXUT_CONTROL_COMBOBOX);
    if (!combo || combo->GetSelectedIndex() < 0)
        return;
    // Item data holds the ARGB value itself, cast back to 32 bits.
    const uint32_t argb = uint32_t(reinterpret_cast<uintptr_t>(combo->GetSelectedData()));
    g_UserSettings.borderColor = argb;
    // Stored as four byte keys: 0x80102030 gives A 128, R 16, G 32 and B 48.
    g_Settings.SetInt("Border/ColorA", int(argb >> 24));
    g_Settings.SetInt("Border/ColorR", int((argb >> 16) & 0xFF));
    g_Settings.SetInt("Border/ColorG", int((argb >> 8) & 0xFF));
    g_Settings.SetInt("Border/ColorB", int(argb & 0xFF));
    ShowBorderSamples();
}

void cDialogUstawien::OnVisibilityChanged()
{
    if (auto* slider = Find<CDXUTSlider>(*this, kPreferencesVisibilityId, DXUT_CONTROL_SLIDER)) {
        // The slider runs from 0, so once moved the sight is never negative, and the
        // own-units-only text no longer appears.
        g_UserSettings.fogOfWar = slider->GetValue();
        g_Settings.SetInt("Gameplay/FogOfWar", g_UserSettings.fogOfWar);
    }
    RefreshVisibilityText();
}

void cDialogUstawien::OnDelayChanged(int sliderId)
{
    const int row = DelayRowOfSlider(sliderId);
    auto* slider = Find<CDXUTSlider>(*this, sliderId, DXUT_CONTROL_SLIDER);
    if (row < 0 || !slider)
        return;
    // Whole seconds to milliseconds: 3 becomes 3000. If a row's minimum is below zero, a negative
    // value stores negative milliseconds, which DelayText shows as waiting for a click.
    const int ms = slider->GetValue() * 1000;
    g_DelayValues[size_t(row)] = float(ms);
    g_Settings.SetInt(g_DelayTable[size_t(row)].iniKey, ms);
    // The hint display reads its delay every frame: a new one holds from the next hint.
    if (row == DELAY_CONTROL_HINT)
        g_HintDisplay.delayMs = ms;
    RefreshDelayTexts();
}

void cDialogUstawien::OnSeaBattleDelayChanged()
{
    if (auto* slider = Find<CDXUTSlider>(*this, kPreferencesSeaBattleId, DXUT_CONTROL_SLIDER)) {
        // Whole seconds, used at once and saved under InterfaceSettings.
        g_UserSettings.seaBattleTimeout = slider->GetValue();
        g_Settings.SetInt("InterfaceSettings/SeaBattleTimeout", g_UserSettings.seaBattleTimeout);
    }
    RefreshSeaBattleText();
}

// Reads both sliders whichever one moved, so both volumes are rewritten together.
void cDialogUstawien::OnVolumeChanged()
{
    auto* sound = Find<CDXUTSlider>(*this, kPreferencesSoundVolumeId, DXUT_CONTROL_SLIDER);
    auto* music = Find<CDXUTSlider>(*this, kPreferencesMusicVolumeId, DXUT_CONTROL_SLIDER);
    if (!sound || !music)
        return;
    // Steps to a fraction: 13 becomes 0.65.
    g_UserSettings.sfxVolume = float(sound->GetValue()) / float(kSliderSteps);
    g_UserSettings.musicVolume = float(music->GetValue()) / float(kSliderSteps);
    // Stored from the slider itself: the volume as a float may round up past it.
    g_Settings.SetInt("Audio/SFXVolume", sound->GetValue() * kVolumePercentPerStep);
    g_Settings.SetInt("Audio/MusicVolume", music->GetValue() * kVolumePercentPerStep);
    // Music is changed live only in a game, through the link if it is set. The sound volume is
    // only stored here.
    if (g_Gra && g_GameLink.setMusicVolume)
        g_GameLink.setMusicVolume(g_UserSettings.musicVolume);
    RefreshVolumeTexts();
}

void cDialogUstawien::OnEndTurnQuestionChanged()
{
    if (auto* box = Find<CDXUTCheckBox>(*this, kPreferencesEndTurnQuestionId, DXUT_CONTROL_CHECKBOX)) {
        // The box asks for the confirmation, so the skip flag is its opposite. Settings.ini stores
        // the box's own state.
        g_UserSettings.skipEndTurnConfirmation = !box->GetChecked();
        g_Settings.SetBool("InterfaceSettings/ConfirmEndTurn", box->GetChecked());
    }
}

namespace {

// Back where the window was opened from.
void ReturnFromPreferences()
{
    // With no game running the window came from the main menu, which reopens through the shell
    // link if one is set.
    if (!g_Gra) {
        if (g_ShellLinks.openMainMenu)
            g_ShellLinks.openMainMenu();
        return;
    }
    {
        // The range of sight may have changed.
        cWindowLock lock;
        // Recomputed under the lock for the active country, if there is a play state and a
        // country.
        if (cPanstwo* player = g_Gra->m_PlayState ? g_Gra->m_PlayState->GetActiveCountry() : nullptr)
            player->RecalculateUnitsVisibility();
    }
    // Opened from the pause menu, the window goes back to it: only its Resume returns to the map.
    if (auto* menu = dynamic_cast<CDXUTDialog*>(g_CurrentMenu)) {
        menu->SetVisible(true);
        return;
    }
    g_Gra->ReturnToMap();
}

} // namespace

// Saves the zoom, closes this window, returns to where it was opened from, and reports a failed
// write.
void cDialogUstawien::OnOkPressed()
{
    std::error_code why;
    // A write error is kept in why instead of stopping the close.
    SaveZoomSetting(g_MapZoom, &why);
    // Closes the top dialog, this window, before returning, so the shown menu or map is not behind
    // it.
    CloseTopDialogs(1);
    ReturnFromPreferences();
    // The choices hold until the game ends all the same; told only in the log, the next start
    // would lose them without a word.
    if (why)
        PushDialog(new cDialogTekstowy(LangFormat("pref_settings_not_written_%s", Utf8ToWide(why.message())),
                                       LangText("pref_title")));
}

void OpenPreferences()
{
    // Its OK hands the map to the player (state 7): opened in the computer's phase or the end
    // of an impulse it would give the player the computer's turn, and during the player's
    // move it would stop the unit between two hexes.
    const int state = g_Gra ? g_Gra->GetGameState() : -1;
    // Without a game the state is -1, and the window always opens.
    if (g_Gra && state != 2 && state != 7) {
        LogLine(L"Preferences are not opened in game state %i", state);
        return;
    }
    PushDialog(new cDialogUstawien);
}
