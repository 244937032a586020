/*
 * Checks and orders names: it trims blanks of any script, refuses unusable save names with the
 * caller's messages, makes list-cell text and sorts without regard to case. IsBlank and Folded
 * take blanks and cases beyond ASCII from the system's C.UTF-8 locale, which is looked up once;
 * without that locale only ASCII rules apply.
 */
#include "core/names.h"

#include <algorithm>
#include <locale>

#include "core/stringbase.h"

namespace {

// The letters' cases and blanks of every script. The program's own locale is "C", which
// knows those of ASCII only; the system's "C.UTF-8" knows them all and is only read here.
// Without it (an odd system), ASCII's serve.
const std::ctype<wchar_t>* UnicodeCharacters()
{
    // Built once, on the first call; the locale is static so that the facet it hands out stays
    // valid.
    static const std::ctype<wchar_t>* const facet = []() -> const std::ctype<wchar_t>* {
        try {
            static const std::locale locale("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(locale);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return facet;
}

bool IsBlank(wchar_t c)
{
    if (c == L' ' || (c >= L'\t' && c <= L'\r'))
        return true;
    const std::ctype<wchar_t>* characters = UnicodeCharacters();
    return characters && characters->is(std::ctype_base::space, c);
}

wchar_t Folded(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return wchar_t(c - L'A' + L'a');
    const std::ctype<wchar_t>* characters = UnicodeCharacters();
    // Only characters from 0x80 up go to the facet; other ASCII characters come back unchanged.
    return characters && c >= 0x80 ? characters->tolower(c) : c;
}

} // namespace

std::wstring TrimmedName(std::wstring_view name)
{
    const auto first = std::find_if_not(name.begin(), name.end(), IsBlank);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), IsBlank).base();
    // An all-blank name leaves first at the end, not before last, so the result is an empty
    // string.
    return first < last ? std::wstring(first, last) : std::wstring();
}

bool IsValidSaveName(std::wstring_view name, size_t maxLength)
{
    if (name.empty() || name.size() > maxLength || name == L"." || name.find(L"..") != std::wstring_view::npos)
        return false;
    for (wchar_t c : name)
        if (c == L'\\' || c == L'/' || c == L'%' || c == L':' || c < 32)
            return false;
    return true;
}

std::optional<std::wstring> RefusedName(std::wstring_view name, size_t maxLength, std::wstring_view refused,
                                        bool folder, const sNameRefusals& words)
{
    // Blankness is tested first, so a long all-blank name gets the blank message. Length counts
    // the untrimmed name: 25 characters against a limit of 20 gives tooLong with 20 and 25.
    if (TrimmedName(name).empty())
        return LangText(words.blank);
    if (name.size() > maxLength)
        return LangFormat(words.tooLong, int(maxLength), int(name.size()));
    if (name.find_first_of(refused) != std::wstring_view::npos || (folder && !IsValidSaveName(name, maxLength)))
        return LangFormat(words.invalid, std::wstring(name));
    return std::nullopt;
}

std::wstring ListCellText(std::wstring_view text)
{
    std::wstring cell = text.empty() ? std::wstring(L" ") : std::wstring(text);
    std::replace_if(cell.begin(), cell.end(), [](wchar_t c) { return c == L';' || c == L'|'; }, L' ');
    return cell;
}

bool NameBefore(std::wstring_view a, std::wstring_view b)
{
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                          [](wchar_t x, wchar_t y) { return Folded(x) == Folded(y); });
    if (inA != a.end() && inB != b.end())
        return Folded(*inA) < Folded(*inB);
    if (inA != a.end() || inB != b.end())
        return inA == a.end(); // the shorter first
    // Names that differ only in case still get an order: the raw comparison puts L"ABC" before
    // L"abc".
    return a < b;
}
