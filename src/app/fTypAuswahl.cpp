#include "app/fTypAuswahl.h"

#include "ui/Guard.h"
#include "ui/TypeTreeView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTypAuswahl::TfrmTypAuswahl(QWidget* owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("frmTypAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl Typ"));
    resize(320, 266);
    if (owner)
        move(owner->geometry().center() - rect().center());

    tvTyp = new ui::TypeTreeView(this);
    tvTyp->setObjectName(QStringLiteral("tvTyp"));
    tvTyp->setEditable(false);
    tvTyp->setRootIsDecorated(true);
    tvTyp->setItemsExpandable(true);
    tvTyp->setStyleSheet(QStringLiteral("QTreeView::item { height: 15px; }"));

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
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, ui::guarded(btnOK, [this] { btnOKClick(); }));
    connect(btnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
}

// Without a selected type there is nothing to choose: the dialog ends as cancelled.
void TfrmTypAuswahl::btnOKClick()
{
    if (QTreeWidgetItem* node = tvTyp->selectedNode()) {
        SelectedTypID = ui::TypeTreeView::nodeKey(node);
        accept();
    } else {
        reject();
    }
}
