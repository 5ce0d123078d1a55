/*
 * Fills a database with a made-up electronics workshop: part types, packages, boxes, suppliers,
 * components with stock and offers, and orders. generateDemoData() runs the Workshop steps in a
 * fixed order inside one transaction, because each step keeps the row ids it inserted and later
 * steps use them as references. Variety comes from arithmetic on the running index and from one
 * fixed-seed Dice, so adding, removing or reordering a draw changes all quantities and orders
 * after it. makeDemoSqlite() wraps this with creating the tables and opening and closing the file.
 */
#include "demo/DemoWorkshop.h"

#include "demo/Datasheets.h"
#include "demo/PackagePicture.h"
#include "demo/WorkshopPackages.h"
#include "demo/WorkshopParts.h"
#include "demo/WorkshopPlaces.h"
#include "demo/WorkshopTypes.h"

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace demo {

namespace {

// A fixed sequence of numbers, so the same size always gives the same workshop.
class Dice
{
public:
    // Returns 0 to n - 1; n must be above 0. The state wraps modulo 2^32 as unsigned arithmetic
    // does, and the shift drops the lowest 8 bits, which repeat after short periods in such a
    // generator.
    int below(int n)
    {
        FState = FState * 1103515245u + 12345u;
        return int((FState >> 8) % unsigned(n));
    }

private:
    unsigned FState = 20260101u;
};

// Change dates spread over the last year and a half before a fixed day.
QDateTime changed(int i)
{
    const QDateTime last(QDate(2025, 11, 28), QTime(17, 30));
    // Goes back i * 7919 minutes, wrapped at 540 days (777600 minutes): i = 1 lies 5 days, 11
    // hours and 59 minutes before the last day's time. The two numbers share no factor, so values
    // repeat only after 777600 steps. The qint64 keeps the product from overflowing int, which
    // would happen from about i = 271000.
    return last.addSecs(-qint64((qint64(i) * 7919) % (540 * 24 * 60)) * 60);
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One supplier's offer for a component. entry is the bauteiladr row and supplier the adr row;
// orders() copies them with the number into bestellen.
struct Offer
{
    int entry;
    int supplier;
    QString number;
};

// What orders() needs of an inserted component: id is its bauteil row, stock its bauteillager row.
// offers holds one or two entries and is never empty, so offers[0] can be read unchecked.
struct Component
{
    int id;
    int stock;
    QString name;
    double price;
    std::vector<Offer> offers;
};

// Holds the ids that link the steps. components() needs the four steps before it: a missing type
// or package makes at() throw, and without boxes or suppliers a remainder by zero is taken.
// orders() needs components().
class Workshop
{
public:
    explicit Workshop(db::Connection& DB) : DB(DB) {}

    void types();
    void packages();
    void boxes();
    void suppliers();
    void components(int count);
    void orders(int count);

private:
    int insert(const QString& sql, const db::Params& params)
    {
        // The id must be read directly after its own INSERT, before another one on this connection
        // replaces it.
        DB.exec(sql, params);
        return int(DB.lastInsertId());
    }
    int picture(const QString& name, const char* table, const QByteArray& png, int i);
    int stockEntry(const PartSpec& part, int component, int i);
    std::vector<Offer> offers(const PartSpec& part, int component, int stock, int i);

    db::Connection& DB;
    Dice FDice;
    std::map<QString, int> FTypes;
    std::map<QString, int> FPackages;
    // Points at the elements of workshopPackages(), which must therefore outlive this object.
    std::map<QString, const PackageSpec*> FPackageSpecs;
    // FBoxes and FBoxSlots run in parallel: the same index means the same box.
    std::vector<int> FBoxes;
    std::vector<int> FBoxSlots; // the next free compartment of each box
    std::vector<int> FSuppliers;
    std::vector<Component> FComponents;
};

void Workshop::types()
{
    int i = 0;
    for (const TypeSpec& type : workshopTypes()) {
        const QString path = text(type.path);
        const int slash = path.lastIndexOf('/');
        // For "A/B/C" the parent is the row of "A/B" and the label is "C"; a path without a slash
        // gets parent 0 and keeps its whole text. Parents must come before their children in the
        // list, or at() throws.
        const int parent = slash < 0 ? 0 : FTypes.at(path.left(slash));
        FTypes[path] =
            insert(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung, Text, AendDatum) VALUES (:p, :b, :t, :d)"),
                   {{"p", parent}, {"b", path.mid(slash + 1)}, {"t", text(type.text)}, {"d", changed(++i)}});
    }
}

int Workshop::picture(const QString& name, const char* table, const QByteArray& png, int i)
{
    return insert(QStringLiteral("INSERT INTO foto (Bezeichnung, Tabelle, BildTyp, Bild, AendDatum) "
                                 "VALUES (:b, :t, 'PNG', :png, :d)"),
                  {{"b", name}, {"t", text(table)}, {"png", png}, {"d", changed(i)}});
}

void Workshop::packages()
{
    int i = 0;
    for (const PackageSpec& package : workshopPackages()) {
        const QString name = text(package.name);
        // The picture goes in first because the package row refers to it by Foto_ID.
        const int foto = picture(name, "case", packagePicture(package), ++i);
        // The table name is quoted because CASE is an SQL keyword.
        FPackages[name] = insert(QStringLiteral("INSERT INTO `case` (Foto_ID, Bezeichnung, Pins, Raster, Text, SMD, "
                                                "AendDatum) VALUES (:f, :b, :p, :r, :t, :s, :d)"),
                                 {{"f", foto},
                                  {"b", name},
                                  {"p", package.pins},
                                  {"r", package.pitch},
                                  {"t", text(package.text)},
                                  {"s", package.smd ? 1 : 0},
                                  {"d", changed(i)}});
        FPackageSpecs[name] = &package;
    }
}

void Workshop::boxes()
{
    int number = 0;
    for (const BoxSpec& box : workshopBoxes()) {
        ++number;
        // Boxes are laid out four to a row, counted from 1: number 6 gets PosX 5 % 4 + 1 = 2 and
        // PosY 5 / 4 + 1 = 2.
        FBoxes.push_back(insert(QStringLiteral("INSERT INTO kiste (Bezeichnung, Nummer, PosX, PosY, Lagerort, Groesse, "
                                               "AendDatum) VALUES (:b, :n, :x, :y, :l, :g, :d)"),
                                {{"b", text(box.name)},
                                 {"n", number},
                                 {"x", (number - 1) % 4 + 1},
                                 {"y", (number - 1) / 4 + 1},
                                 {"l", text(box.place)},
                                 {"g", text(box.size)},
                                 {"d", changed(number)}}));
        FBoxSlots.push_back(0);
    }
}

void Workshop::suppliers()
{
    int i = 0;
    for (const SupplierSpec& s : workshopSuppliers()) {
        const QString domain = text(s.domain);
        // The entries of a braced list are evaluated from left to right, so the ++i in "u" already
        // counts for "r" and "d" below it. The first supplier gets 100000 + 7919 = 107919 behind
        // the prefix.
        FSuppliers.push_back(insert(
            QStringLiteral("INSERT INTO adr (Bezeichnung, Firma, Strasse, PLZ, Ort, Name, Telefon, EMail, Internet, "
                           "KundNr, UsSTID, Bemerkung, AendDatum) "
                           "VALUES (:b, :f, :s, :plz, :o, :n, :t, :e, :w, :k, :u, :r, :d)"),
            {{"b", text(s.name)},
             {"f", text(s.company)},
             {"s", text(s.street)},
             {"plz", text(s.postcode)},
             {"o", text(s.town)},
             {"n", text(s.contact)},
             {"t", text(s.phone)},
             {"e", QStringLiteral("bestellung@") + domain},
             {"w", QStringLiteral("https://www.") + domain},
             {"k", text(s.customerNumber)},
             {"u", QStringLiteral("DE999%1").arg(100000 + 7919 * ++i)},
             {"r", i % 2 ? QStringLiteral("Versandkostenfrei ab 50 Euro") : QStringLiteral("Lieferung in 2 Tagen")},
             {"d", changed(i)}}));
    }
}

int Workshop::stockEntry(const PartSpec& part, int component, int i)
{
    const PackageSpec& package = *FPackageSpecs.at(part.package);
    // The remainder maps a part's box number onto the boxes that exist, whatever their count.
    const std::size_t box = std::size_t(part.box) % FBoxes.size();
    // Incremented before use, so compartments count from 1 in each box.
    const int slot = ++FBoxSlots[box];
    const bool cheap = part.price < 0.1;
    // Hits i = 5, 16, 27 and so on.
    const bool empty = i % 11 == 5; // some shelves are bare: the reason for an order
    // The SMD test comes first, so an SMD package with a dual outline still gets "Gurtabschnitt".
    const QString container = package.smd                        ? QStringLiteral("Gurtabschnitt")
                              : package.outline == Outline::Dual ? QStringLiteral("Stange")
                                                                 : QStringLiteral("Tütchen");
    // Cheap parts get 50 to 1000 pieces in steps of ten, the others 1 to 40; an empty entry draws
    // no number at all. Lagernr joins box and compartment, so index 2 with compartment 7 reads
    // "03-007".
    return insert(
        QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Bezeichnung, SMD, Menge, "
                       "Lagernr, AendDatum) VALUES (:b, :c, :k, :n, :s, :m, :l, :d)"),
        {{"b", component},
         {"c", FPackages.at(part.package)},
         {"k", FBoxes[box]},
         {"n", container},
         {"s", package.smd ? 1 : 0},
         {"m", empty   ? 0
               : cheap ? 50 + 10 * FDice.below(96)
                       : 1 + FDice.below(40)},
         {"l", QStringLiteral("%1-%2").arg(box + 1, 2, 10, QLatin1Char('0')).arg(slot, 3, 10, QLatin1Char('0'))},
         {"d", changed(i)}});
}

std::vector<Offer> Workshop::offers(const PartSpec& part, int component, int stock, int i)
{
    const auto& specs = workshopSuppliers();
    const int count = int(specs.size());
    // Every third component gets a second supplier, 1 to count - 1 places further round the list
    // and so never the first one again. With six suppliers, i = 3 and box 2, the first is 17 % 6 =
    // 5 and the second (5 + 4) % 6 = 3. This needs at least two suppliers.
    std::vector<int> chosen = {(i * 5 + part.box) % count};
    if (i % 3 == 0)
        chosen.push_back((chosen[0] + 1 + i % (count - 1)) % count);
    std::vector<Offer> result;
    for (int s : chosen) {
        // The remainder keeps the numeric part at six digits, 100000 to 999999: i = 1 and s = 2
        // give 100000 + 217377 = 317377.
        const QString number = text(specs[std::size_t(s)].orderPrefix) +
                               QString::number(100000 + (qint64(i) * 7919 + s * 104729) % 900000);
        const int entry =
            insert(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr, Bemerkung, "
                                  "AendDatum) VALUES (:b, :a, :l, :n, :r, :d)"),
                   {{"b", component},
                    {"a", FSuppliers[std::size_t(s)]},
                    {"l", stock},
                    {"n", number},
                    {"r", i % 7 == 0 ? QVariant(QStringLiteral("Mindestmenge 10 Stück")) : QVariant()},
                    {"d", changed(i)}});
        // Stores the supplier's row id, not the list index s, since orders() writes it straight
        // into the table.
        result.push_back({entry, FSuppliers[std::size_t(s)], number});
    }
    return result;
}

