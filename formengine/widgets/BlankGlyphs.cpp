/*
 * Loads named glyphs from the resources once, keeps them in a shared hash and builds the shared
 * TBlankSetup from them on first use. Whichever is asked for first registers the cleanup that
 * empties both when the application object goes.
 */
#include "formengine/widgets/BlankGlyphs.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <memory>

namespace {

QHash<QString, QPixmap>& SharedGlyphs()
{
    static QHash<QString, QPixmap> glyphs;
    return glyphs;
}

std::unique_ptr<TBlankSetup>& SetupInstance()
{
    static std::unique_ptr<TBlankSetup> setup;
    return setup;
}

// Pixmaps must go before the application that made them.
void ReleaseGlyphs()
{
    SharedGlyphs().clear();
    SetupInstance().reset();
}

void ReleaseGlyphsAtExit()
{
    // The static initialiser runs once, so repeated calls register the routine a single time.
    static const bool registered = [] {
        qAddPostRoutine(ReleaseGlyphs);
        return true;
    }();
    Q_UNUSED(registered);
}

QPixmap LoadBlankGlyph(const QString& name)
{
    QImageReader reader(QStringLiteral(":/blankglyphs/%1.svg").arg(name));
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QSize size = reader.size();
    // Scaled before reading, so the SVG is drawn at full resolution: a 16 x 16 glyph at ratio 2
    // becomes 32 x 32 pixels and still measures 16 x 16 in the layout.
    if (size.isValid())
        reader.setScaledSize(size * ratio);
    QImage image = reader.read();
    if (image.isNull())
        throw EResNotFound(PureFormat(QStringLiteral("Resource %s not found"), {name}));
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(image));
}

} // namespace

// The reference points into the hash, and a later insert may move its entries, so copy the pixmap
// to keep it.
const QPixmap& SharedBlankGlyph(const QString& name)
{
    QHash<QString, QPixmap>& glyphs = SharedGlyphs();
    const auto found = glyphs.constFind(name);
    if (found != glyphs.constEnd())
        return found.value();
    ReleaseGlyphsAtExit();
    return glyphs.insert(name, LoadBlankGlyph(name)).value();
}

QPixmap GlyphCell(const QPixmap& glyph, int cellCount, int index)
{
    // Widths are in device pixels: in a strip 64 wide with 4 cells, index 2 starts at 32.
    const int cellWidth = glyph.width() / cellCount;
    QPixmap cell = glyph.copy(cellWidth * index, 0, cellWidth, glyph.height());
    cell.setDevicePixelRatio(glyph.devicePixelRatio());
    return cell;
}

TBlankSetup::TBlankSetup()
{
    FImages.Images = {SharedBlankGlyph(QStringLiteral("AddLine")), SharedBlankGlyph(QStringLiteral("DeleteLine"))};
}

TBlankSetup& BlankSetup()
{
    std::unique_ptr<TBlankSetup>& setup = SetupInstance();
    if (!setup) {
        ReleaseGlyphsAtExit();
        setup = std::make_unique<TBlankSetup>();
    }
    return *setup;
}
