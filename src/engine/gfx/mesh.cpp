/*
 * Holds the editing side of meshes: building quads, computing normals and bounds, and describing
 * the data to the registry that ".mesh" files are read through. Vertices are stored interleaved,
 * while the registry sees separate lists, which Gather and Scatter take apart and put together.
 * Changes go through the Edit functions or Clear, which move the version that the GPU upload
 * compares. Indices may be out of range while a mesh is being built; IsSound is the check before
 * they are used.
 */
#include "engine/gfx/mesh.h"

#include <fmt/core.h>

#include "engine/assets/asset_source.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer meshFiles({".mesh"}, Importer::Fields<Mesh>);

template <class T, T Vertex::*Member>
std::vector<T> Gather(Mesh& mesh) {
  std::vector<T> values;
  for (const Vertex& vertex : mesh.Vertices()) values.push_back(vertex.*Member);
  return values;
}

/// The positions decide how many vertices there are; every other list is as long, or empty.
template <class T, T Vertex::*Member>
void Scatter(Mesh& mesh, const std::vector<T>& values) {
  std::vector<Vertex>& vertices = mesh.EditVertices();
  // Only positions are a Vector3 member here, so only they resize the mesh. They have to be set
  // before colours or UVs, whose lists are checked against the count they leave.
  if constexpr (std::is_same_v<T, Vector3>) vertices.resize(values.size());
  if (!values.empty() && values.size() != vertices.size())
    throw ArgumentError(fmt::format("{} values do not match {} vertices", values.size(), vertices.size()));
  // An empty list resets the member to what a default Vertex has.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    vertices[i].*Member = values.empty() ? Vertex().*Member : values[i];
}

}  // namespace

Ref<Mesh> Mesh::Quad() {
  return BuiltinResources().Load<Mesh>("Meshes/Quad.mesh");
}

Ref<Mesh> Mesh::Cube() {
  return BuiltinResources().Load<Mesh>("Meshes/Cube.mesh");
}

Ref<Mesh> Mesh::Copy() const {
  Ref<Mesh> copy = Make<Mesh>();
  copy->SetName(Name());
  copy->_vertices = _vertices;
  copy->_indices = _indices;
  copy->_normals = _normals;
  return copy;
}

// The version moves when the reference is handed out, not when it is written through. Fetch it
// anew for each round of edits: a write through an old reference after an upload would go
// unnoticed.
std::vector<Vertex>& Mesh::EditVertices() {
  Changed();
  return _vertices;
}

std::vector<std::uint32_t>& Mesh::EditIndices() {
  Changed();
  return _indices;
}

std::vector<Vector3>& Mesh::EditNormals() {
  Changed();
  return _normals;
}

void Mesh::Clear() {
  Changed();
  _vertices.clear();
  _indices.clear();
  _normals.clear();
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto first = static_cast<std::uint32_t>(_vertices.size());
  EditVertices().insert(_vertices.end(), {a, b, c, d});
  // With 4 vertices already present this adds 4, 5, 6 and 6, 7, 4: two triangles that share the
  // diagonal from a to c. The call to EditVertices above has already moved the version for both
  // lists.
  _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddQuad(Rect area, Rect uv, Color32 color) {
  const auto corner = [&](Vector2 share) {
    return Vertex{WithZ(area.Min() + area.Size() * share), color, uv.Min() + uv.Size() * share};
  };
  // For an area from (0, 0) to (4, 2) the corners are (0, 2), (4, 2), (4, 0) and (0, 0). They must
  // go round the edge, or the two triangles would overlap.
  AddQuad(corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0}));
}

void Mesh::RecalculateNormals() {
  if (!IsSound()) throw ArgumentError("a triangle names a vertex that the mesh lacks");
  EditNormals().assign(_vertices.size(), {});
  // Written as i + 2 < size because size - 2 would wrap round for an empty list. An incomplete
  // last triangle is ignored.
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const auto at = [&](int corner) { return _vertices[_indices[i + corner]].position; };
    // The cross product is as long as twice the triangle's area, so larger faces weigh more in a
    // shared vertex: areas 3 and 1 count as 6 and 2.
    const Vector3 face = Cross(at(1) - at(0), at(2) - at(0));
    for (int corner = 0; corner < 3; ++corner) _normals[_indices[i + corner]] += face;
  }
  for (Vector3& normal : _normals) {
    // A vertex that no triangle uses, or only flat ones, keeps a zero normal instead of being
    // divided by zero.
    if (const float length = Length(normal); length > 0) normal /= length;
  }
}

Bounds Mesh::GetBounds() const {
  if (_vertices.empty()) return {};
  // Starts from a real vertex, so that a mesh far from the origin does not include the origin.
  Bounds bounds{_vertices[0].position, _vertices[0].position};
  for (const Vertex& vertex : _vertices) bounds.Include(vertex.position);
  return bounds;
}

bool Mesh::IsSound() const {
  return _indices.empty() || *std::max_element(_indices.begin(), _indices.end()) < _vertices.size();
}

VEXA_DESCRIBE(Mesh) {
  type.Base<Asset>();
  type.Constructor<>();
  type.Field("vertices", OnObject(Gather<Vector3, &Vertex::position>),
             OnObject(Scatter<Vector3, &Vertex::position>));
  type.Field("uv", OnObject(Gather<Vector2, &Vertex::uv>), OnObject(Scatter<Vector2, &Vertex::uv>));
  type.Field("uv2", OnObject(Gather<Vector2, &Vertex::uv2>), OnObject(Scatter<Vector2, &Vertex::uv2>));
  type.Field("colors", OnObject([](Mesh& self) {
               std::vector<Color> colors;
               colors.reserve(self.Vertices().size());
               for (const Vertex& vertex : self.Vertices()) colors.push_back(Color::From(vertex.color));
               return colors;
             }),
             OnObject([](Mesh& self, const std::vector<Color>& colors) {
               std::vector<Color32> bytes;
               bytes.reserve(colors.size());
               for (const Color& color : colors) bytes.push_back(color.ToColor32());
               Scatter<Color32, &Vertex::color>(self, bytes);
             }));
  type.Field("normals", &Mesh::Normals,
             OnObject([](Mesh& self, const std::vector<Vector3>& normals) { self.EditNormals() = normals; }));
  type.Field("triangles", OnObject([](Mesh& self) {
               return std::vector<int>(self.Indices().begin(), self.Indices().end());
             }),
             OnObject([](Mesh& self, const std::vector<int>& indices) {
               if (indices.size() % 3 != 0) throw ArgumentError("triangles take three indices each");
               // The range is not checked here. A -1 becomes 4294967295 as an unsigned index,
               // which IsSound then rejects.
               self.EditIndices().assign(indices.begin(), indices.end());
             }));
  type.Field("readable", &Mesh::readable);
  type.Property("quad", &Mesh::Quad);
  type.Property("cube", &Mesh::Cube);
  type.Property("bounds", &Mesh::GetBounds);
  type.Method("Clear", &Mesh::Clear);
  type.Method("RecalculateNormals", &Mesh::RecalculateNormals);
}

}  // namespace vexa
