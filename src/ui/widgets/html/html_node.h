#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/kq.h"
#include "engine/base/registry/live.h"
#include "engine/base/value.h"

/// Turns the HTML of a web editor into rich text, in four passes:
///
///     Html2VexaRichMgr::CreateHtmlRootNode(html)->ToPropNode()->ToVexaRichNode()->ToTextProRichText()
namespace kq::Html2VexaRich {

class HtmlNode;
using HtmlNodes = std::vector<std::shared_ptr<HtmlNode>>;

/// A node of the raw, the parsed or the rich tree. The trees share their text nodes.
class HtmlNode {
 public:
  virtual ~HtmlNode() = default;

  int Depth() const;

  /// The node's own collections, which hot code may change; a text node has new empty ones each time.
  virtual Live<TextMap> GetProp() const = 0;
  virtual Live<HtmlNodes> GetChilds() const = 0;

  /// Raw to parsed: start tags become names and attributes. Throws an ArgumentError for a malformed one.
  virtual std::shared_ptr<HtmlNode> ToPropNode() = 0;
  /// Parsed to rich: names, classes, styles and links become rich-text properties. What is not supported is
  /// logged; a colour of bad hexadecimal digits is an ArgumentError.
  virtual std::shared_ptr<HtmlNode> ToVexaRichNode() = 0;

  /// Markup for a Text; its links need a LinkText4VGUI or a HyperlinkText.
  virtual std::string ToVguiRichText() const = 0;
  /// Markup for a DistanceFieldText.
  virtual std::string ToTextProRichText() const = 0;

  /// Indented JSON, for logs.
  std::string ToString() const;

 protected:
  explicit HtmlNode(int depth) : _depth(depth) {}

 private:
  int _depth;
};

class HtmlTagNode final : public HtmlNode {
 public:
  HtmlTagNode(std::optional<std::string> tagStartName, std::optional<std::string> tagEndName, int depth,
              TextMap propKV = {}, HtmlNodes childs = {});

  Live<TextMap> GetProp() const override;
  Live<HtmlNodes> GetChilds() const override;
  std::shared_ptr<HtmlNode> ToPropNode() override;
  std::shared_ptr<HtmlNode> ToVexaRichNode() override;
  std::string ToVguiRichText() const override;
  std::string ToTextProRichText() const override;

  /// The whole start tag in the raw tree. In the others the name alone, which the root lacks.
  const std::optional<std::string> tagStartName;
  const std::optional<std::string> tagEndName;
  /// Attributes in the parsed tree; in the rich tree properties, the innermost first.
  const Live<TextMap> propKV;
  Live<HtmlNodes> childs;
};

class HtmlTextNode final : public HtmlNode, public std::enable_shared_from_this<HtmlTextNode> {
 public:
  HtmlTextNode(std::string text, int depth) : HtmlNode(depth), text(std::move(text)) {}

  Live<TextMap> GetProp() const override;
  Live<HtmlNodes> GetChilds() const override;
  std::shared_ptr<HtmlNode> ToPropNode() override;
  std::shared_ptr<HtmlNode> ToVexaRichNode() override;
  std::string ToVguiRichText() const override;
  std::string ToTextProRichText() const override;

  /// As it stood between the tags: character references are not decoded.
  const std::string text;
};

}  // namespace kq::Html2VexaRich
