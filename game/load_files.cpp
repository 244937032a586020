/*
 * Reads the files of a load and checks them, refusing the load through FatalExit when a file or a
 * row is damaged. ReadLoadTextFile, ReadLoadBinaryFile and ReadLoadFileOrFail each first compare
 * the file's size with the list SetListedSizes set, then read and sort the read's fault, either
 * through ReadOfLoad or with a check of their own. The row checks take a cCsvReader and refuse a
 * row cut short at the file's end, two rows run together, or a comment that swallowed a row. The
 * state of a load lives in file-scope globals that the Set and Forget functions replace or clear
 * as a new load starts.
 */
#include "game/load_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "core/csv.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "game/paths.h"
#include "platform/paths.h"

namespace {
// Guards g_ListName and g_ListedSizes: SetListedSizes replaces both while RefuseIfLargerThanListed
// reads them.
std::mutex g_ListedMutex;
std::wstring g_ListName;
// Listed size by path, matched exactly against the path a read is given; a path not in the map is
// never size-checked.
std::map<std::wstring, std::uintmax_t> g_ListedSizes;

// A file of the load as read, missing or whole: any other fault refuses the load.
sFileRead ReadOfLoad(const std::wstring& path, sFileRead read)
{
    // A missing file comes back as a read that is not Ok, for the caller to treat as no file; a
    // folder, a permission, bound or encoding fault ends the program with exit code 1.
    if (!read.Ok() && read.fault != sFileRead::eFault::kMissing)
        FatalExit(1, read.Why(path));
    return read;
}
} // namespace

void SetListedSizes(std::wstring listName, std::vector<std::pair<std::wstring, std::uintmax_t>> sizes)
{
    std::lock_guard<std::mutex> guard(g_ListedMutex);
    g_ListName = std::move(listName);
    // The range constructor keeps the first size given for a path that appears twice, since a
    // later equal key is not inserted.
    g_ListedSizes = std::map<std::wstring, std::uintmax_t>(sizes.begin(), sizes.end());
}

void RefuseIfLargerThanListed(const std::wstring& path)
{
    // The size and the list's name are copied out under the lock so that the filesystem call below
    // runs without holding it.
    std::uintmax_t listed = 0;
    std::wstring list;
    {
        std::lock_guard<std::mutex> guard(g_ListedMutex);
        const auto found = g_ListedSizes.find(path);
        if (found == g_ListedSizes.end())
            return;
        listed = found->second;
        list = g_ListName;
    }
    std::error_code ec;
    // A size that cannot be read skips the check and leaves the fault to the read that follows; a
    // file smaller than listed is read too.
    const std::uintmax_t size = std::filesystem::file_size(HostPath(path), ec);
    if (!ec && size > listed)
        RefuseIfNotSavedSize(path, listed, list);
}

void RefuseIfNotSavedSize(const std::wstring& path, std::uintmax_t listed, std::wstring_view listName)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(HostPath(path), ec);
    // Unlike RefuseIfLargerThanListed, a size that cannot be read here refuses the load as a
    // missing file.
    if (ec)
        FatalExit(1, FormatText(L"%s is missing, where the game saved it (%s lists it)", path, listName));
    // With 1200 bytes listed, a file of 1000 is reported as cut short and one of 1300 as added to.
    if (size != listed)
        FatalExit(1, FormatText(L"%s is %u bytes long where the game saved %u (%s): the file was %s", path, size,
                                listed, listName, size < listed ? L"cut short" : L"added to"));
}

std::optional<std::string> ReadLoadTextFile(const std::wstring& path, std::uintmax_t maxBytes)
{
    // The size check comes first so that an overgrown file is refused before it is read.
    RefuseIfLargerThanListed(path);
    return ReadOfLoad(path, ReadTextFile(HostPath(path), maxBytes)).TakeBytes();
}

std::optional<std::string> ReadLoadBinaryFile(const std::wstring& path, std::uintmax_t maxBytes)
{
    RefuseIfLargerThanListed(path);
    return ReadOfLoad(path, ReadBinaryFile(HostPath(path), maxBytes)).TakeBytes();
}

void RefuseMissingFile(const std::wstring& path)
{
    // Builds the fault a read of an absent file gives, so that this refusal is worded as the
    // readers' refusals are.
    sFileRead missing;
    missing.fault = sFileRead::eFault::kMissing;
    missing.error = std::make_error_code(std::errc::no_such_file_or_directory);
    FatalExit(1, missing.Why(path));
}

