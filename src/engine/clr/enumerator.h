#pragma once

#include <memory>

#include "engine/base/registry/any.h"
#include "engine/scene/routine.h"

namespace vexa::clr {

/// A C# iterator, as the engine drives it.
class Enumerator {
 public:
  virtual ~Enumerator() = default;

  /// True once its domain has been disposed. Nothing else is called then.
  virtual bool Expired() const = 0;
  virtual bool MoveNext() = 0;
  virtual Any Current() = 0;
  virtual void Dispose() = 0;
};

/// Waits for each thing that the enumerator yields: Seconds, RealSeconds, EndOfFrame, a Waitable, a
/// RoutineHandle, a resident routine or another enumerator. Anything else, null included, is one frame.
/// However the routine ends, the enumerator is disposed, so its `finally` blocks run.
Routine RunEnumerator(std::shared_ptr<Enumerator> enumerator);

}  // namespace vexa::clr
