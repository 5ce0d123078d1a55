/*
 * Builds the page for storage boxes: button panel, edit fields and grid, stacked from top to
 * bottom. Editing is left to the base class; what the page adds is a button that passes the
 * current box's name to the callback showHistory, which the page's owner sets.
 */
#include "editing/BoxPage.h"

#include "db/Dataset.h"
#include "editing/ReferenceFields.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace editing {

BoxPage::BoxPage(db::DataSource& dsKiste, db::Dataset& qRKiste, recordkit::RecordActions& buttons, QWidget* parent)
    : ReferencePage(QStringLiteral("tabKiste"), QStringLiteral("panTopKiste"),
                    {QStringLiteral("spKNew"), QStringLiteral("spKCopy"), QStringLiteral("spKSave"),
                     QStringLiteral("spKAbort"), QStringLiteral("spKDelete"), QStringLiteral("spKPrint")},
                    dsKiste, qRKiste, buttons, parent)
{
    declareKisteFields(FQuery);
    auto* page = new QVBoxLayout(this);
    page->addWidget(FPanel);
    page->addWidget(createFields());
    grdKiste = createGrid(QStringLiteral("grdKiste"));
    page->addWidget(grdKiste, 1);
}

QWidget* BoxPage::createFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QGridLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    // Captions stand in columns 0 and 2, and columns 1 and 3 with the edits share the spare width
    // equally.
    addEdit(*form, 0, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    addEdit(*form, 1, 0, QStringLiteral("Lagerort"), QStringLiteral("Lagerort"));
    addEdit(*form, 2, 0, QStringLiteral("Nummer"), QStringLiteral("Nummer"));
    addEdit(*form, 0, 2, QStringLiteral("Größe"), QStringLiteral("Groesse"));
    addEdit(*form, 1, 2, QStringLiteral("Pos X"), QStringLiteral("PosX"));
    addEdit(*form, 2, 2, QStringLiteral("Pos Y"), QStringLiteral("PosY"));
    btnKisteLagerbuch = new QPushButton(QStringLiteral("Lagerbuch"), fields);
    btnKisteLagerbuch->setObjectName(QStringLiteral("btnKisteLagerbuch"));
    // A click does nothing while showHistory is unset, since calling an empty std::function
    // throws, or while the dataset is closed or has no rows and so no current box. The box is
    // handed over by its "Bezeichnung", not by its key.
    connect(btnKisteLagerbuch, &QPushButton::clicked, this, ui::guarded(this, [this] {
                if (showHistory && FQuery.active() && !FQuery.isEmpty())
                    showHistory(FQuery.fieldByName(QStringLiteral("Bezeichnung")).asString());
            }));
    form->addWidget(btnKisteLagerbuch, 3, 0);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    return fields;
}

} // namespace editing
