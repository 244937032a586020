#pragma once
// Names players give and files hold (saves, wars by e-mail and their players, units, ships,
// fleets): what a name may be, how it is kept, how a list shows it and in which order. Every
// name box, every list and every loader of names keeps to these, so that a name is taken,
// shown and found again alike wherever it goes.
#include <optional>
#include <string>
#include <string_view>

// The characters that part a row of the game's tables and lists into cells: a name that
// stands as one cell there (a unit's, a player's, a save's) cannot hold them.
inline constexpr const wchar_t* kCellSeparators = L";|";

// A name as it is kept: without the blanks around it, of any script. "war " and "war" are one
// name (Info.ini gives a kept name back without them in any case).
std::wstring TrimmedName(std::wstring_view name);

// A name that can be a folder of its own: not empty, no separator, no "..", no '%' (paths of
// a save are patterns), no ':', not "." and at most maxLength characters.
bool IsValidSaveName(std::wstring_view name, size_t maxLength);

// The language keys a box a player types a name into refuses a name with: blanks alone;
// more characters than the limit (%i the limit, %i the name's length); a refused character
// (%s the name).
struct sNameRefusals
{
    const char* blank;
    const char* tooLong;
    const char* invalid;
};
// Why the name, as it will be kept (TrimmedName), is refused; nothing when it is taken. Every
// name box keeps to it: a name is never cut or changed to fit, it is refused with the limit or
// the reason. A folder's name (a save's, a war's by e-mail) is also refused as
// IsValidSaveName refuses it.
std::optional<std::wstring> RefusedName(std::wstring_view name, size_t maxLength, std::wstring_view refused,
                                        bool folder, const sNameRefusals& words);

// A text (a name a player typed or a file holds) as one cell of a list row: the separators
// that split a row become blanks, and an empty text a blank, so that it neither spills into
// the next columns nor lets them move up into its own. A name kept before ';' and '|' were
// refused, or edited into a file, shows so everywhere.
std::wstring ListCellText(std::wstring_view text);

// The order names are listed in: by their letters whatever their case ("alpha", "Beta",
// "gamma"), names alike but for case as stored.
bool NameBefore(std::wstring_view a, std::wstring_view b);
