/*
 * Reads whole files into memory under a byte bound and, for text, checks and normalises the bytes,
 * reporting every outcome in one sFileRead. ReadBinaryFile sizes a regular file before reading and
 * reads the rest in 64 KB chunks, stopping as soon as the total would pass the bound. ReadTextFile
 * hands those bytes to TextOfBytes, which drops a UTF-8 byte-order mark, refuses UTF-16 and NUL
 * bytes, and turns line ends into LF. ReadTextFileLines splits that text into wide lines, and Why
 * turns a fault into a sentence.
 */
#include "platform/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/format.h"
#include "core/text.h"

namespace {

// The generic category reads the value as an errno code, so error.message() gives the system's
// text for it.
std::error_code SystemError(int error) { return std::error_code(error, std::generic_category()); }

// "64 MB", or "512 KB" for a bound below a megabyte.
std::wstring BoundText(std::uintmax_t bytes)
{
    // Whole megabytes only: 64 << 20 gives "64 MB". 1572864 bytes is not whole megabytes, so it
    // gives "1536 KB", and 1000 bytes rounds up to "1 KB".
    if (bytes >= (std::uintmax_t(1) << 20) && bytes % (std::uintmax_t(1) << 20) == 0)
        return FormatText(L"%s MB", IntToText((long long)(bytes >> 20)));
    return FormatText(L"%s KB", IntToText((long long)((bytes + 1023) >> 10)));
}

template <typename String>
void UnifyLineEndsOf(String& text)
{
    // Compacts in place: out never passes i, so each write lands on a place already read.
    // "a\r\nb\rc" becomes "a\nb\nc", with the LF after a CR skipped.
    size_t out = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        auto c = text[i];
        if (c == '\r') {
            c = '\n';
            if (i + 1 < size && text[i + 1] == '\n')
                ++i;
        }
        text[out++] = c;
    }
    text.resize(out);
}

} // namespace

std::wstring sFileRead::Why(std::wstring_view shown) const
{
    const std::wstring file(shown);
    switch (fault) {
    case eFault::kNone:
        return {};
    case eFault::kMissing:
    case eFault::kUnreadable:
        return FormatText(L"%s cannot be read: %s", file, Utf8ToWide(error.message()));
    case eFault::kTooLarge:
        return FormatText(L"%s is %s bytes (%s MB): far beyond any such file, which holds at most %s; it was not read",
                          file, IntToText((long long)size), IntToText((long long)(size >> 20)), BoundText(bound));
    case eFault::kUtf16:
        return FormatText(L"%s is saved as UTF-16 (Unicode), where the game reads text files as UTF-8: save it as "
                          L"UTF-8",
                          file);
    case eFault::kNul:
        return FormatText(L"%s, line %i, character %i: a NUL byte, which no text holds (the file is damaged)", file,
                          line, character);
    }
    return {};
}

sFileRead ReadBinaryFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    sFileRead read;
    read.bound = maxBytes;
    // Every failure empties bytes, so a refused read carries no partial content.
    auto fail = [&read](sFileRead::eFault fault, int error) {
        read.fault = fault;
        read.error = SystemError(error);
        read.bytes.clear();
        return read;
    };
    // Not blocking: a pipe at the path would otherwise wait for a writer that never comes.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // ENOTDIR (a file standing where a folder of the path should be) also counts as missing.
    if (file < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? sFileRead::eFault::kMissing
                                                          : sFileRead::eFault::kUnreadable,
                    errno);
    struct stat status = {};
    if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
        // A folder opens read-only without error, so it is caught here as EISDIR. When fstat
        // fails, status stays zeroed, S_ISDIR is false and errno is kept.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(file);
        return fail(sFileRead::eFault::kUnreadable, error);
    }
    // A file is sized before any of it is read; what a stream (a device, a pipe) or a file
    // growing meanwhile gives beyond the bound is not read either.
    if (S_ISREG(status.st_mode) && std::uintmax_t(status.st_size) > maxBytes) {
        ::close(file);
        read.fault = sFileRead::eFault::kTooLarge;
        read.size = std::uintmax_t(status.st_size);
        return read;
    }
    if (S_ISREG(status.st_mode))
        read.bytes.reserve(size_t(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Any other error refuses the file, including EAGAIN from a non-blocking stream that has
        // no data yet.
        if (got < 0) {
            const int error = errno;
            ::close(file);
            return fail(sFileRead::eFault::kUnreadable, error);
        }
        if (got == 0)
            break;
        // Checked before appending, so bytes never exceeds maxBytes. Size then tells how far the
        // read came: 65536 bytes held plus a chunk of 100 gives 65636.
        if (read.bytes.size() + size_t(got) > maxBytes) {
            ::close(file);
            read.fault = sFileRead::eFault::kTooLarge;
            read.size = read.bytes.size() + size_t(got);
            read.bytes.clear();
            return read;
        }
        read.bytes.append(buffer, size_t(got));
    }
    ::close(file);
    read.size = read.bytes.size();
    return read;
}

