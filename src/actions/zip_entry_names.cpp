/*
 * Text rules that turn a stored entry name into its "\" form and judge where it would land below a
 * target folder. Apart from WithBackslashes, the functions take only "\" as a separator, so a name
 * must be converted before it is tested or split.
 */
#include "actions/zip_entry_names.h"

#include <algorithm>

namespace cdmenu::zip {

std::string WithBackslashes(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

bool StaysInside(std::string_view name) {
  if (!name.empty() && name.front() == '\\') return false;
  if (name.find(':') != std::string_view::npos) return false;
  long depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      // The depth is tested at each part and not just at the end: "a\..\..\b" goes 1, 0, -1 and is
      // refused, although "b" would bring it back to 0.
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

bool IsFolderName(std::string_view name) { return !name.empty() && name.back() == '\\'; }

std::string_view FolderPart(std::string_view name) {
  size_t slash = name.rfind('\\');
  return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

std::string_view LastPart(std::string_view name) {
  size_t slash = name.rfind('\\');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool NamesFile(std::string_view name) {
  std::string_view last = LastPart(name);
  return !last.empty() && last != "." && last != "..";
}

}  // namespace cdmenu::zip
