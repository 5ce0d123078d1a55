#pragma once

namespace db {

class Connection;

// Creates the whole schema in an SQLite database that lacks the table `bauteil`; connects and disconnects
// for its own work. Traced as "CreateTables"; it does not protect itself: the first failing statement ends it.
void CreateTables(Connection& DB);

} // namespace db
