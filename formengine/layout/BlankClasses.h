#pragma once

class TBlankClassRegistry;

// The registry of the program's page layouts: the form engine's classes,
// registered on first use, and whatever the kinds add.
TBlankClassRegistry& BlankClasses();

// Registers the form engine's component and property object classes.
void RegisterBlankClasses(TBlankClassRegistry& registry);
// Drawn tables, dynamic tables, shapes, images, marks and row frames.
void RegisterBlankTableClasses(TBlankClassRegistry& registry);
