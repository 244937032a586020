#pragma once
// data\pbem\repo.dat: for every play-by-e-mail game played here, the player whose turn it is,
// and the last turn handed over from here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

constexpr int kPbemRepoRecordSize = 504;
constexpr int kPbemRepoNameUnits = 250; // 249 characters and the terminator

// The last turn this machine handed over in a game: the war's count of hand-overs with it
// (Info.ini's Save/PBEMHandOvers of the folder sent) and its turn. A folder of a lower count
// is an older turn, played here already. Kept at the end of the name's field, after its
// terminator, where games that read the name and the id alone never look; a name too long
// to leave the room keeps none.
struct sPbemHandOver
{
    int32_t handOvers = 0;
    int32_t turn = 0;
};

struct sPbemRepoEntry
{
    std::u16string name;
    int32_t playerId = 0;
    std::optional<sPbemHandOver> handedOver;
};

// False, with why, when the file cannot be opened or written (a full disk, a read-only
// folder: the system's reason): the caller tells the player, whose game goes on. A record
// that fails on its way leaves the file as it was. The turn handed over now, when given,
// is kept with the id; else the record keeps the one it had.
bool WritePbemRepositoryEntry(int playerId, const std::wstring& gameName, std::wstring* why = nullptr,
                              const std::optional<sPbemHandOver>& handedOver = std::nullopt);
// The record's last turn handed over from here; nothing without one (or without the file).
std::optional<sPbemHandOver> ReadPbemHandOver(const std::wstring& gameName);
// Makes the file empty, and its folder, when nothing is there yet: without it the first game
// by e-mail of a fresh machine could not be played. Why it could not be made, in the
// system's words (a read-only folder, a full disk), or nothing.
std::optional<std::wstring> MakePbemRepository();
// The stored id; a name without a record is stored with the player id of the next
// country of the turn order, which the callback gives. Nothing, with why, when the file
// cannot be read or the new record written.
std::optional<int> ReadPbemRepositoryEntry(const std::wstring& gameName, const std::function<int()>& nextPlayerId = {},
                                           std::wstring* why = nullptr);
