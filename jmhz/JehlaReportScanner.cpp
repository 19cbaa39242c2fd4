#include "jmhz/JehlaReportScanner.h"

#include "foundation/xml/TXmlStreamReader.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// The depths of the elements read, as the paths of the checks name them:
// po:jmhz / po:hlavicka / value, and po:jmhz / po:formulareOsob /
// po:formularOsoby / po:hlavicka / po:idFormulare.
constexpr int HeaderDepth = 1;
constexpr int HeaderValueDepth = 2;
constexpr int FormDepth = 2;
constexpr int FormHeaderDepth = 3;
constexpr int FormIdDepth = 4;

class TScanner
{
public:
    TScanner(const QString& fileName, TJehlaReportFacts& facts)
        : FReader(fileName), FFacts(facts), FNamespace(JehlaNamespaces().Submission)
    {
        FHeaderValues = {
            {QStringLiteral("variabilniSymbol"), &facts.VariableSymbol},
            {QStringLiteral("mesic"), &facts.Month},
            {QStringLiteral("rok"), &facts.Year},
            {QStringLiteral("typPodani"), &facts.SubmissionType},
            {QStringLiteral("idPodani"), &facts.SubmissionGuid},
            {QStringLiteral("balikyPocet"), &facts.Packages},
            {QStringLiteral("formularePocetVBaliku"), &facts.FormsInPackage},
            {QStringLiteral("formularePocetCelkem"), &facts.FormsTotal},
        };
    }

    bool Scan()
    {
        while (FReader.Read()) {
            switch (FReader.NodeType()) {
            case TXmlNodeType::Element:
                if (FReader.IsEndElement()) {
                    EndElement();
                } else if (!StartElement()) {
                    return false;
                } else if (FReader.IsEmptyElement()) {
                    EndElement();
                }
                break;
            case TXmlNodeType::Text:
            case TXmlNodeType::CDataSection:
                if (FCapture)
                    *FCapture += FReader.Value();
                break;
            // Payroll programs write no DTD. One could declare entities whose
            // expansion the DOM's load measures and refuses, which a reader
            // that never expands them cannot tell: such a file is no report.
            // Without one, the only references are the predefined ones, which
            // come as text.
            case TXmlNodeType::DocumentType:
                return false;
            default:
                break;
            }
        }
        return FReader.Error().ErrorCode == 0 && FRootSeen;
    }

private:
    // False when the root is no report.
    bool StartElement()
    {
        const int depth = FReader.Depth();
        const bool own = FReader.NamespaceUri() == FNamespace;
        const QString name = FReader.LocalName();
        FPath.resize(depth);
        FPath.append(own ? name : QString());
        if (depth == 0) {
            FRootSeen = own && name == u"jmhz";
            return FRootSeen;
        }
        if (FCapture || !own)
            return true;
        if (depth == HeaderValueDepth && FPath[HeaderDepth] == u"hlavicka") {
            const auto value = FHeaderValues.constFind(name);
            if (value != FHeaderValues.constEnd() && !FFound.contains(name)) {
                FFound.insert(name);
                StartCapture(*value);
            }
        } else if (depth == FormDepth && name == u"formularOsoby" && FPath[HeaderDepth] == u"formulareOsob") {
            ++FFacts.FormCount;
            FFormId.clear();
            FFormIdSeen = false;
        } else if (depth == FormIdDepth && name == u"idFormulare" && FPath[FormHeaderDepth] == u"hlavicka"
                   && FPath[FormDepth] == u"formularOsoby" && FPath[HeaderDepth] == u"formulareOsob" && !FFormIdSeen) {
            FFormIdSeen = true;
            StartCapture(&FFormId);
        }
        return true;
    }

    void EndElement()
    {
        const int depth = FReader.Depth();
        if (depth == FCaptureDepth) {
            FCapture = nullptr;
            FCaptureDepth = -1;
        }
        if (depth == FormDepth && FPath.value(FormDepth) == u"formularOsoby"
            && FPath.value(HeaderDepth) == u"formulareOsob")
            CheckForm();
    }

    void StartCapture(QString* target)
    {
        FCapture = target;
        FCaptureDepth = FReader.Depth();
    }

    void CheckForm()
    {
        if (FFacts.FirstBadFormPosition >= 0)
            return;
        const int position = FFacts.FormCount - 1;
        try {
            CheckJehlaFormId(FFormId, position);
        } catch (const EJehlaDocumentInvalid&) {
            FFacts.FirstBadFormPosition = position;
            FFacts.FirstBadFormId = FFormId;
        }
    }

    TXmlStreamReader FReader;
    TJehlaReportFacts& FFacts;
    const QString FNamespace;
    QHash<QString, QString*> FHeaderValues;
    QSet<QString> FFound;
    // The local names of the open elements of the report's namespace, empty
    // for those of other namespaces.
    QStringList FPath;
    QString* FCapture = nullptr;
    int FCaptureDepth = -1;
    QString FFormId;
    bool FFormIdSeen = false;
    bool FRootSeen = false;
};

} // namespace

bool ScanJehlaReport(const QString& fileName, TJehlaReportFacts& facts)
{
    facts = TJehlaReportFacts();
    return TScanner(fileName, facts).Scan();
}
