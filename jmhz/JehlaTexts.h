#pragma once

#include <QString>
#include <cstdint>

// Every Czech text the employer-report channel shows or writes, in one table
// (JehlaTexts.cpp), as the authority and the users know them: a change of
// wording happens there and nowhere else.
enum class TJehlaText : std::uint8_t {
    ComponentSummary,
    ComponentEnsurance,
    ComponentEmployment,
    FormTypeRegularNeuter,
    FormTypeRegularMasculine,
    FormTypeCorrectiveNeuter,
    FormTypeCorrectiveMasculine,
    FormTypeCancellationNeuter,
    FormTypeCancellationMasculine,
    ErrorDetailsTitle,
    UnexpectedErrorTitle,
    UnexpectedErrorText,
    CommunicationErrorTitle,
    ServerTroubleAdvice,
    RetryLaterAdvice,
    GovTalkErrorText,
    ProgramShortTitle,
    ReportTitle,
    InvalidReportTitle,
    InvalidReportText,
    UnsupportedFormatTitle,
    MorePackagesText,
    TooManyFormsText,
    ValidationRetryAdvice,
    DataBoxServerTroubleAdvice,
    DataBoxRetryAdvice,
    SettingsHint,
    SettingsMenuPath,
    BrowserCheck,
    AntivirusValidationHint,
    AntivirusConnectionHint,
    AntivirusExceptionHint,
    ProxyLoginTitle,
    ProxyLoginText,
    HttpErrorText,
    FirewallHint,
    IncompleteAnswerText,
    RedirectLimitText,
    SslErrorText,
    ConnectionProblemHint,
    SocketErrorText,
    TimeoutText,
    LoadLibraryText,
    DataBoxLoginTitle,
    DataBoxLoginText,
    DataBoxWebLink,
    WrongAnswerText,
    GovTalkUnreadableText,
    RejectedFormText,
    MissingDescriptionText,
    ValidationHostMissingText,
};

QString JehlaText(TJehlaText text);
