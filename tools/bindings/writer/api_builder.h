#pragma once

#include <map>
#include <set>

#include "engine/clr/api_names.h"
#include "writer/api_source.h"

namespace vexa::clr {

/// One variable that an internal call is given.
struct Word {
  /// As the parameter of the call is declared, and as the argument is written.
  std::string type;
  std::string argument;

  static Word Variable(const Type& type, const std::string& name) {
    return {"ref " + CSharpType(type), "ref " + name};
  }
};

/// Collects the parts of the API: declarations, the callback types that they mention, the internal calls
/// that they make.
class ApiBuilder {
 public:
  /// Puts `declaration` where `name` belongs, inside its namespace and the classes around it.
  void Declare(const ApiName& name, const std::string& declaration);

  /// Declares the callback types in this type.
  void Mention(const Type& type);

  /// The statements that call `method` and return its result.
  std::string CallBody(const Method& method, CallRole role, const std::vector<std::string>& arguments);

  /// Runs `write`, and notes `what` as left out if that finds it inexpressible.
  void Attempt(const std::string& what, const std::function<void()>& write);

  ApiSource Finish();

 private:
  void DeclareCallback(const Type& type);
  std::string Body(const char* entry, std::vector<Word> words, const Signature& signature, bool returns,
                   const std::vector<std::string>& arguments);

  ApiSource _source;
  std::vector<std::string> _keys;
  std::set<std::string> _internalCalls;
  /// The result and the parameters of each callback type, by its name in C#.
  std::map<std::string, std::string> _callbacks;
  std::string _callbackMethods;
  std::string _callbackCases;
};

/// Declares a described class or enumeration.
void WriteClass(ApiBuilder& api, const Class& described);

}  // namespace vexa::clr
