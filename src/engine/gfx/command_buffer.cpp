/*
 * Records drawing commands as values and plays them back later, as often as wanted. The recording
 * methods append command structs to a list, and Run walks it in order, with std::visit choosing
 * the CommandRun overload for each kind. A CommandRun holds what lasts for one playback: the
 * active picture, the camera's picture, the view, the borrowed textures and the globals to
 * restore. Targets are looked up only during playback, so a missing one is reported there and not
 * while recording.
 */
#include "engine/gfx/command_buffer.h"

#include <fmt/core.h>

#include "engine/base/registry/describe.h"
#include "engine/gfx/camera_pass.h"
#include "engine/gfx/gl/gpu.h"
#include "engine/gfx/screen.h"

namespace vexa {
namespace {

struct BorrowCommand {
  PropertyId name;
  int width;
  int height;
  PixelFormat format;
};
struct GlobalCommand {
  PropertyId name;
  Target texture;
};
struct ViewCommand {
  Matrix4 worldToClip;
};
struct ClearCommand {
  // Empty if the colours are to stay.
  std::optional<Color> color;
  bool depth;
};
struct DrawCommand {
  Draw draw;
  int pass;
  // Empty for a single mesh, which is placed by the draw's own matrix.
  std::vector<Matrix4> instances;
};
struct CopyCommand {
  Target source;
  Target destination;
};
struct BlitCommand {
  Target source;
  Target destination;
  Ref<Material> material;
  int pass;
};

// One triangle that reaches beyond the clip square, which avoids the diagonal seam of two. At x =
// 1, halfway from -1 to 3, u is 1, so exactly the picture from 0 to 1 falls on the visible part.
// The positions are already in clip space and need no view.
const Ref<Mesh>& FullScreenTriangle() {
  static Ref<Mesh> mesh;
  if (mesh) return mesh;
  mesh = Make<Mesh>();
  mesh->EditVertices() = {{.position = {-1, -1}, .uv = {0, 0}},
                          {.position = {-1, 3}, .uv = {0, 2}},
                          {.position = {3, -1}, .uv = {2, 0}}};
  mesh->EditIndices() = {0, 1, 2};
  return mesh;
}

const Ref<Material>& CopyMaterial() {
  static Ref<Material> material;
  if (!material) material = Make<Material>(Shader::Find("Hidden/Copy"));
  return material;
}

void Cover(Texture& source, RenderTexture& destination, const Ref<Material>& material, int pass) {
  // Depth is off, since borrowed destinations have no depth buffer and the triangle has to cover
  // every pixel anyway.
  Gpu::Render(destination, {.mesh = FullScreenTriangle(), .material = material, .texture = source},
              {.pass = pass, .usesDepth = false});
  ++Gpu::Stats().fullScreenPasses;
}

}  // namespace

struct CommandBuffer::Command {
  std::variant<BorrowCommand, GlobalCommand, ViewCommand, ClearCommand, DrawCommand, CopyCommand, BlitCommand>
      what;
};

/// The state of one run of a buffer.
class CommandRun {
 public:
  explicit CommandRun(const CommandBuffer& buffer) : _buffer(buffer) {
    const CameraPass* pass = CameraPass::Current();
    _camera = pass ? &pass->Picture() : &Screen::Target();
    // No command changes this pointer, so Target::Active() means the same picture throughout the
    // run.
    _active = RenderTexture::Active() ? RenderTexture::Active().Get() : _camera;
    // Outside a camera's pass the view keeps its default, the identity.
    if (pass) _view = pass->WorldToClip();
  }

  // Runs as well when a command throws and the stack unwinds, so a failed buffer leaves no globals
  // behind.
  ~CommandRun() {
    for (const auto& [name, texture] : _temporaries) RenderTexture::GiveBack(texture);
    // Backwards, for names that were set twice. If a global went from A to B to C, the list holds
    // A and B; B is restored first and A last, which is the value from before the run.
    for (auto old = _oldGlobals.rbegin(); old != _oldGlobals.rend(); ++old)
      PropertySet::Global().Set(old->first, old->second);
  }

  void operator()(const BorrowCommand& c) {
    // Borrowing a name again gives back what it held.
    std::erase_if(_temporaries, [&](const auto& each) {
      // The predicate has a side effect, which works because std::erase_if applies it exactly once
      // to each element.
      if (each.first == c.name) RenderTexture::GiveBack(each.second);
      return each.first == c.name;
    });
    _temporaries.emplace_back(c.name, RenderTexture::Borrow(c.width, c.height, false, c.format));
  }

  void operator()(const GlobalCommand& c) {
    const auto* old = PropertySet::Global().Find<Ref<Texture>>(c.name);
    // The old value has to be saved before Set replaces it. A name that had no texture is restored
    // to null.
    _oldGlobals.emplace_back(c.name, old ? *old : nullptr);
    PropertySet::Global().Set(c.name, Ref(Readable(c.texture)));
  }

  void operator()(const ViewCommand& c) { _view = c.worldToClip; }

  void operator()(const ClearCommand& c) {
    if (c.color) Gpu::ClearColor(*_active, *c.color);
    if (c.depth) Gpu::ClearDepth(*_active);
  }

  void operator()(const DrawCommand& c) {
    Gpu::Render(*_active, c.draw, {.worldToClip = _view, .pass = c.pass, .instances = c.instances});
  }

  void operator()(const CopyCommand& c) {
    Texture& source = Readable(c.source);
    // Only render textures can be copied directly; any other texture is drawn with the copy
    // shader.
    if (const auto* drawn = dynamic_cast<RenderTexture*>(&source))
      return Gpu::Copy(*drawn, Writable(c.destination));
    Cover(source, Writable(c.destination), CopyMaterial(), 0);
  }

