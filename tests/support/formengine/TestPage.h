#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/layout/TBlankClassRegistry.h"
#include "formengine/layout/TBlankHandlers.h"

#include <QStringList>
#include <functional>
#include <memory>

// The layouts of the test support (":/testlayouts/<name>.json").
QByteArray TestLayoutSource(const QString& name);

// The form engine's classes plus the test page's drawn items, registered once.
const TBlankClassRegistry& TestPageClasses();

// The test page's code over its box, wherever the box lives: the total is the
// sum of the incomes while locked, the tax 15 % of it as a calculated number,
// the discount a tenth of the total, amounts must be whole numbers, and the
// button clears the memo.
class TTestPageCode
{
public:
    explicit TTestPageCode(std::function<TBlankBox&()> box) : FBox(std::move(box)) {}

    // The handlers the layout "TestPage" names.
    void AddHandlers(TBlankHandlers& handlers);

    TBlankCustomEdit& Edit(const QString& name) const;
    TBlankNumberEdit& NumberEdit(const QString& name) const;
    TBlankMemo& Memo(const QString& name) const;

    // How often the page code computed the total.
    int TotalComputations = 0;

private:
    void ComputeTotal();
    void ComputeTax();
    void ComputeDiscount();

    std::function<TBlankBox&()> FBox;
};

// The test page: two A4 paper pages with sections, fields bound by XPath,
// painted labels and rules, padlocks on the computed fields, a memo and a
// button, with its page code. Built from its layout without any widget.
class TTestFormPage
{
public:
    TTestFormPage();
    ~TTestFormPage();

    TBlankBox& Box() const { return *FBox; }
    TBlankCustomEdit& Edit(const QString& name) const { return FCode.Edit(name); }
    TBlankNumberEdit& NumberEdit(const QString& name) const { return FCode.NumberEdit(name); }
    TBlankMemo& Memo(const QString& name) const { return FCode.Memo(name); }

    void LoadDocument(const TXmlNode& node);
    void SaveDocument(const TXmlNode& node);
    // "kind|control|text" for each report, in the order the page gave them.
    QStringList Verify();

    // How often the page code computed the total.
    int TotalComputations() const { return FCode.TotalComputations; }

private:
    std::unique_ptr<TBlankBox> FBox;
    TTestPageCode FCode{[this]() -> TBlankBox& { return *FBox; }};
};

// A document for the test page: incomes 1200 and 300, their total and its tax, the discount
// typed over by the user (so unlocked), a reason, no name.
TXmlDocument TestPageDocument();