void Workshop::components(int count)
{
    const std::vector<PartSpec>& parts = workshopParts();
    const int catalogue = int(parts.size());
    FComponents.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Walks the catalogue again and again: with 300 parts, i = 301 is part 1 once more, and
        // its name ends in "-00001".
        const PartSpec& part = parts[std::size_t(i % catalogue)];
        // Beyond the catalogue, numbered variants of its parts: more data of the same kind.
        const QString name = i < catalogue
                                 ? part.name
                                 : QStringLiteral("%1-%2").arg(part.name).arg(i / catalogue, 5, 10, QLatin1Char('0'));
        // Stays null, and so does Foto_ID, except for every fourth part of the first pass through
        // the catalogue.
        QVariant foto;
        if (i < catalogue && i % 4 == 0)
            foto = picture(name, "bauteil", packagePicture(*FPackageSpecs.at(part.package), bodyColour(part.name)), i);
        const int id =
            insert(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Foto_ID, Bezeichnung, Beschreibung, Handbuch, "
                                  "Library, AendDatum) VALUES (:t, :f, :b, :s, :h, :l, :d)"),
                   {{"t", FTypes.at(part.typePath)},
                    {"f", foto},
                    {"b", name},
                    {"s", part.description},
                    {"h", datasheetPath(part)},
                    {"l", QStringLiteral("Werkstatt:") + part.package},
                    {"d", changed(i)}});
        // The stock row refers to the component and the offers refer to both, which fixes the
        // order of these inserts.
        const int stock = stockEntry(part, id, i);
        FComponents.push_back({id, stock, name, part.price, offers(part, id, stock, i)});
    }
}

