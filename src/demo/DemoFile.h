#pragma once

#include "demo/DemoWorkshop.h"

#include <QString>

namespace demo {

// A new SQLite database `fileName` holding the demo workshop. Made beside it under another name and renamed at the
// end, so an interrupted run leaves no half workshop under the name a later run would take as finished. Throws
// std::runtime_error (German) when the file exists already or cannot be made.
void makeDemoFile(const QString& fileName, const DemoSize& size = {});

// The demo's own folder, with a trailing '/': beside the program while the program keeps its files there (as
// scripts/run.sh --demo does), else in the user's data folder (made when missing). The user's own database is
// never in it.
QString demoWorkshopFolder();

// The demo workshop in its own folder `folder` (made when missing, private): the database "Demo.sq3" and the
// stand-ins of its datasheets in "Datenblätter/", each made once and kept afterwards, so what the user changes
// in the demo stays. Returns the database's file name.
QString demoWorkshopIn(const QString& folder);

} // namespace demo
