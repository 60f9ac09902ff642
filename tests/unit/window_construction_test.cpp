/*
 * Checks how BuildMenu turns records, system facts and registry contents into the final state of
 * the window's controls, and how PlaceCompanyLine positions the bottom text. Each test makes its
 * own MenuCopy, sets facts and fake registry values, adds elements with their records, and then
 * runs the step under test. The order matters: whatever a test changes on a control after adding
 * it is the starting state that BuildMenu sees. Unless a test says otherwise, the system is WIN7
 * and the board K4TM6.
 */
#include "app/window_construction.h"

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace cdmenu {
namespace {

using platform::kHkeyLocalMachine;
using testing::PicturePath;

constexpr char kPci[] = "SYSTEM\\CurrentControlSet\\Enum\\PCI";

// One row of the button table: first the surroundings and the record, then the expected outcome.
// The two last members have defaults, so most rows leave them out and describe a button that is
// not marked as installed but has its hover picture.
struct ButtonCase {
  const char* label;
  const char* os;
  const char* support_os;
  const char* models;
  bool section_enabled;
  const char* pci_search;  // a registry condition on the PCI tree, or ""
  bool enabled, visible;
  const char* picture;  // "enabled", "disabled" or "state1"
  const char* state = "";
  bool state1_over = true;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << (c.label ? c.label : "(none)"); }

class ButtonConstructionTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonConstructionTest, Decides) {
  const ButtonCase& c = GetParam();
  testing::MenuCopy app;
  app.facts().os = c.os;
  app.fake.registry.AddKey(kHkeyLocalMachine, std::string(kPci) + "\\VEN_8086&DEV_1533");
  // Written for every row, also with an empty state, so reading the value succeeds each time and
  // only its text decides whether the state-1 picture is used.
  app.fake.registry.SetString(kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX\\Installed", "LAN", c.state);
  ButtonRecord record;
  record.SupportOS = c.support_os;
  record.SupportMBModel = c.models;
  record.Pic_Enabled = app.Image("enabled");
  record.Pic_Disabled = app.Image("disabled");
  record.Pic_State1Enabled = app.Image("state1");
  if (c.state1_over) record.Pic_State1MouseOver = app.Image("state1_over");
  record.State1.RegKey = "SOFTWARE\\QUENTARBIX\\Installed";
  record.State1.RegSubkey = "LAN";
  if (*c.pci_search) {
    // Conditions count from 1, so the vector needs two slots for a single condition and slot 0
    // stays empty.
    record.Reg.resize(2);
    record.Reg[1].RegKey = kPci;
    record.Reg[1].RegSubkey = c.pci_search;
  }
  forms::Control& button = app.AddButton(record);
  // Must follow AddButton, which enables the button; it puts in place what the button's section
  // decided before construction starts.
  button.SetEnabled(c.section_enabled);
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_EQ(button.enabled(), c.enabled) << c.label;
  EXPECT_EQ(button.visible(), c.visible) << c.label;
  EXPECT_EQ(PicturePath(button.picture()), std::string("D:\\res\\") + c.picture) << c.label;
}

// The rows show which test wins. A board that is not listed hides the button even when the system
// fits, while a wrong system with a fitting board leaves it visible, disabled and with the
// disabled picture. A failed registry test disables the button but keeps its enabled picture. For
// WIN2K8 only the first hit counts: in WIN2K8R2,WIN2K8 it is the start of WIN2K8R2, so the later
// exact entry does not help. The installed state must be exactly 1, and without a hover picture it
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonConstructionTest,
    ::testing::Values(
        ButtonCase{"plain", "WIN7", "WINXP,WIN7", "", true, "", true, true, "enabled"},
        ButtonCase{"section left it disabled", "WIN7", "WIN7", "", false, "", false, true,
                   "disabled"},
        ButtonCase{"other system, board fits", "WIN10", "WIN7", "K4TM6", true, "", false, true,
                   "disabled"},
        ButtonCase{"other system, other board", "WIN10", "WIN7", "K4TR2", true, "", false, false,
                   "enabled"},
        ButtonCase{"system fits, other board", "WIN7", "WIN7", "K4TR2", true, "", false, false,
                   "enabled"},
        ButtonCase{"system and board fit", "WIN7", "WIN7", "K4TR2,K4TM6", true, "", true, true,
                   "enabled"},
        ButtonCase{"registry test fails", "WIN7", "WIN7", "", true, "ven_10de", false, true,
                   "enabled"},
        ButtonCase{"registry test holds", "WIN7", "WIN7", "", true, "ven_8086", true, true,
                   "enabled"},
        ButtonCase{"model list wins over registry", "WIN7", "WIN7", "K4TM6", true, "ven_10de", true,
                   true, "enabled"},
        ButtonCase{"WIN2K8 not taken from WIN2K8R2", "WIN2K8", "WIN2K8R2,WIN2K8", "", true, "",
                   false, true, "disabled"},
        ButtonCase{"WIN2K8 listed first", "WIN2K8", "WIN2K8,WIN2K8R2", "", true, "", true, true,
                   "enabled"},
        ButtonCase{"WIN2K8R2 either order", "WIN2K8R2", "WIN2K8R2,WIN2K8", "", true, "", true, true,
                   "enabled"},
        ButtonCase{"installed", "WIN7", "WIN7", "", true, "", true, true, "state1", "1"},
        ButtonCase{"installed 01", "WIN7", "WIN7", "", true, "", true, true, "enabled", "01"},
        ButtonCase{"installed, blank", "WIN7", "WIN7", "", true, "", true, true, "enabled", "1 "},
        ButtonCase{"installed, no state-1 hover", "WIN7", "WIN7", "", true, "", true, true,
                   "enabled", "1", false}));

TEST(ConstructionTest, StateOneReadingFillsTheRecord) {
  testing::MenuCopy app;
  app.fake.registry.SetString(kHkeyLocalMachine, "SOFTWARE\\Q", "Done", "1");
  ButtonRecord record;
  record.SupportOS = "WIN7";
  record.State1.RegKey = "SOFTWARE\\Q";
  record.State1.RegSubkey = "Done";
  app.AddButton(record);
  // Both records point at the same stored value, so the differing results for elements 1 and 2
  // come from RegType alone.
  ButtonRecord preset = record;
  preset.State1.RegType = "REG_SZ";  // a type of its own: not read
  app.AddButton(preset);
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_EQ(app.menu.g_ButtonRecords[1].State1.RegValue, "1");
  EXPECT_EQ(app.menu.g_ButtonRecords[2].State1.RegValue, "");
}

TEST(ConstructionTest, LabelsAndPicturesHaveNoWin2k8Rule) {
  testing::MenuCopy app;
  app.facts().os = "WIN2K8";
  LabelRecord label;
  // A plain text search is enough for labels: WIN2K8 is found inside WIN2K8R2 and the label is
  // enabled, where a button would be refused.
  label.SupportOS = "WIN2K8R2";
  forms::Control& text = app.AddLabel(label);
  PictureRecord picture;
  picture.SupportOS = "WINXP";
  forms::Control& logo = app.AddPicture(picture);
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_TRUE(text.enabled());
  EXPECT_EQ(text.back_style(), forms::kBackTransparent);
  EXPECT_FALSE(logo.enabled());
  EXPECT_FALSE(logo.visible());
}

TEST(ConstructionTest, CheckboxTicksFromTheRegistryAndTheSharedLabel) {
  testing::MenuCopy app;
  app.fake.registry.SetString(kHkeyLocalMachine, "SOFTWARE\\Q", "Auto", "1");
  CheckboxRecord ticked;
  ticked.SupportOS = "WIN7";
  ticked.State1.RegKey = "SOFTWARE\\Q";
  ticked.State1.RegSubkey = "Auto";
  // AddCheckbox leaves the element hidden and disabled, so the visible, enabled and ticked state
  // checked below is the work of BuildMenu.
  forms::Control& first = app.AddCheckbox(ticked);
  CheckboxRecord other = ticked;
  other.SupportOS = "WIN10";
  forms::Control& second = app.AddCheckbox(other);
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_TRUE(first.visible());
  EXPECT_TRUE(first.enabled());
  EXPECT_EQ(first.value(), 1);
  EXPECT_FALSE(second.visible());
  EXPECT_FALSE(app.main.lblCheckbox().visible());  // ends as the last record says
  EXPECT_FALSE(app.main.lblCheckbox().enabled());
  // the tick raised the click handling, which wrote the state again, silently
  EXPECT_EQ(app.fake.registry.Raw(kHkeyLocalMachine, "SOFTWARE\\Q", "Auto"), std::string("1\0", 2));
  EXPECT_TRUE(app.fake.message_boxes.shown.empty());
}

TEST(ConstructionTest, UnreadableStateUnticks) {
  testing::MenuCopy app;
  CheckboxRecord record;
  record.SupportOS = "WIN7";
  record.State1.RegKey = "SOFTWARE\\Q";
  record.State1.RegSubkey = "Missing";
  forms::Control& box = app.AddCheckbox(record);
  // With the handler in place, the tick would store a state under Missing, and BuildMenu would
  // then find a readable value. The handler is put back before BuildMenu so that the unticking
  // runs under normal conditions.
  auto handler = app.main.form.on_click;
  app.main.form.on_click = nullptr;  // ticked without storing a state
  box.SetValue(1);
  app.main.form.on_click = handler;
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_EQ(box.value(), 0);
  EXPECT_TRUE(app.main.lblCheckbox().visible());
}

// A higher z_order is nearer to the front. Buttons are handled first, then labels, then pictures,
// and each step brings its elements forward. The elements are created in the reverse order here,
// so creation order alone could not give this result.
TEST(ConstructionTest, ElementsComeToTheFrontInTheOrderOfTheSteps) {
  testing::MenuCopy app;
  ButtonRecord button;
  button.SupportOS = "WIN7";
  LabelRecord label;
  label.SupportOS = "WIN7";
  PictureRecord picture;
  picture.SupportOS = "WIN7";
  forms::Control& p = app.AddPicture(picture);  // made first, placed after labels
  forms::Control& l = app.AddLabel(label);
  forms::Control& b = app.AddButton(button);
  app.main.BuildMenu(app.menu, app.facts());
  EXPECT_LT(b.z_order(), l.z_order());
  EXPECT_LT(l.z_order(), p.z_order());
}

struct BackgroundCase {
  bool enabled, stretch, clipped;
  int scale_mode;
  bool visible;
  double left_twips;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const BackgroundCase& c, std::ostream* os) {
  *os << "enabled " << c.enabled << " stretch " << c.stretch << " clipped " << c.clipped;
}

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundTest, Placement) {
  const BackgroundCase& c = GetParam();
  testing::MenuCopy app;
  app.main.form.SetFrameTwips(90, 390);
  app.menu.g_bBKImageEnabled = c.enabled;
  app.menu.g_bBKImageStretch = c.stretch;
  app.menu.g_bBKImageClipped = c.clipped;
  // Set before BuildMenu so that the image is placed while the form counts in the row's unit; the
  // checks below read twips, which must come out the same in either mode.
  app.main.form.SetScaleMode(c.scale_mode);
  app.main.BuildMenu(app.menu, app.facts());
  forms::Control& image = app.main.imgBK();
  EXPECT_EQ(image.visible(), c.visible);
  // A hidden image has no expected place, so the left_twips of such a row is not compared.
  if (!c.visible) return;
  EXPECT_EQ(image.stretch(), c.stretch);
  const forms::Geometry& g = image.geometry_twips();
  EXPECT_NEAR(g.left, c.left_twips, 1e-6);
  EXPECT_NEAR(g.top, 0, 1e-6);
  // The inner area is the outer size less the frame: 8520 - 90 = 8430 wide and 6135 - 390 = 5745
  // high. A clipped image starts at 2760 and is 5670 wide; an unclipped one starts at 0 and takes
  // the full 8430.
  EXPECT_NEAR(g.left + g.width, 8520 - 90, 1e-6);  // to the inner right edge
  EXPECT_NEAR(g.height, 6135 - 390, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, BackgroundTest,
    ::testing::Values(BackgroundCase{true, false, true, forms::kScaleTwips, true, 2760},
                      BackgroundCase{true, true, true, forms::kScalePixels, true, 2760},
                      BackgroundCase{true, true, false, forms::kScaleTwips, true, 0},
                      BackgroundCase{false, true, true, forms::kScaleTwips, false, 0}));

TEST(CompanyLineTest, UnderTheFirstEnabledPictureAndTheWindowGrows) {
  testing::MenuCopy app;
  app.main.form.SetFrameTwips(90, 390);
  PictureRecord record;
  forms::Control& hidden = app.AddPicture(record);
  // This picture is visible, since AddPicture shows it; being disabled is what rules it out. If it
  // were used, the line would stand at 100 + 6000 = 6100.
  hidden.SetGeometryTwips({120, 100, 2520, 6000});  // disabled: not used
  forms::Control& first = app.AddPicture(record);
  first.SetGeometryTwips({120, 240, 2520, 5800});
  first.SetEnabled(true);
  app.main.PlaceCompanyLine();
  const forms::Geometry& g = app.main.lblCopy().geometry_twips();
  EXPECT_DOUBLE_EQ(g.left, 240);
  EXPECT_DOUBLE_EQ(g.top, 6040);
  // The window must hold the line's top, its height of 255 and the frame of 390, together 6685,
  // which is more than the 6135 it had.
  EXPECT_DOUBLE_EQ(app.main.form.height(), 6040 + 255 + 390);
}

TEST(CompanyLineTest, KeepsItsPlaceWithoutPicturesAndNeverShrinks) {
  testing::MenuCopy app;
  app.main.form.SetFrameTwips(90, 390);
  app.main.PlaceCompanyLine();
  EXPECT_DOUBLE_EQ(app.main.lblCopy().geometry_twips().top, 5640);
  PictureRecord record;
  forms::Control& small = app.AddPicture(record);
  small.SetGeometryTwips({120, 240, 2520, 1000});
  small.SetEnabled(true);
  // The line moves up to 240 + 1000 = 1240, which would need a height of only 1240 + 255 + 390 =
  // 1885, yet the window keeps its 6135.
  app.main.PlaceCompanyLine();
  EXPECT_DOUBLE_EQ(app.main.lblCopy().geometry_twips().top, 1240);
  EXPECT_DOUBLE_EQ(app.main.form.height(), 6135);
}

}  // namespace
}  // namespace cdmenu
