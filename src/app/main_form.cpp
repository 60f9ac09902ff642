#include "app/main_form.h"

namespace cdmenu {

MainForm::MainForm(platform::Platform& p, double twips_per_pixel)
    : platform(p), registry(p.registry), log(p.files, p.system), form("fomMain", twips_per_pixel) {
  CreateMainFormDesign(form);
}

}  // namespace cdmenu
