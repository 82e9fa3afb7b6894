#pragma once

#include "engine/base/event.h"
#include "engine/ui/events/ui_event.h"

namespace vexa {

/// The listeners of one kind of event.
struct TriggerEntry {
  explicit TriggerEntry(UiEventKind kind = UiEventKind::Click) : kind(kind) {}

  UiEventKind kind;
  Event<UiEventPtr> callback;
};

/// Hands the events of its object to listeners, for code that is no component. It takes only the kinds
/// that it has an entry for, so a click trigger in a scroll view leaves the drags to the view.
class EventTrigger : public Component {
 public:
  /// Appends an entry, even if there is one of that kind.
  std::shared_ptr<TriggerEntry> AddEntry(UiEventKind kind);
  /// The first entry of that kind, which is added if there is none.
  std::shared_ptr<TriggerEntry> RequireEntry(UiEventKind kind);

  bool Has(UiEventKind kind) const;
  void Raise(UiEventKind kind, const UiEventPtr& event);

  std::vector<std::shared_ptr<TriggerEntry>> entries;
};

}  // namespace vexa
