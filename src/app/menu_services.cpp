/*
 * Builds the zip unpacker at the first request and keeps it. Setting another destroys the current
 * one, which ends references handed out earlier.
 */
#include "app/menu_services.h"

#include "actions/zip_unpacker.h"

namespace cdmenu {

MenuServices::~MenuServices() = default;

ArchiveUnpacker& MenuServices::Unpacker() {
  if (!unpacker_) {
    unpacker_ =
        std::make_unique<ZipUnpacker>(platform.files, actions ? actions->unicode_files : nullptr);
  }
  return *unpacker_;
}

void MenuServices::SetUnpacker(std::unique_ptr<ArchiveUnpacker> unpacker) {
  unpacker_ = std::move(unpacker);
}

}  // namespace cdmenu
