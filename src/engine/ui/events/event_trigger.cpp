/*
 * Keeps a list of entries, each with a kind and its listeners, and raises those that match an
 * incoming event. Has and Raise choose entries by the same test, so a kind is taken just when
 * there is an entry for it.
 */
#include "engine/ui/events/event_trigger.h"

#include "engine/base/registry/describe.h"

namespace vexa {
namespace {

auto OfKind(UiEventKind kind) {
  // `entries` is public and may hold null, which matches no kind.
  return [kind](const std::shared_ptr<TriggerEntry>& entry) { return entry && entry->kind == kind; };
}

}  // namespace

std::shared_ptr<TriggerEntry> EventTrigger::AddEntry(UiEventKind kind) {
  return entries.emplace_back(std::make_shared<TriggerEntry>(kind));
}

std::shared_ptr<TriggerEntry> EventTrigger::RequireEntry(UiEventKind kind) {
  const auto found = std::find_if(entries.begin(), entries.end(), OfKind(kind));
  return found != entries.end() ? *found : AddEntry(kind);
}

bool EventTrigger::Has(UiEventKind kind) const {
  // An entry without listeners counts too, so its object takes the event from those above it.
  return std::any_of(entries.begin(), entries.end(), OfKind(kind));
}

void EventTrigger::Raise(UiEventKind kind, const UiEventPtr& event) {
  // By index and by copy, since a listener may change the entries.
  for (std::size_t i = 0, count = entries.size(); i < std::min(count, entries.size()); ++i) {
    const std::shared_ptr<TriggerEntry> entry = entries[i];
    // All entries of the kind are raised, in list order. One that a listener appends waits for the
    // next event.
    if (OfKind(kind)(entry)) entry->callback.RaiseGuarded(event);
  }
}

VEXA_DESCRIBE(TriggerEntry) {
  type.Property("kind", &TriggerEntry::kind);
  type.Event("callback", &TriggerEntry::callback);
}

VEXA_DESCRIBE(EventTrigger) {
  type.Base<Component>();
  type.Property("entries", &EventTrigger::entries);
  type.Method("AddEntry", &EventTrigger::AddEntry, {"kind"});
  type.Method("RequireEntry", &EventTrigger::RequireEntry, {"kind"});
}

}  // namespace vexa
