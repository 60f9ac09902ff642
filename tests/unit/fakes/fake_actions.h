// The services of button actions for native tests: a download server held in
// a table, an Internet cache that records removals, progress windows that
// record what they showed, and a system menu of one window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_files.h"
#include "platform/action_platform.h"

namespace cdmenu::testing {

// A file on the fake server: the answer for its URL.
struct ServedFile {
  std::string content;
  int status = 200;
  std::string final_url;  // empty: the URL itself
  long result = platform::kFetchOk;
  long long announced = -1;            // the length the server announces; -1: the content's
  std::vector<std::string> redirects;  // addresses it went through before final_url
};

inline ServedFile Answer(std::string content, int status = 200, std::string final_url = "",
                         long result = platform::kFetchOk) {
  ServedFile file;
  file.content = std::move(content);
  file.status = status;
  file.final_url = std::move(final_url);
  file.result = result;
  return file;
}

class FakeUrlDownloader : public platform::UrlDownloader {
 public:
  explicit FakeUrlDownloader(FakeFileSystem& files) : files_(files) {}

  std::map<std::string, ServedFile> served;  // URL -> answer; others fail
  size_t chunk = 4;                          // bytes per progress call
  std::vector<std::string> fetched;          // URLs asked for
  std::vector<std::string> cache_removals;   // URLs removed from the cache
  std::vector<std::string> order;            // "delete URL", "fetch URL" in turn
  std::function<void()> during;              // runs in the middle of each transfer

  platform::FetchOutcome Download(const std::string& url, const std::string& path, uint32_t,
                                  const Progress& progress) override {
    fetched.push_back(url);
    order.push_back("fetch " + url);
    if (during) during();
    auto it = served.find(url);
    platform::FetchOutcome outcome;
    outcome.result = static_cast<long>(0x800C0005u);
    outcome.addresses.push_back(url);
    if (it == served.end()) return outcome;
    const ServedFile& file = it->second;
    outcome.result = file.result;
    outcome.http_status = file.status;
    outcome.final_url = file.final_url.empty() ? url : file.final_url;
    for (const std::string& address : file.redirects) outcome.addresses.push_back(address);
    if (!file.final_url.empty()) outcome.addresses.push_back(file.final_url);
    outcome.length_known = true;
    outcome.announced =
        file.announced < 0 ? file.content.size() : static_cast<uint64_t>(file.announced);
    std::string written;
    for (size_t at = 0; at < file.content.size(); at += chunk) {
      written += file.content.substr(at, chunk);
      files_.AddFile(path, written);
      outcome.received = written.size();
      if (!progress(written.size(), outcome.announced)) {
        outcome.result = platform::kFetchAborted;
        files_.RemoveFile(path);
        return outcome;
      }
    }
    files_.AddFile(path, file.content);
    outcome.received = file.content.size();
    if (outcome.result != platform::kFetchOk) files_.RemoveFile(path);
    return outcome;
  }
  bool DeleteCacheEntry(const std::string& url) override {
    cache_removals.push_back(url);
    order.push_back("delete " + url);
    return true;
  }

 private:
  FakeFileSystem& files_;
};

class FakeFolderTree : public platform::FolderTree {
 public:
  std::vector<std::string> removed;
  bool RemoveTree(const std::string& path) override {
    removed.push_back(path);
    return true;
  }
};

struct ProgressShown {
  int permille;
  std::string text;
};

class FakeProgressWindow;

class FakeProgressWindows : public platform::ProgressWindows {
 public:
  int created = 0;
  int open = 0;  // windows that exist now
  std::string caption;
  int width = 0, height = 0;
  platform::WindowHandle owner = 0;
  std::vector<ProgressShown> shown;
  bool cancel_hidden = false;
  // Cancel is clicked once this many progress calls were shown.
  int cancel_after = -1;
  std::map<platform::WindowHandle, bool> input;  // last EnableInput per window
  std::vector<bool> input_changes;
  int do_events = 0;

  std::unique_ptr<platform::ProgressWindow> Create(platform::WindowHandle owner_window,
                                                   const std::string& title, int width_twips,
                                                   int height_twips) override;
  void EnableInput(platform::WindowHandle window, bool enable) override {
    input[window] = enable;
    input_changes.push_back(enable);
  }
  void DoEvents() override {
    ++do_events;
    if (during_events) during_events();
  }
  // Runs within every DoEvents: what other programs do meanwhile.
  std::function<void()> during_events;
};

class FakeProgressWindow : public platform::ProgressWindow {
 public:
  explicit FakeProgressWindow(FakeProgressWindows& owner) : owner_(owner) { ++owner_.open; }
  ~FakeProgressWindow() override { --owner_.open; }
  platform::WindowHandle Handle() override { return 0x777; }
  void SetProgress(int permille, const std::string& text) override {
    owner_.shown.push_back({permille, text});
  }
  bool CancelRequested() override {
    return owner_.cancel_after >= 0 && static_cast<int>(owner_.shown.size()) >= owner_.cancel_after;
  }
  void HideCancel() override { owner_.cancel_hidden = true; }

 private:
  FakeProgressWindows& owner_;
};

inline std::unique_ptr<platform::ProgressWindow> FakeProgressWindows::Create(
    platform::WindowHandle owner_window, const std::string& title, int width_twips,
    int height_twips) {
  ++created;
  owner = owner_window;
  caption = title;
  width = width_twips;
  height = height_twips;
  cancel_hidden = false;
  return std::make_unique<FakeProgressWindow>(*this);
}

// The system menu of window 0x777 with its Close item; `fail` makes the
// named call fail ("id", "state").
class FakeSystemMenu : public platform::SystemMenu {
 public:
  std::set<platform::WindowHandle> windows{0x777};
  bool has_menu = true;
  uint32_t item_id = platform::kScClose;
  uint32_t item_state = 0;
  std::string fail;
  int redraws = 0;

  bool IsWindow(platform::WindowHandle window) override { return windows.count(window) > 0; }
  platform::MenuHandle GetSystemMenu(platform::WindowHandle) override { return has_menu ? 5 : 0; }
  bool GetItemState(platform::MenuHandle, uint32_t id, uint32_t* state) override {
    if (id != item_id) return false;
    *state = item_state;
    return true;
  }
  bool SetItemId(platform::MenuHandle, uint32_t id, uint32_t new_id) override {
    if (fail == "id" || id != item_id) return false;
    item_id = new_id;
    return true;
  }
  bool SetItemState(platform::MenuHandle, uint32_t id, uint32_t state) override {
    if (fail == "state" || id != item_id) return false;
    item_state = state;
    return true;
  }
  void RedrawCaption(platform::WindowHandle) override { ++redraws; }
};

struct FakeActionPlatform {
  explicit FakeActionPlatform(FakeFileSystem& files) : downloads(files) {}
  FakeUrlDownloader downloads;
  FakeFolderTree folders;
  FakeProgressWindows progress_windows;
  FakeSystemMenu system_menu;
  platform::ActionPlatform bundle{downloads, folders, progress_windows, system_menu};
};

}  // namespace cdmenu::testing
