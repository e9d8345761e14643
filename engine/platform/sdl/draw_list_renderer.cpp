#include "engine/platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Where a command sits in output pixels, before any fill cropping.
struct Placement {
    SDL_FPoint center;
    float width, height;
};

Placement Place(const DrawCommand& command, const ScreenFit& box) {
    Vec2 c = box.ToOutput(command.center);
    return {{c.x, c.y}, std::abs(command.size.x) * box.scale, std::abs(command.size.y) * box.scale};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, const std::string& assetsRoot)
    : renderer_(renderer), sprites_(renderer, assetsRoot), texts_(renderer, assetsRoot) {}

ScreenFit DrawListRenderer::CurrentFit() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ScreenFit::Of(w, h);
}

void DrawListRenderer::Draw(const DrawList& list) {
    ScreenFit box = CurrentFit();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect screen{0, 0, box.outputWidth, box.outputHeight};

    for (const DrawCommand& command : list.commands) {
        if (command.color.a <= 0) continue;
        if (command.clip >= 0 && static_cast<size_t>(command.clip) < list.clips.size()) {
            DrawClipped(command, list.clips[static_cast<size_t>(command.clip)], box, screen);
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            DrawCommandNow(command, box);
        }
    }
    sprites_.EndFrame(kIdleFrames, kKeptPixels);
    texts_.EndFrame(kIdleFrames, kKeptPixels);
}

void DrawListRenderer::DrawCommandNow(const DrawCommand& command, const ScreenFit& box) {
    switch (command.kind) {
        case DrawCommand::Kind::Sprite: DrawSprite(command, box); break;
        case DrawCommand::Kind::Rect: DrawRect(command, box); break;
        case DrawCommand::Kind::Text: DrawText(command, box); break;
    }
}

