/*
 * Answers what a control kind can do from a constant table whose rows hold a bit mask of
 * properties and a starting border. The masks are built from shared sets, so a property added to
 * kShown reaches the visible kinds but not the timer. Both public functions go through RowOf.
 */
#include "forms/control_kinds.h"

#include <cstdint>
#include <initializer_list>

namespace cdmenu::forms {
namespace {

// The enumerator's number is the bit position, so Property values have to stay within 0 to 31 for
// the 32-bit mask.
constexpr uint32_t Bit(Property property) { return 1u << static_cast<int>(property); }

constexpr uint32_t Bits(std::initializer_list<Property> properties) {
  uint32_t bits = 0;
  for (Property property : properties) bits |= Bit(property);
  return bits;
}

using P = Property;

// What every kind has, and what each adds.
constexpr uint32_t kAll = Bits({P::kEnabled, P::kTag});
constexpr uint32_t kShown = kAll | Bits({P::kVisible, P::kGeometry, P::kToolTip, P::kZOrder});

struct KindRow {
  ControlKind kind;
  uint32_t properties;
  int border_style;
};

constexpr KindRow kKinds[] = {
    {ControlKind::kCommandButton, kShown | Bits({P::kCaption, P::kFont, P::kPicture}), kBorderNone},
    {ControlKind::kLabel,
     kShown | Bits({P::kCaption, P::kFont, P::kAppearance, P::kBorderStyle, P::kAutoSize,
                    P::kWordWrap, P::kBackStyle}),
     kBorderNone},
    {ControlKind::kPictureBox,
     kShown | Bits({P::kFont, P::kPicture, P::kAppearance, P::kBorderStyle, P::kAutoSize}),
     kBorderFixedSingle},
    {ControlKind::kCheckBox,
     kShown | Bits({P::kCaption, P::kFont, P::kPicture, P::kValue, P::kAppearance}), kBorderNone},
    {ControlKind::kImage, kShown | Bits({P::kPicture, P::kBorderStyle, P::kStretch}), kBorderNone},
    {ControlKind::kTimer, kAll | Bits({P::kInterval}), kBorderNone},
    {ControlKind::kTextBox,
     kShown |
         Bits({P::kCaption, P::kFont, P::kPicture, P::kLocked, P::kAppearance, P::kBorderStyle}),
     kBorderFixedSingle},
};

// Null for a kind without a row; the callers then answer no property and no border, so a new kind
// needs a row before its setters work.
const KindRow* RowOf(ControlKind kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

}  // namespace

bool HasProperty(ControlKind kind, Property property) {
  const KindRow* row = RowOf(kind);
  return row && (row->properties & Bit(property)) != 0;
}

int InitialBorderStyle(ControlKind kind) {
  const KindRow* row = RowOf(kind);
  return row ? row->border_style : kBorderNone;
}

}  // namespace cdmenu::forms
