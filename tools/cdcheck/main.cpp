// cdcheck: autorun.exe's start-up decisions for a CD on any system and
// board, without burning the CD. See usage.txt (printed by --help).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cd_run.h"
#include "html_page.h"
#include "lint.h"
#include "matrix.h"
#include "reg_file.h"
#include "show_text.h"
#include "usage.h"

namespace {

using namespace cdcheck;

// Exit status for a command line that cannot be run as given; main returns 1 instead when the CD
// folder, the registry file or the page fails.
constexpr int kExitUsage = 2;

// Hands back the exit status after printing, so that main can report and leave in a single return
// statement.
int Usage(const std::string& problem) {
  std::cerr << "cdcheck: " << problem << "\nTry 'cdcheck --help'.\n";
  return kExitUsage;
}

// An empty string means "not given", so --os "" counts as no --os at all. The checks in main for
// options that a command does not take rely on this.
struct Arguments {
  std::string command, cd_folder, os, model, reg, html, models;
  bool help = false;
};

// Walks the words once, with options and plain words in any order: the first plain word is the
// command, the second the CD folder. Whether an option suits the command is left to main. An
// option given twice keeps its last value.
bool Parse(int argc, char** argv, Arguments* args, std::string* problem) {
  std::vector<std::string> words(argv + 1, argv + argc);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Takes the next word whatever it looks like and moves i past it, so "--os --html" sets os to
    // "--html".
    auto value = [&](std::string* into) {
      if (i + 1 >= words.size()) {
        *problem = word + " needs a value";
        return false;
      }
      *into = words[++i];
      return true;
    };
    if (word == "--help" || word == "-h") {
      args->help = true;
    } else if (word == "--os") {
      if (!value(&args->os)) return false;
    } else if (word == "--model") {
      if (!value(&args->model)) return false;
    } else if (word == "--reg") {
      if (!value(&args->reg)) return false;
    } else if (word == "--html") {
      if (!value(&args->html)) return false;
    } else if (word == "--models") {
      if (!value(&args->models)) return false;
    } else if (!word.empty() && word[0] == '-' && word.size() > 1) {
      *problem = "unknown option " + word;
      return false;
    } else if (args->command.empty()) {
      args->command = word;
    } else if (args->cd_folder.empty()) {
      args->cd_folder = word;
    } else {
      *problem = "one CD folder only: " + word;
      return false;
    }
  }
  return true;
}

// An empty path succeeds and leaves the image as it came, so main can call this whether or not
// --reg was given.
bool LoadRegistry(const std::string& path, Registry* image) {
  if (path.empty()) return true;
  std::string bytes;
  if (!ReadHostFile(path, &bytes)) {
    std::cerr << "cdcheck: cannot read " << path << "\n";
    return false;
  }
  RegFileError error;
  if (!ApplyRegFile(bytes, image, &error)) {
    std::cerr << path << ":" << error.line << ": error: " << error.message << "\n";
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::cerr << "cdcheck: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

bool CheckFolder(const std::string& folder) {
  // With an error_code the test returns false instead of throwing, so a folder that cannot be
  // examined gets the same message as a missing one.
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::cerr << "cdcheck: no such folder: " << folder << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  std::string problem;
  // Parsing comes before the help test, so an unknown option next to --help still ends as a usage
  // error.
  if (!Parse(argc, argv, &args, &problem)) return Usage(problem);
  if (args.help || args.command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (args.command.empty()) return Usage("no command given");
  if (args.command != "show" && args.command != "matrix" && args.command != "lint") {
    return Usage("unknown command " + args.command);
  }
  if (args.cd_folder.empty()) return Usage("no CD folder given");
  if (!CheckFolder(args.cd_folder)) return 1;
  if (args.command == "lint") {
    if (!args.os.empty() || !args.model.empty() || !args.reg.empty() || !args.html.empty() ||
        !args.models.empty()) {
      return Usage("lint takes the CD folder only");
    }
    std::vector<LintFinding> findings;
    int status = LintCd(args.cd_folder, &findings);
    PrintFindings(findings, std::cout);
    return status;
  }
  Registry registry;
  if (!LoadRegistry(args.reg, &registry)) return 1;

  if (args.command == "show") {
    if (args.os.empty()) return Usage("show needs --os CODE");
    if (!OsVersionLibrary::Knows(args.os)) return Usage("unknown OS code " + args.os);
    if (!args.models.empty()) return Usage("--models belongs to matrix");
    RunOptions options;
    options.os_code = args.os;
    options.model = args.model;
    CdRun run = RunCd(args.cd_folder, options, registry);
    // The text goes out before the page is written, so a failed page still leaves the result on
    // standard output, with exit status 1.
    PrintRun(std::cout, run);
    if (!args.html.empty() && !WriteFile(args.html, ShowPage(run, args.cd_folder, args.html)))
      return 1;
    return 0;
  }
  if (!args.os.empty() || !args.model.empty())
    return Usage("matrix takes --models, not --os or --model");
  // A list such as "," is not empty as text but splits into no models; the matrix then runs the
  // unknown board alone.
  std::vector<std::string> models =
      args.models.empty() ? BoardModelsOf(args.cd_folder) : SplitModels(args.models);
  Matrix matrix = RunMatrix(args.cd_folder, models, registry);
  PrintMatrix(std::cout, matrix);
  if (!args.html.empty() && !WriteFile(args.html, MatrixPage(matrix, args.cd_folder, args.html))) {
    return 1;
  }
  return 0;
}
