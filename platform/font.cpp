/*
 * Finds font files through fontconfig and draws text with SDL_ttf as cached textures. Create picks
 * the file for a face and weight, asks for synthetic bold when the matched face is lighter than
 * asked, and sizes the face so its line fills the cell height. A character the main face lacks is
 * drawn by another desktop face found for it and remembered. Runs cuts text into stretches of one
 * face, which TextWidth sums and RenderLine pastes onto one surface. Line pictures, plain or with
 * shadow copies baked in, sit in two-generation caches; fontconfig calls hold g_FontconfigMutex,
 * and the drawing and measuring entry points hold m_Mutex.
 */
#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/text.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace {

std::mutex g_FontconfigMutex;
// Each cache turns over at this count: the full current map becomes the older one and the previous
// older one is dropped, so at most twice this many pictures of each kind are held.
constexpr size_t kMaxCachedLines = 512;

bool InitTtf()
{
    // Evaluated once; a failed TTF_Init is remembered and never retried.
    static bool ok = [] { return TTF_WasInit() > 0 || TTF_Init() == 0; }();
    return ok;
}

} // namespace

namespace {

// fontconfig's best face of the family, or with the character, near the weight; null when
// there is none. The caller holds g_FontconfigMutex and destroys the match.
FcPattern* BestFace(const std::string& family, std::optional<wchar_t> character, int weight)
{
    // Freed at exit, so that a leak check finds none of it: matching fontconfig's blocks against
    // a suppression would load the symbolizer into every test process.
    static const bool initialised = [] {
        if (!FcInit())
            return false;
        // Registered only after FcInit succeeds, so FcFini never runs on a fontconfig that did not
        // start.
        std::atexit(FcFini);
        return true;
    }();
    if (!initialised)
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // With a character, the pattern asks for a charset holding it. The pattern takes its own
    // reference to the set, so the set is destroyed here.
    if (character) {
        if (FcCharSet* wanted = FcCharSetCreate()) {
            if (FcCharSetAddChar(wanted, FcChar32(*character)))
                FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
            FcCharSetDestroy(wanted);
        }
    } else {
        // A face of pictures in fixed sizes (colour emoji) serves only the characters others lack.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    }
    // FcWeightFromOpenType maps the OpenType scale, clamped to its 1 to 1000 range, onto
    // fontconfig's own weights.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Configuration rules come first, then defaults for what remains unset: the order FcFontMatch
    // expects of its pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

std::filesystem::path FileOf(FcPattern* match)
{
    FcChar8* path = nullptr;
    // The string belongs to match; it is copied into the path before the caller destroys match.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        return reinterpret_cast<const char*>(path);
    return {};
}

} // namespace

std::filesystem::path FindFontFile(std::wstring_view face, int weight, bool* syntheticBold)
{
    std::lock_guard<std::mutex> guard(g_FontconfigMutex);
    if (syntheticBold)
        *syntheticBold = false;
    FcPattern* match = BestFace(WideToUtf8(face), std::nullopt, weight);
    if (!match)
        return {};
    const std::filesystem::path file = FileOf(match);
    int matchedWeight = 0;
    // Synthetic bold is asked only when bold was wanted and the face found is lighter than
    // demibold. Asking 700 of a family with only a regular face gives the regular file and true.
    if (syntheticBold && FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight) == FcResultMatch)
        *syntheticBold = weight >= 600 && matchedWeight < FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
    return file;
}

std::filesystem::path FindFontFileWith(wchar_t character, int weight)
{
    std::lock_guard<std::mutex> guard(g_FontconfigMutex);
    FcPattern* match = BestFace({}, character, weight);
    if (!match)
        return {};
    // The best match is given whether or not it has the character.
    FcCharSet* has = nullptr;
    // The match's charset is checked, so a face lacking the character gives an empty path and the
    // caller keeps its own face.
    const bool hasIt =
        FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, FcChar32(character));
    const std::filesystem::path file = hasIt ? FileOf(match) : std::filesystem::path();
    FcPatternDestroy(match);
    return file;
}

