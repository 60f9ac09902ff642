#include "win32/url_download.h"

#include <process.h>
#include <windows.h>
#include <wininet.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "common/sha256.h"
#include "win32/handles.h"
#include "win32/path_calls.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

constexpr DWORD kPollMilliseconds = 100;
// After the window thread stopped a transfer, how long it waits for the
// transfer thread to end before it leaves it to end by itself.
constexpr DWORD kStopWaitMilliseconds = 2000;
constexpr DWORD kBufferBytes = 64 * 1024;
// Received data is written to the file in pieces of this size.
constexpr size_t kFlushBytes = 1024 * 1024;
constexpr DWORD kStallMilliseconds = static_cast<DWORD>(platform::kFetchStallSeconds) * 1000;

// wininet, loaded by the first download.
struct InternetApi {
  decltype(&InternetOpenA) open =
      SystemFunction<decltype(&InternetOpenA)>("wininet.dll", "InternetOpenA");
  decltype(&InternetOpenUrlA) open_url =
      SystemFunction<decltype(&InternetOpenUrlA)>("wininet.dll", "InternetOpenUrlA");
  decltype(&InternetReadFile) read =
      SystemFunction<decltype(&InternetReadFile)>("wininet.dll", "InternetReadFile");
  decltype(&InternetCloseHandle) close =
      SystemFunction<decltype(&InternetCloseHandle)>("wininet.dll", "InternetCloseHandle");
  decltype(&InternetSetOptionA) set_option =
      SystemFunction<decltype(&InternetSetOptionA)>("wininet.dll", "InternetSetOptionA");
  decltype(&HttpQueryInfoA) query =
      SystemFunction<decltype(&HttpQueryInfoA)>("wininet.dll", "HttpQueryInfoA");
  decltype(&InternetCombineUrlA) combine =
      SystemFunction<decltype(&InternetCombineUrlA)>("wininet.dll", "InternetCombineUrlA");

  bool complete() const {
    return open && open_url && read && close && set_option && query && combine;
  }
};

const InternetApi& Api() {
  static const InternetApi api;
  return api;
}

long ResultOfError(DWORD error) { return static_cast<long>(HRESULT_FROM_WIN32(error)); }

bool IsHttps(const std::string& url) {
  return url.size() >= 8 && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, url.c_str(), 8,
                                           "https://", 8) == CSTR_EQUAL;
}

// An Internet handle that closes itself.
struct InternetHandleTraits {
  static HINTERNET Invalid() { return nullptr; }
  static bool Valid(HINTERNET h) { return h != nullptr; }
  static void Close(HINTERNET h) { Api().close(h); }
};
using UniqueInternet = UniqueResource<HINTERNET, InternetHandleTraits>;

