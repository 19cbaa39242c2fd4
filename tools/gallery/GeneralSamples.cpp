#include "tools/gallery/GeneralSamples.h"

#include "foundation/data/TPureData.h"
#include "foundation/text/DateTimeText.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/general/TSubmitterDlg.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/submission/TSubmissionHeaderFrame.h"
#include "store/SubjectsManager.h"
#include "store/TPdfDocument.h"
#include "store/widgets/TPdfDocumentFrame.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>

namespace {

PureRef<YImmutableSubjectList> SampleCompanies()
{
    // Built once, on the first call, and shared from then on, so the filing and the subjects
    // manager see the same companies. The order counts: SampleFiling takes the first one as its
    // subject.
    static const PureRef<YImmutableSubjectList> companies = [] {
        const PureRef<TSubjectList> list = PureNew<TSubjectList>();
        for (const QString& name : {QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka")}) {
            const PureRef<TSubject> subject = PureNew<TSubject>();
            subject->SetName(name);
            list->Add(subject.get());
        }
        return list->ToImmutable();
    }();
    return companies;
}

// The companies without a database.
class TSampleSubjectsManager : public TPureObject, public virtual YSubjectsManager
{
    PURE_CLASS(TSampleSubjectsManager, TPureObject, YSubjectsManager)
public:
    // Needs no transaction and ignores the one it is given.
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction*) override { return SampleCompanies(); }
};

QByteArray SamplePdf(const QString& title, const QString& text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The painter writes to the writer, the writer to the buffer and the buffer into bytes. At the
    // writer's default of 1200 dots per inch, an offset of 600 is half an inch.
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(18);
    painter.setFont(font);
    painter.drawText(QPointF(600, 1200), title);
    font.setPointSize(10);
    // The painter keeps its own copy of the font, so the new size takes effect only when the font
    // is set again.
    painter.setFont(font);
    painter.drawText(QRectF(600, 1800, 8000, 4000), Qt::TextWordWrap, text);
    // The end of the PDF is written when painting stops, so bytes holds a complete file only after
    // this call.
    painter.end();
    return bytes;
}

// A filing of the first company to a tax office with two documents; a sent
// one carries the state of a delivered message.
PureRef<TGeneralSubmission> SampleFiling(bool sent)
{
    // The manager goes in before the filing is made and given its subject. Every sample repeats
    // this, each with a fresh manager over the same list.
    SubjectsManagerService.Set(PureNew<TSampleSubjectsManager>());
    RegisterPdfDocumentViewer();
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    filing->SetSubject(SampleCompanies()->GetItem(0).get());
    filing->SetAnnotation(QStringLiteral("Žádost o posečkání daně & splátkový kalendář"));
    filing->GetSubmitter()->SetRecipientId(QStringLiteral("4n7aaxj"));
    filing->GetSubmitter()->SetRecipientName(QStringLiteral("Finanční úřad pro hlavní město Prahu"));
    filing->AddDocument(PureNew<TPdfDocument>(QStringLiteral("Žádost.pdf"),
                                              DataOfByteArray(SamplePdf(QStringLiteral("Žádost o posečkání daně"),
                                                                        QStringLiteral("Žádáme o posečkání daně z "
                                                                                       "přidané hodnoty a o povolení "
                                                                                       "splátek."))))
                            .get(),
                        nullptr);
    filing->AddDocument(PureNew<TPdfDocument>(QStringLiteral("Splátkový kalendář.pdf"),
                                              DataOfByteArray(SamplePdf(QStringLiteral("Splátkový kalendář"),
                                                                        QStringLiteral("1. splátka 15. 3., 2. splátka "
                                                                                       "15. 4., 3. splátka 15. 5."))))
                            .get(),
                        nullptr);
    if (sent) {
        // The texts carry no names: LoadState can tell them apart only by position, so their order
        // must stay as it is. The times run forward, from the master time at 0.25 before now to
        // 0.2 and then 0.05.
        const PureRef<YStringTreeNode> state = PureNew<TStringTreeNode>();
        const QStringList texts{QStringLiteral("Novák a syn s.r.o."), QStringLiteral("f7kx9ab"),
                                QStringLiteral("Finanční úřad pro hlavní město Prahu"), QStringLiteral("4n7aaxj"),
                                QStringLiteral("1193457"), QStringLiteral("Accepted"),
                                DateTimeToText(Now() - 0.2), DateTimeToText(Now() - 0.05)};
        for (int i = 0; i < texts.size(); ++i)
            state->GetChild(i)->SetText(texts.at(i));
        filing->GetSubmitter()->LoadState(state.get());
        filing->GetHeader()->SetMasterTime(Now() - 0.25);
    }
    return filing;
}

// The window, able to open its drop-down or its receipt when the gallery
// takes its picture.
class TGeneralFormSample : public TSubmissionForm
{
    Q_OBJECT
    PURE_CLASS(TGeneralFormSample, TSubmissionForm)
public:
    TGeneralFormSample(PureRef<TGeneralSubmission> filing, bool recipient)
        : TSubmissionForm(filing.get(), nullptr), FFiling(std::move(filing)), FRecipient(recipient)
    {
        // The gallery frees its samples itself, also after closing them.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // A filing without a delivery tab leaves the form on the tab it opened with.
        if (const PureRef<YMessageTab> receipt = FFiling->GetDeliveryTab())
            GetMessageFrame()->SelectTab(receipt.get());
    }

    Q_INVOKABLE void ShowPopups()
    {
        // Does nothing unless the sample was made for the recipient picture. Being invokable, it
        // can be called by name through the meta-object, without this class being known to the
        // caller.
        if (FRecipient)
            dynamic_cast<TSubmissionHeaderFrame*>(GetMessageFrame()->GetHeaderControl())->OpenRecipientForm();
    }

private:
    const PureRef<TGeneralSubmission> FFiling;
    const bool FRecipient;
};

// The progress window as a sending left it halfway: nothing is sent.
class TSubmitterDlgSample : public TSubmitterDlg
{
public:
    TSubmitterDlgSample() : TSubmitterDlg(nullptr) {}

protected:
    // Left empty so that the base class's work after the first paint does not run and the steps
    // put in beforehand stay on show.
    void AfterFirstPaint() override {}
};

} // namespace

QWidget* CreateGeneralFilingSample()
{
    return PureNew<TGeneralFormSample>(SampleFiling(false), false).get();
}

QWidget* CreateGeneralRecipientSample()
{
    return PureNew<TGeneralFormSample>(SampleFiling(false), true).get();
}

QWidget* CreateGeneralReceiptSample()
{
    return PureNew<TGeneralFormSample>(SampleFiling(true), false).get();
}

QWidget* CreateGeneralProgressSample()
{
    auto* dialog = new TSubmitterDlgSample;
    // The first step is begun and ended, the second begun and left at 62 of 100. As it gets no
    // EndStep, the window looks caught in the middle of it.
    dialog->BeginStep(QStringLiteral("Připojení k serveru Datových schránek"), false);
    dialog->EndStep(QStringLiteral("OK"), false);
    dialog->BeginStep(QStringLiteral("Odesílání podání"), false);
    dialog->ShowProgress(QStringLiteral("Odesílání podání"), 100, 62, false);
    return dialog;
}

#include "GeneralSamples.moc"
