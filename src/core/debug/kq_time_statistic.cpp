/*
 * Keeps a list of tagged clock ticks and turns the gaps between neighbours into a one-line
 * summary. The constructor adds the starting tick, Record adds the end of a step, and Print or
 * EndsWithPrint builds the text from the list and logs it. The static switch is read at every
 * Record and Print, so an instance created while it is off has no starting tick, and the first
 * Record after it is turned on becomes the start.
 */
#include "core/debug/kq_time_statistic.h"

#include "core/text/text_form.h"
#include "core/utils/kq_utils.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {

KQTimeStatistic::KQTimeStatistic(std::string name) : _name(std::move(name)) {
  Record();
}

bool KQTimeStatistic::enableRecordExpend() const {
  KQ_PATCHABLE(bool, this);
  return showExpendTime;
}

void KQTimeStatistic::Record(std::string_view tag) {
  KQ_PATCHABLE(void, this, tag);
  if (!enableRecordExpend()) return;
  // The number is taken before the item is added. The constructor's untagged item becomes index-1,
  // which TransformString never prints, so an untagged step right after it is index0.
  _items.push_back(
      {tag.empty() ? fmt::format("index{}", std::ssize(_items) - 1) : std::string(tag), KQUtils::Tick()});
}

int KQTimeStatistic::TotalExpendMS() const {
  KQ_PATCHABLE(int, this);
  return _items.empty() ? 0 : _items.back().tick - _items.front().tick;
}

std::string KQTimeStatistic::Print(bool showAsError, int minMSToShow, int minMSToRecord) const {
  KQ_PATCHABLE(std::string, this, showAsError, minMSToShow, minMSToRecord);
  if (!enableRecordExpend() || TotalExpendMS() < minMSToShow) return {};
  std::string summary = TransformString(minMSToRecord);
  if (!summary.empty()) Log::Write(showAsError ? LogLevel::Error : LogLevel::Info, summary);
  return summary;
}

std::string KQTimeStatistic::EndsWithPrint(std::string_view lastTag, bool showAsError, int minMSToShow,
                                           int minMSToRecord) {
  KQ_PATCHABLE(std::string, this, lastTag, showAsError, minMSToShow, minMSToRecord);
  // Without this tick, the time since the last Record would be in neither the steps nor the total.
  Record(lastTag);
  return Print(showAsError, minMSToShow, minMSToRecord);
}

std::string KQTimeStatistic::TransformString(int minMSToRecord) const {
  KQ_PATCHABLE(std::string, this, minMSToRecord);
  if (_items.size() < 2) {
    Log::Error("暂无统计！");
    return {};
  }
  std::string steps;
  for (std::size_t i = 1; i < _items.size(); ++i) {
    const int interval = _items[i].tick - _items[i - 1].tick;
    // A step left out still counts in the total: ticks 0, 30 and 1530 with a minimum of 50 list
    // only the step of 1500, while the total stays 1530.
    if (interval < minMSToRecord) continue;
    steps += fmt::format("{}{} : {}", steps.empty() ? "" : ", ", _items[i].tag,
                         getExpendStr(static_cast<float>(interval)));
  }
  return fmt::format("耗时统计{}，总耗时：{}，细节耗时：{}", _name.empty() ? "" : "(" + _name + ")",
                     getExpendStr(static_cast<float>(TotalExpendMS())), steps);
}

std::string KQTimeStatistic::getExpendStr(float milliseconds) const {
  KQ_PATCHABLE(std::string, this, milliseconds);
  // With a total of 1530 ms, even a step of 30 ms is given in seconds, as 0.03.
  return TotalExpendMS() < 1000 ? TextOfReal(milliseconds) + " ms" : TextOfReal(milliseconds / 1000) + " s";
}

KQ_DESCRIBE(KQTimeStatistic) {
  using Self = KQTimeStatistic;
  type.Constructor<std::string>({{"name", ""}});
  type.Property("showExpendTime", &Self::showExpendTime);
  type.Property("enableRecordExpend", &Self::enableRecordExpend);
  type.Property("TotalExpendMS", &Self::TotalExpendMS);
  type.Method("Record", &Self::Record, {{"tag", nullptr}});
  type.Method("Print", &Self::Print, {{"showAsError", true}, {"minMSToShow", 0}, {"minMSToRecord", 0}});
  type.Method("EndsWithPrint", &Self::EndsWithPrint,
              {{"lastTag", nullptr}, {"showAsError", true}, {"minMSToShow", 0}, {"minMSToRecord", 0}});
  type.Method("TransformString", &Self::TransformString, {"minMSToRecord"});
  type.Method("getExpendStr", &Self::getExpendStr, {"milliseconds"});
}

}  // namespace kq
