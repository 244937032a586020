#include "game/save_game.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "core/fatal.h"
#include "core/format.h"
#include "core/lock.h"
#include "core/log.h"
#include "core/stringbase.h"
#include "core/text.h"
#include "game/air_tables.h"
#include "game/game.h"
#include "game/load_files.h"
#include "game/paths.h"
#include "game/places_flags.h"
#include "game/play_counts.h"
#include "game/presentation.h"
#include "game/save_files.h"
#include "platform/file_reader.h"
#include "platform/paths.h"
#include "units/unit_tables.h"
#include "world/city.h"
#include "world/convoys.h"
#include "world/country.h"
#include "world/map.h"
#include "world/relations.h"
#include "world/sea_graph.h"
#include "world/topography.h"

namespace fs = std::filesystem;

const std::array<const wchar_t*, kSaveFileCount> kSaveFileNames = {
    L"PlayerDefinedPlaces.txt", L"ai_data.csv",      L"air_units.csv",          L"cities.csv",
    L"sea_nodes.csv",           L"cities_supply_info.csv", L"cities_convoy_info.csv", L"commanders.csv",
    L"convoys.csv",             L"countries.csv",    L"flags.txt",              L"fleets.csv",
    L"land_units.csv",          L"losses.csv",       L"map.qvr",                L"Info.ini",
    L"naval_units.csv",         L"relations.csv",    L"topography.csv",         L"unit_names.csv",
    L"airship_attacks.csv",     L"airrecon_units.csv", L"reports.dat",          L"auto_events.csv",
};

namespace {

std::function<void(const wchar_t*)> g_FileWrittenHook;

// The save being written and the one it replaces lie beside the save's folder; '%'
// never stands in a save name, so neither can be mistaken for a save. So does the lock that
// a program holds while it writes, compares or settles the folders of that name: two
// programs on one game folder (the game and the tool, two players of one game by e-mail)
// would otherwise write into one working folder, or clear it under each other.
constexpr const wchar_t* kWritingSuffix = L"%saving";
constexpr const wchar_t* kReplacedSuffix = L"%old";
constexpr const wchar_t* kComparedSuffix = L"%compared";
constexpr const wchar_t* kLockSuffix = L"%lock";
constexpr const wchar_t* kLeftOverSuffixes[] = {kWritingSuffix, kReplacedSuffix, kComparedSuffix, kLockSuffix};
// Held by the program that plays the war by e-mail of that name.
constexpr const wchar_t* kPlayingSuffix = L"%playing";

sAIParameters& ParametersOf(cPanstwo& country) { return country.AIParameters; }

// The list's line of a file's digest: "#Contents;<file>;<16 hex digits>".
constexpr const char* kDigestLineStart = "#Contents;";

// FNV-1a over the file's bytes: enough to tell two versions of a file apart, not a seal.
std::optional<uint64_t> FileDigest(const fs::path& file)
{
    // No file of a save is larger than a text file may be (the map and the reports have less).
    const sFileRead read = ReadBinaryFile(file, kMaxTextFileBytes);
    if (!read.Ok())
        return std::nullopt;
    uint64_t digest = 14695981039346656037ull;
    for (const char c : read.bytes)
        digest = (digest ^ uint8_t(c)) * 1099511628211ull;
    return digest;
}

std::string DigestText(uint64_t digest)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int k = 15; k >= 0; --k, digest >>= 4)
        text[size_t(k)] = kHex[digest & 15];
    return text;
}

