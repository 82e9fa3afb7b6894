#pragma once

#include "core/kq.h"
#include "engine/base/error.h"

namespace kq {

/// A text is not of the form that it should have: JSON, Base64, a number, a date.
class FormatError : public Error {
 public:
  using Error::Error;
};

/// A key does not fit its cipher, or a cipher text does not fit its key.
class CryptographicError : public Error {
 public:
  using Error::Error;
};

}  // namespace kq
