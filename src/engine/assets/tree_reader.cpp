/*
 * Builds object trees from YAML in two passes. The first creates objects and components, or
 * matches those a nested template brought, and queues their field maps in _pending. Finish then
 * sets the fields in that order, with _current as the object that references and wires start from.
 * By then _ids and the names are complete, so a reference can point forward in the document. The
 * queue points into the YamlNode document, which must outlive the reader.
 */
#include "engine/assets/tree_reader.h"

#include <fmt/core.h>

#include "engine/assets/asset_source.h"
#include "engine/scene/copier.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/wire.h"

namespace vexa {
namespace {

const Importer templates({".prefab"}, [](Import& import) -> Ref<EngineObject> {
  return TreeReader::ReadTemplate(YamlNode::Parse(AsText(import.content), import.file), import.source);
});

const Class& ComponentClass(const YamlNode& node, std::string_view name) {
  const Class* type = Registry::Find(name);
  if (!type || !type->IsA(ClassOf<Component>()))
    throw node.Mistake(fmt::format("there is no component \"{}\"", name));
  return *type;
}

}  // namespace

Ref<SceneObject> TreeReader::ReadTemplate(const YamlNode& document, AssetSource& source) {
  // A null node counts as an empty map, so without this check an empty file would pass as a
  // template with no fields.
  if (document.IsNull()) throw document.Mistake("the template is empty");
  TreeReader reader(source);
  reader.AddRoot(document, Make<Template>());
  reader.Finish();
  return reader._roots.front();
}

std::vector<Ref<SceneObject>> TreeReader::ReadScene(const YamlNode& document, AssetSource& source) {
  TreeReader reader(source);
  for (const YamlNode& entry : document.Entries()) {
    if (entry.key != "objects")
      throw entry.Mistake(fmt::format("a scene has \"objects\", not \"{}\"", entry.key));
  }
  // "objects" must be there but may be empty, which gives a scene without roots.
  for (const YamlNode& node : document.Require("objects").Items())
    reader.AddRoot(node, SceneObject::CreateDormant());
  reader.Finish();
  return reader._roots;
}

void TreeReader::AddRoot(const YamlNode& node, const Ref<SceneObject>& root) {
  // Recorded before Build, so that a mistake inside the tree still destroys this root with the
  // reader.
  _made.push_back(root);
  _roots.push_back(root);
  Build(node, *root);
}

void TreeReader::Build(const YamlNode& node, SceneObject& object) {
  _claimed.insert(object.Id());
  // The template is copied first, because the components and children below are matched against
  // what it brings.
  if (const YamlNode* path = node.Find("template")) CopyTemplate(*path, object);
  // Set in the first pass, since BuildChild matches by name and FindObject searches by name while
  // fields are being set.
  if (const YamlNode* name = node.Find("name")) object.SetName(name->Text());
  if (const YamlNode* id = node.Find("id"); id && !_ids.emplace(id->Text(), object).second) {
    throw id->Mistake(fmt::format("the id \"{}\" stands twice", id->Text()));
  }
  if (const YamlNode* layer = node.Find("layer")) {
    // Read early, since children take their parent's.
    ReadFields({.kind = YamlNode::Kind::Map, .children = {*layer}}, object);
  }
  // The target equals the object here, which tells Finish that this map also holds the keys
  // handled in this method.
  _pending.push_back({&node, object, object});

  if (const YamlNode* rect = node.Find("rect"))
    _pending.push_back({rect, object.RequireRectTransform(), object});
  if (const YamlNode* place = node.Find("transform"))
    _pending.push_back({place, object.GetTransform(), object});
  if (const YamlNode* components = node.Find("components")) {
    for (const YamlNode& component : components->Items()) BuildComponent(component, object);
  }
  if (const YamlNode* children = node.Find("children")) {
    for (const YamlNode& child : children->Items()) BuildChild(child, object);
  }
}

void TreeReader::CopyTemplate(const YamlNode& path, SceneObject& object) {
  // Build has added nothing of its own yet, so a second component or a child can only have come
  // with an outer template.
  if (object.Components().size() > 1 || object.GetTransform().ChildCount() > 0) {
    throw path.Mistake("an object of a nested template cannot take another template");
  }
  AssetSource* holder = _source->HolderOf(path.Text());
  const Ref<EngineObject> original =
      holder ? holder->LoadOrThrow(path.Text(), &ClassOf<Template>()) : nullptr;
  if (!original) throw path.Mistake(fmt::format("there is no template \"{}\"", path.Text()));
  Copier::CopyTree(*original.As<Template>(), object);
}

// Takes "Light" alone, or "Light:" with its fields below. Such a map has exactly one entry, whose
// key is the class.
void TreeReader::BuildComponent(const YamlNode& node, SceneObject& object) {
  if (!node.IsScalar() && node.Entries().size() != 1)
    throw node.Mistake("expected a component's class, with its fields below it");
  const Class& type = ComponentClass(node, node.IsScalar() ? node.Text() : node.children[0].key);

  Ref<Component> component;
  // Takes the first unclaimed component of exactly this class; a derived class does not match. If
  // the template brought two and the document lists three, the first two entries override those in
  // order and the third adds a new one.
  for (Component* inherited : object.Components()) {
    if (!component && &inherited->GetClass() == &type && !_claimed.contains(inherited->Id()))
      component = inherited;
  }
  // This matters just when nothing was inherited: a component that cannot be added can still have
  // its fields overridden.
  if (!component && !type.createEngine)
    throw node.Mistake(fmt::format("{} cannot be added as a component", type.name));
  if (!component) component = object.AddComponent(type);
  _claimed.insert(component.Id());
  if (node.IsMap()) _pending.push_back({&node.children[0], component, object});
}

// A child with the name of an unclaimed inherited child overrides it, and any other is created.
// With one inherited "Wheel" and two entries called "Wheel", the first changes the inherited one
// and the second makes a new object. A child without a name is always new.
void TreeReader::BuildChild(const YamlNode& node, SceneObject& parent) {
  const YamlNode* name = node.Find("name");
  for (Transform* inherited : parent.GetTransform().Children()) {
    if (name && inherited->Name() == name->Text() && !_claimed.contains(inherited->Object().Id()))
      return Build(node, inherited->Object());
  }
  Build(node, *SceneObject::Create("", parent.GetTransform()));
}

void TreeReader::Finish() {
  for (const Pending& pending : _pending) {
    _current = pending.object;
    if (pending.target == pending.object) {
      // Build has dealt with these keys already; what remains are fields of the object itself.
      ReadFields(*pending.fields, *pending.target,
                 {"name", "id", "layer", "template", "rect", "transform", "components", "children"});
    } else {
      ReadFields(*pending.fields, *pending.target);
    }
  }
  // Not before the last field is set: until then a mistake must leave _made filled, so that the
  // reader's destructor removes the objects.
  Keep();
  // Runs after all the fields of all the roots are set, so listeners do not meet a half-read tree.
  for (const Ref<SceneObject>& root : _roots) SerializationListener::AfterSetting(*root);
}

// The part before the first slash picks where to start, and the rest is a path below it. "/Body"
// starts at the root of the current object's tree, "./Body" at the current object, and "car/Body"
// at the id "car" or, failing that, at every object called "car". An empty path is the root
// itself.
SceneObject& TreeReader::FindObject(const YamlNode& node, std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  std::vector<SceneObject*> starts;
  if (first.empty()) {
    starts = {&_current->GetTransform().Root().Object()};
  } else if (first == ".") {
    starts = {_current.Get()};
  } else if (const auto id = _ids.find(first); id != _ids.end()) {
    starts = {id->second.Get()};
  } else {
    for (const Ref<SceneObject>& root : _roots) {
      root->Walk(Inactive::Include, [&](SceneObject& each) {
        if (each.Name() == first) starts.push_back(&each);
        return true;
      });
    }
  }

  // Starts without the rest of the path drop out, so with two objects called "Door", "Door/Handle"
  // is still clear if just one has a "Handle".
  std::vector<SceneObject*> found;
  for (SceneObject* start : starts) {
    const Ref<Transform> end =
        slash == path.npos ? start->GetTransform() : start->GetTransform().Find(path.substr(slash + 1));
    if (end) found.push_back(&end->Object());
  }
  if (found.empty()) throw node.Mistake(fmt::format("there is no object \"{}\"", path));
  if (found.size() > 1)
    throw node.Mistake(fmt::format("several objects are called \"{}\": give a path or an id", path));
  return *found.front();
}

Ref<EngineObject> TreeReader::ResolveInner(const YamlNode& node, const Class& wanted) {
  const std::string_view reference = std::string_view(node.Text()).substr(1);
  const std::size_t colon = reference.find(':');
  SceneObject& object = FindObject(node, reference.substr(0, colon));
  // Without a colon the object itself is preferred. If it does not fit, its component of the
  // wanted class is taken, so "$Lamp" can fill a field that wants a Light; "$Lamp:Light" names the
  // component outright.
  if (colon == reference.npos && object.GetClass().IsA(wanted)) return object;

  const Class& type = colon == reference.npos ? wanted : ComponentClass(node, reference.substr(colon + 1));
  const Ref<Component> component = object.GetComponent(type);
  if (!component || !type.IsA(wanted))
    throw node.Mistake(fmt::format("\"{}\" is no {}", reference, wanted.name));
  return component;
}

void TreeReader::ReadWires(const YamlNode& node, Instance object) {
  auto* component = static_cast<Component*>(object.As(ClassOf<Component>()));
  if (!component) return FieldReader::ReadWires(node, object);
  if (!node.IsList()) return ReadWire(node, node.key, *component);
  // Items of a list have no key, so the event's name comes from the list's node.
  for (const YamlNode& each : node.Items()) ReadWire(each, node.key, *component);
}

void TreeReader::ReadWire(const YamlNode& node, const std::string& source, Component& component) {
  for (const YamlNode& entry : node.Entries()) {
    if (entry.key != "target" && entry.key != "call" && entry.key != "with") {
      throw entry.Mistake(fmt::format("a wire has \"target\", \"call\" and \"with\", not \"{}\"", entry.key));
    }
  }
  // A wire without "target" calls the object that the component belongs to.
  Wire wire{.source = source, .target = _current, .method = node.Require("call").Text()};
  if (const YamlNode* target = node.Find("target"))
    wire.target = ReadObject(*target, ClassOf<EngineObject>());
  if (!wire.target) throw node.Mistake("the wire has no target");

  // An object that lacks the method stands for its first component that has it.
  const auto hasMethod = [&](const EngineObject* each) {
    return !each->GetClass().FindMethods(wire.method).empty();
  };
  if (const Ref<SceneObject> object = wire.target.As<SceneObject>(); object && !hasMethod(object.Get())) {
    const std::span<Component* const> components = object->Components();
    if (const auto found = std::find_if(components.begin(), components.end(), hasMethod);
        found != components.end())
      wire.target = *found;
  }

  // The first overload with enough parameters is used, and each argument is read as the type of
  // its parameter. For two arguments, an overload with one parameter is passed over and one with
  // three is taken. A value that does not fit its type is a mistake; no later overload is tried.
  if (const YamlNode* with = node.Find("with")) {
    const std::vector<YamlNode>& arguments = with->Items();
    for (const Method* method : wire.target->GetClass().FindMethods(wire.method)) {
      if (method->signature->parameters.size() < arguments.size() || !wire.arguments.empty()) continue;
      for (std::size_t i = 0; i < arguments.size(); ++i)
        wire.arguments.push_back(Read(arguments[i], *method->signature->parameters[i].type));
    }
    // The sizes differ when no overload was long enough, as nothing was read then. An empty "with"
    // passes.
    if (wire.arguments.size() != arguments.size())
      throw with->Mistake(fmt::format("no method {} takes that many arguments", wire.method));
  }
  component.Connect(std::move(wire));
}

}  // namespace vexa
