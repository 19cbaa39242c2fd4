#pragma once

#include "formengine/BlankMisc.h"

#include "foundation/text/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TBlankBox;
class TBlankCustomEdit;
class TBlankDictionaryCombo;
class TBlankMark;
class TBlankReportList;
class TBlankSection;

// The ticked marks of a tax header page: the kind of the taxpayer and of
// the person who signs.
struct TTaxHeaderMarks
{
    bool LegalPerson = false;
    bool NaturalPerson = false;
    bool SignerLegalPerson = false;
    bool SignerNaturalPerson = false;
};

using TTaxMarkCondition = bool (*)(const TTaxHeaderMarks& marks);

// The filling mode of fields while a condition holds and while it does not
// (none: an earlier rule's mode stays). The message is that of the fmEmpty
// report ("%s": the field's friendly name).
struct TTaxFillingRule
{
    QStringList Fields;
    TTaxMarkCondition When;
    TFillingMode ModeWhen;
    std::optional<TFillingMode> ModeOtherwise;
    QString EmptyMessage;
};

// A section's empty report while a condition holds; none otherwise. Each "%s"
// of the report is the friendly name of the field of Arguments in turn.
struct TTaxSectionRule
{
    QString Section;
    TTaxMarkCondition When;
    QString EmptyError;
    QStringList Arguments = {};
};

// Codes of the signing person that a ticked signer mark rules out.
struct TTaxSigningCodeRule
{
    QString Mark;
    // The caption of the mark's label.
    QString MarkCaption;
    QStringList Codes;
};

// The Czech DIČ variants (0 IČ, 1 birth number, 2 to 4 the tax
// administration's own numbers) that fit a ticked taxpayer mark.
struct TTaxDicVariantRule
{
    QString Mark;
    QList<int> Accepted;
    QString Message;
};

// What a family's header page names: its fields, code lists and texts. The
// rules are the same on every tax header page; a family gives its table and
// overrides only a rule that differs.
struct TTaxHeaderTable
{
    QString Office;
    QString Workplace;
    QString OfficeGroup;
    QString WorkplaceGroup;

    QString LegalPersonMark;
    QString NaturalPersonMark;
    QString SignerLegalPersonMark;
    QString SignerNaturalPersonMark;
    QList<TTaxFillingRule> Filling;
    QList<TTaxSectionRule> Sections;

    QString SigningCode;
    QString SigningCodeMessage;
    QList<TTaxSigningCodeRule> SigningCodes;

    QString Dic;
    QList<TTaxDicVariantRule> DicVariants;

    QString Year;
    int FirstYear = 0;
    // None: the form serves every later year.
    std::optional<int> LastYear;
    QString PeriodMessage;

    // The rules below are checked only by a page that names their fields.
    // Month and quarter exclude each other; the report goes to their section.
    QString Month;
    QString Quarter;
    QString MonthOrQuarterSection;
    // "%s" twice: the two friendly names.
    QString MonthAndQuarterMessage;
    // The date of filling must come after the period's last day.
    QString FillingDate;
    QString EarlyFillingMessage;
    // "%s": the workplace's value text; empty: a cancelled workplace is not
    // reported.
    QString CancelledWorkplaceMessage;
};

// The rules that tax header pages share, on the fields of a built page box.
class TTaxHeaderRules
{
public:
    TTaxHeaderRules(TBlankBox& box, const TTaxHeaderTable& table);
    virtual ~TTaxHeaderRules() = default;

    // The workplaces offered are the chosen office's.
    virtual void OfficeDataChange();
    // A workplace that is unknown or belongs to another office is cleared.
    virtual void OfficeCompute();
    // A known workplace sets its office.
    virtual void WorkplaceCompute();

    TTaxHeaderMarks Marks() const;
    virtual void ApplyFillingModes();
    virtual void CheckSigningCode(TBlankReportList& reports);
    virtual void CheckDicVariant(TBlankReportList& reports);
    virtual void CheckPeriod(TBlankReportList& reports);
    virtual void CheckMonthOrQuarter(TBlankReportList& reports);
    // periodEnd 0: the period is not known and nothing is checked.
    virtual void CheckFillingDate(TBlankReportList& reports, TDateTime periodEnd);
    virtual void CheckCancelledWorkplace(TBlankReportList& reports);

    // A page's own filling rule; the message, when given, replaces the
    // engine's text of the mode's report ("%s": the field's friendly name).
    void SetFilling(const QStringList& fields, TFillingMode mode, const QString& message = QString());

    // EPureError when the page has no item of the name and class.
    template <class T>
    T& Field(const QString& name) const
    {
        T* field = dynamic_cast<T*>(&Item(name));
        if (!field)
            RaiseWrongClass(name);
        return *field;
    }

protected:
    const TTaxHeaderTable& Table() const { return FTable; }

private:
    QObject& Item(const QString& name) const;
    [[noreturn]] static void RaiseWrongClass(const QString& name);
    bool IsTicked(const QString& mark) const;

    TBlankBox& FBox;
    const TTaxHeaderTable& FTable;
};
