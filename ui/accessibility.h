#pragma once

namespace ui {

// Exposes the windowless controls to assistive technology: labels as static text named by their
// text, pictures as graphics named by their accessible name and description.
void installAccessibility();

} // namespace ui
