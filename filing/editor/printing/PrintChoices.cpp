/*
 * Maps the print choices to the texts kept in the settings and back, and turns a colour correction
 * into layer colours for the drawer. An enum's numeric value is the index into its name table, so
 * the tables must keep the order of the enumerators.
 */
#include "filing/editor/printing/PrintChoices.h"

#include "foundation/object/Exception.h"

#include <array>

namespace {

const std::array<QString, 3> ColorCorrectionNames = {
    QStringLiteral("Original"), QStringLiteral("WithoutBackground"), QStringLiteral("BlackAndWhite")};
const std::array<QString, 3> PrintModeNames = {
    QStringLiteral("ForcedSimplex"), QStringLiteral("Simplex"), QStringLiteral("Duplex")};

template <typename T>
T FromName(const std::array<QString, 3>& names, const QString& name, const char* typeName)
{
    // The comparison is exact, case included: "Duplex" matches at index 2 and gives
    // TPrintMode::Duplex, while "duplex" raises.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<T>(i);
    throw EConvertError(QStringLiteral("Can not convert text \"%1\" into %2.").arg(name, QLatin1String(typeName)));
}

} // namespace

QString ColorCorrectionName(TColorCorrection value)
{
    return ColorCorrectionNames.at(static_cast<std::size_t>(value));
}

TColorCorrection ColorCorrectionFromName(const QString& name)
{
    return FromName<TColorCorrection>(ColorCorrectionNames, name, "TColorCorrection");
}

QString PrintModeName(TPrintMode value)
{
    return PrintModeNames.at(static_cast<std::size_t>(value));
}

TPrintMode PrintModeFromName(const QString& name)
{
    return FromName<TPrintMode>(PrintModeNames, name, "TPrintMode");
}

TBlankLayerAdapter LayerOverrides(TColorCorrection correction)
{
    TBlankLayerAdapter adapter;
    // Black and white passes both tests and gets a white background besides the black layers;
    // Original leaves the adapter as constructed.
    if (correction != TColorCorrection::Original)
        adapter.Background = clWhite;
    if (correction == TColorCorrection::BlackAndWhite) {
        adapter.Preprint = clBlack;
        adapter.Data = clBlack;
    }
    return adapter;
}
