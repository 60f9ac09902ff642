// The window model: forms and their controls as plain property objects.
// Logic sets properties here; a platform view attached to each object mirrors
// every change onto the real window at once. Without views (native tests) the
// objects simply hold their properties.
//
// Setters raise RunError (380, invalid property value; 438, property not
// supported by this kind of control) when the control refuses the value; the
// property is then left unchanged, so callers may skip the error.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pictures.h"

namespace cdmenu::forms {

using platform::Picture;

enum class ControlKind {
  kCommandButton,
  kLabel,
  kPictureBox,
  kCheckBox,
  kImage,
  kTimer,
  kTextBox,  // multi-line with a vertical scroll bar
};

// Scale modes of a form, as the run time numbers them.
enum ScaleMode : int {
  kScaleUser = 0,
  kScaleTwips = 1,
  kScalePoints = 2,
  kScalePixels = 3,
  kScaleCharacters = 4,
  kScaleInches = 5,
  kScaleMillimeters = 6,
  kScaleCentimeters = 7,
};

enum class Property {
  kCaption,
  kEnabled,
  kVisible,
  kGeometry,
  kTag,
  kToolTip,
  kFont,
  kPicture,
  kZOrder,
  kValue,
  kInterval,
  kLocked,
  kAppearance,
  kBorderStyle,
  kAutoSize,
  kWordWrap,
  kBackStyle,
  kStretch,
};

// Appearance of labels, picture boxes, checkboxes and text boxes.
enum Appearance : int { kAppearanceFlat = 0, kAppearance3D = 1 };
// Border style of labels, picture boxes, images and text boxes.
enum BorderStyle : int { kBorderNone = 0, kBorderFixedSingle = 1 };
// Background of a label.
enum BackStyle : int { kBackTransparent = 0, kBackOpaque = 1 };

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Font& other) const {
    return name == other.name && size == other.size && bold == other.bold &&
           italic == other.italic && underline == other.underline;
  }
};

class Control;
class Form;

// The platform's mirror of one object.
class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void Update(Property what) = 0;
};

class FormView {
 public:
  virtual ~FormView() = default;
  virtual void Update(Property what) = 0;
  // Creates the mirror of a control just added to the form.
  virtual std::unique_ptr<ControlView> CreateControlView(Control& control) = 0;
  // Shows the window modally; returns once it has been closed.
  virtual void ShowModal() = 0;
  // Closes (hides) the window and ends a modal showing.
  virtual void Close() = 0;
};

struct Geometry {  // twips
  double left = 0, top = 0, width = 0, height = 0;
};

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index);

  Form& form() const { return form_; }
  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 for a control outside an array

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);

  // Position and size in the form's current scale unit.
  double left() const;
  double top() const;
  double width() const;
  double height() const;
  void SetLeft(double value);
  void SetTop(double value);
  void SetWidth(double value);   // negative: refused
  void SetHeight(double value);  // negative: refused
  void Move(double left, double top, double width, double height);
  const Geometry& geometry_twips() const { return twips_; }
  void SetGeometryTwips(const Geometry& twips);

  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag);
  const std::string& tool_tip() const { return tool_tip_; }
  void SetToolTip(const std::string& text);
  const Font& font() const { return font_; }
  void SetFont(const Font& font);
  const std::shared_ptr<Picture>& picture() const { return picture_; }
  void SetPicture(std::shared_ptr<Picture> picture);

  // Brings the control in front of its siblings. z_order() grows with every
  // call on any control of the form, so a higher value lies in front.
  void BringToFront();
  long z_order() const { return z_order_; }

  int value() const { return value_; }  // checkbox: 0 unticked, 1 ticked, 2 grey
  void SetValue(int value);
  int interval() const { return interval_; }  // timer, milliseconds
  void SetInterval(int milliseconds);
  bool locked() const { return locked_; }  // text box: read-only
  void SetLocked(bool locked);

  // Styles. Each setter refuses (380) a number it does not know and raises
  // 438 on a kind of control without the property.
  // Appearance (3D at first): labels, picture boxes, checkboxes, text boxes.
  int appearance() const { return appearance_; }
  void SetAppearance(int appearance);
  // BorderStyle (fixed single at first for picture and text boxes, else
  // none): labels, picture boxes, images, text boxes.
  int border_style() const { return border_style_; }
  void SetBorderStyle(int style);
  // AutoSize: labels size themselves to their text (measured by the view);
  // picture boxes take the size of their picture, plus the border, whenever
  // a picture is set or the switch is turned on.
  bool auto_size() const { return auto_size_; }
  void SetAutoSize(bool auto_size);
  // WordWrap: labels only.
  bool word_wrap() const { return word_wrap_; }
  void SetWordWrap(bool word_wrap);
  // BackStyle (opaque at first): labels only.
  int back_style() const { return back_style_; }
  void SetBackStyle(int style);
  // Stretch, the picture stretched to the control's size: images only.
  bool stretch() const { return stretch_; }
  void SetStretch(bool stretch);

  void AttachView(std::unique_ptr<ControlView> view);
  ControlView* view() const { return view_.get(); }

  // Copies look (caption, geometry, font, tooltip, styles), enabled state and
  // picture of another control of the same kind.
  void CopyLookFrom(const Control& other);

 private:
  void Changed(Property what);
  // Raises 438 when the control's kind has no `property` (see control_kinds.h).
  void Require(Property property) const;
  void FitPicture();

  Form& form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  Geometry twips_;
  std::string tag_;
  std::string tool_tip_;
  Font font_;
  std::shared_ptr<Picture> picture_;
  long z_order_ = 0;
  int value_ = 0;
  int interval_ = 0;
  bool locked_ = false;
  int appearance_ = kAppearance3D;
  int border_style_;
  bool auto_size_ = false;
  bool word_wrap_ = false;
  int back_style_ = kBackOpaque;
  bool stretch_ = false;
  std::unique_ptr<ControlView> view_;
};

