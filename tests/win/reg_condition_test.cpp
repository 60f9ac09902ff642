// Registry conditions against Wine's real registry: a PCI-like tree searched
// by subkey names, combined with AND, OR, ANDNOT and ORNOT.
#include "config/reg_condition.h"

#include <windows.h>

#include <vector>

#include "common/registry_access.h"
#include "win32/registry.h"
#include "wintest.h"

namespace {

using cdmenu::ConditionOwner;
using cdmenu::RegCondition;

// The search starts at this key, so the hardware names created below it are its direct subkeys.
constexpr char kPci[] = "SOFTWARE\\cdmenu-wintest-pci\\Enum\\PCI";

RegCondition Condition(const char* op, const char* subkey) {
  RegCondition condition;
  condition.RegAndOr = op;
  condition.RegKey = kPci;
  condition.RegSubkey = subkey;
  return condition;
}

bool Evaluate(std::vector<RegCondition> conditions, ConditionOwner owner = ConditionOwner::kMenu) {
  cdmenu::win32::Win32Registry win;
  cdmenu::RegistryAccess registry(win);
  // A default-constructed entry takes index 0, so the conditions under test start at index 1. The
  // list is taken by value, so the insertion stays local.
  conditions.insert(conditions.begin(), RegCondition{});
  return cdmenu::EvaluateRegConditions(&conditions, owner, registry);
}

WT_TEST(ConditionsOnAPciLikeTree) {
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\cdmenu-wintest-pci");
  cdmenu::win32::Win32Registry win;
  cdmenu::RegistryAccess registry(win);
  registry.CreateRegKey(std::string(kPci) + "\\VEN_8086&DEV_1533&SUBSYS_00008086&REV_03");
  registry.CreateRegKey(std::string(kPci) + "\\VEN_10DE&DEV_1EB8&SUBSYS_12A210DE&REV_A1");

  const char* present = "ven_8086&dev_1533";  // lower case finds the upper-case name
  const char* absent = "ven_1002&dev_67df";
  WT_CHECK(Evaluate({Condition("AND", present)}));
  WT_CHECK(!Evaluate({Condition("AND", absent)}));
  WT_CHECK(Evaluate({Condition("ANDNOT", absent)}));
  WT_CHECK(!Evaluate({Condition("ANDNOT", present)}));
  WT_CHECK(Evaluate({Condition("ORNOT", absent)}));
  WT_CHECK(Evaluate({Condition("or", present)}));
  // The words are not plain Boolean operators, and order counts: a met AND followed by an unmet OR
  // is false, the same pair with the unmet OR first is true, and an unmet AND is not rescued by a
  // later met OR.
  WT_CHECK(!Evaluate({Condition("AND", present), Condition("OR", absent)}));
  WT_CHECK(Evaluate({Condition("OR", absent), Condition("AND", present)}));
  WT_CHECK(!Evaluate({Condition("AND", absent), Condition("OR", present)}));
  // This text sits in the middle of the second key's name, so a match need not begin at the start.
  WT_CHECK(Evaluate({Condition("", "DEV_1EB8")}));  // no word means AND

  RegCondition user_hive = Condition("AND", present);
  user_hive.RegHkey = "&H80000001";  // the tree is under HKEY_LOCAL_MACHINE only
  WT_CHECK(!Evaluate({user_hive}));

  // With no subkey text the owner decides the result: the key exists in both calls, yet only the
  // menu owner accepts it.
  RegCondition key_only = Condition("AND", "");
  WT_CHECK(Evaluate({key_only}, ConditionOwner::kMenu));
  WT_CHECK(!Evaluate({key_only}, ConditionOwner::kChipset));
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, "SOFTWARE\\cdmenu-wintest-pci");
}

}  // namespace
