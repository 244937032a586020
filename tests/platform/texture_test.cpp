// Pictures decode on any thread and reach the renderer on the main thread only.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <thread>
#include <vector>

#include "platform/recording_renderer.h"
#include "platform/paths.h"
#include "platform/sdl_renderer.h"
#include "platform/texture.h"
#include "platform/window.h"
#include "tests/test_support.h"

namespace {

// The stages share `red` and `canvas` and must run in this order: decode on a worker thread,
// compare PNG kinds with SDL_image, draw both textures, then write and drop textures on other
// threads and draw again.
TEST(Texture, DecodedOnAnotherThreadDrawnOnTheMainOneAndWrittenPixelsReachTheScreen)
{
    std::unique_ptr<cWindow> window;
    std::unique_ptr<cSdlRenderer> device;
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenOffscreenScreen(64, 64, window, device));

    auto file = testing_support::MakeScratchDir("pictures") / "red.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // The fill value is in the surface's ARGB8888 layout, so 0xFFFF0000 is opaque red, the word
    // PixelAt is checked against below.
    SDL_FillRect(s, nullptr, 0xFFFF0000);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);

    std::unique_ptr<cTexture> red;
    // join() finishes the worker before `red` is read, so its assignment is visible to the ASSERT
    // that follows.
    std::thread loader([&] { red = cTexture::LoadFromFile(file); });
    loader.join();
    ASSERT_TRUE(red);
    EXPECT_EQ(red->PixelAt(4, 4), 0xFFFF0000u);
    EXPECT_FALSE(cTexture::LoadFromFile(file.parent_path() / "none.png"));

    // Every kind of PNG a painting program writes decodes to the pixels SDL_image gives.
    const uint8_t palette[] = {10, 20, 30, 255, 200, 100, 0, 128, 0, 0, 0, 0};
    // PNG_FORMAT_LINEAR_Y holds 16-bit samples, so PNG_IMAGE_SIZE gives it two bytes per pixel;
    // the colour-mapped kind gives one index byte per pixel.
    const std::initializer_list<uint32_t> formats = {PNG_FORMAT_GRAY, PNG_FORMAT_GA,       PNG_FORMAT_RGB,
                                                     PNG_FORMAT_RGBA, PNG_FORMAT_LINEAR_Y, PNG_FORMAT_RGBA_COLORMAP};
    for (uint32_t format : formats) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 5;
        image.height = 3;
        image.format = format;
        // Only the colour-mapped format reads this: three RGBA entries, the 12 bytes of `palette`.
        image.colormap_entries = 3;
        std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
        // For the colour-mapped kind each byte is an index 0, 1 or 2 into those three entries; the
        // others get bytes stepping by 37 from 11, wrapping at 256 (11, 48, 85, ...), so
        // neighbouring samples differ.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = format & PNG_FORMAT_FLAG_COLORMAP ? uint8_t(i % 3) : uint8_t(i * 37 + 11);
        auto kind = file.parent_path() / ("kind" + std::to_string(format) + ".png");
        // A row stride of 0 means rows packed at the image's own width, matching a buffer sized by
        // PNG_IMAGE_SIZE; convert_to_8bit of 0 keeps the linear format's 16-bit samples.
        ASSERT_TRUE(png_image_write_to_file(&image, kind.string().c_str(), 0, bytes.data(), 0, palette));
        auto ours = cTexture::LoadFromFile(kind);
        SDL_Surface* loaded = IMG_Load(kind.string().c_str());
        // Converting to ARGB8888 puts SDL_image's result in the layout PixelAt returns, so whole
        // words compare.
        SDL_Surface* theirs = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(ours && theirs) << format;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(ours->PixelAt(x, y), static_cast<uint32_t*>(theirs->pixels)[y * theirs->pitch / 4 + x])
                    << format << " at " << x << "," << y;
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(loaded);
    }
    std::string why;
    const auto cut = file.parent_path() / "cut.png";
    // Forty bytes keep the 8-byte PNG signature and the 25-byte IHDR chunk but cut off the image
    // data, so decoding fails after the file is taken as a PNG.
    WriteWholeFile(cut, ReadWholeFile(file).value().substr(0, 40));
    EXPECT_FALSE(cTexture::LoadFromFile(cut, &why));
    // The reason text must name the file it failed on.
    EXPECT_NE(why.find("cut.png"), std::string::npos) << why;

    auto canvas = cTexture::CreateBlank(8, 8);
    auto drawBoth = [&] {
        device->BeginScene();
        device->Clear(0xFF000000);
        sQuad q;
        q.src = sRectF{0, 0, 8, 8};
        q.texture = red.get();
        q.corners[0] = {0, 0};
        q.corners[1] = {8, 0};
        q.corners[2] = {8, 8};
        q.corners[3] = {0, 8};
        device->DrawQuad(q);
        q.texture = canvas.get();
        // Moving every corner 16 to the right puts the canvas at x 16..24, so pixel (20, 4)
        // samples it while (4, 4) samples `red`.
        for (auto& c : q.corners)
            c.x += 16;
        device->DrawQuad(q);
        device->EndScene();
        return device->ReadPixels();
    };
    auto pixels = drawBoth();
    // On the 64-wide screen, index 4 * 64 + 4 is pixel (4, 4); the mask drops the alpha byte
    // before comparing.
    EXPECT_EQ(pixels[4 * 64 + 4] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[4 * 64 + 20] & 0xFFFFFF, 0u); // blank and transparent

    // Pixels written (here on another thread) show at the next draw.
    std::thread writer([&] {
        int pitch = 0;
        // The pointer is indexed as p[y * pitch + x] over uint32_t, so this pitch counts pixels,
        // not bytes.
        uint32_t* p = canvas->LockPixels(&pitch);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                p[y * pitch + x] = 0xFF00FF00;
        canvas->UnlockPixels();
    });
    writer.join();
    pixels = drawBoth();
    EXPECT_EQ(pixels[4 * 64 + 20] & 0xFFFFFF, 0x00FF00u);

    // A texture dropped on another thread leaves its renderer copy for the main thread.
    std::thread dropper([&] { red.reset(); });
    dropper.join();
    // `red` is now null, so this frame draws its first quad with no texture, giving the main
    // thread a frame after the drop.
    drawBoth();
    // Both textures are released while the device still exists.
    canvas.reset();
    device.reset();
}

} // namespace

