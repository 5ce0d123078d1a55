#include "import/Importer.h"

#include "db/Error.h"
#include "db/Transaction.h"
#include "import/Catalogue.h"
#include "import/ImportError.h"
#include "import/InventoryRecords.h"
#include "stock/Ledger.h"
#include "stock/MinimumStock.h"
#include "stock/StockChange.h"

#include <QFileInfo>
#include <QSet>

namespace import {

namespace {

QString entryLabel(const ImportLine& line)
{
    QString label = line.component;
    if (!line.box.isEmpty())
        label += QStringLiteral(" in ") + line.box;
    if (!line.package.isEmpty())
        label += QStringLiteral(" (%1)").arg(line.package);
    return label;
}

class Run
{
public:
    Run(db::Connection& DB, ImportResult& result, bool write)
        : FDB(DB), FResult(result), FRecords(readInventory(DB)), FCatalogue(DB, FRecords, write, result)
    {}

    void take(const ImportLine& line)
    {
        const std::size_t before = changeCount();
        const Catalogue::Component component = FCatalogue.component(line);
        if (line.hasStock())
            takeStock(line, component.id);
        if (line.minimum)
            takeMinimum(line, component.id);
        if (!line.supplier.isEmpty() || !line.orderNumber.isEmpty()) {
            const int supplier = FCatalogue.supplier(line.supplier);
            QString label = line.component;
            if (!line.supplier.isEmpty())
                label += QStringLiteral(" bei ") + line.supplier;
            if (!line.orderNumber.isEmpty())
                label += QStringLiteral(" ") + line.orderNumber;
            FCatalogue.supplierEntry(component.id, supplier, line.orderNumber, label);
        }
        if (changeCount() == before)
            ++FResult.unchangedRows;
    }

private:
    std::size_t changeCount() const
    {
        std::size_t count = FResult.quantities.size() + std::size_t(FResult.changed.size());
        for (const QStringList& names : FResult.created)
            count += std::size_t(names.size());
        return count;
    }

    void takeStock(const ImportLine& line, int component)
    {
        const int box = FCatalogue.box(line.box, line.place);
        const int package = FCatalogue.package(line.package);
        const QString label = entryLabel(line);
        const Catalogue::StockEntry entry = FCatalogue.stockEntry(component, box, package, label, line.number);
        if (!line.quantity || (!entry.created && entry.quantity == line.quantity))
            return;
        FResult.quantities.push_back({label, entry.created ? std::nullopt : entry.quantity, *line.quantity});
        if (FCatalogue.writes())
            book(entry.id, *line.quantity);
    }

    void takeMinimum(const ImportLine& line, int component)
    {
        const qint64 before = FRecords.minimums.value(component);
        if (before == *line.minimum)
            return;
        FRecords.minimums.insert(component, *line.minimum);
        FResult.changed
            << QStringLiteral("Bauteil %1: Mindestbestand %2 -> %3").arg(line.component).arg(before).arg(*line.minimum);
        if (FCatalogue.writes())
            stock::storeMinimum(FDB, component, *line.minimum);
    }

    void book(int entry, qint64 quantity)
    {
        const auto booked = stock::setQuantity(FDB, entry, quantity, stock::Kind::Import);
        if (!booked)
            throw db::Error(
                QStringLiteral("Lagereintrag %1 nicht gefunden: der Import wurde nicht ausgeführt.").arg(entry));
        stock::setReference(FDB, booked->ledgerRow, QFileInfo(FResult.fileName).fileName());
    }

    db::Connection& FDB;
    ImportResult& FResult;
    InventoryRecords FRecords;
    Catalogue FCatalogue;
};

ImportResult freshResult(const Sheet& sheet, const std::vector<Column>& columns)
{
    ImportResult result;
    result.fileName = sheet.fileName;
    result.rows = sheet.rows.empty() ? 0 : int(sheet.rows.size()) - 1;
    // A price belongs to an order; the import makes none.
    if (std::find(columns.begin(), columns.end(), Column::Preis) != columns.end())
        result.ignoredColumns << columnName(Column::Preis);
    return result;
}

} // namespace

QStringList sheetHeaders(const Sheet& sheet)
{
    QStringList headers;
    if (!sheet.rows.empty())
        for (const QVariant& cell : sheet.rows.front().cells)
            headers << cellText(cell).trimmed();
    return headers;
}

ImportResult importSheet(db::Connection& DB, const Sheet& sheet, const std::vector<Column>& columns, bool write,
                         const ImportResult* confirmed)
{
    if (std::find(columns.begin(), columns.end(), Column::Bauteil) == columns.end())
        throw ImportError::inFile(sheet.fileName,
                                  QStringLiteral("keine Spalte für das Bauteil; erwartet wird eine Kopfzeile mit "
                                                 "Bauteil, Bezeichnung, Name, Part oder Artikel"));
    ImportResult result = freshResult(sheet, columns);
    const std::vector<ImportLine> lines = importLines(sheet, columns, result.problems);
    if (!write || !result.problems.empty()) {
        // The dry run lists what the readable lines would do, also beside lines that refuse the import.
        QSet<int> unreadable;
        for (const ImportProblem& problem : result.problems)
            unreadable.insert(problem.line);
        Run run(DB, result, false);
        for (const ImportLine& line : lines)
            if (!unreadable.contains(line.line))
                run.take(line);
        return result;
    }
    // Before the transaction: MySQL commits on CREATE TABLE.
    stock::ensureLedger(DB);
    stock::ensureMinimumTable(DB);
    const ImportResult fresh = result;
    db::retryTransaction(
        [&] {
            db::Transaction transaction(DB);
            Run run(DB, result, true);
            for (const ImportLine& line : lines)
                run.take(line);
            if (confirmed && !result.samePlanAs(*confirmed))
                throw ImportOutdated();
            transaction.commit();
        },
        [&] { result = fresh; });
    result.written = true;
    return result;
}

} // namespace import
