/*
 * Writes the result of one CD's run as text for a reader, without changing the run. PrintRun
 * follows the run's course: the system and board found, the log, the chipset, the message boxes
 * and the programs started. Then it gives either the ending or, for a run that reached its menu,
 * the window and its elements. Many lines appear only when their field holds something, so a
 * missing line means an empty field.
 */
#include "show_text.h"

#include <sstream>

namespace cdcheck {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Gives for example "Arial 9pt bold italic"; a style that is off is not mentioned.
std::string FontText(const ElementFont& font) {
  std::ostringstream out;
  out << font.name << " " << font.size << "pt";
  if (font.bold) out << " bold";
  if (font.italic) out << " italic";
  if (font.underline) out << " underline";
  return out.str();
}

// Line breaks inside a text as <CR> and <LF>, so that each text stays on
// its line.
std::string Visible(const std::string& text) {
  // A text "a", CR, LF, "b" comes out as a<CR><LF>b, with both characters of the line break shown.
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "<CR>";
    } else if (c == '\n') {
      out += "<LF>";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void PrintRun(std::ostream& out, const CdRun& run) {
  out << "OS code: " << run.os_code << "\n";
  out << "board model: " << (run.model.empty() ? "(none)" : run.model) << "\n";
  out << "SETUP.LOG records:\n";
  for (const std::string& record : run.log) out << "  " << Quoted(Visible(record)) << "\n";
  // Three cases are kept apart: no master file, a chipset chosen from it (numbers above 0), and a
  // file from which none was chosen.
  if (!run.master_file) {
    out << "chipset: (no master file autorun_64.ini)\n";
  } else if (run.chipset > 0) {
    out << "chipset: " << run.chipset << " [" << run.chipset_section << "] " << run.chipset_name
        << "\n";
  } else {
    out << "chipset: (none chosen)\n";
  }
  if (!run.readme.empty()) out << "readme: " << run.readme << "\n";
  out << "menu file: " << (run.menu_file.empty() ? "(none)" : run.menu_file) << "\n";
  for (const ShownMessage& message : run.messages) {
    out << "message box: " << Quoted(Visible(message.text)) << " titled " << Quoted(message.title)
        << "\n";
  }
  for (const StartedProgram& program : run.started) {
    out << "would start: " << program.command_line << "\n";
  }
  // A run that ended before its menu has no window to describe, so the reason is printed and the
  // rest is left out.
  if (run.ending != Ending::kMenu) {
    out << "ending: " << EndingName(run.ending) << ": " << Visible(run.ending_detail) << "\n";
    // Dialog numbers count from 1 and 0 means none, hence the test before 1 is taken off for the
    // index.
    if (run.ending == Ending::kNonsupportOSMsg && run.dialog > 0) {
      out << "board's dialog: " << run.dialog << " [" << run.dialogs[run.dialog - 1].section
          << "]\n";
    }
    return;
  }
  // Null when the number lies outside the list; the section is then printed as empty brackets. The
  // test for above 0 comes first, because the cast would turn a negative number into a huge one.
  const DialogInfo* dialog = run.dialog > 0 && static_cast<size_t>(run.dialog) <= run.dialogs.size()
                                 ? &run.dialogs[run.dialog - 1]
                                 : nullptr;
  out << "dialog: " << run.dialog << " [" << (dialog ? dialog->section : "") << "]\n";
  // The line is left open here so that the icon can still join it.
  out << "window: " << Quoted(run.caption) << ", " << run.window_width << " x " << run.window_height
      << " pixels (inside " << run.client_width << " x " << run.client_height << ")";
  if (!run.icon.empty()) out << ", icon " << run.icon;
  out << "\n";
  for (const std::string& note : run.picture_notes) {
    out << "picture dropped or needing GDI+: " << note << "\n";
  }
  out << "elements shown, in creation order (place and size in pixels at 96 DPI):\n";
  bool boxes = false;
  // Needs a pass of its own: the label's remark below depends on whether a checkbox is shown at
  // all, and that checkbox may come later in the order than the label.
  for (const Element* element : run.Shown()) boxes |= element->control == "chkLabel";
  for (const Element* element : run.Shown()) {
    out << "  " << element->kind;
    // A negative index marks an element without a number, and nothing is printed for it.
    if (element->index >= 0) out << " " << element->index;
    out << " " << element->control;
    if (!element->section.empty()) out << " [" << element->section << "]";
    // One line per element. The remarks in brackets hang on the control's name and explain why an
    // element is listed that a reader may not expect to see.
    out << " at " << element->left << "," << element->top << " size " << element->width << "x"
        << element->height << (element->enabled ? "" : " disabled")
        << (element->control == "cmdINICheck" ? " (shown while the log is on)" : "")
        << (element->control == "lblCheckbox" && !boxes
                ? " (the window's own label, shown although the menu has no checkbox)"
                : "")
        << "\n";
    if (!element->caption.empty())
      out << "      caption: " << Quoted(Visible(element->caption)) << "\n";
    // These three kinds get no font line; the others do, even when their caption is empty.
    if (element->kind != "background" && element->kind != "picture" && element->kind != "button") {
      out << "      font: " << FontText(element->font) << "\n";
    }
    if (element->kind == "checkbox") {
      // Only the value 1 counts as ticked; any other number prints "no".
      out << "      ticked: " << (element->value == 1 ? "yes" : "no") << "\n";
      for (const std::string& write : element->tick_writes) {
        out << "      a tick writes: " << write << "\n";
      }
      if (!element->tick_logon.empty()) {
        out << "      starts at logon after a tick: " << element->tick_logon << "\n";
      }
    }
    if (!element->tool_tip.empty()) out << "      tooltip: " << Quoted(element->tool_tip) << "\n";
    // The size in brackets is the picture's own, which can differ from the element's size printed
    // above; "stretched" tells that it is fitted to the element.
    if (!element->picture.empty()) {
      out << "      picture: " << element->picture << " (" << element->picture_width << "x"
          << element->picture_height << ")" << (element->stretch ? " stretched" : "") << "\n";
    }
    // Stands outside the test for a picture, so that the reason is printed also for an element
    // whose picture field is empty.
    for (const std::string& note : element->picture_notes) {
      out << "      picture dropped or needing GDI+: " << note << "\n";
    }
    if (!element->picture_hover.empty())
      out << "      pointer over: " << element->picture_hover << "\n";
    if (!element->picture_disabled.empty()) {
      out << "      disabled: " << element->picture_disabled << "\n";
    }
    // Other kinds, such as labels and checkboxes, get no click lines; what a checkbox does is told
    // by its tick lines above.
    if (element->kind == "button" || element->kind == "picture") {
      out << "      click: " << element->click.Describe() << "\n";
      out << "      quiet: " << element->click.DescribeQuiet() << "\n";
      if (!element->state.empty()) {
        out << "      state: " << element->state << " (" << element->state_tip << ")\n";
      }
      // The two pins are independent, so an element can show both, one or none.
      if (!element->click.sha256.empty()) {
        out << "      pinned: SHA-256 " << element->click.sha256 << "\n";
      }
      if (!element->click.signer.empty()) {
        out << "      pinned: signer " << element->click.signer << "\n";
      }
    }
  }
}

}  // namespace cdcheck
