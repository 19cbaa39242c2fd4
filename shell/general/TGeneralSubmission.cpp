/*
 * Joins a stored filing with the submitter that handles its data-box side. Status, contact,
 * receipt and sending are passed to the submitter, while the documents live among the filing's
 * files under one category. A change on either side ends in AnnounceChange, so a listener needs
 * only the filing's own emitter. AfterLoad and BeforeSave carry the submitter's state between
 * memory and the header around each load and save.
 */
#include "shell/general/TGeneralSubmission.h"

#include "channels/isds/IsdsMessages.h"
#include "foundation/object/TKnownClasses.h"
#include "foundation/text/PureFormat.h"
#include "shell/general/TGeneralMessagePresenter.h"
#include "shell/submission/TMessageFrame.h"
#include "store/TSubmissionChannel.h"

// The submitter gets this while the filing is still being built and holds it only weakly, so the
// two do not keep each other alive.
TGeneralSubmission::TGeneralSubmission() : FSubmitter(PureNew<TGeneralIsdsSubmitter>(this, GetHeader()))
{
    SetChannel(TSubmissionChannel::FromId(QStringLiteral("ISDS")).get());
    FSubmitter->GetChangeEmitter()->Subscribe(TPureNotifyMethod(this, &TGeneralSubmission::SubmitterChanged));
}

TGeneralSubmission::~TGeneralSubmission()
{
    // GetSubmitter hands out strong references, so the submitter may outlive the filing; without
    // this its emitter would call into a destroyed object.
    FSubmitter->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(this, &TGeneralSubmission::SubmitterChanged));
}

PureRef<YImmutableGeneralDocumentList> TGeneralSubmission::GetDocuments()
{
    const PureRef<TGeneralDocumentList> documents = PureNew<TGeneralDocumentList>();
    // A filing without a files object gives an empty list, not nil, so callers can count it
    // directly. Entries of the category that are no YGeneralDocument are left out.
    if (const PureRef<YSubmissionFiles>& files = GetFiles()) {
        const PureRef<YImmutableSubmissionFileList> stored = files->GetFilesOfCategory(DocumentsCategory);
        for (int i = 0; i < stored->GetCount(); ++i)
            if (const PureRef<YGeneralDocument> document = stored->GetItem(i)->TryAs<YGeneralDocument>())
                documents->Add(document.get());
    }
    return documents->ToImmutable();
}

void TGeneralSubmission::AddDocument(YGeneralDocument* document, YGeneralDocument* before)
{
    // GetDocuments selects by this category, so a document inserted without it would be stored but
    // would get no tab and would not count in Validate.
    document->SetCategory(DocumentsCategory);
    GetFiles()->Insert(document, before);
    AnnounceChange();
}

void TGeneralSubmission::RemoveDocument(YGeneralDocument* document)
{
    GetFiles()->Remove(document);
    AnnounceChange();
}

PureRef<YMessageTab> TGeneralSubmission::GetDeliveryTab()
{
    return FSubmitter->GetDeliveryTab();
}

QWidget* TGeneralSubmission::CreateDeliveryFrame(QWidget* owner)
{
    return FSubmitter->CreateDeliveryFrame(owner);
}

void TGeneralSubmission::GetStatus(TSubmissionStatus& status)
{
    FSubmitter->GetStatus(status);
}

void TGeneralSubmission::GetContact(TSubmissionContact& contact)
{
    FSubmitter->GetContact(contact);
}

QString TGeneralSubmission::GetSendCaption()
{
    TSubmissionStatus status;
    GetStatus(status);
    // An empty caption means there is nothing left to send or ask, and the presenter then shows no
    // send command.
    switch (status.Status) {
    case 0:
        return QStringLiteral("Odeslat");
    case 1:
        return QStringLiteral("Zjistit stav");
    default:
        return QString();
    }
}

void TGeneralSubmission::Send()
{
    FSubmitter->Execute();
}

bool TGeneralSubmission::Validate(QString& message)
{
    // The first failed check wins: with neither a company nor a document, only the "Od" message
    // appears. A subject of spaces alone counts as empty, and one exactly IsdsAnnotationMaxLength
    // long still passes.
    if (!GetSubject())
        message = QStringLiteral("Není vyplněna kolonka <distinct>Od</distinct>.<br><note>Musíte zvolit firmu za kterou "
                                 "bude podání odesláno.</note>");
    else if (FSubmitter->GetRecipientName().isEmpty())
        message = QStringLiteral("Není vyplněna kolonka <distinct>Komu</distinct>.<br><note>Před odesláním musíte "
                                 "zvolit příjemce podání.</note>");
    else if (GetAnnotation().trimmed().isEmpty())
        message = QStringLiteral("Není vyplněna kolonka <distinct>Věc</distinct>.<br><note>Před odesláním musíte zadat "
                                 "nadpis podání.</note>");
    else if (const int length = IsdsAnnotationLength(GetAnnotation()); length > IsdsAnnotationMaxLength)
        message = PureFormat(QStringLiteral("Kolonka <distinct>Věc</distinct> je příliš dlouhá.<br><note>Datová "
                                            "schránka přijme věc o nejvýše %d znacích, tato má %d znaků. Zkraťte "
                                            "ji.</note>"),
                             {IsdsAnnotationMaxLength, length});
    else if (GetDocuments()->GetCount() == 0)
        message = QStringLiteral("Podání nemá žádný dokument.<br><note>Není možné odeslat podání bez "
                                 "dokumentu.</note>");
    else
        message.clear();
    // The text doubles as the result, which is why the last branch clears whatever the caller
    // passed in.
    return message.isEmpty();
}

QWidget* TGeneralSubmission::CreateRecipientEditor(QWidget* existing, QWidget* owner)
{
    // An editor that already exists is kept, and a new one is made only when there is none.
    return existing ? existing : FSubmitter->CreateRecipientFrame(owner);
}

QWidget* TGeneralSubmission::CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner)
{
    return PureNew<TMessageFrame>(PureNew<TGeneralMessagePresenter>(PureRef<YGeneralSubmission>(this)), owner,
                                  transaction)
        .get();
}

void TGeneralSubmission::AfterLoad()
{
    TSubmission::AfterLoad();
    // Loading and saving must use the same item 0, or the submitter would not read back what it
    // saved.
    FSubmitter->LoadState(GetHeader()->GetSpecificData()->GetNode(0).get());
}

void TGeneralSubmission::BeforeSave()
{
    // The submitter writes into the header here, before the save, so that its latest state goes
    // into the row.
    TSubmission::BeforeSave();
    FSubmitter->SaveState(GetHeader()->GetSpecificData()->GetNode(0).get());
}

void TGeneralSubmission::SubmitterChanged(YPureObject*)
{
    AnnounceChange();
}

void TGeneralSubmission::AnnounceChange()
{
    GetChangeEmitter()->Emit(this);
}

void RegisterGeneralSubmissionClass()
{
    KnownClasses()->Register(PureClassOf<TGeneralSubmission>());
}
