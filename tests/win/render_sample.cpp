// render_sample.exe OUTPUT.png: builds a sample menu window through the
// window model (labels over a background picture, a logo, picture buttons
// of which one is disabled, a checkbox with its label, the company line),
// shows it, and saves what the screen shows of it as a PNG file for review.
//
// Without a window manager Wine draws window frames only when told so in its
// registry before the program starts: the program sets that and runs itself
// once more.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "win32/gdiplus_api.h"
#include "win32/handles.h"
#include "win32/pictures.h"
#include "win32/window_views.h"

namespace {

using cdmenu::forms::Control;
using cdmenu::forms::ControlKind;
using cdmenu::forms::Form;
using cdmenu::platform::Picture;

// Marks the second run. Without it the child would take the same branch as its parent and start
// yet another copy.
constexpr char kChildFlag[] = "--drawn-frames";

// Each char becomes one wide character without any code page conversion, which is right for ASCII
// text.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A picture drawn by `paint` on a transparent bitmap of the given size.
template <typename Paint>
std::shared_ptr<Picture> Drawn(int width, int height, Paint paint) {
  // The bitmap has an alpha channel, so whatever `paint` leaves untouched stays transparent in the
  // finished picture.
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
  {
    // The inner block destroys the Graphics before the bitmap is turned into a Picture, so all
    // drawing has reached the bitmap by then.
    Gdiplus::Graphics graphics(bitmap.get());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    paint(graphics);
  }
  return cdmenu::win32::PictureOfBitmap(*bitmap);
}

std::shared_ptr<Picture> Background() {
  return Drawn(400, 300, [](Gdiplus::Graphics& g) {
    Gdiplus::LinearGradientBrush sky(Gdiplus::Point(0, 0), Gdiplus::Point(400, 300),
                                     Gdiplus::Color(255, 214, 230, 245),
                                     Gdiplus::Color(255, 250, 252, 255));
    g.FillRectangle(&sky, 0, 0, 400, 300);
    Gdiplus::SolidBrush ring(Gdiplus::Color(60, 70, 130, 200));
    // Both circles reach past the bitmap and are clipped at its edges: this one spans 250 to 510
    // across a width of 400. Their low alpha of 60 lets the gradient show through.
    g.FillEllipse(&ring, 250, 150, 260, 260);
    g.FillEllipse(&ring, 300, -80, 160, 160);
  });
}

std::shared_ptr<Picture> Logo() {
  return Drawn(160, 300, [](Gdiplus::Graphics& g) {
    Gdiplus::LinearGradientBrush band(Gdiplus::Point(0, 0), Gdiplus::Point(0, 300),
                                      Gdiplus::Color(255, 20, 50, 110),
                                      Gdiplus::Color(255, 40, 110, 180));
    g.FillRectangle(&band, 0, 0, 160, 300);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 15, Gdiplus::FontStyleBold,
                       Gdiplus::UnitPixel);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    g.DrawString(L"QUENTARBIX", -1, &font, Gdiplus::PointF(18, 24), &white);
    Gdiplus::Pen trace(Gdiplus::Color(160, 150, 210, 255), 2);
    // Each line rises 20 pixels from left to right, and the next one starts 36 lower: the first
    // runs from y 90 to 70, the last from 270 to 250. The square drawn afterwards covers the
    // middle of those it crosses.
    for (int i = 0; i < 6; ++i) g.DrawLine(&trace, 20, 90 + 36 * i, 140, 70 + 36 * i);
    Gdiplus::SolidBrush chip(Gdiplus::Color(255, 30, 30, 40));
    g.FillRectangle(&chip, 50, 180, 60, 60);
  });
}

// The circle and the text rectangle share the same bounds, so centring the sign in the rectangle
// also centres it in the circle. Capturing by reference is fine because Drawn calls the lambda
// before it returns.
std::shared_ptr<Picture> Icon(Gdiplus::Color colour, const wchar_t* sign) {
  return Drawn(37, 37, [&](Gdiplus::Graphics& g) {
    Gdiplus::SolidBrush fill(colour);
    g.FillEllipse(&fill, 2, 2, 33, 33);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 16, Gdiplus::FontStyleBold,
                       Gdiplus::UnitPixel);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    Gdiplus::StringFormat centre;
    centre.SetAlignment(Gdiplus::StringAlignmentCenter);
    centre.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    g.DrawString(sign, -1, &font, Gdiplus::RectF(2, 2, 33, 33), &centre, &white);
  });
}

