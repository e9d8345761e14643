/*
 * Turns the scenes' objects into one draw list, back to front. World sprites are gathered by
 * walking the object trees, sorted, and projected through the main camera; then the active root
 * canvases are walked and add their images and texts in tree order, so UI lies over the world.
 * Clip shapes become regions in out.clips, which commands refer to by index. CollectScene only
 * appends, and the world pass numbers its regions from 0, so the list must arrive with no clips in
 * it.
 */
#include "engine/render/render_collector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/clip_shape.h"
#include "engine/render/screen_fit.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

struct WorldItem {
    SpriteRenderer* renderer;
    float z;
    // Position in the tree walk, counted across scenes: on a tie a parent is drawn before its
    // children and an earlier scene before a later one.
    size_t order;
    const ClipShape* clip;  // the nearest clip shape above the sprite
};

void GatherWorld(GameObject& o, std::vector<WorldItem>& out, size_t& counter, const ClipShape* clip) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    // What lies under a canvas is laid out in canvas pixels, so it stays out of the world pass.
    if (o.GetComponent<Canvas>()) return;
    // The nearest enabled shape replaces the outer one rather than intersecting with it. clip is a
    // copy, so the change reaches this object and its descendants but not its siblings.
    if (const auto* own = o.GetComponent<ClipShape>(); own != nullptr && own->enabled()) clip = own;
    for (const auto& c : o.components()) {
        if (c->typeKey() == TypeKeyOf<SpriteRenderer>() && c->enabled()) {
            auto* r = static_cast<SpriteRenderer*>(c.get());
            if (r->color.a > 0)
                out.push_back({r, o.transform.position().z, counter++, r->visibleInsideClip ? clip : nullptr});
        }
    }
    for (Transform* child : o.transform.children()) GatherWorld(child->gameObject(), out, counter, clip);
}

ClipRegion RegionOf(const ClipShape& shape, const Camera& camera) {
    ClipRegion region;
    const Transform& t = shape.transform();
    for (const ClipShape::Box& b : shape.boxes) {
        // The lower world corner gets the larger canvas y, and a negative scale can swap corners
        // too, so min and max sort them. At 128 pixels per unit, with the camera and an unscaled
        // shape at the origin, a 2 x 2 box gives (232, 768) and (488, 512), sorted into (232, 512)
        // to (488, 768).
        Vec2 a = camera.WorldToScreenPoint(t.TransformPoint({b.center.x - b.size.x / 2, b.center.y - b.size.y / 2, 0}));
        Vec2 c = camera.WorldToScreenPoint(t.TransformPoint({b.center.x + b.size.x / 2, b.center.y + b.size.y / 2, 0}));
        region.rects.push_back({{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}});
    }
    return region;
}

// A picture over the whole real screen: one stretched copy, or tiles that cover it.
template <typename Picture>
void EmitScreenFill(const Picture& picture, Vec2 center, Vec2 size, DrawList& out, bool flipX = false) {
    DrawCommand cmd;
    cmd.kind = picture.sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
    cmd.sprite = picture.sprite;
    cmd.color = picture.color;
    const CanvasRect screen = Screen::Visible();
    // Stretching ignores the picture's own centre, size and flip. Neither path sets a clip or a
    // rotation, so a screen fill is drawn upright and unclipped.
    if (picture.screenFill == ScreenFill::Stretch) {
        cmd.center = screen.Center();
        cmd.size = {screen.Width(), screen.Height()};
        out.commands.push_back(std::move(cmd));
        return;
    }
    static thread_local std::vector<CoverTile> tiles;
    // Two output pixels of overlap hide the seams at any resolution.
    CoverTiles(center, size, screen, 2 / Screen::Fit().scale, tiles);
    for (const CoverTile& tile : tiles) {
        DrawCommand copy = cmd;
        // Only picture types with a coverSideSprite field compile this branch. Comparing addresses
        // picks out the first tile, so the loop must go by reference.
        if constexpr (requires { picture.coverSideSprite; }) {
            if (&tile != &tiles.front() && !picture.coverSideSprite.empty()) copy.sprite = picture.coverSideSprite;
        }
        copy.center = tile.center;
        copy.size = tile.size;
        // Two flips cancel: a mirrored tile of a flipped picture is drawn unflipped.
        copy.flipX = tile.mirrored != flipX;
        out.commands.push_back(std::move(copy));
    }
}

// A clip shape on a canvas: its boxes are in the canvas's pixels around the object.
ClipRegion UiRegionOf(const ClipShape& shape, Vec2 at, Vec3 scale) {
    ClipRegion region;
    for (const ClipShape::Box& b : shape.boxes) {
        // Box y points up and canvas y down. The centre takes the signed scale, so mirroring moves
        // the box across, while the half size takes the absolute value to keep min below max. At
        // (360, 640) with scale (-2, 2), a 100 x 50 box centred on (10, 20) runs from (240, 550)
        // to (440, 650).
        const Vec2 center{at.x + b.center.x * scale.x, at.y - b.center.y * scale.y};
        const Vec2 half{b.size.x * std::fabs(scale.x) / 2, b.size.y * std::fabs(scale.y) / 2};
        region.rects.push_back({center - half, center + half});
    }
    return region;
}

