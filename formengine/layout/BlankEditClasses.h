#pragma once

class TBlankClassRegistry;

// The text, date, validated and key-value fields.
void RegisterBlankEditClasses(TBlankClassRegistry& registry);
