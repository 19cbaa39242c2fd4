// The employer-report channel's readings of outside texts: a report period
// stored in a submission's header, the names of its states in stored rows, a
// form identifier and a form-type letter of a report, and the proxy settings
// of the settings file that its workers route by. A period reads back as
// itself or raises only the conversion or range error; a name reads as the
// member that writes it or as none; the GUID check never raises and passes
// only GUIDs; the proxy routing is always made and never raises.
//
// Input: the period, a name, a form identifier and a form-type letter on four
// lines; a line "----"; the settings file.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaProxyRouting.h"
#include "store/AppPaths.h"

namespace {

void CheckSeason(const QString& text)
{
    PureRef<YJehlaSeason> season;
    try {
        season = TJehlaSeason::CreateFromText(text);
    } catch (const EConvertError&) {
        return;
    } catch (const EPureError&) {
        return;
    }
    const PureRef<YJehlaSeason> back = TJehlaSeason::CreateFromText(season->GetText());
    if (back->GetMonth() != season->GetMonth() || back->GetYear() != season->GetYear())
        FuzzFailure("a period reads back from its text", text);
}

template <class E>
void CheckName(const QString& name, E value, int memberCount)
{
    const bool member = static_cast<int>(value) < memberCount;
    if (member ? JehlaName(value) != name : static_cast<int>(value) != memberCount)
        FuzzFailure("a name reads as the member that writes it, or as the value past the members", name);
}

void CheckNames(const QString& name)
{
    CheckName(name, JehlaSubmissionStateFromName(name), 6);
    CheckName(name, JehlaSituationStateFromName(name), 9);
    CheckName(name, JehlaHandlingStateFromName(name), 6);
    const TJehlaFormType type = JehlaFormTypeFromName(name);
    if (type == TJehlaFormType::Null)
        FuzzFailure("no name reads as the type NULL", name);
    CheckName(name, type, 4);
}

void CheckGuid(const QString& value)
{
    QString message;
    const bool valid = ValidateGuid(value, QStringLiteral("idFormulare"), message);
    if (valid != message.isEmpty() || (!valid && !message.startsWith(QStringLiteral("idFormulare "))))
        FuzzFailure("a failed check says why, a passed one nothing", value);
    if (!valid)
        return;
    if (value.size() != 36)
        FuzzFailure("a valid GUID has 36 characters", value);
    for (const int place : {8, 13, 18, 23})
        if (value[place] != u'-')
            FuzzFailure("a valid GUID has its separators in place", value);
    for (const QChar c : value)
        if (!QStringLiteral("-0123456789abcdefABCDEF").contains(c))
            FuzzFailure("a valid GUID has hexadecimal digits only", value);
}

void CheckLetter(const QString& letter)
{
    const TJehlaFormType type = FormTypeFromLetter(letter);
    const bool known = letter == u"R" || letter == u"O" || letter == u"S";
    if (known == (type == TJehlaFormType::Null))
        FuzzFailure("the three letters and no other text name a type", letter);
}

class TFuzzPaths : public YAppPaths
{
public:
    QString CreateTempFolder() override { return {}; }
    QString GetManualsFolder() const override { return {}; }
    QString GetCertificatesFolder() const override { return {}; }
    QString GetDocumentSetupFile() const override { return {}; }
    QString GetDataFolder() const override { return FuzzFolder(); }
};

void CheckProxyRouting(const QByteArray& settings)
{
    static TFuzzPaths paths;
    AppPathsService.Set(&paths);
    JehlaSetupFileService.Set([&settings](const QString&) {
        TXmlDocument document = GlobalMsXml().CreateDocument();
        if (!document.LoadBytes(settings))
            throw EConvertError(QStringLiteral("The settings file is damaged."));
        return document;
    });
    const PureRef<YProxyConfig> config = BuildProxyRouting();
    if (!config || !config->GetRouting())
        FuzzFailure("the proxy routing is always made");
    JehlaSetupFileService.Set({});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    const QStringList lines = QString::fromUtf8(parts.value(0)).split(u'\n');
    CheckSeason(lines.value(0));
    CheckNames(lines.value(1));
    CheckGuid(lines.value(2));
    CheckLetter(lines.value(3));
    CheckProxyRouting(parts.value(1));
    return 0;
}