cdmenu::forms::Font SansSerif(double size, bool bold = false) {
  cdmenu::forms::Font font;
  font.size = size;
  font.bold = bold;
  return font;
}

// Returns the new control so that a caller can adjust it further, as the heading does with
// SetAutoSize. The transparent back style lets the background picture show behind the text.
Control& Label(Form& form, int index, const std::string& caption, cdmenu::forms::Geometry at,
               double size = 9.75, bool bold = false) {
  Control& label = form.AddControl(ControlKind::kLabel, "lblText", index);
  label.SetGeometryTwips(at);
  label.SetFont(SansSerif(size, bold));
  label.SetCaption(caption);
  label.SetBackStyle(cdmenu::forms::kBackTransparent);
  return label;
}

// Positions and sizes are in twips. At 15 twips per pixel the form's 8520 by 6135 come to 568 by
// 409 pixels.
void BuildSample(Form& form) {
  form.SetCaption("QUENTARBIX Server Systems and Motherboards Drivers & Tools Setup CD");
  form.SetWidth(8520);
  form.SetHeight(6135);

  Control& background = form.AddControl(ControlKind::kImage, "imgBK");
  background.SetPicture(Background());
  background.SetStretch(true);
  // The width is what remains to the right of 2760, so the picture ends at the form's inner edge.
  // The form therefore needs its size before this line.
  background.Move(2760, 0, form.ScaleWidth() - 2760, form.ScaleHeight());

  Control& logo = form.AddControl(ControlKind::kPictureBox, "picLogo", 1);
  logo.SetGeometryTwips({120, 240, 2520, 5370});
  logo.SetAutoSize(true);
  logo.SetPicture(Logo());
  logo.SetToolTip("QUENTARBIX");

  Label(form, 1, "Drivers and Tools", {3000, 240, 4000, 400}, 12, true).SetAutoSize(true);
  struct Entry {
    const char* caption;
    Gdiplus::Color colour;
    const wchar_t* sign;
    bool enabled;
  };
  const Entry entries[] = {
      {"Chipset driver", Gdiplus::Color(255, 40, 150, 70), L"C", true},
      {"Network driver (Intel LAN)", Gdiplus::Color(255, 30, 100, 200), L"N", true},
      {"Video driver (ATI)", Gdiplus::Color(255, 230, 120, 20), L"V", true},
      {"RAID driver (not for this system)", Gdiplus::Color(255, 150, 50, 160), L"R", false},
  };
  // Buttons take the indexes 1 to 4, while their labels take 2 to 5 because the heading already
  // uses lblText 1. The rows start at 960, 1800, 2640 and 3480. A side of 615 twips is 41 pixels
  // at 15 twips each, which leaves 2 pixels around the 37-pixel icon.
  for (int i = 0; i < 4; ++i) {
    double top = 960 + 840.0 * i;
    Control& button = form.AddControl(ControlKind::kCommandButton, "cmdButton", i + 1);
    button.SetGeometryTwips({3000, top, 615, 615});
    button.SetPicture(Icon(entries[i].colour, entries[i].sign));
    button.SetToolTip(std::string("Install the ") + entries[i].caption);
    button.SetEnabled(entries[i].enabled);
    Label(form, i + 2, entries[i].caption, {3840, top + 180, 4400, 300});
  }

  Control& box = form.AddControl(ControlKind::kCheckBox, "chkLabel", 1);
  box.SetGeometryTwips({3000, 4500, 200, 200});
  box.SetCaption("Show this menu when Windows starts");
  box.SetValue(1);
  // The box is only 200 twips wide, so a separate label carries the visible text; it starts at
  // 3200, exactly where the box ends.
  Control& box_label = form.AddControl(ControlKind::kLabel, "lblCheckbox");
  box_label.SetGeometryTwips({3200, 4500, 4200, 255});
  box_label.SetFont(SansSerif(8.25));
  box_label.SetCaption("Show this menu when Windows starts");
  box_label.SetBackStyle(cdmenu::forms::kBackTransparent);

  Control& copy = form.AddControl(ControlKind::kLabel, "lblCopy");
  copy.SetGeometryTwips({240, 4920, 2400, 400});
  copy.SetFont(SansSerif(8.25));
  copy.SetWordWrap(true);
  copy.SetCaption("Copyright (C) QUENTARBIX Corporation. All rights reserved.");
  copy.SetEnabled(false);

  Control& check = form.AddControl(ControlKind::kCommandButton, "cmdINICheck");
  check.SetGeometryTwips({7000, 5300, 1215, 375});
  check.SetCaption("INI Checking");
}

