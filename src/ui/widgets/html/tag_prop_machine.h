/*
 * Declares a character-driven parser for one start tag, as a machine and the eight states it owns.
 * States keep no data beyond a reference to their machine; the pending characters and the results
 * live in the machine. A new machine is needed for each tag, since nothing here resets the
 * results.
 */
#pragma once

#include <optional>

#include "core/kq.h"
#include "engine/base/value.h"
#include "ui/widgets/html/status_machine.h"

namespace kq::Html2VexaRich {

// Needed because each refers to the other: a state holds a reference to the machine, which holds
// the states by value.
class TagPropMachine;

class TagPropStatus {
 public:
  explicit TagPropStatus(TagPropMachine& machine) : machine(machine) {}
  virtual ~TagPropStatus() = default;

  virtual void Enter();
  virtual void Exit();
  virtual void ApendChar(char16_t content);
  virtual void EndApend();

  // Not owned. The state is a member of this machine, and EnterOwnStatus compares the address to
  // reject foreign states.
  TagPropMachine& machine;
};

struct TagPropDefaultStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

struct TagPropStartStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

// Final: it overrides nothing, so no character leads out of it.
struct TagPropEndStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
};

struct TagPropSpaceStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

struct TagPropKeyStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

// Between the equals sign and the opening quote.
struct TagPropValStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

struct TagPropValStartStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

struct TagPropValEndStatus final : TagPropStatus {
  using TagPropStatus::TagPropStatus;
  void ApendChar(char16_t content) override;
};

/// Reads the name and the attributes of one start tag. Only the space separates, and a value needs double
/// quotes.
class TagPropMachine : StatusMachine<TagPropStatus> {
 public:
  TagPropMachine();
  // A copy's states and current pointer would still refer to the source machine.
  TagPropMachine(const TagPropMachine&) = delete;

  TagPropStatus& CurrentStatus() const;
  void EnterStats(TagPropStatus& tagPropStatus);
  void AddChar(char16_t character);
  /// Takes the pending characters.
  std::string MergeChar();
  /// Throws an ArgumentError for a key that is there already.
  void SavePropKV();

  // Empty until a separator ends the name.
  std::optional<std::string> tagName;
  // Key and value of the attribute being read; they keep their last contents after saving.
  std::string propKey;
  std::string propVal;
  TextMap propKV;

  // Passing *this during construction is fine, as the state only binds the reference.
  TagPropDefaultStatus tagPropDefaultStatus{*this};
  TagPropStartStatus tagPropStartStatus{*this};
  TagPropEndStatus tagPropEndStatus{*this};
  TagPropSpaceStatus tagPropSpaceStatus{*this};
  TagPropKeyStatus tagPropKeyStatus{*this};
  TagPropValStatus tagPropValStatus{*this};
  TagPropValStartStatus tagPropValStartStatus{*this};
  TagPropValEndStatus tagPropValEndStatus{*this};
};

}  // namespace kq::Html2VexaRich
