/*
 * Keeps pictures as ARGB8888 SDL surfaces in memory and makes device textures from them on demand
 * for the renderer that is current. A generation counter, guarded by g_GenerationMutex, tells
 * which device textures are still valid. BeginRendererGeneration and EndRendererGeneration bracket
 * a renderer's life, and a texture made under an older generation is dropped without being
 * destroyed. Device textures released away from the render thread are queued, then destroyed on it
 * by FreeRetiredDeviceTextures. cTexture reads PNGs with libpng and other formats through
 * SDL_image, uploads its pixels again only after LockPixels/UnlockPixels, and builds a cached
 * chain of half-size copies for smaller scales.
 */
#include "platform/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Guards the current renderer, the generation and the queue of device textures waiting to be
// destroyed.
std::mutex g_GenerationMutex;
SDL_Renderer* g_CurrentRenderer = nullptr;
// Raised at each begin and end of a renderer, so a stored generation matches only while its
// renderer is current. After the first BeginRendererGeneration it is never 0, which lets
// RendererGenerationOf use 0 for no current renderer.
uint64_t g_Generation = 0;
std::vector<std::pair<SDL_Texture*, uint64_t>> g_Retired;
// A default id matches no running thread, so until SetRenderThread is called every release is
// queued rather than destroyed at once.
std::atomic<std::thread::id> g_RenderThread{};

// The generation is compared while the lock is held, so the renderer cannot end between the check
// and the destroy or the queueing.
void RetireDeviceTexture(SDL_Texture* texture, uint64_t generation)
{
    if (!texture)
        return;
    std::lock_guard<std::mutex> guard(g_GenerationMutex);
    if (generation != g_Generation)
        return; // its renderer is gone and took the copy with it
    if (IsRenderThread()) {
        SDL_DestroyTexture(texture);
        return;
    }
    g_Retired.emplace_back(texture, generation);
}

// Destroys the retired copies of the current renderer; the caller holds g_GenerationMutex.
void DestroyRetiredTextures()
{
    for (auto& [texture, generation] : g_Retired)
        if (generation == g_Generation)
            SDL_DestroyTexture(texture);
    // The whole queue is emptied, so each entry is handled only once.
    g_Retired.clear();
}

// Gives the clear pixels next to coloured ones the colour of those: a filtered picture
// then blends its edges with its own colour rather than with black. Growing also makes
// them as opaque as the most opaque of those neighbours, for one pass.
void BleedColours(SDL_Surface* surface, int passes, bool grow = false)
{
    const int w = surface->w, h = surface->h;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    auto at = [&](int x, int y) -> uint32_t& { return reinterpret_cast<uint32_t*>(base + y * surface->pitch)[x]; };
    // One flag per pixel, set for pixels with any alpha and for each pixel filled by an earlier
    // pass, so later passes spread from those even while they stay clear.
    std::vector<uint8_t> coloured(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            coloured[size_t(y) * size_t(w) + size_t(x)] = (at(x, y) >> 24) != 0;
    // Fills are gathered first and written after the scan, so a pixel filled in this pass becomes
    // a source only in the next one. Each pass therefore widens the coloured area by one pixel.
    std::vector<std::pair<int, uint32_t>> fills;
    for (int pass = 0; pass < passes; ++pass) {
        fills.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (coloured[size_t(y) * size_t(w) + size_t(x)])
                    continue;
                // The colour is the plain mean of the coloured pixels among the eight neighbours.
                // For example, a clear pixel beside two coloured ones with red 200 and 100 gets
                // red 150.
                uint32_t r = 0, g = 0, b = 0, n = 0, a = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !coloured[size_t(ny) * size_t(w) + size_t(nx)])
                            continue;
                        const uint32_t p = at(nx, ny);
                        r += (p >> 16) & 0xFF;
                        g += (p >> 8) & 0xFF;
                        b += p & 0xFF;
                        a = std::max(a, p >> 24);
                        ++n;
                    }
                // With grow, the first pass takes the alpha of the most opaque neighbour. Every
                // later pass, and every pass without grow, writes alpha 0.
                if (n)
                    fills.emplace_back(y * w + x, ((grow && pass == 0 ? a : 0u) << 24) | ((r / n) << 16) |
                                                      ((g / n) << 8) | (b / n));
            }
        // Stops early once no clear pixel touches a coloured one, which includes a picture with no
        // coloured pixel at all.
        if (fills.empty())
            break;
        for (const auto& [index, colour] : fills) {
            at(index % w, index / w) = colour; // clear unless grown: only its colour changes
            coloured[size_t(index)] = 1;
        }
    }
}

