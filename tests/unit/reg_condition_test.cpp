/*
 * Tests both halves of the registry conditions: StoreRegConditionKey fills a list from key lines,
 * and EvaluateRegConditions decides whether the list holds. The two share the vector, whose
 * element 0 is a placeholder that is never tested, so real conditions start at 1. While filling, a
 * counter names the element the next key goes to, and RegAndOr moves it on. Evaluating also writes
 * to the list: it stores the outcome of each condition in RegPass and replaces an empty RegAndOr
 * with AND. A list must therefore give the same answer when it is evaluated again.
 */
#include "config/reg_condition.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/run_error.h"
#include "fakes/fake_registry.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;
using platform::kHkeyLocalMachine;

// Filling a list from key lines, on WIN7.
class StoreRegConditionKeyTest : public ::testing::Test {
 protected:
  // The result tells whether `key` is a condition key at all, not whether its value was usable.
  bool Store(const std::string& key, const std::string& value) {
    return StoreRegConditionKey(&list, &counter, key, value, "WIN7");
  }
  std::vector<RegCondition> list;
  // Index of the condition being filled. The list may be shorter than this, as it grows when a
  // value is stored.
  int16_t counter = 0;
};

TEST_F(StoreRegConditionKeyTest, RegAndOrOpensTheNextConditionForTheKeysAfterIt) {
  // No RegAndOr has come yet, so this lands in element 0 and plays no part in an evaluation.
  EXPECT_TRUE(Store("RegKey", "A"));
  EXPECT_TRUE(Store("RegAndOr", "OR"));
  EXPECT_TRUE(Store("RegPass", "True"));
  EXPECT_TRUE(Store("RegHkey", "&H80000001"));
  EXPECT_TRUE(Store("RegKey", "SYSTEM\\PCI"));
  EXPECT_TRUE(Store("RegSubkey", "DEV_1234"));
  EXPECT_TRUE(Store("RegType", "T"));
  EXPECT_TRUE(Store("RegValue", "V"));
  EXPECT_TRUE(Store("RegAndOr", "ANDNOT"));
  EXPECT_TRUE(Store("RegKey", "SOFTWARE\\X"));
  // A repeated key without a RegAndOr between overwrites the value in the same condition.
  EXPECT_TRUE(Store("RegKey", "SOFTWARE\\Y"));
  EXPECT_EQ(counter, 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].RegKey, "A");
  EXPECT_EQ(list[0].RegAndOr, "");
  const RegCondition& first = list[1];
  EXPECT_EQ(first.RegAndOr, "OR");
  EXPECT_EQ(first.RegHkey, "&H80000001");
  EXPECT_EQ(first.RegKey, "SYSTEM\\PCI");
  EXPECT_EQ(first.RegSubkey, "DEV_1234");
  EXPECT_EQ(first.RegType, "T");
  EXPECT_EQ(first.RegValue, "V");
  EXPECT_TRUE(first.RegPass);
  EXPECT_EQ(list[2].RegAndOr, "ANDNOT");
  EXPECT_EQ(list[2].RegKey, "SOFTWARE\\Y");
  EXPECT_FALSE(list[2].RegPass);
}

TEST_F(StoreRegConditionKeyTest, OtherKeysAreNotConditionKeys) {
  // Names must match exactly, in case and without extra spaces. A refused key leaves both the
  // counter and the list alone.
  for (const char* key : {"regkey", "RegKey ", "REGANDOR", "Caption", ""}) {
    EXPECT_FALSE(Store(key, "OR")) << key;
  }
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(StoreRegConditionKeyTest, RegAndOrForAnotherSystemStillOpensACondition) {
  // The tag rejects the value but not the step to the next condition. Otherwise the keys that
  // follow would overwrite the condition before.
  Store("RegAndOr", "[WINXP]OR");
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(list.empty());  // nothing stored yet
  Store("RegKey", "SOFTWARE\\X");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].RegAndOr, "");
  EXPECT_EQ(list[1].RegKey, "SOFTWARE\\X");
}

TEST_F(StoreRegConditionKeyTest, TagsAreFoundAnywhereInEveryKey) {
  Store("RegAndOr", "[WIN7]OR");
  // What stands before the tag is dropped along with it, leaving "PCI".
  Store("RegKey", "SYSTEM\\[WIN7]PCI");
  // Any bracketed text counts as a tag. "1" is not WIN7, so the value is rejected and the field
  // stays empty.
  Store("RegSubkey", "PCI[1]");
  Store("RegHkey", "[WINXP]&H80000001");
  Store("RegPass", "[WINXP]True");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].RegAndOr, "OR");
  EXPECT_EQ(list[1].RegKey, "PCI");
  EXPECT_EQ(list[1].RegSubkey, "");
  EXPECT_EQ(list[1].RegHkey, "");
  EXPECT_FALSE(list[1].RegPass);
}

