#include "engine/platform/sdl/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Placer {
    const ShapeFrame& frame;
    float c, s;
    explicit Placer(const ShapeFrame& f)
        : frame(f), c(std::cos(f.rotationDegrees * kPi / 180)), s(std::sin(f.rotationDegrees * kPi / 180)) {}
    // Local point (shape-centred, y down) to output pixels; positive angles turn counter-clockwise
    // on a y-down screen.
    SDL_FPoint operator()(float x, float y) const {
        x += frame.offset.x;
        y += frame.offset.y;
        return {frame.center.x + x * c + y * s, frame.center.y - x * s + y * c};
    }
};

}  // namespace

void AppendRoundedRect(Geometry& out, const ShapeFrame& frame, float radius, SDL_Color color) {
    float hw = frame.halfWidth, hh = frame.halfHeight;
    if (hw <= 0 || hh <= 0 || color.a == 0) return;
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    Placer place(frame);

    // The boundary as arc points with outward normals, clockwise from the top-right corner.
    int segments = std::clamp(static_cast<int>(radius / 2), 3, 16);
    struct Edge {
        float x, y, nx, ny;
    };
    std::vector<Edge> edge;
    const float cornerX[4] = {hw - radius, hw - radius, -hw + radius, -hw + radius};
    const float cornerY[4] = {-hh + radius, hh - radius, hh - radius, -hh + radius};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= segments; ++i) {
            float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            float nx = std::cos(a), ny = std::sin(a);
            edge.push_back({cornerX[corner] + nx * radius, cornerY[corner] + ny * radius, nx, ny});
        }
    }

    // Inner ring half a pixel inside at full colour, outer ring half a pixel outside at none.
    int base = static_cast<int>(out.vertices.size());
    SDL_Color clear{color.r, color.g, color.b, 0};
    out.vertices.push_back({place(0, 0), color, {0, 0}});
    for (const Edge& e : edge) {
        float inset = std::min(0.5f, std::min(hw, hh));
        out.vertices.push_back({place(e.x - e.nx * inset, e.y - e.ny * inset), color, {0, 0}});
        out.vertices.push_back({place(e.x + e.nx * 0.5f, e.y + e.ny * 0.5f), clear, {0, 0}});
    }
    int n = static_cast<int>(edge.size());
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int innerI = base + 1 + 2 * i, outerI = innerI + 1;
        int innerJ = base + 1 + 2 * j, outerJ = innerJ + 1;
        out.indices.insert(out.indices.end(), {base, innerI, innerJ});
        out.indices.insert(out.indices.end(), {innerI, outerI, outerJ, innerI, outerJ, innerJ});
    }
}

void AppendRadialFill(Geometry& out, const ShapeFrame& frame, float amount, SDL_Color color, bool flipX) {
    float hw = frame.halfWidth, hh = frame.halfHeight;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (hw <= 0 || hh <= 0 || amount <= 0 || color.a == 0) return;
    Placer place(frame);
    float sweep = amount * 2 * kPi;

    // Angles clockwise from straight up; the four corners are included so the pie's rim follows
    // the frame exactly.
    std::vector<float> angles;
    for (float a = 0; a < sweep; a += kPi / 36) angles.push_back(a);
    float corner = std::atan2(hw, hh);
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a < sweep) angles.push_back(a);
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());

    int base = static_cast<int>(out.vertices.size());
    auto vertex = [&](float x, float y) {
        // SDL refuses a whole textured batch if one coordinate strays past 1 by a rounding error.
        float u = std::clamp((x + hw) / (2 * hw), 0.0f, 1.0f), v = std::clamp((y + hh) / (2 * hh), 0.0f, 1.0f);
        if (flipX) u = 1 - u;
        out.vertices.push_back({place(x, y), color, {u, v}});
    };
    vertex(0, 0);
    for (float a : angles) {
        float dx = std::sin(a), dy = -std::cos(a);
        float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        vertex(dx * t, dy * t);
    }
    int n = static_cast<int>(angles.size());
    for (int i = 0; i + 1 < n; ++i) out.indices.insert(out.indices.end(), {base, base + 1 + i, base + 2 + i});
}

}  // namespace engine
