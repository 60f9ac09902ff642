/*
 * Splits an action's text by plain string searches. The host and marker searches are independent,
 * so one text can be both remote and archive, and the fields of a reference that is not found stay
 * empty.
 */
#include "actions/action_references.h"

namespace cdmenu {
namespace {

std::string AfterLast(const std::string& text, char c) {
  size_t at = text.find_last_of(c);
  return at == std::string::npos ? text : text.substr(at + 1);
}

}  // namespace

ActionReferences ReferencesOf(const std::string& action_file, const std::string& ftp_host) {
  ActionReferences refs;
  // An empty host is ruled out first, because rfind of an empty string matches at the end and
  // would mark every action as remote.
  size_t host = ftp_host.empty() ? std::string::npos : action_file.rfind(ftp_host);
  if (host != std::string::npos) {
    refs.remote = true;
    refs.remote_reference = action_file.substr(host);
    refs.remote_path = refs.remote_reference.substr(ftp_host.size());
    refs.remote_file_name = AfterLast(refs.remote_reference, '/');
  }
  size_t zip = action_file.rfind(kZipMarker);
  if (zip != std::string::npos) {
    refs.archive = true;
    refs.archive_reference = action_file.substr(zip);
    refs.archive_folder = action_file.substr(0, zip);
    refs.archive_relative_name = AfterLast(refs.archive_reference, '/');
  }
  return refs;
}

ArchiveNames ArchiveNamesOf(const std::string& name) {
  ArchiveNames names;
  names.file = AfterLast(name, '\\');
  // "lan.zip" gives "lan".
  names.base = names.file.size() > 4 ? names.file.substr(0, names.file.size() - 4) : "";
  return names;
}

}  // namespace cdmenu
