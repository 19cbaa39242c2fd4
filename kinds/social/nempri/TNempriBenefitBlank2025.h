#pragma once

#include "formengine/TBlank.h"
#include "foundation/object/Exception.h"
#include "kinds/social/nempri/NempriPageRules2025.h"

class TBlankDynamicTable;
class TBlankReportList;

// The second pages of the notice of 2025: each carries the payment block and
// the remarks-and-contact block (a care form one on each of its two pages),
// two frames built from layouts of their own
// ("TNempriPlatbaFrame2025" over "platebniSpojeni", "TNempriKontaktFrame2025"),
// and checks itself by headless rules over its values (NempriPageRules2025).
// After every save the form is arranged after the template.
class TNempriBenefitBlank2025 : public TBlank
{
    PURE_CLASS(TNempriBenefitBlank2025, TBlank)
public:
    template <class T>
    T& Named(const QString& name)
    {
        T* item = Box().template findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The benefit page of the notice has no ") + name);
        return *item;
    }

    // The marks checked, the fields filled, the valid keys and the remarks.
    TNempriPageValues Values();

protected:
    // Run by each page class's constructor, once the layout is its own: the
    // blocks built, the code lists and validators attached.
    void Prepare();
    void AddHandlers(TBlankHandlers& handlers) override;
    // Where a table's height changed, the page follows.
    static void FollowTableHeight(TBlankDynamicTable& table, int distance);
    // The payment rules applying when a way of payment is marked.
    static void PaymentRules(const TNempriPageValues& values, TNempriPageRules& rules);

    // The event marks as saved in the form, not as the front page shows them now.
    TNempriEventActions SavedEvents() const;

    virtual void AfterLoadData(const TXmlNode&) {}
    virtual void BeforeSaveData(const TXmlNode&) {}
    virtual void AfterSaveData(const TXmlNode&) {}
    virtual void CollectRules(const TNempriPageValues&, TNempriPageRules&) {}
    // After the rules, before the field checks.
    virtual void AfterRules(TBlankReportList&) {}

private:
    // A control of the layouts by name, from an index made once they stand.
    template <class T>
    T& Indexed(const QString& name);
    void BeforeVerifyData(TBlankReportList& reports);
    void ApplyRules(const TNempriPageRules& rules, TBlankReportList& reports);
    const QObject* WarningTarget(const QString& target);

    QHash<QString, QObject*> FIndex;
};
