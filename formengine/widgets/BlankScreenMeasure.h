#pragma once

// Registers the screen's text measure (BlankTextMeasureService), by which
// drawn items such as labels size themselves.
void RegisterBlankTextMeasure();