void WriteOne(cGra& game, const std::wstring& folder, int index)
{
    switch (index) {
    case 0: SavePlayerPlaces(game, folder); break;
    case 1: WriteAIDataFile(game, folder, &ParametersOf); break;
    case 2: SaveAirUnits(folder); break;
    case 3: SaveCities(folder, game.m_Cities); break;
    case 4:
        if (game.m_SeaGraph)
            game.m_SeaGraph->SaveNodes(folder);
        break;
    case 5: SaveCitySupplyInfo(folder, game.m_Cities); break;
    case 6: SaveCityConvoyInfo(folder, game.m_Cities); break;
    case 7: WriteCommandersFile(game, folder); break;
    case 8:
        if (game.m_Convoys)
            game.m_Convoys->SaveConvoys(folder);
        break;
    case 9: SaveCountries(folder, game.m_Countries); break;
    case 10: SaveFlags(folder, game.m_Flags); break;
    case 11: SaveFleets(folder); break;
    case 12: SaveLandUnits(folder); break;
    case 13:
        if (game.m_Relations)
            game.m_Relations->SaveLosses(folder);
        break;
    case 14:
        if (game.m_Mapa)
            game.m_Mapa->Save(folder, nullptr);
        break;
    case 15: game.WriteSaveInfoIni(folder); break;
    case 16: SaveNavalUnits(folder); break;
    case 17:
        if (game.m_Relations)
            game.m_Relations->SaveRelations(folder);
        break;
    case 18:
        if (game.m_StrategicMoves)
            game.m_StrategicMoves->Save(folder);
        break;
    case 19: WriteUnitNamesFile(game, folder); break;
    case 20: SaveAirshipAttacks(folder, game.m_Countries); break;
    case 21: SaveAirReconUnits(game, folder); break;
    case 22:
        if (game.m_Reports)
            game.m_Reports->Save(folder);
        break;
    case 23:
        if (game.m_AutoEvents)
            game.m_AutoEvents->Save(folder);
        break;
    default: break;
    }
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

void RemoveAll(const fs::path& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// What a failed save tells the player of why it failed; nothing when the save went well. Its
// text comes from the language table and may be empty: it never tells success from failure.
using tSaveFailure = std::optional<std::wstring>;

// Writes every file into the writing folder, and what the caller writes alongside.
tSaveFailure WriteAllCatchingFailure(const std::wstring& folder, const tSaveAlongside& alongside = {})
{
    TakeSaveFileFailure(); // one of before this save is not this save's
    // Every writer ends the program on a failure; here that failure is caught so that
    // the running game survives it.
    const std::optional<std::wstring> failure = RunCatchingFatal([&] {
        WriteSaveFiles(folder);
        if (alongside)
            alongside(folder);
    });
    if (failure)
        LogLine(L"ERROR: %s", failure->empty() ? L"a file could not be written" : *failure);
    // The write that failed, with the system's reason: on a full disk the files after it are
    // missing too, and the first missing one may be a file that was never tried. Some writers
    // only log a failure (the bookmarks, the map), and a file cut short is there all the same.
    if (const std::optional<sSaveFileFailure> written = TakeSaveFileFailure())
        return LangFormat("save_failed_file_not_written_%s_%s", written->file, written->reason);
    // A write refused without one (a path into a scenario's folder): every file must be there,
    // or the player would be told the game was saved when part of it was not.
    for (const wchar_t* name : kSaveFileNames)
        if (!Exists(HostPath(JoinFolder(folder, name))))
            return LangFormat("save_failed_file_not_written_%s", name);
    return failure ? tSaveFailure(LangText("save_failed_files_not_written")) : std::nullopt;
}

// Last, once every file is in: the size of each, which the load compares with what it finds.
// A turn by e-mail lists the digest of each file's contents too: its files travel from machine
// to machine, and a file left from another turn may have the same length. The digests stand
// in comment lines, which games that read sizes only pass over.
tSaveFailure WriteSavedSizes(const std::wstring& folder, bool digests)
{
    std::string text = "#The files of this save with their sizes in bytes as the game wrote them: a file of another size "
                       "is refused as damaged.\r\n#Delete this file to load files edited by hand: the folder then loads "
                       "as an older save.\r\n#File;Size\r\n";
    std::string contents;
    for (const wchar_t* name : kSaveFileNames) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(HostPath(JoinFolder(folder, name)), ec);
        const std::optional<uint64_t> digest =
            digests ? FileDigest(HostPath(JoinFolder(folder, name))) : std::optional<uint64_t>(0);
        if (ec || !digest)
            return LangFormat("save_failed_file_not_written_%s", name);
        text += WideToUtf8(name) + ";" + std::to_string(size) + "\r\n";
        contents += kDigestLineStart + WideToUtf8(name) + ";" + DigestText(*digest) + "\r\n";
    }
    if (digests)
        text += "#The contents of each file of this turn: a file of another turn, though of the same size, is refused "
                "as not belonging to it.\r\n" +
                contents;
    if (!WriteSaveFile(JoinFolder(folder, kSavedSizesFileName), text)) {
        const std::optional<sSaveFileFailure> written = TakeSaveFileFailure();
        return written ? LangFormat("save_failed_file_not_written_%s_%s", written->file, written->reason)
                       : LangFormat("save_failed_file_not_written_%s", kSavedSizesFileName);
    }
    return std::nullopt;
}

// What the folder held besides the save's own files (a player's notes) goes into the new
// save too: putting the new save in place must not delete them.
tSaveFailure CarryOtherEntries(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        // The tool's totals of play belong to the game they were counted in, not to the one
        // saved over it.
        if (Exists(to / name) || name == kPlayCountsFileName)
            continue;
        std::error_code copied;
        fs::copy(it->path(), to / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks, copied);
        if (copied)
            return LangFormat("save_failed_entry_not_kept_%s_%s", name.wstring(), Utf8ToWide(copied.message()));
    }
    return ec ? tSaveFailure(LangText("save_failed_old_save_not_read")) : std::nullopt;
}

