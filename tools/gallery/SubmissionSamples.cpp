/*
 * Builds the submission window over a submission kept in memory, so that it can be shown without a
 * database and nothing is sent. SubmissionWindow first sets the subjects manager and registers the
 * PDF viewer, then fills a sample submission and gives it to the window. The submission supplies
 * the recipient editor and the message frame, whose presenter turns the submission's files into
 * document tabs. The drop-downs are not opened while the window is built but by a later call of
 * ShowPopups, which goes by the popup number given at creation. The note dialog stands apart and
 * needs none of this.
 */
#include "tools/gallery/SubmissionSamples.h"

#include "foundation/data/TPureData.h"
#include "shell/TDocumentTab.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubjectListForm.h"
#include "shell/submission/TSubmissionDescriptionDlg.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/submission/TSubmissionHeaderFrame.h"
#include "shell/submission/TSubmissionMessagePresenter.h"
#include "shell/submission/TSubmissionRecipientFrame.h"
#include "store/SubjectsManager.h"
#include "store/TPdfDocument.h"
#include "store/TSubmissionChannelList.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/TPdfDocumentFrame.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/controls/TArtEdit.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The list is built at the first call and shared by later ones. The subject set on the stored
// submission and the rows of the drop-down list therefore come from the same objects, which lets
// the list find its selected row.
PureRef<YImmutableSubjectList> SampleCompanies()
{
    static const PureRef<YImmutableSubjectList> companies = [] {
        const PureRef<TSubjectList> list = PureNew<TSubjectList>();
        for (const QString& name : {QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka"),
                                    QStringLiteral("Účetnictví Dvořáková"), QStringLiteral("Zahradnictví Kvítek"),
                                    QStringLiteral("Autodoprava Šimek"), QStringLiteral("Stavby Horák")}) {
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
    // The transaction is ignored, so the caller may pass null.
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction*) override { return SampleCompanies(); }
};

// Draws a one-page PDF into memory. Positions are in the writer's units, 1200 to the inch by
// default, so the title at x 600 starts half an inch from the left edge of the drawing area. Font
// sizes are in points and do not depend on that resolution.
QByteArray SamplePdf(const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(18);
    painter.setFont(font);
    painter.drawText(QPointF(600, 1200), title);
    font.setPointSize(10);
    painter.setFont(font);
    painter.drawText(QRectF(600, 1800, 8000, 4000), Qt::TextWordWrap,
                     QStringLiteral("Žádáme o vrácení přeplatku na dani z přidané hodnoty za 3. čtvrtletí. "
                                    "Příliš žluťoučký kůň úpěl ďábelské ódy."));
    // Completes the PDF in the buffer. Left to the painter's destructor, this would happen after
    // the return value had been taken, and the bytes could lack the end of the document.
    painter.end();
    return bytes;
}

// The recipient of the sample channel: its data box.
class TSampleRecipientFrame : public TSubmissionRecipientFrame
{
    PURE_CLASS(TSampleRecipientFrame, TSubmissionRecipientFrame)
public:
    // The office label is kept in no field, and LayoutControls finds it as the last QLabel child.
    // It must therefore be created after FCaption and before the call of LayoutControls. The size
    // is set earlier still, because the layout reads width().
    explicit TSampleRecipientFrame(QObject* owner)
        : TSubmissionRecipientFrame(owner)
        , FCaption(new QLabel(QStringLiteral("Schránka"), this))
        , FEdit(new QLineEdit(QStringLiteral("4n7aaxj"), this))
    {
        resize(300, 60);
        new QLabel(QStringLiteral("Finanční úřad pro hlavní město Prahu"), this);
        LayoutControls();
    }

protected:
    // Places the caption and the edit in the first row and the office name below the edit. A label
    // added to the frame after the office name would be taken for it here. The name gets the width
    // left beside the caption: with a caption width of 100, a frame of 300 leaves 200, and one
    // narrower than 100 leaves 0, not a negative width.
    void LayoutControls() override
    {
        FCaption->setGeometry(0, 0, GetCaptionWidth(), 23);
        FEdit->setGeometry(GetCaptionWidth(), 0, 120, 23);
        findChildren<QLabel*>().last()->setGeometry(GetCaptionWidth(), 30, std::max(0, width() - GetCaptionWidth()), 20);
    }

private:
    QLabel* FCaption;
    QLineEdit* FEdit;
};

class TSampleSubmission : public TSubmission
{
    PURE_CLASS(TSampleSubmission, TSubmission)
public:
    void GetStatus(TSubmissionStatus& status) override { status = Status; }
    void GetContact(TSubmissionContact& contact) override { contact = Contact; }
    QString GetSendCaption() override { return QStringLiteral("Odeslat"); }
    // Does nothing, so the window's send button can be pressed without any effect outside.
    void Send() override {}
    bool Validate(QString& message) override
    {
        message.clear();
        return true;
    }
    // An editor that already exists is handed back unchanged, and a new one is made just when
    // there is none.
    QWidget* CreateRecipientEditor(QWidget* existing, QWidget* owner) override
    {
        return existing ? existing : PureNew<TSampleRecipientFrame>(owner).get();
    }
    // Defined below TSamplePresenter, as it needs the complete class to create one.
    QWidget* CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner) override;
    bool IsStored() override { return Stored; }

    // The state is public so that SubmissionWindow can fill it directly. The getters above hand
    // out copies.
    TSubmissionStatus Status;
    TSubmissionContact Contact;
    bool Stored = false;
};

