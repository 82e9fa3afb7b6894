/*
 * Implements materials, which pair a shader with property values, and describes them to the
 * registry that ".mat" files are read through. A read looks at the material's own values first,
 * and for vectors then at the shader's defaults. Writes end in Set or SetShader, which move the
 * version so that others can notice a change. Floats and colours have no storage of their own:
 * they are views of a Vector4.
 */
#include "engine/gfx/material.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

const Importer materialFiles({".mat"}, Importer::Fields<Material>);

template <class T>
using ByName = std::map<std::string, T>;

// Picks the entries whose variant currently holds a T, so one property set is split into a map per
// type.
template <class T>
ByName<T> AllOf(Material& material) {
  ByName<T> values;
  for (const auto& [id, value] : material.Properties().Entries()) {
    if (const T* held = std::get_if<T>(&value)) values[id.Name()] = *held;
  }
  return values;
}

// Goes through the public setter, so the version follows. Names that are absent from the map keep
// their old values; nothing is removed.
template <class T, auto Setter>
void SetAll(Material& material, const ByName<T>& values) {
  for (const auto& [name, value] : values) (material.*Setter)(name, value);
}

/// Hot code names a property by its text or by the number that Shader.IdOf gave.
template <class T, auto Getter, auto Setter>
void DescribeAccess(ClassBuilder<Material>& type, const char* getter, const char* setter) {
  // Registers the getter and the setter once per key type under the same method names, so that a
  // call can pass either a string or an int. Both become a PropertyId before the member is called.
  const auto by = [&]<class Key>(const char* key) {
    type.Method(getter, OnObject([](Material& self, Key id) { return (self.*Getter)(PropertyId(id)); }),
                {key});
    type.Method(setter,
                OnObject([](Material& self, Key id, T value) { (self.*Setter)(PropertyId(id), value); }),
                {key, "value"});
  };
  by.template operator()<std::string_view>("name");
  by.template operator()<int>("id");
}

}  // namespace

Material& Material::Default() {
  static Ref<Material> shared;
  // Built on the first call and kept. If the shader is not found then, the error is logged once
  // and the shared material stays without one.
  if (!shared) {
    shared = Make<Material>();
    shared->SetName("Default");
    shared->SetShaderName("UI/Default");
  }
  return *shared;
}

Ref<Material> Material::Copy() const {
  Ref<Material> copy = Make<Material>(_shader);
  copy->SetName(Name());
  // Assigned directly rather than through Set, so the copy begins at version 1 whatever the
  // original has reached. Versions are therefore comparable only within one material.
  copy->_properties = _properties;
  return copy;
}

void Material::SetShader(Ref<Shader> shader) {
  _shader = std::move(shader);
  ++_version;
}

void Material::SetShaderName(std::string_view name) {
  // An unknown name still replaces the shader, leaving the material with none, and the version
  // moves as well.
  SetShader(Shader::Find(name));
  if (!_shader) Log::Error("there is no shader named \"{}\"", name);
}

bool Material::HasProperty(PropertyId id) const {
  // Asks the shader alone: a value that was set here but that the shader does not declare gives
  // false, and so does a missing shader.
  return _shader && _shader->Defaults().FindValue(id);
}

Vector4 Material::GetVector(PropertyId id) const {
  const Vector4* value = _properties.Find<Vector4>(id);
  // The default is looked up at each read and not copied in, so after a change of shader an unset
  // property follows the new one.
  if (!value && _shader) value = _shader->Defaults().Find<Vector4>(id);
  return value ? *value : Vector4();
}

Color Material::GetColor(PropertyId id) const {
  const auto [r, g, b, a] = GetVector(id);
  return {r, g, b, a};
}

Matrix4 Material::GetMatrix(PropertyId id) const {
  // Unlike vectors, matrices and textures do not fall back to the shader's defaults.
  const Matrix4* value = _properties.Find<Matrix4>(id);
  return value ? *value : Matrix4();
}

Ref<Texture> Material::GetTexture(PropertyId id) const {
  const Ref<Texture>* value = _properties.Find<Ref<Texture>>(id);
  return value ? *value : nullptr;
}

void Material::Set(PropertyId id, PropertyValue value) {
  // The version moves only if the property set returns true for the write.
  if (_properties.Set(id, std::move(value))) ++_version;
}

VEXA_DESCRIBE(Material) {
  type.Base<Asset>();
  type.Constructor<Ref<Shader>>({"shader"});
  type.Field("shader", &Material::GetShader, &Material::SetShader);
  type.Property("shaderName",
                OnObject([](Material& self) { return self._shader ? self._shader->Name() : ""; }),
                &Material::SetShaderName);
  type.Field("vectors", OnObject(AllOf<Vector4>), OnObject(SetAll<Vector4, &Material::SetVector>));
  type.Field("matrices", OnObject(AllOf<Matrix4>), OnObject(SetAll<Matrix4, &Material::SetMatrix>));
  type.Field("textures", OnObject(AllOf<Ref<Texture>>),
             OnObject(SetAll<Ref<Texture>, &Material::SetTexture>));
  // Two other views of the vectors, for files to write.
  type.Property("floats", OnObject([](Material& self) {
                  ByName<float> values;
                  // Every vector is listed, whatever it was set as: (0.5, 0, 0, 1) shows as 0.5
                  // here and as a full colour in "colors". Writing a float back replaces the whole
                  // vector, so its old y, z and w are lost.
                  for (const auto& [name, value] : AllOf<Vector4>(self)) values[name] = value.x;
                  return values;
                }),
                OnObject(SetAll<float, &Material::SetFloat>));
  type.Property("colors", OnObject([](Material& self) {
                  ByName<Color> values;
                  for (const auto& [name, value] : AllOf<Vector4>(self)) values[name] = self.GetColor(name);
                  return values;
                }),
                OnObject(SetAll<Color, &Material::SetColor>));
  type.Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture);
  type.Method("HasProperty",
              OnObject([](Material& self, std::string_view name) { return self.HasProperty(name); }),
              {"name"});
  DescribeAccess<float, &Material::GetFloat, &Material::SetFloat>(type, "GetFloat", "SetFloat");
  DescribeAccess<Vector4, &Material::GetVector, &Material::SetVector>(type, "GetVector", "SetVector");
  DescribeAccess<Color, &Material::GetColor, &Material::SetColor>(type, "GetColor", "SetColor");
  DescribeAccess<Matrix4, &Material::GetMatrix, &Material::SetMatrix>(type, "GetMatrix", "SetMatrix");
  DescribeAccess<Ref<Texture>, &Material::GetTexture, &Material::SetTexture>(type, "GetTexture",
                                                                             "SetTexture");
}

VEXA_DESCRIBE(Matrix4) {
  type.Struct();
  const auto column = [&]<int N>(const char* name) {
    // The getter returns a copy, so changing one component means reading the column, editing it
    // and assigning it back.
    type.Field(name, OnObject([](Matrix4& self) { return self.columns[N]; }),
               OnObject([](Matrix4& self, Vector4 value) { self.columns[N] = value; }));
  };
  column.operator()<0>("column0");
  column.operator()<1>("column1");
  column.operator()<2>("column2");
  column.operator()<3>("column3");
  type.Method("Compose", &Matrix4::Compose, {"position", "rotation", "scale"});
  type.Method("Inverse", &Matrix4::Inverse);
  type.Method("TransformPoint", &Matrix4::TransformPoint, {"point"});
}

}  // namespace vexa