// The pixel format of the window the renderer draws on.
Uint32 ScreenFormat(SDL_Renderer* renderer)
{
    // Without a window the format is SDL_PIXELFORMAT_UNKNOWN, which GetDeviceTexture never takes
    // for RGB888.
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
}

} // namespace

// Gives 0 for a null renderer or one that is not current, and otherwise the generation that
// textures made now are stamped with.
uint64_t RendererGenerationOf(SDL_Renderer* renderer)
{
    std::lock_guard<std::mutex> guard(g_GenerationMutex);
    return renderer && renderer == g_CurrentRenderer ? g_Generation : 0;
}

void ReleaseDeviceTexture(SDL_Texture* texture, uint64_t generation) { RetireDeviceTexture(texture, generation); }

void SetRenderThread() { g_RenderThread = std::this_thread::get_id(); }
bool IsRenderThread() { return g_RenderThread.load() == std::this_thread::get_id(); }

// A new generation makes every device texture made before it stale. Queue entries left from an
// earlier generation are dropped without being destroyed.
void BeginRendererGeneration(SDL_Renderer* renderer)
{
    std::lock_guard<std::mutex> guard(g_GenerationMutex);
    ++g_Generation;
    g_CurrentRenderer = renderer;
    g_Retired.clear();
}

// Must run while the renderer still exists, because queued textures of its generation are
// destroyed here. The increment then makes every stored generation stale.
void EndRendererGeneration()
{
    std::lock_guard<std::mutex> guard(g_GenerationMutex);
    DestroyRetiredTextures();
    ++g_Generation;
    g_CurrentRenderer = nullptr;
}

void FreeRetiredDeviceTextures()
{
    std::lock_guard<std::mutex> guard(g_GenerationMutex);
    DestroyRetiredTextures();
}

// Takes ownership of the surface. A null one gives a 0x0 texture without pixels, which is where
// CreateTarget starts.
cTexture::cTexture(SDL_Surface* pixels)
    : m_Pixels(pixels), m_Width(pixels ? pixels->w : 0), m_Height(pixels ? pixels->h : 0)
{
}

// The device texture is destroyed or queued only if its generation is still the current one.
cTexture::~cTexture()
{
    RetireDeviceTexture(m_Device, m_DeviceGeneration);
    SDL_FreeSurface(m_Pixels);
}

namespace {

// Error state that libpng's callbacks reach through png_get_error_ptr.
struct sPngRead
{
    char message[256] = "";
};

// Copies libpng's message, cut to 255 characters, then jumps back to the setjmp in DecodePng,
// which frees whatever was allocated.
[[noreturn]] void PngFailed(png_structp png, png_const_charp message)
{
    auto* read = static_cast<sPngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are ignored; only errors stop a read.
void PngWarned(png_structp, png_const_charp) {}

// Decodes a PNG straight into the ARGB surface the picture keeps: SDL_image's surface and its
// converted copy were each zero-filled first, three passes over every pixel where one will do.
// Every colour type and depth ends as 8-bit B, G, R, A bytes, transparency as alpha, as the
// conversion of SDL_image's surface made them. Only plain data lives across the jumps.
SDL_Surface* DecodePng(std::FILE* file, sPngRead& read)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, PngFailed, PngWarned);
    if (!png) {
        std::snprintf(read.message, sizeof read.message, "out of memory");
        return nullptr;
    }
    png_infop info = png_create_info_struct(png);
    // volatile keeps the values these get after setjmp visible to the error path when png_error
    // jumps back.
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    // The jump target is already set, so a missing info struct is cleaned up like any other
    // failure.
    if (!info)
        png_error(png, "out of memory");
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    // Pictures without alpha get 0xFF after their colour bytes, so they come out opaque. Alpha
    // from the file or from tRNS takes that place instead.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image fill interlaced pictures pass by pass into the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The width limit keeps width*4 within an int pitch. The row size check confirms that the
    // transforms left exactly 4 bytes per pixel, for example 400 bytes for a width of 100.
    if (width > uint32_t(INT32_MAX / 4) || height > uint32_t(INT32_MAX) ||
        png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unsupported picture size or layout");
    const int pitch = int(width) * 4;
    void* pixels = SDL_SIMDAlloc(size_t(pitch) * height);
    if (!pixels)
        png_error(png, "out of memory");
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(width), int(height), 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        SDL_SIMDFree(pixels);
        png_error(png, "out of memory");
    }
    // The surface owns its pixels from here, as one SDL allocated itself.
    surface->flags = (surface->flags & ~Uint32(SDL_PREALLOC)) | SDL_SIMD_ALIGNED;
    // One pointer per row into the surface, so libpng writes straight into the final pixels.
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + size_t(y) * size_t(pitch);
    png_read_image(png, rows);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

} // namespace

