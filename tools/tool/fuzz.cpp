/*
 * Damages the files of one scenario folder and checks how the game takes them. Each job gets a
 * slot holding its own copy of the game root. A case damages one file in a slot's copy, then forks
 * a child that loads the folder; if that load succeeds, a second child loads it again and plays
 * two impulses. The parent polls the slots, kills any child that runs past the timeout, and sorts
 * each case as loaded, refused with a reason, or a finding, keeping the damaged file for findings.
 * After each case the file gets its original bytes back, so every case damages one file of an
 * otherwise unchanged copy.
 */
#include "tools/tool/fuzz.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>
#include <iostream>
#include <thread>
#include <vector>

#include "core/fatal.h"
#include "core/console_log.h"
#include "core/log.h"
#include "core/random.h"
#include "core/text.h"
#include "game/game.h"
#include "game/save_game.h"
#include "platform/paths.h"
#include "tools/tool/play.h"

namespace fs = std::filesystem;

namespace {

// Values that have broken readers before: the ends of the integer range, signs where none
// belongs, numbers that are not numbers, and ids that no table holds.
const char* const kHostileNumbers[] = {"2147483647", "-2147483648", "-1",   "0",    "99",   "999",  "-5",
                                       "1e30",       "nan",         "inf",  "-inf", "4294967296", "-10",
                                       "99999999999", "0.5",        "-0",   "1e-30", "32768", "65536"};

// A draw from 0 to n - 1 for any n a file size needs (the raw values have 15 bits).
size_t Pick(size_t n)
{
    // An n of 0 or 1 returns 0 without drawing, so such calls leave the random sequence unchanged.
    if (n <= 1)
        return 0;
    // One draw a statement: the operands of | are drawn in no set order.
    const uint64_t high = NextRandomRaw();
    const uint64_t middle = NextRandomRaw();
    const uint64_t low = NextRandomRaw();
    // Three 15-bit draws make a 45-bit value, so the result modulo n covers files far beyond 32768
    // bytes.
    const uint64_t r = high << 30 | middle << 15 | low;
    return size_t(r % n);
}

// Offsets of the starts of the lines of a text.
std::vector<size_t> LineStarts(const std::string& text)
{
    // The list always holds 0, and a '\n' that ends the text starts no new line: "a\nb\n" gives
    // {0, 2} and an empty text gives {0}.
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i + 1 < text.size())
            starts.push_back(i + 1);
    return starts;
}

size_t LineEnd(const std::string& text, size_t start)
{
    const size_t end = text.find('\n', start);
    // The end lies just past the newline, so erasing or copying a line includes its line ending;
    // an unterminated last line ends at the text size.
    return end == std::string::npos ? text.size() : end + 1;
}

bool IsBinary(const fs::path& file, const std::string& bytes)
{
    // A binary file gets only the first four kinds of damage, which ignore lines and numbers.
    return file.extension() == ".qvr" || bytes.find('\0') != std::string::npos;
}

