// The one table of which properties each kind of control has. The window
// model refuses (438) a property its control's kind does not have; the
// platform's views look here too, so the two never disagree.
#pragma once

#include "forms/window_model.h"

namespace cdmenu::forms {

// True when controls of `kind` have `property`.
bool HasProperty(ControlKind kind, Property property);

// The border style a new control of `kind` starts with: fixed single for
// picture boxes and text boxes, none for the rest.
int InitialBorderStyle(ControlKind kind);

}  // namespace cdmenu::forms