// A file is taken for PNG by its 8-byte signature, not by its name. Anything else, including a
// file shorter than the signature, goes to SDL_image, which opens the file again. On failure null
// is returned, and error, when given, gets the path with libpng's or the C library's message, or
// SDL's own error text.
std::unique_ptr<cTexture> cTexture::LoadFromFile(const std::filesystem::path& path, std::string* error)
{
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        png_byte signature[8] = {};
        const bool isPng = std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
                           png_sig_cmp(signature, 0, sizeof signature) == 0;
        if (isPng) {
            // png_read_info reads the signature itself, so the file goes back to its start first.
            std::rewind(file);
            sPngRead read;
            SDL_Surface* argb = DecodePng(file, read);
            std::fclose(file);
            if (!argb) {
                if (error)
                    *error = path.string() + ": " + read.message;
                return nullptr;
            }
            return std::unique_ptr<cTexture>(new cTexture(argb));
        }
        std::fclose(file);
    } else {
        if (error)
            *error = path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The other formats SDL_image reads.
    SDL_Surface* decoded = IMG_Load(path.string().c_str());
    if (!decoded) {
        if (error)
            *error = IMG_GetError();
        return nullptr;
    }
    // Converted so that every texture has the one ARGB8888 layout the other methods index as
    // 32-bit pixels.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<cTexture>(new cTexture(argb));
}

// Sizes below 1 give null. The pixels start as 0, fully transparent black.
std::unique_ptr<cTexture> cTexture::CreateBlank(int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::unique_ptr<cTexture>(new cTexture(s));
}

// Takes ownership of the surface in every case. A surface of another format is freed after
// conversion, even when conversion fails and null is returned.
std::unique_ptr<cTexture> cTexture::AdoptSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb)
            return nullptr;
    }
    return std::unique_ptr<cTexture>(new cTexture(argb));
}

// A render target has a size but no pixels: LockPixels returns null and PixelAt returns 0. Its
// content exists only in the device texture, which GetDeviceTexture makes with target access.
std::unique_ptr<cTexture> cTexture::CreateTarget(int width, int height)
{
    if (width < 1 || height < 1)
        return nullptr;
    std::unique_ptr<cTexture> target(new cTexture(nullptr));
    target->m_Width = width;
    target->m_Height = height;
    target->m_Target = true;
    return target;
}

// Returns with m_Mutex held and pitch counted in pixels, not bytes. Each such call must be matched
// by UnlockPixels on the same thread. A texture without pixels returns null and locks nothing.
uint32_t* cTexture::LockPixels(int* pitch)
{
    if (!m_Pixels)
        return nullptr;
    m_Mutex.lock();
    if (pitch)
        *pitch = m_Pixels->pitch / 4;
    return static_cast<uint32_t*>(m_Pixels->pixels);
}

// Marks the pixels for upload at the next GetDeviceTexture and drops the half-size chain, which no
// longer matches them.
void cTexture::UnlockPixels()
{
    if (!m_Pixels)
        return;
    m_Dirty = true;
    m_Half.reset();
    m_Mutex.unlock();
}

// Coordinates out of range, and textures without pixels, give 0.
uint32_t cTexture::PixelAt(int x, int y) const
{
    if (!m_Pixels || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return 0;
    std::lock_guard<std::mutex> guard(m_Mutex);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_Pixels->pixels) + y * m_Pixels->pitch);
    return row[x];
}