// The folder that holds the save's folder (data\save or data\pbem) as the player reads paths
// on this system: with forward slashes.
std::wstring ShownParentFolder(const std::wstring& folder)
{
    const size_t slash = folder.find_last_of(L'\\');
    return WithForwardSlashes(slash == std::wstring::npos ? std::wstring(L".") : folder.substr(0, slash));
}

// A working folder its save finished writing: its list of sizes is there, and every file it
// lists has its size.
bool IsWholeSave(const std::wstring& folder)
{
    const std::wstring pattern = JoinFolder(folder, L"%s");
    return Exists(HostPath(JoinPathPattern(pattern, kSavedSizesFileName))) &&
           !RunCatchingFatal([&] { RefuseIfNotAsSaved(pattern); });
}

// What a save of the folder that never ended (its program killed, the power gone) left beside
// it, put right; the name's lock is held. Between its two renames the save had moved the
// earlier one aside: the new one takes the name when it was written whole, else the earlier
// one comes back. Whatever else lies beside the name is left over.
void SettleHeld(const std::wstring& folder)
{
    const fs::path target = HostPath(folder);
    const fs::path writing = HostPath(folder + kWritingSuffix);
    const fs::path replaced = HostPath(folder + kReplacedSuffix);
    std::error_code ec;
    if (!Exists(target) && IsWholeSave(folder + kWritingSuffix)) {
        fs::rename(writing, target, ec);
        if (!ec)
            LogLine(L"The save %s, interrupted before it was in place, is put in place", folder);
    }
    if (!Exists(target) && Exists(replaced)) {
        fs::rename(replaced, target, ec);
        if (!ec)
            LogLine(L"The save %s, which an interrupted save had moved aside, is put back", folder);
    }
    RemoveAll(writing);
    if (Exists(target))
        RemoveAll(replaced);
    RemoveAll(HostPath(folder + kComparedSuffix));
}

// The lock of the name, for as long as the program writes it; else why not.
tSaveFailure LockFailure(const cFileLock& lock, const std::wstring& folder)
{
    if (lock.Held())
        return std::nullopt;
    if (lock.Busy())
        return LangText("save_failed_name_being_saved");
    const std::error_code error = lock.Error() ? lock.Error() : std::make_error_code(std::errc::io_error);
    const std::wstring reason = Utf8ToWide(error.message());
    LogLine(L"ERROR: cannot make the lock %s: %s", folder + kLockSuffix, reason);
    return LangFormat("save_failed_folder_not_writable_%s_%s", ShownParentFolder(folder), reason);
}

// What a turn by e-mail adds to a save: the digests of its files, and the check that the
// folder still holds what this program found there (run while the name is locked).
struct sTurnSave
{
    bool digests = false;
    std::function<tSaveFailure()> mayReplace;
};

