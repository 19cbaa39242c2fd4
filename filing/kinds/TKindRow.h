#pragma once

#include "filing/kinds/TKind.h"

#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <span>
#include <variant>

class TKindFactory;

// A kind that only its identifier or "meta_KindId" finds: its schema is that
// of a neighbouring period.
struct TNeverRecognised
{
};

// A tax form: the element "Pisemnost/<Form>" names the form, the year in its
// "VetaD/@rok" the period.
struct TTaxRecognition
{
    // "DPHDP3"
    QString Form;
    // The years of the kind, both included.
    int FirstYear = 0;
    int LastYear = 0;
    // The answer for a year outside the kind's.
    TKindRecognition OtherYear = TKindRecognition::NotThisForm;
    // The answer for a missing year or one that is no number.
    TKindRecognition UnreadableYear = TKindRecognition::NotThisForm;
    // How the year's text reads as a number (none: it does not); nil: as Qt
    // reads an integer.
    std::optional<qint64> (*ReadYear)(QStringView text) = nullptr;
    // The year's text loses its blanks on both sides before it is read.
    bool TrimYear = true;
    // Not empty: the kind's only year, compared with the text as it stands;
    // any other text answers OtherYear.
    QString ExactYear = {};
};

// A social form: the root element names the form, one attribute the period.
struct TSocialRecognition
{
    // The root's local name ("pvpoj"); compared without its namespace.
    QString Root;
    // A root attribute ("xmlns", "version", "verze") or one of an element
    // below the root ("prehled/@verze"), its steps compared by local name.
    QString Attribute;
    // Empty: the same attribute of the kind's template.
    QString Value;
    // The answer when the root matches and the attribute does not.
    TKindRecognition OtherValue = TKindRecognition::NotThisForm;
};

using TKindRecognitionRule = std::variant<TNeverRecognised, TTaxRecognition, TSocialRecognition>;

// Which authority takes a kind's filings; it decides the office, the reader
// of the answer and the answer's pages.
enum class TKindAuthority : std::uint8_t { Tax, Social };

// One period of one form as data: what the kind list, the new-form dialog and
// the editor ask of a kind. A family lists its periods as rows and registers
// them with RegisterKindFamily; a kind with behaviour of its own keeps a small
// class over its row.
struct TKindRow
{
    // "MFDS_DPH_2025": stored with every filing, so it never changes.
    QString Id;
    TKindFamily Family = TKindFamily::None;
    TKindAuthority Authority = TKindAuthority::Tax;
    // "Přehled o výši pojistného"
    QString Title;
    // " (od 6.2020 do 8.2020)": appended to the title as the long title; empty
    // leaves the long title empty.
    QString Period;
    QString ShortTitle;
    // Only the certificate notices carry the certificate they announce.
    bool OwnSigningCertificate = false;
    // Offered in the new-form dialog; where is the kind table's column.
    bool Offered = false;
    // The instructions for filling in the instructions folder ("Dph2025.htm");
    // empty for a kind without any.
    QString Manual;
    // The resource name of the XML template of a social form ("Pvpoj2025.xml"
    // under ":/templates/").
    QString Template;
    // The error-text prefixes of the social-security answer ("PVPOJ:|PVPOJ25:");
    // empty for an answer of the old format or of the tax office.
    QString AnswerPrefixes;
    // The answer's first general error code decides its state.
    bool AnswerReportsErrorCode = false;
    TKindRecognitionRule Recognition;
    // A new, empty document of the kind; nil: the kind makes none.
    std::function<PureRef<YDocument>(TKindFactory* kind)> DocumentMaker;
    // The editor's action set; nil: the plain one.
    std::function<PureRef<YKindTools>()> ToolsMaker;
};

// The rule's answer for a document; the template gives the value a social rule
// leaves empty ("": no template).
TKindRecognition RecogniseByRule(const TKindRecognitionRule& rule, const TXmlDocument& document,
                                 const QString& templateName);

// The getter of a row's kind; nil makes the row's plain kind.
using TRowKindMaker = std::function<PureRef<TKindFactory>(const TKindRow& row)>;

// Registers every row of a family with the kind list (RegisterKind's refusals
// hold for each row). The kinds are made on the list's first reading, one per
// row, by the row's maker or as the authority's plain kind.
void RegisterKindFamily(std::span<const TKindRow> rows, const TRowKindMaker& maker = {});

// The kind of the row as RegisterKindFamily makes it when no maker is given:
// the authority's plain kind over the row. Each call makes a new one.
PureRef<TKindFactory> CreateRowKind(const TKindRow& row);
