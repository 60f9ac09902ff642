/*
 * Builds the checked CD's machine: the host folder mounted as the program's drive, an in-memory
 * temporary folder beside it, a start rule tied to those files, and modal forms accepted on
 * opening so start-up does not wait.
 */
#include "cd_platform.h"

#include "headless/program_starts.h"

namespace cdcheck {

CdFiles::CdFiles(std::string cd_folder) : cd_folder_(std::move(cd_folder)) {
  MountHostFolder(kCdDrive, cd_folder_);
  AddFolder(kTempFolder);
}

CdSystem::CdSystem(CdFiles& files, std::string program_folder, std::string command_line) {
  temp_path = kTempFolder;
  this->program_folder = std::move(program_folder);
  this->command_line = std::move(command_line);
  on_start = headless::StartExistingPrograms(files);
}

RecordingWindows::RecordingWindows() {
  frame_width = kFrameWidthPixels * 15.0;
  frame_height = kFrameHeightPixels * 15.0;
  on_modal = [](cdmenu::forms::Form& form) { headless::ClickByCaption(form, "Accept"); };
}

}  // namespace cdcheck
