/*
 * Runs the start-up for each pairing of OS code and board, then presents the rows as a text table
 * or an HTML page. The boards come from SplitModels on a given list or from BoardModelsOf, which
 * collects them from the CD's .ini files; RunMatrix adds the unknown board and fills one row per
 * run. PrintMatrix and MatrixPage only read the finished Matrix, and both describe a row through
 * its Outcome and States. MatrixPage also groups rows whose window HTML is identical.
 */
#include "matrix.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>

#include "common/text.h"
#include "common/text_lines.h"
#include "config/config_line.h"
#include "html_page.h"

namespace cdcheck {

namespace fs = std::filesystem;

// The dialog number counts from 1 and the vector from 0, so dialog 3 reads dialogs[2]. A number
// outside the vector still gives "dialog 3", just without the bracketed section.
std::string MatrixRow::Outcome() const {
  if (run.ending != Ending::kMenu) return EndingName(run.ending);
  std::string section = run.dialog > 0 && static_cast<size_t>(run.dialog) <= run.dialogs.size()
                            ? run.dialogs[run.dialog - 1].section
                            : std::string();
  return "dialog " + std::to_string(run.dialog) + (section.empty() ? "" : " [" + section + "]");
}

// The "-" for no states is also a marker: MatrixPage compares against it to decide which rows
// enter its table of detected states, so both must change together.
std::string MatrixRow::States() const {
  std::string text;
  for (const Element* element : run.Shown()) {
    if (element->state.empty()) continue;
    text += (text.empty() ? "" : ", ") + element->section + "=" + element->state;
  }
  return text.empty() ? "-" : text;
}

std::vector<std::string> SplitModels(const std::string& list) {
  std::vector<std::string> models;
  size_t start = 0;
  // The bound includes list.size(), where substr still validly gives an empty piece. For "a,,A"
  // the pieces are "A", "" and "A": the empty one and the repeat are dropped, leaving one model.
  // An empty list makes one pass and yields nothing.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string model = cdmenu::ToUpper(cdmenu::Trim(list.substr(start, end - start)));
    if (!model.empty() && std::find(models.begin(), models.end(), model) == models.end()) {
      models.push_back(model);
    }
    start = end + 1;
  }
  return models;
}

