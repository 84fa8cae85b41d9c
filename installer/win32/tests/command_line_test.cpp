/*
 * Checks how the setup program's command line is split into the silent flag, the target folder,
 * the log file and the remaining arguments. Each Case row feeds one argument list to
 * ParseSetupCommandLine and states the full expected split, so a new spelling needs only a new
 * row.
 */
#include "installer/win32/command_line.h"

#include <gtest/gtest.h>

namespace installer::win32 {
namespace {

// `folder` is nullopt when no folder option was given; `arguments` holds what was not taken as an
// option, in order.
struct Case {
  const char* name;
  std::vector<std::string> args;
  bool silent;
  std::optional<std::string> folder;
  std::vector<std::string> arguments;
};

class SetupCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(SetupCommandLineTest, SeparatesOptionsFromArguments) {
  const Case& c = GetParam();
  const SetupCommandLine line = ParseSetupCommandLine(c.args);
  EXPECT_EQ(line.silent, c.silent);
  EXPECT_EQ(line.folder, c.folder);
  EXPECT_EQ(line.arguments, c.arguments);
}

// In the row with spaces, "/D=" takes all that follows it: three arguments are joined by single
// spaces into one folder.
INSTANTIATE_TEST_SUITE_P(
    Spellings, SetupCommandLineTest,
    ::testing::Values(Case{"Nothing", {}, false, std::nullopt, {}},
                      Case{
                          "PortableSpelling", {"--silent", "--dir=C:\\Game"}, true, "C:\\Game", {}},
                      Case{"WindowsSpellingFolderWithSpaces",
                           {"/S", "/D=C:\\Program", "Files\\Felo", "Hop"},
                           true,
                           "C:\\Program Files\\Felo Hop",
                           {}},
                      Case{"FolderAlone", {"/D=C:\\Game"}, false, "C:\\Game", {}},
                      Case{"UninstallRecordThenSilent",
                           {"C:\\Game\\felohop.unf", "/S"},
                           true,
                           std::nullopt,
                           {"C:\\Game\\felohop.unf"}},
                      // "/s" is no option: the Windows spelling is a capital S.
                      Case{"SmallSIsAnArgument", {"/s"}, false, std::nullopt, {"/s"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(SetupCommandLine, TakesTheLogFile) {
  EXPECT_EQ(ParseSetupCommandLine({"--log=C:\\log.txt", "/S"}).log_file,
            std::optional<std::string>("C:\\log.txt"));
}

}  // namespace
}  // namespace installer::win32
