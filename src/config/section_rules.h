// Conversions and targets that several section kinds of the menu file share:
// steps on a window element that skip what the element refuses, positions,
// rounded and number-only values, and the key rules common to the kinds whose
// Section holds `target` (the MenuTarget), `element` (the section's window
// element, or null) and `record` (its SectionRecord).
#pragma once

#include <cstdint>
#include <string>

#include "common/run_step.h"
#include "common/text.h"
#include "config/menu_target.h"
#include "config/section_reader.h"

namespace cdmenu {

// Runs one step on a window element; a missing element, or a value that the
// element refuses (RunError), skips the step.
template <typename Step>
void OnElement(MenuElement* element, Step step) {
  if (element == nullptr) return;
  RunStep([&] { step(*element); });
}

// A number that does not fit where it goes raises the overflow error (6),
// leaving *out unchanged: the menu file's reader logs the line as ignored.
//
// A position or size: the value's leading number ("2 880" reads 2880, "12px"
// 12), single precision, in the window's current unit. Returns true; raises
// when the number does not fit single precision.
bool PlaceValue(const std::string& value, double* out);
// The leading number rounded to a 16-bit integer, halves to even. Returns
// true; raises outside -32768 to 32767.
bool RoundedLeadingNumber(const std::string& value, int16_t* out);
// A whole-value number rounded to 16 or 32 bits; false, *out unchanged, for
// text that is not a number; raises for a number out of range.
bool WholeNumber(const std::string& value, int16_t* out);
bool WholeNumber(const std::string& value, int32_t* out);
// A switch that reads numbers only: true when the leading number is not 0
// (so "True" reads false).
bool NumberSwitch(const std::string& value);
// "explorer " followed by the drive of the program's folder ("explorer D:").
std::string ExplorerOnProgramDrive(const MenuRunContext& run);
// Loads the image of the file root + `value` into the element's picture; a
// file that is missing or not an image leaves the picture as it was.
void LoadElementPicture(MenuTarget& target, MenuElement* element, const std::string& value);

// Key rules shared by several kinds.
template <auto Field, typename Section>
void StoreText(Section& section, const KeyValue& value) {
  section.record.Get().*Field = value.text;
}
template <auto Field, typename Section>
void StorePath(Section& section, const KeyValue& value) {
  section.record.Get().*Field = section.target.run.app_root + value.text;
}
// The Detect keys of buttons and pictures: DetectInf is a file on the CD,
// DetectMsi a package on the CD or a product code ("{...}", kept as it is).
template <typename Section>
void StoreDetectInf(Section& section, const KeyValue& value) {
  section.record.Get().Detect.Inf = section.target.run.app_root + value.text;
}
template <typename Section>
void StoreDetectMsi(Section& section, const KeyValue& value) {
  const bool product_code = !value.text.empty() && value.text[0] == '{';
  section.record.Get().Detect.Msi =
      product_code ? value.text : section.target.run.app_root + value.text;
}
template <typename Section>
void StoreDetectUninstall(Section& section, const KeyValue& value) {
  section.record.Get().Detect.Uninstall = value.text;
}
template <typename Section>
void StoreDetectVersion(Section& section, const KeyValue& value) {
  section.record.Get().Detect.Version = value.text;
}
// "SupportOS": the element's tag, then the record (also when the tag failed).
template <typename Section>
void StoreSupportOS(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetTag(value.text); });
  section.record.Get().SupportOS = value.text;
}
template <typename Section>
void ElementCaption(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetCaption(value.text); });
}
template <typename Section>
void ElementEnabled(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetEnabled(SwitchValue(value.text)); });
}
template <typename Section>
void ElementVisible(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetVisible(SwitchValue(value.text)); });
}
template <typename Section>
void ElementToolTip(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetToolTip(value.text); });
}
template <void (MenuElement::*Setter)(double), typename Section>
void ElementPlace(Section& section, const KeyValue& value) {
  double place;
  if (!PlaceValue(value.text, &place)) return;
  OnElement(section.element, [&](MenuElement& c) { (c.*Setter)(place); });
}
template <typename Section>
void ElementAppearance(Section& section, const KeyValue& value) {
  int16_t style;
  if (!RoundedLeadingNumber(value.text, &style)) return;
  OnElement(section.element, [&](MenuElement& c) { c.SetAppearance(style); });
}
template <typename Section>
void ElementAutoSize(Section& section, const KeyValue& value) {
  OnElement(section.element, [&](MenuElement& c) { c.SetAutoSize(NumberSwitch(value.text)); });
}

}  // namespace cdmenu
