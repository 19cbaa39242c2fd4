#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/layout/TBlankClassRegistry.h"

#include <QStringList>
#include <memory>

// The layouts of the test support (":/testlayouts/<name>.json").
QByteArray TestLayoutSource(const QString& name);

// The form engine's classes plus the test page's drawn items, registered once.
const TBlankClassRegistry& TestPageClasses();

// The test page: two A4 paper pages with sections, fields bound by XPath,
// painted labels and rules, padlocks on the computed fields, a memo and a
// button, and its page code: the total is the sum of the incomes while
// locked, the tax 15 % of it as a calculated number, the discount a tenth of
// the total, amounts must be whole numbers, and the button clears the memo.
// Built from its layout without any widget.
class TTestFormPage
{
public:
    TTestFormPage();
    ~TTestFormPage();

    TBlankBox& Box() const { return *FBox; }
    TBlankCustomEdit& Edit(const QString& name) const;
    TBlankNumberEdit& NumberEdit(const QString& name) const;
    TBlankMemo& Memo(const QString& name) const;

    void LoadDocument(const TXmlNode& node);
    void SaveDocument(const TXmlNode& node);
    // "kind|control|text" for each report, in the order the page gave them.
    QStringList Verify();

    // How often the page code computed the total.
    int TotalComputations = 0;

private:
    void ComputeTotal();
    void ComputeTax();
    void ComputeDiscount();

    std::unique_ptr<TBlankBox> FBox;
};

// A document for the test page: incomes 1200 and 300, their total and its tax, the discount
// typed over by the user (so unlocked), a reason, no name.
TXmlDocument TestPageDocument();
