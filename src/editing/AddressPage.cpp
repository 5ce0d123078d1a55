/*
 * Builds the address page and enables its web button according to the current record. The base
 * class receives the object names, the data source and the dataset; the constructor then declares
 * the dataset's fields and stacks button panel, edit fields, memo and grid from top to bottom.
 * From then on each data change of the source runs dsAdrDataChange, which sets the web button by
 * the field "Internet".
 */
#include "editing/AddressPage.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ReferenceFields.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"
#include "ui/SpeedButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace editing {

AddressPage::AddressPage(db::DataSource& dsAdr, db::Dataset& qRAdr, recordkit::RecordActions& buttons, QWidget* parent)
    : ReferencePage(QStringLiteral("tabAdr"), QStringLiteral("panTopAddr"),
                    {QStringLiteral("spANew"), QStringLiteral("spACopy"), QStringLiteral("spASave"),
                     QStringLiteral("spAAbort"), QStringLiteral("spADelete"), QStringLiteral("spAPrint")},
                    dsAdr, qRAdr, buttons, parent)
{
    // The fields are declared before the edits, the memo and the grid that refer to them by name
    // are created.
    declareAdrFields(FQuery);
    auto* page = new QVBoxLayout(this);
    page->addWidget(FPanel);
    page->addWidget(createFields());
    DBMemo1 = new ui::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(&dsAdr);
    DBMemo1->setDataField(QStringLiteral("Bemerkung"));
    DBMemo1->setFixedHeight(60);
    page->addWidget(DBMemo1);
    grdAddr = createGrid(QStringLiteral("grdAddr"));
    page->addWidget(grdAddr, 1);
    // Installed after createFields, because the handler uses spInternet, which is null until then.
    dsAdr.onDataChange = [this](db::DataSource& source, db::Field* field) { dsAdrDataChange(source, field); };
}

QWidget* AddressPage::createFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QGridLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    // Captions stand in columns 0 and 2 with their edits to the right, in columns 1 and 3. The
    // last argument is the dataset's field name and may differ from the caption, as "Kunden-Nr"
    // and "KundNr" do; it has to match the declared field.
    addEdit(*form, 0, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    addEdit(*form, 1, 0, QStringLiteral("Firma"), QStringLiteral("Firma"));
    addEdit(*form, 2, 0, QStringLiteral("Strasse"), QStringLiteral("Strasse"));

    // Postcode and town share one cell, so they get a layout of their own, and the common caption
    // has the postcode as its buddy.
    auto* town = new QHBoxLayout;
    ui::DBEdit* postcode = createEdit(QStringLiteral("PLZ"));
    postcode->setFixedWidth(60);
    town->addWidget(postcode);
    town->addWidget(createEdit(QStringLiteral("Ort")));
    addCaption(*form, 3, 0, QStringLiteral("PLZ/Ort"), QStringLiteral("PLZ"))->setBuddy(postcode);
    form->addLayout(town, 3, 1);

    auto* web = new QHBoxLayout;
    ui::DBEdit* internet = createEdit(QStringLiteral("Internet"));
    web->addWidget(internet);
    spInternet = new ui::SpeedButton(QStringLiteral("spInternet"), QStringLiteral("Öffne Web-Browser"), this);
    spInternet->setText(QStringLiteral(">>"));
    spInternet->setFixedSize(23, 22);
    // Disabled until a data change shows a record with a web address.
    spInternet->setEnabled(false);
    web->addWidget(spInternet);
    addCaption(*form, 4, 0, QStringLiteral("Internet"), QStringLiteral("Internet"))->setBuddy(internet);
    form->addLayout(web, 4, 1);

    addEdit(*form, 5, 0, QStringLiteral("Kunden-Nr"), QStringLiteral("KundNr"));
    addEdit(*form, 0, 2, QStringLiteral("Name"), QStringLiteral("Name"));
    addEdit(*form, 1, 2, QStringLiteral("Telefon"), QStringLiteral("Telefon"));
    addEdit(*form, 2, 2, QStringLiteral("Mobil"), QStringLiteral("Mobil"));
    addEdit(*form, 3, 2, QStringLiteral("Fax"), QStringLiteral("Fax"));
    addEdit(*form, 4, 2, QStringLiteral("E-Mail"), QStringLiteral("EMail"));
    addEdit(*form, 5, 2, QStringLiteral("UsSt-ID"), QStringLiteral("UsSTID"));
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    return fields;
}

void AddressPage::dsAdrDataChange(db::DataSource&, db::Field*)
{
    // The current record is read anew whatever field changed, so the button follows a move to
    // another address as well as typing in this one.
    spInternet->setEnabled(!FQuery.fieldByName(QStringLiteral("Internet")).asString().isEmpty());
}

} // namespace editing
