/*
 * Shows collected error lines in a non-modal window, each distinct line once with its count. The
 * collection is a string owned by the caller and held here by reference: showPending() moves its
 * lines into FLines and empties it, and done() filters what gathered there while the window was
 * open. FLines holds the plain text and number of each line, and the list widget is rebuilt from
 * it. The reference means that the string must outlive the dialog.
 */
#include "app/ErrorsDialog.h"

#include "ui/Screen.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QStringList linesOf(const QString& pendingErrors)
{
    // Each line has its CR LF in front, so a split starts with an empty part, which is skipped:
    // "\r\nA\r\nB" gives A and B. An empty collection gives no lines.
    return pendingErrors.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

ErrorsDialog::ErrorsDialog(QWidget* owner, QString& pendingErrors)
    : QDialog(owner), FPendingErrors(pendingErrors), FList(new QListWidget(this))
{
    setObjectName(QStringLiteral("dlgErrors"));
    setWindowTitle(QStringLiteral("Errors"));
    setModal(false);
    setSizeGripEnabled(true);
    FList->setObjectName(QStringLiteral("lstErrors"));
    FList->setWordWrap(true);
    FList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnErrorsOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* content = new QHBoxLayout;
    content->addWidget(icon);
    content->addWidget(FList, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addWidget(buttons);
}

// A linear search instead of a map keeps the order of first appearance: A, B, A becomes A with 2
// and B with 1.
std::vector<ErrorsDialog::CountedLine> ErrorsDialog::counted(const QString& pendingErrors)
{
    std::vector<CountedLine> lines;
    for (const QString& text : linesOf(pendingErrors)) {
        const auto same =
            std::find_if(lines.begin(), lines.end(), [&](const CountedLine& l) { return l.text == text; });
        if (same != lines.end())
            ++same->count;
        else
            lines.push_back({text, 1});
    }
    return lines;
}

QString ErrorsDialog::shownText(const CountedLine& line)
{
    // The count is for display only. Comparisons use the bare text, or "A (2-mal)" would no longer
    // match a new A.
    return line.count > 1 ? line.text + QStringLiteral(" (%1-mal)").arg(line.count) : line.text;
}

// Adds to what is already shown: with A counted twice, a collection of A and C makes it A three
// times and C once.
void ErrorsDialog::take(const QString& pendingErrors)
{
    for (const CountedLine& line : counted(pendingErrors)) {
        const auto same =
            std::find_if(FLines.begin(), FLines.end(), [&](const CountedLine& l) { return l.text == line.text; });
        if (same != FLines.end())
            same->count += line.count;
        else
            FLines.push_back(line);
    }
    // A higher count changes the text of an existing row, so the whole list is filled anew.
    FList->clear();
    for (const CountedLine& line : FLines)
        FList->addItem(shownText(line));
}

void ErrorsDialog::showPending()
{
    take(FPendingErrors);
    // Empties the owner's string through the reference; left in place, the same lines would be
    // counted again at the next call.
    FPendingErrors.clear();
    if (isVisible())
        return; // already open: it shows the new lines, and stealing the focus again would activate it anew
    fitToScreen();
    show();
}

QStringList ErrorsDialog::shownLines() const
{
    QStringList lines;
    for (int row = 0; row < FList->count(); ++row)
        lines << FList->item(row)->text();
    return lines;
}

// The lines that repeat what the window showed piled up while it was open: closing it must not bring it back
// at once with them. A line not seen before stays collected for the next activation.
void ErrorsDialog::done(int result)
{
    // Rebuilt with CR LF in front of each line, the form in which the owner collects them. If A
    // was shown and A and D came in since, only D remains.
    QString unseen;
    for (const QString& text : linesOf(FPendingErrors))
        if (std::none_of(FLines.begin(), FLines.end(), [&](const CountedLine& l) { return l.text == text; }))
            unseen += QStringLiteral("\r\n") + text;
    FPendingErrors = unseen;
    // Only after the comparison above, which needs the shown lines. The next showing starts
    // counting from one again.
    FLines.clear();
    FList->clear();
    QDialog::done(result);
}

// At most two thirds of the screen in each direction: the list scrolls, the OK button stays on the screen.
void ErrorsDialog::fitToScreen()
{
    const QRect screen = ui::Screen::availableGeometry();
    const QSize limit(screen.width() * 2 / 3, screen.height() * 2 / 3);
    // The two thirds limit only the opening size; the user may enlarge the window up to the whole
    // available area.
    setMaximumSize(screen.size());
    // The limit is applied last and wins over the minimum: on a screen 600 wide, the wanted 480
    // becomes 400.
    const QSize wanted = sizeHint().expandedTo(QSize(480, 200));
    resize(wanted.boundedTo(limit));
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry().center()
                                                                    : screen.center());
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a window
    // 480 wide may start at 1440 at the furthest and then ends exactly at 1919.
    placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() - placed.height() + 1));
    move(placed.topLeft());
}
