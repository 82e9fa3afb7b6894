#pragma once

namespace vexa {

/// Work that ends later. A routine that awaits one asks it once a frame, on the main thread.
class Waitable {
 public:
  virtual ~Waitable() = default;
  virtual bool IsDone() const = 0;
};

}  // namespace vexa
