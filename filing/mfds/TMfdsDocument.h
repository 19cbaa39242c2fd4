#pragma once

#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/document/TDocument.h"
#include "foundation/numbers/TDecimal.h"
#include "foundation/text/DateTime.h"

#include <optional>

// A date of a tax form: "d.m.yyyy", which reads "dd.mm.yyyy" as well (a new
// VAT return writes the second until its page saves the first); 0 when the
// text is empty or no date.
TDateTime ReadMfdsDate(const QString& text);

// A tax document that knows the data box of its receiving office; the
// data-box channels ask it.
class YMfdsRecipientDataBox : public virtual YPureObject
{
    PURE_INTERFACE("{FEC41398-DE1E-4FB6-8F2E-3E590D0B2D2A}")
public:
    // Empty when the document names no office with a data box.
    virtual QString GetRecipientDataBox() = 0;
};

// The base of every tax-office document. All forms of the tax administration
// share one record layout below the root "Pisemnost": the form element
// (named after the form and its version) holds the header record "VetaD"
// (period, target office), the subject record "VetaP", the kind's own
// records and the text attachment in "VetaR" records of at most 72
// characters. Paths below are relative to the form element.
//
// A computed attribute is locked while its record has no mark
// "meta_locked_<attribute>" = "no": only then may the program overwrite it.
class TMfdsDocument : public TDocument, public virtual YMfdsRecipientDataBox
{
    PURE_CLASS(TMfdsDocument, TDocument, YMfdsRecipientDataBox)
public:
    explicit TMfdsDocument(TKindFactory* kind);

    // TDocument
    // The base caption and the subtitle.
    QString GetCaption() override;
    // "FÚ pro <name>" of the office's code in the tax dictionary ("ufo2013"),
    // the name alone for the specialised office "13"; empty for an unknown code.
    QString GetOfficeName() override;
    QString GetSubtitle() override { return GetFormSubtitle(); }
    // The legal person's name, else the surname and the first name.
    QString GetSubjectName() override;
    // The tax number without "CZ", in upper case.
    QString GetSubjectId() override;
    QString GetSubjectIdLabel() override { return QStringLiteral("DIČ"); }
    // The tax office's channels send the data sentence itself; there is no
    // GovTalk message of a tax document.
    void PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest) override;
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
    // "dic" and the tax number with "CZ".
    void GetSubjectKey(QString& name, QString& value) override;
    // Drops the control record "Pisemnost/Kontrola" that other programs add.
    void LoadXml(const TXmlDocument& document) override;

    // The pattern (FloatToText) in which computed numbers are written.
    virtual QString GetNumberFormat() { return QString(); }
    // The section code of the kind's text attachment; empty: every "VetaR".
    virtual QString GetTextAttachmentSection() { return QString(); }
    // YMfdsRecipientDataBox: the workplace's entry when the dictionary knows
    // the workplace, else the office's; empty when neither is known.
    QString GetRecipientDataBox() override;
    // "3/2025", "II/2025" or "2025".
    virtual QString GetFormSubtitle();

    // The first child element of the root; nil when missing.
    TXmlNode GetFormElement() const;
    // Empty when missing.
    QString ReadFormValue(const QString& path) const;
    // As ReadMfdsDate.
    TDateTime ReadFormDate(const QString& path) const;
    // The period's first and last day; 0 when the header does not tell it.
    TDateTime GetPeriodStart() const;
    TDateTime GetPeriodEnd() const;
    // The tax number with "CZ"; empty when there is none.
    QString GetDic() const;
    // A legal person's name, a natural person's title, first name and surname.
    QString GetSubjectFullName() const;
    QString GetStreetText() const;
    QString GetTownText() const;
    QString GetPostCodeText() const;

    // The text attachment of a section (see GetTextAttachmentSection): lines
    // joined by CR LF, a line wrapped into several records read as one.
    bool HasTextAttachment(const QString& section) const;
    QString ReadTextAttachment(const QString& section) const;
    // Replaces the section's records. An empty text removes them all with
    // removeWhenEmpty and otherwise leaves one empty record, so that the
    // attachment stays in the document. EPureError without a form element.
    void WriteTextAttachment(const QString& section, const QString& text, bool removeWhenEmpty);
    bool HasTextAttachment() { return HasTextAttachment(GetTextAttachmentSection()); }
    QString GetTextAttachment() { return ReadTextAttachment(GetTextAttachmentSection()); }
    void SetTextAttachment(const QString& text, bool removeWhenEmpty)
    {
        WriteTextAttachment(GetTextAttachmentSection(), text, removeWhenEmpty);
    }

    // The file attachments; made on first request for a kind whose
    // GetFileAttachmentsPageMask names its file-attachment page, nil otherwise.
    PureRef<YMfdsFileAttachmentManager> GetFileAttachmentManager();
    // The full-path mask of the page that shows the file attachments, e.g.
    // "Root/TDphBlank2019:*/PageFileAttachments"; a kind with file attachments
    // answers it. Empty: the kind has none.
    virtual QString GetFileAttachmentsPageMask() { return QString(); }
    // The location of the text attachment's page (caption "Textová příloha");
    // empty in the base: a kind with a text attachment page answers it.
    virtual PureRef<YLocation> GetTextAttachmentLocation();

    // A computed number into an attribute ("VetaD/@vysldan_po"), in the
    // kind's number format with "." and a blank between thousands; no value
    // (a missing number or one made only of defaults) removes the attribute.
    // An attribute the user has unlocked stays as the user wrote it.
    void WriteFormNumber(const QString& path, const std::optional<TDecimal>& number);
    // The same into an attribute of a record already found.
    void WriteRecordNumber(const TXmlNode& record, const QString& attribute, const std::optional<TDecimal>& number);

private:
    enum class TPeriodEdge { Start, End };
    TDateTime PeriodEdge(TPeriodEdge edge) const;
    QString OfficeCode() const;

    PureRef<YMfdsFileAttachmentManager> FFileAttachmentManager;
};
