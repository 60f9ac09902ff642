// Pictures for native tests: files whose content starts with "IMAGE WxH"
// load as pictures of that size; anything else is not an image.
#pragma once

#include "headless/pictures.h"

namespace cdmenu::testing {

using FakePicture = headless::FilePicture;
using headless::PicturePath;

// The size a test picture file names.
bool MeasureTestPicture(const std::string& bytes, int* width, int* height);

class FakePictureLoader : public headless::PictureLoader {
 public:
  explicit FakePictureLoader(headless::FileSystem& files)
      : headless::PictureLoader(files, MeasureTestPicture) {}
};

}  // namespace cdmenu::testing