TEST_F(StoreRegConditionKeyTest, CounterStopsAt32767) {
  // The largest value the 16-bit counter can hold. Both RegAndOr lines then go to this last
  // element, where the second replaces the first, instead of the counter wrapping to a negative
  // index.
  counter = INT16_MAX;
  Store("RegAndOr", "AND");
  Store("RegAndOr", "OR");
  EXPECT_EQ(counter, INT16_MAX);
  ASSERT_EQ(list.size(), 32768u);
  EXPECT_EQ(list.back().RegAndOr, "OR");
}

struct PassCase {
  const char* value;
  bool before;
  bool after;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.value; }

class RegPassTest : public StoreRegConditionKeyTest,
                    public ::testing::WithParamInterface<PassCase> {};

TEST_P(RegPassTest, ConvertsWordsAndNumbersAndKeepsTheRest) {
  const PassCase& c = GetParam();
  // Element 1 is prepared by hand, so that a value which can't be converted can be seen to keep
  // either earlier state.
  counter = 1;
  list.resize(2);
  list[1].RegPass = c.before;
  EXPECT_TRUE(Store("RegPass", c.value));
  EXPECT_EQ(list[1].RegPass, c.after) << c.value;
}

// Words count in any case and with spaces around them, and a number is true unless it is zero, so
// 0.5 is not rounded down first. Text that is neither, such as "yes" or "Truely", leaves RegPass
// as it was. A tag is taken off before the conversion.
INSTANTIATE_TEST_SUITE_P(
    Values, RegPassTest,
    ::testing::Values(PassCase{"True", false, true}, PassCase{"TRUE", false, true},
                      PassCase{"tRuE", false, true}, PassCase{"False", true, false},
                      PassCase{"false", true, false}, PassCase{"1", false, true},
                      PassCase{"-1", false, true}, PassCase{"0.5", false, true},
                      PassCase{"0", true, false}, PassCase{" True ", false, true},
                      PassCase{"yes", false, false}, PassCase{"yes", true, true},
                      PassCase{"", true, true}, PassCase{"Truely", false, false},
                      PassCase{"[WIN7]true", false, true}));

TEST_F(StoreRegConditionKeyTest, AFailedConversionStillGrowsTheList) {
  counter = 2;
  Store("RegPass", "yes");
  // The element is made before the value is converted, so the list has counter + 1 elements
  // although "yes" stored nothing.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FALSE(list[2].RegPass);
}

constexpr char kPci[] = "SYSTEM\\CurrentControlSet\\Enum\\PCI";

// Evaluation against a registry with two PCI devices under HKLM and one
// subkey under HKCU.
class EvaluateTest : public ::testing::Test {
 protected:
  EvaluateTest() {
    fake.AddKey(kHkeyLocalMachine, std::string(kPci) + "\\VEN_8086&DEV_1234");
    fake.AddKey(kHkeyLocalMachine, std::string(kPci) + "\\VEN_10DE&DEV_0001");
    fake.AddKey(kHkeyCurrentUser, "Software\\Q\\Item");
  }
  // A condition on a PCI device: present when `holds`.
  static RegCondition Device(const std::string& op, bool holds) {
    RegCondition c;
    c.RegAndOr = op;
    c.RegKey = kPci;
    // The search text needs to be just a part of a subkey's name: DEV_1234 is found in
    // VEN_8086&DEV_1234, while DEV_FFFF is in neither device.
    c.RegSubkey = holds ? "DEV_1234" : "DEV_FFFF";
    return c;
  }
  static std::vector<RegCondition> List(std::vector<RegCondition> conditions) {
    // Puts the untested element 0 in front, so the first condition given becomes element 1.
    conditions.insert(conditions.begin(), RegCondition{});
    return conditions;
  }
  bool Evaluate(std::vector<RegCondition>* list, ConditionOwner owner = ConditionOwner::kMenu) {
    return EvaluateRegConditions(list, owner, reg);
  }

  // Must stay above `reg`, which is built from it; members are set up in the order they are
  // declared.
  testing::FakeRegistry fake;
  RegistryAccess reg{fake};
};

struct Operand {
  const char* op;
  bool holds;
};

struct CombineCase {
  std::vector<Operand> conditions;
  bool expected;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const CombineCase& c, std::ostream* os) {
  *os << c.conditions.size() << " conditions, " << (c.expected ? "true" : "false");
}

