/*
 * Lists the certificates of the system store that belongs to the wizard's purpose and lets the
 * user pick one as the wizard's candidate. The constructor fills the list with one top-level row
 * for each entry of FCertificates, in the same order, and Selected() turns a row back into a
 * certificate by that index. Sorting or inserting rows on one side alone would therefore pair rows
 * with wrong certificates. The forward button and a double click both go through Finish, which
 * asks CanClose and then has Closing copy the selection into the candidate.
 */
#include "channels/widgets/certwizard/TCertFromStoreDlg.h"

#include "channels/certificates/CertificateInstallation.h"
#include "channels/certificates/MsCapiCom.h"
#include "channels/widgets/certwizard/CertificateImages.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui_TCertFromStoreDlg.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>

namespace {

// Image 0 a certificate, plus 1 with its private key, plus 2 when not valid now.
QIcon RowIcon(TCertificatePurpose purpose, bool withKey, bool valid)
{
    QPixmap pixmap = CertificatePurposePixmap(purpose, 16);
    QPainter painter(&pixmap);
    // The key is a line from (1,14) up to (7,8) with a ring of radius 2 around (8,7), while the
    // cross below spans (10,10) to (15,15). They take different places in the 16-pixel picture, so
    // one row can show both.
    if (withKey) {
        painter.setPen(QPen(QColor(0xB0, 0x80, 0x00), 2));
        painter.drawLine(1, 14, 7, 8);
        painter.drawEllipse(QPoint(8, 7), 2, 2);
    }
    if (!valid) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(10, 10, 15, 15);
        painter.drawLine(15, 10, 10, 15);
    }
    return QIcon(pixmap);
}

} // namespace

TCertFromStoreDlg::TCertFromStoreDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TCertFromStoreDlg>())
{
    // The base constructor has already built the frame, so Content() exists and can take the
    // page's controls.
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Výběr certifikátu z uložiště"));
    // The subject column takes the width left over. The last column must not stretch too, or it
    // would not keep the width fitted to its contents.
    FUi->vtCerts->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FUi->vtCerts->header()->setStretchLastSection(false);
    FUi->vtCerts->installEventFilter(this);
    connect(FUi->vtCerts, &QTreeWidget::itemSelectionChanged, this, &TCertFromStoreDlg::SelectionChanged);
    connect(FUi->vtCerts, &QTreeWidget::itemDoubleClicked, this, [this] { Finish(NextResult()); });
    connect(FUi->lblDisplaySelected, &QLabel::linkActivated, this, [this] {
        if (TStoredCertificate* certificate = Selected())
            certificate->Display(this);
    });
    LoadCertificates();
}

// Defined here, where the Ui class is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TCertFromStoreDlg::~TCertFromStoreDlg() = default;

void TCertFromStoreDlg::LoadCertificates()
{
    const TWaitCursor wait;
    const QString storeName = PickerStoreName(Wizard().Purpose());
    FUi->lblStore->setText(SystemStoreDisplayName(storeName));
    FCertificates.LoadFromStore(storeName, Wizard().Purpose());
    FCertificates.Sort();
    // Taken once, so that all rows are judged against the same moment.
    const TDateTime now = Now();
    const QBrush silver(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i < FCertificates.GetCount(); ++i) {
        TStoredCertificate* certificate = FCertificates.GetItem(i).get();
        const bool valid = certificate->IsValidAt(now);
        auto* item = new QTreeWidgetItem(FUi->vtCerts, {certificate->GetSubjectDisplayName(),
                                                         certificate->GetIssuerDisplayName(),
                                                         FormatDateTime(QStringLiteral("d.m.yyyy"),
                                                                        certificate->GetValidTo())});
        item->setIcon(0, RowIcon(Wizard().Purpose(), certificate->HasPrivateKey(), valid));
        // Rows not valid now are greyed in all three columns but can still be chosen; CanClose
        // does not test validity.
        if (!valid)
            for (int column = 0; column < 3; ++column)
                item->setForeground(column, silver);
    }
    // The widths are measured from the contents, so this has to follow the filling of the rows.
    FUi->vtCerts->resizeColumnToContents(1);
    FUi->vtCerts->resizeColumnToContents(2);
    SelectionChanged();
}

