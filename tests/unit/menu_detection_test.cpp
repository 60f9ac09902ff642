/*
 * Exercises the detection of installed drivers and programs on a menu window, from the first timer
 * tick to the new look after a clicked setup ends. Each test fills the fake machine with devices
 * or uninstall entries, adds buttons or pictures with Detect keys, calls Start and then fires the
 * window's timer by hand. Results are read from the shown pictures, tooltips and log, and from the
 * machine's counters of device listings. Time does not pass by itself: an item waits, or a setup
 * is seen to end, only as the test ticks.
 */
#include "app/menu_detection.h"

#include <gtest/gtest.h>

#include <cctype>

#include "app/menu_decisions.h"
#include "app/menu_elements.h"
#include "headless/installed_software.h"
#include "window_fixture.h"

namespace cdmenu {
namespace {

using testing::PicturePath;

constexpr char kInf[] = "D:\\lan\\lan.inf";
constexpr char kLanInf[] =
    "[Version]\r\nDriverVer=06/21/2024,12.19.1.37\r\n"
    "[Manufacturer]\r\nQ=Models,NTamd64\r\n"
    "[Models.NTamd64]\r\nLan=Inst,PCI\\VEN_8086&DEV_10D3\r\n";
constexpr uint32_t kSetupProcess = 77;

// An empty version gives a device that is present but has no driver, which differs from having no
// device at all. The date is the same for every version, so the older case differs from the
// installed one in its version alone.
platform::PresentDevice Lan(const std::string& version) {
  platform::PresentDevice device;
  device.ids = {"PCI\\VEN_8086&DEV_10D3&SUBSYS_00008086", "PCI\\VEN_8086&DEV_10D3"};
  device.has_driver = !version.empty();
  device.driver_version = version;
  device.driver_date = version.empty() ? "" : "6-21-2024";
  return device;
}

class MenuDetectionTest : public ::testing::Test {
 protected:
  MenuDetectionTest() {
    app.fake.files.AddFile(kInf, kLanInf);
    // The click tests start this file through the button's ActionFile.
    app.fake.files.AddFile("D:\\lan\\setup.exe", "MZ");
    // Links the window to the detection, so that clicks on the form reach it and a started setup
    // can be watched.
    app.main.detection = &detection;
    app.OpenLog();
  }
  // A LAN driver button with its State1 pictures and a tooltip.
  forms::Control& AddLan(const std::string& mark = "") {
    ButtonRecord record;
    record.Pic_Enabled = app.Image("lan.bmp");
    record.Pic_MouseOver = app.Image("lan_over.bmp");
    record.Pic_State1Enabled = app.Image("lan_done.bmp");
    record.Pic_State1MouseOver = app.Image("lan_done_over.bmp");
    record.State1.RegValue = mark;
    record.ActionType = "EXE";
    record.ActionFile = "D:\\lan\\setup.exe";
    record.Detect.Inf = kInf;
    forms::Control& button = app.AddButton(record);
    // Slot 1 names the section of cmdButton(1), and the log tests look for that name. AddLan
    // therefore has to add the first button of the menu.
    app.menu.button_sections.resize(2);
    app.menu.button_sections[1] = "Button_Lan";
    button.SetToolTip("LAN driver");
    // Puts the plain picture on the button, as it stands before detection; the tests that expect
    // no change compare with it.
    ShowPicture(app.fake.pictures, &button, record.Pic_Enabled);
    return button;
  }
  std::string Shown(int n) { return PicturePath(app.Button(n).picture()); }
  // Null as long as no timer has been made, which is the case when Start finds nothing to detect.
  forms::Control* Timer() { return app.main.form.Find("timDetect"); }
  // The timer fires until nothing is left to detect (at most `ticks` times).
  void Tick(int ticks = 1) {
    // Stops early once the timer is missing or disabled, so a generous count does no harm. The
    // timer is looked up anew on each round.
    for (int i = 0; i < ticks && Timer() && Timer()->enabled(); ++i) {
      app.main.form.on_timer(*Timer());
    }
  }
  std::string Log() { return app.fake.files.Content(testing::kLogPath); }

