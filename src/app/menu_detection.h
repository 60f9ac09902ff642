// The menu window's side of detection. Items with a Detect key are detected
// after the window is shown, a few at each tick of the timer timDetect (the
// window takes input between ticks). The devices are listed on a thread of
// their own, started before the window is made; the items come in their
// order, so the first that needs the devices waits for that listing. Each
// state is logged and shown as it comes: a button whose product is
// installed shows its State1 pictures, and the item's tooltip gets a second
// line with the state and the versions. A click that left a program running
// for such an item has the item detected again (the devices listed again on
// that thread) once that program has ended, looked at on the timer's ticks
// without waiting.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/click_result.h"
#include "app/detection.h"
#include "platform/installed_software.h"
#include "platform/system.h"

namespace cdmenu {

class MainForm;
namespace forms {
class Control;
}

// An item of the menu: a button (cmdButton) or a picture (picLogo).
struct MenuItem {
  bool picture = false;
  int16_t index = 0;
  bool operator<(const MenuItem& other) const {
    return std::make_pair(picture, index) < std::make_pair(other.picture, other.index);
  }
};

class MenuDetection {
 public:
  // How long one tick may spend detecting (at least one item is detected).
  static constexpr std::chrono::milliseconds kSlice{25};
  static constexpr int kQueuedInterval = 1;      // ms between ticks while items wait
  static constexpr int kWatchingInterval = 250;  // ms between looks at running programs

  // `main` and `machine` outlive this object.
  MenuDetection(MainForm& main, platform::InstalledSoftware& machine);
  ~MenuDetection();
  MenuDetection(const MenuDetection&) = delete;
  MenuDetection& operator=(const MenuDetection&) = delete;

  // Before the window is shown: when a shown item names an INF file, the
  // devices start to be listed on a thread of their own, so that the first
  // detection finds them listed or under way.
  void ListDevicesAhead();
  // Queues every shown item with a Detect key and starts the timer (made
  // here); does nothing when there is no such item. When the last of them
  // is detected the log says so: "Detection ended: N items" (no time: the
  // log of a run stays the same from run to run).
  void Start();
  // A click on `item` did `click`: a program it left running is watched, and
  // the item is detected again when it has ended.
  void AfterClick(MenuItem item, const ClickResult& click);
  // The timer fired: detects queued items in their order for one slice (up
  // to the first that needs the devices while they are being listed), then
  // looks at the watched programs; the timer stops when nothing is left.
  void Tick();

  // The item's latest detection; null until it has one.
  const Detection* Of(MenuItem item) const;
  // Items waiting for their detection, and programs watched.
  size_t queued() const { return queue_.size(); }
  size_t watched() const { return watched_.size(); }

 private:
  struct Shown {
    std::string tip;        // the item's own tooltip
    bool pictures = false;  // an enabled button: its pictures follow the state
  };
  void DetectOne(MenuItem item);
  void Show(MenuItem item, const Detection& detection);
  void LookAtPrograms();
  void SetupEnded(MenuItem item);
  void Schedule();

  // The shown buttons and pictures with a Detect key, in the form's order.
  std::vector<std::pair<MenuItem, const forms::Control*>> ShownItems() const;
  // Whether the item's detection lists the devices (it names an INF file).
  bool NeedsDevices(MenuItem item) const;

  MainForm& main_;
  platform::InstalledSoftware& machine_;
  Detector detector_;
  bool first_round_ = false;  // the items queued by Start are not all detected yet
  bool expected_ = false;     // the detector knows the INF files of all items
  std::map<MenuItem, Shown> items_;
  std::map<MenuItem, Detection> detections_;
  std::deque<MenuItem> queue_;
  std::map<platform::KernelHandle, MenuItem> watched_;  // process handle -> item
};

}  // namespace cdmenu
