/*
 * Decides whether a chipset or dialog section belongs to the running board. The model list has the
 * first say and its answer is final, even when it is no; registry conditions are evaluated only
 * when the list or the model cannot be used.
 */
#include "config/model_match.h"

#include "common/text.h"

namespace cdmenu {
namespace {

// The pieces of model + separator: the texts before each separator.
std::vector<std::string> ModelPieces(const std::string& model, const std::string& separator) {
  // An empty separator would be found at every position without moving start forward, so the loop
  // below would never end.
  if (separator.empty()) return {model};
  // The added separator closes the last piece: "A,B" becomes "A,B," and yields "A" and "B".
  std::string rest = model + separator;
  std::vector<std::string> pieces;
  for (size_t start = 0, end; (end = rest.find(separator, start)) != std::string::npos;
       start = end + separator.size()) {
    pieces.push_back(rest.substr(start, end - start));
  }
  return pieces;
}

}  // namespace

int16_t CountModelMatches(const std::string& list, const std::string& model,
                          const std::string& separator) {
  if (separator.empty() || model.find(separator) == std::string::npos) {
    // Closing both sides stops a match on the beginning of an entry: in "X570,B550" the model
    // "B550" counts 1 and "B55" counts 0, since "B55," does not occur.
    return InStrI(list + separator, model + separator) > 0 ? 1 : 0;
  }
  int16_t count = 0;
  for (const std::string& piece : ModelPieces(model, separator)) {
    // Pieces are searched without a closing separator, so here "B55" is found in "B550".
    bool found = piece.empty() ? !list.empty() : InStrI(list, piece) > 0;
    // The count stops at the largest int16_t instead of overflowing.
    if (found && count < INT16_MAX) ++count;
  }
  return count;
}

bool SectionFitsBoard(BoardSection kind, int16_t number, const std::string& model_list,
                      const std::string& model, bool model_known,
                      std::vector<RegCondition>* conditions, RegistryAccess& registry,
                      DiagnosticLog& log) {
  bool chipset = kind == BoardSection::kChipset;
  log.WriteLog("Check SupportMBModel for " + NumStr(static_cast<long long>(number)) +
               (chipset ? "chipset." : "dialog."));
  log.WriteLog("SupportMBModel=" + model_list);
  log.WriteLog("g_strModel=" + model);
  if (!model_list.empty() && !model.empty() && (model_known || !chipset)) {
    if (CountModelMatches(model_list, model, ",") < 1) return false;
    log.WriteLog("Bingo! " + model + " is supported.");
    return true;
  }
  // Conditions are used from element 1, so a size of 1 still means that there are none.
  if (conditions->size() < 2) return false;
  log.WriteLog("No matching model detected by comparing ProductName...");
  log.WriteLog("Check registry data for supported model by comparing PCI device ID...");
  bool fits = EvaluateRegConditions(
      conditions, chipset ? ConditionOwner::kChipset : ConditionOwner::kMenu, registry);
  log.WriteLog("WARNING!!! No ProductName checking and no registry data checking.");
  return fits;
}

}  // namespace cdmenu
