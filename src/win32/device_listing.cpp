#include "win32/device_listing.h"

#include <process.h>

#include "common/text.h"
#include "win32/registry_string.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

// The SetupAPI calls, found in setupapi.dll when first used.
struct SetupApi {
  using GetClassDevs = HDEVINFO(WINAPI*)(const GUID*, PCSTR, HWND, DWORD);
  using EnumDeviceInfo = BOOL(WINAPI*)(HDEVINFO, DWORD, PSP_DEVINFO_DATA);
  using GetProperty = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD,
                                    PDWORD);
  using OpenDevRegKey = HKEY(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, DWORD, DWORD, REGSAM);
  using DestroyList = BOOL(WINAPI*)(HDEVINFO);

  GetClassDevs get_class_devs =
      SystemFunction<GetClassDevs>("setupapi.dll", "SetupDiGetClassDevsA");
  EnumDeviceInfo enum_device_info =
      SystemFunction<EnumDeviceInfo>("setupapi.dll", "SetupDiEnumDeviceInfo");
  GetProperty get_property =
      SystemFunction<GetProperty>("setupapi.dll", "SetupDiGetDeviceRegistryPropertyA");
  OpenDevRegKey open_dev_reg_key =
      SystemFunction<OpenDevRegKey>("setupapi.dll", "SetupDiOpenDevRegKey");
  DestroyList destroy_list =
      SystemFunction<DestroyList>("setupapi.dll", "SetupDiDestroyDeviceInfoList");

  bool Complete() const {
    return get_class_devs && enum_device_info && get_property && open_dev_reg_key && destroy_list;
  }
};

// Made once, by whichever thread lists first (the compiler guards the
// initialisation); read-only afterwards.
const SetupApi& Api() {
  static const SetupApi api;
  return api;
}

// The strings of a REG_MULTI_SZ device property, upper case.
void AddIds(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, std::vector<std::string>* ids) {
  const SetupApi& api = Api();
  DWORD type = 0, size = 0;
  api.get_property(set, device, property, &type, nullptr, 0, &size);
  if (size == 0) return;
  std::vector<char> data(size + 2, '\0');
  if (!api.get_property(set, device, property, &type, reinterpret_cast<BYTE*>(data.data()), size,
                        nullptr) ||
      type != REG_MULTI_SZ) {
    return;
  }
  for (const char* id = data.data(); *id; id += std::string(id).size() + 1) {
    ids->push_back(ToUpper(id));
  }
}

}  // namespace

DeviceListing::~DeviceListing() {
  if (set_ != INVALID_HANDLE_VALUE) Api().destroy_list(set_);
}

bool DeviceListing::List() {
  const SetupApi& api = Api();
  if (!api.Complete()) return false;
  HDEVINFO set = api.get_class_devs(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
  if (set == INVALID_HANDLE_VALUE) return false;
  set_ = set;
  Listed device = {};
  device.data.cbSize = sizeof device.data;
  for (DWORD i = 0; api.enum_device_info(set_, i, &device.data); ++i) {
    device.ids.clear();
    AddIds(set_, &device.data, SPDRP_HARDWAREID, &device.ids);
    AddIds(set_, &device.data, SPDRP_COMPATIBLEIDS, &device.ids);
    if (!device.ids.empty()) listed_.push_back(device);
  }
  return true;
}

std::vector<platform::PresentDevice> DeviceListing::Devices(const platform::DriverWanted& wanted) {
  const SetupApi& api = Api();
  std::vector<platform::PresentDevice> devices;
  devices.reserve(listed_.size());
  for (Listed& listed : listed_) {
    platform::PresentDevice device;
    device.ids = listed.ids;
    if (wanted(device.ids)) {
      HKEY driver =
          api.open_dev_reg_key(set_, &listed.data, DICS_FLAG_GLOBAL, 0, DIREG_DRV, KEY_READ);
      if (driver != nullptr && driver != INVALID_HANDLE_VALUE) {
        UniqueRegKey key(driver);
        device.driver_version = RegistryString(driver, "DriverVersion");
        device.driver_date = RegistryString(driver, "DriverDate");
        device.inf_path = RegistryString(driver, "InfPath");
        device.matching_device_id = RegistryString(driver, "MatchingDeviceId");
        device.has_driver = !device.driver_version.empty() || !device.inf_path.empty();
      }
    }
    devices.push_back(std::move(device));
  }
  return devices;
}

DeviceListingAhead::DeviceListingAhead(std::unique_ptr<DeviceListing> retired)
    : retired_(std::move(retired)),
      thread_(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &Thread, this, 0, nullptr))) {}

DeviceListingAhead::~DeviceListingAhead() {
  if (thread_) WaitForSingleObject(thread_.get(), INFINITE);
}

unsigned __stdcall DeviceListingAhead::Thread(void* self) {
  auto* ahead = static_cast<DeviceListingAhead*>(self);
  try {
    ahead->retired_.reset();
    ahead->listed_ = ahead->listing_->List();
  } catch (...) {  // out of memory: the listing failed
    ahead->listed_ = false;
  }
  return 0;
}

bool DeviceListingAhead::UnderWay() const {
  return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT;
}

std::unique_ptr<DeviceListing> DeviceListingAhead::Take() {
  if (thread_) {
    WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
  } else if (listing_) {  // no thread: listed here
    retired_.reset();
    listed_ = listing_->List();
  }
  if (!listed_) listing_.reset();
  return std::move(listing_);
}

}  // namespace cdmenu::win32
