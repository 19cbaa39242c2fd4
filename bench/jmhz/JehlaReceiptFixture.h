/*
 * Provides the benchmarks with one shared receipt, made on the first call and handed out by
 * constant reference afterwards. A generated report file is read into a document, and a matching
 * submission report is put together in memory. The two are tied by form identifiers: the locators
 * in the report are made from the same numbering as the generated forms.
 */
#pragma once

// The receipt of a report of 1,500 forms that the authority rejected form by
// form and whose 1,500 employments got their identifiers, made once per run.

#include "jmhz/JehlaReceiptPresenter.h"
#include "tests/support/JehlaReportGenerator.h"

#include <QTemporaryDir>

// Sets both the number of generated forms and the number of report entries. The two must stay
// equal, or some locators would have no form to find.
inline constexpr int JehlaBenchFormCount = 1500;

// Keeps the document beside the report, since the report's entries refer to employments only by
// locator.
struct TJehlaBenchReceipt
{
    PureRef<YJehlaDocument> Document;
    PureRef<YJehlaAvailableSubmissionReport> Report;
};

inline const TJehlaBenchReceipt& JehlaBenchReceipt()
{
    // A static local is initialised once, even if several threads make the first call together.
    static const TJehlaBenchReceipt receipt = [] {
        // The folder and its file are deleted when the lambda ends. The document is created in the
        // return expression, while the file still exists.
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("report.xml"));
        TJehlaTestReport report;
        report.Forms = JehlaBenchFormCount;
        report.Packages = QStringLiteral("1");
        WriteJehlaReport(fileName, report);
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::PartiallyAccepted;
        fields.Headline = QStringLiteral("Podání bylo <b>přijato částečně</b>");
        const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
        const PureRef<TJehlaEmploymentIdentificationList> ids = PureNew<TJehlaEmploymentIdentificationList>();
        for (int index = 0; index < JehlaBenchFormCount; ++index) {
            // The rejection and the identification of a form share this locator.
            const PureRef<YJehlaLocator> locator =
                TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, JehlaTestFormId(index));
            const PureRef<TJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
            // The angle brackets in the text make a page that skips escaping come out wrong.
            errors->Add(PureNew<TJehlaProcessingError>(QStringLiteral("Chybí datum <nástupu>."), 20015,
                                                       TJehlaErrorKind::Permeable)
                            .get());
            reports->Add(PureNew<TJehlaComponentReport>(locator, errors, TJehlaComponentResult::Rejected,
                                                        QStringLiteral("Formulář byl <b>zamítnut</b>"))
                             .get());
            // Index 7 gives the identifiers IK7 and PPV7.
            ids->Add(PureNew<TJehlaEmploymentIdentification>(locator, QStringLiteral("IK%1").arg(index),
                                                             QStringLiteral("PPV%1").arg(index))
                         .get());
        }
        fields.ComponentReports = reports;
        fields.Identifications = ids;
        return TJehlaBenchReceipt{TJehlaDocument::CreateFromFile(fileName),
                        PureNew<TJehlaAvailableSubmissionReport>(fields)};
    }();
    return receipt;
}
