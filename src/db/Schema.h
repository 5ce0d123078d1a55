#pragma once

namespace db {

class Connection;

// Creates the whole schema in an SQLite database that lacks the table `bauteil`; connects and disconnects
// for its own work, creating every table and index in one transaction. Traced as "CreateTables": the first
// failing statement ends it, with the connection closed and nothing of the schema left behind.
void CreateTables(Connection& DB);

} // namespace db
