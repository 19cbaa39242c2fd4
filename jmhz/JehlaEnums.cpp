/*
 * Turns the members of the report model's enumerations into names and back through constant
 * tables. A member's numeric value is its index in the table, so a table must keep the order of
 * its enumeration. Writing goes through NameAt and reading through ValueOfName. Form types use
 * wider rows that also hold the letter, the Czech adjectives and the style class, and FindFormType
 * searches them by whichever column it is given.
 */
#include "jmhz/JehlaEnums.h"

#include "jmhz/JehlaTexts.h"

#include <array>
#include <optional>

namespace {

// N is written out at each table. More names than N do not compile, but fewer leave null pointers
// at the end without an error.
template <std::size_t N>
using TNames = std::array<const char*, N>;

// The last name is spelled with one "l" here and with two in SituationStateNames. Names are
// matched exactly, so each table must keep its own spelling.
const TNames<6> SubmissionStateNames = {"ReadyToSubmit",     "ProcessingOngoing",  "CompletelyRejected",
                                        "PartiallyAccepted", "CompletelyAccepted", "CompletelyCanceled"};
const TNames<9> SituationStateNames = {"ReadyToSubmit",        "PollingForShipment", "PollingForStatus",
                                       "PollingForCompletion", "ShipmentRejected",   "SubmissionRejected",
                                       "PartiallyAccepted",    "CompletelyAccepted", "CompletelyCancelled"};
const TNames<6> HandlingStateNames = {"ReadyToSend", "SentUnconfirmed", "Delivering",
                                      "Processing",  "Completing",      "Done"};
const TNames<4> QueryStateNames = {"ReadyToQuery", "Processing", "Completing", "Done"};
const TNames<3> ComponentKindNames = {"Summary", "Ensurance", "Employment"};
const TNames<3> ErrorKindNames = {"Unknown", "Permeable", "Impermeable"};
const TNames<2> ComponentResultNames = {"PartiallyAccepted", "Rejected"};
// The first name belongs to the value 1, so this table is read at the value minus one.
const TNames<6> ProcessingStateCodeNames = {"Complete",        "NotReceived", "Rejected",
                                            "PartialAccepted", "Processing",  "PermeableErrors"};

struct TFormTypeRow
{
    const char* Letter;
    const char* Name;
    // Without a value for the Null type, which has no adjective; FormTypeWord then gives an empty
    // text.
    std::optional<TJehlaText> Neuter;
    std::optional<TJehlaText> Masculine;
    const char* StyleClass;
};

// The position of a row is the value of its TJehlaFormType: "O" stands at index 2, which is
// Corrective.
const std::array<TFormTypeRow, 4> FormTypes = {{
    {"", "NULL", std::nullopt, std::nullopt, ""},
    {"R", "Regular", TJehlaText::FormTypeRegularNeuter, TJehlaText::FormTypeRegularMasculine, "BlueText"},
    {"O", "Corrective", TJehlaText::FormTypeCorrectiveNeuter, TJehlaText::FormTypeCorrectiveMasculine, "OrangeText"},
    {"S", "Cancellation", TJehlaText::FormTypeCancellationNeuter, TJehlaText::FormTypeCancellationMasculine, "RedText"},
}};

template <std::size_t N>
QString NameAt(const TNames<N>& names, std::size_t index)
{
    // The bound matters because ValueOfName hands out values past the table: an unknown submission
    // state is 6, and its name must come out empty.
    return index < N ? QString::fromLatin1(names[index]) : QString();
}

template <class E, std::size_t N>
E ValueOfName(const TNames<N>& names, const QString& name)
{
    // "Delivering" stops at 2 in HandlingStateNames, while "delivering" runs on to 6. The cast of
    // 6 is well defined because the enumerations have a fixed underlying type.
    std::size_t index = 0;
    while (index < N && name != QLatin1StringView(names[index]))
        ++index;
    return static_cast<E>(index);
}

template <class E>
std::size_t IndexOf(E value)
{
    return static_cast<std::size_t>(value);
}

const TFormTypeRow* FormTypeRow(TJehlaFormType type)
{
    // Null has a row of its own, so the pointer is null only for values above 3.
    return IndexOf(type) < FormTypes.size() ? &FormTypes[IndexOf(type)] : nullptr;
}

// Null is never found: its letter stands for any other text, and its name
// is only ever written.
std::size_t FindFormType(const char* TFormTypeRow::*field, const QString& text)
{
    // The index counts from the start of the table although the search begins at 1, so it can be
    // cast straight to the type: "S" gives 3, an unknown text gives 4.
    std::size_t index = IndexOf(TJehlaFormType::Regular);
    while (index < FormTypes.size() && text != QLatin1StringView(FormTypes[index].*field))
        ++index;
    return index;
}

// The member pointer chooses the column, neuter or masculine. Both a missing row and a row without
// a word end in an empty text.
QString FormTypeWord(TJehlaFormType type, std::optional<TJehlaText> TFormTypeRow::*word)
{
    const TFormTypeRow* row = FormTypeRow(type);
    return row && row->*word ? JehlaText(*(row->*word)) : QString();
}

} // namespace

