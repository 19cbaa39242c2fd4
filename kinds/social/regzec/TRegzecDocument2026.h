#pragma once

#include "kinds/social/common/TCsszTemplateDocument.h"

// What tells the pre-registration's document from the registration's.
struct TRegzecDocumentSettings
{
    TCsszTemplateLayout Layout;
    // The employee is known by IK MPSV as well as by birth number: the name
    // import takes either, and a form without a name is captioned by it first.
    bool KnowsIkMpsv = true;
    // Below a form its pages; without them the form is its one page "Page".
    bool FormPages = true;
    // "XPath below the form, page path", the same on every form.
    QStringList SameOnAllForms;
    // Empty: the office of the first form's OSSZ.
    QString OfficeName;
    // The form's attributes a new form takes over, besides "comp".
    QStringList CopiedAttributes;
    // The attributes of "comp" that belong to one employee and stay behind.
    QStringList OwnCompAttributes;
};

// One employer's registrations of employees from 2026: the root "REGZEC"
// holds "employees" with one "employee" per employee, numbered in "sqnr" and
// shown on the three pages and the attachments page of TRegzecBlank2026. A
// payroll program may leave the employee's name in a comment
// "<personifikace>" of "client"; it is taken into the form's "meta_" items at
// loading and captions a form that carries no name of its own while the
// identifier it came with stands.
class TRegzecDocument2026 : public TCsszTemplateDocument
{
    PURE_CLASS(TRegzecDocument2026, TCsszTemplateDocument)
public:
    explicit TRegzecDocument2026(TKindFactory* kind);
    // The pre-registration (its row's maker) and any filing whose forms
    // differ from the registration's only in data.
    TRegzecDocument2026(TKindFactory* kind, const TRegzecDocumentSettings& settings);

    const TRegzecDocumentSettings& Settings() const { return FSettings; }
    // The first non-empty of: the name, the imported name while its
    // identifier stands, the identifier, "Prázdný formulář".
    QString FormCaption(const TXmlNode& form) const;

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    QString GetOfficeName() override;
    QString GetSubjectName() override;
    // The template's mandatory elements and a first form holding the day.
    void InitNew() override;
    // The names of the comments imported first, then the forms sorted.
    void LoadXml(const TXmlDocument& document) override;

    // TCsszMultiDocument
    void CreateFormLocation(const TXmlNode& form, YLocation* location) override;
    void AddForm(const TXmlNode& form) override;
    void RemoveForm(const TXmlNode& form) override;
    // The office's code, the day of filling and the employer of the form
    // shown go over.
    PureRef<YLocation> NewForm(YLocation* location) override;

private:
    // "employees", created when missing.
    TXmlNode Employees();
    bool IsForm(YLocation* location) const;

    TRegzecDocumentSettings FSettings;
};

// One employer's pre-registrations from 2026: the root "PREZEC" holds
// "employees" with one "employee" per expected employee, each its one page
// of TPrezecBlank2026. Only the variable symbol must agree on all forms; the
// office is always the ČSSZ and the filing names no employer.
TRegzecDocumentSettings PrezecDocumentSettings2026();
