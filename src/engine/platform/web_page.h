#pragma once

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/platform/web_request.h"

namespace vexa {

/// Fetches one page at a time for a web view, and gives its text. It lays nothing out and runs no scripts.
class WebPage {
 public:
  /// For the pages that are loaded from now on. A redirect to another site does not take headers along.
  void SetHeader(const std::string& name, const std::string& value);

  /// The page starts in the next Advance.
  void Load(std::string url);
  void Stop();
  /// Call it each frame. Listeners run only in here, and may call Load and Stop.
  void Advance();

  bool IsLoading() const { return _next || _request; }
  const std::string& Url() const { return _url; }
  /// What the last page says without its markup, or why it could not be had.
  const std::string& Text() const { return _text; }

  /// With the address of each page and of each redirect, before it is asked for.
  Event<const std::string&> started;
  Event<> finished;

 private:
  void Start(std::string url);
  void Finish(std::string text);
  /// Empty when the page may be fetched.
  std::string Objection(const std::string& url) const;

  OrderedMap<std::string, std::string> _headers;
  std::optional<std::string> _next;
  std::shared_ptr<WebRequest> _request;
  std::string _firstUrl;
  std::string _url;
  std::string _text;
  int _redirects = 0;
  /// Counts Load and Stop, so that one made by a listener is noticed.
  unsigned _changes = 0;
};

/// The words of an HTML document, a line for each block.
std::string TextOfHtml(std::string_view html);

/// Undoes percent escapes, and reads a plus as a space.
std::string UnescapeUrl(std::string_view url);

}  // namespace vexa