void Workshop::orders(int count)
{
    for (int k = 0; k < count; ++k) {
        // FComponents must not be empty, as below(0) would divide by zero. It does not grow in
        // this method, so the references and the pointer into it stay valid.
        const Component& c = FComponents[std::size_t(FDice.below(int(FComponents.size())))];
        const Offer& first = c.offers[0];
        const Offer* second = c.offers.size() > 1 ? &c.offers[1] : nullptr;
        // Takes a percentage of the price and rounds to whole cents: 0.25 at 110 gives 27.5,
        // rounded to 28, so 0.28.
        const auto price = [&c](int percent) { return std::round(c.price * percent) / 100.0; };
        // The order keeps its own copy of name, supplier, number and price. The second supplier's
        // price is 10 percent above the first; with a single offer its three columns stay null.
        insert(QStringLiteral(
                   "INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, Menge, "
                   "Status, Lief1_Adr_ID, Lief1_BestellNr, Lief1_EPreis, Lief2_Adr_ID, Lief2_BestellNr, "
                   "Lief2_EPreis, AendDatum) VALUES (:b, :l, :r, :n, :m, :s, :a1, :n1, :p1, :a2, :n2, :p2, :d)"),
               {{"b", c.id},
                {"l", c.stock},
                {"r", first.entry},
                {"n", c.name},
                {"m", 10 * (1 + FDice.below(10))},
                {"s", k % 4}, // open, ordered, delivered, stored in turn
                {"a1", first.supplier},
                {"n1", first.number},
                {"p1", price(100)},
                {"a2", second ? QVariant(second->supplier) : QVariant()},
                {"n2", second ? QVariant(second->number) : QVariant()},
                {"p2", second ? QVariant(price(110)) : QVariant()},
                {"d", changed(k)}});
    }
}

} // namespace

void generateDemoData(db::Connection& DB, const DemoSize& size)
{
    // Zero or less asks for the default: the catalogue once, and a tenth as many orders but at
    // least 24. So 1000 components bring 100 orders, and 200 bring 24.
    const int components = size.components > 0 ? size.components : int(workshopParts().size());
    const int orders = size.orders > 0 ? size.orders : std::max(24, components / 10);
    // One transaction: without it SQLite syncs every row to disk, and a failure leaves no half workshop.
    db::Transaction transaction(DB);
    Workshop workshop(DB);
    workshop.types();
    workshop.packages();
    workshop.boxes();
    workshop.suppliers();
    workshop.components(components);
    workshop.orders(orders);
    // Comes last: an exception in a step above skips it, and the transaction's destructor rolls
    // the rows back.
    transaction.commit();
}

void makeDemoSqlite(const QString& fileName, const DemoSize& size)
{
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = fileName;
    DB.sqlHourGlass = false;
    // Runs outside the transaction of generateDemoData(), so a rollback there does not undo this
    // call; make() deletes the whole file in that case.
    db::CreateTables(DB);
    DB.connect();
    generateDemoData(DB, size);
    // Ends the connection before the caller renames the file.
    DB.disconnect();
}

} // namespace demo