// Damages the bytes of one file; returns what was done, for the report.
std::string Mutate(std::string& bytes, bool binary)
{
    // Text files use kinds 0 to 9; 4 and 5 share one case, and 9 falls to the default.
    const int kinds = binary ? 4 : 10;
    const int kind = int(Pick(size_t(kinds)));
    const size_t size = bytes.size();
    switch (kind) {
    case 0: {
        // at may equal size, in which case nothing is cut.
        const size_t at = Pick(size + 1);
        bytes.resize(at);
        return "cut at byte " + std::to_string(at);
    }
    case 1: {
        if (size == 0)
            return "left empty";
        const size_t at = Pick(size);
        // XOR with a value from 1 to 255 always changes the byte.
        bytes[at] = char(bytes[at] ^ char(1 + Pick(255)));
        return "byte " + std::to_string(at) + " flipped";
    }
    case 2: {
        const std::string word = Pick(2) ? std::string(4, '\xFF') : std::string("\xFF\xFF\xFF\x7F", 4);
        const size_t at = Pick(size + 1);
        // The replace length is clipped to the bytes left, so near the end the file grows: with
        // size 10 and at 8, two bytes are replaced by four, giving 12.
        bytes.replace(at, std::min(word.size(), size - at), word);
        return "4 bytes at " + std::to_string(at) + " set to an extreme";
    }
    case 3:
        bytes.clear();
        return "emptied";
    case 4:
    case 5: {
        // Twice as likely as the others: numbers are what the readers trust most.
        std::vector<std::pair<size_t, size_t>> numbers;
        // A number starts at a digit, or at '-' followed by a digit, and runs over digits and
        // dots. "12;-3.5;x" gives (0, 2) and (3, 4); a lone '-' is not a number.
        for (size_t i = 0; i < size;) {
            const bool starts = std::isdigit(uint8_t(bytes[i])) ||
                                (bytes[i] == '-' && i + 1 < size && std::isdigit(uint8_t(bytes[i + 1])));
            if (!starts) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < size && (std::isdigit(uint8_t(bytes[j])) || bytes[j] == '.'))
                ++j;
            numbers.emplace_back(i, j - i);
            i = j;
        }
        if (numbers.empty())
            return "no number to change";
        const auto [at, length] = numbers[Pick(numbers.size())];
        const char* value = kHostileNumbers[Pick(std::size(kHostileNumbers))];
        const std::string old = bytes.substr(at, length);
        bytes.replace(at, length, value);
        return "number " + old + " at byte " + std::to_string(at) + " set to " + value;
    }
    case 6: {
        const std::vector<size_t> starts = LineStarts(bytes);
        const size_t line = Pick(starts.size());
        bytes.erase(starts[line], LineEnd(bytes, starts[line]) - starts[line]);
        return "line " + std::to_string(line + 1) + " deleted";
    }
    case 7: {
        const std::vector<size_t> starts = LineStarts(bytes);
        const size_t line = Pick(starts.size());
        std::string copy = bytes.substr(starts[line], LineEnd(bytes, starts[line]) - starts[line]);
        // A last line without a newline gets CR LF so the copy stays a separate line; an empty
        // text gains just "\r\n".
        if (copy.empty() || copy.back() != '\n')
            copy += "\r\n";
        bytes.insert(starts[line], copy);
        return "line " + std::to_string(line + 1) + " duplicated";
    }
    case 8: {
        const std::vector<size_t> starts = LineStarts(bytes);
        const size_t line = Pick(starts.size());
        const char fill = "9A;<"[Pick(4)];
        std::string longLine(100000, fill);
        // For '<' the line is rewritten in chunks of "<a>". 100000 is not a multiple of 3, so the
        // last chunk is clipped to a single '<'.
        if (fill == '<')
            for (size_t i = 0; i < longLine.size(); i += 3)
                longLine.replace(i, 3, "<a>", 0, std::min<size_t>(3, longLine.size() - i));
        bytes.insert(starts[line], longLine + "\r\n");
        return std::string("a line of 100000 '") + fill + "' before line " + std::to_string(line + 1);
    }
    default: {
        const std::vector<size_t> starts = LineStarts(bytes);
        const size_t line = Pick(starts.size());
        size_t end = LineEnd(bytes, starts[line]);
        // Backs off over CR and LF so that fields are added or dropped before the line ending.
        while (end > starts[line] && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r'))
            --end;
        if (Pick(2)) {
            bytes.insert(end, ";1;2;3");
            return "three fields added to line " + std::to_string(line + 1);
        }
        // Searches back from the last character of the line and removes the last ';' and
        // everything after it, so "a;b;c\r\n" becomes "a;b\r\n". A ';' found only on an earlier
        // line leaves the text as it was.
        const size_t semicolon = bytes.rfind(';', end ? end - 1 : 0);
        if (semicolon == std::string::npos || semicolon < starts[line])
            return "no field to drop";
        bytes.erase(semicolon, end - semicolon);
        return "last field of line " + std::to_string(line + 1) + " dropped";
    }
    }
}

