/*
 * Holds the state of forms and their controls apart from the windows that display it. A control
 * setter checks that the kind has the property, checks the value where it has limits, stores it
 * and then tells the view, so a refused call changes nothing. Without a view the state is just
 * kept, and a view can be attached later. Positions and sizes are stored in twips; the form's
 * scale mode converts a control's on the way in and out. The form owns its controls and finds them
 * by name and index.
 */
#include "forms/window_model.h"

#include "common/run_error.h"
#include "forms/control_kinds.h"

namespace cdmenu::forms {
namespace {

void RefuseValue() { throw RunError(kErrInvalidProperty, "Invalid property value"); }

void RequireZeroOrOne(int value) {
  if (value != 0 && value != 1) RefuseValue();
}

}  // namespace

Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : form_(form),
      kind_(kind),
      name_(std::move(name)),
      index_(index),
      border_style_(InitialBorderStyle(kind)) {}

void Control::Require(Property property) const {
  if (!HasProperty(kind_, property)) {
    throw RunError(kErrNotSupported, "Object doesn't support this property or method");
  }
}

void Control::Changed(Property what) {
  if (view_) view_->Update(what);
}

void Control::SetCaption(const std::string& caption) {
  Require(Property::kCaption);
  caption_ = caption;
  Changed(Property::kCaption);
}

void Control::SetEnabled(bool enabled) {
  Require(Property::kEnabled);
  enabled_ = enabled;
  Changed(Property::kEnabled);
}

void Control::SetVisible(bool visible) {
  Require(Property::kVisible);
  visible_ = visible;
  Changed(Property::kVisible);
}

// Read back in the form's current unit, so a new scale mode changes the number, not the place: 100
// pixels at 15 twips each are stored as 1500 and read 75 in points.
double Control::left() const { return twips_.left / form_.TwipsPerUnitX(); }
double Control::top() const { return twips_.top / form_.TwipsPerUnitY(); }
double Control::width() const { return twips_.width / form_.TwipsPerUnitX(); }
double Control::height() const { return twips_.height / form_.TwipsPerUnitY(); }

// Works on a copy, so that twips_ stays as it was if SetGeometryTwips refuses the kind or the
// size.
void Control::SetLeft(double value) {
  Geometry g = twips_;
  g.left = value * form_.TwipsPerUnitX();
  SetGeometryTwips(g);
}

void Control::SetTop(double value) {
  Geometry g = twips_;
  g.top = value * form_.TwipsPerUnitY();
  SetGeometryTwips(g);
}

void Control::SetWidth(double value) {
  Geometry g = twips_;
  g.width = value * form_.TwipsPerUnitX();
  SetGeometryTwips(g);
}

void Control::SetHeight(double value) {
  Geometry g = twips_;
  g.height = value * form_.TwipsPerUnitY();
  SetGeometryTwips(g);
}

void Control::Move(double left, double top, double width, double height) {
  SetGeometryTwips({left * form_.TwipsPerUnitX(), top * form_.TwipsPerUnitY(),
                    width * form_.TwipsPerUnitX(), height * form_.TwipsPerUnitY()});
}

void Control::SetGeometryTwips(const Geometry& twips) {
  Require(Property::kGeometry);
  // Only sizes are limited here; a negative left or top is accepted and places the control's
  // corner outside the form's area.
  if (twips.width < 0 || twips.height < 0) RefuseValue();
  twips_ = twips;
  Changed(Property::kGeometry);
}

void Control::SetTag(const std::string& tag) {
  Require(Property::kTag);
  tag_ = tag;
  Changed(Property::kTag);
}

void Control::SetToolTip(const std::string& text) {
  Require(Property::kToolTip);
  tool_tip_ = text;
  Changed(Property::kToolTip);
}

void Control::SetFont(const Font& font) {
  Require(Property::kFont);
  if (font.size <= 0 || font.size > 2160) RefuseValue();
  font_ = font;
  Changed(Property::kFont);
}

void Control::SetPicture(std::shared_ptr<Picture> picture) {
  Require(Property::kPicture);
  picture_ = std::move(picture);
  Changed(Property::kPicture);
  // Comes after the picture is stored, since FitPicture measures picture_; a null picture is
  // accepted and leaves the size as it is.
  FitPicture();
}

// Gives an auto-sized picture box the size of its picture plus the border on both sides: 100
// pixels with a 3D border at 15 twips per pixel make (100 + 4) * 15 = 1560 twips. Left and top
// stay.
void Control::FitPicture() {
  if (kind_ != ControlKind::kPictureBox || !auto_size_ || !picture_) return;
  // A single border is two pixels wide on each side when drawn in 3D, one when flat.
  int border = border_style_ == kBorderNone ? 0 : appearance_ == kAppearance3D ? 2 : 1;
  double tpp = form_.twips_per_pixel();
  // In floating point: the sizes come from a file, and may be as large as an int.
  twips_.width = (static_cast<double>(picture_->width_pixels()) + 2 * border) * tpp;
  twips_.height = (static_cast<double>(picture_->height_pixels()) + 2 * border) * tpp;
  Changed(Property::kGeometry);
}

void Control::BringToFront() {
  Require(Property::kZOrder);
  z_order_ = form_.NextZOrder();
  Changed(Property::kZOrder);
}

void Control::SetValue(int value) {
  Require(Property::kValue);
  if (value < 0 || value > 2) RefuseValue();
  // Ends here for an unchanged value, so a click handler that sets the same value again does not
  // call itself endlessly.
  if (value == value_) return;
  value_ = value;
  Changed(Property::kValue);
  // A changed tick is handled as a click, whoever changed it.
  if (form_.on_click) form_.on_click(*this);
}

void Control::SetInterval(int milliseconds) {
  Require(Property::kInterval);
  if (milliseconds < 0 || milliseconds > 65535) RefuseValue();
  interval_ = milliseconds;
  Changed(Property::kInterval);
}

void Control::SetLocked(bool locked) {
  Require(Property::kLocked);
  locked_ = locked;
  Changed(Property::kLocked);
}

void Control::SetAppearance(int appearance) {
  Require(Property::kAppearance);
  RequireZeroOrOne(appearance);
  appearance_ = appearance;
  Changed(Property::kAppearance);
}

void Control::SetBorderStyle(int style) {
  Require(Property::kBorderStyle);
  RequireZeroOrOne(style);
  border_style_ = style;
  Changed(Property::kBorderStyle);
}

void Control::SetAutoSize(bool auto_size) {
  Require(Property::kAutoSize);
  auto_size_ = auto_size;
  Changed(Property::kAutoSize);
  // Switching on fits a picture box to the picture it already has; switching off keeps the last
  // size.
  FitPicture();
}

void Control::SetWordWrap(bool word_wrap) {
  Require(Property::kWordWrap);
  word_wrap_ = word_wrap;
  Changed(Property::kWordWrap);
}

void Control::SetBackStyle(int style) {
  Require(Property::kBackStyle);
  RequireZeroOrOne(style);
  back_style_ = style;
  Changed(Property::kBackStyle);
}

void Control::SetStretch(bool stretch) {
  Require(Property::kStretch);
  stretch_ = stretch;
  Changed(Property::kStretch);
}

void Control::AttachView(std::unique_ptr<ControlView> view) { view_ = std::move(view); }

// Copies the fields directly, without the setters' checks, so the two kinds are not compared.
// Geometry goes over in twips, independent of either form's unit, and the picture object is
// shared. Name, index, tag, visibility, value, interval, lock and stacking order stay the
// control's own.
void Control::CopyLookFrom(const Control& other) {
  caption_ = other.caption_;
  enabled_ = other.enabled_;
  twips_ = other.twips_;
  font_ = other.font_;
  picture_ = other.picture_;
  tool_tip_ = other.tool_tip_;
  appearance_ = other.appearance_;
  border_style_ = other.border_style_;
  auto_size_ = other.auto_size_;
  word_wrap_ = other.word_wrap_;
  back_style_ = other.back_style_;
  stretch_ = other.stretch_;
  // The view hears of the changes after all fields are set, so an update that reads several of
  // them sees the finished look.
  for (Property p :
       {Property::kCaption, Property::kEnabled, Property::kGeometry, Property::kFont,
        Property::kPicture, Property::kToolTip, Property::kAppearance, Property::kBorderStyle,
        Property::kAutoSize, Property::kWordWrap, Property::kBackStyle, Property::kStretch}) {
    Changed(p);
  }
}

Form::Form(std::string name, double twips_per_pixel)
    : name_(std::move(name)), twips_per_pixel_(twips_per_pixel) {}

Form::~Form() {
  // Control views go before the form's view that holds their windows.
  by_name_.clear();
  controls_.clear();
  view_.reset();
}

void Form::Changed(Property what) {
  if (view_) view_->Update(what);
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  Changed(Property::kCaption);
}

void Form::SetIcon(std::shared_ptr<Picture> icon) {
  icon_ = std::move(icon);
  Changed(Property::kPicture);
}

void Form::SetScaleMode(int mode) {
  if (mode < kScaleUser || mode > kScaleCentimeters) RefuseValue();
  scale_mode_ = mode;
}

double Form::TwipsPerUnitX() const {
  switch (scale_mode_) {
    case kScalePoints:
      return 20.0;
    case kScalePixels:
      return twips_per_pixel_;
    case kScaleCharacters:
      return 120.0;
    case kScaleInches:
      return 1440.0;
    case kScaleMillimeters:
      return 1440.0 / 25.4;
    case kScaleCentimeters:
      return 1440.0 / 2.54;
    // The modes without a case of their own count one unit as one twip.
    default:
      return 1.0;
  }
}

// Characters are the one unit that differs by direction: 120 twips wide, 240 high.
double Form::TwipsPerUnitY() const {
  return scale_mode_ == kScaleCharacters ? 240.0 : TwipsPerUnitX();
}

void Form::SetWidth(double twips) {
  if (twips < 0) RefuseValue();
  width_ = twips;
  Changed(Property::kGeometry);
}

void Form::SetHeight(double twips) {
  if (twips < 0) RefuseValue();
  height_ = twips;
  Changed(Property::kGeometry);
}

void Form::SetPosition(double left_twips, double top_twips) {
  left_ = left_twips;
  top_ = top_twips;
  Changed(Property::kGeometry);
}

// The inner width in the current unit, never below 0: 6000 twips with a frame of 120, in pixels of
// 15 twips, give 5880 / 15 = 392.
double Form::ScaleWidth() const {
  double inner = width_ - frame_width_;
  return (inner > 0 ? inner : 0) / TwipsPerUnitX();
}

double Form::ScaleHeight() const {
  double inner = height_ - frame_height_;
  return (inner > 0 ? inner : 0) / TwipsPerUnitY();
}

// Needed before SetClientSizeTwips, which adds the frame to the inner size; a later change here
// does not resize the form.
void Form::SetFrameTwips(double width, double height) {
  frame_width_ = width;
  frame_height_ = height;
}

void Form::SetClientSizeTwips(double width, double height) {
  if (width < 0 || height < 0) RefuseValue();
  width_ = width + frame_width_;
  height_ = height + frame_height_;
  Changed(Property::kGeometry);
}

Control& Form::AddControl(ControlKind kind, const std::string& name, int index) {
  if (Find(name, index) != nullptr) RefuseValue();  // the element exists already
  // Held by pointer, so the address kept in by_name_ stays valid when the vector grows.
  controls_.push_back(std::make_unique<Control>(*this, kind, name, index));
  Control& control = *controls_.back();
  by_name_.emplace(std::make_pair(name, index), &control);
  // A form without a view leaves this to AttachView, which makes the views of the controls added
  // until then.
  if (view_) control.AttachView(view_->CreateControlView(control));
  return control;
}

Control* Form::Find(const std::string& name, int index) const {
  auto found = by_name_.find(std::make_pair(name, index));
  return found == by_name_.end() ? nullptr : found->second;
}

// Returns at once when no view is attached, as there is nothing to show.
void Form::ShowModal() {
  if (view_) view_->ShowModal();
}

void Form::Close() {
  if (view_) view_->Close();
}

void Form::AttachView(std::unique_ptr<FormView> view) {
  view_ = std::move(view);
  if (!view_) return;
  for (const auto& control : controls_) control->AttachView(view_->CreateControlView(*control));
}

}  // namespace cdmenu::forms