void DrawListRenderer::DrawClipped(const DrawCommand& command, const ClipRegion& region, const ScreenFit& box,
                                   const SDL_Rect& outer) {
    // The region's boxes do not overlap, so drawing once through each one draws every pixel of
    // the shape at most once: a stencil made of rectangles, which any renderer can clip to.
    Placement p = Place(command, box);
    // Boxes the command cannot reach are skipped: a piece at rest in its cell draws once.
    const bool turned = std::fmod(command.rotationDegrees, 360.0f) != 0;
    const float diagonal = 0.5f * std::hypot(p.width, p.height);
    const float reachX = (turned ? diagonal : p.width / 2) + 1, reachY = (turned ? diagonal : p.height / 2) + 1;
    SDL_Rect bounds{static_cast<int>(std::floor(p.center.x - reachX)),
                    static_cast<int>(std::floor(p.center.y - reachY)), static_cast<int>(std::ceil(2 * reachX)) + 1,
                    static_cast<int>(std::ceil(2 * reachY)) + 1};
    if (p.width <= 0 || p.height <= 0) bounds = outer;  // a label sized by its text
    for (const ClipRect& r : region.rects) {
        // Each edge is rounded on its own, so neighbouring boxes meet without a seam or an overlap.
        const Vec2 a = box.ToOutput(r.min), b = box.ToOutput(r.max);
        const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
        const SDL_Rect rect{x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
        SDL_Rect visible, clip;
        if (!SDL_IntersectRect(&rect, &outer, &visible) || !SDL_IntersectRect(&visible, &bounds, &clip)) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        DrawCommandNow(command, box);
    }
}

void DrawListRenderer::FlushGeometry(SDL_Texture* texture) {
    if (!geometry_.indices.empty()) {
        if (SDL_RenderGeometry(renderer_, texture, geometry_.vertices.data(),
                               static_cast<int>(geometry_.vertices.size()), geometry_.indices.data(),
                               static_cast<int>(geometry_.indices.size())) != 0 &&
            !geometryFailed_) {
            geometryFailed_ = true;
            Log::Error("Shape not drawn: {}", SDL_GetError());
        }
    }
    geometry_.Clear();
}

void DrawListRenderer::DrawSprite(const DrawCommand& command, const ScreenFit& box) {
    Placement p = Place(command, box);
    if (p.width <= 0 || p.height <= 0) return;
    float amount = command.fill == FillMethod::None ? 1.0f : Clamp01(command.fillAmount);
    if (amount <= 0) return;
    SDL_Color color = ToSdl(command.color);

    SpriteTextures::Texture tex = sprites_.Get(command.sprite, p.width, p.height);
    if (!tex.texture) {
        // A soft stand-in in the sprite's own tint keeps the layout readable without shouting.
        SDL_Color soft{color.r, color.g, color.b, static_cast<Uint8>(color.a / 2)};
        ShapeFrame frame{p.center, {0, 0}, p.width / 2, p.height / 2, command.rotationDegrees};
        AppendRoundedRect(geometry_, frame, std::min(p.width, p.height) * 0.2f, soft);
        FlushGeometry(nullptr);
        return;
    }
    SDL_SetTextureColorMod(tex.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex.texture, color.a);

    if (command.fill == FillMethod::Radial360) {
        // Geometry carries colour per vertex; the texture's own modulation must not apply twice.
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex.texture, 255);
        ShapeFrame frame{p.center, {0, 0}, p.width / 2, p.height / 2, command.rotationDegrees};
        AppendRadialFill(geometry_, frame, amount, color, command.flipX);
        FlushGeometry(tex.texture);
        return;
    }

    SDL_Rect src{0, 0, tex.width, tex.height};
    SDL_FRect dst{p.center.x - p.width / 2, p.center.y - p.height / 2, p.width, p.height};
    if (tex.flat && amount < 1 && command.fill != FillMethod::None) {
        // Any part of a one-colour texture is the whole of it: only the drawn box is cut.
        if (command.fill == FillMethod::Horizontal) dst.w = p.width * amount;
        if (command.fill == FillMethod::Vertical) {
            dst.h = p.height * amount;
            dst.y += p.height - dst.h;
        }
    } else if (command.fill == FillMethod::Horizontal && amount < 1) {
        // Shown from the screen's left edge, which is the texture's right edge when mirrored.
        src.w = std::max(1, static_cast<int>(std::lround(tex.width * amount)));
        if (command.flipX) src.x = tex.width - src.w;
        dst.w = p.width * static_cast<float>(src.w) / static_cast<float>(tex.width);
    } else if (command.fill == FillMethod::Vertical && amount < 1) {
        src.h = std::max(1, static_cast<int>(std::lround(tex.height * amount)));
        src.y = tex.height - src.h;
        dst.h = p.height * static_cast<float>(src.h) / static_cast<float>(tex.height);
        dst.y += p.height - dst.h;
    }
    // Rotation stays about the whole sprite's centre even when only part of it is shown.
    SDL_FPoint pivot{p.center.x - dst.x, p.center.y - dst.y};
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -command.rotationDegrees, &pivot,
                      command.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawListRenderer::DrawRect(const DrawCommand& command, const ScreenFit& box) {
    Placement p = Place(command, box);
    float amount = command.fill == FillMethod::None ? 1.0f : Clamp01(command.fillAmount);
    if (p.width <= 0 || p.height <= 0 || amount <= 0) return;
    SDL_Color color = ToSdl(command.color);
    ShapeFrame frame{p.center, {0, 0}, p.width / 2, p.height / 2, command.rotationDegrees};
    if (command.fill == FillMethod::Radial360) {
        AppendRadialFill(geometry_, frame, amount, color, false);
    } else {
        if (command.fill == FillMethod::Horizontal) {
            frame.halfWidth *= amount;
            frame.offset.x = -p.width / 2 + frame.halfWidth;
        } else if (command.fill == FillMethod::Vertical) {
            frame.halfHeight *= amount;
            frame.offset.y = p.height / 2 - frame.halfHeight;
        }
        AppendRoundedRect(geometry_, frame, command.cornerRadius * box.scale, color);
    }
    FlushGeometry(nullptr);
}

void DrawListRenderer::DrawText(const DrawCommand& command, const ScreenFit& box) {
    if (command.text.empty()) return;
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * box.scale)));
    style.bold = command.bold;
    style.align = command.align;
    SDL_Color color = ToSdl(command.color);
    style.color = {color.r, color.g, color.b, 255};
    style.outlineColor = ToSdl(command.outlineColor);
    style.outlinePixels = command.outlineWidth > 0
                              ? std::max(1, static_cast<int>(std::lround(command.outlineWidth * box.scale)))
                              : 0;
    TextTextures::Texture tex = texts_.Get(command.text, style);
    if (!tex.texture) return;

    Placement p = Place(command, box);
    // A label never spills out of its box: a text too wide for it, or one of several lines too
    // tall for it, is set again at the size that fits (a little slack keeps outlines and
    // rounding from shrinking texts that just fit). A single line keeps its size: its line
    // height includes the font's gaps, which the label's box need not hold.
    float fit = 1;
    if (p.width > 0 && tex.width > p.width * 1.02f) fit = p.width / static_cast<float>(tex.width);
    const bool lines = command.text.find('\n') != std::string::npos;
    if (lines && p.height > 0 && tex.height > p.height * 1.02f) {
        fit = std::min(fit, p.height / static_cast<float>(tex.height));
    }
    if (fit < 1) {
        style.pixelSize = std::max(1, static_cast<int>(std::floor(static_cast<float>(style.pixelSize) * fit)));
        if (style.outlinePixels > 1) {
            style.outlinePixels = std::max(1, static_cast<int>(std::lround(style.outlinePixels * fit)));
        }
        TextTextures::Texture smaller = texts_.Get(command.text, style);
        if (smaller.texture) tex = smaller;
    }
    float x = p.center.x - tex.width / 2.0f;
    if (command.align == TextAlign::Left) x = p.center.x - p.width / 2;
    if (command.align == TextAlign::Right) x = p.center.x + p.width / 2 - tex.width;
    float y = p.center.y - tex.height / 2.0f;
    // Whole pixels keep glyphs one texel to one pixel, which is what makes them crisp.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(tex.width), static_cast<float>(tex.height)};
    SDL_FPoint pivot{p.center.x - dst.x, p.center.y - dst.y};
    SDL_SetTextureAlphaMod(tex.texture, color.a);
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, -command.rotationDegrees, &pivot, SDL_FLIP_NONE);
}

}  // namespace engine
