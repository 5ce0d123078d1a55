/*
 * Carries out a finished import plan on the database. The plan refers to records that do not exist
 * yet by negative keys; the Writer inserts records in the order they depend on each other, notes
 * the real key each planned one got in FKeys, and resolves later references through it. Changes to
 * existing records are checked against the value the plan was based on, and a difference throws
 * ImportOutdated. Nothing here begins or commits a transaction, so the caller must hold one: a
 * throw comes after earlier steps have already written.
 */
#include "import/PlanWriter.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "db/DateTimeValue.h"
#include "db/KeyTable.h"
#include "import/ImportError.h"
#include "stock/MinimumStock.h"
#include "stock/NewStockEntries.h"
#include "stock/StockChange.h"

#include <QHash>

namespace import {

namespace {

QVariant emptyAsNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

class Writer
{
public:
    // One time for the whole import, converted once: SQLite stores its text, a server takes its date and time of
    // day, which a local time would look up in the time zone again for every row bound.
    Writer(db::Connection& DB, const QString& reference)
        : FDB(DB), FReference(reference),
          FChanged(DB.isSqlite() ? QVariant(db::DateTimeValue::isoText(core::Clock::now()))
                                 : QVariant(db::DateTimeValue::zoneless(db::DateTimeValue::encode(core::Clock::now()))))
    {}

    // The order matters: a component needs the key of its type, and a stock entry those of its
    // component, package and box. key() gives 0 for a planned record not yet written, so a step
    // moved too early would store a wrong reference without an error.
    void write(const WritePlan& plan)
    {
        writeTypes(plan.types);
        writeNamed(QStringLiteral("case"), plan.packages, false);
        writeNamed(QStringLiteral("kiste"), plan.boxes, true);
        writeNamed(QStringLiteral("adr"), plan.suppliers, false);
        writeComponents(plan.components);
        // After the inserts, since a changed field may point to a record that this plan has just
        // made.
        for (const WritePlan::FieldChange& change : plan.changes)
            writeChange(change);
        writeStockEntries(plan.stockEntries);
        for (const WritePlan::QuantityChange& change : plan.quantities)
            writeQuantity(change);
        writeSupplierEntries(plan.supplierEntries);
        for (const WritePlan::Minimum& minimum : plan.minimums)
            stock::storeMinimum(FDB, key(minimum.component), minimum.minimum);
        writeManufacturers(plan.manufacturers);
    }

private:
    // A record's real key: as it is for one there was, the one it got for one the plan made.
    int key(int planned) const { return planned >= 0 ? planned : FKeys.value(planned); }
    // 0 stands for no reference and becomes NULL. For example 12 stays 12, -3 becomes the key its
    // record got, and 0 is stored as NULL.
    QVariant keyOrNull(int planned) const { return planned ? QVariant(key(planned)) : QVariant(); }

    // Rows and planned keys must run in parallel: planned[i] is the key the plan uses for rows[i],
    // and the keys that come back are matched by position.
    void insert(const QString& table, const QStringList& columns, const std::vector<std::vector<QVariant>>& rows,
                const std::vector<int>& planned)
    {
        const std::vector<long long> keys = db::insertRows(FDB, table, columns, rows);
        for (std::size_t i = 0; i < planned.size(); ++i)
            FKeys.insert(planned[i], int(keys[i]));
    }

    // Level by level: a new type's parent has its key before the type is written.
    void writeTypes(const std::vector<WritePlan::Type>& types)
    {
        // For a new "Halbleiter/Transistoren" the first round writes Halbleiter at depth 1, and
        // the second takes its real key as the parent of Transistoren. The loop ends at the first
        // depth without a type, so the depths in a plan must start at 1 and leave no gap.
        for (int depth = 1;; ++depth) {
            std::vector<std::vector<QVariant>> rows;
            std::vector<int> planned;
            for (const WritePlan::Type& type : types)
                if (type.depth == depth) {
                    // key and not keyOrNull: a type at the top is stored with parent 0.
                    rows.push_back({key(type.parent), type.name, FChanged});
                    planned.push_back(type.key);
                }
            if (rows.empty())
                return;
            insert(QStringLiteral("tree_typ"),
                   {QStringLiteral("ID_ID"), QStringLiteral("Bezeichnung"), QStringLiteral("AendDatum")}, rows,
                   planned);
        }
    }

    void writeNamed(const QString& table, const std::vector<WritePlan::Named>& records, bool withPlace)
    {
        std::vector<std::vector<QVariant>> rows;
        std::vector<int> planned;
        QStringList columns{QStringLiteral("Bezeichnung"), QStringLiteral("AendDatum")};
        if (withPlace)
            columns << QStringLiteral("Lagerort");
        for (const WritePlan::Named& record : records) {
            rows.push_back({record.name, FChanged});
            // Appended last, matching Lagerort at the end of the column list.
            if (withPlace)
                rows.back().push_back(emptyAsNull(record.place));
            planned.push_back(record.key);
        }
        insert(table, columns, rows, planned);
    }

