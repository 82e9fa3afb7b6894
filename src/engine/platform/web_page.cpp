/*
 * Loads a page over several frames and reduces its HTML to plain text. Load only stores the
 * address; Advance takes it up, sends the request and, once that is done, goes on to a redirect or
 * ends with the text or the error. Redirects are followed here and not by the transport, so that
 * each is announced, counted and checked. Start, which raises an event midway, uses a change
 * counter to notice a Load or Stop made by a listener.
 */
#include "engine/platform/web_page.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/base/utf16.h"

namespace vexa {
namespace {

constexpr int kMostRedirects = 20;
constexpr double kTimeoutSeconds = 30;
constexpr auto npos = std::string_view::npos;

/// The scheme, host and port.
std::string OriginOf(std::string_view url) {
  const std::size_t host = url.find("://");
  return host == npos ? "" : text::Lower(url.substr(0, url.find_first_of("/?#", host + 3)));
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::optional<unsigned> Number(std::string_view digits, int base) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
  // Parsing stops at the first character that is no digit, so the end must have been reached: "4g"
  // is refused, as are an empty text and a number too large for `unsigned`.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

/// The character of a reference, given what stands between its "&" and ";".
std::optional<char32_t> CharacterOf(std::string_view reference) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}, {"copy", U'©'}};
  for (const auto& [name, character] : kNamed) {
    if (reference == name) return character;
  }
  if (!reference.starts_with('#')) return std::nullopt;
  const bool hex = reference.starts_with("#x");
  const auto number = Number(reference.substr(hex ? 2 : 1), hex ? 16 : 10);
  if (!number || *number == 0 || *number > 0x10FFFF) return std::nullopt;
  return *number;
}

// One pass from left to right. `_at` indexes both `_html` and `_lower`, so lowering must keep
// every byte in its place. A Take method that returns false has not moved `_at`.
class HtmlText {
 public:
  explicit HtmlText(std::string_view html) : _html(html), _lower(text::Lower(html)) {}

  std::string Read() {
    while (_at < _html.size()) {
      // TakeByte comes last and accepts any byte, so each round moves on and the loop ends.
      if (!TakeMarkup() && !TakeReference()) TakeByte();
    }
    return utf16::Sanitize(text::Trim(_text));
  }

 private:
  void SkipPast(std::string_view end) {
    const std::size_t found = _lower.find(end, _at);
    // Without an end the rest of the document is skipped, as after an unclosed comment.
    _at = found == npos ? _html.size() : found + end.size();
  }

  bool TakeMarkup() {
    if (_html[_at] != '<') return false;
    const std::string_view tag = std::string_view(_lower).substr(_at + 1);
    if (tag.starts_with("!--")) {
      SkipPast("-->");
      return true;
    }
    const bool closes = tag.starts_with('/');
    const std::string_view rest = tag.substr(closes);
    const std::string_view name = rest.substr(0, rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz!123456"));
    // A "<" before a space or a digit, as in "a < b" or "<3", is text. The "!" among the letters
    // makes "<!doctype html>" a tag.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;

    // Goes past the content as well, since a script may hold "<" and ">" of its own. The next skip
    // then finishes the closing tag.
    if (!closes && IsOneOf(name, {"script", "style", "title"})) SkipPast("</" + std::string(name));
    SkipPast(">");
    if (IsOneOf(name, {"p", "div", "br", "li", "tr", "hr", "h1", "h2", "h3", "h4", "h5", "h6"})) EndLine();
    return true;
  }

  bool TakeReference() {
    // Counts the semicolon: "#x10FFFF;" needs 9. The limit also keeps a lone "&" from searching
    // the whole document.
    constexpr std::size_t kLongest = 10;
    if (_html[_at] != '&') return false;
    const std::size_t length = _html.substr(_at + 1, kLongest).find(';');
    const auto character = length == npos ? std::nullopt : CharacterOf(_html.substr(_at + 1, length));
    if (!character) return false;
    utf16::Append(_text, *character);
    _at += length + 2;
    return true;
  }

  void TakeByte() {
    const char byte = _html[_at++];
    // A run of spaces, tabs and line breaks becomes one space, and none at the start of a new
    // line.
    if (static_cast<unsigned char>(byte) > ' ') {
      _text += byte;
    } else if (!_text.ends_with(' ') && !_text.ends_with('\n')) {
      _text += ' ';
    }
  }

  void EndLine() {
    if (_text.ends_with(' ')) _text.pop_back();
    // "</p><p>" calls this twice but breaks the line once.
    if (!_text.ends_with('\n')) _text += '\n';
  }

  std::string_view _html;
  std::string _lower;
  std::size_t _at = 0;
  std::string _text;
};

}  // namespace

