/*
 * Turns whole load files into lines or table rows and writes save text, logging each problem with
 * its file and line. It ends the program where a load cannot go on. ReadLoadLines and
 * ReadLoadLinesOrFail share one line splitter, NextTableRow steps a cCsvReader through its rows,
 * and WriteSaveTextFile converts line ends before the UTF-8 write.
 */
#include "world/world_files.h"

#include "core/fatal.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "game/save_files.h"
#include "platform/paths.h"

namespace {
// The text's line ends are all LF already (see ReadTextFile).
std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t end = text.find('\n', pos);
        // Each line keeps its '\n', and a last line without one runs to the end of the text. So
        // "a\nb" gives "a\n" and "b", "a\n" gives only "a\n", and empty text gives no lines.
        const size_t lineEnd = end == std::string::npos ? text.size() : end + 1;
        lines.emplace_back(text, pos, lineEnd - pos);
        pos = lineEnd;
    }
    return lines;
}
} // namespace

std::optional<std::vector<std::string>> ReadLoadLines(const std::wstring& path, std::uintmax_t maxBytes)
{
    auto data = ReadLoadTextFile(path, maxBytes);
    if (!data)
        return std::nullopt;
    return SplitTextLines(*data);
}

std::vector<std::string> ReadLoadLinesOrFail(const std::wstring& path, std::wstring_view openingLine,
                                             std::wstring_view failReason, std::wstring_view okLine)
{
    return SplitTextLines(ReadLoadFileOrFail(path, openingLine, failReason, okLine));
}

cCsvReader OpenTableOrFail(const std::wstring& path, std::wstring_view openingLine)
{
    return cCsvReader::FromBytes(ReadLoadFileOrFail(path, openingLine));
}

bool NextTableRow(cCsvReader& reader, bool keepEmpty, int minFields, const std::wstring& path, int rowColumns)
{
    while (!reader.AtEnd())
    {
        const int count = reader.ReadRow(keepEmpty);
        // A positive rowColumns takes the place of minFields as the column count used by the
        // refusal checks.
        const int columns = rowColumns > 0 ? rowColumns : minFields;
        RefuseIfCommentCarriesRow(reader, path, columns);
        // Empty rows are passed over only after the comment check, so a comment that carries a row
        // still refuses the load.
        if (count == 0)
            continue;
        RefuseIfRowsRunTogether(reader, path, columns);
        // A shorter row is logged and counted as left out, and the loop reads on. The function
        // returns false only when the reader reaches its end.
        if (count >= minFields)
            return true;
        RefuseIfEndsInsideRow(reader, path, count, minFields);
        LogLine(L"WARNING: %i fields instead of %i in %s at line %i, line skipped", count, minFields, path,
                reader.GetRowCount());
        CountRowLeftOut(path);
    }
    return false;
}

void WriteSaveTextFile(const std::wstring& path, const std::wstring& text)
{
    std::wstring crlf;
    // Leaves room for one extra '\r' per sixteen characters; the string still grows past that if
    // there are more lines.
    crlf.reserve(text.size() + text.size() / 16);
    for (wchar_t c : text)
    {
        if (c == L'\n')
            crlf.push_back(L'\r');
        crlf.push_back(c);
    }
    WriteSaveFileOrFail(path, WideToUtf8(crlf));
}

std::string StripLineEnd(std::string line)
{
    // Removes every trailing CR and LF, not just one, so "x\r\n\n" becomes "x".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool WarnIfNameTooLong(const std::wstring& name, int max, const wchar_t* what, const std::wstring& path, int line)
{
    if (name.size() <= size_t(max))
        return false;
    LogLine(L"WARNING: %s name longer than %i characters in %s at line %i, cut", what, max, path, line);
    return true;
}

void FailAtLine(const std::wstring& path, int line, const std::wstring& reason)
{
    // The location is logged on its own first, and then FatalExit receives it again together with
    // the reason.
    LogLine(L"%s, line %i:", path, line);
    FatalExit(1, FormatText(L"%s, line %i: %s", path, line, reason));
}