  void operator()(const BlitCommand& c) {
    Texture& source = Readable(c.source);
    RenderTexture& destination = Writable(c.destination);
    // The pictures are compared and not the targets, so two different names for one picture, such
    // as Active and OfCamera, are noticed too.
    if (&source != &destination) return Cover(source, destination, c.material, c.pass);
    // No device may read the picture that it is drawing into.
    const Ref<RenderTexture> before =
        RenderTexture::Borrow(source.Width(), source.Height(), false, source.Format());
    Gpu::Copy(destination, *before);
    Cover(*before, destination, c.material, c.pass);
    RenderTexture::GiveBack(before);
  }

 private:
  Texture& Readable(const Target& target) const {
    if (target._kind == Target::Kind::Active) return *_active;
    if (target._kind == Target::Kind::Camera) return *_camera;
    // Set only for targets made from a texture. If that reference is null, the kind matches
    // nothing below and the lookup ends in the error.
    if (target._texture) return *target._texture;
    for (const auto& [name, texture] : _temporaries) {
      if (target._kind == Target::Kind::Temporary && name.Number() == target._name) return *texture;
    }
    throw ArgumentError(fmt::format("a target of the command buffer \"{}\" is missing", _buffer.Name()));
  }

  RenderTexture& Writable(const Target& target) const {
    // The source rules apply first, so a missing target is reported as missing and not as a plain
    // texture.
    if (auto* drawable = dynamic_cast<RenderTexture*>(&Readable(target))) return *drawable;
    throw ArgumentError(fmt::format("the command buffer \"{}\" draws into a plain texture", _buffer.Name()));
  }

  const CommandBuffer& _buffer;
  // Neither this nor _active is owned; both pictures must outlive the run.
  RenderTexture* _camera;
  /// Where clears and draws go.
  RenderTexture* _active;
  Matrix4 _view;
  std::vector<std::pair<PropertyId, Ref<RenderTexture>>> _temporaries;
  std::vector<std::pair<PropertyId, Ref<Texture>>> _oldGlobals;
};

CommandBuffer::CommandBuffer(std::string name) {
  SetName(std::move(name));
}

// Defaulted here because destroying the vector needs the complete Command, which the header only
// declares.
CommandBuffer::~CommandBuffer() = default;

void CommandBuffer::Reset() {
  _commands.clear();
}

bool CommandBuffer::IsEmpty() const {
  return _commands.empty();
}

void CommandBuffer::BorrowTemporary(PropertyId name, int width, int height, PixelFormat format) {
  _commands.push_back({BorrowCommand{name, width, height, format}});
}

void CommandBuffer::SetGlobalTexture(PropertyId name, Target texture) {
  _commands.push_back({GlobalCommand{name, std::move(texture)}});
}

void CommandBuffer::SetView(const Matrix4& worldToClip) {
  _commands.push_back({ViewCommand{worldToClip}});
}

// Maps left and bottom to -1, right and top to 1. FlatView(0, 800, 600, 0) gives a view in pixels
// with y downwards: y = 0 becomes 1 and y = 600 becomes -1. The empty third column drops z, so no
// depth is clipped. Opposite edges must differ, as their distance is a divisor.
Matrix4 CommandBuffer::FlatView(float left, float right, float bottom, float top) {
  const float width = right - left;
  const float height = top - bottom;
  return {{{2 / width, 0, 0, 0},
           {0, 2 / height, 0, 0},
           {},
           {-(right + left) / width, -(top + bottom) / height, 0, 1}}};
}

void CommandBuffer::Clear(std::optional<Color> color, bool depth) {
  _commands.push_back({ClearCommand{color, depth}});
}

void CommandBuffer::DrawMesh(Ref<Mesh> mesh, const Matrix4& toWorld, Ref<Material> material, int pass) {
  _commands.push_back(
      {DrawCommand{{.mesh = std::move(mesh), .material = std::move(material), .toWorld = toWorld}, pass}});
}

void CommandBuffer::DrawInstances(Ref<Mesh> mesh, std::span<const Matrix4> instances, Ref<Material> material,
                                  int pass) {
  // An empty list in a DrawCommand stands for one single mesh, so recording it would draw
  // something.
  if (instances.empty()) return;
  _commands.push_back({DrawCommand{{.mesh = std::move(mesh), .material = std::move(material)},
                                   pass,
                                   {instances.begin(), instances.end()}}});
}

void CommandBuffer::DrawTexture(Rect area, Ref<Texture> texture) {
  // The negative height turns the quad over. For an area with y = 10 and a height of 20 the centre
  // is at 20, and the quad's upper edge lands at 20 - 10 = 10.
  const Matrix4 toWorld = Matrix4::Compose(WithZ(area.Center()), {}, {area.width, -area.height, 1});
  _commands.push_back(
      {DrawCommand{{.mesh = Mesh::Quad(), .texture = std::move(texture), .toWorld = toWorld}}});
}

void CommandBuffer::Copy(Target source, Target destination) {
  _commands.push_back({CopyCommand{std::move(source), std::move(destination)}});
}

void CommandBuffer::Blit(Target source, Target destination, Ref<Material> material, int pass) {
  _commands.push_back({BlitCommand{std::move(source), std::move(destination), std::move(material), pass}});
}

void CommandBuffer::Run() const {
  // Before the CommandRun is made, as that already asks for the screen's target.
  if (!Gpu::IsReady()) return;
  CommandRun run(*this);
  // One run object serves all commands, so a view or a temporary set by one reaches those after
  // it. An exception skips the rest.
  for (const Command& command : _commands) std::visit(run, command.what);
}

VEXA_DESCRIBE(CommandBuffer) {
  type.Base<Asset>();
  type.NativeOnly();
}

}  // namespace vexa
