/*
 * Turns labels into SDL textures. Get builds a key from the style and asks the texture cache; on a
 * miss Render draws the lines with fonts obtained from Font, composes them on one ARGB surface
 * through BlendOver, and Get uploads the result and gives it to the cache. Fonts are shared and
 * resized in place, so a TTF_Font pointer keeps its size only until the next Font call for the
 * same weight and outline.
 */
#include "engine/platform/sdl/text_textures.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_resource_reader.h"

namespace engine {
namespace {

constexpr size_t kMaxFonts = 48;
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/comfortaa/";

uint32_t Pack(SDL_Color c) { return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a; }

// Straight-alpha "over" of src onto dst at (x, y); both ARGB8888. SDL's own blit would darken
// soft glyph edges when the destination is still transparent.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                       std::ptrdiff_t{sy} * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + std::ptrdiff_t{dy} * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t s = srow[sx];
            uint32_t sa = s >> 24;
            if (sa == 0) continue;
            uint32_t d = drow[dx];
            uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            // Half white over half black, sa = da = 128: keep is 128 * 127 = 16256 and oa is 32640
            // + 16256 = 48896, so each channel is 255 * 128 * 255 / 48896 = 170 and alpha is 192.
            // sa is above 0 here, so oa cannot be zero, and the sums stay below 2^24.
            uint32_t keep = da * (255 - sa);  // destination weight, scaled by 255
            uint32_t oa = sa * 255 + keep;    // output alpha, scaled by 255
            auto channel = [&](int shift) {
                uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                return ((sc * sa * 255 + dc * keep) / oa) << shift;
            };
            drow[dx] = ((oa + 127) / 255) << 24 | channel(16) | channel(8) | channel(0);
        }
    }
}

// Takes over the surface passed in: it is either returned as it is or freed after the conversion,
// so the caller frees only the result. Null comes back for null input or a failed conversion.
SDL_Surface* ToArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
    if (!assetsRoot_.empty() && assetsRoot_.back() != '/') assetsRoot_ += '/';
}

TextTextures::~TextTextures() {
    // Needs the renderer and SDL_ttf to be still up. fontBytes_ is destroyed after this body, so
    // the fonts close while their bytes exist.
    textures_.Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font.font);
}

