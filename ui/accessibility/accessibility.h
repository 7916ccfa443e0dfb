#pragma once

namespace ui {

// Exposes the windowless controls to assistive technology: labels as static text named by their
// text, pictures as graphics named by their accessible name and description, decorative pictures
// not at all; a control that takes clicks offers the press action, which clicks it; asking what
// lies at a point finds the control the pointer would meet there; the edit field is named by its
// label and answers every text query.
void installAccessibility();

} // namespace ui
