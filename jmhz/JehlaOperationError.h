#pragma once

#include "foundation/collections/TPureStringList.h"
#include "foundation/object/TPureObject.h"

#include <QString>
#include <QStringList>
#include <exception>

class TGovTalkError;

// A failure of an employer-report operation as the user sees it: a Czech
// title, a Czech text with light HTML and English detail lines for experts.
// Immutable, so that a worker can build it and the GUI thread show it.
class YJehlaOperationError : public virtual YPureObject
{
    PURE_INTERFACE("{6C1E2F0A-86B4-4D0C-9F3E-52A7D1B9C4E8}")
public:
    virtual QString GetTitle() = 0;
    virtual QString GetText() = 0;
    // Frozen, never nil.
    virtual PureRef<YPureImmutableStringList> GetDetails() = 0;
};

class TJehlaOperationError : public TPureObject, public virtual YJehlaOperationError
{
    PURE_CLASS(TJehlaOperationError, TPureObject, YJehlaOperationError)
public:
    TJehlaOperationError(QString title, QString text, PureRef<YPureImmutableStringList> details);

    // Exactly one detail line, empty or not.
    static PureRef<YJehlaOperationError> Create(const QString& title, const QString& text, const QString& detail);
    // A frozen copy of the details; nil gives none.
    static PureRef<YJehlaOperationError> CreateWithDetails(const QString& title, const QString& text,
                                                           YPureImmutableStringList* details);

    // The standard errors, so that one situation always reads the same way.
    static PureRef<YJehlaOperationError> CreateUnexpected(const QString& detail);
    static PureRef<YJehlaOperationError> CreateFromException(const std::exception& error);
    // Text is the caller's first sentence of what went wrong.
    static PureRef<YJehlaOperationError> CreateServerFailure(const QString& text, const QString& detail);
    static PureRef<YJehlaOperationError> CreateFromGovTalkError(const TGovTalkError& error);

    QString GetTitle() override { return FTitle; }
    QString GetText() override { return FText; }
    PureRef<YPureImmutableStringList> GetDetails() override { return FDetails; }

    // The title and the detail lines, never the text: what a log line and an
    // exception message need.
    QString ToString() override;

private:
    const QString FTitle;
    const QString FText;
    const PureRef<YPureImmutableStringList> FDetails;
};

// Carries an operation error through the worker code to the handler that
// hands it to the GUI thread.
class EJehlaOperationError : public EPureException
{
public:
    // Carries no error: GetError then describes the exception itself.
    using EPureException::EPureException;

    // The message is the error's printable form.
    static EJehlaOperationError Create(YJehlaOperationError* error);
    static EJehlaOperationError CreateFromTexts(const QString& title, const QString& text, const QString& detail);

    QString ClassName() const override { return QStringLiteral("EJehlaOperationError"); }
    PureRef<YJehlaOperationError> GetError() const;

private:
    EJehlaOperationError(const QString& message, PureRef<YJehlaOperationError> error);

    PureRef<YJehlaOperationError> FError;
};
