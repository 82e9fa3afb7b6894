#include "engine/base/patch.h"

#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/main_thread.h"
#include "engine/base/text.h"

namespace vexa {
namespace {

constinit PatchSite* firstSite = nullptr;

/// Kept apart from the sites, which then need no destructor and no guard.
struct Patches : std::unordered_map<const PatchSite*, std::shared_ptr<ForeignFunction>> {};

struct QualifiedName {
  std::string scope;
  std::string name;
};

/// Finds "a::B" and "C" in "static const char* a::B::C(int) const::Place::Function()".
QualifiedName Parse(std::string_view function) {
  const std::string plain = text::ReplaceAll(function, "{anonymous}::", "");
  std::size_t start = 0;
  std::size_t nameStart = 0;
  std::size_t at = 0;
  for (int depth = 0; at < plain.size(); ++at) {
    const char c = plain[at];
    if (depth == 0 && at == nameStart && plain.compare(at, 8, "operator") == 0) {
      at = plain.find('(', at + 9);
      break;
    }
    depth += (c == '<') - (c == '>');
    if (depth != 0) continue;
    if (c == '(') break;
    if (c == ' ') start = at + 1;
    if (c == ' ' || c == ':') nameStart = at + 1;
  }
  return {nameStart > start ? plain.substr(start, nameStart - start - 2) : "",
          plain.substr(nameStart, at - nameStart)};
}

}  // namespace

bool PatchSite::Enlist() {
  _next = std::exchange(firstSite, this);
  return true;
}

std::vector<PatchSite*> PatchSite::All() {
  std::vector<PatchSite*> sites;
  for (PatchSite* site = firstSite; site; site = site->_next) sites.push_back(site);
  return sites;
}

std::string PatchSite::Scope() const {
  return Parse(_function).scope;
}

std::string PatchSite::MethodName() const {
  return Parse(_function).name;
}

void PatchSite::Install(std::shared_ptr<ForeignFunction> patch) {
  _patched.store(patch != nullptr, std::memory_order_relaxed);
  Immortal<Patches>()[this] = std::move(patch);
}

std::shared_ptr<ForeignFunction> PatchSite::Installed() const {
  const Patches& patches = Immortal<Patches>();
  const auto found = patches.find(this);
  return found == patches.end() ? nullptr : found->second;
}

bool PatchSite::AppliesHere() const {
  return OnMainThread() && !Installed()->Expired();
}

}  // namespace vexa
