// The present devices as SetupAPI lists them (all classes): one listing
// holds each device's hardware and compatible IDs and keeps the device set
// open, so that the driver keys of the devices asked about are read later
// from the same listing. A listing can be made on a thread of its own
// (DeviceListingAhead) while the window goes on answering.
#pragma once

#include <windows.h>
// Declared after windows.h, on which it builds.
#include <setupapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/installed_software.h"
#include "win32/handles.h"

namespace cdmenu::win32 {

class DeviceListing {
 public:
  DeviceListing() = default;
  ~DeviceListing();  // the device set is destroyed
  DeviceListing(const DeviceListing&) = delete;
  DeviceListing& operator=(const DeviceListing&) = delete;

  // Lists the present devices and their IDs (setupapi.dll is loaded for it).
  // False when SetupAPI is missing or refuses the listing; nothing is kept then.
  bool List();
  // The devices listed (those with at least one ID), with the driver values
  // (DriverVersion, DriverDate, InfPath, MatchingDeviceId) of each device
  // whose IDs `wanted` accepts. Only after List answered true.
  std::vector<platform::PresentDevice> Devices(const platform::DriverWanted& wanted);

 private:
  struct Listed {
    SP_DEVINFO_DATA data;
    std::vector<std::string> ids;
  };
  HDEVINFO set_ = INVALID_HANDLE_VALUE;
  std::vector<Listed> listed_;
};

// A DeviceListing made on a thread of its own, started by the constructor.
// The thread first destroys `retired`, an earlier listing, since destroying
// a device set can take as long as listing it (Wine: 140 ms for 200
// devices) and the window is not to wait for either.
class DeviceListingAhead {
 public:
  explicit DeviceListingAhead(std::unique_ptr<DeviceListing> retired = nullptr);
  ~DeviceListingAhead();  // waits for the thread
  DeviceListingAhead(const DeviceListingAhead&) = delete;
  DeviceListingAhead& operator=(const DeviceListingAhead&) = delete;

  // Whether the thread is still listing.
  bool UnderWay() const;
  // Waits for the thread to end, then hands over its listing, once; null
  // when the listing failed. When no thread could be started the listing is
  // made here, on the calling thread.
  std::unique_ptr<DeviceListing> Take();

 private:
  static unsigned __stdcall Thread(void* self);

  std::unique_ptr<DeviceListing> retired_;
  std::unique_ptr<DeviceListing> listing_ = std::make_unique<DeviceListing>();
  bool listed_ = false;  // written by the thread, read once it has ended
  UniqueHandle thread_;
};

}  // namespace cdmenu::win32
