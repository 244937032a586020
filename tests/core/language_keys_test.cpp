// Every key the code looks up has a real English text, and formatted look-ups pass as
// many arguments as the text has placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/format.h"
#include "core/game_date.h"
#include "core/lang_source.h"
#include "core/settings.h"
#include "core/stringbase.h"
#include "platform/paths.h"
#include "tests/test_support.h"

namespace {

// Parses data/lang/ENG.txt from the source tree and reports each parse error as a non-fatal
// failure with the file name. A missing file fails the expectation and parses an empty string
// instead, so every later look-up reports a missing text rather than the test crashing. If the
// records repeat a key, the map built from their range keeps the first one.
std::map<std::string, std::wstring> LoadSource()
{
    auto text = ReadWholeFile(testing_support::SourceDir() / "data" / "lang" / "ENG.txt");
    EXPECT_TRUE(text.has_value());
    sLangSource source = ParseLangSource(text.value_or(""));
    for (const auto& e : source.errors)
        ADD_FAILURE() << "data/lang/ENG.txt:" << e;
    return {source.records.begin(), source.records.end()};
}

// Arguments after the key of a call, counted at the top level of its parentheses.
int CountCallArguments(const std::string& text, size_t afterKey)
{
    // Scanning starts just past the key's closing quote. Here depth counts open brackets of any
    // kind, and args counts commas at depth zero. Example: for ", a, f(b, c))" the two top-level
    // commas give 2, the comma inside f( ) is skipped, and the final ')' at depth zero returns 2.
    int depth = 0, args = 0;
    bool inString = false;
    for (size_t i = afterKey; i < text.size(); ++i) {
        char c = text[i];
        // Inside a string literal, a backslash skips the next character, so an escaped quote does
        // not end the string. Commas and brackets in the string are never counted.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']') {
            // A closer met at depth zero is the call's own closing parenthesis.
            if (depth == 0)
                return args;
            --depth;
        } else if (c == ',' && depth == 0)
            ++args;
    }
    // Text that ends before the call closes yields the commas counted so far.
    return args;
}

TEST(LanguageTable, EveryKeyTheCodeUsesHasAnEnglishTextWithMatchingPlaceholders)
{
    auto texts = LoadSource();
    // A key that is absent and a key whose text is empty both count as missing.
    auto check = [&](const std::string& key, const std::string& where) {
        auto it = texts.find(key);
        if (it == texts.end() || it->second.empty())
            ADD_FAILURE() << where << ": key \"" << key << "\" has no English text";
    };
    // These keys are reached through tables rather than written in a call, so the scan of the
    // sources below would never see them.
    for (const char* key : kMonthKeys)
        check(key, "month names");
    for (const auto& row : g_DelayTable)
        check(row.languageKey, "delay table");

    // Group 1 is the function name and group 2 is the key. Whitespace may follow the parenthesis,
    // and only calls whose first argument is a string literal match.
    const std::regex call(R"((LangText|LangFormat)\(\s*"([^"]*)\")");
    int calls = 0;
    for (const char* dir : {"core", "game", "world", "units", "events", "ai", "gui", "shell", "dialogs", "platform"}) {
        auto root = testing_support::SourceDir() / dir;
        // A directory absent from the tree is skipped rather than failed.
        if (!DirectoryExists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::string text = ReadWholeFile(entry.path()).value_or("");
            for (auto m = std::sregex_iterator(text.begin(), text.end(), call); m != std::sregex_iterator(); ++m) {
                std::string where = entry.path().filename().string();
                std::string key = (*m)[2];
                // An empty literal key has nothing to check.
                if (key.empty())
                    continue;
                ++calls;
                check(key, where);
                // The count is checked only for keys present in the table. A missing key is
                // already reported, and the guard keeps texts[key] from inserting an empty entry.
                if ((*m)[1] == "LangFormat" && texts.count(key)) {
                    // The match ends just past the key's closing quote, which is where counting
                    // the remaining arguments starts.
                    int passed = CountCallArguments(text, size_t(m->position(0) + m->length(0)));
                    EXPECT_EQ(passed, CountFormatArgs(texts[key]))
                        << where << ": \"" << key << "\" is formatted with the wrong number of arguments";
                }
            }
        }
    }
    (void)calls; // look-ups by literal key grow with every subsystem
}

TEST(LanguageTable, CompiledTableHoldsTheSource)
{
    auto texts = LoadSource();
    cStringBase base;
    // The compiled table must hold exactly as many entries as the parsed source, and the same text
    // for each key.
    ASSERT_TRUE(base.Load((testing_support::GameRoot() / "lang_LANGID.db").string(), true));
    EXPECT_EQ(base.Size(), texts.size());
    for (const auto& [key, text] : texts)
        EXPECT_EQ(base.GetText(key), text) << key;

    // The compiler reads its source as the game reads a text file: an editor's mark and lines
    // ended by CR alone compile into the same table; a NUL or a byte beyond ASCII in a key, which
    // no look-up spells, is refused.
    const auto dir = testing_support::MakeScratchDir("langc");
    // Writes the given source into the scratch directory and runs the compiler binary from BinDir
    // on it, discarding its error output. The value of std::system is zero when the compiler
    // succeeds.
    const auto compile = [&](const std::string& source) {
        WriteWholeFile(dir / "ENG.txt", source);
        return std::system(((testing_support::BinDir() / "velmorant-langc").string() + " " + (dir / "ENG.txt").string() +
                            " " + (dir / "lang_ENG.db").string() + " 2>/dev/null")
                               .c_str());
    };
    std::string source = ReadWholeFile(testing_support::SourceDir() / "data" / "lang" / "ENG.txt").value_or("");
    // Replacing every LF with CR turns the shipped source into one whose lines end with CR alone.
    std::replace(source.begin(), source.end(), '\n', '\r');
    // These three bytes are the UTF-8 byte order mark.
    ASSERT_EQ(compile("\xEF\xBB\xBF" + source), 0);
    cStringBase marked;
    ASSERT_TRUE(marked.Load((dir / "lang_ENG.db").string(), true));
    EXPECT_EQ(marked.Size(), texts.size());
    for (const auto& [key, text] : texts)
        EXPECT_EQ(marked.GetText(key), text) << key;
    EXPECT_NE(compile("k\xE9y = text\n"), 0);
    // The explicit length of 11 keeps the embedded NUL, which a constructor from a C string would
    // cut off after "k".
    EXPECT_NE(compile(std::string("k\0y = text\n", 11)), 0);
}

} // namespace