  testing::MenuCopy app;
  headless::InstalledSoftware machine;
  // Declared after app and machine because it is built from both; members are constructed in the
  // order of their declaration.
  MenuDetection detection{app.main, machine};
};

struct ShownState {
  const char* name;
  std::vector<platform::PresentDevice> devices;
  const char* mark;  // the menu's own installed mark
  const char* picture;
  const char* tip;
};

class MenuDetectionStateTest : public MenuDetectionTest,
                               public ::testing::WithParamInterface<ShownState> {};

const ShownState kShownStates[] = {
    {"installed",
     {Lan("12.19.1.37")},
     "",
     "D:\\res\\lan_done.bmp",
     "LAN driver\r\nInstalled 12.19.1.37 (CD 12.19.1.37)"},
    {"older despite the mark",
     {Lan("12.1.0.0")},
     "1",
     "D:\\res\\lan.bmp",
     "LAN driver\r\nUpdate: installed 12.1.0.0, CD 12.19.1.37"},
    {"not installed",
     {Lan("")},
     "1",
     "D:\\res\\lan.bmp",
     "LAN driver\r\nNot installed (CD 12.19.1.37)"},
    {"no device", {}, "", "D:\\res\\lan.bmp", "LAN driver\r\nNo device for this driver"},
};

TEST_P(MenuDetectionStateTest, PicturesAndTooltipFollowTheState) {
  const ShownState& c = GetParam();
  machine.devices = c.devices;
  forms::Control& button = AddLan(c.mark);
  detection.Start();
  // Nothing is detected before the window has shown and the timer fired.
  EXPECT_EQ(machine.device_listings, 0);
  EXPECT_EQ(button.tool_tip(), "LAN driver");
  ASSERT_TRUE(Timer() && Timer()->enabled());
  // One tick is enough here, since no listing was begun ahead that the item would have to wait
  // for.
  Tick();
  EXPECT_EQ(Shown(1), c.picture);
  EXPECT_EQ(button.tool_tip(), c.tip);
  EXPECT_FALSE(Timer()->enabled()) << "the timer runs on with nothing to do";
  EXPECT_NE(Log().find("Detect Button_Lan (inf D:\\lan\\lan.inf):"), std::string::npos) << Log();
}

INSTANTIATE_TEST_SUITE_P(States, MenuDetectionStateTest, ::testing::ValuesIn(kShownStates),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "no device" becomes "no_device". The cast matters because
                           // isalnum is undefined for negative char values.
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(MenuDetectionTest, StateOnePicturesFollowThePointerOnceInstalled) {
  machine.devices = std::vector<platform::PresentDevice>{Lan("12.19.1.37")};
  AddLan();
  // The pointer rests on the button before its state is known. When the tick brings the installed
  // state, the picture must change to the State1 mouse-over one at once, without another move.
  app.main.form.on_mouse_move(&app.Button(1));  // hovered before the state came
  EXPECT_EQ(Shown(1), "D:\\res\\lan_over.bmp");
  detection.Start();
  Tick();
  EXPECT_EQ(Shown(1), "D:\\res\\lan_done_over.bmp");
  app.main.form.on_mouse_move(nullptr);
  EXPECT_EQ(Shown(1), "D:\\res\\lan_done.bmp");
}

TEST_F(MenuDetectionTest, ItemsWithoutDetectKeysKeepTheirMarkAndNoTimerIsMade) {
  ButtonRecord plain;
  plain.Pic_Enabled = app.Image("p.bmp");
  plain.Pic_State1Enabled = app.Image("p_done.bmp");
  plain.Pic_State1MouseOver = app.Image("p_done_over.bmp");
  plain.State1.RegValue = "1";
  app.AddButton(plain).SetToolTip("Plain");
  // Without Detect keys the menu's own mark decides, so State1 shows before Start is called.
  EXPECT_TRUE(ShowsState1(app.menu.g_ButtonRecords[1]));
  detection.Start();
  EXPECT_EQ(Timer(), nullptr);
  EXPECT_EQ(app.Button(1).tool_tip(), "Plain");
  EXPECT_EQ(machine.device_listings, 0);
}

// Detection has not run here. Until it has, a button with Detect keys shows its plain picture
// whatever its mark says.
TEST_F(MenuDetectionTest, AMarkAloneShowsNoStateOneForADetectedButton) {
  AddLan("1");
  EXPECT_FALSE(ShowsState1(app.menu.g_ButtonRecords[1]));
}

TEST_F(MenuDetectionTest, GreyedOutButtonsAndPicturesGetTheTipButNoPictureChange) {
  machine.devices = std::vector<platform::PresentDevice>{Lan("12.19.1.37")};
  // The driver is installed at the CD's version, so an enabled button would change to
  // lan_done.bmp; this one changes only its tooltip.
  AddLan().SetEnabled(false);
  PictureRecord agent;
  agent.Detect.Uninstall = "Quentarbix Agent";
  agent.Detect.Version = "2.0";
  // With no tooltip of its own, the picture gets the state text alone, without a line break in
  // front.
  app.AddPicture(agent).SetToolTip("");
  // The name differs in case from the Detect key and still has to match; 1.5 against 2.0 then
  // gives the older state.
  machine.uninstall->push_back({"quentarbix agent", "1.5"});
  detection.Start();
  Tick(3);
  EXPECT_EQ(Shown(1), "D:\\res\\lan.bmp");
  EXPECT_EQ(app.Button(1).tool_tip(), "LAN driver\r\nInstalled 12.19.1.37 (CD 12.19.1.37)");
  EXPECT_EQ(app.main.form.Find("picLogo", 1)->tool_tip(), "Update: installed 1.5, CD 2.0");
  // The key is a pair: true for a picture, false for a button, then the index of the element.
  ASSERT_NE(detection.Of({true, 1}), nullptr);
  EXPECT_EQ(detection.Of({true, 1})->state, InstallState::kOlder);
}

TEST_F(MenuDetectionTest, DevicesAreListedAheadOnlyForAnItemWithAnInfFile) {
  PictureRecord agent;
  agent.Detect.Uninstall = "Quentarbix Agent";
  app.AddPicture(agent);
  detection.ListDevicesAhead();
  EXPECT_EQ(machine.listings_ahead, 0) << "no item lists devices";
  // Now an item with an INF file exists, but hidden; making it visible below is the only change
  // that lets the listing start.
  AddLan().SetVisible(false);
  detection.ListDevicesAhead();
  EXPECT_EQ(machine.listings_ahead, 0) << "a hidden item is not detected";
  app.Button(1).SetVisible(true);
  detection.ListDevicesAhead();
  EXPECT_EQ(machine.listings_ahead, 1);
  EXPECT_EQ(machine.device_listings, 0) << "the listing is taken by the first detection";
}

TEST_F(MenuDetectionTest, ItemsComeInTheirOrderUpToOneThatWaitsForTheListing) {
  machine.devices = std::vector<platform::PresentDevice>{Lan("12.19.1.37")};
  machine.uninstall->push_back({"Quentarbix Agent", "2.0"});
  // The listing is found busy twice. The first and second tick each use one look, and the third
  // finds the devices ready.
  machine.ahead_busy_looks = 2;
  PictureRecord agent;
  agent.Detect.Uninstall = "Quentarbix Agent";
  agent.Detect.Version = "2.0";
  app.AddPicture(agent);  // before the LAN button: needs no devices
  forms::Control& lan = AddLan();
  app.AddPicture(agent);  // after it: waits with it
  detection.ListDevicesAhead();
  detection.Start();
  Tick();
  EXPECT_NE(detection.Of({true, 1}), nullptr);
  EXPECT_EQ(detection.Of({false, 1}), nullptr);
  EXPECT_EQ(detection.Of({true, 2}), nullptr);
  EXPECT_EQ(machine.device_listings, 0) << "the window waited for the listing";
  // The button and the picture behind it. That picture needs no devices, yet it stays queued so
  // that items finish in menu order.
  EXPECT_EQ(detection.queued(), 2u);
  ASSERT_TRUE(Timer()->enabled());
  EXPECT_EQ(Timer()->interval(), MenuDetection::kQueuedInterval);
  Tick();
  EXPECT_EQ(detection.Of({false, 1}), nullptr);
  EXPECT_EQ(Log().find("Detection ended"), std::string::npos);
  Tick();  // the listing is done
  ASSERT_NE(detection.Of({false, 1}), nullptr);
  EXPECT_EQ(detection.Of({false, 1})->state, InstallState::kInstalled);
  EXPECT_NE(detection.Of({true, 2}), nullptr);
  EXPECT_EQ(machine.device_listings, 1);
  EXPECT_EQ(Shown(1), "D:\\res\\lan_done.bmp");
  EXPECT_EQ(lan.tool_tip(), "LAN driver\r\nInstalled 12.19.1.37 (CD 12.19.1.37)");
  const std::string log = Log();
  const size_t lan_record = log.find("Detect Button_Lan");
  ASSERT_NE(lan_record, std::string::npos) << log;
  // Both pictures log the same text, so the first match must lie before the button's record and
  // the last match after it.
  EXPECT_LT(log.find("(uninstall Quentarbix Agent)"), lan_record) << log;
  EXPECT_GT(log.rfind("(uninstall Quentarbix Agent)"), lan_record) << log;
  EXPECT_NE(log.find("Detection ended: 3 items"), std::string::npos) << log;
  EXPECT_FALSE(Timer()->enabled());
}

TEST_F(MenuDetectionTest, AClickedSetupIsDetectedAgainOnceItsProgramEnds) {
  machine.devices = std::vector<platform::PresentDevice>{Lan("12.1.0.0")};
  AddLan();
  detection.Start();
  Tick();
  ASSERT_EQ(Shown(1), "D:\\res\\lan.bmp");

  app.fake.system.on_start = [](const std::string&) { return kSetupProcess; };
  // Must be set before the click. A process that is not running counts as ended already and would
  // be queued instead of watched.
  app.fake.system.running.insert(kSetupProcess);
  app.main.form.on_click(app.Button(1));
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  EXPECT_EQ(detection.watched(), 1u);
  ASSERT_TRUE(Timer()->enabled());
  EXPECT_EQ(Timer()->interval(), MenuDetection::kWatchingInterval);

  machine.devices = std::vector<platform::PresentDevice>{Lan("12.19.1.37")};  // setup at work
  Tick();
  // The machine already reports the new driver, but the count stays at 1 and the old picture
  // remains until the process ends.
  EXPECT_EQ(machine.device_listings, 1) << "detected again while the setup runs";
  EXPECT_EQ(Shown(1), "D:\\res\\lan.bmp");

  app.fake.system.running.erase(kSetupProcess);  // the setup ends
  machine.ahead_busy_looks = 1;
  // These two ticks cover noticing the end, beginning a new listing and finding it busy once. The
  // next tick takes the result, which raises device_listings from 1 to 2.
  Tick(2);
  EXPECT_EQ(machine.listings_ahead, 1) << "the devices are listed again beside the window";
  EXPECT_EQ(machine.device_listings, 1) << "the item waits for that listing";
  Tick();
  EXPECT_EQ(machine.device_listings, 2);
  EXPECT_EQ(Shown(1), "D:\\res\\lan_done.bmp");
  EXPECT_EQ(app.Button(1).tool_tip(), "LAN driver\r\nInstalled 12.19.1.37 (CD 12.19.1.37)");
  EXPECT_EQ(detection.watched(), 0u);
  EXPECT_FALSE(Timer()->enabled());
  EXPECT_NE(Log().find("The setup of cmdButton(1) ended: detecting it again"), std::string::npos);
}

TEST_F(MenuDetectionTest, AProgramThatEndedBeforeItWasWatchedIsDetectedAgainAtOnce) {
  AddLan();
  detection.Start();
  Tick();
  // The process id is not in the running set, so the click leaves nothing to watch and queues the
  // button straight away.
  app.fake.system.on_start = [](const std::string&) { return kSetupProcess; };  // not running
  app.main.form.on_click(app.Button(1));
  EXPECT_EQ(detection.watched(), 0u);
  EXPECT_EQ(detection.queued(), 1u);
  Tick();
  EXPECT_EQ(machine.device_listings, 2);
}

TEST_F(MenuDetectionTest, ASetupThatEndsBeforeTheDevicesCameHasThemListedAgainAhead) {
  machine.devices = std::vector<platform::PresentDevice>{Lan("12.19.1.37")};
  machine.uninstall->push_back({"Quentarbix Agent", "2.0"});
  // Keeps the button waiting after the first tick, so that the picture's setup ends while the
  // devices are still being listed.
  machine.ahead_busy_looks = 3;
  app.fake.files.AddFile("D:\\agent\\setup.exe", "MZ");
  PictureRecord agent;
  agent.Detect.Uninstall = "Quentarbix Agent";
  agent.ActionType = "EXE";
  agent.ActionFile = "D:\\agent\\setup.exe";
  app.AddPicture(agent);
  AddLan();
  detection.ListDevicesAhead();
  detection.Start();
  Tick();  // the picture; the LAN button waits for the devices
  ASSERT_EQ(detection.queued(), 1u);
  app.fake.system.on_start = [](const std::string&) { return kSetupProcess; };  // ended at once
  app.main.form.on_click(*app.main.form.Find("picLogo", 1));
  ASSERT_EQ(app.fake.system.started.size(), 1u);
  // The picture itself is detected by its uninstall entry alone. The second listing is for the
  // queued button, because any setup may have changed the devices.
  EXPECT_EQ(machine.listings_ahead, 2) << "the devices the LAN button waits for may have changed";
  // Leaves room for the busy looks; the ticks stop once the queue is empty. The devices are then
  // taken once, so device_listings is 1 although two listings were begun ahead.
  Tick(5);
  EXPECT_EQ(machine.device_listings, 1) << "the window listed the devices itself";
  ASSERT_NE(detection.Of({false, 1}), nullptr);
  EXPECT_EQ(detection.Of({false, 1})->state, InstallState::kInstalled);
}

TEST_F(MenuDetectionTest, ClicksThatStartNothingAreNotWatched) {
  AddLan();
  detection.Start();
  Tick();
  // Process id 0 means that no program started, so there is no end to wait for and no reason to
  // detect the button again.
  app.fake.system.on_start = [](const std::string&) { return 0u; };  // the system refuses
  app.main.form.on_click(app.Button(1));
  EXPECT_EQ(detection.watched(), 0u);
  EXPECT_EQ(detection.queued(), 0u);
}

}  // namespace
}  // namespace cdmenu