// The save into <folder>: written beside it, then put in its place, so that a failed or
// interrupted save never leaves half a game where a good one was.
tSaveFailure SaveIntoFolder(const std::wstring& folder, const tSaveAlongside& alongside, const sTurnSave& turn)
{
    if (!g_Gra || !g_Gra->m_Mapa) {
        LogLine(L"ERROR: there is no game to save");
        return LangText("save_failed_no_game");
    }
    const std::wstring writing = folder + kWritingSuffix;
    const fs::path target = HostPath(folder);
    const fs::path temp = HostPath(writing);
    const fs::path replaced = HostPath(folder + kReplacedSuffix);
    auto refuse = [&](const std::wstring& why) {
        LogLine(L"ERROR: the game was not saved into %s: %s", folder, why);
        return tSaveFailure(why);
    };

    std::error_code ec;
    if (Exists(target) && !fs::is_directory(target, ec))
        return refuse(LangFormat("save_failed_file_in_the_way_%s", WithForwardSlashes(folder)));
    fs::create_directories(target.parent_path(), ec);
    // Held to the end: a second program saving under the name meanwhile is refused, and told
    // why, rather than both being told the game was saved when one folder holds the other's.
    const cFileLock lock(HostPath(folder + kLockSuffix));
    if (const tSaveFailure locked = LockFailure(lock, folder))
        return refuse(*locked);
    SettleHeld(folder);
    if (turn.mayReplace)
        if (const tSaveFailure taken = turn.mayReplace())
            return refuse(*taken);
    fs::create_directories(temp, ec);
    if (ec || !fs::is_directory(temp)) {
        const std::wstring reason = Utf8ToWide((ec ? ec : std::make_error_code(std::errc::not_a_directory)).message());
        LogLine(L"ERROR: cannot create the folder %s: %s", writing, reason);
        return refuse(LangFormat("save_failed_folder_not_writable_%s_%s", ShownParentFolder(folder), reason));
    }

    tSaveFailure failure = WriteAllCatchingFailure(writing, alongside);
    if (!failure)
        failure = WriteSavedSizes(writing, turn.digests);
    if (!failure && Exists(target))
        failure = CarryOtherEntries(target, temp);
    if (failure) {
        RemoveAll(temp);
        return refuse(*failure);
    }
    if (Exists(target)) {
        fs::rename(target, replaced, ec);
        if (ec) {
            RemoveAll(temp);
            return refuse(LangText("save_failed_old_save_not_moved"));
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code back;
        fs::rename(replaced, target, back);
        RemoveAll(temp);
        return refuse(LangText("save_failed_new_save_not_placed"));
    }
    RemoveAll(replaced);
    if (g_Gra)
        g_Gra->m_LastSaveFolder = folder;
    return std::nullopt;
}

// The file's bytes, Info.ini without the time of its saving.
std::optional<std::string> SavedBytes(const fs::path& file, bool info)
{
    // No file the game saves comes near the bound of a text file; one beyond it is no save's.
    std::optional<std::string> bytes = ReadBinaryFile(file, kMaxTextFileBytes).TakeBytes();
    if (!bytes || !info)
        return bytes;
    std::string kept;
    size_t at = 0;
    while (at < bytes->size()) {
        size_t end = bytes->find('\n', at);
        end = end == std::string::npos ? bytes->size() : end + 1;
        if (bytes->compare(at, 5, "Date=") != 0 && bytes->compare(at, 6, "Date =") != 0)
            kept.append(*bytes, at, end - at);
        at = end;
    }
    return kept;
}

// A folder that is no game but holds one a folder deeper, as a turn unzipped into a folder of
// its own name does: that deeper folder, in the game's notation; nothing otherwise.
std::optional<std::wstring> GameOneFolderDeeper(const std::wstring& folder)
{
    std::vector<std::wstring> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(HostPath(folder), ec)) {
        const std::wstring name = Utf8ToWide(entry.path().filename().string());
        if (!name.empty() && name[0] != L'.' && entry.is_directory(ec) && FileExists(entry.path() / "Info.ini"))
            found.push_back(name);
    }
    if (found.empty())
        return std::nullopt;
    std::sort(found.begin(), found.end());
    return folder + L"\\" + found.front();
}

} // namespace

std::vector<std::wstring> MissingSaveFiles(const std::wstring& folder)
{
    std::vector<std::wstring> missing;
    const fs::path path = HostPath(folder);
    if (!Exists(path / "Info.ini"))
        return missing;
    for (const wchar_t* file : kSaveFileNames)
        if (!Exists(path / fs::path(std::wstring(file))))
            missing.emplace_back(file);
    std::sort(missing.begin(), missing.end(), [](const std::wstring& a, const std::wstring& b) { return NameBefore(a, b); });
    return missing;
}

std::wstring MissingSaveFilesText(const std::wstring& folder, const std::vector<std::wstring>& missing)
{
    std::wstring names;
    for (const std::wstring& file : missing)
        names += (names.empty() ? L"" : L", ") + file;
    return LangFormat("saved_folder_files_missing_%s_%i_%s", WithForwardSlashes(folder), int(missing.size()), names);
}