sFileRead TextOfBytes(std::string bytes)
{
    sFileRead read;
    read.bytes = std::move(bytes);
    std::string& text = read.bytes;
    // compare clamps to the string's length, so a text shorter than three bytes simply does not
    // match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    // A UTF-16 mark, or a first character of one byte beside a NUL: the same letters in two bytes each.
    const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
    // Checked after the byte-order mark is gone: "A\0" starts a little-endian UTF-16 text, "\0A" a
    // big-endian one.
    if (text.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF) ||
         (byte(0) != 0 && byte(0) < 0x80 && byte(1) == 0) || (byte(0) == 0 && byte(1) != 0 && byte(1) < 0x80))) {
        read.fault = sFileRead::eFault::kUtf16;
        text.clear();
        return read;
    }
    // Ends are unified first, so the line counted below is the one an editor shows.
    UnifyLineEnds(text);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        // Where an editor shows it: the line, and the character counted from 1 in it.
        const size_t lastEnd = text.rfind('\n', nul);
        const size_t lineStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        read.fault = sFileRead::eFault::kNul;
        read.line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(nul), '\n')) + 1;
        // Counted in wide characters, not bytes: "é\0" puts the NUL at character 2, though é takes
        // two bytes of UTF-8.
        read.character = int(Utf8ToWide(std::string_view(text).substr(lineStart, nul - lineStart)).size()) + 1;
        text.clear();
    }
    return read;
}

sFileRead ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    sFileRead read = ReadBinaryFile(path, maxBytes);
    if (!read.Ok())
        return read;
    // TextOfBytes builds a fresh verdict with size and bound zero, so both are carried over.
    const std::uintmax_t size = read.size;
    read = TextOfBytes(std::move(read.bytes));
    read.size = size;
    read.bound = maxBytes;
    return read;
}

std::vector<std::wstring> WideTextLines(std::string_view text)
{
    const std::wstring wide = Utf8ToWide(text);
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < wide.size()) {
        // A missing LF yields npos, which is cut to the end. Once start reaches the end the loop
        // stops, so "a\n\nb\n" gives "a", "" and "b".
        const size_t end = std::min(wide.find(L'\n', start), wide.size());
        lines.emplace_back(wide, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::wstring>> ReadTextFileLines(const std::filesystem::path& path, sFileRead* verdict,
                                                           std::uintmax_t maxBytes)
{
    sFileRead read = ReadTextFile(path, maxBytes);
    std::optional<std::vector<std::wstring>> lines;
    if (read.Ok())
        lines = WideTextLines(read.bytes);
    if (verdict) {
        read.bytes.clear();
        *verdict = std::move(read);
    }
    return lines;
}

void UnifyLineEnds(std::string& text) { UnifyLineEndsOf(text); }
void UnifyLineEnds(std::wstring& text) { UnifyLineEndsOf(text); }
