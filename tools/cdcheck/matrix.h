// `cdcheck matrix`: the start-up for every OS code the program knows and
// every board model of the CD (plus a board the probe cannot name).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cd_run.h"

namespace cdcheck {

struct MatrixRow {
  std::string os;
  std::string model;                                          // empty: the unknown board
  CdRun run;                                                  // without its log records
  int buttons = 0, labels = 0, pictures = 0, checkboxes = 0;  // menu elements shown
  std::string Board() const { return model.empty() ? "(unknown)" : model; }
  // "Dialog_3" (dialog n and its head) or the ending.
  std::string Outcome() const;
  // The detected state of each shown item with a Detect key, against the
  // row's machine: "Button_2=older, Picture_1=installed"; "-" when none.
  std::string States() const;
};

struct Matrix {
  std::vector<std::string> models;
  std::vector<MatrixRow> rows;  // OS codes in KnownOsCodes() order, each with every model
};

// The board models that the CD's configuration files name in their
// SupportMBModel values (every *.ini in the CD folder), in upper case, in the
// order first named.
std::vector<std::string> BoardModelsOf(const std::string& cd_folder);

// "M1,M2" into its models, trimmed, in upper case, empty pieces dropped.
std::vector<std::string> SplitModels(const std::string& list);

// Runs every OS code with every model and the unknown board.
Matrix RunMatrix(const std::string& cd_folder, const std::vector<std::string>& models,
                 const Registry& registry);

void PrintMatrix(std::ostream& out, const Matrix& matrix);

// One preview per distinct window, each labelled with the rows that get it,
// and the table of rows that end without a window.
std::string MatrixPage(const Matrix& matrix, const std::string& cd_folder,
                       const std::string& page_path);

}  // namespace cdcheck
