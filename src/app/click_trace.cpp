/*
 * Builds a click's log line from its head, its steps and an ending held as text, to which the
 * mark's state is added.
 */
#include "app/click_trace.h"

#include "common/text.h"

namespace cdmenu {

ClickTrace::ClickTrace(const std::string& handler, int index)
    : head_(handler + "(" + NumStr(static_cast<long long>(index)) + "):") {}

std::string ClickTrace::Record() const {
  std::string record = head_;
  for (size_t i = 0; i < steps_.size(); ++i) record += (i ? ", " : "") + steps_[i];
  if (steps_.empty()) record += "no action";
  std::string ending = ending_;
  if (marked_) ending += ending.empty() ? "mark written" : ", mark written";
  if (withheld_) ending += ending.empty() ? "no mark" : ", no mark";
  // One step "run A" ending in "started" with the mark gives "run A -> started, mark written"
  // after the head.
  if (!ending.empty()) record += " -> " + ending;
  return record;
}

}  // namespace cdmenu
