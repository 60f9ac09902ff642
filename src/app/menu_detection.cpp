#include "app/menu_detection.h"

#include <algorithm>

#include "app/main_form.h"
#include "app/menu_decisions.h"
#include "app/menu_elements.h"
#include "app/pointer_feedback.h"
#include "common/run_step.h"

namespace cdmenu {
namespace {

constexpr char kTimerName[] = "timDetect";

const char* ControlName(MenuItem item) { return item.picture ? "picLogo" : "cmdButton"; }

}  // namespace

MenuDetection::MenuDetection(MainForm& main, platform::InstalledSoftware& machine)
    : main_(main),
      machine_(machine),
      detector_(main.services.platform.files, machine, RunningArch(machine)) {}

// Handles from WatchProcess are owned here; those of programs not yet seen to end are closed now.
MenuDetection::~MenuDetection() {
  for (const auto& entry : watched_) main_.services.platform.system.CloseHandle(entry.first);
}

std::vector<std::pair<MenuItem, const forms::Control*>> MenuDetection::ShownItems() const {
  std::vector<std::pair<MenuItem, const forms::Control*>> shown;
  for (const auto& control : main_.form.controls()) {
    const bool picture = control->name() == "picLogo";
    if (!picture && control->name() != "cmdButton") continue;
    if (control->index() < 1 || !control->visible()) continue;
    const MenuItem item{picture, static_cast<int16_t>(control->index())};
    const DetectKeys* keys = DetectKeysOf(main_.menu, item.picture, item.index);
    if (keys && keys->Any()) shown.emplace_back(item, control.get());
  }
  return shown;
}

bool MenuDetection::NeedsDevices(MenuItem item) const {
  const DetectKeys* keys = DetectKeysOf(main_.menu, item.picture, item.index);
  return keys && !keys->Inf.empty();
}

void MenuDetection::ListDevicesAhead() {
  const auto shown = ShownItems();
  if (std::any_of(shown.begin(), shown.end(),
                  [this](const auto& entry) { return NeedsDevices(entry.first); })) {
    machine_.ListDevicesAhead();
  }
}

void MenuDetection::Start() {
  for (const auto& [item, control] : ShownItems()) {
    items_[item] = Shown{control->tool_tip(), !item.picture && control->enabled()};
    queue_.push_back(item);
  }
  first_round_ = !queue_.empty();
  Schedule();
}

void MenuDetection::AfterClick(MenuItem item, const ClickResult& click) {
  if (!items_.count(item) || click.process_id() == 0) return;
  platform::System& system = main_.services.platform.system;
  const platform::KernelHandle process = system.WatchProcess(click.process_id());
  if (process == 0) {
    SetupEnded(item);  // gone already
  } else {
    watched_[process] = item;
  }
  Schedule();
}

void MenuDetection::SetupEnded(MenuItem item) {
  main_.services.WriteLog(std::string("The setup of ") + ControlName(item) + "(" +
                          std::to_string(item.index) + ") ended: detecting it again");
  detector_.ForgetMachine();
  queue_.push_back(item);
  // The devices are listed again for the items that still wait (this one,
  // or those of the first detection).
  if (std::any_of(queue_.begin(), queue_.end(),
                  [this](MenuItem queued) { return NeedsDevices(queued); })) {
    machine_.ListDevicesAhead();
  }
}

void MenuDetection::Tick() {
  const auto start = std::chrono::steady_clock::now();
  if (first_round_ && !expected_) {
    // Every INF file first: the devices are then listed once for them all.
    for (const MenuItem& item : queue_) {
      if (const DetectKeys* keys = DetectKeysOf(main_.menu, item.picture, item.index))
        detector_.Expect(*keys);
    }
    expected_ = true;
  }
  // Items are detected in their order, so that a run's log is the same each
  // time: one that needs the devices waits while they are being listed.
  while (!queue_.empty()) {
    const MenuItem item = queue_.front();
    if (NeedsDevices(item) && machine_.ListingUnderWay()) break;
    queue_.pop_front();
    DetectOne(item);
    if (std::chrono::steady_clock::now() - start >= kSlice) break;
  }
  if (first_round_ && queue_.empty()) {
    first_round_ = false;
    main_.services.WriteLog("Detection ended: " + std::to_string(items_.size()) + " items");
  }
  LookAtPrograms();
  Schedule();
}

void MenuDetection::LookAtPrograms() {
  platform::System& system = main_.services.platform.system;
  for (auto it = watched_.begin(); it != watched_.end();) {
    if (!system.ProcessEnded(it->first)) {
      ++it;
      continue;
    }
    system.CloseHandle(it->first);
    // Copied out before erase destroys the entry; erase then returns the iterator to go on with.
    const MenuItem item = it->second;
    it = watched_.erase(it);
    SetupEnded(item);
  }
}

void MenuDetection::DetectOne(MenuItem item) {
  const DetectKeys* keys = DetectKeysOf(main_.menu, item.picture, item.index);
  if (!keys) return;
  const Detection detection = detector_.Detect(*keys);
  const std::vector<std::string>& sections =
      item.picture ? main_.menu.picture_sections : main_.menu.button_sections;
  const size_t n = static_cast<size_t>(item.index);
  const std::string id = n < sections.size() ? sections[n] : ControlName(item);
  main_.services.WriteLog(DetectionRecord(id, *keys, detection));
  detections_[item] = detection;
  Show(item, detection);
}

void MenuDetection::Show(MenuItem item, const Detection& detection) {
  forms::Control* control = main_.form.Find(ControlName(item), item.index);
  if (!control) return;
  const Shown& shown = items_[item];
  const std::string line = DetectionTip(detection);
  // A control that refuses the value keeps what it showed.
  RunStep([&] { control->SetToolTip(shown.tip.empty() ? line : shown.tip + "\r\n" + line); });
  if (item.picture || !shown.pictures) return;
  ButtonRecord& record = main_.menu.g_ButtonRecords[static_cast<size_t>(item.index)];
  const bool installed = detection.state == InstallState::kInstalled;
  // An unchanged state needs no picture loaded; the tooltip has already been renewed.
  if (record.DetectedInstalled == installed) return;
  record.DetectedInstalled = installed;
  const ButtonPictures pictures = PicturesOf(record);
  // A button under the pointer must get the new state's hover picture, or it would look left while
  // still hovered.
  const bool hovered = main_.g_LastFocusButton == item.index && !record.Pic_MouseOver.empty();
  ShowPicture(main_.services.platform.pictures, control,
              hovered ? pictures.hover : pictures.resting);
}

void MenuDetection::Schedule() {
  forms::Control* timer = main_.form.Find(kTimerName);
  if (queue_.empty() && watched_.empty()) {
    if (timer) timer->SetEnabled(false);
    return;
  }
  // Made at the first need and found by name afterwards, so rescheduling adds no second timer.
  if (!timer) timer = &main_.form.AddControl(forms::ControlKind::kTimer, kTimerName);
  // Waiting items set the fast pace even while programs are watched.
  timer->SetInterval(queue_.empty() ? kWatchingInterval : kQueuedInterval);
  timer->SetEnabled(true);
}

const Detection* MenuDetection::Of(MenuItem item) const {
  auto found = detections_.find(item);
  return found == detections_.end() ? nullptr : &found->second;
}

}  // namespace cdmenu