void TCertFromStoreDlg::showEvent(QShowEvent* event)
{
    // The base class puts the focus on the forward button, so it runs first and the list can take
    // the focus afterwards.
    TCertificateWizardDlg::showEvent(event);
    if (FLoaded)
        return;
    FLoaded = true;
    // Only the first showing restores the choice, so a later one keeps the user's own selection.
    // An empty candidate gives -1, and a negative index leaves the list without a current row.
    const int current = Wizard().Candidate()->IsEmpty() ? -1 : FCertificates.IndexOf(Wizard().Candidate().get());
    if (current >= 0) {
        QTreeWidgetItem* item = FUi->vtCerts->topLevelItem(current);
        // Made current before the focus arrives, because eventFilter would otherwise find no
        // current row and take the first one.
        FUi->vtCerts->setCurrentItem(item);
        FUi->vtCerts->setFocus();
    }
}

bool TCertFromStoreDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a list without a current row makes row 0 current, so the keyboard has a place to
    // start from. The event itself is still passed on.
    if (watched == FUi->vtCerts && event->type() == QEvent::FocusIn && !FUi->vtCerts->currentItem() &&
        FUi->vtCerts->topLevelItemCount() > 0)
        FUi->vtCerts->setCurrentItem(FUi->vtCerts->topLevelItem(0));
    return TCertificateWizardDlg::eventFilter(watched, event);
}

TStoredCertificate* TCertFromStoreDlg::Selected() const
{
    const QList<QTreeWidgetItem*> selected = FUi->vtCerts->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return FCertificates.GetItem(FUi->vtCerts->indexOfTopLevelItem(selected.first())).get();
}

void TCertFromStoreDlg::SelectionChanged()
{
    FUi->lblDisplaySelected->setEnabled(Selected() != nullptr);
}

bool TCertFromStoreDlg::CanClose(TModalResult result)
{
    // Back and Cancel need no selection; only going forward is checked.
    if (result != NextResult())
        return true;
    TStoredCertificate* selected = Selected();
    const QString word = Wizard().PurposeWord();
    if (!selected) {
        MessageDialog().ExecuteFmt(
            QStringLiteral("<b>Není vybrán certifikát.</b><br>Musíte vybrat certifikát který chcete nastavit jako %s."),
            {word}, TMessageDialogKind::Warning, mbOK);
        return false;
    }
    // Encrypting for somebody takes only the public key, so a missing private key is refused just
    // for the other purposes.
    if (Wizard().Purpose() != TCertificatePurpose::Encryption && !selected->HasPrivateKey()) {
        MessageDialog().ExecuteFmt(QStringLiteral("<b>Vybraný certifikát nemá soukromý klíč.</b><br>Certifikát bez "
                                                  "soukromého klíče nelze použít jako %s certifikát."),
                                   {word}, TMessageDialogKind::Warning, mbOK);
        return false;
    }
    return true;
}

// Called for each result that CanClose let through, so a selected row becomes the candidate on
// Back as well. Without a selection the earlier candidate stays.
void TCertFromStoreDlg::Closing(TModalResult)
{
    TStoredCertificate* selected = Selected();
    if (!selected)
        return;
    // Compared before Assign overwrites the candidate. A different certificate makes the register
    // answer and the prepared notice obsolete; choosing the same one again keeps both.
    if (!selected->IsSameCertificate(Wizard().Candidate().get())) {
        Wizard().RegisterDecision = TWizardDecision::Undecided;
        Wizard().Notice = nullptr;
    }
    Wizard().Candidate()->Assign(selected);
}
