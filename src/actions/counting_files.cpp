/*
 * Wraps each file it opens so that successful writes through any of them add to one shared byte
 * total.
 */
#include "actions/counting_files.h"

namespace cdmenu {
namespace {

class CountingOutput : public platform::OutputFile {
 public:
  CountingOutput(std::unique_ptr<platform::OutputFile> file, std::shared_ptr<uint64_t> written,
                 std::function<void(uint64_t)> on_write)
      : file_(std::move(file)), written_(std::move(written)), on_write_(std::move(on_write)) {}
  bool Write(const void* data, size_t size) override {
    bool ok = file_->Write(data, size);
    // A failed write adds nothing, even if part of it reached the disk.
    if (ok) {
      *written_ += size;
      // The callback gets the running total, not this write's size: from zero, writes of 100 and
      // 50 bytes report 100, then 150.
      if (on_write_) on_write_(*written_);
    }
    return ok;
  }
  bool DiskFull() const override { return file_->DiskFull(); }

 private:
  std::unique_ptr<platform::OutputFile> file_;
  // Shared ownership keeps the total valid for as long as the file is open.
  std::shared_ptr<uint64_t> written_;
  std::function<void(uint64_t)> on_write_;
};

}  // namespace

std::unique_ptr<platform::OutputFile> CountingFileSystem::OpenWrite(const std::string& path,
                                                                    platform::WriteMode mode) {
  std::unique_ptr<platform::OutputFile> file = files_.OpenWrite(path, mode);
  if (!file) return nullptr;
  return std::make_unique<CountingOutput>(std::move(file), written_, on_write);
}

}  // namespace cdmenu