TTF_Font* TextTextures::Font(bool bold, int pixelSize, int outline) {
    // One open font per weight and outline, set to each size as it is needed: a font open per
    // size held its own copy of the face's tables, and animated labels pass through many sizes.
    auto key = std::make_tuple(bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        if (it->second.pixelSize != pixelSize) {
            // pixelSize is updated only once SDL_ttf accepts the size, so a failed change is tried
            // again at the next call.
            if (TTF_SetFontSize(it->second.font, pixelSize) != 0) {
                Log::Error("Font {} could not be set to {} px: {}", bold ? "Comfortaa-Bold" : "Comfortaa-Regular",
                           pixelSize, TTF_GetError());
                return nullptr;
            }
            it->second.pixelSize = pixelSize;
        }
        return it->second.font;
    }
    int style = bold ? 1 : 0;
    if (!fontTried_[style]) {
        // Set before reading, so a font that is not found is searched for once and not for each
        // label.
        fontTried_[style] = true;
        const std::string name = bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf";
        const std::string bundled = assetsRoot_ + "fonts/" + name;
        // A data folder without the bundled copy (the source tree's own assets/) still has
        // labels when the system has the font where Debian's fonts-comfortaa puts it.
        const std::string system = std::string(kSystemFontFolder) + name;
        LoadedFile font = ReadFileWithRWops(bundled, kMaxAssetFileBytes);
        if (!font.bytes && !font.missing) Log::Error("Font {} {}", bundled, font.problem);
        LoadedFile systemFont = font.bytes ? LoadedFile{} : ReadFileWithRWops(system, kMaxAssetFileBytes);
        if (font.bytes) {
            fontBytes_[style] = std::move(*font.bytes);
            Log::Info("Font {}", bundled);
        } else if (systemFont.bytes) {
            fontBytes_[style] = std::move(*systemFont.bytes);
            Log::Info("Font {} (the data folder has no {})", system, bundled);
        } else {
            Log::Error("Font {} is missing, and so is {}: texts in it are not drawn", bundled, system);
        }
    }
    if (fontBytes_[style].empty()) return nullptr;
    const std::string& bytes = fontBytes_[style];
    // The stream reads straight from bytes without a copy, and the 1 makes SDL_ttf close it along
    // with the font. fontBytes_ is not changed after its first load, which keeps the pointer good.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
    if (!font) {
        Log::Error("Font {} could not be opened at {} px: {}", bold ? "Comfortaa-Bold" : "Comfortaa-Regular", pixelSize,
                   TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = {font, pixelSize};
    return font;
}

SDL_Surface* TextTextures::Render(const std::string& text, const TextStyle& style) {
    int outline = style.outlineColor.a > 0 ? style.outlinePixels : 0;
    // The + 2 leaves room for both fonts a label may open. Clearing has to come before the Font
    // calls below, or it would close fonts in use here.
    if (fonts_.size() + 2 > kMaxFonts) {
        // Outline widths come and go with animations; starting over is cheaper than tracking use.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
        fonts_.clear();
    }
    TTF_Font* fill = Font(style.bold, style.pixelSize, 0);
    TTF_Font* edge = outline > 0 ? Font(style.bold, style.pixelSize, outline) : nullptr;
    if (!fill || (outline > 0 && !edge)) return nullptr;

    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));

    // The fill is drawn opaque so that a fading label keeps one texture; the outline colour is
    // passed with its alpha.
    SDL_Color fillColor{style.color.r, style.color.g, style.color.b, 255};
    struct Line {
        SDL_Surface* fill = nullptr;
        SDL_Surface* edge = nullptr;
        int width = 0;
    };
    std::vector<Line> rendered(lines.size());
    // Starts at 1 so that a text of empty lines still makes a valid surface, which Get can cache.
    int width = 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        rendered[i].fill = ToArgb(TTF_RenderUTF8_Blended(fill, lines[i].c_str(), fillColor));
        if (edge) rendered[i].edge = ToArgb(TTF_RenderUTF8_Blended(edge, lines[i].c_str(), style.outlineColor));
        if (rendered[i].fill) rendered[i].width = rendered[i].fill->w + 2 * outline;
        width = std::max(width, rendered[i].width);
    }
    int skip = TTF_FontLineSkip(fill);
    // Three lines with a skip of 40, a font height of 38 and an outline of 2 need 2 * 40 + 38 + 4
    // = 122 pixels.
    int height = std::max(1, static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(fill) + 2 * outline);

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        SDL_FillRect(block, nullptr, 0);
        for (size_t i = 0; i < rendered.size(); ++i) {
            const Line& line = rendered[i];
            if (!line.fill) continue;
            // With a widest line of 200 and this one 140, x is 0 at left, 60 at right and 30 in
            // the centre.
            int x = style.align == TextAlign::Left    ? 0
                    : style.align == TextAlign::Right ? width - line.width
                                                      : (width - line.width) / 2;
            int y = static_cast<int>(i) * skip;
            // The edge goes first so that the fill covers its inside; the shift by outline centres
            // the fill in the larger edge image.
            if (line.edge) BlendOver(block, line.edge, x, y);
            BlendOver(block, line.fill, x + outline, y + outline);
        }
    }
    for (Line& line : rendered) {
        SDL_FreeSurface(line.fill);
        SDL_FreeSurface(line.edge);
    }
    return block;
}

TextTextures::Texture TextTextures::Get(const std::string& text, const TextStyle& style) {
    SDL_Color opaque{style.color.r, style.color.g, style.color.b, 255};
    int outline = style.outlineColor.a > 0 ? style.outlinePixels : 0;
    // Fill alpha is left out, and an invisible outline is stored as zeros whatever its colour or
    // width, so labels that look the same share one entry.
    Key key{text,         style.pixelSize,
            style.bold,   static_cast<int>(style.align),
            Pack(opaque), Pack(outline > 0 ? style.outlineColor : SDL_Color{0, 0, 0, 0}),
            outline};
    if (auto* entry = textures_.Find(key)) return {entry->texture, entry->width, entry->height};

    SDL_Surface* surface = Render(text, style);
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Texture result;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // The cache owns the texture from here and may destroy it in a later Insert or EndFrame,
        // so callers should ask Get again each frame rather than keep the handle.
        auto* entry = textures_.Insert(key, {texture, surface->w, surface->h});
        result = {entry->texture, entry->width, entry->height};
    }
    SDL_FreeSurface(surface);
    return result;
}

}  // namespace engine
