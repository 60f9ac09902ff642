// A very small test framework for the cross-built Win32 tests that run under
// wine64 (GoogleTest is not cross-built here). Each WT_TEST registers itself;
// main() runs them all and ends with the line "N passed, M failed".
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace wintest {

struct Case {
  const char* name;
  void (*body)();
};

std::vector<Case>& Cases();
void Fail(const std::string& what, const char* file, int line);

struct Registrar {
  Registrar(const char* name, void (*body)()) { Cases().push_back({name, body}); }
};

template <typename A, typename B>
void CheckEqual(const A& actual, const B& expected, const char* text, const char* file, int line) {
  if (actual == expected) return;
  std::ostringstream out;
  out << text << ": got [" << actual << "], expected [" << expected << "]";
  Fail(out.str(), file, line);
}

// The whole content of a file (empty when it cannot be read), and writing one.
std::string Slurp(const std::string& path);
void Spit(const std::string& path, const std::string& data);

// A folder of its own under the Windows temporary folder, removed with all
// its files at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::string& path() const { return path_; }  // ends without a backslash

 private:
  std::string path_;
};

}  // namespace wintest

#define WT_TEST(name)                                         \
  static void name();                                         \
  static ::wintest::Registrar name##_registrar(#name, &name); \
  static void name()

#define WT_CHECK(condition) \
  ((condition) ? (void)0 : ::wintest::Fail("check failed: " #condition, __FILE__, __LINE__))

#define WT_CHECK_EQ(actual, expected) \
  ::wintest::CheckEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
