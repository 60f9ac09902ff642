/*
 * Takes a picture's size from its leading text: "IMAGE 40x30" gives 40 and 30, while "IMAGE 40x"
 * fails with the width already written.
 */
#include "fakes/fake_pictures.h"

#include <cstdio>

namespace cdmenu::testing {

bool MeasureTestPicture(const std::string& bytes, int* width, int* height) {
  return std::sscanf(bytes.c_str(), "IMAGE %dx%d", width, height) == 2;
}

}  // namespace cdmenu::testing
