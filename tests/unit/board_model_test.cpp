/*
 * Puts ProbeModel through its two loops on a fake machine: starting the probe program until a
 * start is accepted, then reading the board model from the registry until it is there. Time is
 * played out by counting calls: a hook on the sleep call stores the model during a chosen wait,
 * and a hook on the start call refuses the first tries. The fixture opens the log before any test
 * body runs, since outcomes are judged by log records as well as by the result, the model and the
 * list of waits.
 */
#include "app/board_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/run_error.h"
#include "fakes/fake_platform.h"

namespace cdmenu {
namespace {

constexpr char kLogPath[] = "C:\\TEMP\\SETUP.LOG";

class ProbeModelTest : public ::testing::Test {
 protected:
  ProbeModelTest() {
    fake.files.AddFolder("C:\\TEMP");
    log.g_bLog = true;
    log.Open(true);
  }

  // The probe program "stores" the model once `after_sleeps` waits are over.
  void StoreModelAfter(size_t after_sleeps, const std::string& model) {
    // The wait in progress is already counted: with after_sleeps 2 the model appears during the
    // second wait, and the third read finds it. The values are captured by copy because the hook
    // runs after this method has returned.
    fake.system.on_sleep = [this, after_sleeps, model](uint32_t) {
      if (fake.system.sleeps.size() == after_sleeps) StoreModel(model);
    };
  }
  void StoreModel(const std::string& model) {
    fake.registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "MBModel", model);
  }
  // Refuses the first `refusals` starts (pid 0), then hands out a pid.
  void RefuseStarts(int refusals) {
    fake.system.on_start = [this, refusals](const std::string&) {
      return ++start_calls <= refusals ? 0u : 4711u;
    };
  }
  // Looks for the whole record with its quotes and line end, so that an empty "pps_Model=" is not
  // found inside "pps_Model=K4TR2".
  bool Logged(const std::string& record) const {
    return fake.files.Content(kLogPath).find("\"" + record + "\"\r\n") != std::string::npos;
  }

  testing::FakePlatform fake;
  RegistryAccess registry{fake.registry};
  DiagnosticLog log{fake.files, fake.system};
  int start_calls = 0;
  // Differs from every model the tests store and from the empty string, so that a model set to ""
  // can be told from one left untouched.
  std::string model = "before";
};

TEST_F(ProbeModelTest, StartsTheProbeProgramMinimizedOnce) {
  StoreModel("K4TR2");
  EXPECT_TRUE(ProbeModel(&model, fake.system, registry, log));
  ASSERT_EQ(fake.system.started.size(), 1u);
  EXPECT_EQ(fake.system.started[0].command_line, "res\\SMBiosInfo.exe");
  EXPECT_EQ(fake.system.started[0].mode, platform::WindowMode::kMinimizedFocus);
  EXPECT_TRUE(fake.system.sleeps.empty());
  EXPECT_EQ(model, "K4TR2");
}

struct PollCase {
  int stored_after_waits;  // -1: never stored
  std::vector<uint32_t> waits;
  const char* model;
};

void PrintTo(const PollCase& c, std::ostream* out) {
  *out << "stored after " << c.stored_after_waits << " waits";
}

class ProbeModelPollTest : public ProbeModelTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(ProbeModelPollTest, WaitsAfterEmptyReadsOnly) {
  const PollCase& c = GetParam();
  // With 0 the model is there before the first read and no wait follows; a positive count stores
  // it during that wait; -1 does neither.
  if (c.stored_after_waits == 0) StoreModel("K4TR2");
  if (c.stored_after_waits > 0) StoreModelAfter(c.stored_after_waits, "K4TR2");
  // True even if no model ever turns up: the result tells that the program was started, and the
  // caller has to look at the model itself.
  EXPECT_TRUE(ProbeModel(&model, fake.system, registry, log));
  EXPECT_EQ(fake.system.sleeps, c.waits);
  EXPECT_EQ(model, c.model);
  EXPECT_TRUE(Logged(std::string("pps_Model=") + c.model));
  EXPECT_FALSE(Logged("RegisterIt0 is failed!"));
}

INSTANTIATE_TEST_SUITE_P(Reads, ProbeModelPollTest,
                         ::testing::Values(PollCase{0, {}, "K4TR2"}, PollCase{1, {1000}, "K4TR2"},
                                           PollCase{2, {1000, 2000}, "K4TR2"},  // seen by read 3
                                           PollCase{4, {1000, 2000, 3000, 4000}, "K4TR2"},
                                           // stored during the last wait: no read follows it
                                           PollCase{5, {1000, 2000, 3000, 4000, 5000}, ""},
                                           PollCase{-1, {1000, 2000, 3000, 4000, 5000}, ""}));

TEST_F(ProbeModelTest, RefusedStartsAreRetriedAfterGrowingWaits) {
  RefuseStarts(2);
  StoreModel("S2600");
  EXPECT_TRUE(ProbeModel(&model, fake.system, registry, log));
  EXPECT_EQ(start_calls, 3);
  EXPECT_EQ(fake.system.sleeps, (std::vector<uint32_t>{1000, 2000}));
  EXPECT_EQ(model, "S2600");
  EXPECT_FALSE(Logged("RegisterIt0 is failed!"));
}

// The third refusal is followed by a wait too, although no fourth start comes. The model is in the
// registry all along, so "before" staying in place shows that it was not read.
TEST_F(ProbeModelTest, ThreeRefusalsFailWithoutReadingTheRegistry) {
  RefuseStarts(3);
  StoreModel("S2600");
  EXPECT_FALSE(ProbeModel(&model, fake.system, registry, log));
  EXPECT_EQ(start_calls, 3);
  EXPECT_EQ(fake.system.sleeps, (std::vector<uint32_t>{1000, 2000, 3000}));
  EXPECT_EQ(model, "before");
  EXPECT_TRUE(Logged("RegisterIt0 is failed!"));
  EXPECT_FALSE(Logged("pps_Model=S2600"));
}

// An error raised by the start is not a refusal: it passes to the caller at once, with no retry,
// no wait and no failure record.
TEST_F(ProbeModelTest, MissingProbeProgramRaisesFileNotFound) {
  fake.system.on_start = [](const std::string& line) -> uint32_t {
    throw RunError(kErrFileNotFound, "File not found: " + line);
  };
  try {
    ProbeModel(&model, fake.system, registry, log);
    // FAIL leaves the test here, so the checks after the catch run only when an error was raised.
    FAIL() << "no error raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), kErrFileNotFound);
  }
  EXPECT_EQ(model, "before");
  EXPECT_TRUE(fake.system.sleeps.empty());
  EXPECT_FALSE(Logged("RegisterIt0 is failed!"));
}

}  // namespace
}  // namespace cdmenu
