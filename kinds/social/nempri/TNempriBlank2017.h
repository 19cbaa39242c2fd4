#pragma once

#include "formengine/TBlank.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class TBlankDynamicTable;
class TBlankNumberEdit;
class TBlankReportList;
class TBlankTableCell;
class TBlankTableLine;
class TNempriAttachmentStore;
class TXmlDictionary;
struct TPlace;

// A benefit whose decision number has a field of its own; the number is kept
// in "dokument/cisloPotvrzeni" whatever the benefit.
struct TNempriDecision
{
    // "NEM"
    QString Benefit;
    QString Mark;
    QString Field;
    // The attribute of "dokument/cisloPotvrzeni" the field is bound to.
    QString Attribute;
    // "Položka %s se vyplňuje pouze pro nemocenské."
    QString OnlyFor;
    // The field also shows the number of a benefit that has no field.
    bool TakesOtherBenefits = false;
};

// One attachment to a benefit claim ("datovaVeta") on three sheets: Page1
// (benefit, office, employer, employee, the decisive period with its twelve
// months and totals), Page2 (the employer's answers a) to j) and the
// contact) and PageAttachments (the form's files). The page loads and saves
// the monthly table and the attachments itself, fills the decision number of
// the chosen benefit, sets the filling rules that follow the answers and
// checks the decisive period against its rows.
class TNempriBlank2017 : public TBlank
{
    PURE_CLASS(TNempriBlank2017, TBlank)
public:
    static constexpr int RozpisLineCount = 12;

    TNempriBlank2017();
    ~TNempriBlank2017() override;

    // The code lists of the three combos; the social-security dictionary by
    // default.
    void SetDictionary(const TXmlDictionary& dictionary);

    // The index of the last line of the monthly table that is not wholly
    // empty, plus one.
    int GetFilledRowCount();
    // The number field of a line by its location name ("KalendarniMesic").
    TBlankNumberEdit& GetRowEdit(int row, const QString& locationName);
    // The sum of the column over the filled rows; none while one of them is
    // empty or invalid, told in a box when asked.
    std::optional<std::int64_t> SumColumn(const QString& locationName, bool showMessage);

    // Adds a file chosen by the user before the attachment at the index (at
    // the end for the count), within the limits of count, type and size.
    void AddAttachment(int index);
    // The file's type and size checked (the user told of a refusal), then
    // the file added as AddAttachment does once the file is chosen; nothing
    // with the form full.
    void AddAttachmentFile(int index, const QString& fileName);
    // The line whose control is selected; -1 when none is.
    int CurrentAttachmentLine();
    void InsertAttachment();
    void DeleteAttachment();
    void OpenAttachment();
    void ExportAttachment();

    void SumIncome();
    void SumExcludedDays();
    // "není" of item d) ticked with item d)'s second question unanswered
    // answers it "nespadá".
    void StudentAnswered();

    // TBlank
    void SetEditMode(bool editMode) override;

protected:
    // For a derived sheet, which builds its own layout and then calls Prepare.
    struct TDerivedSheet
    {
    };
    explicit TNempriBlank2017(TDerivedSheet);
    // The code lists, validators and tables, on the box of the final class.
    void Prepare();

    void AddHandlers(TBlankHandlers& handlers) override;
    // In the order a save looks at their marks.
    virtual const QList<TNempriDecision>& Decisions() const;
    // Sickness and care, neither taking the other benefits' numbers.
    static QList<TNempriDecision> SicknessAndCare();
    // How the period keeps the form's files.
    virtual const TNempriAttachmentStore& AttachmentStore() const;
    // The open-file dialog's filters of a new attachment.
    virtual QStringList AttachmentFilters(const QStringList& extensions) const;
    // The monthly table's name in the layout.
    virtual QString RozpisName() const;
    // The filling rules that follow the answers, set before the fields are
    // checked; a sheet adds its own reports here.
    virtual void BeforeVerifyData(TBlankReportList& reports);
    // The month table and the attachments written, the decision number of
    // the marked benefit and the office's name.
    virtual void AfterSaveData(const TXmlNode& form);
    // The decisive period checked against its rows.
    virtual void AfterVerifyData(TBlankReportList& reports);
    void CheckHiddenRows(TBlankReportList& reports);

    // None when this period's layout has no such item.
    template <class T>
    T* Found(const QString& name)
    {
        return Box().findChild<T*>(name);
    }
    template <class T>
    T& Named(const QString& name)
    {
        T* item = Found<T>(name);
        if (!item)
            throw EPureError(QStringLiteral("The benefit-claim attachment's page has no ") + name);
        return *item;
    }
    bool Ticked(const QString& mark);

    void BuildRozpisCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

private:
    TBlankDynamicTable& Rozpis();
    // None on the sheets of a period without attachments.
    TBlankDynamicTable* Attachments();
    TBlankDynamicTable& AttachmentTable();

    void BeforeLoadData(const TXmlNode& form);
    void CheckDecisivePeriod(TBlankReportList& reports);
    void CheckTotals(TBlankReportList& reports);

    void BuildAttachmentCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                             const TPlace& place);
    void AdjustAttachmentsHeight(TBlankDynamicTable& table);
    void LoadAttachments(const TXmlNode& form);
    // Stores the page into the form, lets the change happen to the form and
    // shows the form again.
    template <class Change>
    void ChangeAttachments(Change change);
    // The attachment's bytes; false after telling the user why there are none.
    bool DecodedAttachment(int line, QByteArray& bytes, QString& name);

    TXmlNode FForm;
    // The form's attachments as last loaded: line i shows element i.
    QList<TXmlNode> FAttachments;
    // Rows of the decisive period beyond the twelve the table shows: kept
    // after them when the page saves.
    QList<TXmlNode> FHiddenRows;
    bool FEditMode = true;
    // The line commands that change the attachments while the menu does not
    // offer them (outside edit mode).
    std::unique_ptr<QObject> FWithheldItems;
};