class CombineTest : public EvaluateTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(CombineTest, ResultAndWriteBack) {
  const CombineCase& c = GetParam();
  std::vector<RegCondition> list(1);
  for (const Operand& o : c.conditions) list.push_back(Device(o.op, o.holds));
  // The same list goes through four evaluations, so a result written back by one must not change
  // the next, nor may it matter which owner asks.
  for (ConditionOwner owner : {ConditionOwner::kChipset, ConditionOwner::kMenu}) {
    EXPECT_EQ(Evaluate(&list, owner), c.expected);
    EXPECT_EQ(Evaluate(&list, owner), c.expected) << "evaluated again";
  }
  for (size_t k = 1; k < list.size(); ++k) {
    const Operand& o = c.conditions[k - 1];
    // RegPass keeps the plain outcome: for ANDNOT and ORNOT it is not turned round.
    EXPECT_EQ(list[k].RegPass, o.holds) << k;
    // Just the empty word is rewritten; "and" and XOR stay as given.
    EXPECT_EQ(list[k].RegAndOr, *o.op ? o.op : "AND") << k;
  }
}

// The pairs fit a word that joins its condition to the next one, not to the one before: OR false,
// AND true is true, while AND false, OR true is false. NOT turns round its own condition. XOR
// fails a list when it stands alone or last, but between two conditions that hold it does no harm.
INSTANTIATE_TEST_SUITE_P(
    Words, CombineTest,
    ::testing::Values(CombineCase{{{"AND", true}}, true}, CombineCase{{{"AND", false}}, false},
                      CombineCase{{{"", true}}, true}, CombineCase{{{"", false}}, false},
                      CombineCase{{{"and", true}}, true}, CombineCase{{{"ANDNOT", false}}, true},
                      CombineCase{{{"ANDNOT", true}}, false}, CombineCase{{{"OR", true}}, true},
                      CombineCase{{{"OR", false}}, false}, CombineCase{{{"ORNOT", false}}, true},
                      CombineCase{{{"ORNOT", true}}, false}, CombineCase{{{"XOR", true}}, false},
                      CombineCase{{{"AND", true}, {"OR", false}}, false},
                      CombineCase{{{"OR", false}, {"AND", true}}, true},
                      CombineCase{{{"AND", false}, {"OR", true}}, false},
                      CombineCase{{{"OR", true}, {"AND", false}}, true},
                      CombineCase{{{"", true}, {"ANDNOT", false}}, true},
                      CombineCase{{{"AND", true}, {"AND", true}, {"AND", false}}, false},
                      CombineCase{{{"AND", true}, {"XOR", true}, {"AND", true}}, true},
                      CombineCase{{{"AND", true}, {"AND", true}, {"XOR", true}}, false}));

TEST_F(EvaluateTest, ListsWithoutConditionsBeyondElementZeroFail) {
  std::vector<RegCondition> none;
  EXPECT_FALSE(Evaluate(&none));
  std::vector<RegCondition> only_zero{Device("AND", true)};
  EXPECT_FALSE(Evaluate(&only_zero));
  // A failing element 0 before a condition that holds: the list passes, so a loop starting at 0
  // would show up here.
  std::vector<RegCondition> failing_zero{Device("AND", false), Device("AND", true)};
  EXPECT_TRUE(Evaluate(&failing_zero));
  EXPECT_FALSE(failing_zero[0].RegPass);  // element 0 is never tested
}

struct HalfCase {
  ConditionOwner owner;
  const char* key;
  const char* subkey;
  bool pass;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const HalfCase& c, std::ostream* os) {
  *os << (c.key ? c.key : "(none)") << " " << (c.subkey ? c.subkey : "(none)");
}

class HalfGivenTest : public EvaluateTest, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(HalfGivenTest, EmptyFieldsDecideWithoutTheRegistry) {
  const HalfCase& c = GetParam();
  RegCondition condition;
  condition.RegKey = c.key;
  condition.RegSubkey = c.subkey;
  // Starts as the opposite of the expected outcome, so the check fails if the field is never
  // written.
  condition.RegPass = !c.pass;
  std::vector<RegCondition> list = List({condition});
  EXPECT_EQ(Evaluate(&list, c.owner), c.pass);
  EXPECT_EQ(list[1].RegPass, c.pass);
}