class TSamplePresenter : public TSubmissionMessagePresenter
{
    PURE_CLASS(TSamplePresenter, TSubmissionMessagePresenter)
public:
    explicit TSamplePresenter(TSampleSubmission* submission)
        : TSubmissionMessagePresenter(PureRef<YSubmission>(submission)), FSubmission(submission)
    {
    }

    PureRef<YUserCommand> GetPrimaryCommand() override
    {
        return PureNew<TMethodUserCommand>(QStringLiteral("Vložit dokument"), std::nullopt,
                                           QStringLiteral("Vloží PDF dokument ze souboru"), QString(), true, false);
    }
    // Makes new tabs at each call, one for each file in the order of the submission's files. A
    // submission without files gives an empty list.
    PureRef<YImmutableMessageTabList> GetTabs() override
    {
        const PureRef<TMessageTabList> tabs = PureNew<TMessageTabList>();
        const PureRef<YImmutableSubmissionFileList> files = FSubmission->GetFiles()->GetFiles();
        for (int i = 0; i < files->GetCount(); ++i)
            tabs->Add(PureNew<TDocumentTab>(files->GetItem(i)->As<YGeneralDocument>()).get());
        return tabs->ToImmutable();
    }
    TTabsEmptyInfo GetEmptyInfo() override
    {
        // The %s goes out as it stands. It is not a Qt marker, so arg() would not fill it.
        return {QStringLiteral("Podání je zatím prázdné"),
                QStringLiteral("Pro přidání PDF dokumentu ze souboru klikněte na tlačítko %s.")};
    }
    // The viewer comes from the registered document viewers, which is why SubmissionWindow
    // registers the PDF one beforehand. It has to be a TMessageDocumentFrame, because the remove
    // command is set on it.
    TMessageDocumentFrame* CreateTabFrame(YMessageTab* tab, QWidget* owner) override
    {
        auto* page = dynamic_cast<TMessageDocumentFrame*>(
            CreateDocumentViewer(tab->As<YDocumentTab>()->GetDocument().get(), owner));
        page->SetRemoveCommand(PureNew<TMethodUserCommand>(QStringLiteral("Odstranit"), std::nullopt,
                                                           QStringLiteral("Odstranit dokument"), QString(), true,
                                                           false));
        return page;
    }

private:
    // A plain pointer that holds no reference, typed as the sample class. The submission has to
    // outlive the presenter's use of it.
    TSampleSubmission* const FSubmission;
};

QWidget* TSampleSubmission::CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner)
{
    return PureNew<TMessageFrame>(PureNew<TSamplePresenter>(this), owner, transaction).get();
}

