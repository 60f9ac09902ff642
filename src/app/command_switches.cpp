/*
 * Turns a raw command line into a CommandSwitches value. The line is cut into words, and the first
 * word decides whether it holds switches at all. The words are then taken from left to right: a
 * name must be known, takes the next word as its argument if it needs one, and is stored in the
 * result. The first refusal ends the reading with its reason in `error`. What one switch requires
 * of another is checked after the last word, so "/json /list" is as good as "/list /json".
 */
#include "app/command_switches.h"

#include "common/text.h"

namespace cdmenu {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsSwitch(const std::string& word) {
  return !word.empty() && (word[0] == '/' || word[0] == '-');
}

// The switch's name in lower case without its "/" or "-"; empty for a word
// that is no switch.
std::string SwitchName(const std::string& word) {
  if (!StartsSwitch(word)) return std::string();
  // A lone "/" or "-" also gives an empty name, so ReadCommandSwitches refuses it as no switch.
  return ToLower(word.substr(1));
}

bool TakesArgument(const std::string& name) {
  return name == "install" || name == "model" || name == "log";
}

bool IsKnown(const std::string& name) {
  static const char* const kNames[] = {"?",       "help",       "list",     "json",
                                       "quiet",   "accepteula", "model",    "log",
                                       "install", "simulate",   "norestart"};
  for (const char* known : kNames) {
    if (name == known) return true;
  }
  return false;
}

// Sets the mode once; a second, different mode is refused.
bool SetMode(CommandSwitches* out, SwitchMode mode, const std::string& word) {
  // kMenu is the starting value and stands for "no mode chosen yet". Giving /list twice passes;
  // /list followed by /install is refused, and the message names the later word.
  if (out->mode != SwitchMode::kMenu && out->mode != mode) {
    out->error = word + " cannot be combined with /list or /install given before it";
    return false;
  }
  out->mode = mode;
  return true;
}

// The ids of an /install argument; false with the reason when one is empty.
bool ReadItems(const std::string& text, CommandSwitches* out) {
  const std::string lower = ToLower(text);
  if (lower == "all" || lower == "recommended") {
    out->items = {lower};
    return true;
  }
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    // For "Button_1,Button_3" the first comma is at 8, so 8 characters are taken and the next
    // search starts at 9. No comma is found there, and npos as the length takes the rest. Blanks
    // around an id are dropped; "a,,b" and "a," are refused for their empty id.
    std::string id = Trim(text.substr(start, comma == std::string::npos ? comma : comma - start));
    if (id.empty()) {
      out->error = "/install: an empty item id in \"" + text + "\"";
      return false;
    }
    out->items.push_back(id);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

// Applies one switch (with its argument, if it takes one).
bool Apply(const std::string& name, const std::string& word, const std::string& argument,
           CommandSwitches* out) {
  if (name == "?" || name == "help") {
    out->mode = SwitchMode::kUsage;  // the usage wins over every other switch
  } else if (name == "list") {
    // Once the usage is asked for, a later /list is accepted without changing the mode.
    return out->mode == SwitchMode::kUsage || SetMode(out, SwitchMode::kList, word);
  } else if (name == "install") {
    // Under kUsage the mode stays, but the items are still read, so an empty id is refused there
    // too.
    if (out->mode != SwitchMode::kUsage && !SetMode(out, SwitchMode::kInstall, word)) return false;
    return ReadItems(argument, out);
  } else if (name == "json") {
    out->json = true;
  } else if (name == "quiet") {
    out->quiet = true;
  } else if (name == "accepteula") {
    out->accept_eula = true;
  } else if (name == "simulate") {
    out->simulate = true;
  } else if (name == "norestart") {
    out->no_restart = true;
  } else if (name == "model") {
    out->model = argument;
  } else if (name == "log") {
    out->log_file = argument;
  }
  return true;
}

// The switches that need another: refused when it is missing.
bool CheckCombinations(CommandSwitches* out) {
  // The usage needs no other switch, so nothing is held against it.
  if (out->mode == SwitchMode::kUsage) return true;
  const bool list_or_install = out->mode == SwitchMode::kList || out->mode == SwitchMode::kInstall;
  if (out->json && !list_or_install) {
    out->error = "/json goes with /list or /install";
  } else if (out->quiet && !list_or_install) {
    out->error = "/quiet goes with /list or /install";
  } else if (out->simulate && out->mode != SwitchMode::kInstall) {
    out->error = "/simulate goes with /install";
  }
  return out->error.empty();
}

}  // namespace

bool IsSwitchLine(const std::string& command_line) {
  std::vector<std::string> words = CommandWords(command_line);
  return !words.empty() && StartsSwitch(words[0]);
}

std::vector<std::string> CommandWords(const std::string& command_line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : command_line) {
    if (c == '"') {
      quoted = !quoted;
      // Set at the quote itself, so that "" yields an empty word instead of vanishing.
      in_word = true;
    } else if (IsBlank(c) && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  // The last word has no blank after it to end it. An unclosed quote runs to the end of the line
  // and lands here as well.
  if (in_word) words.push_back(word);
  return words;
}

CommandSwitches ReadCommandSwitches(const std::string& command_line) {
  CommandSwitches out;
  std::vector<std::string> words = CommandWords(command_line);
  if (words.empty() || !StartsSwitch(words[0])) return out;
  out.switches = true;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::string name = SwitchName(word);
    if (name.empty()) {
      out.error = "\"" + word + "\" is not a switch";
      return out;
    }
    if (!IsKnown(name)) {
      out.error = "unknown switch " + word;
      return out;
    }
    std::string argument;
    if (TakesArgument(name)) {
      // The index is tested before the next word is looked at. A known switch is not taken as an
      // argument: "/log /quiet" lacks its FILE, while "/log /tmp" passes because "tmp" is no known
      // name.
      const bool missing =
          i + 1 >= words.size() || IsKnown(SwitchName(words[i + 1])) || words[i + 1].empty();
      if (missing) {
        out.error = word + " needs " +
                    (name == "install" ? "ITEMS"
                     : name == "model" ? "NAME"
                                       : "FILE");
        return out;
      }
      // Moving `i` on keeps the loop from judging the argument as a switch.
      argument = words[++i];
    }
    if (!Apply(name, word, argument, &out)) return out;
  }
  CheckCombinations(&out);
  return out;
}

}  // namespace cdmenu
