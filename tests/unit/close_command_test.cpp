/*
 * Checks SetCloseCommandState against a fake system menu, one table row per situation. A row sets
 * up the fake, the call runs once, and then the result code, the item's identifier and state and
 * the number of redraws are compared. Rows that must change nothing are told apart from real
 * changes by the identifier before and after.
 */
#include "actions/close_command.h"

#include <gtest/gtest.h>

#include "fakes/fake_actions.h"

namespace cdmenu {
namespace {

using platform::kScClose;

struct CloseCase {
  const char* name;
  platform::WindowHandle window;
  bool has_menu;
  uint32_t id_before;  // the item's identifier before the call
  bool enable;
  const char* fail;
  int32_t result;
  uint32_t id_after;
  uint32_t state_after;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const CloseCase& c, std::ostream* os) { *os << (c.name ? c.name : "(none)"); }

const CloseCase kCloseCases[] = {
    {"off", 0x777, true, kScClose, false, "", 0, kCloseCommandOffId, 3},
    {"on_again", 0x777, true, kCloseCommandOffId, true, "", 0, kScClose, 0},
    {"off_twice_changes_nothing", 0x777, true, kCloseCommandOffId, false, "", 0, kCloseCommandOffId,
     0},
    {"on_when_on_changes_nothing", 0x777, true, kScClose, true, "", 0, kScClose, 0},
    {"no_system_menu", 0x777, false, kScClose, false, "", 0, kScClose, 0},
    {"not_a_window", 0x123, true, kScClose, false, "", -1, kScClose, 0},
    {"identifier_refused", 0x777, true, kScClose, false, "id", -2, kScClose, 0},
    {"state_refused", 0x777, true, kScClose, false, "state", -3, kCloseCommandOffId, 0},
};

class CloseCommandTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseCommandTest, ResultIdentifierAndState) {
  const CloseCase& c = GetParam();
  testing::FakeSystemMenu menu;
  menu.has_menu = c.has_menu;
  menu.item_id = c.id_before;
  // Only "on_again" starts at 3, so its final 0 shows that the call cleared the state.
  // "off_twice_changes_nothing" starts at 0 although its identifier is already the off one: a
  // state still at 0 proves that nothing was written.
  menu.item_state = c.id_before == kCloseCommandOffId && c.enable ? 3 : 0;
  menu.fail = c.fail;
  EXPECT_EQ(SetCloseCommandState(menu, c.window, c.enable), c.result);
  EXPECT_EQ(menu.item_id, c.id_after);
  EXPECT_EQ(menu.item_state, c.state_after);
  // The title bar is redrawn only after a complete change.
  bool changed = c.result == 0 && c.id_before != c.id_after;
  // The result counts as well as the identifier: "state_refused" ends with a new identifier but
  // returns -3, so no redraw is expected.
  EXPECT_EQ(menu.redraws, changed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseCommandTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cdmenu
