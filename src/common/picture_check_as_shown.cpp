#include "common/picture_check.h"
#include "common/png_decoder.h"

namespace cdmenu {

// Apart from the check itself, so that the program (which decodes a PNG file
// once, after the check) does not carry it.
PictureCheck CheckPictureAsShown(std::string_view bytes) {
  PictureCheck check = CheckPicture(bytes);
  if (!check.ok || check.format != "PNG") return check;
  PngPixels pixels;
  std::string damage;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!DecodePng(data, bytes.size(), &pixels, &damage) && !damage.empty()) {
    check = PictureCheck();
    check.format = "PNG";
    check.problem = damage;
  }
  return check;
}

}  // namespace cdmenu