// The owners differ when one of key and subkey is missing: kChipset fails the condition, kMenu
// lets it pass. With both empty it passes for either.
INSTANTIATE_TEST_SUITE_P(Owners, HalfGivenTest,
                         ::testing::Values(HalfCase{ConditionOwner::kChipset, "", "", true},
                                           HalfCase{ConditionOwner::kMenu, "", "", true},
                                           HalfCase{ConditionOwner::kChipset, kPci, "", false},
                                           HalfCase{ConditionOwner::kChipset, "", "DEV_1234",
                                                    false},
                                           HalfCase{ConditionOwner::kMenu, kPci, "", true},
                                           HalfCase{ConditionOwner::kMenu, "", "DEV_1234", true}));

TEST_F(EvaluateTest, RegTypeOrRegValueKeepsTheFilesRegPass) {
  // As soon as RegType or RegValue is given, the RegPass from the file decides and the registry
  // result is ignored. In all rows but the last the two disagree, which shows which of them won.
  struct {
    const char* type;
    const char* value;
    bool file_pass;
    bool holds;
  } cases[] = {{"", "1", false, true},
               {"", "1", true, false},
               {"REG_SZ", "", true, false},
               {"REG_SZ", "", false, true},
               {"REG_SZ", "x", true, true}};
  for (const auto& c : cases) {
    RegCondition condition = Device("AND", c.holds);
    condition.RegType = c.type;
    condition.RegValue = c.value;
    condition.RegPass = c.file_pass;
    std::vector<RegCondition> list = List({condition});
    EXPECT_EQ(Evaluate(&list), c.file_pass) << c.type << "/" << c.value;
    EXPECT_EQ(list[1].RegPass, c.file_pass);
  }
}

TEST_F(EvaluateTest, SubkeySearchIgnoresCaseAndFindsParts) {
  // The last text runs across the vendor and device parts, so the name is searched as one string.
  for (const char* search : {"dev_1234", "VEN_10de", "8086&DEV"}) {
    RegCondition condition = Device("AND", true);
    condition.RegSubkey = search;
    std::vector<RegCondition> list = List({condition});
    EXPECT_TRUE(Evaluate(&list)) << search;
  }
}

TEST_F(EvaluateTest, HiveComesFromRegHkey) {
  RegCondition user;
  user.RegKey = "Software\\Q";
  user.RegSubkey = "item";
  // Without RegHkey the search goes to HKEY_LOCAL_MACHINE, where this key doesn't exist.
  std::vector<RegCondition> machine = List({user});
  EXPECT_FALSE(Evaluate(&machine));
  user.RegHkey = "&H80000001";
  std::vector<RegCondition> current_user = List({user});
  EXPECT_TRUE(Evaluate(&current_user));
  // 0x80000001 is 2147483649; less 2^32 that is -2147483647.
  user.RegHkey = "-2147483647";  // the same hive, as a signed decimal
  std::vector<RegCondition> decimal = List({user});
  EXPECT_TRUE(Evaluate(&decimal));
}

TEST_F(EvaluateTest, HiveThatIsNoNumberRaises) {
  RegCondition bad = Device("AND", true);
  bad.RegHkey = "HKEY_CURRENT_USER";
  std::vector<RegCondition> list = List({Device("AND", true), bad});
  // Cleared so that a true value afterwards can only come from the evaluation.
  list[1].RegPass = false;
  try {
    Evaluate(&list);
    ADD_FAILURE() << "no error raised";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrTypeMismatch);
  }
  // The error doesn't undo earlier work: conditions before the bad one keep their new outcome.
  EXPECT_TRUE(list[1].RegPass);  // tested before the failing one
}

TEST_F(EvaluateTest, StoredListFromKeyLinesEvaluates) {
  std::vector<RegCondition> list;
  int16_t counter = 0;
  auto store = [&](const char* key, const char* value) {
    StoreRegConditionKey(&list, &counter, key, value, "WIN7");
  };
  // Opens condition 1 without a word, since the value is for another system.
  store("RegAndOr", "[WINXP]OR");
  store("RegKey", kPci);
  store("RegSubkey", "DEV_1234");
  store("RegAndOr", "OR");
  store("RegKey", kPci);
  store("RegSubkey", "DEV_FFFF");
  // The second device is missing, so the AND of the two fails, and false is written to its
  // RegPass.
  EXPECT_FALSE(Evaluate(&list));  // the first condition counts as AND, and holds
  EXPECT_EQ(list[1].RegAndOr, "AND");
  // The counter still points at condition 2, so these lines replace the outcome just written. With
  // RegValue given, the stored True is used in place of a registry search.
  store("RegPass", "True");
  store("RegValue", "preset");
  EXPECT_TRUE(Evaluate(&list));
}

}  // namespace
}  // namespace cdmenu
