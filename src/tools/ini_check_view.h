// What the configuration checking window's logic needs of its window: the
// controls as passive objects that the platform makes real.
#pragma once

#include <string>

#include "platform/message_box.h"

namespace cdmenu {

// A list box: items numbered from 0 in the order shown.
class IniCheckList {
 public:
  virtual ~IniCheckList() = default;
  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;  // empty for an index out of range
  virtual bool Selected(int index) const = 0;
  virtual void Add(const std::string& item) = 0;  // at the end
  virtual void Remove(int index) = 0;             // an index out of range: nothing
};

class IniCheckView {
 public:
  virtual ~IniCheckView() = default;
  // The window's outer size in twips.
  virtual void SetSize(double width, double height) = 0;
  // txtRootPath.
  virtual void SetRootPath(const std::string& text) = 0;
  // Dir1 shows `folder` and its subfolders.
  virtual void SetDirFolder(const std::string& folder) = 0;
  // File1 lists the files of `folder` that match `pattern`, as the system
  // lists them; a folder that does not exist lists nothing.
  virtual void ShowFiles(const std::string& folder, const std::string& pattern) = 0;
  // File1's folder, without a trailing backslash unless it is a drive root.
  virtual std::string FileFolder() const = 0;
  virtual IniCheckList& File1() = 0;
  virtual IniCheckList& lstINI() = 0;
  // txtCheckingStatus: emptied, or `line` and CR LF added at its end.
  virtual void ClearReport() = 0;
  virtual void AppendReport(const std::string& line) = 0;
  // Message boxes that keep this window in front while they are open.
  virtual platform::MessageBoxes& message_boxes() = 0;
  // Shows the window without making it modal and brings it to the front.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace cdmenu
