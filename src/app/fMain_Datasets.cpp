// The SQL texts of the window's datasets, in one place.
#include "app/fMain.h"

namespace {

// Gives eight datasets their SELECT statements, each set line by line through one helper that
// first clears the old text, so a repeated call does not append a second statement.
void setLines(db::Dataset& dataset, std::initializer_list<const char*> lines)
{
    dataset.clearSql();
    for (const char* line : lines)
        dataset.addSql(QString::fromUtf8(line));
}

} // namespace

void TfrmMain::setDatasetSql()
{
    setLines(qAdr, {"SELECT * FROM adr", "ORDER BY Bezeichnung"});
    // CASE is a reserved word in SQL, so the table name needs its backticks.
    setLines(qCase, {"SELECT * FROM `case`", "ORDER BY Bezeichnung"});
    setLines(qKiste, {"SELECT * FROM `kiste`", "ORDER BY Bezeichnung"});
    setLines(qTyp, {"SELECT * FROM `tree_typ`", "ORDER BY ID, ID_ID"});
    setLines(qBestell, {"SELECT * FROM bestellen"});
    qBestell.setWindowed(true); // every order ever made
    setLines(qRAdr, {"SELECT ID,Bezeichnung FROM `adr`", "ORDER BY Bezeichnung"});
    setLines(qRCase, {"SELECT ID,Bezeichnung,SMD FROM `case`", "ORDER BY Bezeichnung"});
    setLines(qRKiste, {"SELECT ID,Bezeichnung FROM `kiste`", "ORDER BY Bezeichnung"});
}