std::optional<sFolderWithoutGame> FolderWithoutGame(const std::wstring& folder)
{
    const fs::path path = HostPath(folder);
    std::error_code ec;
    if (!fs::is_directory(path, ec))
        return std::nullopt;
    if (Exists(path / "Info.ini")) {
        // Every save since the list of sizes lists every file: one without it may be older, and
        // may lack a file its load does without; its load names what it cannot do without.
        const std::vector<std::wstring> missing = MissingSaveFiles(folder);
        if (missing.empty() || !Exists(path / fs::path(std::wstring(kSavedSizesFileName))))
            return std::nullopt;
        return sFolderWithoutGame{LangText("saved_folder_files_missing"), MissingSaveFilesText(folder, missing)};
    }
    const size_t slash = folder.find_last_of(L'\\');
    const std::wstring name = folder.substr(slash + 1), shown = WithForwardSlashes(folder);
    if (const std::optional<std::wstring> deeper = GameOneFolderDeeper(folder))
        return sFolderWithoutGame{LangText("saved_folder_game_deeper"),
                                  WithForwardSlashes(LangFormat("load_game_one_folder_deeper_%s_%s_%s", folder, *deeper,
                                                                ShownParentFolder(folder)))};
    // A file of a game in it: a game that lost its Info.ini, which its load tells.
    for (const wchar_t* file : kSaveFileNames)
        if (Exists(path / fs::path(std::wstring(file))))
            return std::nullopt;
    // A save is saved beside what the folder holds; a new war by e-mail is not started in it,
    // where its turns and those files would be mixed.
    const bool pbem = folder.rfind(L"data\\pbem\\", 0) == 0;
    const char* key = fs::is_empty(path, ec) ? "saved_folder_empty_%s_%s"
                      : pbem                 ? "saved_folder_without_game_files_pbem_%s_%s"
                                             : "saved_folder_without_game_files_%s_%s";
    return sFolderWithoutGame{LangText("saved_folder_no_game"), LangFormat(key, shown, name)};
}

std::optional<std::wstring> KeepLastAutosave(const std::wstring& autosaveName, const std::wstring& keptName)
{
    const std::wstring autosave = JoinFolder(L"data\\save", autosaveName);
    if (!g_Gra || g_Gra->m_LastSaveFolder != autosave || !IsValidSaveName(keptName, kMaxSaveNameLength - 4))
        return std::nullopt;
    const cFileLock lock(HostPath(autosave + kLockSuffix));
    if (!lock.Held())
        return std::nullopt;
    // Another war that ended on the same day keeps its own.
    std::wstring name = keptName;
    for (int n = 2; n < 100 && Exists(HostPath(JoinFolder(L"data\\save", name))); ++n)
        name = FormatText(L"%s (%i)", keptName, n);
    const std::wstring kept = JoinFolder(L"data\\save", name);
    const cFileLock keptLock(HostPath(kept + kLockSuffix));
    std::error_code ec;
    if (!keptLock.Held() || Exists(HostPath(kept)))
        return std::nullopt;
    fs::rename(HostPath(autosave), HostPath(kept), ec);
    if (ec) {
        LogLine(L"ERROR: the last autosave of the war could not be kept as %s: %s", kept, Utf8ToWide(ec.message()));
        return std::nullopt;
    }
    LogLine(L"The last autosave of the war is kept as %s", kept);
    g_Gra->m_LastSaveFolder = kept;
    return name;
}

bool GameIsAsLastSaved()
{
    if (!g_Gra || g_Gra->m_LastSaveFolder.empty())
        return false;
    GLOBAL_LOCK_SCOPE();
    const std::wstring last = g_Gra->m_LastSaveFolder;
    // Another program saving under that name now would leave either copy uncertain.
    const cFileLock lock(HostPath(last + kLockSuffix));
    if (!lock.Held())
        return false;
    const std::wstring compared = last + kComparedSuffix;
    const fs::path scratch = HostPath(compared);
    RemoveAll(scratch);
    std::error_code ec;
    fs::create_directories(scratch, ec);
    bool same = !ec && !WriteAllCatchingFailure(compared);
    for (const wchar_t* name : kSaveFileNames) {
        if (!same)
            break;
        const bool info = std::wstring_view(name) == L"Info.ini";
        const std::optional<std::string> before = SavedBytes(HostPath(JoinFolder(last, name)), info);
        same = before && before == SavedBytes(HostPath(JoinFolder(compared, name)), info);
    }
    RemoveAll(scratch);
    return same;
}

