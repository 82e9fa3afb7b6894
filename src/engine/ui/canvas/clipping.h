#pragma once

#include "engine/gfx/mesh.h"

namespace vexa {

/// Of no size where they do not meet.
Rect Intersection(const Rect& a, const Rect& b);

/// Cuts the triangles from `firstIndex` on, which alone use the vertices from `firstVertex` on, to a
/// rectangle of the xy plane. Doing it here instead of on the GPU lets what is cut share a draw call with
/// what is not, and drops what is out of sight.
void ClipTail(std::vector<Vertex>& vertices, std::size_t firstVertex, std::vector<std::uint32_t>& indices,
              std::size_t firstIndex, const Rect& clip);

}  // namespace vexa