namespace {

// Opens the face sized so that its line (ascent plus descent) fills the cell height; the size
// it takes is given.
TTF_Font* OpenSized(const std::filesystem::path& file, int height, int& size)
{
    // Opened first with the cell height as its size, only to measure its line height at that size.
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), height);
    if (!font)
        return nullptr;
    int lineHeight = std::max(1, TTF_FontHeight(font));
    // Scaled so the line fills the height: height 20 with a line of 24 at size 20 gives round(400
    // / 24) = 17. The loop then only steps down while the line still overshoots, so a line shorter
    // than the cell stays as rounding made it.
    size = std::max(1, int(std::lround(double(height) * height / lineHeight)));
    TTF_SetFontSize(font, size);
    while (size > 1 && TTF_FontHeight(font) > height)
        TTF_SetFontSize(font, --size);
    return font;
}

} // namespace

std::unique_ptr<cFont> cFont::Create(cRenderer* device, std::wstring_view face, int height, int weight)
{
    if (height < 1 || !InitTtf())
        return nullptr;
    bool bold = false;
    std::filesystem::path file = FindFontFile(face, weight, &bold);
    if (file.empty())
        return nullptr;
    int size = 0;
    TTF_Font* font = OpenSized(file, height, size);
    if (!font)
        return nullptr;
    // The face found is lighter than asked, so SDL_ttf thickens its glyphs itself.
    if (bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    std::unique_ptr<cFont> result(new cFont());
    result->m_Device = device;
    result->m_Font = font;
    result->m_Height = height;
    result->m_Weight = weight;
    result->m_Size = size;
    return result;
}

cFont::~cFont()
{
    // Cached pictures go first, then every other face opened (a failed open holds null), then the
    // main face.
    m_Lines.clear();
    m_OlderLines.clear();
    m_BackedLines.clear();
    m_OlderBackedLines.clear();
    for (auto& [file, other] : m_OtherFaces)
        if (other.face)
            TTF_CloseFont(other.face);
    if (m_Font)
        TTF_CloseFont(m_Font);
}

TTF_Font* cFont::FaceFor(wchar_t c) const
{
    // ASCII is taken from the main face without asking it.
    if (c < 0x80 || TTF_GlyphIsProvided32(m_Font, Uint32(c)))
        return m_Font;
    // Each character is looked up once: the answer is kept in m_FaceOf, including the main face
    // when no other face has it.
    if (const auto known = m_FaceOf.find(c); known != m_FaceOf.end())
        return known->second;
    // Another face of the desktop with the character (a name in Chinese, an emoji): without
    // one, the face's own empty box is drawn.
    TTF_Font* face = m_Font;
    if (const std::filesystem::path file = FindFontFileWith(c, m_Weight); !file.empty()) {
        // Keyed by file, so characters found in one file share one open face. A file that failed
        // to open stays in the map with a null face and is not opened again.
        auto [open, added] = m_OtherFaces.try_emplace(file.string(), sOtherFace{});
        if (added)
            open->second = OpenOtherFace(file);
        if (open->second.face)
            face = open->second.face;
    }
    m_FaceOf.emplace(c, face);
    return face;
}

cFont::sOtherFace cFont::OpenOtherFace(const std::filesystem::path& file) const
{
    // Its letters as large as this face's (the line of a Chinese face is taller for the same
    // letters): they stand on the baseline, and what reaches past the line is cut. A face of
    // pictures in fixed sizes (colour emoji) takes no size: its pieces are scaled to the line.
    sOtherFace other{TTF_OpenFont(file.string().c_str(), m_Size), false};
    if (other.face) {
        // A face whose line height does not change when its size doubles has only fixed-size
        // pictures; its size is then put back.
        const int height = TTF_FontHeight(other.face);
        TTF_SetFontSize(other.face, m_Size * 2);
        other.fixedSize = TTF_FontHeight(other.face) == height;
        TTF_SetFontSize(other.face, m_Size);
    }
    return other;
}

bool cFont::IsFixedSize(TTF_Font* face) const
{
    return std::any_of(m_OtherFaces.begin(), m_OtherFaces.end(),
                       [face](const auto& other) { return other.second.face == face && other.second.fixedSize; });
}

std::vector<cFont::sRun> cFont::Runs(std::wstring_view text) const
{
    std::vector<sRun> runs;
    for (wchar_t c : text) {
        TTF_Font* face = FaceFor(c);
        // Neighbouring characters of one face form one run: if the main face lacks 中, "ab中c" gives
        // "ab", "中" and "c".
        if (runs.empty() || runs.back().face != face)
            runs.push_back({face, {}, 0});
        runs.back().text += c;
    }
    for (sRun& run : runs) {
        // A run SDL_ttf cannot measure counts as zero wide. A fixed-size run taller than the line
        // is scaled, so a 136 × 136 emoji on a 20-pixel line counts 20 wide.
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.face, WideToUtf8(run.text).c_str(), &w, &h) != 0)
            w = h = 0;
        // A face of fixed sizes larger than the line is scaled down to it.
        run.width = h > m_Height && IsFixedSize(run.face) ? int(std::lround(double(w) * m_Height / h)) : w;
    }
    return runs;
}

