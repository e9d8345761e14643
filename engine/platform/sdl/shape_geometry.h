#pragma once
// Triangle lists for SDL_RenderGeometry: rounded rectangles with a one-pixel soft edge (SDL
// draws triangles without antialiasing) and the pie of a radial fill. All in output pixels.
#include <SDL.h>

#include <vector>

namespace engine {

struct ShapeFrame {
    SDL_FPoint center{0, 0};  // rotation centre
    SDL_FPoint offset{0, 0};  // shape centre relative to the rotation centre, before rotation
    float halfWidth = 0, halfHeight = 0;
    float rotationDegrees = 0;  // counter-clockwise on screen
};

struct Geometry {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A filled rectangle with rounded corners (radius in output pixels, 0 for square corners).
void AppendRoundedRect(Geometry& out, const ShapeFrame& frame, float radius, SDL_Color color);

// The part of the frame swept clockwise from 12 o'clock through amount x 360 degrees. The
// texture coordinates map the whole frame onto the whole texture (mirrored when flipX).
void AppendRadialFill(Geometry& out, const ShapeFrame& frame, float amount, SDL_Color color, bool flipX);

}  // namespace engine