class Lock {
 public:
  explicit Lock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Lock() { LeaveCriticalSection(&section_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

// One download, shared by the window thread that asked for it and the
// thread that carries it; the last of the two to let go deletes it. The
// transfer thread alone reads from the network and writes the file; the
// window thread watches, reports and may stop it.
class Transfer {
 public:
  Transfer(std::string url, std::string path)
      : url_(std::move(url)), path_(std::move(path)), last_data_(GetTickCount()) {
    InitializeCriticalSection(&lock_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void Release() {
    if (InterlockedDecrement(&references_) == 0) delete this;
  }

  static unsigned __stdcall Thread(void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    transfer->Run();
    transfer->Release();
    return 0;
  }

  // What the window thread sees while the transfer runs.
  struct Progress {
    uint64_t received;
    uint64_t total;
    DWORD quiet_for;  // milliseconds since the last byte (or the start)
  };
  Progress Now() {
    Lock hold(lock_);
    return {outcome_.received, outcome_.announced, GetTickCount() - last_data_};
  }

  // Stops the transfer with `result` and removes its file: the open request
  // is closed, which ends a read that waits for the server where the
  // system allows it; a transfer thread that goes on waiting writes nothing
  // more and ends by itself at the latest when the system's receive
  // time-out passes.
  void Stop(long result) {
    HINTERNET request = nullptr;
    {
      Lock hold(lock_);
      if (stop_result_ != 0) return;
      stop_result_ = result;
      request = request_;
      request_ = nullptr;
      DeleteFileAt(path_);
    }
    if (request) Api().close(request);
  }

  // The outcome as far as it is known: the whole one after the transfer
  // thread ended, else what it reached so far with the stop's result.
  platform::FetchOutcome Outcome() {
    Lock hold(lock_);
    platform::FetchOutcome outcome = outcome_;
    if (!ended_ && stop_result_ != 0) outcome.result = stop_result_;
    return outcome;
  }

 private:
  ~Transfer() { DeleteCriticalSection(&lock_); }

  void Run() {
    long result = Fetch();
    Lock hold(lock_);
    if (stop_result_ != 0) result = stop_result_;
    if (result != platform::kFetchOk) DeleteFileAt(path_);
    outcome_.result = result;
    ended_ = true;
  }

  // The request is the one open request of the transfer, closed by whoever
  // stops using it first.
  bool Adopt(HINTERNET request) {
    Lock hold(lock_);
    if (stop_result_ != 0) return false;
    request_ = request;
    return true;
  }
  void Drop(HINTERNET request) {
    {
      Lock hold(lock_);
      if (request_ != request) return;  // the window thread closed it
      request_ = nullptr;
    }
    Api().close(request);
  }

  bool Stopped() {
    Lock hold(lock_);
    return stop_result_ != 0;
  }

  long Fetch() {
    const InternetApi& api = Api();
    if (!api.complete()) return ResultOfError(ERROR_PROC_NOT_FOUND);
    UniqueInternet session(api.open("cdmenu", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return ResultOfError(GetLastError());
    DWORD timeout = kStallMilliseconds;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                         INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      api.set_option(session.get(), option, &timeout, sizeof timeout);
    }
    const DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_CACHE_WRITE |
                        INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI;
    std::string address = url_;
    for (int redirects = 0;; ++redirects) {
      {
        Lock hold(lock_);
        outcome_.addresses.push_back(address);
        outcome_.final_url = address;
      }
      if (!IsHttps(address)) return platform::kFetchInsecureRedirect;
      if (redirects > platform::kFetchMaxRedirects) return platform::kFetchTooManyRedirects;
      HINTERNET request = api.open_url(session.get(), address.c_str(), nullptr, 0, flags, 0);
      if (!request) return Stopped() ? platform::kFetchAborted : ResultOfError(GetLastError());
      if (!Adopt(request)) {
        api.close(request);
        return platform::kFetchAborted;
      }
      DWORD status = 0;
      DWORD size = sizeof status;
      api.query(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
      {
        Lock hold(lock_);
        outcome_.http_status = static_cast<int>(status);
      }
      std::string next;
      if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
        next = Combined(address, Header(request, HTTP_QUERY_LOCATION));
      }
      if (next.empty()) {
        long result = status == 200 ? Body(request) : platform::kFetchOk;
        Drop(request);
        return result;
      }
      Drop(request);
      address = next;
    }
  }

  std::string Header(HINTERNET request, DWORD which) {
    std::vector<char> text(INTERNET_MAX_URL_LENGTH + 1);
    DWORD size = static_cast<DWORD>(text.size() - 1);
    if (!Api().query(request, which, text.data(), &size, nullptr)) return {};
    return std::string(text.data(), size);
  }

  // The redirect's target, resolved against the address that answered;
  // empty when there is none.
  std::string Combined(const std::string& base, const std::string& location) {
    if (location.empty()) return {};
    std::vector<char> text(INTERNET_MAX_URL_LENGTH + 1);
    DWORD size = static_cast<DWORD>(text.size());
    if (!Api().combine(base.c_str(), location.c_str(), text.data(), &size, ICU_NO_ENCODE)) {
      return location;
    }
    return std::string(text.data(), size);
  }

  // Reads the body into the file; kFetchOk when the server ended it (the
  // caller compares its length with the one announced).
  long Body(HINTERNET request) {
    std::string length = Header(request, HTTP_QUERY_CONTENT_LENGTH);
    if (!length.empty()) {
      Lock hold(lock_);
      outcome_.length_known = true;
      outcome_.announced = std::strtoull(length.c_str(), nullptr, 10);
    }
    std::vector<char> buffer(kBufferBytes);
    std::string pending;
    bool created = false;
    Sha256 digest;
    for (;;) {
      DWORD got = 0;
      if (!Api().read(request, buffer.data(), kBufferBytes, &got)) {
        if (Stopped()) return platform::kFetchAborted;
        DWORD error = GetLastError();
        // A server that closes the connection before the length it
        // announced has cut the body short: the caller tells it by the
        // length.
        Lock hold(lock_);
        if (outcome_.length_known && outcome_.received < outcome_.announced) {
          return platform::kFetchOk;
        }
        return ResultOfError(error);
      }
      pending.append(buffer.data(), got);
      digest.Update(buffer.data(), got);
      if (got == 0 || pending.size() >= kFlushBytes) {
        long written = Append(pending, created);
        if (written != platform::kFetchOk) return written;
        pending.clear();
        created = true;
      }
      if (got == 0) {
        Lock hold(lock_);
        outcome_.sha256 = digest.HexDigest();
        return platform::kFetchOk;
      }
      Lock hold(lock_);
      outcome_.received += got;
      last_data_ = GetTickCount();
      if (stop_result_ != 0) return stop_result_;
    }
  }

  // Adds `data` to the file (making it anew when `created` is false). The
  // file is open only while it is written, under the lock: a transfer that
  // was stopped writes nothing more, so the file the window thread removed
  // at the stop stays removed, even while this thread still waits for the
  // server.
  long Append(const std::string& data, bool created) {
    Lock hold(lock_);
    if (stop_result_ != 0) return stop_result_;
    UniqueHandle file(CreateFileAt(path_, created ? FILE_APPEND_DATA : GENERIC_WRITE,
                                   FILE_SHARE_READ, created ? OPEN_EXISTING : CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL));
    if (!file) return ResultOfError(GetLastError());
    DWORD written = 0;
    if (!data.empty() &&
        (!WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) ||
         written != data.size())) {
      return ResultOfError(GetLastError());
    }
    return platform::kFetchOk;
  }

  const std::string url_;
  const std::string path_;
  CRITICAL_SECTION lock_;
  LONG references_ = 2;  // the window thread's and the transfer thread's
  // Under lock_:
  platform::FetchOutcome outcome_;
  DWORD last_data_;
  long stop_result_ = 0;  // non-zero once the window thread stopped it
  HINTERNET request_ = nullptr;
  bool ended_ = false;
};

// Lets the thread's pending window messages run; false when the program is
// asked to end (the request is put back for the message loop).
bool RunMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

// Waits up to `milliseconds` for `thread` to end while the windows answer.
void WaitAnswering(HANDLE thread, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD passed = GetTickCount() - start;
    if (passed >= milliseconds) return;
    DWORD waited = MsgWaitForMultipleObjects(1, &thread, FALSE, milliseconds - passed, QS_ALLINPUT);
    if (waited != WAIT_OBJECT_0 + 1 || !RunMessages()) return;
  }
}

}  // namespace

platform::FetchOutcome Win32UrlDownloader::Download(const std::string& url, const std::string& path,
                                                    uint32_t, const Progress& progress) {
  auto* transfer = new Transfer(url, path);
  UniqueHandle thread(reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 0, &Transfer::Thread, transfer, 0, nullptr)));
  if (!thread) {
    transfer->Release();
    transfer->Release();
    platform::FetchOutcome outcome;
    outcome.result = ResultOfError(ERROR_NOT_ENOUGH_MEMORY);
    outcome.final_url = url;
    outcome.addresses.push_back(url);
    return outcome;
  }

  HANDLE running = thread.get();
  long stop = 0;
  DWORD reported = GetTickCount() - kPollMilliseconds;
  for (;;) {
    DWORD waited = MsgWaitForMultipleObjects(1, &running, FALSE, kPollMilliseconds, QS_ALLINPUT);
    if (waited == WAIT_OBJECT_0) break;
    if (waited == WAIT_OBJECT_0 + 1 && !RunMessages()) {
      stop = platform::kFetchAborted;
      break;
    }
    if (GetTickCount() - reported < kPollMilliseconds) continue;
    reported = GetTickCount();
    Transfer::Progress now = transfer->Now();
    if (progress && !progress(now.received, now.total)) {
      stop = platform::kFetchAborted;
      break;
    }
    if (now.quiet_for >= kStallMilliseconds) {
      stop = platform::kFetchStalled;
      break;
    }
  }
  if (stop != 0) {
    transfer->Stop(stop);
    WaitAnswering(running, kStopWaitMilliseconds);
  }
  platform::FetchOutcome outcome = transfer->Outcome();
  if (stop == 0 && progress) progress(outcome.received, outcome.announced);
  transfer->Release();
  return outcome;
}

bool Win32UrlDownloader::DeleteCacheEntry(const std::string& url) {
  static const auto delete_cache_entry =
      SystemFunction<decltype(&DeleteUrlCacheEntryA)>("wininet.dll", "DeleteUrlCacheEntryA");
  return delete_cache_entry && delete_cache_entry(url.c_str()) != FALSE;
}

}  // namespace cdmenu::win32
