/*
 * Builds, logs and displays exceptions that carry a friendly text, treated as markup, and details
 * for experts. The header's creators log a finished object through LogCreation. Show later turns
 * it into a view and passes that to the registered presenter, or to the "App" log when there is
 * none. The presenter is shared by the whole program and guarded by one mutex.
 */
#include "foundation/object/EDisplaingException.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

QMutex& PresenterLock()
{
    static QMutex lock;
    return lock;
}

// Read or replace the presenter only while holding PresenterLock.
TDisplayableExceptionPresenter& CurrentPresenter()
{
    static TDisplayableExceptionPresenter presenter;
    return presenter;
}

// Plain text skips the conversion, so a "<" in it is not taken for a tag.
QString PlainText(const QString& text, bool isMarkup)
{
    return isMarkup ? HtmlToText(text) : text;
}

// Without a dialog the user cannot see the exception; the log keeps it.
void LogView(const TDisplayableExceptionView& view)
{
    QString text = PlainText(view.Message, view.MessageIsMarkup);
    // An empty title means View has already used the details as the message, so they are not
    // written twice.
    if (!view.DetailsTitle.isEmpty())
        text += LineEnd + view.DetailsTitle + u' ' + PlainText(view.Details, view.DetailsAreMarkup);
    AppLog()->WarningFmt(QStringLiteral("Displayable exception (no message dialog): %s"), text);
}

} // namespace

void SetDisplayableExceptionPresenter(TDisplayableExceptionPresenter presenter)
{
    QMutexLocker locker(&PresenterLock());
    CurrentPresenter() = std::move(presenter);
}

// The details become the base class's message, so what() and ExceptionMessage give them and not
// the friendly text.
EDisplaingException::EDisplaingException(const QString& friendlyText, const QString& details, bool detailsAreMarkup,
                                         int width, int height)
    : ELoggedException(details)
    , FFriendlyText(friendlyText)
    , FDetailsAreMarkup(detailsAreMarkup)
    , FWidth(width)
    , FHeight(height)
{
}

QString EDisplaingException::LogText() const
{
    QString text;
    if (!FFriendlyText.isEmpty())
        text = HtmlToText(FFriendlyText) + LineEnd + LineEnd;
    return text + PlainText(Details(), FDetailsAreMarkup);
}

TDisplayableExceptionView EDisplaingException::View(const QString& fallbackText, bool fallbackIsMarkup) const
{
    TDisplayableExceptionView view;
    view.Width = FWidth;
    view.Height = FHeight;
    if (!FFriendlyText.isEmpty()) {
        view.Message = FFriendlyText;
        view.MessageIsMarkup = true;
    } else {
        view.Message = fallbackText;
        view.MessageIsMarkup = fallbackIsMarkup;
    }
    // With no friendly or fallback text the details move up to be the message. The early return
    // leaves DetailsTitle empty, which tells the dialog to show no details section.
    if (view.Message.isEmpty()) {
        view.Message = Details();
        view.MessageIsMarkup = FDetailsAreMarkup;
        return view;
    }
    view.DetailsTitle = QStringLiteral("Podrobnosti pro odborníky:");
    view.Details = Details();
    view.DetailsAreMarkup = FDetailsAreMarkup;
    return view;
}

void EDisplaingException::Show(const QString& fallbackText, bool fallbackIsMarkup) const
{
    TDisplayableExceptionPresenter presenter;
    {
        // Only the copy is made under the lock. The presenter runs modally, and a nested Show or a
        // new registration meanwhile would deadlock on this non-recursive mutex.
        QMutexLocker locker(&PresenterLock());
        presenter = CurrentPresenter();
    }
    const TDisplayableExceptionView view = View(fallbackText, fallbackIsMarkup);
    if (presenter)
        presenter(view);
    else
        LogView(view);
}

void EDisplaingException::LogCreation() const
{
    TLogger* logger = GlobalLogger();
    TLogger::WriteSeparator(logger);
    TLogger::WriteFrom(logger, ClassName(), LogText());
}

QString EDisplaingException::WrappedFriendlyText(const QString& friendlyText, const EDisplaingException& inner)
{
    // Avoids a trailing line break when the inner exception has no friendly text.
    if (inner.FFriendlyText.isEmpty())
        return friendlyText;
    return friendlyText + QStringLiteral("<br>") + inner.FFriendlyText;
}