void WebPage::SetHeader(const std::string& name, const std::string& value) {
  _headers.Set(name, value);
}

void WebPage::Load(std::string url) {
  Stop();
  _redirects = 0;
  _firstUrl = url;
  _next = std::move(url);
}

void WebPage::Stop() {
  ++_changes;
  _next.reset();
  // Letting go of the request abandons it. Url and Text keep their values, and `finished` is not
  // raised.
  _request.reset();
}

void WebPage::Advance() {
  // `_next` is emptied before Start raises its event, so that a Load made by a listener is kept
  // for the next Advance.
  if (_next) return Start(*std::exchange(_next, std::nullopt));
  if (!_request || !_request->IsDone()) return;

  const std::shared_ptr<WebRequest> request = std::move(_request);
  // Asked before the error text, because a redirect that was not followed, such as a 302, also
  // counts as a failed status.
  if (!request->RedirectUrl().empty()) {
    ++_redirects;
    Start(request->RedirectUrl());
  } else {
    Finish(request->ErrorText().empty() ? TextOfHtml(request->Text()) : request->ErrorText());
  }
}

void WebPage::Start(std::string url) {
  // Must come before `_url` changes: it compares the new address with the one that led here.
  const std::string objection = Objection(url);
  const unsigned changes = _changes;
  _url = url;
  started.RaiseGuarded(url);
  if (changes != _changes) return;
  if (!objection.empty()) return Finish(objection);

  WebQuery query{.url = url, .timeoutSeconds = kTimeoutSeconds, .followRedirects = false};
  // Compared with the address given to Load, not with the previous hop, so a redirect back to the
  // first site gets the headers again.
  if (OriginOf(url) == OriginOf(_firstUrl)) query.headers.assign(_headers.begin(), _headers.end());
  _request = WebRequest::Send(query);
}

std::string WebPage::Objection(const std::string& url) const {
  // An address that came from Load itself may have any scheme; only redirects are restricted.
  if (_redirects == 0) return {};
  if (_redirects > kMostRedirects) return "Too many redirects";
  // A site must not lead to a file of this device, nor out of a secure connection.
  const std::string origin = OriginOf(url);
  if (origin.starts_with("https://") ||
      (origin.starts_with("http://") && OriginOf(_url).starts_with("http://")))
    return {};
  return "Cannot follow a redirect to " + url;
}

void WebPage::Finish(std::string text) {
  _text = std::move(text);
  finished.RaiseGuarded();
}

std::string TextOfHtml(std::string_view html) {
  return HtmlText(html).Read();
}

std::string UnescapeUrl(std::string_view url) {
  std::string plain;
  for (std::size_t at = 0; at < url.size(); ++at) {
    // An escape needs two hex digits after it, else the percent sign stays: "a%20b+c" becomes "a b
    // c", and "100%" is unchanged.
    const auto byte =
        url[at] == '%' && at + 2 < url.size() ? Number(url.substr(at + 1, 2), 16) : std::nullopt;
    plain += byte ? static_cast<char>(*byte) : url[at] == '+' ? ' ' : url[at];
    if (byte) at += 2;
  }
  return utf16::Sanitize(plain);
}

}  // namespace vexa
