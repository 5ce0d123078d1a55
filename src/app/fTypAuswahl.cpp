/*
 * Lets the user pick one type from a tree in a small tool window. The constructor builds an empty,
 * read-only tree, a hint and two buttons; the caller then fills the tree, may preselect a node,
 * and runs the dialog. Only when it ends as accepted does SelectedTypID hold the choice.
 */
#include "app/fTypAuswahl.h"

#include "ui/Guard.h"
#include "ui/TypeTreeView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Gives the inactive highlight the plain background and text colours, so a selected row looks like
// the others while the view is drawn inactive. The selection itself stays, and btnOKClick still
// finds it.
void hideSelectionWithoutFocus(QWidget& view)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    view.setPalette(palette);
}
} // namespace

TfrmTypAuswahl::TfrmTypAuswahl(QWidget* owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmTypAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl Typ"));
    QRect area(0, 0, 320, 266);
    // Centred on the owner; without one the window stays at the screen's origin.
    if (owner)
        area.moveCenter(owner->geometry().center());
    setGeometry(area);

    tvTyp = new ui::TypeTreeView(this);
    tvTyp->setObjectName(QStringLiteral("tvTyp"));
    tvTyp->setEditable(false);
    tvTyp->setRootIsDecorated(true);
    tvTyp->setItemsExpandable(true);
    tvTyp->setStyleSheet(QStringLiteral("QTreeView::item { height: 15px; }"));
    hideSelectionWithoutFocus(*tvTyp);

    lblKeineTypen = new QLabel(QStringLiteral("Es gibt noch keine Typen. Typen werden auf der Seite „Typ“ angelegt: "
                                              "dort „Neuer Datensatz“ für einen Typ, „Neuer Unterdatensatz“ für einen "
                                              "Typ darunter."),
                               this);
    lblKeineTypen->setObjectName(QStringLiteral("lblKeineTypen"));
    lblKeineTypen->setWordWrap(true);
    lblKeineTypen->hide();

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAbbruch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tvTyp, 1);
    layout->addWidget(lblKeineTypen);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, ui::guarded(btnOK, [this] { btnOKClick(); }));
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
}

// Without a selected type there is nothing to choose: the dialog ends as cancelled.
void TfrmTypAuswahl::btnOKClick()
{
    if (QTreeWidgetItem* node = tvTyp->selectedNode()) {
        // Stored before accept ends the dialog, since the caller reads it right after exec.
        // Cancelling leaves it unchanged.
        SelectedTypID = ui::TypeTreeView::nodeKey(node);
        accept();
    } else {
        reject();
    }
}

// Decided at showing, not in the constructor, because the tree is filled in between. With no types
// the hint appears and OK is disabled, leaving only cancelling.
void TfrmTypAuswahl::showEvent(QShowEvent* event)
{
    const bool empty = tvTyp->topLevelItemCount() == 0;
    lblKeineTypen->setVisible(empty);
    btnOK->setEnabled(!empty);
    QDialog::showEvent(event);
}
