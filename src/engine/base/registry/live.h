#pragma once

#include <memory>
#include <vector>

#include "engine/base/registry/type_of.h"

namespace vexa {

/// The copy of a live collection that one domain of hot code holds. engine/clr makes them.
class LiveMirror {
 public:
  virtual ~LiveMirror() = default;

  /// Whether hot code changed its copy since the last Pull or Push.
  virtual bool HasChanged() const = 0;
  /// Replaces `items`, a collection of the Live's type, with hot code's copy.
  virtual void Pull(void* items) = 0;
  /// Makes hot code's copy hold `items`.
  virtual void Push(const void* items) = 0;
};

/// What the handles to one live collection share: the items, and each domain's copy of them.
class LiveState : public std::enable_shared_from_this<LiveState> {
 public:
  virtual ~LiveState() = default;
  virtual void* Items() = 0;

  /// Takes in what hot code changed.
  void Sync() {
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
      if (!mirrors[i]->HasChanged()) continue;
      LiveMirror& source = *mirrors[i];
      source.Pull(Items());
      Publish(&source);
    }
  }

  /// Hands a change to every copy but that of `source`.
  void Publish(const LiveMirror* source = nullptr) {
    for (std::size_t i = 0; i < mirrors.size(); ++i) {
      if (mirrors[i].get() != source) mirrors[i]->Push(Items());
    }
  }

  void Detach(const LiveMirror& mirror) {
    std::erase_if(mirrors, [&](const std::unique_ptr<LiveMirror>& each) { return each.get() == &mirror; });
  }

  std::vector<std::unique_ptr<LiveMirror>> mirrors;
};

/// A collection that hot code is handed itself: each domain sees one C# collection for it, whose changes
/// this side reads back, and which shows this side's changes. Copies of a Live are handles to the same
/// collection, as a std::shared_ptr is. Main thread only.
///
///     Live<std::vector<TypeConfig>> configs;
///     for (const TypeConfig& config : *configs) ...
///     configs.Edit()->push_back(config);
template <class C>
class Live {
 public:
  using Items = C;

  Live() : _state(std::make_shared<State>()) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a Live is written as the collection that it holds
  Live(C items) : _state(std::make_shared<State>(std::move(items))) {}

  const C& operator*() const { return Get(); }
  const C* operator->() const { return &Get(); }
  const C& Get() const {
    if (!_state->mirrors.empty()) _state->Sync();
    return _state->items;
  }

  /// Write access, which hot code sees once the editor is gone.
  class Editor {
   public:
    explicit Editor(LiveState& state) : _state(state) {}
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { _state.Publish(); }

    C& operator*() const { return static_cast<State&>(_state).items; }
    C* operator->() const { return &**this; }

   private:
    LiveState& _state;
  };

  Editor Edit() {
    Get();
    return Editor(*_state);
  }
  /// Replaces the items; the handles stay the same collection.
  void Assign(C items) { *Edit() = std::move(items); }

 private:
  friend struct TypeTraits<Live>;

  struct State final : LiveState {
    State() = default;
    explicit State(C from) : items(std::move(from)) {}
    void* Items() override { return &items; }
    C items;
  };

  explicit Live(std::shared_ptr<State> state) : _state(std::move(state)) {}

  std::shared_ptr<State> _state;
};

namespace detail {
template <class C>
inline constexpr bool kIsLive<Live<C>> = true;
}  // namespace detail

template <class C>
struct TypeTraits<Live<C>> {
  using Self = Live<C>;
  using Items = detail::CollectionOf<C>;
  static constexpr TypeKind kind = TypeTraits<C>::kind;
  static_assert(kind == TypeKind::List || kind == TypeKind::Map);

  static std::size_t Size(const void* self) { return Items::Size(&**static_cast<const Self*>(self)); }
  static void ForEach(const void* self, const CollectionOperations::Visitor& visit) {
    Items::ForEach(&**static_cast<const Self*>(self), visit);
  }
  static void Add(void* self, void* key, void* element) {
    Items::Add(&*static_cast<Self*>(self)->Edit(), key, element);
  }
  static constexpr CollectionOperations operations{Size, ForEach, Add};

  static std::shared_ptr<LiveState> State(const void* self) { return static_cast<const Self*>(self)->_state; }
  static void Share(void* room, std::shared_ptr<LiveState> state) {
    new (room) Self(std::static_pointer_cast<typename Self::State>(std::move(state)));
  }
  static std::shared_ptr<LiveState> Create(void* items) {
    return std::make_shared<typename Self::State>(std::move(*static_cast<C*>(items)));
  }
  static constexpr LiveOperations live{&TypeOf<C>(), State, Share, Create};

  static constexpr Type Make() {
    Type type = BasicType<Self>(kind);
    if constexpr (kind == TypeKind::Map) type.key = &TypeOf<typename C::key_type>();
    type.element = TypeOf<C>().element;
    type.collection = &operations;
    type.live = &live;
    return type;
  }
};

}  // namespace vexa
