#pragma once

#include "foundation/object/TPureObject.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class IAttachments;
class QAction;
class QMenu;
class QTreeWidgetItem;
class TLocation;
class YLocation;

namespace Ui {
class TAttachmentsDlg;
}

// The window in which the user adds files to a form, removes them, opens a
// copy in the desktop's program for the type and saves them back to disk.
// It works on any document through IAttachments and the form's location;
// every change is in the document at once.
class TAttachmentsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TAttachmentsDlg(QWidget* parent = nullptr);
    ~TAttachmentsDlg() override;

    IAttachments* Attachments = nullptr;
    // Adding and removing are allowed.
    bool Editable = true;
    // The largest file accepted in bytes; 0: no limit.
    std::int64_t MaxFileSize = 0;
    // Accepted masks separated by "|"; empty: any file.
    QString FileMasks;

    YLocation* Location() const;
    void SetLocation(YLocation* location);

    void RefreshCount();
    // Nil for an index outside the rows.
    QTreeWidgetItem* GetNodeAt(int index) const;
    // The focused row's index; -1 for none.
    int FocusedIndex() const;
    void FocusRow(int index);
    void UpdateActions();

    // "Popis|vzor|Popis|vzor" as the masks ask; QtFilters turns it into the
    // file dialog's filters.
    QString BuildOpenFilter() const;
    static QString BuildSaveFilter(const QString& name);
    static QStringList QtFilters(const QString& filter);
    bool MatchesFileMasks(const QString& fileName) const;
    static std::int64_t KilobytesRoundedUp(std::int64_t bytes);
    static QString GetExtension(const QString& name);

    // The steps of the actions after their file dialogs, for callers that
    // already have the file.
    void AddFile(const QString& path);
    void SaveTo(int index, const QString& path);

    QAction* actAdd = nullptr;
    QAction* actRemove = nullptr;
    QAction* actDisplay = nullptr;
    QAction* actSave = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TAttachmentsDlg> FUi;
    PureRef<TLocation> FLocation;
    QMenu* FMenu = nullptr;

    void FormShow();
    void actAddExecute();
    void actRemoveExecute();
    void actDisplayExecute();
    void actSaveExecute();
    // The attachment's bytes; false after telling the user that the stored
    // data are damaged.
    bool ReadData(int index, QByteArray& data);
    QString AskFileName(bool save, const QString& fileName, const QStringList& filters, const QString& suffix);
};
