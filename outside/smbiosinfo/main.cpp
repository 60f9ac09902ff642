// SMBiosInfo.exe, the CD's board-model probe: the menu program starts it
// (minimized, without waiting) when the registry holds no board model yet,
// and then polls for the value this program stores.
//
// Exit codes: 0 the model was stored; 1 the firmware reports no board
// product name, nothing stored; 2 a name was found but could not be stored.
#include <windows.h>

#include <optional>
#include <string_view>

#include "firmware_table.h"
#include "model_store.h"
#include "smbios.h"

namespace {

constexpr int kStored = 0;
constexpr int kNoBoardName = 1;
constexpr int kNotStored = 2;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  smbiosinfo::HeapBuffer raw = smbiosinfo::ReadSmbiosTable();
  std::optional<std::string_view> name = smbiosinfo::BaseboardProductName(raw.data(), raw.size());
  if (!name) return kNoBoardName;
  return smbiosinfo::StoreBoardModel(*name) ? kStored : kNotStored;
}
