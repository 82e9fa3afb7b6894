#pragma once

#include <string>
#include <vector>

#include "support/engine_test.h"

namespace kq {

/// Runs the real kq-tool, in the test's own folder.
class ToolTest : public vexa::EngineTest {
 protected:
  struct Outcome {
    int exitCode;
    std::string output;
    std::string errors;
  };

  Outcome RunTool(const std::vector<std::string>& words);
};

}  // namespace kq
