#pragma once

namespace db {

class Connection;

// Brings an SQLite database to the whole schema: creates every table and index it lacks, in one transaction,
// and leaves a complete one unwritten; connects and disconnects for its own work. Traced as "CreateTables": the
// first failing statement ends it, with the connection closed and the file as it was.
void CreateTables(Connection& DB);

} // namespace db