std::wstring SaveDateAsShown(const std::wstring& stored)
{
    // Info.ini keeps "yy.mm.dd hh:mm". Shown as stored, beside the turn's date that the same
    // lists show day first, a save of 1 September 2024 ("24.09.01") reads as the 24th of
    // September 2001: the scenario list and the save window both show it day.month.year.
    static const wchar_t kShape[] = L"00.00.00 00:00";
    if (stored.size() != std::size(kShape) - 1)
        return stored;
    for (size_t k = 0; k < stored.size(); ++k)
        if (kShape[k] == L'0' ? !std::iswdigit(stored[k]) : stored[k] != kShape[k])
            return stored;
    return stored.substr(6, 2) + L"." + stored.substr(3, 2) + L"." + stored.substr(0, 2) + stored.substr(8);
}

bool SaveFolderExists(std::wstring_view name)
{
    // A name with a path in it ("..", a backslash) would look outside data\save.
    if (!IsValidSaveName(name, kMaxSaveNameLength))
        return false;
    std::error_code ec;
    return fs::is_directory(HostPath(JoinFolder(L"data\\save", name)), ec);
}

void SettleInterruptedSave(const std::wstring& folder)
{
    const bool leftOver = std::any_of(
        std::begin(kLeftOverSuffixes), std::end(kLeftOverSuffixes),
        [&](const wchar_t* suffix) { return Exists(HostPath(folder + suffix)); });
    if (!leftOver)
        return;
    // A program saving under the name now still needs what lies beside it.
    const cFileLock lock(HostPath(folder + kLockSuffix));
    if (lock.Held())
        SettleHeld(folder);
}

void SettleInterruptedSaves(std::wstring_view root)
{
    std::vector<std::wstring> names;
    std::error_code ec;
    for (fs::directory_iterator it(HostPath(root), ec), end; !ec && it != end; it.increment(ec)) {
        const std::wstring entry = Utf8ToWide(it->path().filename().string());
        // A name with a path in it ("..", a backslash) would reach outside the root.
        const size_t mark = entry.find(L'%');
        if (mark != std::wstring::npos && IsValidSaveName(entry.substr(0, mark), entry.size()))
            names.push_back(entry.substr(0, mark));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::wstring& name : names)
        SettleInterruptedSave(JoinFolder(root, name));
}

namespace {
[[noreturn]] void RefuseDamagedSizes(const std::wstring& list, const std::wstring& what)
{
    FatalExit(1, FormatText(L"%s%s: the list of the files the game saved was damaged", list, what));
}
} // namespace

namespace {
// The files the list (its text) gives, with their sizes, and the digests of their contents
// where the list has them (a turn saved by an older game has none); what is damaged in it,
// when anything is.
std::vector<std::pair<std::wstring, uintmax_t>> ParseSavedSizes(const std::wstring& folderPattern,
                                                                const std::string& bytes, std::wstring& damage,
                                                                std::vector<std::string>* digestsOut = nullptr)
{
    // The game ends every line: a list without its last line end was cut short.
    if (bytes.empty() || bytes.back() != '\n') {
        damage = L" ends inside a line";
        return {};
    }
    std::vector<std::optional<uintmax_t>> sizes(kSaveFileNames.size());
    std::vector<std::optional<std::string>> digests(kSaveFileNames.size());
    bool anyDigest = false;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (size_t k = 0; k < lines.size(); ++k) {
        const bool digestLine = lines[k].rfind(kDigestLineStart, 0) == 0;
        if (lines[k].empty() || (lines[k][0] == '#' && !digestLine))
            continue;
        const std::string line = digestLine ? lines[k].substr(std::string_view(kDigestLineStart).size()) : lines[k];
        const size_t semicolon = line.find(';');
        const std::string name = line.substr(0, semicolon);
        const std::string value = semicolon == std::string::npos ? std::string() : line.substr(semicolon + 1);
        const auto file = std::find_if(kSaveFileNames.begin(), kSaveFileNames.end(),
                                       [&](const wchar_t* n) { return WideToUtf8(n) == name; });
        const size_t index = size_t(file - kSaveFileNames.begin());
        const bool known = file != kSaveFileNames.end();
        // A name the game does not save, one listed twice, a size that is no number or a
        // digest that is not one.
        if (digestLine) {
            if (!known || digests[index] || value.size() != 16 ||
                value.find_first_not_of("0123456789abcdef") != std::string::npos) {
                damage = FormatText(L", line %i", int(k + 1));
                return {};
            }
            digests[index] = value;
            anyDigest = true;
            continue;
        }
        const bool number =
            !value.empty() && value.size() <= 18 && value.find_first_not_of("0123456789") == std::string::npos;
        if (!known || sizes[index] || !number) {
            damage = FormatText(L", line %i", int(k + 1));
            return {};
        }
        sizes[index] = std::stoull(value);
    }
    std::vector<std::pair<std::wstring, uintmax_t>> listed;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (!sizes[k] || (anyDigest && !digests[k])) {
            damage = FormatText(L" does not list %s", kSaveFileNames[k]);
            return {};
        }
        listed.emplace_back(JoinPathPattern(folderPattern, kSaveFileNames[k]), *sizes[k]);
    }
    if (digestsOut && anyDigest)
        for (const std::optional<std::string>& digest : digests)
            digestsOut->push_back(*digest);
    return listed;
}
} // namespace

