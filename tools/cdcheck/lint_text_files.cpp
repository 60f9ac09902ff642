#include "lint_text_files.h"

#include <optional>

#include "common/text.h"

namespace cdcheck {

void LintTextLineEnds(const std::string& name, const std::string& file, int line, LintContext& c) {
  std::optional<std::string> text = c.cd.ReadFile(name);
  if (!text || text->find('\r') != std::string::npos || text->find('\n') == std::string::npos) {
    return;
  }
  // The agreement window breaks lines at CR and CR LF only; Notepad before
  // Windows 10 (1809) shows LF-only text as one line too.
  const bool licence = cdmenu::ToUpper(name) == "LICENCE.TXT";
  c.Add(file, line, Severity::kWarning,
        name + ": the lines end with LF alone: " +
            (licence ? std::string("the agreement window shows the licence as one run-on line")
                     : std::string("Notepad before Windows 10 shows the readme as one line")) +
            "; save it with CR LF line ends");
}

}  // namespace cdcheck
