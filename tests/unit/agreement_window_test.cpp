/*
 * Runs the licence window on a fake platform and checks what the user's choice does to the
 * caller's flag, what the form shows, and how a missing or unreadable file is reported. The
 * fixture's Show hooks the fake's modal call, sets sFile and then calls Get_Agreement; the hook
 * copies text, lock and caption out of the form before the test's own callback clicks or closes
 * it. A test has to add the licence file before it calls Show. The read-error test builds its own
 * platform and window for each round, so that message boxes of one round are not counted in the
 * next.
 */
#include "app/agreement_window.h"

#include <gtest/gtest.h>

#include "common/run_error.h"
#include "fakes/fake_platform.h"

namespace cdmenu {
namespace {

constexpr char kLicence[] = "D:\\licence.txt";

class AgreementWindowTest : public ::testing::Test {
 protected:
  // Shows the agreement; `user` acts while it is shown. Returns licenceAgree.
  bool Show(const std::function<void(forms::Form&)>& user, bool agreed_before = false) {
    // The form's state is copied before `user` acts, because the form is within reach only inside
    // this hook. `user` is captured by reference, so the hook serves this one call of Show and the
    // next call puts in its own.
    fake.windows.on_modal = [&](forms::Form& form) {
      shown_text = form.Find("Text1")->caption();
      text_locked = form.Find("Text1")->locked();
      caption = form.caption();
      user(form);
    };
    bool licenceAgree = agreed_before;
    window.sFile = kLicence;
    window.Get_Agreement(&licenceAgree);
    return licenceAgree;
  }

  testing::FakePlatform fake;
  AgreementWindow window{fake.bundle, nullptr};
  std::string shown_text, caption;
  bool text_locked = false;
};

TEST_F(AgreementWindowTest, AcceptAgreesAndShowsEveryLineWithALineBreak) {
  // A lone "\r" ends a line just as "\r\n" does, and the last line gets an ending it lacks in the
  // file: three lines come out, each closed by "\r\n".
  fake.files.AddFile(kLicence, "one\r\ntwo\rthree");
  EXPECT_TRUE(Show([](forms::Form& form) { testing::ClickByCaption(form, "Accept"); }));
  EXPECT_TRUE(window.Agree);
  EXPECT_EQ(shown_text, "one\r\ntwo\r\nthree\r\n");
  EXPECT_TRUE(text_locked);
  EXPECT_EQ(caption, "Quentarbix End User License Agreement");
  EXPECT_EQ(fake.windows.modal_forms, std::vector<std::string>{"frmLicence"});
}

TEST_F(AgreementWindowTest, DeclineAndTheCloseButtonDoNotAgree) {
  fake.files.AddFile(kLicence, "terms\r\n");
  // Starts from an agreed flag, so that Decline has to write false over it; starting from false
  // would not tell a decline from doing nothing.
  EXPECT_FALSE(Show([](forms::Form& form) { testing::ClickByCaption(form, "Decline"); }, true));
  EXPECT_FALSE(window.Agree);
  EXPECT_FALSE(Show([](forms::Form& form) { form.Close(); }));  // changes nothing
  EXPECT_FALSE(window.Agree);
}

// The design's sizes are the client area: with a real window's border and
// caption on top, every control still lies inside it.
TEST_F(AgreementWindowTest, ControlsLieInsideTheClientAreaWhateverTheFrame) {
  fake.files.AddFile(kLicence, "terms\r\n");
  // The outer size has to grow to 8010 by 5445 while the client area stays 7920 by 5055. Were the
  // frame taken out of the design's size, the client area would shrink by 90 and 390.
  fake.windows.frame_width = 90;
  fake.windows.frame_height = 390;
  Show([](forms::Form& form) {
    EXPECT_DOUBLE_EQ(form.ScaleWidth(), 7920);
    EXPECT_DOUBLE_EQ(form.ScaleHeight(), 5055);
    EXPECT_DOUBLE_EQ(form.width(), 7920 + 90);
    EXPECT_DOUBLE_EQ(form.height(), 5055 + 390);
    for (const auto& control : form.controls()) {
      const forms::Geometry& g = control->geometry_twips();
      EXPECT_LE(g.left + g.width, form.ScaleWidth()) << control->name();
      EXPECT_LE(g.top + g.height, form.ScaleHeight()) << control->name();
    }
  });
}

TEST_F(AgreementWindowTest, MissingFileIsReportedWithoutTheWindow) {
  // A missing file raises no error here, unlike an unreadable one: the call returns normally with
  // the flag still false. ADD_FAILURE does not stop the test, so the message is checked even if
  // the window did appear.
  EXPECT_FALSE(Show([](forms::Form&) { ADD_FAILURE() << "window shown"; }));
  ASSERT_EQ(fake.message_boxes.shown.size(), 1u);
  EXPECT_EQ(fake.message_boxes.shown[0].text, "Failed to open file: D:\\licence.txt");
  EXPECT_EQ(fake.message_boxes.shown[0].style, platform::kMbCritical);
  EXPECT_EQ(fake.message_boxes.shown[0].title, "ERROR");
  EXPECT_TRUE(fake.windows.modal_forms.empty());
}

// A file that fails to open or to read (a scratched disc) is named in a
// message, and the caller hears of it.
TEST(AgreementWindowReadTest, UnreadableFileIsNamedAndRaisedToTheCaller) {
  // First round: the open itself fails. Second round: the file opens and the read fails. Both have
  // to end in the same message and the same kind of error.
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "read error" : "open fails");
    testing::FakePlatform fake;
    AgreementWindow window{fake.bundle, nullptr};
    if (opens) {
      fake.files.AddFileWithReadError(kLicence, "terms\r\n");
    } else {
      fake.files.AddUnreadableFile(kLicence);
    }
    bool licenceAgree = false;
    window.sFile = kLicence;
    EXPECT_THROW(window.Get_Agreement(&licenceAgree), RunError);
    EXPECT_FALSE(licenceAgree);
    ASSERT_EQ(fake.message_boxes.shown.size(), 1u);
    EXPECT_EQ(fake.message_boxes.shown[0].text, "Can not read D:\\licence.txt from the CD.");
    EXPECT_EQ(fake.message_boxes.shown[0].style, platform::kMbCritical);
    EXPECT_EQ(fake.message_boxes.shown[0].title, "ERROR");
    EXPECT_TRUE(fake.windows.modal_forms.empty());
  }
}

}  // namespace
}  // namespace cdmenu