void NoteSavedSizes(const std::wstring& folderPattern)
{
    // A list that cannot be read or is damaged is refused once every reader has read its file
    // (see RefuseIfNotAsSaved): a reader that finds its file damaged names the line first.
    const sFileRead read = ReadTextFile(HostPath(JoinPathPattern(folderPattern, kSavedSizesFileName)));
    std::wstring damage;
    std::vector<std::pair<std::wstring, uintmax_t>> sizes;
    if (read.Ok())
        sizes = ParseSavedSizes(folderPattern, read.bytes, damage);
    SetListedSizes(kSavedSizesFileName, damage.empty() ? std::move(sizes) : decltype(sizes){});
}

void RefuseIfNotAsSaved(const std::wstring& folderPattern)
{
    const std::wstring list = JoinPathPattern(folderPattern, kSavedSizesFileName);
    std::error_code ec;
    if (!fs::exists(HostPath(list), ec) && !fs::is_symlink(HostPath(list), ec))
        return;
    std::wstring damage;
    std::vector<std::string> digests;
    const auto sizes = ParseSavedSizes(folderPattern, ReadLoadFileOrFail(list, L"Reading the sizes of the saved files..."),
                                       damage, &digests);
    if (!damage.empty())
        RefuseDamagedSizes(list, damage);
    for (const auto& [path, size] : sizes)
        RefuseIfNotSavedSize(path, size, kSavedSizesFileName);
    // Every file has its length: those whose contents are not the turn's came from elsewhere.
    std::wstring strangers;
    int strangerCount = 0;
    for (size_t k = 0; k < digests.size(); ++k) {
        const std::wstring& path = sizes[k].first;
        const std::optional<uint64_t> digest = FileDigest(HostPath(path));
        if (digest && DigestText(*digest) == digests[k])
            continue;
        strangers += (strangers.empty() ? L"" : L", ") + path;
        ++strangerCount;
    }
    if (strangerCount > 0)
        FatalExit(1, FormatText(L"%s %s not belong with the other files of this turn: %s the length the game saved (%s) "
                                L"but other contents, left from another turn or changed by hand. Copy the whole folder "
                                L"of the turn again",
                                strangers, strangerCount == 1 ? L"does" : L"do", strangerCount == 1 ? L"it has" : L"they have",
                                kSavedSizesFileName));
}

void WriteSaveFiles(std::wstring_view folder)
{
    if (!g_Gra)
        return;
    const std::wstring path(folder);
    for (int k = 0; k < kSaveFileCount; ++k) {
        WriteOne(*g_Gra, path, k);
        if (g_FileWrittenHook)
            g_FileWrittenHook(kSaveFileNames[size_t(k)]);
    }
}

std::wstring SaveFailedText(const std::wstring& name, const std::wstring& why)
{
    return LangFormat("save_game_failed_%s_%s", name, why);
}

namespace {

// The save under a name that must make a folder of its own in root. The name comes from the
// player or the game's files: one with a path in it would write elsewhere.
tSaveFailure SaveUnder(std::wstring_view root, const std::wstring& name, size_t maxLength, std::wstring* why,
                       const tSaveAlongside& alongside = {}, const sTurnSave& turn = {})
{
    tSaveFailure failure;
    if (!IsValidSaveName(name, maxLength)) {
        LogLine(L"ERROR: \"%s\" cannot be the name of a folder in %s", name, root);
        failure = LangText("save_failed_invalid_name");
    } else {
        failure = SaveIntoFolder(JoinFolder(root, name), alongside, turn);
    }
    if (why)
        *why = failure.value_or(std::wstring());
    return failure;
}

} // namespace

