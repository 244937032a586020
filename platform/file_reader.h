#pragma once
// The one reader of the files the game reads whole: tables, INI files, lists, layouts, the
// language source, and the binary files (the map, the reports, the language table). Each
// kind of file is given the most it may hold; a larger file is refused before any of it is
// read, and a file that cannot be read is refused with the system's reason. Callers decide
// what a refusal means (a load ends, a setting takes its default) and say it in their words;
// Why() names the file and the reason for the writer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The most a text file of the game may hold, where its kind has no bound of its own (tables,
// INI files, lists). The largest the game ships is under 150 KB (events.xml; the largest
// table, land_units.csv, 27 KB), and a save of a long war holds little more: a file of this
// size is a runaway or a damaged one, and read whole it would take minutes and gigabytes of
// memory.
inline constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t(64) << 20;

// A file read whole, or why it was not.
struct sFileRead
{
    enum class eFault
    {
        kNone,
        kMissing,    // nothing at the path
        kUnreadable, // a folder, a loop of links, no permission, a failed read: error says which
        kTooLarge,   // size is beyond bound
        kUtf16,      // a text file saved as UTF-16
        kNul,        // a text file holding a NUL byte, at line and character
    };
    eFault fault = eFault::kNone;
    // The file's bytes; a text file's without its byte-order mark and with every line end as LF.
    std::string bytes;
    std::uintmax_t size = 0;
    std::uintmax_t bound = 0;
    std::error_code error;
    int line = 0;
    int character = 0;

    bool Ok() const { return fault == eFault::kNone; }
    // The bytes once read, or nothing when the file was not.
    std::optional<std::string> TakeBytes() { return Ok() ? std::optional<std::string>(std::move(bytes)) : std::nullopt; }
    // The file (shown as `shown`) and what is wrong with it, in one sentence for a writer:
    // "data/GUI_1280x720.csv is 2147483648 bytes (2048 MB): far beyond ...". Empty when read.
    std::wstring Why(std::wstring_view shown) const;
};

// The bytes of a file of at most maxBytes, as they stand.
sFileRead ReadBinaryFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
// A UTF-8 text file of at most maxBytes. The byte-order mark an editor saves at its start is
// no part of the first line, and CR LF, LF and CR alone each end a line: every one is read as
// LF, whatever editor or spreadsheet wrote the file. A file saved as UTF-16, or one holding a
// NUL byte (which no text holds), is refused, naming where the byte stands.
sFileRead ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxTextFileBytes);
// The same for a text already in memory (a file read otherwise, a test's text).
sFileRead TextOfBytes(std::string bytes);
// The lines of a text read so, without their ends; a last line end adds no empty line.
std::vector<std::wstring> WideTextLines(std::string_view text);
// The lines of a text file read so, or nothing when it was not read; `verdict`, when given,
// gets the reader's verdict (without the bytes) either way, to tell why.
std::optional<std::vector<std::wstring>> ReadTextFileLines(const std::filesystem::path& path,
                                                           sFileRead* verdict = nullptr,
                                                           std::uintmax_t maxBytes = kMaxTextFileBytes);
// Every CR LF and CR alone of a text turned into LF.
void UnifyLineEnds(std::string& text);
void UnifyLineEnds(std::wstring& text);
