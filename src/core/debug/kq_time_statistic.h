#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/kq.h"

namespace kq {

/// Times the steps of some work, from its own creation on, and prints them on one line.
class KQTimeStatistic {
 public:
  /// Nothing is recorded or printed while this is off.
  static inline bool showExpendTime = false;

  explicit KQTimeStatistic(std::string name = {});

  bool enableRecordExpend() const;
  /// Ends a step. One without a tag is numbered.
  void Record(std::string_view tag = {});
  int TotalExpendMS() const;

  /// Logs and returns the summary, unless the total is below `minMSToShow`. Steps shorter than
  /// `minMSToRecord` are left out.
  std::string Print(bool showAsError = true, int minMSToShow = 0, int minMSToRecord = 0) const;
  std::string EndsWithPrint(std::string_view lastTag = {}, bool showAsError = true, int minMSToShow = 0,
                            int minMSToRecord = 0);
  std::string TransformString(int minMSToRecord) const;
  /// The total chooses the unit, so that one summary has only one.
  std::string getExpendStr(float milliseconds) const;

 private:
  struct TimeStatisticItem {
    std::string tag;
    int tick;
  };

  std::vector<TimeStatisticItem> _items;
  std::string _name;
};

}  // namespace kq