std::string ReadLoadFileOrFail(const std::wstring& path, std::wstring_view openingLine, std::wstring_view failReason,
                               std::wstring_view okLine, std::uintmax_t maxBytes)
{
    LogLine(openingLine);
    LogLine(path);
    // Logging comes before the size check, so the log names the file even when it is refused for
    // its size.
    RefuseIfLargerThanListed(path);
    sFileRead read = ReadTextFile(HostPath(path), maxBytes);
    if (!read.Ok()) {
        // The log keeps the game's own line for a file it cannot open; the refusal names the
        // file and why, the system's reason among it.
        if (read.fault == sFileRead::eFault::kMissing || read.fault == sFileRead::eFault::kUnreadable)
            LogLine(failReason.empty() ? kOpenFailed : failReason);
        FatalExit(1, read.Why(path));
    }
    LogLine(okLine);
    // A file that reads whole is still checked for its heading lines before its bytes are handed
    // back.
    RefuseIfHeadingLost(path, read.bytes);
    return std::move(read.bytes);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    // Only one CR is stripped from each line: "a\r\nb" gives "a" and "b", while "x\r\r\n" keeps
    // one CR on "x".
    std::vector<std::string> lines = SplitText(text, '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    return lines;
}

std::vector<std::string> SplitTokens(const std::string& line, const char* separators, std::vector<int>* columns)
{
    std::vector<std::string> out;
    std::string current;
    if (columns)
        columns->clear();
    // Counts the separators met plus one and keeps rising over dropped empty fields: "a;;b" gives
    // "a" at column 1 and "b" at column 3.
    int column = 1;
    auto take = [&] {
        if (current.empty())
            return;
        out.push_back(current);
        if (columns)
            columns->push_back(column);
        current.clear();
    };
    for (char c : line)
    {
        bool sep = false;
        // separators is a NUL-terminated set; each character is tested against every entry.
        for (const char* s = separators; *s; ++s)
            if (c == *s)
                sep = true;
        if (sep)
        {
            take();
            ++column;
        }
        else
            current.push_back(c);
    }
    // Flushes the last field, which has no separator after it.
    take();
    return out;
}

int LeadingInt(const std::string& text)
{
    return AtoiLike(text);
}

double LeadingDouble(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod leaves end at begin when no number starts the text, and 0.0 is returned then.
    return end == begin ? 0.0 : v;
}

int LeadingInt(const std::wstring& text)
{
    return AtoiLike(WideToUtf8(text));
}

double LeadingDouble(const std::wstring& text)
{
    return LeadingDouble(WideToUtf8(text));
}

unsigned long LeadingHex(const std::wstring& text)
{
    const std::string s = WideToUtf8(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    // Base 16 lets strtoull skip leading spaces and accept an optional 0x prefix.
    const unsigned long long v = std::strtoull(begin, &end, 16);
    // No digits give 0; a value beyond 32 bits, or beyond unsigned long long (ERANGE), is held at
    // 0xFFFFFFFF: "1FFFFFFFF" gives FFFFFFFF.
    if (end == begin || errno == ERANGE || v > 0xFFFFFFFFull)
        return end == begin ? 0 : 0xFFFFFFFFul;
    return static_cast<unsigned long>(v);
}

namespace {

// One value noted for a later check: kind picks the CheckExpected call that tests it, and file,
// line and what name its row in the log and the refusal.
struct sExpected
{
    eLaterCheck kind;
    std::wstring file;
    int line;
    std::wstring what;
    int value;
};

// Noted values in the order noted; one noted twice stays twice and is checked twice.
std::vector<sExpected> g_Expected;
// Source line by table file and unit ID.
std::map<std::pair<std::wstring, int>, int> g_UnitLines;

} // namespace

void ExpectLater(eLaterCheck kind, const std::wstring& file, int line, const std::wstring& what, int value)
{
    g_Expected.push_back({kind, file, line, what, value});
}

void CheckExpected(eLaterCheck kind, int count)
{
    int bad = 0;
    std::wstring first;
    std::vector<sExpected> kept;
    // Values of the other kind are moved into kept and survive; values of this kind leave the list
    // whether they pass or not. With count 5, a value of 0 or 6 is logged and counted, and 1 to 5
    // pass.
    for (sExpected& e : g_Expected) {
        if (e.kind != kind) {
            kept.push_back(std::move(e));
            continue;
        }
        if (e.value >= 1 && e.value <= count)
            continue;
        const std::wstring line =
            FormatText(kind == eLaterCheck::kCountry ? L"%s, line %i: %s belongs to country %i; the game has %i"
                                                     : L"%s, line %i: %s is at sea node %i; the game has %i",
                       e.file, e.line, e.what, e.value, count);
        LogLine(line);
        // Only the first bad line goes into the refusal; the others are counted.
        if (bad++ == 0)
            first = line;
    }
    // The list is replaced before the refusal, so the values checked are gone even though the
    // program ends.
    g_Expected = std::move(kept);
    if (bad > 0)
        FatalExit(1, bad == 1 ? first : FormatText(L"%s (more such rows: %i)", first, bad - 1));
}

void ForgetExpected()
{
    g_Expected.clear();
    g_UnitLines.clear();
}

// A later note for the same file and ID replaces the earlier line.
void NoteUnitLine(const std::wstring& file, int id, int line) { g_UnitLines[{file, id}] = line; }

int UnitLine(const std::wstring& file, int id)
{
    const auto found = g_UnitLines.find({file, id});
    return found != g_UnitLines.end() ? found->second : 0;
}

namespace {
// Guards g_LeftOut and g_UnreadableFile, read and cleared by the functions below.
std::mutex g_LeftOutMutex;
std::vector<sRowsLeftOut> g_LeftOut;
std::wstring g_UnreadableFile;
} // namespace

void NoteUnreadableFile(const std::wstring& path)
{
    std::lock_guard<std::mutex> guard(g_LeftOutMutex);
    // Only the last file noted is kept.
    g_UnreadableFile = path;
}

std::wstring UnreadableFile()
{
    std::lock_guard<std::mutex> guard(g_LeftOutMutex);
    return g_UnreadableFile;
}

void CountRowLeftOut(const std::wstring& path)
{
    // The folder is cut at the last backslash or slash, so rows are counted per file name: files
    // of one name in two folders share an entry.
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    std::lock_guard<std::mutex> guard(g_LeftOutMutex);
    // A linear search keeps the entries in the order first met.
    for (sRowsLeftOut& entry : g_LeftOut)
        if (entry.file == file) {
            ++entry.rows;
            return;
        }
    g_LeftOut.push_back({file, 1});
}

std::vector<sRowsLeftOut> RowsLeftOut()
{
    std::lock_guard<std::mutex> guard(g_LeftOutMutex);
    return g_LeftOut;
}

void ForgetRowsLeftOut()
{
    std::lock_guard<std::mutex> guard(g_LeftOutMutex);
    g_LeftOut.clear();
    g_UnreadableFile.clear();
}

// With needed 5, a last row of 4 separators and an empty last field counts as whole (4 + 1 is not
// below 5), while one of 2 separators with no line end is refused as cut short.
void RefuseIfEndsInsideRow(const cCsvReader& reader, const std::wstring& path, int fields, int needed)
{
    // A whole row of the game's writers ends with ';' and no line end: one whose separators are
    // all there is whole, an empty field (a commander without a name) only makes it short.
    if (fields < needed && reader.EndsInsideRow() && reader.GetRowSeparators() + 1 < needed)
        FatalExit(1, FormatText(L"%s, line %i: the file ends inside a row (%i of its %i fields): it was cut short",
                                path, reader.GetRowCount(), fields, needed));
}

namespace {
// Two rows' fields: the field where the first ended and the second began is one, and a file
// without a final line end drops the empty field after the last ';'.
bool HoldsTwoRows(int fields, int columns) { return columns > 1 && fields >= 2 * columns - 2; }

// The lines without ';' that the game writes above and between the rows of its tables, with
// the table each belongs to: in any other table such a line is a comment like any other.
struct sTitleLine
{
    // Matched against the end of the path by IsFileOf.
    std::wstring_view file;
    // Compared with the start of the reader's comment, its '#' included.
    std::string_view title;
};
// A title that two tables share is listed once per table, each checked only against its own file.
constexpr sTitleLine kTitleLines[] = {
    {L"land_units.csv", "#Land units"}, {L"air_units.csv", "#Air units"},     {L"air_units.csv", "#On map"},
    {L"air_units.csv", "#In reserve"},  {L"naval_units.csv", "#Naval units"}, {L"naval_units.csv", "#On map"},
    {L"naval_units.csv", "#In reserve"}, {L"fleets.csv", "#Fleets"},          {L"commanders.csv", "#Commanders"},
    {L"convoys.csv", "#Convoys"}};

// "data\save\x\fleets.csv" and "fleets.csv" itself match "fleets.csv", but "myfleets.csv" does
// not: the character before the name must be a slash or backslash.
bool IsFileOf(const std::wstring& path, std::wstring_view file)
{
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0 &&
           (path.size() == file.size() || path[path.size() - file.size() - 1] == L'\\' ||
            path[path.size() - file.size() - 1] == L'/');
}
} // namespace

void RefuseIfRowsRunTogether(const cCsvReader& reader, const std::wstring& path, int columns, int mostColumns)
{
    const int fields = int(reader.m_Fields.size());
    // With 10 columns, 18 fields or more are refused and 17 pass; a one-column table never is.
    if (!HoldsTwoRows(fields, columns))
        return;
    // The width reads "8 to 10" when optional columns widen the row, or only "8" when mostColumns
    // is 0 or not larger.
    const std::wstring width =
        mostColumns > columns ? FormatText(L"%i to %i", columns, mostColumns) : FormatText(L"%i", columns);
    FatalExit(1, FormatText(L"%s, line %i: a row of %i fields, where a row has %s: two rows run together (a line end "
                            L"is missing)",
                            path, reader.GetRowCount(), fields, width));
}

void RefuseIfCommentCarriesRow(const cCsvReader& reader, const std::wstring& path, int columns)
{
    const std::string& comment = reader.Comment();
    // A comment of n semicolons counts as n + 1 fields against the same two-row bound as a row.
    bool carries = HoldsTwoRows(int(std::count(comment.begin(), comment.end(), ';')) + 1, columns);
    // In air_units.csv the comment "#On map12;3" carries a row, while "#On map" alone, "#On
    // map#..." or one without a ';' after the title does not.
    for (const auto& [file, title] : kTitleLines)
        carries = carries || (IsFileOf(path, file) && comment.size() > title.size() &&
                              comment.compare(0, title.size(), title) == 0 && comment[title.size()] != '#' &&
                              comment.find(';', title.size()) != std::string::npos);
    if (carries)
        FatalExit(1, FormatText(L"%s, line %i: a row runs on from the comment line before it (a line end is missing)",
                                path, reader.GetRowCount()));
}

namespace {
// The folder pattern of the save being loaded, written only by SetSaveBeingLoaded; empty for a
// scenario.
std::wstring g_SaveBeingLoaded;

// What the game writes beginning with '#' heading lines into every save.
constexpr std::wstring_view kTablesWithHeadings[] = {
    L"ai_data.csv",   L"air_units.csv",  L"airrecon_units.csv",      L"airship_attacks.csv",
    L"cities.csv",    L"sea_nodes.csv",  L"cities_supply_info.csv",  L"cities_convoy_info.csv",
    L"commanders.csv", L"convoys.csv",   L"countries.csv",           L"flags.txt",
    L"fleets.csv",    L"land_units.csv", L"losses.csv",              L"naval_units.csv",
    L"relations.csv", L"topography.csv", L"PlayerDefinedPlaces.txt", L"play_counts.csv",
};
} // namespace

void SetSaveBeingLoaded(const std::wstring& folderPattern)
{
    g_SaveBeingLoaded = folderPattern;
}

void RefuseIfHeadingLost(const std::wstring& path, std::string_view bytes)
{
    // A table whose first byte is '#' passes both checks below.
    if (!bytes.empty() && bytes[0] == '#')
        return;
    // Only spaces, tabs and LF count as blank: a CR is content, so "\r\n" alone is not blank.
    const bool blank = bytes.find_first_not_of(" \t\n") == std::string_view::npos;
    for (std::wstring_view name : kTablesWithHeadings) {
        // A scenario's table may begin otherwise (a writer drops the heading), but not be empty:
        // its rows would be none, without a word (no wars, no units, the defaults).
        if (g_SaveBeingLoaded.empty() && blank && IsFileOf(path, name))
            FatalExit(1, FormatText(L"%s is empty: the table begins with its heading line (#...), and a table of "
                                    L"no rows keeps it",
                                    path));
        // A save's table is recognised by its exact joined path, not only by its name; for a
        // scenario this check is skipped.
        if (g_SaveBeingLoaded.empty() || path != JoinPathPattern(g_SaveBeingLoaded, name))
            continue;
        // An empty file and one that starts without '#' get separate messages; both end the
        // program with exit code 1.
        FatalExit(1, bytes.empty() ? FormatText(L"%s is empty: the game writes every table of a save with its "
                                                L"heading lines, so the file was damaged",
                                                path)
                                   : FormatText(L"%s does not begin with its heading lines (#...): the file was "
                                                L"damaged",
                                                path));
    }
}

int ClampedValue(int value, int lo, int hi, const std::wstring& path, int line, const std::wstring& what)
{
    if (value >= lo && value <= hi)
        return value;
    // 150 in 0 to 100 is logged and taken as 100; -3 is taken as 0.
    const int kept = value < lo ? lo : hi;
    LogLine(L"WARNING: %s, line %i: %s is %i, outside %i to %i; taken as %i", path, line, what, value, lo, hi, kept);
    return kept;
}

double ClampedValue(double value, double lo, double hi, const std::wstring& path, int line, const std::wstring& what)
{
    // NaN fails both comparisons and so always reaches the branch below: NaN in 10 to 50 becomes
    // 10, and in -5 to 5 becomes 0.
    if (value >= lo && value <= hi)
        return value;
    // "nan" is no number, as an empty field is: it reads as 0 (or the end of the range nearer 0), never as
    // an end of the range, which for most tables is a figure far beyond any game.
    const double kept = std::isnan(value) ? std::clamp(0.0, lo, hi) : value > hi ? hi : lo;
    LogLine(L"WARNING: %s, line %i: %s is %s, outside %.0f to %.0f; taken as %.0f", path, line, what,
            ExactNumberText(value), lo, hi, kept);
    return kept;
}
