#include "import/Importer.h"

#include "db/Transaction.h"
#include "import/Catalogue.h"
#include "import/ImportError.h"
#include "import/InventoryRecords.h"
#include "import/NameKey.h"
#include "import/PlanWriter.h"
#include "stock/Ledger.h"
#include "stock/ManufacturerParts.h"
#include "stock/MinimumStock.h"

#include <QFileInfo>
#include <QSet>

namespace import {

// What a dry run read and planned, for the sheet (the same one read, not a copy, nor the file read again) and the
// columns it ran on.
struct PlannedImport
{
    QString fileName;
    const SheetRow* rowsRead = nullptr;
    std::size_t rows = 0;
    std::size_t header = 0;
    std::vector<Column> columns;
    ImportNames names;
    InventoryRecords records;
    WritePlan plan;

    bool isFor(const Sheet& sheet, const std::vector<Column>& chosen) const
    {
        return sheet.fileName == fileName && sheet.rows.data() == rowsRead && sheet.rows.size() == rows &&
               sheet.header == header && chosen == columns;
    }
};

namespace {

// One pass over the rows: the result the dry run lists and the plan the import writes.
class Run
{
public:
    Run(const InventoryRecords& records, ImportResult& result, WritePlan& plan)
        : FResult(result), FPlan(plan), FMinimums(records.minimums), FCatalogue(records, plan, result)
    {}

    void take(const ImportLine& line)
    {
        const std::size_t before = changeCount();
        const int component = FCatalogue.component(line);
        if (line.hasStock())
            takeStock(line, component);
        if (line.minimum)
            takeMinimum(line, component);
        FCatalogue.manufacturer(line, component);
        if (!line.supplier.isEmpty() || !line.orderNumber.isEmpty()) {
            FCatalogue.supplierEntry(line, component, FCatalogue.supplier(line.supplier));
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
        const Catalogue::StockEntry entry = FCatalogue.stockEntry(line, component, box, package);
        if (!line.quantity || (!entry.created && entry.quantity == line.quantity))
            return;
        FResult.quantities.push_back(
            {line.stockLabel(), entry.created ? std::nullopt : entry.quantity, *line.quantity});
        if (!entry.created)
            FPlan.quantities.push_back({entry.id, entry.quantity, *line.quantity});
    }

    void takeMinimum(const ImportLine& line, int component)
    {
        const qint64 before = FMinimums.value(component);
        if (before == *line.minimum)
            return;
        FMinimums.insert(component, *line.minimum);
        if (component > 0 || before > 0) // a component the import makes takes its first minimum with it
            FResult.changed << QStringLiteral("Bauteil %1: Mindestbestand %2 -> %3")
                                   .arg(line.component)
                                   .arg(before)
                                   .arg(*line.minimum);
        FPlan.minimums.push_back({component, *line.minimum});
    }

    ImportResult& FResult;
    WritePlan& FPlan;
    QHash<int, qint64> FMinimums;
    Catalogue FCatalogue;
};

ImportNames namesOf(const std::vector<ImportLine>& lines)
{
    ImportNames names;
    // Packages, boxes and suppliers repeat from row to row: each name as written once.
    QSet<QString> packages, boxes, suppliers;
    for (const ImportLine& line : lines) {
        names.components.insert(line.componentKey);
        packages.insert(line.package);
        boxes.insert(line.box);
        suppliers.insert(line.supplier);
    }
    for (const auto& [written, keys] : {std::pair{&packages, &names.packages}, std::pair{&boxes, &names.boxes},
                                        std::pair{&suppliers, &names.suppliers}})
        for (const QString& name : *written)
            if (!name.isEmpty())
                keys->insert(nameKey(name));
    return names;
}

// Reads what the lines name and plans them, the lines `skipped` left out.
std::shared_ptr<PlannedImport> planLines(db::Connection& DB, const Sheet& sheet, const std::vector<Column>& columns,
                                         const std::vector<ImportLine>& lines, ImportResult& result,
                                         const QSet<int>& skipped = {})
{
    auto planned = std::make_shared<PlannedImport>();
    planned->fileName = sheet.fileName;
    planned->rowsRead = sheet.rows.data();
    planned->rows = sheet.rows.size();
    planned->header = sheet.header;
    planned->columns = columns;
    planned->names = namesOf(lines);
    planned->records = readInventoryFor(DB, planned->names);
    Run run(planned->records, result, planned->plan);
    for (const ImportLine& line : lines)
        if (!skipped.contains(line.line))
            run.take(line);
    return planned;
}

ImportResult freshResult(const Sheet& sheet, const std::vector<Column>& columns)
{
    ImportResult result;
    result.fileName = sheet.fileName;
    result.rows = sheet.rows.size() > sheet.header ? int(sheet.rows.size() - sheet.header) - 1 : 0;
    // A price belongs to an order; the import makes none.
    if (std::find(columns.begin(), columns.end(), Column::Preis) != columns.end())
        result.ignoredColumns << columnName(Column::Preis);
    return result;
}

} // namespace

QStringList sheetHeaders(const Sheet& sheet)
{
    QStringList headers;
    if (sheet.header < sheet.rows.size())
        for (const QVariant& cell : sheet.rows[sheet.header].cells)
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
    const ImportResult fresh = freshResult(sheet, columns);
    // The dry run the user confirmed read these lines already and found no problem in them.
    const bool confirmedPlan = write && confirmed && confirmed->planned && confirmed->problems.empty() &&
                               confirmed->planned->isFor(sheet, columns);
    ImportResult result = fresh;
    std::vector<ImportLine> lines;
    if (!confirmedPlan)
        lines = importLines(sheet, columns, result.problems);
    if (!write || !result.problems.empty()) {
        // The dry run lists what the readable lines would do, also beside lines that refuse the import.
        QSet<int> unreadable;
        for (const ImportProblem& problem : result.problems)
            unreadable.insert(problem.line);
        result.planned = planLines(DB, sheet, columns, lines, result, unreadable);
        return result;
    }
    // Before the transaction: MySQL commits on CREATE TABLE.
    stock::ensureLedger(DB);
    stock::ensureMinimumTable(DB);
    stock::ensureManufacturerTable(DB);
    db::retryTransaction(
        [&] {
            db::Transaction transaction(DB);
            // Where the records are still as the dry run read them, its plan is what this import would plan.
            if (confirmedPlan && readInventoryFor(DB, confirmed->planned->names) == confirmed->planned->records) {
                result = *confirmed;
            } else {
                if (lines.empty())
                    lines = importLines(sheet, columns, result.problems);
                result.planned = planLines(DB, sheet, columns, lines, result);
                if (confirmed && !result.samePlanAs(*confirmed))
                    throw ImportOutdated();
            }
            writePlan(DB, result.planned->plan, QFileInfo(result.fileName).fileName());
            transaction.commit();
        },
        [&] { result = fresh; });
    result.written = true;
    return result;
}

} // namespace import
