#pragma once

namespace vexa {

/// Base of an interface T to the host, of which one implementation is in use at a time. T supplies the
/// real one as `static T& System()`. Main thread only.
template <class T>
class Replaceable {
 public:
  virtual ~Replaceable() {
    if (_installed == this) _installed = nullptr;
  }

  static T& Current() { return _installed ? static_cast<T&>(*_installed) : T::System(); }
  /// Holds until `replacement` is destroyed or another is installed. Null brings the system's back.
  static void Install(T* replacement) { _installed = replacement; }

 private:
  static inline Replaceable* _installed = nullptr;
};

}  // namespace vexa