// GDI+ has to be running, since the encoder list comes from it. Returns false and leaves `clsid`
// untouched when no PNG encoder is listed.
bool PngEncoder(CLSID* clsid) {
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  // The size is in bytes and exceeds `count` structures, because the strings they point to lie in
  // the same block. The buffer must therefore stay alive while MimeType is read.
  std::vector<BYTE> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, size, encoders);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(encoders[i].MimeType) == L"image/png") {
      *clsid = encoders[i].Clsid;
      return true;
    }
  }
  return false;
}

// What the screen shows of the window, frame and all, saved as PNG.
bool SaveScreenshot(HWND window, const std::string& path) {
  // These are screen coordinates, so they serve directly as the source position of the copy.
  // Anything that covers the window at that moment would be copied too.
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  cdmenu::win32::WindowDc screen;
  // Made compatible with the screen and not with the memory DC: a new memory DC holds a one-pixel
  // monochrome bitmap, and a bitmap made to match it would lose the colours.
  cdmenu::win32::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  cdmenu::win32::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  {
    // The inner block ends the selection before GDI+ reads the bitmap, which must not be selected
    // into a DC at that time.
    cdmenu::win32::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
  }
  CLSID png;
  if (!PngEncoder(&png)) return false;
  Gdiplus::Bitmap image(bitmap.get(), nullptr);
  return image.Save(Wide(path).c_str(), &png, nullptr) == Gdiplus::Ok;
}

// Sets Wine's "draw the frames yourself" and runs this program again with
// `output`; returns its exit code.
int RunWithDrawnFrames(const std::string& output) {
  HKEY key = nullptr;
  // If the key cannot be opened, the program still runs its second copy, just without the setting.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(key, "Decorated", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
  }
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // The quotes keep a program or output path with spaces together as one argument. With the flag
  // the child sees three arguments, which is how main recognises it.
  std::string command = std::string("\"") + program + "\" " + kChildFlag + " \"" + output + "\"";
  // CreateProcessA takes the command line as a writable buffer, hence the copy with its own
  // terminator.
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "cannot run %s\n", program);
    return 1;
  }
  cdmenu::win32::UniqueHandle process_handle(process.hProcess);
  cdmenu::win32::UniqueHandle thread_handle(process.hThread);
  // The wait ends after two minutes at the latest. A child that is still running then gives
  // STILL_ACTIVE, 259, which is not zero and so does not count as success.
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return RunWithDrawnFrames(argv[1]);
  if (argc != 3 || std::string(argv[1]) != kChildFlag) {
    std::fprintf(stderr, "usage: render_sample OUTPUT.png\n");
    return 2;
  }
  const std::string output = argv[2];
  // Declared before the form, so it is destroyed after it: the form's pictures are released while
  // GDI+ is still running.
  cdmenu::win32::Win32PictureLoader gdiplus;  // keeps GDI+ running
  gdiplus.StartGdiplus();
  Form form("fomMain", cdmenu::win32::ScreenTwipsPerPixel());
  cdmenu::win32::AttachWin32Views(form, GetModuleHandleA(nullptr));
  BuildSample(form);
  cdmenu::win32::ShowCentred(form);
  HWND window = cdmenu::win32::FormWindow(form);
  // The first button with the keyboard focus, as after a Tab.
  formtest::Pump(window, 500);
  formtest::PressKey(VK_TAB);
  formtest::Pump(window, 1500);
  // Without an invalidate flag this repaints nothing new; it only makes the window and its
  // children finish pending painting before the screen is copied.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  formtest::Pump(window, 500);
  if (!SaveScreenshot(window, output)) {
    std::fprintf(stderr, "cannot save %s\n", output.c_str());
    return 1;
  }
  std::printf("saved %s\n", output.c_str());
  return 0;
}