class Form {
 public:
  // `twips_per_pixel` is the screen's (15 at 96 dots per inch).
  explicit Form(std::string name, double twips_per_pixel = 15.0);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  double twips_per_pixel() const { return twips_per_pixel_; }

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::shared_ptr<Picture> icon() const { return icon_; }
  void SetIcon(std::shared_ptr<Picture> icon);

  int scale_mode() const { return scale_mode_; }
  void SetScaleMode(int mode);  // 0..7; other values refused
  // Twips in one unit of the current scale, horizontally and vertically.
  double TwipsPerUnitX() const;
  double TwipsPerUnitY() const;

  // Outer size, always in twips.
  double width() const { return width_; }
  double height() const { return height_; }
  void SetWidth(double twips);
  void SetHeight(double twips);
  double left() const { return left_; }
  double top() const { return top_; }
  void SetPosition(double left_twips, double top_twips);
  // Inner (client) size in the current scale unit.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // The border and caption: outer size less inner size, in twips.
  void SetFrameTwips(double width, double height);
  // Sets the outer size so that the inner (client) area is width x height
  // twips with the border and caption known now: a window of fixed design
  // keeps every control of its design inside. Refuses (380) a negative size
  // and then leaves the size unchanged.
  void SetClientSizeTwips(double width, double height);

  // Adds a control; an element of a control array has index >= 0.
  Control& AddControl(ControlKind kind, const std::string& name, int index = -1);
  // nullptr when there is none. Takes logarithmic time: a menu file may
  // create tens of thousands of elements, each looked up by name and index.
  Control* Find(const std::string& name, int index = -1) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  long NextZOrder() { return ++z_counter_; }

  void AttachView(std::unique_ptr<FormView> view);
  FormView* view() const { return view_.get(); }

  // Shows the form modally (returns when it is closed); without a view it
  // returns at once. Close ends the showing.
  void ShowModal();
  void Close();

  // Called by the platform when the user clicks a control (or the logic
  // raises a click), and by the timer when it fires.
  std::function<void(Control&)> on_click;
  std::function<void(Control&)> on_timer;
  // The pointer moved over a control, or over the window's background (null;
  // the background image counts as background).
  std::function<void(Control*)> on_mouse_move;
  // The user asked to close the window (its close button). Unset: it closes.
  std::function<void()> on_close;

 private:
  void Changed(Property what);

  std::string name_;
  double twips_per_pixel_;
  std::string caption_;
  std::shared_ptr<Picture> icon_;
  int scale_mode_ = kScaleTwips;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  double frame_width_ = 0, frame_height_ = 0;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::pair<std::string, int>, Control*> by_name_;  // the same controls
  long z_counter_ = 0;
  std::unique_ptr<FormView> view_;
};

}  // namespace cdmenu::forms