// Returns null for any renderer but the current one, or when SDL cannot make the texture.
SDL_Texture* cTexture::GetDeviceTexture(SDL_Renderer* renderer)
{
    uint64_t generation;
    {
        std::lock_guard<std::mutex> guard(g_GenerationMutex);
        if (renderer != g_CurrentRenderer)
            return nullptr;
        generation = g_Generation;
    }
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (m_Device && m_DeviceGeneration != generation) {
        m_Device = nullptr; // made for a renderer that no longer exists
        m_Dirty = true;
    }
    if (!m_Device) {
        // An opaque picture drawn into has no alpha to keep: in the screen's own format it is
        // copied onto it as it stands, where a format with alpha is converted pixel by pixel.
        const Uint32 format =
            m_Target && m_Opaque && ScreenFormat(renderer) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                   : SDL_PIXELFORMAT_ARGB8888;
        // A new device texture has no valid content. m_Dirty forces the pixels to upload, and
        // m_TargetLost tells a target's owner, through TakeTargetLost, that it must draw the
        // target again.
        m_Device = SDL_CreateTexture(renderer, format, m_Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC,
                                     m_Width, m_Height);
        if (!m_Device)
            return nullptr;
        // Blend and scale modes are set on each new texture, since it does not take them from a
        // dropped one.
        SDL_SetTextureBlendMode(m_Device, m_Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_Device, m_Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        m_DeviceGeneration = generation;
        m_Dirty = true;
        m_TargetLost = true;
    }
    // Targets are drawn into on the device and have no pixels to upload.
    if (m_Target)
        return m_Device;
    if (m_Dirty) {
        // The whole picture is uploaded, however little of it changed.
        SDL_UpdateTexture(m_Device, nullptr, m_Pixels->pixels, m_Pixels->pitch);
        m_Dirty = false;
    }
    return m_Device;
}

// Turning smoothing on bleeds colour into clear pixels in two passes. Only pixels with alpha 0
// change, and only in colour, so turning smoothing off leaves nothing to undo. A change of cover
// discards the half-size chain, which was built with the old cover.
void cTexture::SetSmooth(bool smooth, eCover cover)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    if (smooth && !m_Smooth && m_Pixels) {
        BleedColours(m_Pixels, 2);
        m_Dirty = true;
    }
    m_Smooth = smooth;
    if (m_Cover != cover)
        m_Half.reset();
    m_Cover = cover;
    if (m_Device)
        SDL_SetTextureScaleMode(m_Device, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void cTexture::SetOpaque(bool opaque)
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    m_Opaque = opaque;
    if (m_Device)
        SDL_SetTextureBlendMode(m_Device, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Reports a device texture made anew since the last call and clears the flag, so each loss is seen
// once.
bool cTexture::TakeTargetLost()
{
    std::lock_guard<std::mutex> guard(m_Mutex);
    const bool lost = m_TargetLost;
    m_TargetLost = false;
    return lost;
}

// Halves the picture level times, each size rounding up: 5x3 becomes 3x2, then 2x1. A level of 0
// or less, a texture without pixels or a 1x1 picture gives the texture itself. Each half is built
// once and kept in m_Half, so repeated calls walk the cached chain.
cTexture* cTexture::Reduced(int level)
{
    if (level <= 0 || !m_Pixels || (m_Width == 1 && m_Height == 1))
        return this;
    if (!m_Half) {
        std::lock_guard<std::mutex> guard(m_Mutex);
        const int w = (m_Width + 1) / 2, h = (m_Height + 1) / 2;
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half)
            return this;
        const auto* src = static_cast<const uint8_t*>(m_Pixels->pixels);
        auto* dst = static_cast<uint8_t*>(half->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The colours are averaged by their coverage, so that edges do not darken.
                uint32_t sumA = 0, sumR = 0, sumG = 0, sumB = 0, maxA = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // On odd sizes the last column or row is reused, so the extra texel is
                        // counted twice rather than read past the edge.
                        const int sx = std::min(2 * x + dx, m_Width - 1), sy = std::min(2 * y + dy, m_Height - 1);
                        const uint32_t p = reinterpret_cast<const uint32_t*>(src + sy * m_Pixels->pitch)[sx];
                        const uint32_t a = p >> 24;
                        sumA += a;
                        maxA = std::max(maxA, a);
                        sumR += ((p >> 16) & 0xFF) * a;
                        sumG += ((p >> 8) & 0xFF) * a;
                        sumB += (p & 0xFF) * a;
                    }
                uint32_t out = 0;
                // Example: one red texel at alpha 255 beside three clear ones keeps red 255.
                // Averaged cover gives it alpha 63 (255/4), while the other covers give the
                // maximum, 255. Four clear texels give 0.
                if (sumA > 0)
                    out = ((m_Cover == kAverageCover ? sumA / 4 : maxA) << 24) | ((sumR / sumA) << 16) | ((sumG / sumA) << 8) |
                          (sumB / sumA);
                reinterpret_cast<uint32_t*>(dst + y * half->pitch)[x] = out;
            }
        // Tiles grow by a texel at every level, so that neighbours still overlap at any size.
        BleedColours(half, 2, m_Cover == kGrowCover);
        // The half takes on smoothing and cover, so its own halves are built the same way.
        m_Half.reset(new cTexture(half));
        m_Half->m_Smooth = m_Smooth;
        m_Half->m_Cover = m_Cover;
    }
    return m_Half->Reduced(level - 1);
}
