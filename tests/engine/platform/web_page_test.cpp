/*
 * Loads pages from a local server and checks the plain text that results, the redirects on the way
 * and the messages shown in place of a page. The fixture's listener collects the address of each
 * load as it starts, and Visit() drives the page until it stops loading. The last test covers the
 * text conversion by itself, without a server.
 */
#include "engine/platform/web_page.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"
#include "support/http/http_server.h"

namespace vexa {
namespace {

using testing::ElementsAre;

class WebPageTest : public EngineTest {
 protected:
  WebPageTest() {
    page.started.Add([this](const std::string& url) { starts.push_back(url); });
  }

  void Redirect(const std::string& path, const std::string& target) {
    site.On(path, [target](const auto&) { return HttpServer::Reply{"", 302, {{"Location", target}}}; });
  }

  // Advances the page at each check until loading ends. The returned text is the page's words or,
  // after a failure, the reason, which is why the error tests can use it too.
  std::string Visit(const std::string& path) {
    page.Load(site.Url(path));
    EXPECT_TRUE(RunUntil([&] {
      page.Advance();
      return !page.IsLoading();
    }));
    return page.Text();
  }

  HttpServer site;
  WebPage page;
  std::vector<std::string> starts;
};

TEST_F(WebPageTest, ReportsEachRedirectAndKeepsHeadersFromOtherSites) {
  HttpServer other;
  other.Serve("/end", "<p>Arrived</p>");
  // A relative target: "b" is resolved against "/a" and becomes "/b".
  Redirect("/a", "b");
  Redirect("/b", other.Url("/end"));
  page.SetHeader("X-Token", "old");
  page.SetHeader("X-Token", "new");

  EXPECT_EQ(Visit("/a"), "Arrived");
  EXPECT_THAT(starts, ElementsAre(site.Url("/a"), site.Url("/b"), other.Url("/end")));
  // Request 0 was "/a" and request 1 the redirect to "/b" on the same site, which still gets the
  // header. The second SetHeader() replaced the first value.
  EXPECT_EQ(site.Requests().at(1).headers.at("X-Token"), "new");
  EXPECT_FALSE(other.Requests().at(0).headers.contains("X-Token"));
}

TEST_F(WebPageTest, SaysWhyAPageCannotBeShown) {
  Redirect("/loop", "/loop");
  Redirect("/file", "file://" + WriteFile("secret.txt", "secret words"));
  EXPECT_EQ(Visit("/missing"), "HTTP status 404");
  EXPECT_EQ(Visit("/loop"), "Too many redirects");
  EXPECT_THAT(Visit("/file"), testing::StartsWith("Cannot follow"));
}

TEST_F(WebPageTest, AListenerThatStopsItPreventsTheRequest) {
  Redirect("/a", "/close");
  // The listener runs before the request goes out, so stopping there leaves "/a" as the one
  // request the server sees.
  page.started.Add([&](const std::string& url) {
    if (url.ends_with("/close")) page.Stop();
  });
  Visit("/a");
  EXPECT_EQ(site.Requests().size(), 1u);
}

TEST(WebText, DropsMarkupAndEscapes) {
  // Tag names match in either case, and runs of spaces shrink to one. A "<" followed by a space is
  // text, as are unknown entities and a lone "&". A tag cut off by the end of the input is
  // dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"<!DOCTYPE html><title>t</title><STYLE>p{}</style><h1>News</h1>\n <p>a  <b>b</b></p>c<br/>d",
       "News\na b\nc\nd"},
      {"<!-- <p>x --><script>if (a<b) c()</script>1 < 2 &amp;&#x4E2D;&#65; &what; &", "1 < 2 &中A &what; &"},
      {"cut<p class=", "cut"},
  };
  for (const auto& [html, words] : cases) EXPECT_EQ(TextOfHtml(html), words) << html;
  // "+" becomes a space and the three escaped bytes form one character, while "%zz" and the short
  // "%4" are not valid escapes and stay as written.
  EXPECT_EQ(UnescapeUrl("a+%E4%B8%AD%zz%4"), "a 中%zz%4");
  EXPECT_EQ(UnescapeUrl("%41"), "A");
}

}  // namespace
}  // namespace vexa