QString JehlaName(TJehlaSubmissionState value)
{
    return NameAt(SubmissionStateNames, IndexOf(value));
}

QString JehlaName(TJehlaSituationState value)
{
    return NameAt(SituationStateNames, IndexOf(value));
}

QString JehlaName(TJehlaHandlingState value)
{
    return NameAt(HandlingStateNames, IndexOf(value));
}

QString JehlaName(TJehlaQueryState value)
{
    return NameAt(QueryStateNames, IndexOf(value));
}

QString JehlaName(TJehlaComponentKind value)
{
    return NameAt(ComponentKindNames, IndexOf(value));
}

QString JehlaName(TJehlaFormType value)
{
    const TFormTypeRow* row = FormTypeRow(value);
    return row ? QString::fromLatin1(row->Name) : QString();
}

QString JehlaName(TJehlaErrorKind value)
{
    return NameAt(ErrorKindNames, IndexOf(value));
}

QString JehlaName(TJehlaComponentResult value)
{
    return NameAt(ComponentResultNames, IndexOf(value));
}

// Processing is 5 and reads index 4. Zero is turned away first, since subtracting one from it
// would wrap the unsigned index round.
QString JehlaName(TJehlaProcessingStateCode value)
{
    // The codes start at 1.
    return IndexOf(value) == 0 ? QString() : NameAt(ProcessingStateCodeNames, IndexOf(value) - 1);
}

TJehlaSubmissionState JehlaSubmissionStateFromName(const QString& name)
{
    return ValueOfName<TJehlaSubmissionState>(SubmissionStateNames, name);
}

TJehlaSituationState JehlaSituationStateFromName(const QString& name)
{
    return ValueOfName<TJehlaSituationState>(SituationStateNames, name);
}

TJehlaHandlingState JehlaHandlingStateFromName(const QString& name)
{
    return ValueOfName<TJehlaHandlingState>(HandlingStateNames, name);
}

// An unknown name, "NULL" included, gives 4 and not Null, unlike FormTypeFromLetter.
TJehlaFormType JehlaFormTypeFromName(const QString& name)
{
    return static_cast<TJehlaFormType>(FindFormType(&TFormTypeRow::Name, name));
}

QString JehlaComponentKindText(TJehlaComponentKind kind)
{
    // A value cast from outside the enumeration matches no case and reaches the empty return
    // below.
    switch (kind) {
    case TJehlaComponentKind::Summary:
        return JehlaText(TJehlaText::ComponentSummary);
    case TJehlaComponentKind::Ensurance:
        return JehlaText(TJehlaText::ComponentEnsurance);
    case TJehlaComponentKind::Employment:
        return JehlaText(TJehlaText::ComponentEmployment);
    }
    return {};
}

TJehlaFormType FormTypeFromLetter(const QString& letter)
{
    const std::size_t index = FindFormType(&TFormTypeRow::Letter, letter);
    // The index 4 of a failed search becomes Null here. An empty letter takes this way too,
    // because the search skips the row that holds it.
    return index < FormTypes.size() ? static_cast<TJehlaFormType>(index) : TJehlaFormType::Null;
}

QString JehlaFormTypeNeuterWord(TJehlaFormType type)
{
    return FormTypeWord(type, &TFormTypeRow::Neuter);
}

QString JehlaFormTypeMasculineWord(TJehlaFormType type)
{
    return FormTypeWord(type, &TFormTypeRow::Masculine);
}

QString JehlaFormTypeStyleClass(TJehlaFormType type)
{
    const TFormTypeRow* row = FormTypeRow(type);
    return row ? QString::fromLatin1(row->StyleClass) : QString();
}
