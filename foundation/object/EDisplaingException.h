#pragma once

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>

// The common base of exceptions that are written to the log when created.
PURE_EXCEPTION(ELoggedException, Exception)

// What the message dialog shows for a displayable exception: a warning with
// an OK button, the message and, when DetailsTitle is not empty, the details
// under it. Plain texts are escaped by the dialog, markup is put in as it is.
struct TDisplayableExceptionView
{
    QString Message;
    bool MessageIsMarkup = false;
    QString DetailsTitle;
    QString Details;
    bool DetailsAreMarkup = false;
    // Pixels; 0 leaves the size to the content.
    int Width = 0;
    int Height = 0;
};

// Shows a view modally. The user-interface layer registers the message dialog
// as the presenter at start; until then (and with an empty presenter) a shown
// exception is written to the "App" log.
using TDisplayableExceptionPresenter = std::function<void(const TDisplayableExceptionView& view)>;
void SetDisplayableExceptionPresenter(TDisplayableExceptionPresenter presenter);

// The creators of a displayable exception class: each makes the exception and
// logs it. Logging waits until the object is complete so that the log shows
// the class actually raised, hence static creators in place of constructors.
#define PURE_DISPLAYABLE_CREATORS(Class) \
    static Class CreateWithDetails(const QString& friendlyText, const QString& details, \
                                   bool detailsAreMarkup = false, int width = 0, int height = 0) \
    { \
        return Logged(Class(friendlyText, details, detailsAreMarkup, width, height)); \
    } \
    static Class CreateFmtWithDetails(const QString& friendlyText, const QString& pattern, \
                                      std::initializer_list<TPureFormatArg> args, bool detailsAreMarkup = false, \
                                      int width = 0, int height = 0) \
    { \
        return CreateWithDetails(friendlyText, PureFormat(pattern, args), detailsAreMarkup, width, height); \
    } \
    static Class Create(const QString& text, bool detailsAreMarkup = false, int width = 0, int height = 0) \
    { \
        return CreateWithDetails(QString(), text, detailsAreMarkup, width, height); \
    } \
    static Class CreateFmt(const QString& pattern, std::initializer_list<TPureFormatArg> args, \
                           bool detailsAreMarkup = false, int width = 0, int height = 0) \
    { \
        return CreateWithDetails(QString(), PureFormat(pattern, args), detailsAreMarkup, width, height); \
    } \
    static Class CreateWrapping(const QString& friendlyText, const EDisplaingException& inner) \
    { \
        return Logged(Class(WrappedFriendlyText(friendlyText, inner), inner.Details(), inner.DetailsAreMarkup(), 0, \
                            0)); \
    } \
    static Class CreateFromException(const QString& friendlyText, const std::exception& inner) \
    { \
        return CreateWithDetails(friendlyText, ExceptionMessage(inner)); \
    }

// An error meant for the user: a friendly text in Czech (markup, may be empty)
// and details for experts (plain or markup), which are the exception's
// message. Raised through the creators:
//   throw EDisplaingException::CreateWithDetails(friendly, details);
// Code that catches it calls Show.
class EDisplaingException : public ELoggedException
{
public:
    QString ClassName() const override { return QStringLiteral("EDisplaingException"); }

    PURE_DISPLAYABLE_CREATORS(EDisplaingException)

    const QString& FriendlyText() const { return FFriendlyText; }
    const QString& Details() const { return Message(); }
    bool DetailsAreMarkup() const { return FDetailsAreMarkup; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // The friendly text in plain form and two line ends (when there is one),
    // then the details in plain form.
    QString LogText() const;
    // The friendly text when there is one, else the fallback, as the message
    // with the details under it; without either, the details as the message.
    TDisplayableExceptionView View(const QString& fallbackText, bool fallbackIsMarkup) const;
    // Hands View to the presenter; the exception is not raised again.
    void Show(const QString& fallbackText = QString(), bool fallbackIsMarkup = false) const;

protected:
    EDisplaingException(const QString& friendlyText, const QString& details, bool detailsAreMarkup, int width,
                        int height);

    // A separator and LogText, with the class name as source, through the
    // program-wide logger; nothing while there is none.
    void LogCreation() const;
    template <class E>
    static E Logged(E exception)
    {
        exception.LogCreation();
        return exception;
    }
    // The new text, a line break and the inner exception's friendly text.
    static QString WrappedFriendlyText(const QString& friendlyText, const EDisplaingException& inner);

private:
    QString FFriendlyText;
    bool FDetailsAreMarkup;
    int FWidth;
    int FHeight;
};

// A descendant: raised as Class::CreateWithDetails(...) and the other creators.
#define PURE_DISPLAYABLE_EXCEPTION(Class, Base) \
    class Class : public Base \
    { \
    public: \
        QString ClassName() const override { return QStringLiteral(#Class); } \
        PURE_DISPLAYABLE_CREATORS(Class) \
\
    protected: \
        using Base::Base; \
    };
