#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vexa {

/// The root of every failure that reaches a caller.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The caller passed something that cannot be used: a null, a bad index, a value of the wrong kind.
class ArgumentError : public Error {
 public:
  using Error::Error;
};

/// An engine object was used that was never set or has been destroyed.
class MissingObjectError : public Error {
 public:
  using Error::Error;
};

/// A file is unreadable or malformed. The text reads "file:line: problem"; line 0 is left out.
class FileError : public Error {
 public:
  FileError(std::string_view file, int line, std::string_view problem);
  FileError(std::string_view file, std::string_view problem) : FileError(file, 0, problem) {}
};

/// Logs the exception that is being handled as an error, after `context` if there is one.
void LogCurrentException(std::string_view context = {});

/// Runs other people's code: what it throws is logged, and the result is then false.
template <class F>
bool Guarded(F&& work) {
  try {
    work();
    return true;
  } catch (...) {
    LogCurrentException();
    return false;
  }
}

[[noreturn]] void BrokenContract(const char* condition, const char* file, int line);

}  // namespace vexa

/// For mistakes in our own C++, never for anything that outside input or hot code can cause.
#define VEXA_ASSERT(condition) ((condition) ? void() : ::vexa::BrokenContract(#condition, __FILE__, __LINE__))
