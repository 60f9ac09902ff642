/*
 * Has NotePicture judge the picture's bytes and turns the resulting fate into at most one finding,
 * then checks the shape of icons separately. The two fates without a usable picture end the rule
 * early, so the shape check runs on pictures that have a size.
 */
#include "lint_picture_rules.h"

#include "picture_notes.h"

namespace cdcheck {

void LintPictureFile(const ConfigFile& file, const Section& section, const KeyLine& key,
                     const std::string& name, LintContext& c) {
  const std::string where = " (" + key.key + " in " + SectionName(section) + ")";
  const PictureNote note = NotePicture(c.cd.ReadFile(name));
  switch (note.fate) {
    case PictureFate::kMissing:
      c.Add(file.name, key.line, Severity::kError, "missing picture " + name + where);
      return;
    case PictureFate::kDoesNotLoad:
      c.Add(file.name, key.line, Severity::kError,
            "picture " + name + " does not load as an image: " + note.why + where);
      return;
    case PictureFate::kNeedsGdiplus:
      c.Add(file.name, key.line, Severity::kWarning,
            "picture " + name + " has " + note.why +
                ": only GDI+ loads it, slower, and where GDI+ is missing (Windows 2000 without "
                "it) it is not shown; convert it with \"" +
                ConvertCommand(name) + "\"" + where);
      // The warning does not end the rule: an icon that needs GDI+ can also be reported as not
      // square.
      break;
    case PictureFate::kShown:
      break;
  }
  // A 32x32 icon passes, a 48x32 one is reported.
  if (key.key == "Icon" && note.width != note.height) {
    c.Add(file.name, key.line, Severity::kWarning,
          "Icon picture " + name + " is " + std::to_string(note.width) + "x" +
              std::to_string(note.height) +
              " pixels: window icons are square, so Windows squeezes it; use a square picture "
              "(an ICO file, or a 32x32 or 48x48 PNG)" +
              where);
  }
}

}  // namespace cdcheck
