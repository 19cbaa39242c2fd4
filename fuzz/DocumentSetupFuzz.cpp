// The editor settings file ("DocumentSetup.xml"): any file either gives a
// folder or none, and a folder read is written and read back the same.

#include "filing/document/DocumentSetup.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fileName = WriteFuzzFile(QStringLiteral("DocumentSetup.xml"), FuzzInput(data, size));
    const QString folder = ReadLastDocumentFolder(fileName);
    if (folder.isEmpty())
        return 0;
    WriteLastDocumentFolder(fileName, folder);
    const QString reread = ReadLastDocumentFolder(fileName);
    if (reread != folder)
        FuzzFailure("the remembered folder reads back as it was written", folder + QStringLiteral(" / ") + reread);
    return 0;
}
