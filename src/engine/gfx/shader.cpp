/*
 * Turns shader source into passes, uniform defaults and tags, and finds shaders by the name that
 * their source declares. The constructor runs a ShaderReader, which walks the lines once and
 * appends code to whichever string its _code pointer selects, and then records a named shader in
 * the index. Shader::Find asks the asset sources in their search order before it falls back on
 * that record. The files of a source are scanned for names at the first search only.
 */
#include "engine/gfx/shader.h"

#include <fmt/core.h>

#include "engine/assets/asset_source.h"
#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"

namespace vexa {
namespace {

// Cuts the first word off `rest` and leaves the trimmed remainder there: "_Amount = 1.0;" gives
// "_Amount" and leaves "= 1.0;". The word is empty when `rest` starts with a separator such as
// "=".
std::string_view TakeWord(std::string_view& rest) {
  rest = text::Trim(rest);
  const std::string_view word = rest.substr(0, rest.find_first_of(" \t=;"));
  rest = text::Trim(rest.substr(word.size()));
  return word;
}

std::string_view WithoutComment(std::string_view line) {
  return line.substr(0, line.find("//"));
}

// The second TakeWord runs only if the first matched, so `line` then holds just the name, which
// may contain spaces. The result is a view into `source` and must not outlive it.
std::string_view DeclaredName(std::string_view source) {
  for (std::string_view line : text::Split(source, '\n')) {
    line = WithoutComment(line);
    if (TakeWord(line) == "#pragma" && TakeWord(line) == "name") return line;
  }
  return {};
}

/// The shader files of each source, by the names that they declare.
class ShaderIndex {
 public:
  Ref<Shader> Find(AssetSource& source, std::string_view name) {
    // Sources that no longer exist are dropped first, so that the map does not keep their
    // listings.
    std::erase_if(_sources, [](const auto& entry) { return !entry.first.Find(); });
    const auto [entry, isNew] = _sources.try_emplace(source.Id());
    if (isNew) entry->second = Scan(source);
    const auto found = entry->second.find(name);
    return found == entry->second.end() ? nullptr : source.Load<Shader>(found->second);
  }

  /// The latest shader of each name, wherever it came from.
  std::map<std::string, ObjectId, std::less<>> loaded;

 private:
  using Paths = std::map<std::string, std::string, std::less<>>;

  static Paths Scan(AssetSource& source) {
    // A folder lists its files when it is first asked for one.
    source.Match({});
    Paths paths;
    for (const std::string& path : source.Paths()) {
      // The first file to declare a name keeps it, as emplace does not overwrite. Files without a
      // name share the empty key, which Shader::Find never looks up.
      if (text::Lower(path).ends_with(".shader"))
        Guarded([&] { paths.emplace(DeclaredName(AsText(source.Read(path))), path); });
    }
    return paths;
  }

  std::map<ObjectId, Paths> _sources;
};

Ref<EngineObject> ImportShader(Import& import) {
  return Make<Shader>(AsText(import.content), import.file);
}

const Importer shaderFiles({".shader"}, ImportShader);

}  // namespace

/// Takes the pragmas and the defaults out of a file, and deals its other lines to the stages.
class ShaderReader {
 public:
  explicit ShaderReader(Shader& shader) : _shader(shader), _code(&shader._common) {}

  void Read(std::string_view source) {
    _shader._passes.emplace_back();
    for (const std::string_view line : text::Split(source, '\n')) {
      ++_line;
      std::string_view rest = WithoutComment(line);
      // Tested before TakeWord shortens the line, and without its comment, so that a mere remark
      // about the time does not count. It is a substring test: a uniform named uTimeScale counts
      // too.
      _shader._animated |= text::Contains(rest, "uTime");
      const std::string_view first = TakeWord(rest);
      if (first == "#pragma") {
        ReadPragma(rest);
      } else if (first == "uniform") {
        ReadUniform(rest);
      } else {
        *_code += WithoutComment(line);
      }
      *_code += '\n';
    }
    for (const ShaderPass& pass : _shader._passes) {
      if (pass.fragment.empty() == pass.compute.empty())
        throw FileError(_shader._file, "each pass needs either a fragment or a compute stage");
    }
  }

 private:
  FileError Mistake(std::string_view problem) const { return {_shader._file, _line, problem}; }

  template <class T>
  T Choose(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> choices) const {
    std::string names;
    for (const auto& [name, value] : choices) {
      if (name == word) return value;
      names += fmt::format("{}{}", names.empty() ? "" : ", ", name);
    }
    throw Mistake(fmt::format("\"{}\" is not one of {}", word, names));
  }

