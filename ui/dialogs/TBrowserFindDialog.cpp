/*
 * Lays out a small search form for a text browser and moves the browser's selection from match to
 * match. The button runs FindNext, which reads the text and both options afresh on each call, so a
 * change to them counts from the next search. The browser's own text cursor is the only record of
 * the position.
 */
#include "ui/dialogs/TBrowserFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

TBrowserFindDialog::TBrowserFindDialog(QTextBrowser* browser)
    : QDialog(browser, Qt::Dialog), FBrowser(browser), FText(new QLineEdit(this)),
      FWholeWords(new QCheckBox(QStringLiteral("Pouze &celá slova"), this)),
      FMatchCase(new QCheckBox(QStringLiteral("&Rozlišovat malá a velká písmena"), this)), FNotFound(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Najít"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Najít:"), FText);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* findNext = buttons->addButton(QStringLiteral("Najít &další"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    findNext->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FWholeWords);
    layout->addWidget(FMatchCase);
    layout->addWidget(FNotFound);
    layout->addWidget(buttons);
    connect(findNext, &QPushButton::clicked, this, &TBrowserFindDialog::FindNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The note speaks of the text last searched for, so it goes as soon as the text is edited.
    connect(FText, &QLineEdit::textChanged, FNotFound, &QLabel::clear);
}

bool TBrowserFindDialog::FindNext()
{
    FNotFound->clear();
    const QString text = FText->text();
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (FWholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (FMatchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (FBrowser->find(text, flags))
        return true;
    // The jump to the start would lose the user's selection, so the cursor is saved first and put
    // back when the second search fails too.
    const QTextCursor previous = FBrowser->textCursor();
    FBrowser->moveCursor(QTextCursor::Start);
    if (FBrowser->find(text, flags))
        return true;
    FBrowser->setTextCursor(previous);
    FNotFound->setText(QStringLiteral("Text „%1“ nebyl nalezen.").arg(text));
    return false;
}