// The window, able to open its drop-downs when the gallery takes its picture.
class TSubmissionFormSample : public TSubmissionForm
{
    Q_OBJECT
    PURE_CLASS(TSubmissionFormSample, TSubmissionForm)
public:
    TSubmissionFormSample(TSampleSubmission* submission, int popup)
        : TSubmissionForm(submission, nullptr), FSubmission(submission), FPopup(popup)
    {
        // The gallery frees its samples itself, also after closing them.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    // Invokable, so that the gallery can call it by name through the meta-object, as this class is
    // visible in this source alone. Popup 1 opens the company list, 2 the recipient form, and any
    // other number nothing. The window's header has to be a TSubmissionHeaderFrame for the first
    // two.
    Q_INVOKABLE void ShowPopups()
    {
        auto* header = dynamic_cast<TSubmissionHeaderFrame*>(GetMessageFrame()->GetHeaderControl());
        if (FPopup == 1) {
            TSubjectListForm* list = PureNew<TSubjectListForm>(header).get();
            // The list is created here and kept in no field, so it is told to free itself when it
            // closes.
            list->SetCloseAction(TDropDownCloseAction::Free);
            list->SetSubjects(SampleCompanies());
            list->SetSelected(FSubmission->GetSubject());
            list->DropDown(header->GetSubjectEdit());
        } else if (FPopup == 2) {
            header->OpenRecipientForm();
        }
    }

private:
    // Holds the submission for the life of the window, since the reference in SubmissionWindow
    // ends when that function returns.
    const PureRef<TSampleSubmission> FSubmission;
    const int FPopup;
};

// Without stored, the submission keeps its defaults and has no files. The popup number is just
// passed on to the window.
QWidget* SubmissionWindow(bool stored, int popup)
{
    // This replaces the manager for the whole program and does not put an earlier one back. It
    // comes before the window is created, so the window finds the sample companies from the start.
    SubjectsManagerService.Set(PureNew<TSampleSubjectsManager>());
    RegisterPdfDocumentViewer();
    const PureRef<TSampleSubmission> submission = PureNew<TSampleSubmission>();
    if (stored) {
        submission->Stored = true;
        submission->SetStorage(TSubmissionStorage::Archive);
        // Indexes start at 0, so this is "Pekárna Křupka", the second company.
        submission->SetSubject(SampleCompanies()->GetItem(1).get());
        // The text contains <, > and &. A control that read it as rich text would take <DPH> for a
        // tag and not show it.
        submission->SetAnnotation(QStringLiteral("Žádost o vrácení přeplatku <DPH> & zálohy"));
        submission->SetDescription(QStringLiteral("Zkontrolovat přílohy před odesláním"));
        submission->SetChannel(SubmissionChannels()->GetItem(0).get());
        submission->Contact.Texts = {QStringLiteral("Finanční úřad pro hlavní město Prahu"), QString(),
                                     QStringLiteral("schránka: 4n7aaxj")};
        submission->Status.Status = 3;
        submission->Status.Text = QStringLiteral("doručeno");
        submission->Status.SentTime = Now() - 1;
        submission->Status.StateTime = Now();
        // Each file name is also drawn as the title inside its PDF, which tells the two documents
        // apart in the viewer.
        for (const QString& name : {QStringLiteral("Žádost.pdf"), QStringLiteral("Příloha.pdf")})
            submission->GetFiles()->Insert(PureNew<TPdfDocument>(name, DataOfByteArray(SamplePdf(name))).get(),
                                           nullptr);
    }
    return PureNew<TSubmissionFormSample>(submission.get(), popup).get();
}

} // namespace

QWidget* CreateNewSubmissionSample()
{
    return SubmissionWindow(false, 0);
}

QWidget* CreateStoredSubmissionSample()
{
    return SubmissionWindow(true, 0);
}

// Returns the window with the list still closed. It opens when ShowPopups is called.
QWidget* CreateCompanyListSample()
{
    return SubmissionWindow(true, 1);
}

QWidget* CreateRecipientSample()
{
    return SubmissionWindow(true, 2);
}

// The dialog is filled directly, without a submission, with the same text that the stored sample
// has as its description.
QWidget* CreateNoteDialogSample()
{
    auto* dialog = new TSubmissionDescriptionDlg;
    dialog->setWindowTitle(QStringLiteral("Změnit poznámku"));
    dialog->GetDescriptionEdit()->setText(QStringLiteral("Zkontrolovat přílohy před odesláním"));
    return dialog;
}

#include "SubmissionSamples.moc"
