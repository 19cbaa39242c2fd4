/*
 * Reads and writes the form inside a tax document's XML and derives captions, names, periods,
 * offices and attachments from it. The getters go through ReadFormValue, which looks up the form
 * element anew on each call, so they follow whatever document is loaded. The file-attachment
 * manager is the exception: it is kept after the first request and dropped by LoadXml. The text
 * attachment is stored as numbered records of limited length, and its writer and reader must agree
 * on the numbering and on the mark for a wrapped line. Computed numbers are written only where the
 * record's lock mark allows it.
 */
#include "filing/mfds/TMfdsDocument.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/offices/TOfficeFactory.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

#include <QHash>
#include <QRegularExpression>
#include <array>

namespace {

const QString OfficeGroup = QStringLiteral("ufo2013");
const QString WorkplaceGroup = QStringLiteral("pracUfo2013");
// The specialised tax office is named without "FÚ pro".
const QString SpecialisedOffice = QStringLiteral("13");

const QString Record = QStringLiteral("VetaR");
const QString SectionAttribute = QStringLiteral("kod_sekce");
const QString LineAttribute = QStringLiteral("poradi");
const QString TextAttribute = QStringLiteral("t_prilohy");
// "yes" says that the next record continues the same line; a missing mark or any other value ends
// the line.
const QString WrappedMark = QStringLiteral("meta_ForcedEol");
// Counted in UTF-16 units, as QString sizes are. Both the cutting of long words and the gathering
// of words into records rely on it.
constexpr qsizetype RecordLength = 72;

// None for an empty, non-numeric or overflowing text, so that callers can tell it from a real 0.
std::optional<int> ReadInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The lines of a text as a line list takes them: CR LF, LF or CR end a line,
// and a line break at the very end starts no further line.
QStringList SplitLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // "a\r\n" gives the single line "a", while an empty text still gives one empty line. The size
    // test keeps that one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Runs of characters up to and including the next blank, cut after 72; a
// cut never parts the two halves of a character outside the basic plane.
QStringList SplitWords(const QString& line)
{
    QStringList words;
    QString word;
    for (const QChar c : line) {
        // Checked before the character is added, so a word never exceeds 72. If the 72nd unit is
        // the first half of a pair, the word is cut at 71 and that half opens the next word, where
        // its partner follows.
        if (word.size() == RecordLength) {
            const bool halved = word.back().isHighSurrogate();
            words.append(halved ? word.chopped(1) : word);
            word = halved ? word.right(1) : QString();
        }
        word += c;
        // The blank stays with the word before it, so joining the words gives back the line
        // exactly.
        if (c == u' ') {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

bool BelongsToSection(const TXmlNode& record, const QString& section)
{
    return section.isEmpty() || record.GetAttribute(SectionAttribute) == section;
}

} // namespace

TMfdsDocument::TMfdsDocument(TKindFactory* kind) : TDocument(kind)
{
    FMessageClass = QStringLiteral("MF_DS_EDP");
}

QString TMfdsDocument::GetCaption()
{
    const QString subtitle = GetSubtitle();
    const QString caption = TDocument::GetCaption();
    return subtitle.isEmpty() ? caption : caption + u' ' + subtitle;
}

QString TMfdsDocument::OfficeCode() const
{
    // The subject record's office goes first; the header's target office is used only when that
    // one is empty.
    const QString office = ReadFormValue(QStringLiteral("VetaP/@c_ufo"));
    return office.isEmpty() ? ReadFormValue(QStringLiteral("VetaD/@c_ufo_cil")) : office;
}

QString TMfdsDocument::GetOfficeName()
{
    const QString code = OfficeCode();
    return MfdsDictionary().FormatEntry(OfficeGroup, code, QString(),
                                        code == SpecialisedOffice ? QStringLiteral("%1:s")
                                                                  : QStringLiteral("FÚ pro %1:s"));
}

QString TMfdsDocument::GetSubjectName()
{
    const QString name = ReadFormValue(QStringLiteral("VetaP/@zkrobchjm")).trimmed();
    if (!name.isEmpty())
        return name;
    // A subject without either name has none, not a blank.
    const QString fullName =
        ReadFormValue(QStringLiteral("VetaP/@prijmeni")) + u' ' + ReadFormValue(QStringLiteral("VetaP/@jmeno"));
    return fullName.trimmed();
}

QString TMfdsDocument::GetSubjectId()
{
    // GetDic puts "CZ" before a number that isn't empty, and this takes it off again.
    QString id = GetDic().toUpper();
    if (id.startsWith(QStringLiteral("CZ")))
        id.remove(0, 2);
    return id;
}

void TMfdsDocument::PrepareOfficeMessage(YGovTalkRequest*, YRequest*)
{
    throw EMethodNotImplemented(*this, QStringLiteral("PrepareOfficeMessage"));
}

void TMfdsDocument::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("dic");
    value = GetDic();
}

void TMfdsDocument::LoadXml(const TXmlDocument& document)
{
    // Done on the passed document before the base class takes it, so the caller's DOM loses the
    // record as well.
    RemoveNode(document.AsNode(), QStringLiteral("Pisemnost/Kontrola"));
    TDocument::LoadXml(document);
    // Its page location points into the DOM that went.
    FFileAttachmentManager = nullptr;
}

PureRef<YMfdsFileAttachmentManager> TMfdsDocument::GetFileAttachmentManager()
{
    if (!FFileAttachmentManager) {
        // The mask is asked only while no manager is kept. An empty mask leaves nothing behind, so
        // the next call asks again.
        const QString mask = GetFileAttachmentsPageMask();
        if (mask.isEmpty())
            return {};
        const PureRef<YLocation> page = PureNew<TLocation>();
        FindLocation(nullptr, mask, page.get());
        // A mask that finds no page raises instead of answering nil, since nil means that the kind
        // has no file attachments.
        if (page->IsEmpty())
            throw EPureError(PureFormat(QStringLiteral("The tax document has no page of file attachments %s."), {mask}));
        FFileAttachmentManager = PureNew<TMfdsFileAttachmentManager>(this, page.get());
    }
    return FFileAttachmentManager;
}

PureRef<YLocation> TMfdsDocument::GetTextAttachmentLocation()
{
    return EmptyLocation();
}

QString TMfdsDocument::GetRecipientDataBox()
{
    const TXmlDictionary& dictionary = MfdsDictionary();
    const QString workplace = ReadFormValue(QStringLiteral("VetaP/@c_pracufo"));
    // The workplace is the more precise address, so it is tried before the office. HasKey guards
    // each GetEntry, and an unknown workplace falls through to the office.
    if (dictionary.HasKey(WorkplaceGroup, workplace))
        return dictionary.GetEntry(WorkplaceGroup, workplace).Value2;
    const QString office = OfficeCode();
    if (dictionary.HasKey(OfficeGroup, office))
        return dictionary.GetEntry(OfficeGroup, office).Value2;
    return QString();
}

QString TMfdsDocument::GetFormSubtitle()
{
    static const std::array<QString, 4> Quarters{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                                 QStringLiteral("IV")};
    QString period;
    const QString month = ReadFormValue(QStringLiteral("VetaD/@mesic"));
    const QString quarter = ReadFormValue(QStringLiteral("VetaD/@ctvrt"));
    // The month wins when both are filled in, unlike in PeriodEdge, which then tells no period.
    // Reading it as a number drops leading zeros: "03" with 2025 gives "3/2025".
    if (!month.isEmpty()) {
        const std::optional<int> number = ReadInteger(month);
        period = number ? QString::number(*number) : month;
    } else if (!quarter.isEmpty()) {
        const std::optional<int> number = ReadInteger(quarter);
        // Quarter 2 takes index 1, "II". A quarter outside 1 to 4 or one that is no number is
        // shown as it was written, which also keeps the index within the array.
        period = number && *number >= 1 && *number <= 4 ? Quarters[static_cast<std::size_t>(*number - 1)] : quarter;
    }
    const QString year = ReadFormValue(QStringLiteral("VetaD/@rok"));
    if (period.isEmpty())
        return year;
    return year.isEmpty() ? period : period + u'/' + year;
}

TXmlNode TMfdsDocument::GetFormElement() const
{
    // The element is taken by position, not by name, so the same readers serve each form and
    // version.
    return Xml().AsNode().SelectSingleNode(QStringLiteral("Pisemnost/*"));
}

QString TMfdsDocument::ReadFormValue(const QString& path) const
{
    const TXmlNode form = GetFormElement();
    return form ? XmlGetText(form, path) : QString();
}

TDateTime ReadMfdsDate(const QString& text)
{
    if (text.isEmpty())
        return 0;
    try {
        return TextToDateTimeByFormat(text, QStringLiteral("d.m.yyyy"));
    } catch (const EConvertError&) {
        // Only a failed conversion counts as no date; other exceptions pass through.
        return 0;
    }
}

TDateTime TMfdsDocument::ReadFormDate(const QString& path) const
{
    return ReadMfdsDate(ReadFormValue(path));
}

TDateTime TMfdsDocument::GetPeriodStart() const
{
    return PeriodEdge(TPeriodEdge::Start);
}

TDateTime TMfdsDocument::GetPeriodEnd() const
{
    return PeriodEdge(TPeriodEdge::End);
}

TDateTime TMfdsDocument::PeriodEdge(TPeriodEdge edge) const
{
    const bool start = edge == TPeriodEdge::Start;
    const QString explicitPath = start ? QStringLiteral("VetaD/@zdobd_od") : QStringLiteral("VetaD/@zdobd_do");
    // An explicit date decides alone once its attribute is filled in: if it doesn't read as a
    // date, the answer is 0 and the year and month aren't tried. Start and end are judged
    // separately, so one may be explicit and the other derived.
    if (!ReadFormValue(explicitPath).isEmpty())
        return ReadFormDate(explicitPath);
    const std::optional<int> year = ReadInteger(ReadFormValue(QStringLiteral("VetaD/@rok")));
    if (!year)
        return 0;
    const QString monthText = ReadFormValue(QStringLiteral("VetaD/@mesic"));
    const QString quarterText = ReadFormValue(QStringLiteral("VetaD/@ctvrt"));
    const std::optional<int> month = ReadInteger(monthText);
    const std::optional<int> quarter = ReadInteger(quarterText);
    int firstMonth = 0;
    int lastMonth = 0;
    // The month counts only with an empty quarter, and the quarter only with an empty month. With
    // both or neither filled in, the period is unknown.
    if (month && quarterText.isEmpty()) {
        firstMonth = lastMonth = *month;
    } else if (quarter && monthText.isEmpty()) {
        if (*quarter < 1 || *quarter > 4)
            return 0;
        // Quarter 2 runs from month 2 * 3 - 2 = 4 to month 2 * 3 = 6.
        firstMonth = *quarter * 3 - 2;
        lastMonth = *quarter * 3;
    } else {
        return 0;
    }
    // The first day of the edge's month; a month such as 13 makes the date invalid and the answer
    // 0.
    const QDate first(*year, start ? firstMonth : lastMonth, 1);
    if (!first.isValid())
        return 0;
    // The end is found by adding the month's length less one: for February 2024, 1 + 28 gives the
    // 29th, so leap years need no case of their own.
    return EncodeDateTime(start ? first : first.addDays(first.daysInMonth() - 1), QTime(0, 0));
}

QString TMfdsDocument::GetDic() const
{
    const QString dic = ReadFormValue(QStringLiteral("VetaP/@dic")).trimmed();
    // An empty number stays empty, so callers never get a bare "CZ".
    return dic.isEmpty() ? dic : QStringLiteral("CZ") + dic;
}

QString TMfdsDocument::GetSubjectFullName() const
{
    // "F" marks a natural person; any other value, a missing one included, reads the legal
    // person's name.
    if (ReadFormValue(QStringLiteral("VetaP/@typ_ds")) != QStringLiteral("F"))
        return ReadFormValue(QStringLiteral("VetaP/@zkrobchjm"));
    // Trimming removes the blank that a missing title or surname leaves at the ends.
    return PureFormat(QStringLiteral("%s %s %s"), ReadFormValue(QStringLiteral("VetaP/@titul")),
                      ReadFormValue(QStringLiteral("VetaP/@jmeno")), ReadFormValue(QStringLiteral("VetaP/@prijmeni")))
        .trimmed();
}

QString TMfdsDocument::GetStreetText() const
{
    const QString street = ReadFormValue(QStringLiteral("VetaP/@ulice"));
    const QString house = ReadFormValue(QStringLiteral("VetaP/@c_pop"));
    const QString orientation = ReadFormValue(QStringLiteral("VetaP/@c_orient"));
    // The slash appears only between two numbers, as in "12 / 3". With one of them missing, the
    // other format sets the remaining one alone, since the missing one adds nothing.
    if (!house.isEmpty() && !orientation.isEmpty())
        return PureFormat(QStringLiteral("%s  %s / %s"), street, house, orientation);
    return PureFormat(QStringLiteral("%s  %s%s"), street, house, orientation);
}

QString TMfdsDocument::GetTownText() const
{
    return ReadFormValue(QStringLiteral("VetaP/@naz_obce"));
}

QString TMfdsDocument::GetPostCodeText() const
{
    return ReadFormValue(QStringLiteral("VetaP/@psc"));
}

bool TMfdsDocument::HasTextAttachment(const QString& section) const
{
    const TXmlNode form = GetFormElement();
    if (!form)
        return false;
    for (const TXmlNode& record : form.SelectNodes(Record))
        if (BelongsToSection(record, section))
            return true;
    return false;
}

QString TMfdsDocument::ReadTextAttachment(const QString& section) const
{
    const TXmlNode form = GetFormElement();
    if (!form)
        return QString();
    // The first record of each line number, in document order.
    QHash<QString, TXmlNode> records;
    // Keyed by the line number's text, so the order of the records in the document doesn't matter.
    // With an empty section the records of all sections share one numbering, and the first of each
    // number is kept.
    for (const TXmlNode& record : form.SelectNodes(Record))
        if (BelongsToSection(record, section))
            if (const QString line = record.GetAttribute(LineAttribute); !records.contains(line))
                records.insert(line, record);
    QString text;
    bool lineEnds = false;
    // Reading starts at "1" and stops at the first gap: with records 1, 2 and 4, the fourth is
    // left out. A number written as "01" isn't found either.
    for (int line = 1;; ++line) {
        const auto found = records.constFind(QString::number(line));
        if (found == records.cend())
            break;
        // The line break is added only once a further record is found, so the text never ends with
        // a break that no record stands for.
        if (lineEnds)
            text += QStringLiteral("\r\n");
        text += found->GetAttribute(TextAttribute);
        lineEnds = found->GetAttribute(WrappedMark) != QStringLiteral("yes");
    }
    return text;
}

void TMfdsDocument::WriteTextAttachment(const QString& section, const QString& text, bool removeWhenEmpty)
{
    // Checked before anything is removed.
    TXmlNode form = GetFormElement();
    if (!form)
        throw EPureError(QStringLiteral("The tax document has no form element for its text attachment."));
    // The old records go first, because the new ones are numbered from 1 again and the reader
    // keeps the first record of each number. An empty section clears the records of all sections.
    for (const TXmlNode& record : form.SelectNodes(Record))
        if (BelongsToSection(record, section))
            form.RemoveChild(record);
    if (text.isEmpty() && removeWhenEmpty)
        return;
    int line = 1;
    // Appends one record at the end of the form and advances the shared line counter. An empty
    // text leaves the text attribute out, so a blank line is a record with only its number and,
    // where given, its section.
    const auto append = [&](const QString& recordText, bool wrapped) {
        TXmlNode record = form.AppendChild(form.OwnerDocument().CreateElement(Record));
        if (!section.isEmpty())
            record.SetAttribute(SectionAttribute, section);
        record.SetAttribute(LineAttribute, QString::number(line++));
        if (!recordText.isEmpty())
            record.SetAttribute(TextAttribute, recordText);
        if (wrapped)
            record.SetAttribute(WrappedMark, QStringLiteral("yes"));
    };
    if (text.isEmpty()) {
        append(QString(), false);
        return;
    }
    for (const QString& textLine : SplitLines(text)) {
        QString gathered;
        for (const QString& word : SplitWords(textLine)) {
            // Starts a new record when the word would no longer fit: 70 gathered characters and a
            // word of 5 make 75, so the 70 are written as wrapped. A word has at most 72
            // characters, so this never writes an empty record.
            if (gathered.size() + word.size() > RecordLength) {
                append(gathered, true);
                gathered.clear();
            }
            gathered += word;
        }
        // The rest of the line goes without the wrap mark, which tells the reader that the line
        // ends here. An empty line has no words and comes straight to this call.
        append(gathered, false);
    }
}

void TMfdsDocument::WriteFormNumber(const QString& path, const std::optional<TDecimal>& number)
{
    TXmlNode form = GetFormElement();
    if (!form)
        throw EPureError(PureFormat(QStringLiteral("The tax document has no form element for \"%s\"."), path));
    // "VetaD/@vysldan_po" splits into the record path "VetaD" and the attribute "vysldan_po"; a
    // path without a slash names an attribute of the form element itself.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString last = path.mid(slash + 1);
    const QString attribute = last.startsWith(u'@') ? last.mid(1) : last;
    // A missing record is created only when there is a number to write. Removing a value merely
    // looks for the record, so that it adds no empty one.
    const TXmlNode record =
        slash < 0 ? form : XmlSelectNode(form, path.left(slash), number ? TXmlSelectMode::Create : TXmlSelectMode::Find);
    if (record)
        WriteRecordNumber(record, attribute, number);
}

void TMfdsDocument::WriteRecordNumber(const TXmlNode& record, const QString& attribute,
                                      const std::optional<TDecimal>& number)
{
    TXmlNode node(record);
    // The mark stands on the same record as the attribute, and its "no" counts in any case of
    // letters. The test comes before both branches, so an unlocked attribute is neither
    // overwritten nor removed.
    if (node.GetAttribute(QStringLiteral("meta_locked_") + attribute).compare(QStringLiteral("no"), Qt::CaseInsensitive) ==
        0)
        return;
    if (number)
        node.SetAttribute(attribute, FloatToText(GetNumberFormat(), u'.', u' ', *number));
    else
        node.RemoveAttribute(attribute);
}
