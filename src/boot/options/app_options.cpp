#include "boot/options/app_options.h"

#include "core/platform/kq_util_platform.h"
#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/base/text.h"
#include "engine/ui/input/input.h"

namespace kq {
namespace {

void WriteIfWanted(LogLevel level, const std::vector<Any>& parts) {
  if (!EditorDebug::NeedShowLog()) return;
  std::string line;
  for (const Any& part : parts) line += TextOfAny(part);
  Log::Write(level, line);
}

/// Offers the three forms of one level. The context of a message is for an editor to select, and not part of
/// the text.
template <void (*Write)(const std::vector<Any>&)>
void DescribeLevel(ClassBuilder<EditorDebug>& type, const char* name) {
  type.Method(name, [](const Any& message) { Write({message}); }, {"message"});
  type.Method(name, [](const Any& message, const Ref<EngineObject>&) { Write({message}); },
              {"message", "context"});
  type.Method(name, Write, {"args"}).Variadic();
}

}  // namespace

Ref<AppOptions> AppOptions::inst() {
  KQ_PATCHABLE(Ref<AppOptions>);
  return _inst;
}

void AppOptions::OnWake() {
  KQ_PATCHABLE(void, this);
  if (!_inst) _inst = this;
}

void AppOptions::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (Input::KeyPressed(Key::F1)) {
    Input::cursorVisible = false;
  } else if (Input::KeyPressed(Key::F2)) {
    Input::cursorVisible = true;
  }
}

bool EditorDebug::NeedShowLog() {
  KQ_PATCHABLE(bool);
  return KQUtilPlatform::IsEditor() && AppOptions::inst() && AppOptions::inst()->ShowLog;
}

void EditorDebug::Log(const std::vector<Any>& args) {
  KQ_PATCHABLE(void, args);
  WriteIfWanted(LogLevel::Info, args);
}

void EditorDebug::LogWarning(const std::vector<Any>& args) {
  KQ_PATCHABLE(void, args);
  WriteIfWanted(LogLevel::Warning, args);
}

void EditorDebug::LogError(const std::vector<Any>& args) {
  KQ_PATCHABLE(void, args);
  WriteIfWanted(LogLevel::Error, args);
}

void EditorDebug::LogFormat(const std::string& format, const std::vector<Any>& args) {
  KQ_PATCHABLE(void, format, args);
  std::vector<Any> parts;
  std::string_view rest = format;
  for (std::size_t open; (open = rest.find('{')) != rest.npos;) {
    const std::size_t close = rest.find('}', open);
    const std::string_view item = rest.substr(open + 1, close - open - 1);
    const std::size_t index =
        text::Parse<std::size_t>(item.substr(0, item.find_first_of(":,"))).value_or(args.size());
    const bool isItem = close != rest.npos && index < args.size();
    parts.emplace_back(rest.substr(0, open + !isItem));
    if (isItem) parts.push_back(args[index]);
    rest.remove_prefix(isItem ? close + 1 : open + 1);
  }
  parts.emplace_back(rest);
  Log(parts);
}

void EditorHelper::RefreshDataBase() {
  KQ_PATCHABLE(void);
  // The editor mode reads its files afresh anyway.
  if (!KQUtilPlatform::IsEditor()) Log::Error("此接口只有EDITOR模式能调用！");
}

void EditorHelper::SetDirty(const Ref<EngineObject>& asset) {
  KQ_PATCHABLE(void, asset);
}

void EditorHelper::CreatAsset(const Ref<EngineObject>& asset, const std::string& path) {
  KQ_PATCHABLE(void, asset, path);
}

Ref<EngineObject> EditorHelper::LoadAsset(const std::string& path) {
  KQ_PATCHABLE(Ref<EngineObject>, path);
  return nullptr;
}

void SonaraBank::UnloadBattleCharBNK(const std::string& name, std::uint32_t bankId) {
  KQ_PATCHABLE(void, name, bankId);
  bankUnloaded.Raise(bankId);
}

KQ_DESCRIBE(AppOptions) {
  type.Base<Component>();
  type.Property("inst", &AppOptions::inst);
  type.Property("ignoreBattleTimeScale", &AppOptions::ignoreBattleTimeScale);
  type.Field("testSmallRange", &AppOptions::testSmallRange);
  type.Field("showLoadTime", &AppOptions::showLoadTime);
  type.Field("asyncLoad", &AppOptions::asyncLoad);
  type.Field("showAreaSelect", &AppOptions::showAreaSelect);
  type.Field("testNetDelay", &AppOptions::testNetDelay);
  type.Field("testBackToLogin", &AppOptions::testBackToLogin);
  type.Field("testBackToStartup", &AppOptions::testBackToStartup);
  type.Field("showFPS", &AppOptions::showFPS);
  type.Field("ShowLog", &AppOptions::ShowLog);
}

KQ_DESCRIBE(LayerDefine) {
  type.Property("LayerWater", &LayerDefine::LayerWater);
  type.Property("LayerUI", &LayerDefine::LayerUI);
  type.Property("LayerUnit", &LayerDefine::LayerUnit);
  type.Property("LayerMap", &LayerDefine::LayerMap);
  type.Property("LayerSelectGrid", &LayerDefine::LayerSelectGrid);
  type.Property("LayerEffect", &LayerDefine::LayerEffect);
}

KQ_DESCRIBE(DefineNoHot) {}

KQ_DESCRIBE(EditorDebug) {
  type.Method("NeedShowLog", &EditorDebug::NeedShowLog);
  DescribeLevel<&EditorDebug::Log>(type, "Log");
  DescribeLevel<&EditorDebug::LogWarning>(type, "LogWarning");
  DescribeLevel<&EditorDebug::LogError>(type, "LogError");
  type.Method("LogFormat", &EditorDebug::LogFormat, {"format", "args"}).Variadic();
}

KQ_DESCRIBE(EditorHelper) {
  type.Method("RefreshDataBase", &EditorHelper::RefreshDataBase);
  type.Method("SetDirty", &EditorHelper::SetDirty, {"asset"});
  type.Method("CreatAsset", &EditorHelper::CreatAsset, {"asset", "path"});
  type.Method("LoadAsset", &EditorHelper::LoadAsset, {"path"});
}

KQ_DESCRIBE(SonaraBank) {
  type.Method("UnloadBank", &SonaraBank::UnloadBattleCharBNK, {"name", "bankId"}).Internal();
}

}  // namespace kq