// What a case's process found: it loaded, it was refused with this reason, or neither.
enum class eOutcome { kLoaded, kRefused, kFinding };

// A child's start: its output, the slot's copy of the game root and a throwing fatal handler.
void EnterChild(const fs::path& slot)
{
    // The child's stdout and stderr go to the slot's output file, which is truncated for each
    // process and whose tail is shown for findings. If the file cannot be opened, both stay shared
    // with the parent.
    const int out = ::open((slot / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    std::error_code ec;
    // Errors are ignored here; the load's relative paths resolve against the slot's copy of the
    // root.
    fs::current_path(slot / "root", ec);
    g_Console.Reopen(slot / "log");
    // With this handler a fatal error reaches the catch blocks below as sFatalExit instead of
    // ending the process first.
    UseThrowingFatalHandler();
}

// The child: loads the folder from its copy of the game root and writes the outcome.
[[noreturn]] void LoadInChild(const fs::path& slot, const sGameLoadRequest& request)
{
    EnterChild(slot);
    std::string result;
    int code = 0;
    try {
        LoadGame(request);
        // The save runs the game's writers too. Both results start with "loaded", which the parent
        // counts as a load.
        result = SaveGame(L"fuzz-resave", true) ? "loaded" : "loaded, not saved";
        DeleteGameObject();
    } catch (const sFatalExit& e) {
        result = "refused: " + WideToUtf8(e.reason);
        // Exit 1 with a reason is a refusal. An empty reason gives 3, which the parent treats as a
        // finding.
        code = e.reason.empty() ? 3 : 1;
    }
    g_Console.Flush();
    WriteWholeFile(slot / "result", result);
    // std::_Exit skips destructors, atexit handlers and stream flushing, so the console is flushed
    // and the result written before it.
    std::_Exit(code);
}

// The second child of a copy that loaded: it loads the copy again and lets the computers
// play two impulses of it, with the invariants checked, so that a value that loads but
// breaks play is found too.
[[noreturn]] void PlayInChild(const fs::path& slot, const sGameLoadRequest& request, uint32_t seed, int seconds)
{
    EnterChild(slot);
    std::string result;
    int code = 0;
    try {
        cGra* game = LoadGame(request);
        sPlayOptions options;
        options.impulses = 2;
        // The parent passes the run's seed plus the case number, so each case plays with its own
        // seed.
        options.seed = seed;
        options.seedGiven = true;
        options.quiet = true;
        options.watchdogSeconds = seconds;
        const int played = RunPlay(*game, options);
        result = played == 0 ? "played" : "play ended with exit " + std::to_string(played);
        // A play child exits 0 when play succeeded, 4 when it failed, or 5 when it is refused on
        // reload. None of these is 1, so a refusal here counts as a finding.
        code = played == 0 ? 0 : 4;
        DeleteGameObject();
    } catch (const sFatalExit& e) {
        result = "refused when loaded again: " + WideToUtf8(e.reason);
        code = 5;
    }
    g_Console.Flush();
    WriteWholeFile(slot / "result", result);
    std::_Exit(code);
}

struct sSlot
{
    fs::path dir;
    // 0 while the slot is idle; otherwise the child being waited on.
    pid_t pid = 0;
    int caseNumber = 0;
    fs::path file;         // the damaged file, in the slot's copy
    std::string original;  // its bytes before
    // What Mutate reported, for the findings report.
    std::string mutation;
    bool playing = false;  // the copy loaded and is being played
    // Reset by every start, so the play child gets a full timeout of its own.
    std::chrono::steady_clock::time_point started;
};

// The copy of the game root a slot loads from: the scenarios, the folder itself and the
// language table; nothing else of data/ is read by a load.
void CopyRoot(const sFuzzOptions& options, const fs::path& to)
{
    // fs::copy without an error_code throws on failure, which ends the run.
    fs::create_directories(to / "data");
    fs::copy(options.root / "data" / "scenarios", to / "data" / "scenarios", fs::copy_options::recursive);
    const fs::path relative = fs::relative(options.folder, options.root);
    // A folder under data/scenarios has just been copied with it; any other folder is copied to
    // the same relative path.
    if (!fs::exists(to / relative)) {
        fs::create_directories(to / relative);
        fs::copy(options.folder, to / relative, fs::copy_options::recursive);
    }
    if (fs::exists(options.root / "lang_ENG.db"))
        fs::copy_file(options.root / "lang_ENG.db", to / "lang_ENG.db");
}

// The last lines of a text.
std::string Tail(const std::string& text, size_t lines)
{
    // Walks back over lines + 1 newlines, the first being the one that ends the last line.
    // "a\nb\nc\n" with 2 gives "b\nc\n", and a text with fewer newlines comes back whole.
    size_t at = text.size();
    for (size_t k = 0; k <= lines && at > 0; ++k) {
        const size_t found = text.rfind('\n', at - 1);
        if (found == std::string::npos)
            return text;
        at = found;
    }
    return text.substr(at + 1);
}

} // namespace

int RunFuzz(const sFuzzOptions& options)
{
    // Only file names are kept, sorted, so a case number picks the same file on every run; .png
    // files are never damaged.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(options.folder))
        if (entry.is_regular_file() && entry.path().extension() != ".png")
            files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << "velmorant-tool: " << options.folder.string() << " holds no files\n";
        return 1;
    }
    const fs::path relative = fs::relative(options.folder, options.root);
    // The work folder is named after this process's id, so two runs at once do not share it.
    const fs::path work = fs::temp_directory_path() / ("velmorant-fuzz-" + std::to_string(getpid()));
    const fs::path findings = work / "findings";
    fs::create_directories(findings);

    // There is always at least one slot, even when jobs is below 1, and every slot's copy is made
    // before any case starts.
    std::vector<sSlot> slots(size_t(std::max(1, options.jobs)));
    for (size_t k = 0; k < slots.size(); ++k) {
        slots[k].dir = work / ("slot" + std::to_string(k));
        CopyRoot(options, slots[k].dir / "root");
    }
    SeedRandom(options.seed);
    g_Console.Flush();

    int next = 0, loaded = 0, refused = 0, found = 0;
    auto start = [&](sSlot& slot) {
        // Removing the old result keeps a child that dies without writing one from being judged by
        // the previous case's file.
        fs::remove(slot.dir / "result");
        // The child inherits cout's buffer, so anything still unflushed would otherwise be printed
        // again by the child.
        std::cout.flush();
        slot.started = std::chrono::steady_clock::now();
        slot.pid = fork();
        // Neither child function returns. A failed fork gives -1, so start returns false.
        if (slot.pid == 0) {
            if (slot.playing)
                PlayInChild(slot.dir, options.request, options.seed + uint32_t(slot.caseNumber), options.timeoutSeconds);
            LoadInChild(slot.dir, options.request);
        }
        return slot.pid > 0;
    };
    // False when the slot goes on with the play of its copy.
    auto finish = [&](sSlot& slot, int status, bool timedOut) {
        // A missing result file reads as empty.
        const std::string result = ReadWholeFile(slot.dir / "result").value_or("");
        eOutcome outcome = eOutcome::kFinding;
        std::string what;
        // Timeouts and signals are judged first. Success depends on the stage, and exit 1 with
        // "refused: " is a refusal; everything else, including a play child's exit 5, becomes a
        // finding.
        if (timedOut)
            what = "did not finish in " + std::to_string(options.timeoutSeconds) + " s";
        else if (WIFSIGNALED(status))
            what = std::string("ended by signal ") + strsignal(WTERMSIG(status));
        else if (slot.playing && WEXITSTATUS(status) == 0 && result == "played")
            outcome = eOutcome::kLoaded;
        else if (!slot.playing && WEXITSTATUS(status) == 0 && result.rfind("loaded", 0) == 0)
            outcome = eOutcome::kLoaded;
        else if (WEXITSTATUS(status) == 1 && result.rfind("refused: ", 0) == 0)
            outcome = eOutcome::kRefused;
        else
            what = (slot.playing ? "played: exit " : "exit ") + std::to_string(WEXITSTATUS(status)) +
                   (result.empty() ? " without a reason" : ", " + result);
        // The first successful load starts the play stage in the same slot and returns false while
        // that child runs. If the fork fails, the case becomes a finding.
        if (outcome == eOutcome::kLoaded && !slot.playing) {
            slot.playing = true;
            if (start(slot))
                return false;
            what = "the play could not be started";
            outcome = eOutcome::kFinding;
        }
        // loaded counts only cases whose play also succeeded.
        if (outcome == eOutcome::kLoaded)
            ++loaded;
        else if (outcome == eOutcome::kRefused)
            ++refused;
        else {
            ++found;
            // The kept copy is named after the case number and the file, as in "7-cities.csv".
            const fs::path keep = findings / (std::to_string(slot.caseNumber) + "-" + slot.file.filename().string());
            std::error_code ec;
            fs::copy_file(slot.file, keep, fs::copy_options::overwrite_existing, ec);
            std::cout << "case " << slot.caseNumber << ": " << slot.file.filename().string() << ", " << slot.mutation
                      << ": " << what << "\n  damaged file kept as " << keep.string() << "\n";
            const std::string output = ReadWholeFile(slot.dir / "output").value_or("");
            if (!output.empty())
                std::cout << Tail(output, 12);
        }
        // Restores the original bytes, so the slot's next case starts from the unchanged folder,
        // and marks the slot idle.
        WriteWholeFile(slot.file, slot.original);
        slot.pid = 0;
        slot.playing = false;
        return true;
    };

    const auto timeout = std::chrono::seconds(options.timeoutSeconds);
    for (;;) {
        bool running = false;
        for (sSlot& slot : slots) {
            if (slot.pid == 0 && next < options.cases) {
                // Files are taken in turn: with 5 files, case 7 damages files[2].
                const fs::path name = files[size_t(next) % files.size()];
                slot.caseNumber = next++;
                slot.file = slot.dir / "root" / relative / name;
                // The original bytes come from the source folder, not from the slot's copy.
                slot.original = ReadWholeFile(options.folder / name).value_or("");
                // A save's list of its files' sizes would refuse nearly every copy once the readers
                // are through, and what loads would never be played: it stays when it is the damaged file.
                std::error_code gone;
                if (name != kSavedSizesFileName)
                    fs::remove(slot.dir / "root" / relative / kSavedSizesFileName, gone);
                std::string damaged = slot.original;
                slot.mutation = Mutate(damaged, IsBinary(name, damaged));
                WriteWholeFile(slot.file, damaged);
                if (!start(slot)) {
                    std::cerr << "velmorant-tool: cannot start a process\n";
                    return 1;
                }
            }
            if (slot.pid == 0)
                continue;
            running = true;
            int status = 0;
            const pid_t done = waitpid(slot.pid, &status, WNOHANG);
            // A non-blocking check. A child still running past the timeout is killed and then
            // reaped with a blocking wait; its status then shows a signal, but the timeout branch
            // reports it first.
            if (done == slot.pid)
                finish(slot, status, false);
            else if (std::chrono::steady_clock::now() - slot.started > timeout) {
                kill(slot.pid, SIGKILL);
                waitpid(slot.pid, &status, 0);
                finish(slot, status, true);
            }
        }
        // The loop ends once every case has started and no child is running; otherwise it polls
        // again every 2 ms.
        if (!running && next >= options.cases)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::cout << options.cases << " cases of " << relative.generic_string() << " (seed " << options.seed
              << "): " << loaded << " loaded and played two impulses, " << refused << " refused with a reason, " << found
              << " findings\n";
    std::error_code ec;
    // With no findings the whole work folder is removed; otherwise only the slot copies are
    // removed, so the findings folder stays.
    if (found == 0)
        fs::remove_all(work, ec);
    else
        for (const sSlot& slot : slots)
            fs::remove_all(slot.dir, ec);
    // The exit status is 1 whenever any case was a finding.
    return found == 0 ? 0 : 1;
}
