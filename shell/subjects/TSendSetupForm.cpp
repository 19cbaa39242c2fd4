/*
 * Edits the sending choices of one company directly on the object it is given. The constructor
 * fills the controls from the company, and nothing is written back until the dialog has ended with
 * mrOk. Execute then has WriteChoices copy the controls into the company, so Cancel leaves it as
 * it was.
 */
#include "shell/subjects/TSendSetupForm.h"

#include "ui/windows/TBaseForm.h"
#include "ui_TSendSetupForm.h"

#include <QLabel>

namespace {

// A radio pair's choice; unchanged when neither is checked.
TSendChannel ChosenChannel(const QRadioButton* isds, const QRadioButton* direct, TSendChannel current)
{
    // With neither button checked, as when the stored channel is neither Isds nor Direct, the
    // current value is returned, so OK does not replace it.
    if (isds->isChecked())
        return TSendChannel::Isds;
    if (direct->isChecked())
        return TSendChannel::Direct;
    return current;
}

} // namespace

TSendSetupForm::TSendSetupForm(PureRef<YSubject> subject, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSendSetupForm>()), FSubject(std::move(subject))
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    for (QLabel* note : {FUi->lblMfdsIsdsNote, FUi->lblMfdsDirectNote, FUi->lblCsszIsdsNote, FUi->lblCsszDirectNote}) {
        QPalette grey = note->palette();
        grey.setColor(QPalette::WindowText, Qt::gray);
        note->setPalette(grey);
    }
    setFixedSize(size());

    // Channel 2 belongs to the tax forms and channel 1 to the social-security forms; WriteChoices
    // has to keep the same pairing.
    const TSendChannel tax = FSubject->GetSendChannel2();
    const TSendChannel social = FSubject->GetSendChannel1();
    FUi->rbMfdsIsds->setChecked(tax == TSendChannel::Isds);
    FUi->rbMfdsDirect->setChecked(tax == TSendChannel::Direct);
    FUi->rbCsszIsds->setChecked(social == TSendChannel::Isds);
    FUi->rbCsszDirect->setChecked(social == TSendChannel::Direct);
    if (const PureRef<YIsdsLogin> login = FSubject->GetIsdsLogin()) {
        FUi->edtIsdsUserName->setText(login->GetUserName());
        FUi->edtIsdsPassword->setText(login->GetPassword());
    }
    FUi->pcPages->setCurrentIndex(0);
    connect(FUi->btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TSendSetupForm::~TSendSetupForm() = default;

bool TSendSetupForm::Execute()
{
    if (ShowModal() != mrOk)
        return false;
    WriteChoices();
    return true;
}

void TSendSetupForm::WriteChoices()
{
    FSubject->SetSendChannel1(ChosenChannel(FUi->rbCsszIsds, FUi->rbCsszDirect, FSubject->GetSendChannel1()));
    FSubject->SetSendChannel2(ChosenChannel(FUi->rbMfdsIsds, FUi->rbMfdsDirect, FSubject->GetSendChannel2()));
    // The user name is trimmed, but the password is taken exactly as typed, since a space may be
    // part of it.
    FSubject->SetIsdsLogin(
        TIsdsLogin::Create(FUi->edtIsdsUserName->text().trimmed(), FUi->edtIsdsPassword->text()).get());
}
