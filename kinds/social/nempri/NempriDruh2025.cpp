/*
 * Ties the benefit of a form to its texts in both directions and reads the benefit and the event
 * marks out of the form's XML. One table feeds the identifiers, captions and tags. The path to the
 * marks is built from the tag, so changing an identifier in the table also moves the place where
 * the marks are looked for.
 */
#include "kinds/social/nempri/NempriDruh2025.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

namespace {

struct TDruhText
{
    const char* Identifier;
    const char* Caption;
};

// The rows stand in the order of the enumeration, because TextsOf uses the benefit's number as the
// index. A new benefit needs its row at the matching place.
constexpr TDruhText DruhTexts[] = {
    {"NEM", "nemocenské"},
    {"PPM", "peněžitá pomoc v mateřství"},
    {"OPP", "otcovská"},
    {"VPM", "vyrovnávací příspěvek v těhotenství a mateřství"},
    {"OSE", "ošetřovné"},
    {"DLO", "dlouhodobé ošetřovné"},
};

const TDruhText& TextsOf(TNempriDruh2025 druh)
{
    return DruhTexts[static_cast<int>(druh)];
}

bool IsMarked(const TXmlNode& form, const QString& path)
{
    const QString text = XmlGetText(form, path);
    return text == u"true" || text == u"1";
}

} // namespace

QString NempriDruh2025ToText(TNempriDruh2025 druh)
{
    return QLatin1String(TextsOf(druh).Identifier);
}

QString NempriDruh2025Caption(TNempriDruh2025 druh, bool upperFirst)
{
    QString caption = QString::fromUtf8(TextsOf(druh).Caption);
    if (upperFirst)
        caption[0] = caption[0].toUpper();
    return caption;
}

// On failure druh keeps the value the caller gave it.
bool TryTextToNempriDruh2025(const QString& text, TNempriDruh2025& druh)
{
    for (TNempriDruh2025 candidate : NempriDruhy2025)
        if (text == QLatin1String(TextsOf(candidate).Identifier)) {
            druh = candidate;
            return true;
        }
    return false;
}

TNempriDruh2025 TextToNempriDruh2025(const QString& text)
{
    TNempriDruh2025 druh{};
    if (!TryTextToNempriDruh2025(text, druh))
        throw EConvertError(
            PureFormat(QStringLiteral("String \"%s\" is not valid identifier of TNempriDruh2025"), text));
    return druh;
}

TNempriDruh2025 ReadFormDruh(const TXmlNode& form)
{
    return TextToNempriDruh2025(XmlGetText(form, QStringLiteral("dokument/druhDavky")));
}

QString NempriDruh2025Tag(TNempriDruh2025 druh)
{
    return NempriDruh2025ToText(druh).toLower();
}

bool NempriDruhHasEvents(TNempriDruh2025 druh)
{
    return druh == TNempriDruh2025::Ose || druh == TNempriDruh2025::Dlo;
}

// An unknown or missing benefit gives no marks here, whereas ReadFormDruh raises an error for it.
TNempriEventActions NempriEventActions(const TXmlNode& form)
{
    TNempriDruh2025 druh{};
    if (!TryTextToNempriDruh2025(XmlGetText(form, QStringLiteral("dokument/druhDavky")), druh) ||
        !NempriDruhHasEvents(druh))
        return 0;
    const QString tag = NempriDruh2025Tag(druh);
    // For Ose this gives "davka/ose/ose", so the marks are read from "davka/ose/oseVznik" and its
    // siblings. A form with the start and the end marked returns 1 + 4 = 5.
    const QString base = QStringLiteral("davka/") + tag + u'/' + tag;
    TNempriEventActions actions = 0;
    if (IsMarked(form, base + QStringLiteral("Vznik")))
        actions |= neaVznik;
    if (IsMarked(form, base + QStringLiteral("Trvani")))
        actions |= neaTrvani;
    if (IsMarked(form, base + QStringLiteral("Ukonceni")))
        actions |= neaUkonceni;
    return actions;
}
