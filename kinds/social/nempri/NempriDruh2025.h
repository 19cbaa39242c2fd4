#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <array>
#include <cstdint>


// The benefit a form of the notice of 2025 claims; fixed when the form is
// made. The identifier is stored in "dokument/druhDavky"; in lower case it
// names the child of "davka" that holds the benefit's data and the template
// tag of that part.
enum class TNempriDruh2025 : std::uint8_t { Nem, Ppm, Opp, Vpm, Ose, Dlo };

inline constexpr std::array<TNempriDruh2025, 6> NempriDruhy2025{TNempriDruh2025::Nem, TNempriDruh2025::Ppm,
                                                                 TNempriDruh2025::Opp, TNempriDruh2025::Vpm,
                                                                 TNempriDruh2025::Ose, TNempriDruh2025::Dlo};

// "NEM"
QString NempriDruh2025ToText(TNempriDruh2025 druh);
// "nemocenské", or "Nemocenské" with the first letter upper-cased.
QString NempriDruh2025Caption(TNempriDruh2025 druh, bool upperFirst = false);
// Exact, case-sensitive.
bool TryTextToNempriDruh2025(const QString& text, TNempriDruh2025& druh);
// Raises EConvertError for a text of no benefit.
TNempriDruh2025 TextToNempriDruh2025(const QString& text);
// The benefit of a form ("datovaVeta") by its "dokument/druhDavky".
TNempriDruh2025 ReadFormDruh(const TXmlNode& form);
// "nem": the element below "davka" and the template tag.
QString NempriDruh2025Tag(TNempriDruh2025 druh);
// Only the care benefits have a third page and event marks.
bool NempriDruhHasEvents(TNempriDruh2025 druh);

enum TNempriEventAction : std::uint8_t { neaVznik = 1, neaTrvani = 2, neaUkonceni = 4 };
using TNempriEventActions = std::uint8_t;

// The event marks of a care form ("oseVznik", "dloTrvani", ...); a mark counts
// when it reads "true" or "1". None for the other benefits.
TNempriEventActions NempriEventActions(const TXmlNode& form);
