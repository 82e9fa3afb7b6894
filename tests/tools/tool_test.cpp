#include "tools/tool_test.h"

#include <sys/wait.h>

#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/folders.h"

namespace kq {
namespace {

using namespace vexa;

std::string Quoted(std::string_view word) {
  return "'" + text::ReplaceAll(word, "'", "'\\''") + "'";
}

}  // namespace

ToolTest::Outcome ToolTest::RunTool(const std::vector<std::string>& words) {
  std::string line =
      fmt::format("cd {} && {}", Quoted(Path("")), Quoted(Folders::Install() + "/bin/kq-tool"));
  for (const std::string& word : words) line += " " + Quoted(word);
  const int status = std::system((line + " >tool.out 2>tool.err").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, files::ReadText(Path("tool.out")),
          files::ReadText(Path("tool.err"))};
}

TEST_F(ToolTest, ExplainsItselfAndRefusesWhatItDoesNotKnow) {
  EXPECT_EQ(RunTool({"--help"}).exitCode, 0);
  EXPECT_NE(RunTool({}).exitCode, 0);
  EXPECT_NE(RunTool({"no-such-command"}).exitCode, 0);
}

}  // namespace kq
