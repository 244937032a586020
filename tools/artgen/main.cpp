// Draws every picture the game loads from data/gfx/, from code.
// Usage: velmorant-artgen OUTPUT_DIR            (writes GUI.png, wallpapers, logos, the skins, ...)
//        velmorant-artgen --contact-sheet FILE  (a sheet of every element in each state)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/artgen/art.h"
#include "tools/artgen/canvas.h"

namespace {

// Renders each picture and builds each table under dir, creating parent folders on the way. It
// stops at the first file that cannot be written and returns 1; otherwise it returns 0.
int WriteAll(const std::filesystem::path& dir)
{
    for (const sPictureFile& file : PictureFiles()) {
        std::filesystem::path path = dir / file.path;
        std::error_code ec;
        // Errors are caught in ec and ignored here; a folder that cannot be made shows up as the
        // write below failing.
        std::filesystem::create_directories(path.parent_path(), ec);
        cairo_surface_t* surface = file.render();
        bool ok = WritePng(surface, path.string());
        // The surface is destroyed before ok is checked, so it is freed on both the success and
        // the failure path.
        cairo_surface_destroy(surface);
        if (!ok) {
            std::cerr << path.string() << ": cannot write\n";
            return 1;
        }
    }
    for (const sTableFile& file : TableFiles()) {
        std::filesystem::path path = dir / file.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out << file.text();
        // flush reports, through the stream's state, a failed open as well as a failed write.
        if (!out.flush()) {
            std::cerr << path.string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}

int WriteContactSheet(const std::string& path)
{
    cairo_surface_t* atlas = RenderGuiAtlas();
    cairo_surface_t* sheet = RenderContactSheet(atlas);
    bool ok = WritePng(sheet, path);
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(atlas);
    if (!ok) {
        std::cerr << path << ": cannot write\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The argument count must match exactly. A lone argument that starts with '-' is refused, so a
    // misspelt option is not taken for a folder name.
    if (argc == 3 && std::string(argv[1]) == "--contact-sheet")
        return FinishDrawing(WriteContactSheet(argv[2]));
    if (argc == 2 && argv[1][0] != '-')
        return FinishDrawing(WriteAll(argv[1]));
    std::cerr << "usage: velmorant-artgen OUTPUT_DIR\n"
                 "       velmorant-artgen --contact-sheet FILE\n";
    // The usage error returns 2 without FinishDrawing, since no drawing was done.
    return 2;
}
