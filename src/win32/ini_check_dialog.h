// The configuration checking window fomINICheck as a real window: labels,
// buttons and text boxes, and the system's own folder and file listings for
// Dir1 and File1. The logic (tools/ini_check_window.h) decides what they show.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/main_form.h"
#include "tools/ini_check_view.h"
#include "tools/ini_check_window.h"
#include "win32/handles.h"
#include "win32/message_boxes.h"

namespace cdmenu::win32 {

inline constexpr char kIniCheckWindowClass[] = "cdmenuIniCheck";

// A list box window seen as an IniCheckList.
class Win32ListBox : public IniCheckList {
 public:
  void set_window(HWND window) { window_ = window; }
  int Count() const override;
  std::string Item(int index) const override;
  bool Selected(int index) const override;
  void Add(const std::string& item) override;
  void Remove(int index) override;

 private:
  HWND window_ = nullptr;
};

class Win32IniCheckView : public IniCheckView {
 public:
  // Creates the hidden window and its controls.
  explicit Win32IniCheckView(HINSTANCE instance);
  ~Win32IniCheckView() override;
  Win32IniCheckView(const Win32IniCheckView&) = delete;
  Win32IniCheckView& operator=(const Win32IniCheckView&) = delete;

  // The logic that the window's buttons and lists report to.
  void set_logic(IniCheckWindow* logic) { logic_ = logic; }
  HWND window() const { return window_.get(); }

  void SetSize(double width, double height) override;
  void SetRootPath(const std::string& text) override;
  void SetDirFolder(const std::string& folder) override;
  void ShowFiles(const std::string& folder, const std::string& pattern) override;
  std::string FileFolder() const override { return file_folder_; }
  IniCheckList& File1() override { return file1_; }
  IniCheckList& lstINI() override { return lst_ini_; }
  void ClearReport() override;
  void AppendReport(const std::string& line) override;
  platform::MessageBoxes& message_boxes() override { return boxes_; }
  void Show() override;
  void Hide() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND Child(int id) const { return GetDlgItem(window_.get(), id); }
  void CreateControls();
  void OnCommand(int id, WORD code);
  void EnterDir1Item();

  HINSTANCE instance_;
  double twips_per_pixel_;
  UniqueWindow window_;
  UniqueFont font_;
  Win32ListBox file1_;
  Win32ListBox lst_ini_;
  Win32MessageBoxes boxes_;
  std::string dir_folder_;
  std::string file_folder_;
  IniCheckWindow* logic_ = nullptr;
};

// Makes the main window's "INI Checking" button open the checking window: the
// first click creates and loads it, every click shows it (not modally) and
// brings it to the front. The window lives as long as the main window.
void ConnectIniChecking(MainForm& main, HINSTANCE instance);

}  // namespace cdmenu::win32
