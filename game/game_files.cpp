// The small files of a game that the game object reads and a save writes back.
#include "core/fatal.h"
#include "core/log.h"
#include "game/game.h"
#include "game/load_files.h"
#include "game/save_files.h"
#include "platform/paths.h"

void WriteCommandersFile(const cGra& game, std::wstring_view folder)
{
    WriteSaveFileOrFail(JoinFolder(folder, L"commanders.csv"), EncodeCommanders(game.m_Commanders));
}

void cGra::LoadUnitNames(const sGameLoadRequest& request, const UnitNameSetter& setName)
{
    const std::wstring path = JoinPathPattern(request.folderPattern, L"unit_names.csv");
    std::string bytes = ReadLoadFileOrFail(path, L"Otwieram plik z szablonami nazw jednostek ze ďż˝cieďż˝kďż˝...");
    ReadUnitNames(bytes, int(m_Countries.size()), setName, path);
    // Kept as the file holds it, its line ends too (but an editor's mark), so that a save
    // carries the very same file.
    sFileRead kept = ReadBinaryFile(HostPath(path), kMaxTextFileBytes);
    if (kept.Ok() && kept.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        kept.bytes.erase(0, 3);
    m_UnitNamesFile = kept.Ok() ? std::move(kept.bytes) : std::move(bytes);
}

void WriteUnitNamesFile(const cGra& game, std::wstring_view folder)
{
    WriteSaveFileOrFail(JoinFolder(folder, L"unit_names.csv"), game.m_UnitNamesFile);
}