bool cFont::CanDraw(wchar_t c) const
{
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    return TTF_GlyphIsProvided32(FaceFor(c), Uint32(c)) != 0;
}

int cFont::TextWidth(std::wstring_view text) const
{
    if (text.empty())
        return 0;
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    int width = 0;
    for (const sRun& run : Runs(text))
        width += run.width;
    return width;
}

SDL_Surface* cFont::RenderLine(const std::wstring& line) const
{
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<sRun> runs = Runs(line);
    if (runs.size() == 1 && runs.front().face == m_Font)
        return TTF_RenderUTF8_Blended(m_Font, WideToUtf8(line).c_str(), white);
    // Pieces of other faces stand on the line's baseline, one after the other.
    int width = 0;
    for (const sRun& run : runs)
        width += run.width;
    // The surface is as tall as the main face's line and at least one pixel each way.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, TTF_FontHeight(m_Font)), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!whole)
        return nullptr;
    int x = 0;
    for (const sRun& run : runs) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.face, WideToUtf8(run.text).c_str(), white);
        if (piece) {
            // Without blending, the piece's alpha is copied as it stands instead of being laid
            // over the surface's transparent pixels.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Fixed-size pictures taller than the line are squeezed into the run's width and the
            // line height.
            if (piece->h > m_Height && IsFixedSize(run.face)) {
                SDL_Rect to{x, 0, run.width, m_Height};
                SDL_BlitScaled(piece, nullptr, whole, &to);
            } else {
                // Baselines meet: with a main ascent of 16 and a piece's ascent of 18, the piece
                // starts at y = -2 and its top two rows fall outside.
                SDL_Rect to{x, TTF_FontAscent(m_Font) - TTF_FontAscent(run.face), piece->w, piece->h};
                SDL_BlitSurface(piece, nullptr, whole, &to);
            }
            SDL_FreeSurface(piece);
        }
        x += run.width;
    }
    return whole;
}

cTexture* cFont::LinePicture(const std::wstring& line)
{
    auto it = m_Lines.find(line);
    if (it != m_Lines.end())
        return it->second.get();
    // A line found in the older cache moves back into the current one, so a line still being drawn
    // outlives the next turnover.
    auto older = m_OlderLines.find(line);
    if (older != m_OlderLines.end()) {
        cTexture* raw = older->second.get();
        m_Lines.emplace(line, std::move(older->second));
        m_OlderLines.erase(older);
        return raw;
    }
    if (m_Lines.size() >= kMaxCachedLines) {
        m_OlderLines = std::move(m_Lines);
        m_Lines.clear();
    }
    std::unique_ptr<cTexture> picture = cTexture::AdoptSurface(RenderLine(line));
    cTexture* raw = picture.get();
    // Only a picture that rendered is cached; a failed one is tried again on the next draw.
    if (picture)
        m_Lines.emplace(line, std::move(picture));
    return raw;
}

