/*
 * Shows the attachments of one form location and lets the user add, remove, display and save them.
 * The list is a view only: each change goes straight to IAttachments, after which the rows are
 * read again, a row is focused and the actions are updated. Row numbers therefore equal attachment
 * indexes. The caller sets the attachments, location, editability, masks and size limit before
 * showing the dialog. Reading for display or saving passes through one check for damaged data.
 */
#include "kinds/social/osvc/TAttachmentsDlg.h"

#include "filing/attachments/AttachmentFileName.h"
#include "filing/document/TLocation.h"
#include "filing/editor/attachments/AttachmentFiles.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "kinds/social/osvc/IAttachments.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include "ui_TAttachmentsDlg.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString AllFiles = QStringLiteral("Všechny soubory (*.*)|*");

// A file the user chose, read whole; other programs may keep it open.
QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(file.errorString());
    QByteArray data = file.readAll();
    // A read that fails midway still returns the bytes read so far; only the error state tells
    // them from a whole file.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(file.errorString());
    return data;
}

void Warn(const QString& markup)
{
    MessageDialog().Execute(TAppVisage::ExpandMarkup(markup), TMessageDialogKind::Warning, mbOK);
}

} // namespace

TAttachmentsDlg::TAttachmentsDlg(QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TAttachmentsDlg>()), FLocation(PureNew<TLocation>())
{
    FUi->setupUi(this);
    TAppVisage::RegisterFontSubstitutes();
    QFont dialogFont(QStringLiteral("Tahoma"));
    TAppVisage::SetFontHeight(dialogFont, -11);
    setFont(dialogFont);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Each command is one QAction that its button triggers, so the context menu and the button
    // share the same slot and enabled state.
    const auto action = [this](const QString& caption, QPushButton* button, void (TAttachmentsDlg::*run)()) {
        auto* created = new QAction(caption, this);
        connect(created, &QAction::triggered, this, run);
        button->setText(caption);
        connect(button, &QPushButton::clicked, created, &QAction::trigger);
        // A QPushButton does not follow an action by itself; without this connection it would stay
        // enabled when UpdateActions disables the action.
        connect(created, &QAction::changed, button, [created, button] { button->setEnabled(created->isEnabled()); });
        return created;
    };
    actAdd = action(QStringLiteral("&Přidat"), FUi->btnAdd, &TAttachmentsDlg::actAddExecute);
    actRemove = action(QStringLiteral("&Odebrat"), FUi->btnRemove, &TAttachmentsDlg::actRemoveExecute);
    actDisplay = action(QStringLiteral("Zo&brazit"), FUi->btnDisplay, &TAttachmentsDlg::actDisplayExecute);
    actSave = action(QStringLiteral("&Uložit"), FUi->btnSave, &TAttachmentsDlg::actSaveExecute);
    FUi->btnClose->setAutoDefault(false);
    // The result 2 is neither Accepted nor Rejected: changes are already in the document, so there
    // is nothing to confirm or take back.
    connect(FUi->btnClose, &QPushButton::clicked, this, [this] { done(2); });

    FMenu = new QMenu(this);
    FMenu->addAction(actDisplay);
    FMenu->addSeparator();
    FMenu->addAction(actRemove);
    FMenu->addAction(actSave);
    // The signal gives the point in the viewport's coordinates, so the viewport and not the tree
    // maps it to the screen.
    connect(FUi->Tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FMenu->popup(FUi->Tree->viewport()->mapToGlobal(at)); });
    // The current item is null when the list becomes empty or the focus is cleared; the actions
    // must be updated then too.
    connect(FUi->Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            current->setSelected(true);
        UpdateActions();
    });
    connect(FUi->Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (actDisplay->isEnabled())
            actDisplay->trigger();
    });
    FUi->Tree->installEventFilter(this);
}

TAttachmentsDlg::~TAttachmentsDlg() = default;

YLocation* TAttachmentsDlg::Location() const
{
    return FLocation.get();
}

void TAttachmentsDlg::SetLocation(YLocation* location)
{
    // The dialog assigns the location to its own TLocation and does not keep the caller's pointer.
    FLocation->Assign(location);
}

void TAttachmentsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAttachmentsDlg::FormShow()
{
    RefreshCount();
    FocusRow(0);
    // Called explicitly because an empty list has no change of the current item to signal, and
    // Editable may have been set since the dialog was made.
    UpdateActions();
}

bool TAttachmentsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FUi->Tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps the key from the tree and the dialog. While display is disabled the
        // key takes its normal course.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && actDisplay->isEnabled()) {
            actDisplay->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAttachmentsDlg::RefreshCount()
{
    const int count = Attachments ? Attachments->GetCount(Location()) : 0;
    QTreeWidget* tree = FUi->Tree;
    // Taking an item out of the tree passes its ownership to the caller, so it is deleted here.
    while (tree->topLevelItemCount() > count)
        delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < count)
        tree->addTopLevelItem(new QTreeWidgetItem(tree));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Every row gets its name again, since a removal moves the names of all later attachments up
    // by one.
    for (int i = 0; i < count; ++i) {
        tree->topLevelItem(i)->setText(0, Attachments->GetFileName(Location(), i));
        tree->topLevelItem(i)->setIcon(0, icon);
    }
}

// An index outside the list gives null, and FocusRow passes that on to clear the current row.
QTreeWidgetItem* TAttachmentsDlg::GetNodeAt(int index) const
{
    if (index < 0 || index >= FUi->Tree->topLevelItemCount())
        return nullptr;
    return FUi->Tree->topLevelItem(index);
}

int TAttachmentsDlg::FocusedIndex() const
{
    QTreeWidgetItem* current = FUi->Tree->currentItem();
    return current ? FUi->Tree->indexOfTopLevelItem(current) : -1;
}

void TAttachmentsDlg::FocusRow(int index)
{
    FUi->Tree->setCurrentItem(GetNodeAt(index));
}

void TAttachmentsDlg::UpdateActions()
{
    const bool focused = FocusedIndex() >= 0;
    actAdd->setEnabled(Editable);
    actRemove->setEnabled(Editable && focused);
    actDisplay->setEnabled(focused);
    actSave->setEnabled(focused);
}

// The filter is a chain of description and pattern pairs parted by "|", the form QtFilters reads.
// The masks "*.jpg|*.doc" give "Soubory příloh (*.jpg,*.doc)|*.jpg;*.doc" followed by the pair for
// all files.
QString TAttachmentsDlg::BuildOpenFilter() const
{
    if (FileMasks.isEmpty())
        return AllFiles;
    const QStringList masks = FileMasks.split(u'|');
    return QStringLiteral("Soubory příloh (%1)|%2").arg(masks.join(u','), masks.join(u';')) + u'|' + AllFiles;
}

// For "scan.pdf" the first pair is "Soubor PDF (*.pdf)|*.pdf"; a name without an extension gets
// the pair for all files alone.
QString TAttachmentsDlg::BuildSaveFilter(const QString& name)
{
    const QString extension = GetExtension(name);
    if (extension.isEmpty())
        return AllFiles;
    return QStringLiteral("Soubor %1 (*.%2)|*.%2").arg(extension.toUpper(), extension) + u'|' + AllFiles;
}

// Qt wants one string per filter with its patterns in the parentheses, separated by spaces.
// "Soubory příloh (*.jpg,*.doc)|*.jpg;*.doc" becomes "Soubory příloh (*.jpg *.doc)": the old
// parentheses are cut off and the pattern part takes their place.
QStringList TAttachmentsDlg::QtFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // The parts are taken in twos; a last description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.truncate(description.lastIndexOf(QStringLiteral(" (")) < 0 ? description.size()
                                                                                 : description.lastIndexOf(QStringLiteral(" (")));
        filters << description + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    }
    return filters;
}

bool TAttachmentsDlg::MatchesFileMasks(const QString& fileName) const
{
    if (FileMasks.isEmpty())
        return true;
    for (const QString& mask : FileMasks.split(u'|')) {
        // Everything is escaped first and then only the wildcards are opened again, so the dot
        // stays a plain dot: "*.jpg" becomes ".*\.jpg".
        QString expression = QRegularExpression::escape(mask);
        expression.replace(QStringLiteral("\\*"), QStringLiteral(".*")).replace(QStringLiteral("\\?"), QStringLiteral("."));
        // The whole name must match, in either case: "A.JPG" passes "*.jpg" and "a.jpg.exe" does
        // not.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(expression),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        if (pattern.match(fileName).hasMatch())
            return true;
    }
    return false;
}

