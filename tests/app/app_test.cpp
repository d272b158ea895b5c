/*
 * Checks command line handling in two ways: parseCommandLine is called directly with good and bad
 * arguments, and the built program is run through the shell for its exit status and the files it
 * leaves. The runs need GLZ_APP_BINARY to name a runnable program and a POSIX shell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/options.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace glz::test {
namespace {

TEST(CommandLine, FlagsAndTheirErrors) {
  auto ok = parseCommandLine({"--headless", "--frames", "12", "--fixed-dt", "0.02", "--seed", "7", "--data-dir",
                              "/tmp/x", "--scene", "Glazely", "--size", "360x640", "--render", "screenshots",
                              "--set", "portal.base_url=http://127.0.0.1:9", "--log-file", "l.txt"});
  // Stops here on a parse error, since the checks below dereference seed, which may then be empty.
  ASSERT_EQ(ok.error, "");
  const AppOptions& o = ok.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, "Glazely");
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.render, RenderMode::Screenshots);
  EXPECT_EQ(o.settings.size(), 1u);

  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // Each row breaks one rule and is matched by a part of the error, so the parser may add text
  // around it.
  const Bad bad[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--fixed-dt", "0"}, "--fixed-dt takes seconds"},
      {{"--size", "640"}, "--size takes WIDTHxHEIGHT"},
      {{"--render", "some"}, "--render takes all, screenshots or none"},
      {{"--set", "=x"}, "--set takes KEY=VALUE"},
      {{"--fly"}, "unknown option --fly"},
  };
  for (const Bad& b : bad) {
    auto r = parseCommandLine(b.args);
    EXPECT_NE(r.error.find(b.message), std::string::npos) << r.error;
  }
}

TEST(Program, RunsHeadlessForSomeFramesAndKeepsItsStoreInTheDataFolder) {
  TempDir dir;
  std::string cmd = std::string(GLZ_APP_BINARY) + " --headless --frames 5 --fixed-dt 0.02 --seed 1 --data-dir '" +
                    (dir / "data").string() + "' --log-file '" + (dir / "log.txt").string() + "' > '" +
                    (dir / "out.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  // std::system returns the raw wait status, where 0 means a normal exit with status 0; the
  // failing run below is therefore only asked to be non-zero.
  EXPECT_EQ(status, 0) << slurp(dir / "out.txt");
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));

  std::string help = std::string(GLZ_APP_BINARY) + " --help > '" + (dir / "help.txt").string() + "'";
  EXPECT_EQ(std::system(help.c_str()), 0);
  EXPECT_NE(slurp(dir / "help.txt").find("--input-script"), std::string::npos);
  std::string bad = std::string(GLZ_APP_BINARY) + " --frames x > /dev/null 2>&1";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
}  // namespace glz::test
