#pragma once

#include "shell/submission/TSubjectListForm.h"
#include "shell/submission/TSubmissionRecipientForm.h"
#include "store/TSubmission.h"
#include "ui/windows/TBaseFrame.h"

#include <QPointer>

class QLabel;
class TArtButton;
class TArtEdit;
class THtmlLabel;

// The width up to which the header's edits reach: 65 percent of the client
// width, between 440 and 600 pixels.
int HeaderEditRight(int clientWidth);
// The colour of a submission's state in the header; grey for states that are
// not coloured and for incoming submissions.
QColor SubmissionStateColor(TSubmissionFlow flow, int state);

// The envelope of a submission at the top of its window: the company ("Od"),
// the channel and recipient ("Komu") and the title ("Věc"), with the time of
// sending, the state and the private note on the right. Every edit writes
// into the submission at once; the submission's change makes the presenter
// refresh the header.
class TSubmissionHeaderFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TSubmissionHeaderFrame, TBaseFrame)
public:
    static constexpr int OneCompanyHeight = 80;
    static constexpr int SeveralCompaniesHeight = 89;

    // The companies are counted in the transaction.
    TSubmissionHeaderFrame(PureRef<YSubmission> submission, QObject* owner, YDbaseTransaction* transaction);

    // Every row again from the submission, then the layout.
    void Refresh();
    void ToggleNote();
    void OpenSubjectList();
    void OpenRecipientForm();

    bool HasSeveralCompanies() const { return FSeveralCompanies; }
    QLabel* GetSubjectLabel() const { return FSubjectLabel; }
    TArtEdit* GetSubjectEdit() const { return FSubjectEdit; }
    QLabel* GetRecipientLabel() const { return FRecipientLabel; }
    TArtEdit* GetRecipientEdit() const { return FRecipientEdit; }
    QLabel* GetAnnotationLabel() const { return FAnnotationLabel; }
    TArtEdit* GetAnnotationEdit() const { return FAnnotationEdit; }
    THtmlLabel* GetSentLabel() const { return FSentLabel; }
    THtmlLabel* GetStatusLabel() const { return FStatusLabel; }
    TArtButton* GetNoteButton() const { return FNoteButton; }
    TArtEdit* GetNoteEdit() const { return FNoteEdit; }
    // Nil until the recipient was first chosen.
    TSubmissionRecipientForm* GetRecipientForm() const { return FRecipientForm.data(); }
    // Nil while the company list is closed.
    TSubjectListForm* GetSubjectList() const { return FSubjectList.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* CreateRowLabel(TArtEdit* edit);
    THtmlLabel* CreateHtmlLabel();
    void RefreshRows();
    void TextChanged(QObject* sender);
    void SubjectChosen(QObject* sender);
    void Layout();
    void PlaceRow(QLabel* label, TArtEdit* edit, int top, int editLeft, int editRight);
    void PlaceBeside(QWidget* control, TArtEdit* edit, int editRight);
    void PlaceNoteButton(TArtEdit* edit, int editRight);

    const PureRef<YSubmission> FSubmission;
    bool FSeveralCompanies = false;
    TArtEdit* FSubjectEdit;
    QLabel* FSubjectLabel;
    TArtEdit* FRecipientEdit;
    QLabel* FRecipientLabel;
    QPointer<TSubmissionRecipientForm> FRecipientForm;
    QPointer<TSubjectListForm> FSubjectList;
    TArtEdit* FAnnotationEdit;
    QLabel* FAnnotationLabel;
    THtmlLabel* FSentLabel;
    THtmlLabel* FStatusLabel;
    TArtButton* FNoteButton;
    TArtEdit* FNoteEdit;
};