// The limit of 599040 bytes is exactly 585 KB, and a file one byte larger shows as 586, so the
// message never gives equal sizes for a refused file.
std::int64_t TAttachmentsDlg::KilobytesRoundedUp(std::int64_t bytes)
{
    return bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
}

// Only the part after the last dot counts: "a.tar.gz" gives "gz", while "a" and "a." give an empty
// string.
QString TAttachmentsDlg::GetExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).remove(u'.');
}

// An empty result means the user cancelled or nothing was selected; callers then do nothing. The
// suffix completes a name typed without one.
QString TAttachmentsDlg::AskFileName(bool save, const QString& fileName, const QStringList& filters,
                                     const QString& suffix)
{
    QFileDialog dialog(this, QString(), DocumentsFolder(), filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TAttachmentsDlg::actAddExecute()
{
    const QString path = AskFileName(false, QString(), QtFilters(BuildOpenFilter()), QString());
    if (!path.isEmpty())
        AddFile(path);
}

// Reading, type and size are all checked before the document is touched, so a refused file leaves
// no empty attachment behind.
void TAttachmentsDlg::AddFile(const QString& path)
{
    QByteArray data;
    try {
        data = ReadWholeFile(path);
    } catch (const std::exception& error) {
        ShowError(QStringLiteral("Při otevírání souboru s přílohou došlo k chybě.|<note>Ověřte zda nemáte soubor s "
                                 "přílohou otevřen v jiném programu.</note>"),
                  error);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The whole path is tested here; a mask that starts with "*" covers the folder as well.
    if (!MatchesFileMasks(path)) {
        Warn(QStringLiteral("Vybraný soubor <distinct>%1</distinct> nepatří mezi podporované typy příloh.|<note>Soubor "
                            "nemá formát který požaduje úřad pro přílohy.</note>")
                 .arg(name.toHtmlEscaped()));
        return;
    }
    // A limit of zero or less means that any size is accepted.
    if (MaxFileSize > 0 && data.size() > MaxFileSize) {
        Warn(QStringLiteral("Vybraný soubor <distinct>%1</distinct> je příliš velký.|<note>Soubor má velikost %2 KB. "
                            "Maximalní povolená velikost přílohy je %3 KB.</note>")
                 .arg(name.toHtmlEscaped())
                 .arg(KilobytesRoundedUp(data.size()))
                 .arg(KilobytesRoundedUp(MaxFileSize)));
        return;
    }
    // Add returns the index of an attachment without name and data, and the next two calls fill it
    // in.
    const int index = Attachments->Add(Location());
    Attachments->SetFileName(Location(), index, name);
    Attachments->SetData(Location(), index, data);
    RefreshCount();
    // Add appends at the end, so the new attachment is the last row.
    FocusRow(FUi->Tree->topLevelItemCount() - 1);
    UpdateActions();
}

void TAttachmentsDlg::actRemoveExecute()
{
    const int index = FocusedIndex();
    if (index < 0)
        return;
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message,
                     QStringLiteral("Opravdu chcete odebrat přílohu %1 ?")
                         .arg(InBlueFont(Attachments->GetFileName(Location(), index).toHtmlEscaped())));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    if (dialog.ShowModal() != mrYes)
        return;
    Attachments->Delete(Location(), index);
    RefreshCount();
    // The row that moved up gets the focus, or the new last one: removing index 2 of three gives
    // min(2, 1) = 1. Removing the only attachment gives -1, which clears the focus.
    FocusRow(std::min(index, FUi->Tree->topLevelItemCount() - 1));
    UpdateActions();
}

// On false the user has already been told, so callers just return. The check precedes GetData
// because empty bytes alone could not tell damaged data from an empty attachment.
bool TAttachmentsDlg::ReadData(int index, QByteArray& data)
{
    if (!Attachments->HasReadableData(Location(), index)) {
        ShowError(QStringLiteral("Data přílohy %1 jsou v dokumentu poškozena, přílohu nelze otevřít ani uložit.")
                      .arg(Attachments->GetFileName(Location(), index).toHtmlEscaped()),
                  EPureError(QStringLiteral("The attachment's data are no valid Base64.")));
        return false;
    }
    data = Attachments->GetData(Location(), index);
    return true;
}

void TAttachmentsDlg::actDisplayExecute()
{
    const int index = FocusedIndex();
    if (index < 0)
        return;
    QString name = Attachments->GetFileName(Location(), index);
    QByteArray data;
    if (!ReadData(index, data))
        return;
    if (name.isEmpty())
        name = QStringLiteral("priloha.txt");
    // The masks are tested against this name and not the stored one, since the copy is written
    // under it. The number passed counts from 1.
    const QString safeName = SafeAttachmentFileName(name, index + 1);
    // Only the types the form accepts open: any other (a program, a script)
    // could run instead of being shown.
    if (!MatchesFileMasks(safeName)) {
        TMessageDialog& dialog = MessageDialog();
        dialog.Reset();
        dialog.SetMarkup(TMessageDialogText::Message,
                         QStringLiteral("<b>Přílohu %1 nelze zobrazit.</b><br><br>Program otevírá jen přílohy typů, "
                                        "které lze přidat; jiný soubor by se mohl spustit. Chcete přílohu uložit a "
                                        "otevřít ji sami?")
                             .arg(InBlueFont(safeName.toHtmlEscaped())));
        dialog.SetKind(TMessageDialogKind::Warning);
        dialog.SetButtons(mbYes | mbNo);
        if (dialog.ShowModal() == mrYes)
            actSaveExecute();
        return;
    }
    // The notice concerns changing an attachment, which a dialog that is not editable does not
    // allow, so it is left out there.
    if (Editable)
        MessageDialog().ExecuteWithCheckBox(
            QStringLiteral("<b>Důležité upozornění</b><br><br>Příloha %1 bude otevřena v programu, který máte na vašem "
                           "počítači nainstalován pro práci s tímto druhem souborů. Upozorňujeme, že příloha bude "
                           "otevřena pouze pro čtení, její případné změny nebudou uloženy zpět do dokumentu. Pokud "
                           "chcete změnit obsah přílohy, musíte změnit původní soubor a poté jej znova přidat mezi "
                           "přílohy.")
                .arg(InBlueFont(safeName.toHtmlEscaped())),
            TMessageDialogKind::Information, mbOK, InGrayFont(QStringLiteral("Tuto informaci už příště nezobrazovat")),
            QStringLiteral("AttachmentEditWarning"), mrOk, 580);
    QString path;
    QString reason;
    // The system opens a copy written from the document's data, so edits made in the other program
    // do not return to the document.
    if (!WriteAttachmentCopy(safeName, data, path, reason)) {
        ShowError(QStringLiteral("Přílohu nelze zobrazit."),
                  EFCreateError(QStringLiteral("Soubor \"%1\" nelze uložit: %2").arg(path, reason)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TAttachmentsDlg::actSaveExecute()
{
    const int index = FocusedIndex();
    if (index < 0)
        return;
    const QString name = Attachments->GetFileName(Location(), index);
    QByteArray data;
    // Read before the file name is asked for, so that damaged data are reported without making the
    // user choose a file first.
    if (!ReadData(index, data))
        return;
    // The dialog proposes the name up to its first dot and gets the extension separately as
    // default suffix: a name kept as "report.2007.pdf" is proposed as "report" with "pdf".
    const QString path = AskFileName(true, SafeAttachmentFileName(name, index + 1).section(u'.', 0, 0),
                                     QtFilters(BuildSaveFilter(name)), GetExtension(name));
    if (!path.isEmpty())
        SaveTo(index, path);
}

void TAttachmentsDlg::SaveTo(int index, const QString& path)
{
    QByteArray data;
    // The data are read here again because the method takes just an index and a path and relies on
    // no earlier check.
    if (!ReadData(index, data))
        return;
    try {
        SaveFileSafely(path, data);
    } catch (const std::exception& error) {
        // A failed write ends in a message; the attachment in the document is untouched and can be
        // saved again elsewhere.
        ShowError(QStringLiteral("Přílohu nelze uložit."), error);
    }
}
