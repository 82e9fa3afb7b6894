#pragma once

#include "ui/widgets/html/html_node.h"
#include "ui/widgets/html/status_machine.h"

namespace kq::Html2VexaRich {

class Html2VexaRichMgr {
 public:
  /// The raw tree, without head sections. An unfinished tag at the end is dropped. Throws an ArgumentError
  /// for elements nested deeper than HtmlTagAnalyer::kDeepest.
  static std::shared_ptr<HtmlNode> CreateHtmlRootNode(std::string_view str);
  /// Whether a raw start tag is one that never has an end tag.
  static bool IsSingleTag(std::string_view tagStartName);
  /// Does nothing: it is there for a method patch to fill.
  static void Html2VexaRichText(std::string_view str);
};

/// Builds the raw tree from the pieces that the machine finds.
class HtmlTagAnalyer {
 public:
  /// The later passes recurse.
  static constexpr int kDeepest = 512;

  void AddTextNode(std::string text);
  void AddTagNode(const std::string& str);
  void AddSingleNode(const std::string& str);
  /// Closes the innermost open element whatever its name, but never the root.
  void AppendEnd(std::string_view endTagName);

  const std::shared_ptr<HtmlTagNode> root = std::make_shared<HtmlTagNode>("", "", 0);

 private:
  std::vector<HtmlTagNode*> _parentHtmlNodeStack{root.get()};
};

class HtmlMachine;

class HtmlStatus {
 public:
  explicit HtmlStatus(HtmlMachine& machine) : machine(machine) {}
  virtual ~HtmlStatus() = default;

  virtual void Enter();
  virtual void Exit();
  virtual void ApendChar(char16_t content);
  virtual void EndApend();

  HtmlMachine& machine;
};

struct HtmlDefaultStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
  void EndApend() override;
};

struct HtmlStartOrEndStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
};

struct HtmlStartTagStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
};

struct HtmlStartTagWriteValueStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
};

struct HtmlEndTagStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
};

struct HtmlSingleTagStatus final : HtmlStatus {
  using HtmlStatus::HtmlStatus;
  void ApendChar(char16_t content) override;
};

/// Cuts HTML into texts and tags, a character at a time.
class HtmlMachine : StatusMachine<HtmlStatus> {
 public:
  HtmlMachine();
  HtmlMachine(const HtmlMachine&) = delete;

  HtmlStatus& CurrentStatus() const;
  void EnterStats(HtmlStatus& htmlStatus);
  void AddChar(char16_t character);
  /// Takes the pending characters.
  std::string MergeChar();

  HtmlTagAnalyer htmlTagAnalyer;
  HtmlDefaultStatus htmlDefaultStatus{*this};
  HtmlStartOrEndStatus htmlStartOrEndStatus{*this};
  HtmlStartTagStatus htmlStartTagStatus{*this};
  HtmlStartTagWriteValueStatus htmlStartTagWriteValueStatus{*this};
  HtmlEndTagStatus htmlEndTagStatus{*this};
  HtmlSingleTagStatus htmlSingleTagStatus{*this};
};

}  // namespace kq::Html2VexaRich