  void ReadPragma(std::string_view rest) {
    const std::string_view key = TakeWord(rest);
    // BeginPass may grow the vector and move its elements, so this reference must not be used
    // after that call.
    ShaderPass& pass = _shader._passes.back();
    if (key == "name") {
      _shader.SetName(std::string(rest));
    } else if (key == "tag") {
      // TakeWord leaves the value in `rest`, spaces included. A later tag with the same key
      // replaces the earlier one.
      const std::string tag(TakeWord(rest));
      _shader._tags[tag] = rest;
    } else if (key == "blend") {
      pass.blend = Choose<Blend>(rest, {{"off", Blend::Off},
                                        {"alpha", Blend::Alpha},
                                        {"premultiplied", Blend::Premultiplied},
                                        {"additive", Blend::Additive},
                                        {"multiply", Blend::Multiply}});
    } else if (key == "depth") {
      pass.depth = Choose<DepthUse>(
          rest, {{"off", DepthUse::Off}, {"test", DepthUse::Test}, {"write", DepthUse::TestAndWrite}});
    } else if (key == "cull") {
      pass.cullBack = Choose<bool>(rest, {{"off", false}, {"back", true}});
    } else if (key == "pass") {
      BeginPass(rest);
    } else if (key == "vertex" || key == "fragment" || key == "compute") {
      _code = key == "vertex" ? &pass.vertex : key == "fragment" ? &pass.fragment : &pass.compute;
      // So that the compiler's messages count the lines of the file.
      *_code += fmt::format("#line {}", _line + 1);
    } else {
      throw Mistake(fmt::format("there is no pragma \"{}\"", key));
    }
  }

  /// A pass starts with the state of the one before it.
  void BeginPass(std::string_view name) {
    std::vector<ShaderPass>& passes = _shader._passes;
    if (const ShaderPass& last = passes.back(); !last.fragment.empty() || !last.compute.empty())
      passes.push_back({.blend = last.blend, .depth = last.depth, .cullBack = last.cullBack});
    passes.back().name = name;
    // Besides sending the next lines to the shared code, this lets go of a pointer into the
    // passes, which push_back may have moved.
    _code = &_shader._common;
  }

  /// GLSL ES has no initialisers for uniforms, so the default is kept here and left out of the code.
  void ReadUniform(std::string_view rest) {
    // "float _Amount = 1.0;" is split at the equals sign, and the semicolon goes with the default,
    // so the code gets a new one. Without a default the declaration still has its own.
    const std::size_t equals = rest.find('=');
    const std::string_view declaration = rest.substr(0, equals);
    *_code += fmt::format("uniform {}{}", declaration, equals == rest.npos ? "" : ";");
    const std::string_view initial = equals == rest.npos ? "" : rest.substr(equals + 1);

    std::string_view type = TakeWord(rest);
    if (type.ends_with('p')) type = TakeWord(rest);  // After highp, mediump or lowp.
    const std::string_view name = TakeWord(rest);
    _shader._defaults.Set(name, DefaultOf(type, name, text::Trim(initial.substr(0, initial.find(';')))));
  }

  PropertyValue DefaultOf(std::string_view type, std::string_view name, std::string_view initial) const {
    if (type == "mat4") return Matrix4();
    if (type == "sampler2D") {
      if (initial.empty()) return Ref(Texture::White());
      return Ref(Choose<Texture*>(initial, {{"white", &Texture::White()}, {"black", &Texture::Black()}}));
    }
    if (initial.empty()) return name.ends_with("_ST") ? Vector4{1, 1, 0, 0} : Vector4();

    // Reduces "vec4(1, 0, 0, 1)" to "1, 0, 0, 1"; the word before the bracket is not compared with
    // the type.
    if (initial.ends_with(')') && text::Contains(initial, "(")) {
      initial.remove_suffix(1);
      initial.remove_prefix(initial.find('(') + 1);
    }
    const std::vector<std::string_view> parts = text::Split(initial, ',');
    float n[4] = {};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::optional<float> number = text::Parse<float>(text::Trim(parts[i]));
      if (!number || i >= 4) throw Mistake("a default is one to four plain numbers");
      n[i] = *number;
    }
    // A single number fills a whole vector: a vec3 with the default 0.5 is stored as 0.5 four
    // times, but a float with 1.0 as 1, 0, 0, 0.
    const bool spreads = parts.size() == 1 && text::Contains(type, "vec");
    return spreads ? Vector4{n[0], n[0], n[0], n[0]} : Vector4{n[0], n[1], n[2], n[3]};
  }

  Shader& _shader;
  std::string* _code;
  int _line = 0;
};

Shader::Shader(std::string_view source, std::string file) : _file(std::move(file)) {
  ShaderReader(*this).Read(source);
  // Must follow Read, since IsTransparent looks at the first pass. try_emplace keeps a RenderType
  // that the file set itself.
  _tags.try_emplace("RenderType", IsTransparent() ? "Transparent" : "Opaque");
  if (!Name().empty()) Immortal<ShaderIndex>().loaded[Name()] = Id();
}

Ref<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  ShaderIndex& index = Immortal<ShaderIndex>();
  for (AssetSource* source : AssetSource::SearchOrder()) {
    if (Ref<Shader> shader = index.Find(*source, name)) return shader;
  }
  const auto found = index.loaded.find(name);
  return found == index.loaded.end() ? nullptr : Ref<Shader>(found->second);
}

std::string Shader::Tag(std::string_view key) const {
  const auto found = _tags.find(key);
  return found == _tags.end() ? "" : found->second;
}

VEXA_DESCRIBE(Shader) {
  type.Base<Asset>();
  type.Method("Find", &Shader::Find, {"name"});
  type.Method("IdOf", &Shader::IdOf, {"propertyName"});
  type.Method("Tag", &Shader::Tag, {"key"});
}

}  // namespace vexa
