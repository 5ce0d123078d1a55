#pragma once

#include <QString>

namespace orders {

// The lookups of the order page. Keys are bound as ":id", so the connection keeps each statement prepared.
// The joins are inner joins: a stock entry without its package or box, and a supplier entry without its
// stock entry, supplier, package or box, are not found.
namespace OrderSql {

// Stock entries of a component: ID, package name, box name.
inline const QString StockEntriesOfComponent = QStringLiteral("SELECT l.ID, c.Bezeichnung as Ca, k.Bezeichnung as Ki\n"
                                                              "FROM bauteillager l, `case` c, kiste k\n"
                                                              "WHERE l.Bauteil_ID = :id\n"
                                                              "AND l.Case_ID = c.ID AND l.Kiste_ID = k.ID\n"
                                                              "ORDER BY c.Bezeichnung");

// Supplier entries of a component: ID, supplier name, package name, box name.
inline const QString SupplierEntriesOfComponent =
    QStringLiteral("SELECT l.ID, a.Bezeichnung AS Adr, c.Bezeichnung AS Ca, k.Bezeichnung AS Ki\n"
                   "FROM bauteiladr l, adr a, bauteillager b, `case` c, kiste k\n"
                   "WHERE l.Bauteil_ID = :id\n"
                   "AND l.BauteilLager_ID = b.ID AND b.Case_ID = c.ID AND b.Kiste_ID = k.ID AND l.Adr_ID = a.ID\n"
                   "ORDER BY a.Bezeichnung, c.Bezeichnung");

inline const QString Addresses = QStringLiteral("SELECT ID, Bezeichnung FROM adr ORDER BY Bezeichnung");

// What choosing a supplier entry copies, and what choosing a supplier compares.
inline const QString SupplierEntryCopy =
    QStringLiteral("SELECT BauteilLager_ID, Adr_ID, BestellNr FROM bauteiladr WHERE ID = :id");
inline const QString SupplierEntryOrderNumber =
    QStringLiteral("SELECT BestellNr, Adr_ID FROM bauteiladr WHERE ID = :id");

// The display texts of the order grid.
inline const QString ComponentName = QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = :id");
inline const QString StockEntryName = QStringLiteral("SELECT l.ID, c.Bezeichnung as Ca, k.Bezeichnung as Ki\n"
                                                     "FROM bauteillager l, `case` c, kiste k\n"
                                                     "WHERE l.ID = :id\n"
                                                     "AND l.Case_ID = c.ID AND l.Kiste_ID = k.ID");
inline const QString SupplierEntryName =
    QStringLiteral("SELECT l.ID, a.Bezeichnung AS Adr, c.Bezeichnung AS Ca, k.Bezeichnung AS Ki\n"
                   "FROM bauteiladr l, adr a, bauteillager b, `case` c, kiste k\n"
                   "WHERE l.ID = :id\n"
                   "AND l.BauteilLager_ID = b.ID AND b.Case_ID = c.ID AND b.Kiste_ID = k.ID AND l.Adr_ID = a.ID");
inline const QString AddressName = QStringLiteral("SELECT Bezeichnung FROM adr\nWHERE ID = :id");

// Why a booking found no stock entry to add to: gone, or of another component.
inline const QString StockEntryExists = QStringLiteral("SELECT ID FROM bauteillager WHERE ID = :id");
// The order a booking stores, matched (and locked) only while its state is still the one that was read.
inline const QString ClaimOrder =
    QStringLiteral("UPDATE bestellen SET Status = Status WHERE ID = :id AND Status = :state");
inline const QString ClaimOrderWithoutState =
    QStringLiteral("UPDATE bestellen SET Status = Status WHERE ID = :id AND Status IS NULL");

} // namespace OrderSql

} // namespace orders