int cFont::DrawText(cSprite* sprite, std::wstring_view text, int count, sRect* rect, uint32_t format, tColor color,
                    float depth)
{
    if (count >= 0 && size_t(count) < text.size())
        text = text.substr(0, size_t(count));
    sRect area = rect ? *rect : sRect{};
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    // DT_CALCRECT only measures: the rectangle is given the text's extent and nothing is drawn.
    if (format & DT_CALCRECT) {
        int height = CalcTextExtent(*this, text, area, format);
        if (rect)
            *rect = area;
        return height;
    }
    sTextLayout layout = LayoutText(*this, text, area, format);
    bool clip = !(format & DT_NOCLIP);
    for (const auto& line : layout.lines) {
        if (line.text.empty())
            continue;
        cTexture* picture = LinePicture(line.text);
        if (!picture)
            continue;
        sRectF src{0, 0, float(picture->Width()), float(picture->Height())};
        sRectF dst{float(line.x), float(line.y), float(line.x + picture->Width()), float(line.y + picture->Height())};
        if (clip) {
            // Cut the piece at the rectangle; what lies outside is not drawn at all.
            sRectF cut{std::max(dst.left, float(area.left)), std::max(dst.top, float(area.top)),
                       std::min(dst.right, float(area.right)), std::min(dst.bottom, float(area.bottom))};
            if (cut.right <= cut.left || cut.bottom <= cut.top)
                continue;
            // The source is cut by the same amounts as the destination, since picture and screen
            // are one to one.
            src = sRectF{cut.left - dst.left, cut.top - dst.top, cut.right - dst.left, cut.bottom - dst.top};
            dst = cut;
        }
        // Drawn through the sprite batch when one is open, otherwise as a quad straight to the
        // device; with neither, nothing is drawn.
        if (sprite && sprite->IsBegun()) {
            sprite->DrawF(picture, src, sPointF{dst.left, dst.top}, depth, color);
        } else if (m_Device) {
            sQuad quad;
            quad.texture = picture;
            quad.src = src;
            quad.color = color;
            quad.corners[0] = {dst.left, dst.top};
            quad.corners[1] = {dst.right, dst.top};
            quad.corners[2] = {dst.right, dst.bottom};
            quad.corners[3] = {dst.left, dst.bottom};
            m_Device->DrawQuad(quad);
        }
    }
    return layout.height;
}

size_t cFont::sBackedHash::operator()(const sBackedKeyView& k) const
{
    size_t h = std::hash<std::wstring_view>()(k.text);
    // The usual hash combine with the golden-ratio constant; the colour pair and then each offset
    // are mixed in, in order.
    auto mix = [&h](uint64_t v) { h ^= size_t(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(uint64_t(k.color) << 32 | k.backColor);
    for (const sTextOffset& o : k.offsets)
        mix(uint64_t(uint32_t(o.x)) << 32 | uint32_t(o.y));
    return h;
}

bool cFont::sBackedEqual::Same(const sBackedKeyView& a, const sBackedKeyView& b)
{
    // The four-iterator std::equal also requires equal lengths.
    return a.text == b.text && a.color == b.color && a.backColor == b.backColor &&
           std::equal(a.offsets.begin(), a.offsets.end(), b.offsets.begin(), b.offsets.end());
}

const cFont::sBackedLine& cFont::BackedLine(const sBackedKeyView& key)
{
    if (auto it = m_BackedLines.find(key); it != m_BackedLines.end())
        return it->second;
    if (auto older = m_OlderBackedLines.find(key); older != m_OlderBackedLines.end()) {
        auto node = m_OlderBackedLines.extract(older);
        return m_BackedLines.insert(std::move(node)).position->second;
    }
    if (m_BackedLines.size() >= kMaxCachedLines) {
        m_OlderBackedLines = std::move(m_BackedLines);
        m_BackedLines.clear();
    }
    sBackedLine made;
    std::wstring line;
    // Line breaks are dropped, so the key draws as one line.
    for (wchar_t c : key.text)
        if (c != L'\n' && c != L'\r')
            line += c;
    std::unique_ptr<cTexture> glyphs = cTexture::AdoptSurface(line.empty() ? nullptr : RenderLine(line));
    int glyphsPitch = 0;
    const uint32_t* in = glyphs ? glyphs->LockPixels(&glyphsPitch) : nullptr;
    if (in) {
        made.width = TextWidth(line);
        // Starting from zero keeps the unshifted main copy inside the box.
        int left = 0, top = 0, right = 0, bottom = 0;
        for (const sTextOffset& o : key.offsets) {
            left = std::min(left, o.x);
            top = std::min(top, o.y);
            right = std::max(right, o.x);
            bottom = std::max(bottom, o.y);
        }
        made.origin = {left, top};
        // Glyphs of 50 × 20 with offsets (1, 1) and (-1, 0) give left -1, top 0, right 1 and
        // bottom 1: a 52 × 21 picture whose origin is (-1, 0).
        const int gw = glyphs->Width(), gh = glyphs->Height(), w = gw + right - left, h = gh + bottom - top;
        made.picture = cTexture::CreateBlank(w, h);
        int pitch = 0;
        uint32_t* out = made.picture ? made.picture->LockPixels(&pitch) : nullptr;
        if (out) {
            // Each copy laid over the ones before as the renderer would blend them one by one,
            // premultiplied, so that the layers add up the same in one picture.
            struct sLayer
            {
                tColor color;
                sTextOffset at;
            };
            std::vector<sLayer> layers;
            for (const sTextOffset& o : key.offsets)
                layers.push_back({key.backColor, o});
            // The main colour is laid last, on top of every shadow copy.
            layers.push_back({key.color, {0, 0}});
            // The glyphs are white: their alpha is their coverage.
            auto coverage = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= gw || y >= gh)
                    return 0.0f;
                return float(in[size_t(y) * size_t(glyphsPitch) + size_t(x)] >> 24) / 255.0f;
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float r = 0, g = 0, b = 0, a = 0;
                    for (const sLayer& l : layers) {
                        // Each layer's glyph pixel is read at the point shifted back by the
                        // layer's offset and by the box's corner.
                        const float k = coverage(x + left - l.at.x, y + top - l.at.y) * float(ColorA(l.color)) / 255.0f;
                        // Source-over in premultiplied form: r, g and b carry colour times alpha.
                        r = float(ColorR(l.color)) * k + r * (1 - k);
                        g = float(ColorG(l.color)) * k + g * (1 - k);
                        b = float(ColorB(l.color)) * k + b * (1 - k);
                        a = k + a * (1 - k);
                    }
                    // Divided back by alpha for the straight ARGB the texture holds; a pixel
                    // nothing covers stays fully transparent.
                    auto straight = [a](float v) { return unsigned(std::lround(std::clamp(v / a, 0.0f, 255.0f))); };
                    out[size_t(y) * size_t(pitch) + size_t(x)] =
                        a > 0 ? MakeArgb(unsigned(std::lround(a * 255.0f)), straight(r), straight(g), straight(b)) : 0;
                }
            made.picture->UnlockPixels();
        }
        glyphs->UnlockPixels();
    }
    // The view points at the caller's text and offsets, so the stored key copies both.
    sBackedKey stored{std::wstring(key.text), key.color, key.backColor,
                      std::vector<sTextOffset>(key.offsets.begin(), key.offsets.end())};
    return m_BackedLines.emplace(std::move(stored), std::move(made)).first->second;
}

