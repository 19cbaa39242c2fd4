#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/object/NullValues.h"
#include "foundation/object/PureStorage.h"
#include "jmhz/JehlaEnums.h"
#include "jmhz/JehlaLocator.h"
#include "jmhz/JehlaLocatorList.h"

#include <QString>
#include <cstdint>

// What the authority found in a report, in the one shape every answer is read
// into: errors with their codes, and the verdict on each component with the
// errors that belong to it. The setters are for the reader that builds an
// object; once it is done nothing changes them.

class YJehlaProcessingError : public virtual YPureObject
{
    PURE_INTERFACE("{D2C417B6-6D91-4623-ADE0-A59CD42BA7EA}")
public:
    virtual QString GetText() = 0;
    virtual void SetText(const QString& text) = 0;
    // NullInteger when the answer gave no number.
    virtual int GetCode() = 0;
    virtual void SetCode(int code) = 0;
    virtual TJehlaErrorKind GetKind() = 0;
    virtual void SetKind(TJehlaErrorKind kind) = 0;
    // The number of the authority's check behind the error, which links it to
    // the public catalogue of checks; NullInteger when there is none.
    virtual int GetCheckNumber() = 0;
};

class TJehlaProcessingError : public TPureObject, public virtual YJehlaProcessingError, public virtual YPureCopyable
{
    PURE_CLASS(TJehlaProcessingError, TPureObject, YJehlaProcessingError, YPureCopyable)
public:
    TJehlaProcessingError(QString text, int code, TJehlaErrorKind kind)
        : FText(std::move(text)), FCode(code), FKind(kind)
    {
    }

    QString GetText() override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    int GetCode() override { return FCode; }
    void SetCode(int code) override { FCode = code; }
    TJehlaErrorKind GetKind() override { return FKind; }
    void SetKind(TJehlaErrorKind kind) override { FKind = kind; }
    int GetCheckNumber() override;
    PureRef<YPureCopyable> Copy() override;
    QString ToString() override;

private:
    QString FText;
    int FCode;
    TJehlaErrorKind FKind;
};

class YJehlaProcessingErrorList : public virtual YPureList
{
    PURE_INTERFACE("{31932DFF-B3CA-4901-AC8F-2B4482390922}")
public:
    virtual PureRef<YJehlaProcessingError> GetError(int index) = 0;
    virtual bool ContainsCode(int code) = 0;
    // The first error with the code (NullInteger finds the first without
    // one); nil for none.
    virtual PureRef<YJehlaProcessingError> FindByCode(int code) = 0;
    // Whether some error's code is at least bound; an error without a code
    // never is.
    virtual bool HasCodeFrom(int bound) = 0;
    // Takes the errors of other whose code is not here yet, in order: mode 0
    // the same objects, mode 1 copies, any other mode none. Of several errors
    // without a code only the first ever gets in.
    virtual void Merge(YJehlaProcessingErrorList* other, std::uint8_t mode) = 0;
};

class TJehlaProcessingErrorList : public TPureList,
                                  public virtual YJehlaProcessingErrorList,
                                  public virtual YPureCopyable
{
    PURE_CLASS(TJehlaProcessingErrorList, TPureList, YJehlaProcessingErrorList, YPureCopyable)
public:
    using TPureList::TPureList;

    PureRef<YJehlaProcessingError> GetError(int index) override;
    bool ContainsCode(int code) override;
    PureRef<YJehlaProcessingError> FindByCode(int code) override;
    bool HasCodeFrom(int bound) override;
    void Merge(YJehlaProcessingErrorList* other, std::uint8_t mode) override;
    PureRef<YPureCopyable> Copy() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

class YJehlaComponentReport : public virtual YPureObject
{
    PURE_INTERFACE("{5E2011AD-B6D6-4BCD-96C7-9A4A4F3F35FE}")
public:
    virtual TJehlaComponentResult GetResult() = 0;
    virtual void SetResult(TJehlaComponentResult result) = 0;
    // Czech with light HTML: the verdict shown above the errors.
    virtual QString GetText() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual PureRef<YJehlaLocator> GetLocator() = 0;
    // The list itself, not a copy: a reader adds to it after making the
    // report.
    virtual PureRef<YJehlaProcessingErrorList> GetErrors() = 0;
};

class TJehlaComponentReport : public TPureObject, public virtual YJehlaComponentReport, public virtual YPureCopyable
{
    PURE_CLASS(TJehlaComponentReport, TPureObject, YJehlaComponentReport, YPureCopyable)
public:
    TJehlaComponentReport(PureRef<YJehlaLocator> locator, PureRef<YJehlaProcessingErrorList> errors,
                          TJehlaComponentResult result, QString text)
        : FLocator(std::move(locator)), FErrors(std::move(errors)), FResult(result), FText(std::move(text))
    {
    }

    TJehlaComponentResult GetResult() override { return FResult; }
    void SetResult(TJehlaComponentResult result) override { FResult = result; }
    QString GetText() override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    PureRef<YJehlaLocator> GetLocator() override { return FLocator; }
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return FErrors; }
    // Deep: the errors are copied too.
    PureRef<YPureCopyable> Copy() override;
    QString ToString() override;

private:
    const PureRef<YJehlaLocator> FLocator;
    const PureRef<YJehlaProcessingErrorList> FErrors;
    TJehlaComponentResult FResult;
    QString FText;
};

class YJehlaComponentReportList : public virtual YPureList
{
    PURE_INTERFACE("{DE04D9DC-95AA-4B47-B5B4-5BB4AB60A726}")
public:
    virtual PureRef<YJehlaComponentReport> GetReport(int index) = 0;
    // The first report whose locator equals it; nil for none.
    virtual PureRef<YJehlaComponentReport> FindByLocator(YJehlaLocator* locator) = 0;
    // Each report of other: one for a locator that is here already gives its
    // errors to that report (merged in the same mode), which keeps its result
    // and text; any other is appended, mode 0 the same object, mode 1 a deep
    // copy, any other mode not at all.
    virtual void Merge(YJehlaComponentReportList* other, std::uint8_t mode) = 0;
};

class TJehlaComponentReportList : public TJehlaLocatorList,
                                  public virtual YJehlaComponentReportList,
                                  public virtual YPureCopyable
{
    PURE_CLASS(TJehlaComponentReportList, TJehlaLocatorList, YJehlaComponentReportList, YPureCopyable)
public:
    using TJehlaLocatorList::TJehlaLocatorList;

    PureRef<YJehlaComponentReport> GetReport(int index) override;
    PureRef<YJehlaComponentReport> FindByLocator(YJehlaLocator* locator) override;
    void Merge(YJehlaComponentReportList* other, std::uint8_t mode) override;
    PureRef<YPureCopyable> Copy() override;
    PureRef<TPureList> CreateSized(int capacity) override;

protected:
    PureRef<YJehlaLocator> LocatorOf(YPureObject* item) override;
};
