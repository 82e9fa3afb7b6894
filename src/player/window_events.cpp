/*
 * Translates between SDL and the engine in both directions. Pump first applies what the engine
 * asked for (cursor, screen saver, text input), then lets the script queue its events, then drains
 * SDL's queue through Handle. Handle passes input on to InputFeed, and window changes to
 * HandleWindow. SDL counts rows from the top and the engine from the bottom, so mouse, touch and
 * caret positions are flipped on the way.
 */
#include "player/window_events.h"

#include <SDL.h>

#include "engine/gfx/screen.h"
#include "engine/gfx/window.h"
#include "engine/platform/application.h"
#include "engine/ui/input/input.h"

namespace kq {
namespace {

// Keys whose SDL code lies outside the ranges that KeyOf converts by arithmetic. Left and right
// modifiers share one engine key.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},       {SDLK_HOME, Key::Home},         {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},   {SDLK_PAGEDOWN, Key::PageDown}, {SDLK_INSERT, Key::Insert},
    {SDLK_LSHIFT, Key::Shift},    {SDLK_RSHIFT, Key::Shift},      {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},   {SDLK_LALT, Key::Alt},          {SDLK_RALT, Key::Alt},
    {SDLK_KP_ENTER, Key::Return}, {SDLK_AC_BACK, Key::Escape},
};

Key KeyOf(SDL_Keycode code) {
  // Up to SDLK_DELETE, which is 127, SDL's codes are ASCII characters, and this cast relies on Key
  // using the same numbers.
  if (code <= SDLK_DELETE) return static_cast<Key>(code);
  // Relies on F1 to F12 being consecutive in Key too: SDLK_F5 gives Key::F1 + 4.
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
  for (const auto& [each, key] : kNamedKeys) {
    if (each == code) return key;
  }
  return Key::None;
}

/// The middle of a pixel of the window, whose rows count from the top.
Vector2 OnScreen(int x, int y) {
  // With a height of 720, row 0 becomes 719.5 and row 719 becomes 0.5.
  return {static_cast<float>(x) + 0.5f, static_cast<float>(Screen::Height() - y) - 0.5f};
}

void FeedButton(const SDL_MouseButtonEvent& event) {
  // SDL numbers left, middle and right 1 to 3, which index the table after subtracting 1. Further
  // buttons would run past its end.
  if (event.button < SDL_BUTTON_LEFT || event.button > SDL_BUTTON_RIGHT) return;
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
  // The position goes first, so that the button changes where the event happened and not where the
  // mouse was last seen.
  InputFeed::MoveMouse(OnScreen(event.x, event.y));
  InputFeed::SetButton(kButtons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED);
}

void FeedFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
  // A touch pad reports fingers too, but they are not on the screen.
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  // SDL gives finger positions as fractions of the window from its top left, hence the flip with 1
  // - y and the scaling to pixels.
  InputFeed::SetTouch(event.fingerId, phase, Vector2{event.x, 1 - event.y} * Screen::Size());
}

// Takes over a string that SDL allocated and frees it with SDL_free once the copy is made. Null
// gives an empty string.
std::string TakeText(char* text) {
  const std::unique_ptr<char, void (*)(void*)> owned(text, SDL_free);
  return text ? text : "";
}

}  // namespace

WindowEvents::WindowEvents() {
  // One finger must not count twice, and a long composition must not be cut.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // The click that brings the window to the front also arrives as a button event, instead of being
  // swallowed.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  InputFeed::ConnectClipboard([] { return TakeText(SDL_GetClipboardText()); },
                              [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

void WindowEvents::Pump() {
  // Acts on what the engine left in its wishes before this call, ahead of any new event.
  GrantWishes();
  // Before the polling, so that scripted events are handled in this same call.
  _script.Feed();
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void WindowEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return HandleWindow(event.window.event);
    case SDL_MOUSEMOTION:
      return InputFeed::MoveMouse(OnScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return FeedButton(event.button);
    case SDL_MOUSEWHEEL:
      return InputFeed::TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
      return FeedFinger(event.tfinger, TouchPhase::Began);
    case SDL_FINGERMOTION:
      return FeedFinger(event.tfinger, TouchPhase::Moved);
    case SDL_FINGERUP:
      return FeedFinger(event.tfinger, TouchPhase::Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A key without an engine counterpart is dropped here; the characters it types still come
      // through SDL_TEXTINPUT.
      if (const Key key = KeyOf(event.key.keysym.sym); key != Key::None)
        InputFeed::SetKey(key, event.key.state == SDL_PRESSED);
      return;
    case SDL_TEXTINPUT:
      return InputFeed::EnterText(event.text.text);
    case SDL_TEXTEDITING:
      return InputFeed::Compose(event.edit.text);
    case SDL_TEXTEDITING_EXT:
      // Unlike the plain editing event, whose text lies inside the event, this one carries an
      // allocated string that the receiver must free.
      return InputFeed::Compose(TakeText(event.editExt.text));
  }
}

void WindowEvents::HandleWindow(int change) {
  switch (change) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      return Window::Refresh();
    case SDL_WINDOWEVENT_LEAVE:
      return InputFeed::MouseLeft();
    case SDL_WINDOWEVENT_FOCUS_LOST:
      _inBackground = true;
      // Key and button releases may go to another window from now on, so whatever is held would
      // otherwise stay down.
      return InputFeed::ReleaseAll();
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      _inBackground = false;
      return;
  }
}

void WindowEvents::GrantWishes() {
  // Each wish is compared with SDL's present state, so that SDL is called only for a change and
  // not in every frame.
  if (Input::cursorVisible != (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE)) SDL_ShowCursor(Input::cursorVisible);
  if (Application::screenMaySleep != static_cast<bool>(SDL_IsScreenSaverEnabled()))
    Application::screenMaySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
  if (Input::wantsText != static_cast<bool>(SDL_IsTextInputActive()))
    Input::wantsText ? SDL_StartTextInput() : SDL_StopTextInput();

  // Stores the new area and compares the old one in a single step. While no text is wanted the
  // exchange is skipped, so a caret that moved meanwhile is still noticed afterwards.
  if (!Input::wantsText || std::exchange(_caretArea, Input::caretArea) == Input::caretArea) return;
  // SDL wants the top edge counted from above: with a height of 720, a caret whose upper edge is
  // at 120 gets y = 600.
  const SDL_Rect caret{static_cast<int>(_caretArea.x),
                       Screen::Height() - static_cast<int>(_caretArea.Max().y),
                       static_cast<int>(_caretArea.width), static_cast<int>(_caretArea.height)};
  SDL_SetTextInputRect(&caret);
}

}  // namespace kq
