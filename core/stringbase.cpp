/*
 * Keeps one table from byte-string keys to wide texts, filled from a binary file whose name gets
 * the language id in place of "LANGID". Load reads the file with a size cap and passes its bytes
 * to LoadFromBytes, which reads a record count and then length-prefixed records; an existing key
 * is replaced only when overwrite is set. GetText returns a stored text, or a shared empty one,
 * and records each missing non-empty key in a mutex-guarded set that TakeMissingLanguageKeys hands
 * over and empties. Encode writes the layout LoadFromBytes reads.
 */
#include "core/stringbase.h"

#include <mutex>
#include <utility>

#include <boost/algorithm/string/replace.hpp>

#include "core/log.h"
#include "core/missing_keys.h"
#include "core/text.h"
#include "platform/file_reader.h"
#include "platform/paths.h"

cStringBase g_StringBase;

namespace {
// The English table of some 1,600 texts is 160 KB: 16 MB hold a hundred times as many, far
// beyond any language's, and are read in a moment.
constexpr std::uintmax_t kMaxStringBaseBytes = std::uintmax_t(16) << 20;

// Kept apart from the table, which look-ups never change.
std::mutex g_MissingMutex;
std::set<std::string> g_MissingKeys;
} // namespace

cStringBase::cStringBase() : m_Texts(53), m_LanguageId("ENG")
{
    m_Texts.max_load_factor(1.0f);
}

// Each character keeps only its low 8 bits, so L"ENG" becomes "ENG".
void cStringBase::SetLanguage(std::wstring_view id)
{
    m_LanguageId.clear();
    for (wchar_t c : id)
        m_LanguageId.push_back(char(c & 0xFF));
}

bool cStringBase::Load(const std::string& pattern, bool overwrite)
{
    LogLine(L"Loading string base");
    std::string name = pattern;
    // Every occurrence is replaced, so "text_LANGID.dat" becomes "text_ENG.dat".
    boost::algorithm::replace_all(name, "LANGID", m_LanguageId);
    const sFileRead read = ReadBinaryFile(HostPath(name), kMaxStringBaseBytes);
    if (!read.Ok()) {
        LogLine(L"Failed opening string base");
        LogLine(read.Why(Utf8ToWide(name)));
        return false;
    }
    // Any file that could be read counts as loaded, since LoadFromBytes returns true even when it
    // stops early.
    return LoadFromBytes(read.bytes, overwrite);
}

bool cStringBase::LoadFromBytes(std::string_view bytes, bool overwrite)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // Byte 0 is skipped and bytes 1 to 8 hold the count. A shorter buffer reads nothing and is
    // logged as damaged with 0 of 0 records.
    bool complete = size >= 9;
    uint64_t count = 0;
    if (complete)
        count = uint64_t(ReadLE32(p + 1)) | (uint64_t(ReadLE32(p + 5)) << 32);
    size_t pos = 9;
    uint64_t read = 0;
    // Records are taken while they lie wholly inside the file; a count that claims
    // more, or a record cut short, ends the load with what came before it.
    while (complete && read < count) {
        if (pos + 1 > size) {
            complete = false;
            break;
        }
        // Each record is one key-length byte, the key, a 16-bit text length in UTF-16 units, then
        // the text. A key of 3 bytes with 2 units takes 1+3+2+4 = 10 bytes.
        size_t keyLen = p[pos];
        if (pos + 1 + keyLen + 2 > size) {
            complete = false;
            break;
        }
        std::string key(reinterpret_cast<const char*>(p + pos + 1), keyLen);
        size_t textLen = ReadLE16(p + pos + 1 + keyLen);
        size_t textStart = pos + 1 + keyLen + 2;
        if (textStart + textLen * 2 > size) {
            complete = false;
            break;
        }
        std::u16string text;
        text.reserve(textLen);
        for (size_t k = 0; k < textLen; ++k)
            text.push_back(char16_t(ReadLE16(p + textStart + 2 * k)));
        // Without overwrite, the first text seen for a key stays, both from earlier loads and from
        // duplicates in one file. With overwrite, the last one wins.
        auto it = m_Texts.find(key);
        if (it == m_Texts.end())
            m_Texts.emplace(std::move(key), Utf16ToWide(text));
        else if (overwrite)
            it->second = Utf16ToWide(text);
        pos = textStart + textLen * 2;
        ++read;
    }
    if (!complete)
        LogLine(L"String base is damaged: %u of %u records read", static_cast<unsigned long long>(read),
                static_cast<unsigned long long>(count));
    LogLine(L"Loaded %i strings", int(m_Texts.size()));
    LogLine(L"Loaded string base");
    // A damaged load also returns true, with the records before the damage kept.
    return true;
}

// The reference points into the table, or at one static empty string shared by every miss.
const std::wstring& cStringBase::GetText(std::string_view key) const
{
    static const std::wstring empty;
    auto it = m_Texts.find(key);
    if (it != m_Texts.end())
        return it->second;
    // An empty key returns the empty text without being recorded as missing.
    if (!key.empty()) {
        std::lock_guard<std::mutex> hold(g_MissingMutex);
        g_MissingKeys.insert(std::string(key));
    }
    return empty;
}

std::set<std::string> TakeMissingLanguageKeys()
{
    std::lock_guard<std::mutex> hold(g_MissingMutex);
    // Each missing key is handed over once, and again only after another failed look-up adds it
    // back.
    return std::exchange(g_MissingKeys, {});
}

bool cStringBase::HasKey(std::string_view key) const
{
    return m_Texts.find(key) != m_Texts.end();
}

std::string cStringBase::Encode(const std::vector<std::pair<std::string, std::wstring>>& records)
{
    std::string out;
    // This zero byte fills the position LoadFromBytes skips before the count.
    out.push_back('\0');
    AppendLE64(out, records.size());
    for (const auto& [key, text] : records) {
        // Keys are cut to 255 bytes and texts to 65535 UTF-16 units, to fit their one- and
        // two-byte length fields.
        std::string k = key.substr(0, 255);
        out.push_back(char(k.size()));
        out += k;
        std::u16string t = WideToUtf16(text);
        if (t.size() > 65535)
            t.resize(65535);
        AppendLE16(out, uint16_t(t.size()));
        out += Utf16ToLEBytes(t);
    }
    return out;
}

namespace lang_detail {
std::wstring ValueText(const std::wstring& value) { return value; }
// A null pointer gives an empty text.
std::wstring ValueText(const wchar_t* value) { return value ? value : L""; }
std::wstring ValueText(const std::string& value) { return Utf8ToWide(value); }
std::wstring ValueText(const char* value) { return value ? Utf8ToWide(value) : L""; }
std::wstring ValueText(double value) { return ExactNumberText(value); }
std::wstring ValueText(long long value) { return IntToText(value); }
std::wstring ValueText(unsigned long long value) { return Utf8ToWide(std::to_string(value)); }

// Key "x" with values L"1" and L"2" gives L"x (1, 2)". With no values, only the key is returned.
std::wstring KeyWithValues(std::string_view key, const std::vector<std::wstring>& values)
{
    std::wstring text = Utf8ToWide(key);
    for (size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? L" (" : L", ") + values[i];
    return values.empty() ? text : text + L")";
}
} // namespace lang_detail