std::vector<std::string> BoardModelsOf(const std::string& cd_folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop then just
  // ends, and without files the result is an empty list.
  for (fs::directory_iterator it(ProgramFolderOf(cd_folder), error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (cdmenu::ToLower(fs::path(name).extension().string()) == ".ini" &&
        it->is_regular_file(error)) {
      files.push_back(it->path().string());
    }
  }
  // Directory order is unspecified, so sorting keeps the order of models, and thus of the matrix
  // rows, the same from run to run. The stable partition below moves the master file without
  // disturbing the rest.
  std::sort(files.begin(), files.end());
  // The master file first: its chipsets name the boards the CD is for.
  std::stable_partition(files.begin(), files.end(), [](const std::string& path) {
    return cdmenu::ToLower(fs::path(path).filename().string()) == "autorun_64.ini";
  });
  std::vector<std::string> models;
  for (const std::string& file : files) {
    std::string bytes;
    // A file that cannot be read is passed over silently and adds no models.
    if (!ReadHostFile(file, &bytes)) continue;
    cdmenu::TextLines lines{std::move(bytes)};
    std::string raw, usable, key, value;
    while (cdmenu::ReadRawLine(lines, &raw)) {
      if (!cdmenu::UsableLine(raw, &usable) || !cdmenu::SplitKeyValue(usable, &key, &value))
        continue;
      // The key must match exactly, including case, although the file names above are compared in
      // lower case.
      if (key != "SupportMBModel") continue;
      // An OS tag in front names no model.
      if (!value.empty() && value[0] == '[' && value.find(']') != std::string::npos) {
        // For "[X]A,B" this leaves "A,B". A value with an opening bracket but no closing one is
        // kept whole.
        value = value.substr(value.find(']') + 1);
      }
      for (const std::string& model : SplitModels(value)) {
        // SplitModels removes repeats within one value only; this search removes them across lines
        // and files, so a model keeps the place where it was first named.
        if (std::find(models.begin(), models.end(), model) == models.end()) models.push_back(model);
      }
    }
  }
  return models;
}

Matrix RunMatrix(const std::string& cd_folder, const std::vector<std::string>& models,
                 const Registry& registry) {
  Matrix matrix;
  matrix.models = models;
  std::vector<std::string> boards = models;
  // The empty model stands for the unknown board and is added to the copy only, so matrix.models
  // lists just the named ones. With two models each OS code gets three rows, the unknown board
  // last.
  boards.push_back(std::string());
  for (const std::string& os : KnownOsCodes()) {
    for (const std::string& model : boards) {
      MatrixRow row;
      row.os = os;
      row.model = model;
      RunOptions options;
      options.os_code = os;
      options.model = model;
      row.run = RunCd(cd_folder, options, registry);
      for (const Element* element : row.run.Shown()) {
        if (element->kind == "button") ++row.buttons;
        if (element->kind == "label") ++row.labels;
        if (element->kind == "picture") ++row.pictures;
        if (element->kind == "checkbox") ++row.checkboxes;
      }
      // A row keeps what the matrix and its page show, not the run's log
      // records: one per line of the files read, which a large CD times the
      // rows would hold many times over.
      std::vector<std::string>().swap(row.run.log);
      matrix.rows.push_back(std::move(row));
    }
  }
  return matrix;
}

void PrintMatrix(std::ostream& out, const Matrix& matrix) {
  // Starting widths, which the first pass over the rows widens to the longest text; nothing can be
  // printed until that pass is done.
  size_t board_width = 10, menu_width = 9, chipset_width = 7, outcome_width = 7;
  for (const MatrixRow& row : matrix.rows) {
    board_width = std::max(board_width, row.Board().size());
    menu_width = std::max(menu_width, row.run.menu_file.size());
    // The 4 covers what the cell adds around the section name: a one-digit number, a space and two
    // brackets.
    chipset_width = std::max(chipset_width, row.run.chipset_section.size() + 4);
    outcome_width = std::max(outcome_width, row.Outcome().size());
  }
  auto cell = [&](const std::string& text, size_t width) {
    // The width applies to the next output only, but the alignment stays set on the stream, which
    // is why the counts below switch back to right.
    out << std::left << std::setw(static_cast<int>(width)) << text << "  ";
  };
  cell("OS", 9);
  cell("board", board_width);
  cell("chipset", chipset_width);
  cell("menu file", menu_width);
  cell("dialog or ending", outcome_width);
  out << "buttons labels pictures checkboxes  detected\n";
  for (const MatrixRow& row : matrix.rows) {
    cell(row.os, 9);
    cell(row.Board(), board_width);
    std::string chipset =
        row.run.chipset > 0 ? std::to_string(row.run.chipset) + " [" + row.run.chipset_section + "]"
                            : "-";
    cell(chipset, chipset_width);
    cell(row.run.menu_file.empty() ? "-" : row.run.menu_file, menu_width);
    cell(row.Outcome(), outcome_width);
    // The widths 7, 6, 8 and 10 are the lengths of the headings "buttons", "labels", "pictures"
    // and "checkboxes", so each count ends under its heading.
    out << std::right << std::setw(7) << row.buttons << " " << std::setw(6) << row.labels << " "
        << std::setw(8) << row.pictures << " " << std::setw(10) << row.checkboxes << "  "
        << row.States() << "\n";
  }
}

std::string MatrixPage(const Matrix& matrix, const std::string& cd_folder,
                       const std::string& page_path) {
  // Windows that draw the same get one preview.
  std::vector<std::string> windows;
  // Keyed by the window's whole HTML, so rows share a preview only if their markup is identical.
  // The map sorts by that text, so the windows vector keeps the order of first appearance. The row
  // pointers point into matrix.rows, which must not change while they are in use.
  std::map<std::string, std::vector<const MatrixRow*>> rows_of;
  std::vector<const MatrixRow*> endings;
  for (const MatrixRow& row : matrix.rows) {
    if (row.run.ending != Ending::kMenu) {
      endings.push_back(&row);
      continue;
    }
    std::string html = WindowHtml(row.run, cd_folder, page_path);
    // Must come before the next line, whose operator[] creates the entry and would make every
    // window look already seen.
    if (!rows_of.count(html)) windows.push_back(html);
    rows_of[html].push_back(&row);
  }
  std::ostringstream out;
  out << PageStart("cdcheck matrix: " + cd_folder);
  out << "<h1>" << windows.size() << " distinct windows</h1>\n";
  int number = 0;
  for (const std::string& html : windows) {
    // Never empty, since a window is listed only together with its first row; front() relies on
    // that. The heading takes its outcome and menu file from that first row.
    const std::vector<const MatrixRow*>& rows = rows_of[html];
    out << "<h2>Window " << ++number << ": " << HtmlEscape(rows.front()->Outcome()) << " of "
        << HtmlEscape(rows.front()->run.menu_file) << "</h2>\n<p class=\"rows\">";
    for (size_t i = 0; i < rows.size(); ++i) {
      out << (i ? ", " : "") << HtmlEscape(rows[i]->os + " / " + rows[i]->Board());
    }
    out << "</p>\n" << html;
  }
  bool detected = false;
  // A pass of its own, so that the heading and table are left out entirely when no row has a
  // detected state.
  for (const MatrixRow& row : matrix.rows) detected |= row.States() != "-";
  if (detected) {
    out << "<h2>Detected states</h2>\n<table><tr><th>OS</th><th>board</th><th>items</th></tr>\n";
    for (const MatrixRow& row : matrix.rows) {
      if (row.States() == "-") continue;
      out << "<tr><td>" << HtmlEscape(row.os) << "</td><td>" << HtmlEscape(row.Board())
          << "</td><td>" << HtmlEscape(row.States()) << "</td></tr>\n";
    }
    out << "</table>\n";
  }
  if (!endings.empty()) {
    out << "<h2>Rows without a window</h2>\n<table><tr><th>OS</th><th>board</th><th>ending</th>"
           "<th>why</th></tr>\n";
    for (const MatrixRow* row : endings) {
      out << "<tr><td>" << HtmlEscape(row->os) << "</td><td>" << HtmlEscape(row->Board())
          << "</td><td>" << EndingName(row->run.ending) << "</td><td>"
          << HtmlEscape(row->run.ending_detail) << "</td></tr>\n";
    }
    out << "</table>\n";
  }
  out << PageEnd();
  return out.str();
}

}  // namespace cdcheck
