// Board model matching: the model list match, and the rule that decides by
// model list or registry conditions whether a chipset or dialog section fits
// the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostic_log.h"
#include "common/registry_access.h"
#include "config/reg_condition.h"

namespace cdmenu {

// Counts matches of `model` in `list`, ignoring case. A model without
// `separator` counts 1 when list + separator contains model + separator
// (an entry that equals the model or ends with it), else 0. A model holding
// `separator` is itself a list: each of its pieces (an empty piece between
// two adjacent separators included, none after a trailing one) that `list`
// contains counts 1; an empty piece counts when `list` is not empty.
int16_t CountModelMatches(const std::string& list, const std::string& model,
                          const std::string& separator);

// The section kinds that choose by board model: the word of their log lines,
// the rule for their half-given registry conditions, and whether the known
// flag of the model counts.
enum class BoardSection {
  kChipset,  // "chipset.", chipset conditions, needs a known model
  kDialog,   // "dialog.", menu conditions, the known flag is not looked at
};

// Decides whether section `number` of `kind` fits the board, writing the log
// lines of the rule. With a non-empty `model_list` and a non-empty `model`
// (for chipsets also `model_known`), the list alone decides. Otherwise the
// section's registry `conditions` decide when there is any beyond element 0
// (they are evaluated with write-back), and the section does not fit when
// there are none. Raises what EvaluateRegConditions raises; the closing
// warning line is then not written.
bool SectionFitsBoard(BoardSection kind, int16_t number, const std::string& model_list,
                      const std::string& model, bool model_known,
                      std::vector<RegCondition>* conditions, RegistryAccess& registry,
                      DiagnosticLog& log);

}  // namespace cdmenu
