#include "win32/url_download.h"

#include <urlmon.h>
#include <windows.h>
#include <wininet.h>

#include "win32/ansi_paths.h"
#include "win32/ansi_text.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

// Lives on the stack for one download; its reference count is not used to
// free it.
class StatusCallback : public IBindStatusCallback, public IHttpNegotiate {
 public:
  StatusCallback(const platform::UrlDownloader::Progress& progress, platform::FetchOutcome& outcome)
      : progress_(progress), outcome_(outcome) {}
  ~StatusCallback() { ReleaseBinding(); }
  StatusCallback(const StatusCallback&) = delete;
  StatusCallback& operator=(const StatusCallback&) = delete;

  std::string redirected_to;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IBindStatusCallback)) {
      *out = static_cast<IBindStatusCallback*>(this);
    } else if (IsEqualIID(riid, IID_IHttpNegotiate)) {
      *out = static_cast<IHttpNegotiate*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    return static_cast<ULONG>(InterlockedDecrement(&refs_));
  }

  // IBindStatusCallback
  HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding* binding) override {
    ReleaseBinding();
    binding_ = binding;
    if (binding_) binding_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progress_max, ULONG status,
                                       LPCWSTR text) override {
    switch (status) {
      case BINDSTATUS_REDIRECTING:
        redirected_to = AnsiText(text);
        return S_OK;
      case BINDSTATUS_BEGINDOWNLOADDATA:
        ReadDataAddress();
        [[fallthrough]];
      case BINDSTATUS_DOWNLOADINGDATA:
      case BINDSTATUS_ENDDOWNLOADDATA:
        if (progress_ && !progress_(progress, progress_max)) return E_ABORT;
        return S_OK;
      default:
        return S_OK;
    }
  }
  HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override {
    ReleaseBinding();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

  // IHttpNegotiate
  HRESULT STDMETHODCALLTYPE BeginningTransaction(LPCWSTR, LPCWSTR, DWORD,
                                                 LPWSTR* additional) override {
    if (additional) *additional = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnResponse(DWORD code, LPCWSTR, LPCWSTR, LPWSTR* additional) override {
    outcome_.http_status = static_cast<int>(code);
    if (additional) *additional = nullptr;
    return S_OK;
  }

 private:
  void ReadDataAddress() {
    if (!binding_) return;
    IWinInetInfo* info = nullptr;
    if (FAILED(binding_->QueryInterface(IID_IWinInetInfo, reinterpret_cast<void**>(&info))) ||
        !info) {
      return;
    }
    // Some systems answer in UTF-16 here, others in ANSI: a zero second byte
    // tells the wide form (a URL never starts with a one-byte character
    // followed by a zero).
    wchar_t wide[INTERNET_MAX_URL_LENGTH + 1] = {};
    DWORD size = sizeof wide - sizeof(wchar_t);
    if (SUCCEEDED(info->QueryOption(INTERNET_OPTION_URL, wide, &size))) {
      const char* bytes = reinterpret_cast<const char*>(wide);
      if (size >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        outcome_.final_url = AnsiText(wide);
      } else {
        outcome_.final_url.assign(bytes, strnlen(bytes, sizeof wide - sizeof(wchar_t)));
      }
    }
    info->Release();
  }
  void ReleaseBinding() {
    if (binding_) binding_->Release();
    binding_ = nullptr;
  }

  LONG refs_ = 1;
  IBinding* binding_ = nullptr;
  const platform::UrlDownloader::Progress& progress_;
  platform::FetchOutcome& outcome_;
};

// The download into a file in a folder whose name the ANSI code page cannot
// hold, through the wide-character call.
HRESULT DownloadToWide(const std::string& url, const WideText& path, uint32_t bind_flags,
                       IBindStatusCallback* callback) {
  static const auto url_download_to_file =
      SystemFunction<decltype(&URLDownloadToFileW)>("urlmon.dll", "URLDownloadToFileW");
  if (!url_download_to_file) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  return url_download_to_file(nullptr, WideTextOf(url).data(), path.data(), bind_flags, callback);
}

}  // namespace

platform::FetchOutcome Win32UrlDownloader::Download(const std::string& url, const std::string& path,
                                                    uint32_t bind_flags, const Progress& progress) {
  static const auto co_initialize =
      SystemFunction<decltype(&CoInitialize)>("ole32.dll", "CoInitialize");
  static const auto co_uninitialize =
      SystemFunction<decltype(&CoUninitialize)>("ole32.dll", "CoUninitialize");
  static const auto url_download_to_file =
      SystemFunction<decltype(&URLDownloadToFileA)>("urlmon.dll", "URLDownloadToFileA");
  platform::FetchOutcome outcome;
  if (!co_initialize || !co_uninitialize || !url_download_to_file) {
    outcome.result = static_cast<long>(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND));
    return outcome;
  }
  HRESULT com = co_initialize(nullptr);
  {
    StatusCallback callback(progress, outcome);
    WideText wide;
    outcome.result = static_cast<long>(
        TrueName(path, &wide)
            ? DownloadToWide(url, wide, bind_flags, &callback)
            : url_download_to_file(nullptr, url.c_str(), path.c_str(), bind_flags, &callback));
    if (outcome.final_url.empty()) {
      outcome.final_url = callback.redirected_to.empty() ? url : callback.redirected_to;
    }
  }
  if (SUCCEEDED(com)) co_uninitialize();
  return outcome;
}

bool Win32UrlDownloader::DeleteCacheEntry(const std::string& url) {
  static const auto delete_cache_entry =
      SystemFunction<decltype(&DeleteUrlCacheEntryA)>("wininet.dll", "DeleteUrlCacheEntryA");
  return delete_cache_entry && delete_cache_entry(url.c_str()) != FALSE;
}

}  // namespace cdmenu::win32
