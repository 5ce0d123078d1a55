/*
 * Turns the inventory records into the flat rows of the list and hands them to the writer that
 * suits the file name. inventoryRows builds for a component as many rows as its stock or supplier
 * entries need, each started by componentRow and then filled by setStock and setSupplier. Cells
 * are addressed by Column through setCell, so the order of the columns is decided in
 * inventoryColumns() alone. A cell that is not set stays null, which the file writers leave empty.
 */
#include "import/InventoryList.h"

#include "import/ColumnMapping.h"
#include "import/InventoryFile.h"
#include "import/InventoryRecords.h"

#include <QFileInfo>

namespace import {

namespace {

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The column must be one of inventoryColumns(): for another one this gives the number of columns,
// which is past the end of a row.
int indexOf(Column column)
{
    const auto& columns = inventoryColumns();
    return int(std::find(columns.begin(), columns.end(), column) - columns.begin());
}

void setCell(InventoryRow& row, Column column, const QVariant& value)
{
    row[std::size_t(indexOf(column))] = value;
}

InventoryRow componentRow(const ComponentRecord& component, const InventoryRecords& records)
{
    InventoryRow row(inventoryColumns().size());
    setCell(row, Column::Bauteil, textOrNull(component.name));
    setCell(row, Column::Typ, textOrNull(records.typePaths.value(component.type)));
    setCell(row, Column::Beschreibung, textOrNull(component.description));
    setCell(row, Column::Handbuch, textOrNull(component.manual));
    // A component without a manufacturer gets a default record here, whose empty texts become null
    // cells.
    const ManufacturerRecord maker = records.manufacturers.value(component.id);
    setCell(row, Column::Hersteller, textOrNull(maker.manufacturer));
    setCell(row, Column::Mpn, textOrNull(maker.mpn));
    return row;
}

void setStock(InventoryRow& row, const StockRecord& entry, const InventoryRecords& records)
{
    setCell(row, Column::Gehaeuse, textOrNull(records.packages.value(entry.package)));
    setCell(row, Column::Kiste, textOrNull(records.boxes.value(entry.box)));
    setCell(row, Column::Lagerort, textOrNull(records.boxPlaces.value(entry.box)));
    // Converted to a 64-bit integer because the file writers tell numbers by that type. An empty
    // quantity stays null and so differs from a stored 0.
    setCell(row, Column::Menge, entry.quantity.isNull() ? QVariant() : QVariant(entry.quantity.toLongLong()));
    setCell(row, Column::Lagernr, textOrNull(entry.number));
}

void setSupplier(InventoryRow& row, const SupplierEntryRecord& entry, const InventoryRecords& records)
{
    setCell(row, Column::Lieferant, textOrNull(records.suppliers.value(entry.supplier)));
    setCell(row, Column::Bestellnummer, textOrNull(entry.orderNumber));
    const auto price = records.prices.constFind({entry.component, entry.supplier});
    // Without a priced order for this component and supplier the cell stays null instead of
    // showing a price of 0.
    if (price != records.prices.cend())
        setCell(row, Column::Preis, *price);
}

} // namespace

std::vector<InventoryRow> inventoryRows(const InventoryRecords& records)
{
    // Shared empty lists for components without entries: both branches of the choices below are
    // then existing objects, so the references bind without copying a vector.
    static const std::vector<StockRecord> noStock;
    static const std::vector<SupplierEntryRecord> noSuppliers;
    std::vector<InventoryRow> rows;
    for (const ComponentRecord& component : records.components) {
        const auto stockAt = records.stockOf.constFind(component.id);
        const auto& stock = stockAt == records.stockOf.cend() ? noStock : *stockAt;
        const auto suppliersAt = records.supplierEntriesOf.constFind(component.id);
        const auto& suppliers = suppliersAt == records.supplierEntriesOf.cend() ? noSuppliers : *suppliersAt;
        // With 2 stock entries and 3 supplier entries this is 3: rows 0 and 1 carry both kinds,
        // row 2 only the supplier. With neither, the 1 still gives the component its row.
        const std::size_t count = std::max<std::size_t>({1, stock.size(), suppliers.size()});
        for (std::size_t i = 0; i < count; ++i) {
            InventoryRow row = componentRow(component, records);
            if (i < stock.size())
                setStock(row, stock[i], records);
            if (i < suppliers.size())
                setSupplier(row, suppliers[i], records);
            // Only on the first row, so that a component with several rows does not show its
            // minimum more than once.
            if (i == 0 && records.minimums.contains(component.id))
                setCell(row, Column::Mindestbestand, records.minimums.value(component.id));
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

int writeInventoryList(db::Connection& DB, const QString& fileName)
{
    const std::vector<InventoryRow> rows = inventoryRows(readInventory(DB));
    if (QFileInfo(fileName).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        writeInventoryXlsx(rows, fileName);
    else
        writeInventoryCsv(rows, fileName);
    // The header line is not counted.
    return int(rows.size());
}

} // namespace import
