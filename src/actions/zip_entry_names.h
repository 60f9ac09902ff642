// The rules for the names of archive entries. Names come from the archive with
// "/" between folders and are used with "\".
#pragma once

#include <string>
#include <string_view>

namespace cdmenu::zip {

// The name with every "/" replaced by "\".
std::string WithBackslashes(std::string_view name);

// True when the name keeps what it creates inside the target folder: it does
// not begin with "\", holds no ":" (a drive, or a stream of a file), and its
// ".." parts never climb above the folder it starts in.
bool StaysInside(std::string_view name);

// True when the name ends with "\": the entry stands for a folder.
bool IsFolderName(std::string_view name);

// The text before the last "\" (empty when there is none), and after it
// (the whole name when there is none).
std::string_view FolderPart(std::string_view name);
std::string_view LastPart(std::string_view name);

// True when the last part of the name can name a file: not empty, "." or "..".
bool NamesFile(std::string_view name);

}  // namespace cdmenu::zip
