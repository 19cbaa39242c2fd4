/*
 * Stacks three groups of controls in one widget: boxes with different borders, labels that are
 * angled or shortened, and an editor-like area with side bars. Each group is built by a function
 * of its own that returns a child of the given parent, so deleting the outermost widget frees them
 * all. The controls are set up once with fixed texts and nothing here reacts to events.
 */
#include "PanelSamples.h"

#include "ui/controls/TAngleLabel.h"
#include "ui/controls/TBox.h"
#include "ui/controls/TPerfectLabel.h"
#include "ui/windows/TPerfectPanel.h"
#include "ui/windows/TSideBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One table row makes one box, placed from left to right in the single grid row. A new look needs
// just a new table entry.
QWidget* BoxSamples(QWidget* parent)
{
    auto* samples = new QWidget(parent);
    auto* layout = new QGridLayout(samples);
    const struct {
        const char* Title;
        TBevelKind Outer;
        TBevelKind Inner;
        int BorderWidth;
        int Round;
    } looks[] = {
        {"Lowered and raised", bkLowered, bkRaised, 1, 0},
        {"Border only", bkNone, bkNone, 1, 0},
        {"Rounded border", bkNone, bkNone, 2, 12},
        {"Raised, no border", bkRaised, bkNone, 0, 0},
    };
    int column = 0;
    for (const auto& look : looks) {
        auto* box = new TBox(samples);
        box->SetBevelOuter(look.Outer);
        box->SetBevelInner(look.Inner);
        box->SetBorderPen(QPen(QColor(0x95, 0x95, 0x95), look.BorderWidth));
        box->SetBorderRound(look.Round);
        box->SetMargins(QMargins(2, 2, 2, 2));
        box->SetPaddings(QMargins(6, 6, 6, 6));
        box->SetColor(Qt::white);
        auto* inner = new QVBoxLayout(box);
        // Without margins of its own the layout adds nothing to the box's margins of 2 and
        // paddings of 6, so the spacing seen is the box's.
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new QLabel(QString::fromLatin1(look.Title), box));
        box->setMinimumSize(150, 60);
        layout->addWidget(box, 0, column++);
    }
    return samples;
}

// The top grid row holds the angled labels; the shortened ones lie below it, one per row across
// the whole width.
QWidget* LabelSamples(QWidget* parent)
{
    auto* samples = new QWidget(parent);
    auto* layout = new QGridLayout(samples);
    int column = 0;
    for (const TAngleDirection direction : {adEast, adNorthEast, adNorth, adWest, adSouth, adSouthEast}) {
        auto* label = new TAngleLabel(samples);
        label->SetText(QStringLiteral("Pokyny"));
        label->SetAngleDirection(direction);
        layout->addWidget(label, 0, column++, Qt::AlignCenter);
    }
    // The same long path is shown at four widths, from 420 down to 60, so the shortening can be
    // compared step by step. The backslash and the slash are given as separators.
    const QString path = QStringLiteral("C:\\Users\\novak\\AppData\\Roaming\\Certificates\\store\\osobni.pfx");
    int row = 1;
    for (const int width : {420, 260, 170, 60}) {
        auto* label = new TPerfectLabel(samples);
        label->SetLimitedTextSymbol(QStringLiteral("..."));
        label->SetLimitedTextSeparators(QStringLiteral("\\/"));
        label->setText(path);
        label->setFixedWidth(width);
        // After six directions column is 6, so it serves as the column span here. Rows run from 1
        // to 4 and leave row 5 to the plain label.
        layout->addWidget(label, row++, 0, 1, column);
    }
    // Set up without separators, unlike the path labels, and disabled, which shows shortened
    // ordinary text in its greyed state.
    auto* plain = new TPerfectLabel(samples);
    plain->SetLimitedTextSymbol(QStringLiteral("..."));
    plain->setText(QStringLiteral("Přiznání k dani z přidané hodnoty za 3. čtvrtletí"));
    plain->setFixedWidth(200);
    plain->setEnabled(false);
    layout->addWidget(plain, row, 0, 1, column);
    return samples;
}

// The page is added as the client area, and each side bar gets its edge in its constructor. The
// left and right captions are turned by 270 and 90 degrees, so they read in opposite directions,
// while the bottom one keeps its default angle.
QWidget* EditorSample(QWidget* parent)
{
    auto* editor = new QWidget(parent);
    editor->setMinimumSize(760, 360);
    auto* page = new TPerfectPanel(editor);
    page->SetColor(Qt::white);
    TAlignLayout::Of(editor)->AddWidget(page, alClient);
    auto* contents = new TSideBar(editor, alLeft);
    contents->TitleCaption()->SetText(QStringLiteral("Obsah"));
    contents->TitleCaption()->SetAngle(270);
    contents->SetCollapsedHint(QStringLiteral("Zobrazit obsah"));
    auto* instructions = new TSideBar(editor, alRight);
    instructions->TitleCaption()->SetText(QStringLiteral("Pokyny"));
    instructions->TitleCaption()->SetAngle(90);
    instructions->SetCollapsedHint(QStringLiteral("Zobrazit pokyny"));
    auto* checks = new TSideBar(editor, alBottom);
    checks->TitleCaption()->SetText(QStringLiteral("Výsledky kontroly"));
    editor->resize(760, 360);
    // The contents and the checks are opened; the instructions bar is left in the state it was
    // constructed in.
    contents->SetExpanded(true);
    checks->SetExpanded(true);
    return editor;
}

} // namespace

QWidget* CreatePanelSamples(QWidget* parent)
{
    auto* samples = new QWidget(parent);
    auto* layout = new QVBoxLayout(samples);
    layout->addWidget(BoxSamples(samples));
    layout->addWidget(LabelSamples(samples));
    // The stretch of 1 against 0 for the other two gives the editor the spare height when the
    // window grows.
    layout->addWidget(EditorSample(samples), 1);
    return samples;
}
