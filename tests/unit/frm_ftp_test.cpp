/*
 * Runs the download form against fake downloads, registry, files and message boxes. A test puts an
 * answer under the address, clicks Command5 and then checks what is left: the file, the messages,
 * the window, the cache removals and the registry value changed for the transfer. An address
 * without an answer acts as a host that cannot be reached. The last tests check the texts and
 * numbers of the progress display and the choice of the download server.
 */
#include "actions/frm_ftp.h"

#include <gtest/gtest.h>

#include "actions/close_command.h"
#include "actions/download_server.h"
#include "actions/ssl_caching_setting.h"
#include "actions/transfer_text.h"
#include "common/registry_access.h"
#include "fakes/fake_actions.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_registry.h"

namespace cdmenu {
namespace {

using platform::kHkeyCurrentUser;

// The two slashes are expected: the remote file begins with its own slash, which is kept after the
// one that ends the folder.
constexpr char kUrl[] = "https://files.example.com/wftp//driver/lan.zip";
constexpr char kLocal[] = "C:\\TEMP\\lan.zip";

// Members are built in the order of their declaration, and `actions` and `ftp` are given the ones
// above them, so `ftp` has to stay last.
struct FtpFixture {
  FtpFixture() {
    files.AddFolder("C:\\TEMP");
    ftp.sRemoteFile = "/driver/lan.zip";
    ftp.sFile = "lan.zip";
  }
  testing::FakeFileSystem files;
  testing::FakeRegistry registry;
  testing::FakeMessageBoxes boxes;
  testing::FakeActionPlatform actions{files};
  frmFTP ftp{FtpServices{actions.bundle, registry, files, boxes}, "files.example.com", "C:\\TEMP",
             0x100};
};

TEST(FrmFtp, AddressAndLocalFile) {
  FtpFixture f;
  EXPECT_EQ(f.ftp.SourceUrl(), kUrl);
  EXPECT_EQ(f.ftp.LocalFile(), kLocal);
}

TEST(FrmFtp, WindowIsCentredStripWithCloseCommandOff) {
  FtpFixture f;
  f.ftp.Load();
  EXPECT_EQ(f.actions.progress_windows.caption, "File Download Progress");
  EXPECT_EQ(f.actions.progress_windows.width, 7605);
  EXPECT_EQ(f.actions.progress_windows.height, 405);
  EXPECT_EQ(f.actions.progress_windows.owner, 0x100u);
  EXPECT_EQ(f.actions.system_menu.item_id, kCloseCommandOffId);
  f.ftp.Unload();
  // A second Unload must change nothing: the count of open windows has to end at 0, not below it.
  f.ftp.Unload();
  EXPECT_EQ(f.actions.progress_windows.open, 0);
}

struct FetchCase {
  const char* name;
  int status;
  const char* final_url;  // empty: the URL itself
  long result;
  int cancel_after;  // progress calls before Cancel; -1 never
  bool served;
  bool ok;
  bool message;  // "Failed to connect ..." shown
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const FetchCase& c, std::ostream* os) { *os << (c.name ? c.name : "(none)"); }

const FetchCase kFetchCases[] = {
    {"fetched", 200, "", 0, -1, true, true, false},
    {"not_on_server_404", 404, "", 0, -1, true, false, true},
    {"redirected_to_http", 200, "http://files.example.com/wftp//driver/lan.zip", 0, -1, true, false,
     true},
    {"redirected_to_ftp", 200, "ftp://files.example.com/lan.zip", 0, -1, true, false, true},
    {"redirected_within_https", 200, "HTTPS://mirror.example.com/lan.zip", 0, -1, true, true,
     false},
    {"untrusted_certificate", 0, "", static_cast<long>(0x800C0019u), -1, true, false, true},
    {"host_unknown", 0, "", 0, -1, false, false, true},
    {"cancelled", 200, "", 0, 2, true, false, false},
};

class FetchTest : public ::testing::TestWithParam<FetchCase> {};

TEST_P(FetchTest, FileStatusAndMessage) {
  const FetchCase& c = GetParam();
  FtpFixture f;
  // The old copy shows that a failed fetch leaves no file at all, not even an earlier one that
  // could be taken for the new.
  f.files.AddFile(kLocal, "an older, torn copy");
  if (c.served) {
    f.actions.downloads.served[kUrl] =
        testing::Answer("PK zip bytes of lan", c.status, c.final_url, c.result);
  }
  f.actions.progress_windows.cancel_after = c.cancel_after;
  f.ftp.Load();
  const bool fetched = f.ftp.Command5_Click();

  EXPECT_EQ(fetched, c.ok);
  // After a success the content check below also proves that the old copy was replaced.
  EXPECT_EQ(f.files.HasFile(kLocal), c.ok);
  if (c.ok) {
    EXPECT_EQ(f.files.Content(kLocal), "PK zip bytes of lan");
  }
  // The name used while data arrives must be gone after a success and a failure alike.
  EXPECT_FALSE(f.files.HasFile(std::string(kLocal) + ".part"));
  EXPECT_EQ(f.ftp.cancelled(), c.cancel_after >= 0);
  // Stops the test on a wrong count, because shown[0] is read next.
  ASSERT_EQ(f.boxes.shown.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(f.boxes.shown[0].text, "Failed to connect to the remote FTP server!");
    EXPECT_EQ(f.boxes.shown[0].style, platform::kMbCritical);
    EXPECT_EQ(f.boxes.shown[0].title, "ERROR");
  }
  // A failed fetch unloads the window; a good one leaves it to the caller.
  EXPECT_EQ(f.ftp.loaded(), c.ok);
  // The cache holds no copy, before or after, whatever the outcome: neither
  // of the address asked for nor of the one the data came from.
  std::vector<std::string> order = {std::string("delete ") + kUrl, std::string("fetch ") + kUrl};
  // For "redirected_to_http" the full order is: delete the asked address, fetch it, delete the
  // http address, delete the asked one again.
  if (c.served && *c.final_url) order.push_back(std::string("delete ") + c.final_url);
  order.push_back(std::string("delete ") + kUrl);
  EXPECT_EQ(f.actions.downloads.order, order);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, FetchTest, ::testing::ValuesIn(kFetchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Transfers the downloader stopped, and bodies that do not match the length
// the server announced: no file under either name, their own message and
// the reason in the record.
struct StoppedCase {
  const char* name;
  long result;
  long long announced;  // -1: the body's length
  const char* message;
  const char* record;  // how OutcomeText begins
};

void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.name; }

// The body served is 14 bytes long. Announcing 100727 makes it cut short and announcing 10 makes
// it too long, both with result 0, so only the count of bytes can reveal them. Status 200 stays in
// the record even when the transfer failed.
const StoppedCase kStoppedCases[] = {
    {"stalled", platform::kFetchStalled, -1,
     "The download stopped: the server sent nothing for 60 seconds.",
     "no data for 60 s, result 0x800C000B, HTTP 200, from https://"},
    {"redirect_loop", platform::kFetchTooManyRedirects, -1,
     "Failed to connect to the remote FTP server!",
     "more than 10 redirects, result 0x800C0014, HTTP 200, from https://"},
    {"redirect_to_http", platform::kFetchInsecureRedirect, -1,
     "Failed to connect to the remote FTP server!",
     "redirect away from https, result 0x800C0002, HTTP 200, from https://"},
    {"body_cut_short", 0, 100727, "The download was cut off: 14 of 100727 bytes arrived.",
     "cut off at 14 of 100727 bytes, result 0x00000000, HTTP 200, from https://"},
    {"body_longer_than_announced", 0, 10,
     "The download was longer than announced: 14 bytes arrived for 10.",
     "longer than announced, 14 bytes for 10, result 0x00000000, HTTP 200, from https://"},
};

class StoppedFetchTest : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(StoppedFetchTest, NoFileOwnMessageAndReason) {
  const StoppedCase& c = GetParam();
  FtpFixture f;
  testing::ServedFile served = testing::Answer("PK half of lan", 200, "", c.result);
  // With -1 the length agrees with the body, so the result code alone makes those cases fail.
  served.announced = c.announced;
  f.actions.downloads.served[kUrl] = served;
  f.ftp.Load();
  const bool fetched = f.ftp.Command5_Click();

  EXPECT_FALSE(fetched);
  EXPECT_FALSE(f.files.HasFile(kLocal));
  EXPECT_FALSE(f.files.HasFile(std::string(kLocal) + ".part"));
  ASSERT_EQ(f.boxes.shown.size(), 1u);
  EXPECT_EQ(f.boxes.shown[0].text, c.message);
  EXPECT_EQ(f.boxes.shown[0].title, "ERROR");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the rest of the address open.
  EXPECT_EQ(f.ftp.OutcomeText().rfind(c.record, 0), 0u) << f.ftp.OutcomeText();
}

INSTANTIATE_TEST_SUITE_P(Stopped, StoppedFetchTest, ::testing::ValuesIn(kStoppedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The address asked for is removed before the fetch and once more at the end, with the redirects
// in between. The final address is also the last redirect and must be removed only once.
TEST(FrmFtp, CacheLosesEveryAddressOfARedirectChain) {
  FtpFixture f;
  testing::ServedFile served = testing::Answer("data", 200, "https://c.example.com/lan.zip");
  served.redirects = {"http://b.example.com/lan.zip", "https://c.example.com/lan.zip"};
  f.actions.downloads.served[kUrl] = served;
  f.ftp.Command5_Click();
  EXPECT_EQ(f.actions.downloads.cache_removals,
            (std::vector<std::string>{kUrl, "http://b.example.com/lan.zip",
                                      "https://c.example.com/lan.zip", kUrl}));
}

TEST(FrmFtp, ProgressShowsReceivedOfTotal) {
  FtpFixture f;
  // Two MB in pieces of one MB give two progress texts after "Connecting...", which is shown
  // before any data arrives.
  f.actions.downloads.served[kUrl] = testing::Answer(std::string(2 * 1024 * 1024, 'x'));
  f.actions.downloads.chunk = 1024 * 1024;
  f.ftp.Load();
  f.ftp.Command5_Click();
  std::vector<std::string> texts;
  for (const auto& shown : f.actions.progress_windows.shown) texts.push_back(shown.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Connecting...", "1.0 MB of 2.0 MB", "2.0 MB of 2.0 MB"}));
  // Permille counts in thousandths, so 1000 is the whole file.
  EXPECT_EQ(f.actions.progress_windows.shown.back().permille, 1000);
}

TEST(TransferText, Units) {
  EXPECT_EQ(TransferText(512 * 1024, 900 * 1024), "512 KB of 900 KB");
  // A single byte already shows as 1 KB, so a started transfer does not read as 0.
  EXPECT_EQ(TransferText(1, 900 * 1024), "1 KB of 900 KB");
  // With a total in MB both numbers get one decimal: 1.5 MB is 1536 KB.
  EXPECT_EQ(TransferText(3 * 1024 * 1024 / 2, 20 * 1024 * 1024), "1.5 MB of 20.0 MB");
  // A total of 0 means that the length is unknown. The text then leaves out "of", and Permille
  // below gives 0 instead of dividing by zero.
  EXPECT_EQ(TransferText(5 * 1024 * 1024, 0), "5.0 MB");
  EXPECT_EQ(Permille(1, 3), 333);
  EXPECT_EQ(Permille(7, 0), 0);
}

// "DisableCachingOfSSLPages" reads 0 during the transfer and is put back as
// it was: absent, 1, 0 or a text.
struct SslValueCase {
  const char* name;
  bool present;
  uint32_t type;
  std::string bytes;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const SslValueCase& c, std::ostream* os) { *os << (c.name ? c.name : "(none)"); }

class SslValueTest : public ::testing::TestWithParam<SslValueCase> {};

TEST_P(SslValueTest, PutBackAfterTheFetch) {
  const SslValueCase& c = GetParam();
  // The value has to be put back after a failed fetch as well as a good one. Each round gets a
  // fresh fixture, so nothing carries over.
  for (bool served : {true, false}) {
    FtpFixture f;
    if (c.present) {
      f.registry.SetRaw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue, c.type, c.bytes);
    }
    if (served) f.actions.downloads.served[kUrl] = testing::Answer("data");
    std::string during;
    // By the time the click returns the value is already restored, so it can be seen only from
    // inside the transfer. The hook writes to a local variable, which outlives the click.
    f.actions.downloads.during = [&] {
      during = f.registry.Raw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue);
    };
    f.ftp.Command5_Click();
    // Four zero bytes are a DWORD of 0. The length is given because a plain literal would end at
    // its first NUL. An empty `during` fails here, so this also proves that the hook ran and the
    // value was there.
    EXPECT_EQ(during, std::string("\0\0\0\0", 4));
    // A value that was absent must be deleted again, not left behind as 0.
    EXPECT_EQ(f.registry.HasValue(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue),
              c.present);
    if (c.present) {
      // Bytes and type are both compared, so a text must come back as a text and not as a number.
      EXPECT_EQ(f.registry.Raw(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue), c.bytes);
      EXPECT_EQ(f.registry.Type(kHkeyCurrentUser, kInternetSettingsKey, kSslCachingValue), c.type);
    }
  }
}

// A DWORD is stored with its low byte first, so 1 is "\1\0\0\0". The "zero" case equals the value
// used during the transfer and must still be kept afterwards, not removed as if the form had added
// it.
const SslValueCase kSslValueCases[] = {
    {"absent", false, 0, ""},
    {"one", true, platform::kRegDword, std::string("\1\0\0\0", 4)},
    {"zero", true, platform::kRegDword, std::string("\0\0\0\0", 4)},
    {"text", true, platform::kRegSz, std::string("1\0", 2)},
};

INSTANTIATE_TEST_SUITE_P(Before, SslValueTest, ::testing::ValuesIn(kSslValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ServerCase {
  const char* value;  // nullptr: none
  const char* server;
};

// GoogleTest shows a case by its text (its own byte dump would read the
// struct's padding).
void PrintTo(const ServerCase& c, std::ostream* os) { *os << (c.value ? c.value : "(none)"); }

class DownloadServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(DownloadServerTest, MachineValueOrTheMakersHost) {
  testing::FakeRegistry registry;
  // Null leaves the key out altogether, while an empty text stores a value that is empty; both
  // must lead to the default host.
  if (GetParam().value) {
    registry.SetString(platform::kHkeyLocalMachine, "SOFTWARE\\QUENTARBIX", "DownloadServer",
                       GetParam().value);
  }
  RegistryAccess access(registry);
  EXPECT_EQ(DownloadServer(access, "SOFTWARE\\QUENTARBIX"), GetParam().server);
}

// A host may carry a port, and an IPv6 address stands in brackets. Blanks around the value are
// trimmed, but a value with a path or a user part is dropped whole for the default host, not cut
// down to its host.
const ServerCase kServerCases[] = {
    {nullptr, CDMENU_WEB_HOST},
    {"localhost:8443", "localhost:8443"},
    {"  mirror.example.com ", "mirror.example.com"},
    {"[::1]:443", "[::1]:443"},
    {"", CDMENU_WEB_HOST},
    {"evil.example.com/path", CDMENU_WEB_HOST},
    {"user@evil.example.com", CDMENU_WEB_HOST},
};

// The cases have no names, so GoogleTest numbers them in the order of the table.
INSTANTIATE_TEST_SUITE_P(Values, DownloadServerTest, ::testing::ValuesIn(kServerCases));

}  // namespace
}  // namespace cdmenu