void EmitUi(GameObject& o, DrawList& out, int clip) {
    if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
    Vec3 s = o.transform.lossyScale();
    float rot = o.transform.rotation();
    if (const auto* own = o.GetComponent<ClipShape>(); own != nullptr && own->enabled()) {
        out.clips.push_back(UiRegionOf(*own, Canvas::CanvasPointOf(o), s));
        clip = static_cast<int>(out.clips.size()) - 1;
    }
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (c->typeKey() == TypeKeyOf<Image>()) {
            auto* img = static_cast<Image*>(c.get());
            if (img->color.a <= 0) continue;
            if (img->screenFill != ScreenFill::None) {
                EmitScreenFill(*img, Canvas::CanvasPointOf(o),
                               {img->size.x * std::fabs(s.x), img->size.y * std::fabs(s.y)}, out);
                continue;
            }
            DrawCommand cmd;
            cmd.kind = img->sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
            cmd.sprite = img->sprite;
            cmd.center = Canvas::CanvasPointOf(o);
            cmd.size = {img->size.x * std::fabs(s.x), img->size.y * std::fabs(s.y)};
            cmd.flipX = s.x < 0;
            cmd.rotationDegrees = rot;
            cmd.color = img->color;
            cmd.fill = img->fillMethod;
            cmd.fillAmount = img->fillAmount;
            cmd.cornerRadius = img->cornerRadius * std::fabs(s.y);
            cmd.clip = clip;
            out.commands.push_back(std::move(cmd));
        } else if (c->typeKey() == TypeKeyOf<Text>()) {
            auto* txt = static_cast<Text*>(c.get());
            if (txt->text.empty() || txt->color.a <= 0) continue;
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.text = txt->text;
            cmd.center = Canvas::CanvasPointOf(o);
            cmd.size = {txt->size.x * std::fabs(s.x), txt->size.y * std::fabs(s.y)};
            // Glyphs follow the vertical scale alone: size 32 at scale (2, 1.5) becomes 48, while
            // the text box is widened by 2.
            cmd.fontSize = txt->fontSize * std::fabs(s.y);
            cmd.bold = txt->bold;
            cmd.align = txt->alignment;
            cmd.color = txt->color;
            cmd.outlineColor = txt->outlineColor;
            cmd.outlineWidth = txt->outlineWidth * std::fabs(s.y);
            cmd.rotationDegrees = rot;
            cmd.clip = clip;
            out.commands.push_back(std::move(cmd));
        }
    }
    for (Transform* child : o.transform.children()) EmitUi(child->gameObject(), out, clip);
}

}  // namespace

void CollectScene(std::initializer_list<Scene*> scenes, DrawList& out) {
    Camera* camera = Camera::main();
    if (camera) out.clearColor = camera->backgroundColor;

    std::vector<WorldItem> world;
    size_t counter = 0;
    for (Scene* scene : scenes) {
        for (Transform* root : scene->roots) GatherWorld(root->gameObject(), world, counter, nullptr);
    }
    // The walk order settles ties in layer, order and z, so such sprites keep their stacking from
    // frame to frame while the trees stay the same.
    std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer)
            return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;  // farther from the viewer first
        return a.order < b.order;
    });
    // Without a camera the sprites are dropped and the clear colour stays as it was, but canvases
    // are still drawn.
    if (camera) {
        const float ppu = camera->PixelsPerUnit();
        // Sprites under the same shape share one region, converted at its first use. An index here
        // doubles as the index in out.clips, so the two must grow together.
        std::vector<const ClipShape*> regionOf;  // index in out.clips -> its shape
        for (const WorldItem& item : world) {
            SpriteRenderer& r = *item.renderer;
            Transform& t = r.transform();
            Vec3 s = t.lossyScale();
            if (r.screenFill != ScreenFill::None) {
                EmitScreenFill(r, camera->WorldToScreenPoint(t.position()),
                               {r.size.x * std::fabs(s.x) * ppu, r.size.y * std::fabs(s.y) * ppu}, out,
                               r.flipX != (s.x < 0));
                continue;
            }
            DrawCommand cmd;
            cmd.kind = r.sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
            cmd.sprite = r.sprite;
            cmd.center = camera->WorldToScreenPoint(t.position());
            cmd.size = {r.size.x * std::fabs(s.x) * ppu, r.size.y * std::fabs(s.y) * ppu};
            // A sprite 1.5 units wide at x scale -2 and 128 pixels per unit is 384 pixels wide,
            // and flipped unless flipX is set too.
            cmd.flipX = r.flipX != (s.x < 0);
            cmd.rotationDegrees = t.rotation();
            cmd.color = r.color;
            cmd.cornerRadius = r.cornerRadius * std::min(std::fabs(s.x), std::fabs(s.y)) * ppu;
            if (item.clip != nullptr) {
                auto found = std::find(regionOf.begin(), regionOf.end(), item.clip);
                if (found == regionOf.end()) {
                    regionOf.push_back(item.clip);
                    out.clips.push_back(RegionOf(*item.clip, *camera));
                    // push_back may move the vector's storage, so found has to be taken anew.
                    found = regionOf.end() - 1;
                }
                cmd.clip = static_cast<int>(found - regionOf.begin());
            }
            out.commands.push_back(std::move(cmd));
        }
    }

    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::All()) {
        if (c->isActiveAndEnabled() && Canvas::IsRootCanvas(*c)) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) EmitUi(c->gameObject(), out, -1);
}

}  // namespace engine