int cFont::DrawBackedLine(cSprite* sprite, std::wstring_view text, const sRect& rect, uint32_t format, tColor color,
                          tColor backColor, std::span<const sTextOffset> offsets, float depth)
{
    if (text.empty())
        return 0;
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    const sBackedLine& line = BackedLine(sBackedKeyView{text, color, backColor, offsets});
    if (line.picture) {
        // The origin moves the picture so its unshifted copy stands where aligned text would;
        // vertical alignment uses the cell height.
        const float x = float(AlignedLineX(rect, line.width, format) + line.origin.x);
        const float y = float(AlignedBlockY(rect, m_Height, format) + line.origin.y);
        const sRectF src{0, 0, float(line.picture->Width()), float(line.picture->Height())};
        if (sprite && sprite->IsBegun()) {
            // The tint is white because the colours are already baked into the picture.
            sprite->DrawF(line.picture.get(), src, sPointF{x, y}, depth, 0xFFFFFFFF);
        } else if (m_Device) {
            sQuad quad;
            quad.texture = line.picture.get();
            quad.src = src;
            quad.corners[0] = {x, y};
            quad.corners[1] = {x + src.right, y};
            quad.corners[2] = {x + src.right, y + src.bottom};
            quad.corners[3] = {x, y + src.bottom};
            m_Device->DrawQuad(quad);
        }
    }
    return m_Height;
}

void cFont::OnLostDevice()
{
    // Pictures are dropped with the device; each is rendered again on its next draw.
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    m_Lines.clear();
    m_OlderLines.clear();
    m_BackedLines.clear();
    m_OlderBackedLines.clear();
}

void cFont::OnResetDevice()
{
    std::lock_guard<std::recursive_mutex> guard(m_Mutex);
    m_Lines.clear();
    m_OlderLines.clear();
    m_BackedLines.clear();
    m_OlderBackedLines.clear();
}
