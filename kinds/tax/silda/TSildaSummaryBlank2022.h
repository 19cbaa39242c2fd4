#pragma once

#include "formengine/TBlank.h"
#include "formengine/TBlankBox.h"

class TBlankReportList;
class TSildaDocument2022;

// The page "III. Oddíl - Údaje o dani silniční": the total of the vehicles'
// partial taxes (line 28), the block of a supplementary return (lines 29 to
// 31) and its reasons, kept as the text attachment of section "D". The
// document computes lines 28 and 31; the page stores itself and reloads when
// a value they depend on is typed or a lock changes. Loading fires no
// compute, so the store and reload run once per change.
class TSildaSummaryBlank2022 : public TBlank
{
    PURE_CLASS(TSildaSummaryBlank2022, TBlank)
public:
    // Nil while the page shows no road-tax return.
    TSildaDocument2022* GetDocument() const;
    // Stores the page into the document, which recomputes, and reloads it.
    void Compute();

protected:
    // Message 1123's code: the field that computes or locks is still inside
    // its own handler, so the page stores and reloads itself once that
    // returned.
    static constexpr int ComputeCode = 1;

    void AddHandlers(TBlankHandlers& handlers) override;
    void HandleControlMessage(int code, QObject* control) override;
    virtual void PageBeforeLoadData();
    virtual void PageAfterSaveData();
    virtual void PageBeforeVerifyData();
    // The page's control of the name; EPureError when there is none.
    template <class T>
    T& Control(const QString& name);

private:
    void edtVysldanPoDataChange();
};

template <class T>
T& TSildaSummaryBlank2022::Control(const QString& name)
{
    T* control = Box().findChild<T*>(name);
    if (!control)
        throw EPureError(QStringLiteral("The page of section III has no ") + name);
    return *control;
}
