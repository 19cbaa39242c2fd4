// The print choices as the settings file holds them ("PrintManagerSetup"):
// every input either loads or raises the conversion error of an unknown name,
// and what loads is written and read back the same.

#include "filing/editor/printing/TPrintManager.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

namespace {

// No printer is asked for while settings load and save.
class TNoPrinters : public TPrinterCatalog
{
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    TPrinterCapabilities Capabilities(const QString&) const override { return {}; }
    void Select(QPrinter&, const QString&) const override {}
};

bool SameChoices(const TPrintManager& a, const TPrintManager& b)
{
    return a.PrinterName == b.PrinterName && a.ColorCorrection == b.ColorCorrection && a.PrintMode == b.PrintMode;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    if (!document.LoadXml(QString::fromUtf8(FuzzInput(data, size))) || !document.DocumentElement())
        return 0;
    const TNoPrinters printers;
    TPrintManager loaded(printers);
    try {
        loaded.LoadSetup(document.DocumentElement());
    } catch (const EConvertError&) {
        return 0;
    }
    TXmlDocument written = GlobalMsXml().CreateDocument();
    written.LoadXml(QStringLiteral("<DokalisSetup/>"));
    loaded.SaveSetup(written.DocumentElement());
    TPrintManager reread(printers);
    reread.LoadSetup(written.DocumentElement());
    if (!SameChoices(loaded, reread))
        FuzzFailure("print choices read back as they were written");
    return 0;
}