    void writeComponents(const std::vector<WritePlan::Component>& components)
    {
        std::vector<std::vector<QVariant>> rows;
        std::vector<int> planned;
        for (const WritePlan::Component& c : components) {
            rows.push_back({keyOrNull(c.type), c.name, emptyAsNull(c.description), emptyAsNull(c.manual), FChanged});
            planned.push_back(c.key);
        }
        insert(QStringLiteral("bauteil"),
               {QStringLiteral("tree_typ_ID"), QStringLiteral("Bezeichnung"), QStringLiteral("Beschreibung"),
                QStringLiteral("Handbuch"), QStringLiteral("AendDatum")},
               rows, planned);
    }

    // Written only where the field is still as the plan read it: another workstation's edit meanwhile is a
    // conflict that refuses the import, never overwritten.
    void writeChange(const WritePlan::FieldChange& change)
    {
        // A field that refers to another record may hold a planned key, which is resolved here;
        // other values are written as they are. The record's own id is not resolved, so it must be
        // a real one.
        const QVariant after = change.isKey ? QVariant(key(change.after.toInt())) : change.after;
        const long long matched = FDB.exec(
            QStringLiteral("UPDATE `%1` SET `%2` = :v, AendDatum = :a WHERE ID = :id AND COALESCE(`%2`, :none) = :old")
                .arg(change.table, change.field),
            {{QStringLiteral("v"), after},
             {QStringLiteral("a"), FChanged},
             {QStringLiteral("id"), change.id},
             // Read as "" or 0 where empty: compared as the same kind of value on either engine.
             {QStringLiteral("none"), change.isKey ? QVariant(0) : QVariant(QString())},
             {QStringLiteral("old"), change.before}});
        // If the plan read type 4 and another workstation has since set 5, the WHERE finds no row
        // and the import is refused. A deleted record ends the same way.
        if (matched != 1)
            throw ImportOutdated();
    }

    void writeStockEntries(const std::vector<WritePlan::StockEntry>& entries)
    {
        std::vector<stock::NewStockEntry> made;
        made.reserve(entries.size());
        // Keeps the order of the entries, because the keys returned are matched to them by
        // position below. A missing quantity is passed as null, a quantity of 0 as 0.
        for (const WritePlan::StockEntry& e : entries)
            made.push_back({key(e.component), key(e.package), key(e.box), e.number,
                            e.quantity ? QVariant(*e.quantity) : QVariant()});
        const std::vector<int> keys = stock::createStockEntries(FDB, made, stock::Kind::Import, FReference, FChanged);
        for (std::size_t i = 0; i < entries.size(); ++i)
            FKeys.insert(entries[i].key, keys[i]);
    }

    // From the quantity the plan read: another workstation's booking meanwhile is a conflict.
    void writeQuantity(const WritePlan::QuantityChange& change)
    {
        // The entry is passed without key(), so only stock entries that already existed can be
        // changed here. New ones bring their quantity along in writeStockEntries.
        const auto booked = stock::setQuantity(FDB, change.stockEntry, change.after, stock::Kind::Import);
        // The comparison comes after the booking: if the plan read 10 and the stock was 8 when
        // booked, the new quantity is already set and only the caller's rollback takes it back. A
        // quantity that was empty in the plan is compared as 0.
        if (!booked || booked->before != change.before.value_or(0))
            throw ImportOutdated();
        // setQuantity is not given the reference, so it is added to the ledger row that the
        // booking made.
        stock::setReference(FDB, booked->ledgerRow, FReference);
    }

    void writeSupplierEntries(const std::vector<WritePlan::SupplierEntry>& entries)
    {
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(entries.size());
        for (const WritePlan::SupplierEntry& e : entries)
            rows.push_back({key(e.component), keyOrNull(e.supplier), emptyAsNull(e.orderNumber), FChanged});
        // The new keys are not noted in FKeys, as no later step refers to a supplier entry.
        db::insertRows(FDB, QStringLiteral("bauteiladr"),
                       {QStringLiteral("Bauteil_ID"), QStringLiteral("Adr_ID"), QStringLiteral("BestellNr"),
                        QStringLiteral("AendDatum")},
                       rows);
    }

    void writeManufacturers(const std::vector<WritePlan::Manufacturer>& makers)
    {
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(makers.size());
        for (const WritePlan::Manufacturer& m : makers)
            rows.push_back({key(m.component), emptyAsNull(m.manufacturer), emptyAsNull(m.mpn), FChanged});
        db::insertRows(FDB, QStringLiteral("bauteil_hersteller"),
                       {QStringLiteral("Bauteil_ID"), QStringLiteral("Hersteller"), QStringLiteral("MPN"),
                        QStringLiteral("AendDatum")},
                       rows);
    }

    db::Connection& FDB;
    // The text the ledger rows of this import carry as their reference, for new stock entries and
    // changed quantities alike.
    QString FReference;
    QVariant FChanged;     // one time for the whole import
    QHash<int, int> FKeys; // planned key -> real key
};

} // namespace

// A new Writer for each call starts with no keys and a fresh time, so a plan can be written again
// after a rollback without picking up keys from the failed attempt.
void writePlan(db::Connection& DB, const WritePlan& plan, const QString& reference)
{
    Writer(DB, reference).write(plan);
}

} // namespace import
