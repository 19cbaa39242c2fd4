// The tax documents' base over any XML: the readers of the subject, the
// period, the office and the text attachment raise nothing, and a text
// attachment written back reads as the text it was written from, in records
// of at most 72 characters numbered from 1. An input is the document, and
// after lines of "----" the attachment's text and its section.

#include "FuzzSupport.h"

#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"

namespace {

class TFuzzMfdsDocument : public TMfdsDocument
{
    PURE_CLASS(TFuzzMfdsDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetTextAttachmentSection() override { return Section; }

    QString Section;
};

const PureRef<TKindFactory>& FuzzKind()
{
    static const PureRef<TKindFactory> kind = [] {
        TKindRow row;
        row.Id = QStringLiteral("MFDS_DPH_2025");
        row.ShortTitle = QStringLiteral("DPH");
        return CreateRowKind(row);
    }();
    return kind;
}

// Lines as a line list takes them, joined by CR LF: a break at the very end
// starts no further line.
QString NormalizedLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// XML holds no NUL; the memo that edits an attachment gives none.
QString PartText(const QByteArray& part)
{
    return QString::fromUtf8(part).remove(QChar(0));
}

void CheckRecords(const TMfdsDocument& document, const QString& section)
{
    int line = 0;
    for (const TXmlNode& record : document.GetFormElement().SelectNodes(QStringLiteral("VetaR"))) {
        if (!section.isEmpty() && record.GetAttribute(QStringLiteral("kod_sekce")) != section)
            continue;
        if (record.GetAttribute(QStringLiteral("poradi")) != QString::number(++line))
            FuzzFailure("records are numbered from 1 in order", record.Xml());
        if (record.GetAttribute(QStringLiteral("t_prilohy")).size() > 72)
            FuzzFailure("a record holds at most 72 characters", record.Xml());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(parts.first()))
        return 0;
    const PureRef<TFuzzMfdsDocument> document = PureNew<TFuzzMfdsDocument>(FuzzKind().get());
    document->LoadXml(xml);
    document->Section = parts.size() > 2 ? PartText(parts[2]) : QString();
    (void)document->GetCaption();
    (void)document->GetOfficeName();
    (void)document->GetRecipientDataBox();
    (void)document->GetSubjectFullName();
    (void)document->GetStreetText();
    (void)document->GetSubjectId();
    (void)document->GetPeriodStart();
    (void)document->GetPeriodEnd();
    if (!document->GetFormElement())
        return 0;
    const QString stored = document->GetTextAttachment();
    const QString text = parts.size() > 1 ? PartText(parts[1]) : stored;
    document->SetTextAttachment(text, true);
    CheckRecords(*document, document->Section);
    const QString expected = NormalizedLines(text);
    if (document->GetTextAttachment() != expected)
        FuzzFailure("a text attachment reads back as written", expected + u'\n' + document->GetTextAttachment());
    if (document->HasTextAttachment() == text.isEmpty())
        FuzzFailure("an attachment is there exactly when the text written was not empty");
    return 0;
}
