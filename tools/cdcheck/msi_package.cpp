/*
 * Reads a Windows Installer package's product code and version through libmsi, or reports that it
 * cannot when built without the library. ReadMsiPackage opens the database read-only and asks
 * PropertyOf for each value. Failures come back as nullopt plus a text, with GLib errors turned
 * into that text by Told. Small deleters tie the library's objects and errors to scopes, so early
 * returns release them.
 */
#include "msi_package.h"

#ifdef CDCHECK_HAVE_LIBMSI
#include <libmsi.h>

#include <memory>
#endif

namespace cdcheck {
namespace {

// Lets a caller report and return in one statement; problem may be null, and the text is then
// dropped.
std::optional<cdmenu::platform::MsiPackageFacts> Fail(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
  return std::nullopt;
}

#ifdef CDCHECK_HAVE_LIBMSI
struct UnrefObject {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, UnrefObject>;

struct FreeError {
  void operator()(GError* error) const { g_error_free(error); }
};

// The message of *error (and frees it); `otherwise` when there is none.
std::string Told(GError*& error, const char* otherwise) {
  // Takes ownership first, then clears the caller's pointer through the reference, so the same
  // variable can serve the next GLib call, which expects it null. The message is copied into the
  // result before the error is freed.
  std::unique_ptr<GError, FreeError> owned(error);
  error = nullptr;
  return owned && owned->message ? owned->message : otherwise;
}

// The Value of `property` in the Property table; nullopt when the table or
// the row is missing.
std::optional<std::string> PropertyOf(LibmsiDatabase* database, const char* property,
                                      std::string* problem) {
  GError* error = nullptr;
  // The property name goes into the query as it stands, so callers pass fixed names without
  // quotes.
  const std::string sql =
      std::string("SELECT `Value` FROM `Property` WHERE `Property` = '") + property + "'";
  Owned<LibmsiQuery> query(libmsi_query_new(database, sql.c_str(), &error));
  if (!query) {
    *problem = "it has no Property table (" + Told(error, "the query fails") + ")";
    return std::nullopt;
  }
  if (!libmsi_query_execute(query.get(), nullptr, &error)) {
    *problem = "its Property table cannot be read (" + Told(error, "the query fails") + ")";
    return std::nullopt;
  }
  Owned<LibmsiRecord> record(libmsi_query_fetch(query.get(), &error));
  if (error) g_error_free(error);
  libmsi_query_close(query.get(), nullptr);
  // No row leaves *problem untouched, unlike a failed query; ReadMsiPackage tells the two apart by
  // that.
  if (!record) return std::nullopt;
  // Record fields count from 1. The string belongs to the caller, so it is copied and then freed
  // with g_free.
  gchar* value = libmsi_record_get_string(record.get(), 1);
  std::string text = value ? value : "";
  g_free(value);
  return text;
}
#endif

}  // namespace

// Settled at build time by the same macro that selects the body of ReadMsiPackage, so the two must
// stay in step.
bool CanReadMsiPackages() {
#ifdef CDCHECK_HAVE_LIBMSI
  return true;
#else
  return false;
#endif
}

std::optional<cdmenu::platform::MsiPackageFacts> ReadMsiPackage(const std::string& host_path,
                                                                std::string* problem) {
#ifdef CDCHECK_HAVE_LIBMSI
  // libmsi warns on stderr about a file it cannot open; the finding says it.
  const guint quiet = g_log_set_handler(
      nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  // Removes the log handler on every way out. It is declared before the database, so it is
  // destroyed after it and the handler still covers the database's release.
  struct Restore {
    guint id;
    ~Restore() { g_log_remove_handler(nullptr, id); }
  } restore{quiet};
  GError* error = nullptr;
  Owned<LibmsiDatabase> database(
      libmsi_database_new(host_path.c_str(), LIBMSI_DB_FLAGS_READONLY, nullptr, &error));
  if (!database) {
    return Fail(problem, "it is no Windows Installer package (" +
                             Told(error, "libmsi cannot open it") + ")");
  }
  std::string why;
  std::optional<std::string> code = PropertyOf(database.get(), "ProductCode", &why);
  if (!code || code->empty()) {
    return Fail(problem, why.empty() ? "it has no ProductCode in its Property table" : why);
  }
  // A missing version is no failure: it becomes an empty string, and whatever this call writes to
  // why is not used.
  std::optional<std::string> version = PropertyOf(database.get(), "ProductVersion", &why);
  return cdmenu::platform::MsiPackageFacts{*code, version.value_or("")};
#else
  (void)host_path;
  return Fail(problem, "this cdcheck was built without libmsi and reads no package");
#endif
}

}  // namespace cdcheck