namespace {

// A 4 x 2 picture: an opaque red pixel, a half-clear blue one, the rest clear.
std::unique_ptr<cTexture> Speckle()
{
    auto t = cTexture::CreateBlank(4, 2);
    int pitch = 0;
    uint32_t* p = t->LockPixels(&pitch);
    // Both written pixels lie in row 0, p[0] at (0, 0) and p[2] at (2, 0), so pitch is not needed.
    p[0] = 0xFFFF0000u;
    p[2] = 0x800000FFu;
    t->UnlockPixels();
    return t;
}

TEST(Texture, SmallerLevelsAverageKeepOrGrowTheCoverOfWhatTheyShow)
{
    auto average = Speckle();
    average->SetSmooth(true);
    // Each level halves both sides: 4 x 2 becomes 2 x 1, each pixel drawn from a 2 x 2 block.
    cTexture* half = average->Reduced(1);
    ASSERT_EQ(half->Width(), 2);
    ASSERT_EQ(half->Height(), 1);
    // Colours are not darkened by the clear pixels they are averaged with.
    EXPECT_EQ(half->PixelAt(0, 0), 0x3FFF0000u);
    // Alpha is the block's mean: 0x80 / 4 = 0x20 here, and 0xFF / 4 = 0x3F at (0, 0); colour is
    // weighted by alpha, so it stays full.
    EXPECT_EQ(half->PixelAt(1, 0), 0x200000FFu);
    // Reduced returns a pointer: 4 x 2 reaches 1 x 1 at level 2, and deeper requests give that
    // same texture.
    EXPECT_EQ(average->Reduced(5), average->Reduced(2)); // one pixel is the smallest

    auto kept = Speckle();
    // With kKeepCover each level pixel keeps the strongest alpha of its block, so red stays 0xFF
    // and blue 0x80.
    kept->SetSmooth(true, cTexture::kKeepCover);
    EXPECT_EQ(kept->Reduced(1)->PixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(kept->Reduced(1)->PixelAt(1, 0), 0x800000FFu);

    auto grown = cTexture::CreateBlank(8, 2);
    int pitch = 0;
    grown->LockPixels(&pitch)[0] = 0xFF00FF00u;
    grown->UnlockPixels();
    grown->SetSmooth(true, cTexture::kGrowCover);
    // The clear pixel beside the green one is green and opaque at the next level.
    EXPECT_EQ(grown->Reduced(1)->PixelAt(1, 0), 0xFF00FF00u);
    // Pixel (3, 0) covers x 6..7, too far from the green one, and stays clear.
    EXPECT_EQ(grown->Reduced(1)->PixelAt(3, 0) >> 24, 0u);
    // Writing the pixels drops the levels.
    grown->LockPixels(&pitch)[0] = 0xFF0000FFu;
    grown->UnlockPixels();
    // Blue shows this level was built from the new pixels, not the green one read above.
    EXPECT_EQ(grown->Reduced(1)->PixelAt(0, 0), 0xFF0000FFu);
}

TEST(Texture, ARenderTargetHasNoPixelsAndTheRecordingShowsWhereDrawingGoes)
{
    auto target = cTexture::CreateTarget(32, 16);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->IsTarget());
    int pitch = 0;
    EXPECT_EQ(target->LockPixels(&pitch), nullptr);
    EXPECT_EQ(target->PixelAt(1, 1), 0u);
    // A zero side makes creation fail.
    EXPECT_FALSE(cTexture::CreateTarget(0, 5));
    cRecordingRenderer device;
    EXPECT_TRUE(device.SetRenderTarget(target.get()));
    device.SetRenderTarget(nullptr);
    // The recorder logs each SetRenderTarget call; the return to the screen is recorded with a
    // null target.
    ASSERT_EQ(device.Calls().size(), 2u);
    EXPECT_EQ(device.Calls()[0].kind, sRecordedCall::kTarget);
    EXPECT_EQ(device.Calls()[0].target, target.get());
    EXPECT_EQ(device.Calls()[1].target, nullptr);
}

// The map's tiles: opaque pictures drawn into, then copied onto the screen at every frame.
TEST(Texture, AnOpaqueTargetIsMadeInTheScreensFormatAndCopiesOntoItAsDrawn)
{
    std::unique_ptr<cWindow> window;
    std::unique_ptr<cSdlRenderer> device;
    ASSERT_NO_FATAL_FAILURE(testing_support::OpenOffscreenScreen(64, 64, window, device));
    ASSERT_EQ(SDL_GetWindowPixelFormat(window->GetSdlWindow()), Uint32(SDL_PIXELFORMAT_RGB888));
    auto tile = cTexture::CreateTarget(16, 16);
    tile->SetOpaque(true);
    auto clear = cTexture::CreateTarget(16, 16);
    auto formatOf = [&](cTexture& t) {
        Uint32 format = 0;
        // SDL_QueryTexture fills only the format; the other outputs are null.
        SDL_QueryTexture(t.GetDeviceTexture(device->GetSdlRenderer()), &format, nullptr, nullptr, nullptr);
        return format;
    };
    EXPECT_EQ(formatOf(*tile), Uint32(SDL_PIXELFORMAT_RGB888));
    // One that is not opaque keeps what shows through it.
    EXPECT_EQ(formatOf(*clear), Uint32(SDL_PIXELFORMAT_ARGB8888));

    // A half-clear colour blended into the tile shows on the screen as it was blended there.
    ASSERT_TRUE(device->SetRenderTarget(tile.get()));
    device->Clear(0xFF000000);
    device->FillRect(sRectF{0, 0, 16, 16}, 0x80FF8040);
    device->SetRenderTarget(nullptr);
    device->BeginScene();
    device->Clear(0xFF0000FF);
    sQuad q;
    q.texture = tile.get();
    q.src = sRectF{0, 0, 16, 16};
    q.corners[0] = {8, 8};
    q.corners[1] = {24, 8};
    q.corners[2] = {24, 24};
    q.corners[3] = {8, 24};
    device->DrawQuad(q);
    device->EndScene();
    const std::vector<uint32_t> pixels = device->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // Pixel (16, 16) is the centre of the tile drawn at 8..24.
    const uint32_t shown = pixels[16 * 64 + 16] & 0xFFFFFF;
    // 0x80FF8040 at alpha about one half over black gives about 0xFF/2 = 0x80, 0x80/2 = 0x40 and
    // 0x40/2 = 0x20; the opaque tile copies these over the blue, with nothing showing through.
    EXPECT_NEAR(int(shown >> 16), 0x80, 1);
    EXPECT_NEAR(int((shown >> 8) & 0xFF), 0x40, 1);
    EXPECT_NEAR(int(shown & 0xFF), 0x20, 1);
    // Pixel (4, 4) lies outside the quad and keeps the blue clear colour.
    EXPECT_EQ(pixels[4 * 64 + 4] & 0xFFFFFF, 0x0000FFu);
    tile.reset();
    clear.reset();
    device.reset();
}

} // namespace
