/*
 * Works out from records, run facts and registry what is supported, hidden or ticked and which
 * pictures a button loads. For buttons, labels and pictures the OS list is tested first, then the
 * board models, and registry conditions count only where no model list is given. The records are
 * also written to: State1 values read here stay in them for later use.
 */
#include "app/menu_decisions.h"

#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

// A substring search, so a code also matches inside a longer one: WIN2K8 is found in WIN2K8R2.
bool Contains(const std::string& list, const std::string& code) { return InStrI(list, code) > 0; }

bool ModelFits(const MenuRunContext& facts, const std::string& list) {
  return CountModelMatches(list, facts.model, ",") > 0;
}

// One entry alone counts as no condition; the registry is asked from a size of 2 on.
bool HasConditions(const std::vector<RegCondition>& reg) { return reg.size() > 1; }

bool RegistryTest(RegistryAccess& registry, std::vector<RegCondition>* reg) {
  bool holds = false;
  // If the evaluation fails, `holds` stays false and the element counts as unsupported.
  RunStep([&] { holds = EvaluateRegConditions(reg, ConditionOwner::kMenu, registry); });
  return holds;
}

}  // namespace

bool ShowsState1(const ButtonRecord& record) {
  if (record.Pic_State1Enabled.empty() || record.Pic_State1MouseOver.empty()) return false;
  return record.Detect.Any() ? record.DetectedInstalled : record.State1.RegValue == "1";
}

bool ReadState1(RegistryAccess& registry, RegCondition* state1) {
  if (state1->RegKey.empty() || state1->RegSubkey.empty() || !state1->RegType.empty() ||
      !state1->RegValue.empty()) {
    return false;
  }
  std::string value;
  RunStep([&] {
    uint32_t hive = HiveOrLocalMachine(state1->RegHkey);
    value = registry.GetRegString(state1->RegKey, state1->RegSubkey, hive);
  });
  // Stored after a failed read too, and the result is still true, so DecideCheckbox then gives the
  // tick 0 instead of no value.
  state1->RegValue = value;
  return true;
}

namespace {

template <typename Record>
bool ElementSupported(Record* record, const MenuRunContext& facts, RegistryAccess& registry) {
  if (!Contains(record->SupportOS, facts.os)) return false;
  if (!record->SupportMBModel.empty()) return ModelFits(facts, record->SupportMBModel);
  if (HasConditions(record->Reg)) return RegistryTest(registry, &record->Reg);
  return true;
}

}  // namespace

bool ButtonListNamesOs(const std::string& list, const std::string& os) {
  if (!Contains(list, os)) return false;
  // Compares where each code is first found. "WIN2K8,WIN2K8R2" gives 1 and 8, so the OS is named;
  // "WIN2K8R2" alone gives 1 and 1, so it is not; without an R2 entry the second position is 0.
  return os != "WIN2K8" || InStrI(list, "WIN2K8") != InStrI(list, "WIN2K8R2");
}

ButtonDecision DecideButton(ButtonRecord* record, bool enabled_by_section,
                            const MenuRunContext& facts, RegistryAccess& registry) {
  ButtonDecision decision;
  bool model_fits = true;
  if (!record->Pic_Enabled.empty()) decision.pictures.push_back(record->Pic_Enabled);
  if (ButtonListNamesOs(record->SupportOS, facts.os) && enabled_by_section) {
    if (!record->SupportMBModel.empty()) {
      decision.supported = ModelFits(facts, record->SupportMBModel);
      model_fits = decision.supported;
    } else if (HasConditions(record->Reg)) {
      decision.supported = RegistryTest(registry, &record->Reg);
    } else {
      decision.supported = true;
    }
  } else if (record->SupportMBModel.empty() || ModelFits(facts, record->SupportMBModel)) {
    if (!record->Pic_Disabled.empty()) decision.pictures.push_back(record->Pic_Disabled);
  } else {
    decision.hidden = true;
  }
  // ReadState1 must run first, as it fills the RegValue that ShowsState1 compares. It returns
  // false for a State1 with a type or value of its own, and then no State1 picture is added here.
  if (decision.supported && ReadState1(registry, &record->State1) && ShowsState1(*record)) {
    decision.pictures.push_back(record->Pic_State1Enabled);
  }
  // Reached with the OS and section in order but the wrong board. Together with the branch above,
  // a model mismatch hides the button whether or not its OS fits.
  if (!model_fits) decision.hidden = true;
  return decision;
}

bool DecideLabel(LabelRecord* record, const MenuRunContext& facts, RegistryAccess& registry) {
  return ElementSupported(record, facts, registry);
}

bool DecidePicture(PictureRecord* record, const MenuRunContext& facts, RegistryAccess& registry) {
  return ElementSupported(record, facts, registry);
}

CheckboxDecision DecideCheckbox(CheckboxRecord* record, const MenuRunContext& facts,
                                RegistryAccess& registry) {
  CheckboxDecision decision;
  if (Contains(record->SupportOS, facts.os)) {
    decision.supported = HasConditions(record->Reg) ? RegistryTest(registry, &record->Reg) : true;
  }
  if (decision.supported && ReadState1(registry, &record->State1)) {
    decision.value = record->State1.RegValue == "1" ? 1 : 0;
  }
  return decision;
}

}  // namespace cdmenu