const sNameRefusals kSaveNameRefusals = {"save_failed_no_name", "save_failed_name_too_long_%i_%i",
                                         "save_failed_invalid_name_%s"};

bool SaveGame(const std::wstring& name, bool quiet, std::wstring* why, const tSaveAlongside& alongside)
{
    const std::wstring trimmed = TrimmedName(name);
    // A name over the limit is refused, not cut: the save would stand under another name
    // than the one the player is told.
    tSaveFailure failure = RefusedName(trimmed, kMaxSaveNameLength, kCellSeparators, true, kSaveNameRefusals);
    if (failure) {
        LogLine(L"ERROR: \"%s\" cannot be the name of a save: %s", trimmed, *failure);
        if (why)
            *why = *failure;
    } else {
        failure = SaveUnder(L"data\\save", trimmed, kMaxSaveNameLength, why, alongside);
    }
    // Named as saved, not as typed: blanks around it are no part of the save's name.
    if (!quiet)
        Presentation().PushMessage(
            failure ? SaveFailedText(trimmed, *failure) : LangFormat("save_game_successfull", trimmed), L"Save game");
    return !failure;
}

struct sPbemWarHold
{
    std::wstring name;
    std::unique_ptr<cFileLock> lock;
    // The folder's list of its files as this program found it or last saved it: another list
    // there is a turn put in since, by another program or a copy.
    std::optional<std::string> list;
};

namespace {
std::optional<std::string> PbemFolderList(const std::wstring& name)
{
    return ReadBinaryFile(HostPath(JoinFolder(JoinFolder(L"data\\pbem", name), kSavedSizesFileName)), kMaxTextFileBytes)
        .TakeBytes();
}
} // namespace

std::optional<std::wstring> HoldPbemWar(const std::wstring& name)
{
    if (!g_Gra)
        return std::nullopt;
    std::shared_ptr<sPbemWarHold>& held = g_Gra->m_PbemWarHold;
    if (held && held->name == name)
        return std::nullopt;
    held.reset();
    // A name with a path in it would lock a file elsewhere: such a game is refused by its name.
    if (!IsValidSaveName(name, kMaxNameLength))
        return std::nullopt;
    std::error_code ec;
    fs::create_directories(HostPath(L"data\\pbem"), ec);
    auto lock = std::make_unique<cFileLock>(HostPath(JoinFolder(L"data\\pbem", name) + kPlayingSuffix));
    if (lock->Busy()) {
        LogLine(L"The war by e-mail %s is played by another program of this game folder", name);
        return LangFormat("pbem_war_played_elsewhere_%s", name);
    }
    // A folder that cannot be written to keeps no lock: its turns cannot be saved either,
    // which the hand-over tells.
    if (!lock->Held())
        LogLine(L"ERROR: the war by e-mail %s cannot be locked: %s", name, Utf8ToWide(lock->Error().message()));
    held = std::make_shared<sPbemWarHold>(sPbemWarHold{name, std::move(lock), PbemFolderList(name)});
    return std::nullopt;
}

bool SavePbemGame(const std::wstring& name, std::wstring* why, bool* handedOverSince)
{
    LogLine(L"Zapisuej gre PBEM to katalogu %s", JoinFolder(L"data\\pbem", name));
    sPbemWarHold* held = g_Gra && g_Gra->m_PbemWarHold && g_Gra->m_PbemWarHold->name == name
                             ? g_Gra->m_PbemWarHold.get()
                             : nullptr;
    sTurnSave turn;
    turn.digests = true;
    // Nothing a player was told was sent is replaced: a turn put into the folder since this
    // program found it there stays. A folder gone since (or emptied) holds nothing to lose.
    turn.mayReplace = [&]() -> tSaveFailure {
        const std::optional<std::string> now = PbemFolderList(name);
        if (!held || !now || now == held->list)
            return std::nullopt;
        if (handedOverSince)
            *handedOverSince = true;
        return LangText("save_failed_pbem_turn_put_in_since");
    };
    // A file in the folder's way refuses the save (SaveIntoFolder) rather than end the game.
    const bool saved = !SaveUnder(L"data\\pbem", name, kMaxNameLength, why, {}, turn);
    if (saved && held)
        held->list = PbemFolderList(name);
    return saved;
}

void SetSaveFileWrittenHook(std::function<void(const wchar_t*)> hook) { g_FileWrittenHook = std::move(hook); }
